// The student card's actions: the money pages (balances, instalments, the
// hand-over to the accounting forms), the lessons page, the renewal and the
// citizen-ID lookup.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/paint/DelphiColor.h"
#include "kurs/courses/K_GrupF.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/GenelRutinler.h"
#include "kurs/data/rules/FaturaKurallari.h"
#include "kurs/data/rules/OgrenciKurallari.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/students/OgrenciKartKurallari.h"
#include "kurs/students/OgrenciYazdirmaDegerleri.h"
#include "kurs/ui/controls/IzgaraRutinleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::students {

using kurs::components::TGridCellParams;
using kurs::components::TVNRXDBGrid;
using kurs::data::D_Genel;
using kurs::data::HareketOzeti;
using platform::db::AbstractDataSet;
using platform::db::DataSet;

// Empty until a form opener is assigned; muhasebeFormu then passes it a form name such as
// TK_OdemeF, and does nothing while it is empty.
std::function<void(const QString&)> TK_OgrenciF::MuhasebeFormuGoster;
std::function<bool(const QString&)> TK_OgrenciF::MuhasebeFormuVar;
std::function<void(const QString&)> TK_OgrenciF::OzelRaporYazdir;
// Used both for adding and for changing a lesson. The callers test it first, so it may be emptied.
std::function<void()> TK_OgrenciF::DersFormuGoster = [] {
    kurs::ui::FormuModalGoster(kurs::courses::K_GrupF);
};
// The default looks up the library path at each call. Assigning another routine replaces the
// lookup without touching KimlikNoSorgulaClick.
std::function<void(const kurs::data::KimlikSorgusu&)> TK_OgrenciF::KimlikSorguRutini =
    [](const kurs::data::KimlikSorgusu& sorgu) {
        kurs::data::KimlikNoSorgula(kurs::data::VatrapoKutuphaneYolu(), sorgu);
    };

namespace {

// The receipt's report place: the card's name, "_" and the button's.
const QString kMakbuzYeri = QStringLiteral("K_OgrenciF_ToolButtonMakbuz");

using platform::text::U;

// A null field gives an empty text, so comparisons such as with "1" simply fail for it.
QString alanMetni(const AbstractDataSet& ds, const char* alan)
{
    return ds.fieldValue(QLatin1String(alan)).toString();
}

// The values are matched to the struct by position, so their order here must follow its members.
// VNRXDBGrid1GetCellParams builds the same summary from grid cells and has to change along with
// this.
HareketOzeti hareketOzeti(const AbstractDataSet& ds)
{
    return {alanMetni(ds, "TUTARTURU"), alanMetni(ds, "OZELKODU"), alanMetni(ds, "ODEDI"),
            ds.fieldValue(QStringLiteral("TUTAR")).toDouble()};
}

bool doluMu(const AbstractDataSet& ds)
{
    return ds.isActive() && !ds.isEmpty();
}

// Any answer other than Yes, including closing the question, counts as no.
bool evetMi(const QString& soru)
{
    return kurs::data::SoruSor(soru, 256) == platform::ui::mrYes;
}

qint64 ogrenciKodu()
{
    return D_Genel->Ogrenci_Ds.fieldValue(QStringLiteral("BLOGRKODU")).toLongLong();
}

// Visits every row from the first with the controls and the row-change work
// held back, then returns to the row it started on.
void herSatir(AbstractDataSet& ds, const QString& anahtar, const std::function<void(AbstractDataSet&)>& islem)
{
    if (!ds.isActive())
        return;
    // The row is remembered by key and not by position. An empty table has none, and the invalid
    // value makes the guard skip the search.
    const QVariant yer = ds.isEmpty() ? QVariant() : ds.fieldValue(anahtar);
    // Taken off for the walk, as each move would otherwise run the row-change work once per row.
    auto sonra = std::exchange(ds.afterScroll, nullptr);
    ds.disableControls();
    // Runs even if the callback throws. The order matters: the cursor goes back while afterScroll
    // is still off and the controls are still held, so neither reacts to the jump.
    const auto geriKoy = qScopeGuard([&] {
        if (yer.isValid())
            ds.locate(anahtar, yer);
        ds.afterScroll = std::move(sonra);
        ds.enableControls();
    });
    for (ds.first(); !ds.eof(); ds.next())
        islem(ds);
}

// The print values row, opened with one row when it has none.
platform::db::MemoryTable& yazdirmaSatiri()
{
    // The row is returned in append or edit state, so the caller sets its fields and then has to
    // post.
    platform::db::MemoryTable& rx = D_Genel->Rx_T;
    if (!rx.isActive())
        rx.open();
    if (rx.isEmpty())
        rx.append();
    else
        rx.edit();
    return rx;
}

} // namespace

// ------------------------------------------------------------------ wiring

void TK_OgrenciF::eylemleriBagla()
{
    // The lambda drops the checked flag that clicked sends, since the handlers take no argument.
    const auto bagla = [this](QAbstractButton* dugme, void (TK_OgrenciF::*islem)()) {
        connect(dugme, &QAbstractButton::clicked, this, [this, islem] { (this->*islem)(); });
    };
    bagla(BtnHareketEkle, &TK_OgrenciF::HareketEkleClick);
    bagla(BtnHareketDuzenle, &TK_OgrenciF::HareketDuzenleClick);
    bagla(BtnHareketSil, &TK_OgrenciF::HareketSilClick);
    bagla(BtnTaksitlendir, &TK_OgrenciF::TaksitlendirClick);
    bagla(BtnTaksitOdeme, &TK_OgrenciF::TaksitOdemeClick);
    bagla(BtnTopluOdeme, &TK_OgrenciF::TopluOdemeClick);
    bagla(BtnBakiyeGoster, &TK_OgrenciF::BakiyeGosterClick);
    bagla(ToolButtonSenet, &TK_OgrenciF::SenetClick);
    bagla(BtnFaturaBilgileri, &TK_OgrenciF::FaturaBilgileriClick);
    bagla(BtnDersEkle, &TK_OgrenciF::DersEkleClick);
    bagla(BtnDersDegistir, &TK_OgrenciF::DersDegistirClick);
    bagla(BtnDersSil, &TK_OgrenciF::DersSilClick);
    bagla(BtnKopyala, &TK_OgrenciF::KopyalaClick);
    bagla(BtnKimlikNo, &TK_OgrenciF::KimlikNoSorgulaClick);
    bagla(ToolButtonMakbuz, &TK_OgrenciF::MakbuzClick);
    ciktiEylemleriniBagla();
    connect(TaksidiOdenmediYap, &QAction::triggered, this, &TK_OgrenciF::TaksidiOdenmediYapClick);
    // A double click on a payment takes the same path as the edit button, with the same checks.
    connect(OdemeGrid, &QAbstractItemView::doubleClicked, this, &TK_OgrenciF::HareketDuzenleClick);
    for (QComboBox* combo : {ComboSINIF, ComboGRUP, ComboDERS})
        connect(combo, &QComboBox::currentTextChanged, this, [this] { detaylariYukle(); });
    yenilemeyiIzle();
}

// A refusal is reported here, so callers just return. Where they place this call among their other
// checks decides which message the user sees first.
bool TK_OgrenciF::yetkiVar(const QString& yetki, const QString& ifade)
{
    if (kurs::data::YetkiVarMi(yetki))
        return true;
    // Without a login object the refusal is still shown, with empty names.
    const kurs::data::TVnKPassword* giris = kurs::data::appContext().VnKPassword1;
    kurs::data::BilgiMesaji(kartYetkiRetMesaji(giris ? giris->UserFirstName : QString(),
                                               giris ? giris->UserLastName : QString(), ifade));
    return false;
}

void TK_OgrenciF::muhasebeFormu(const QString& formAdi)
{
    if (MuhasebeFormuGoster)
        MuhasebeFormuGoster(formAdi);
}

bool TK_OgrenciF::hareketVar() const
{
    return doluMu(D_Genel->Odeme_Ds);
}

// The walk returns to the row it started on, so callers can still read the selected payment
// afterwards. A closed table gives an empty list.
QList<HareketOzeti> TK_OgrenciF::hareketler()
{
    QList<HareketOzeti> liste;
    herSatir(D_Genel->Odeme_Ds, QStringLiteral("BLODEMEKODU"),
             [&liste](AbstractDataSet& ds) { liste << hareketOzeti(ds); });
    return liste;
}

// ------------------------------------------------------------------ balances

void TK_OgrenciF::BakiyeHesapla()
{
    // Reset before the checks, so that a closed table leaves zeros and not the previous student's
    // figures.
    BakiyeOzeti = {};
    DataSet& odeme = D_Genel->Odeme_Ds;
    DataSet& fatura = D_Genel->Fatura_Ds;
    if (!odeme.isActive() || !fatura.isActive())
        return;
    QList<double> faturalar;
    herSatir(fatura, QStringLiteral("BLFATURAKODU"), [&faturalar](AbstractDataSet& ds) {
        faturalar << ds.fieldValue(QStringLiteral("TOPLAMTUTAR")).toDouble();
    });
    BakiyeOzeti = kurs::data::BakiyeHesapla(hareketler(), faturalar, kurs::data::ParaOndalik());

    platform::db::MemoryTable& rx = D_Genel->Rx_T;
    if (!rx.isActive())
        rx.open();
    // Leaves exactly one row with the current figures. This also drops TAKSITLER and PESINAT from
    // an earlier run, which is why KalanTaksitler is called after this method.
    rx.emptyTable();
    rx.append();
    kurs::data::BakiyeRakamlariniYaz(rx, BakiyeOzeti);
    // Both walks have returned to their starting rows by now, so these come from the selected
    // payment and not from the last one visited.
    rx.setFieldValue(QStringLiteral("ODEMETUTARI"), odeme.fieldValue(QStringLiteral("TUTAR")));
    rx.setFieldValue(QStringLiteral("ODEMETARIHI"), odeme.fieldValue(QStringLiteral("TARIH")));
    rx.post();
}

void TK_OgrenciF::Resim_Guncelle()
{
    if (!Rx_OgrTop->isActive())
        Rx_OgrTop->open();
    // Emptied before the photo is checked, so a student without one does not print the previous
    // student's picture.
    Rx_OgrTop->emptyTable();
    const kurs::data::TD_Dosya* dosya = kurs::data::D_Dosya;
    if (!dosya || !doluMu(dosya->Dosya2_Ds))
        return;
    QByteArray resim;
    const QPixmap foto = Image1->pixmap();
    // With a null pixmap the row below is still added, with empty picture data.
    if (!foto.isNull()) {
        // The buffer writes straight into resim, so the PNG bytes are there once save returns.
        QBuffer tampon(&resim);
        tampon.open(QIODevice::WriteOnly);
        foto.save(&tampon, "PNG");
    }
    Rx_OgrTop->append();
    Rx_OgrTop->setFieldValue(QStringLiteral("RESIM"), resim);
    Rx_OgrTop->post();
}

void TK_OgrenciF::yazdirmaDegerleriniHazirla(bool makbuz)
{
    // A value being typed reaches its field first.
    if (QWidget* odak = QApplication::focusWidget(); odak && isAncestorOf(odak)) {
        odak->clearFocus();
        odak->setFocus();
    }
    // Must run before OgrTopYaz at the end, because it empties Rx_OgrTop and would take the print
    // values with it.
    Resim_Guncelle();
    DataSet& odeme = D_Genel->Odeme_Ds;
    YazdirmaDegerleri d;
    d.makbuz = makbuz;
    // Date and amount come from the current payment row whether or not a receipt is printed; the
    // makbuz flag tells OgrTopYaz which case it is.
    d.makbuzTarihi = odeme.fieldValue(QStringLiteral("TARIH")).toDate();
    d.makbuzTutari = odeme.fieldValue(QStringLiteral("TUTAR")).toDouble();
    if (hareketVar() || doluMu(D_Genel->Fatura_Ds))
        BakiyeHesapla();
    d.bakiye = BakiyeOzeti;
    const DataSet& ayar = D_Genel->Ayar_Ds;
    // Without an open settings row both currency symbols are passed as empty texts.
    const bool ayarVar = doluMu(ayar);
    // A receipt writes its amount with the receipt's own words routine.
    d.tutarYazisi = kurs::data::AmountToWords(kurs::data::ParaOndalik(),
                                              ayarVar ? alanMetni(ayar, "PARASIMGE") : QString(),
                                              ayarVar ? alanMetni(ayar, "PARAKUCUKSIMGE") : QString(),
                                              d.makbuzTutari);
    OgrTopYaz(*Rx_OgrTop, d);
}

// Checks silently and prepares nothing for an unsuitable row. MakbuzClick makes the same checks
// first, with messages.
void TK_OgrenciF::MakbuzHazirla()
{
    const DataSet& odeme = D_Genel->Odeme_Ds;
    // A debit row has no receipt.
    if (!doluMu(odeme) || alanMetni(odeme, "TUTARTURU") == QLatin1String("1"))
        return;
    yazdirmaDegerleriniHazirla(true);
}

void TK_OgrenciF::MakbuzClick()
{
    const DataSet& odeme = D_Genel->Odeme_Ds;
    if (!doluMu(odeme) || !(odeme.fieldValue(QStringLiteral("BLODEMEKODU")).toDouble() > 0)) {
        kurs::data::BilgiMesaji(U(" Yazdırılacak veri bulunamadı."));
        return;
    }
    // Has to stop here and not in MakbuzHazirla: that one would just return, and the print menu
    // would open over values that were not prepared for this row.
    if (alanMetni(odeme, "TUTARTURU") == QLatin1String("1")) {
        kurs::data::BilgiMesaji(U(" Borç Kayıtları için bu işlemi yapamazsınız."));
        return;
    }
    MakbuzHazirla();
    kurs::components::YazdirMenusunuAc(ToolButtonMakbuz, kMakbuzYeri);
}

void TK_OgrenciF::OzryazClick()
{
    // Same order as in KartOzelRaporuYazdir: the balances rebuild the Rx_T row, then the
    // instalment texts are added to it.
    BakiyeHesapla();
    KalanTaksitler();
    if (OzelRaporYazdir)
        OzelRaporYazdir(kurs::data::IniDizini() + QStringLiteral("MakbuzOZR.ini"));
}

// Writes the open instalments and the down payment as formatted texts into the one row of Rx_T,
// keeping the other fields that BakiyeHesapla put there.
void TK_OgrenciF::KalanTaksitler()
{
    if (!doluMu(D_Genel->Ogrenci_Ds))
        return;
    // A query of its own, so the payments table on the card keeps its row.
    DataSet q(D_Genel->Kurs_Tr);
    q.setSql(kurs::data::KalanTaksitlerSorgusu(ogrenciKodu()));
    q.open();
    QList<kurs::data::AcikTaksit> taksitler;
    for (q.first(); !q.eof(); q.next())
        taksitler << kurs::data::AcikTaksit{q.fieldValue(QStringLiteral("VADE")).toDate(),
                                            q.fieldValue(QStringLiteral("TUTAR")).toDouble()};
    // The rows are already copied into the list; closing frees the query for the down payment
    // below.
    q.close();
    platform::db::MemoryTable& rx = yazdirmaSatiri();
    rx.setFieldValue(QStringLiteral("TAKSITLER"),
                     kurs::data::KalanTaksitlerMetni(taksitler, kurs::data::ParaBicimi()));
    rx.post();

    q.setSql(kurs::data::PesinatSorgusu(ogrenciKodu()));
    q.open();
    // Without a down payment row PESINAT is left untouched, which after BakiyeHesapla means blank.
    if (!q.isEmpty()) {
        const double pesinat = q.fieldValue(QStringLiteral("TUTAR")).toDouble();
        // The row was posted above, so yazdirmaSatiri puts it back into edit state. It returns the
        // same table as rx, and the post below completes this change.
        yazdirmaSatiri().setFieldValue(QStringLiteral("PESINAT"),
                                       platform::text::formatFloat(kurs::data::ParaBicimi(), pesinat));
        rx.post();
    }
}

void TK_OgrenciF::VNRXDBGrid1GetCellParams(TVNRXDBGrid&, TGridCellParams& hucre)
{
    // A highlighted cell keeps its selection colour.
    if (hucre.Highlight)
        return;
    // Read from the row being painted, not from the dataset's current row, so each line is
    // coloured by its own values.
    const HareketOzeti h{hucre.value(QStringLiteral("TUTARTURU")).toString(),
                         hucre.value(QStringLiteral("OZELKODU")).toString(),
                         hucre.value(QStringLiteral("ODEDI")).toString(),
                         hucre.value(QStringLiteral("TUTAR")).toDouble()};
    hucre.Background = kurs::components::fromQColor(kurs::data::HareketRengi(h));
}

// ------------------------------------------------------------------ payments page

void TK_OgrenciF::HareketEkleClick()
{
    if (!kayitTamamMi() || !D_Genel->Odeme_Ds.isActive())
        return;
    // TK_OdemeF serves both adding and editing; this flag is what differs, as HareketDuzenleClick
    // opens the form without setting it. It holds only until muhasebeFormu returns, so the
    // assigned opener must not return before the form has read it. The guard resets it even if the
    // form throws.
    YeniHareket = true;
    const auto bitir = qScopeGuard([] { YeniHareket = false; });
    muhasebeFormu(QStringLiteral("TK_OdemeF"));
}

void TK_OgrenciF::HareketDuzenleClick()
{
    if (kayitTamamMi() && hareketVar())
        muhasebeFormu(QStringLiteral("TK_OdemeF"));
}

void TK_OgrenciF::HareketSilClick()
{
    if (kayitTamamMi() && hareketVar())
        D_Genel->Odeme_Ds.deleteRecord();
}

void TK_OgrenciF::TaksitlendirClick()
{
    // The right is checked first, so a user without it sees that message whatever the state of the
    // card.
    if (!yetkiVar(QStringLiteral("OGR_KAYIT_ODEMETAKSIT"), U(" Taksitlendirme Yetkiniz Yok !")))
        return;
    // Only an open table is required, not a row: instalments can be the student's first payments.
    if (kayitTamamMi() && D_Genel->Odeme_Ds.isActive())
        muhasebeFormu(QStringLiteral("TK_TaksitF"));
}

namespace {
// Paying an instalment needs both rights. The second is asked only when the first is granted, so a
// refusal shows one message and not two. The check comes in as a function because yetkiVar belongs
// to the card.
bool odemeYetkileri(const std::function<bool(const QString&, const QString&)>& yetkiVar)
{
    return yetkiVar(QStringLiteral("OGR_KAYIT_ODEMETAKSITODE"), U(" Taksit Ödeme Yetkiniz Yok !")) &&
           yetkiVar(QStringLiteral("OGR_KAYIT_ODEMEEKLE"), U(" Kayıt Ekleme Yetkiniz Yok !"));
}
} // namespace

void TK_OgrenciF::TaksitOdemeClick()
{
    if (!odemeYetkileri([this](const QString& y, const QString& i) { return yetkiVar(y, i); }) ||
        !kayitTamamMi())
        return;
    const TaksitOdemeDurumu durum = taksitOdemeDurumu(hareketOzeti(D_Genel->Odeme_Ds));
    // These two states end the action with a message. An instalment that looks paid is different:
    // there the user is asked and may still go on.
    if (durum == TaksitOdemeDurumu::TaksitDegil || durum == TaksitOdemeDurumu::AlacakTutari) {
        kurs::data::BilgiMesaji(taksitOdemeMesaji(durum));
        return;
    }
    if (durum == TaksitOdemeDurumu::OdenmisGorunuyor && !evetMi(taksitOdemeMesaji(durum)))
        return;
    muhasebeFormu(QStringLiteral("TK_TaksitOdemeF"));
}

void TK_OgrenciF::TopluOdemeClick()
{
    if (!odemeYetkileri([this](const QString& y, const QString& i) { return yetkiVar(y, i); }) ||
        !kayitTamamMi())
        return;
    const QList<HareketOzeti> liste = hareketler();
    // Stored on the class before the question and the form, so the total is ready when
    // TK_TopluOdemeF opens.
    KalanTaksitToplami = kurs::data::TopluOdemeTutari(liste, kurs::data::ParaOndalik());
    // hareketler returned to the user's row; the form is to start from the first payment instead.
    if (D_Genel->Odeme_Ds.isActive())
        D_Genel->Odeme_Ds.first();
    // An empty question means there is nothing to confirm, and the form opens directly.
    const QString soru = topluOdemeSorusu(liste);
    if (!soru.isEmpty() && !evetMi(soru))
        return;
    muhasebeFormu(QStringLiteral("TK_TopluOdemeF"));
}

void TK_OgrenciF::BakiyeGosterClick()
{
    if (!hareketVar() && !doluMu(D_Genel->Fatura_Ds))
        return;
    // Recalculated right before the form opens, so BakiyeOzeti and the Rx_T row match the current
    // tables.
    BakiyeHesapla();
    muhasebeFormu(QStringLiteral("TK_BakiyeGosterF"));
}

// Turns the paid mark from "1" to "0" on the current row. The post at the end also runs for an
// unpaid row that was already being edited, so those pending changes are saved too.
void TK_OgrenciF::TaksidiOdenmediYapClick()
{
    DataSet& odeme = D_Genel->Odeme_Ds;
    if (!doluMu(odeme))
        return;
    if (alanMetni(odeme, "ODEDI") == QLatin1String("1")) {
        if (!odeme.isEditing())
            odeme.edit();
        odeme.setFieldValue(QStringLiteral("ODEDI"), QStringLiteral("0"));
    }
    if (odeme.isEditing())
        odeme.post();
}

void TK_OgrenciF::SenetClick()
{
    if (!doluMu(D_Genel->Ogrenci_Ds)) {
        kurs::data::BilgiMesaji(kOgrenciYokMesaji);
        return;
    }
    if (kayitTamamMi())
        muhasebeFormu(QStringLiteral("TK_SeriSenetF"));
}

void TK_OgrenciF::FaturaBilgileriClick()
{
    if (!kayitTamamMi() ||
        !yetkiVar(QStringLiteral("OGR_KAYIT_FATURAGORME"), U(" Fatura Görmeye Yetkiniz Yok!")))
        return;
    // Set before the form opens, so a value left from an earlier use does not carry over.
    kurs::data::FaturaTaksitModu = false;
    muhasebeFormu(QStringLiteral("TK_FaturaF"));
    // After the form returns, Fatura_Ds is opened again for this student alone: key 42 gives
    // BLKRKODU = 42. BakiyeHesapla adds up whatever rows this table holds, so the filter matters
    // there.
    if (doluMu(D_Genel->Ogrenci_Ds))
        kurs::data::TabloAc(D_Genel->Fatura_Ds, QStringLiteral("FATURA"),
                            QStringLiteral("BLKRKODU = ") + QString::number(ogrenciKodu()));
}

// ------------------------------------------------------------------ lessons page

void TK_OgrenciF::SinavPanelleriniAyarla()
{
    DataSet& ayar = D_Genel->Ayar_Ds;
    // Without a settings row each rate counts as 0.
    const auto oran = [&ayar](const char* alan) {
        return doluMu(ayar) ? ayar.fieldValue(QLatin1String(alan)).toDouble() : 0.0;
    };
    const std::array<bool, 4> gorunur =
        sinavPanelleriGorunur(oran("VIZEORAN"), oran("VIZEORAN_2"), oran("FINALORAN"));
    // The columns, the visibility flags and SinavPanelleri share one index, so all three must keep
    // the same order. For example, flag 2 governs the third panel and the FINAL column.
    const std::array<const char*, 4> kolonlar = {"ARASINAV", "ARASINAV_2", "FINAL", "BUTUNLEME"};
    for (int i = 0; i < 4; ++i) {
        SinavPanelleri[i]->setVisible(gorunur[i]);
        kurs::ui::SutunGorunurAyarla(DersGrid, QLatin1String(kolonlar[i]), gorunur[i]);
    }
}

void TK_OgrenciF::DersEkleClick()
{
    if (!yetkiVar(QStringLiteral("OGR_KAYIT_DERSKAYITEKLE"), U(" Ders Ekleme Yetkiniz Yok !")) ||
        !kayitTamamMi())
        return;
    // An open table is enough for adding, while DersDegistirClick also needs a row and tells the
    // user when there is none.
    if (D_Genel->OgrenciDers_Ds.isActive() && DersFormuGoster)
        DersFormuGoster();
}

void TK_OgrenciF::DersDegistirClick()
{
    if (!yetkiVar(QStringLiteral("OGR_KAYIT_DERSKAYITDUZENLE"), U(" Ders Değiştirme Yetkiniz Yok !")) ||
        !kayitTamamMi())
        return;
    if (!doluMu(D_Genel->OgrenciDers_Ds)) {
        kurs::data::BilgiMesaji(U("Değiştirilecek kayıt bulunamadı"));
        return;
    }
    if (DersFormuGoster)
        DersFormuGoster();
}

void TK_OgrenciF::DersSilClick()
{
    if (!yetkiVar(QStringLiteral("OGR_KAYIT_DERSKAYITSILME"), U(" Ders Silme Yetkiniz Yok !")))
        return;
    if (doluMu(D_Genel->OgrenciDers_Ds))
        D_Genel->OgrenciDers_Ds.deleteRecord();
}

// ------------------------------------------------------------------ renewal

void TK_OgrenciF::KopyalaClick()
{
    DataSet& ogr = D_Genel->Ogrenci_Ds;
    if (!doluMu(ogr) || !evetMi(yenilemeSorusu(alanMetni(ogr, "ADISOYADI"))))
        return;
    // The list names the fields that are not carried over to the new row.
    kurs::data::OgrenciYenile(*D_Genel, yenilemedeKopyalanmayanlar());
    // The renewal is told once the new row is saved; a cancel drops it quietly.
    m_yenilemeBekler = true;
}

// Puts the card's work behind the handlers already on the student dataset. Call it once per card:
// a second call would wrap the card's own handlers and run them twice. They capture the card, so
// they are valid only while it lives; the earlier handlers are also kept in members.
void TK_OgrenciF::yenilemeyiIzle()
{
    DataSet& ogr = D_Genel->Ogrenci_Ds;
    m_oncekiKayitSonrasi = ogr.afterPost;
    m_oncekiIptalSonrasi = ogr.afterCancel;
    ogr.afterPost = [this, onceki = m_oncekiKayitSonrasi](AbstractDataSet& ds) {
        if (onceki)
            onceki(ds);
        // Once the row is saved, a later cancel must not undo this photo.
        m_fotoDegisikligi.reset(); // saved with the row
        yenilemeKaydedildi();
    };
    ogr.afterCancel = [this, onceki = m_oncekiIptalSonrasi](AbstractDataSet& ds) {
        // Cleared before the earlier handler runs, so nothing that handler saves is announced as a
        // renewal.
        m_yenilemeBekler = false;
        if (onceki)
            onceki(ds);
        // Comes last, after the earlier handler has seen the cancel, since it may refresh the
        // student row and reload the photo.
        fotografIptalEdildi();
    };
}

void TK_OgrenciF::yenilemeKaydedildi()
{
    // Ordinary saves end here. The flag is cleared as it is read, so one renewal gives one
    // message.
    if (!std::exchange(m_yenilemeBekler, false))
        return;
    kurs::data::BilgiMesaji(yenilendiMesaji(alanMetni(D_Genel->Ogrenci_Ds, "ADISOYADI")));
}

// ------------------------------------------------------------------ citizen-ID lookup

void TK_OgrenciF::KimlikNoSorgulaClick()
{
    DataSet& ogr = D_Genel->Ogrenci_Ds;
    if (!doluMu(ogr) || !KimlikSorguRutini)
        return;
    // The query is filled from the dataset, so what counts is the value in the field, not text
    // still being typed. Null fields become empty texts, and a null birth date an invalid QDate.
    kurs::data::KimlikSorgusu sorgu;
    sorgu.il = alanMetni(ogr, "N_IL");
    sorgu.ilce = alanMetni(ogr, "N_ILCE");
    sorgu.adi = alanMetni(ogr, "ADI");
    sorgu.soyadi = alanMetni(ogr, "SOYADI");
    sorgu.babaAdi = alanMetni(ogr, "BABAADI");
    sorgu.anaAdi = alanMetni(ogr, "N_ANAADI");
    sorgu.cinsiyet = 1; // the registry is asked as for a man, whatever the row says
    sorgu.dogumTarihi = ogr.fieldValue(QStringLiteral("DOGUMTARIHI")).toDate();
    // The live dataset and the ID field's name travel with the query, so the routine can reach the
    // row itself and not just the copied texts.
    sorgu.veriKumesi = &ogr;
    sorgu.kimlikAlani = QStringLiteral("VATRAPONO");
    KimlikSorguRutini(sorgu);
}

} // namespace kurs::students
