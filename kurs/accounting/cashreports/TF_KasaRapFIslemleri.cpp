// What the cash report does: the filter run with the carry-over and the
// totals, opening a row's movement or owner, printing, finding an owner and
// the cash box names.
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

#include "kurs/accounting/core/HareketPlani.h"

#include "kurs/accounting/MuhasebeFormlari.h"
#include "kurs/accounting/cashreports/TF_KasaRapF.h"
#include "kurs/accounting/core/Kancalar.h"
#include "kurs/accounting/movements/TK_KasaF.h"
#include "kurs/accounting/movements/TK_OdemeF.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/CariKurallari.h"
#include "kurs/data/rules/OgrenciKurallari.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/lists/SatirDegisimi.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "kurs/ui/windows/BeklemePaneli.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/text/FloatFormat.h"

namespace kurs::accounting {

using kurs::data::D_Genel;
using platform::db::DataSet;

namespace {

const QString kKarttipi = QStringLiteral("KARTTIPI");
const QString kHareketKodu = QStringLiteral("BLODEMEKODU");

// Amounts on the panels all go through here, so they share the one money format that ParaBicimi
// returns.
QString para(double tutar)
{
    return platform::text::formatFloat(kurs::data::ParaBicimi(), tutar);
}

// The sign and the amount black, blue for "+", red for "-".
void isaretRengi(QLabel* isaret, QLabel* tutar)
{
    // The colour follows the text already in the sign label, so the caller must set that text
    // first. With "-" in it, both the sign and the amount turn red.
    const QString metin = isaret->text();
    const QString renk = metin == QLatin1String("+")   ? QStringLiteral("blue")
                         : metin == QLatin1String("-") ? QStringLiteral("red")
                                                       : QStringLiteral("black");
    for (QLabel* l : {isaret, tutar})
        l->setStyleSheet(QStringLiteral("font-weight: bold; color: ") + renk + QLatin1Char(';'));
}

// Shows the movement entry form of its kind with the data layer told whose
// movement it re-posts; the mode is cleared on every way out.
template <class F> void hareketFormuGoster(bool& mod, QWidget* parent)
{
    // The flag is a D_Genel member passed by reference, so it has to be up before the form opens.
    // The guard lowers it even if the form throws.
    mod = true;
    const auto temizle = qScopeGuard([&mod] { mod = false; });
    F* form = nullptr;
    kurs::ui::FormuModalGoster(form, parent);
}

// A closed dataset counts as not found. On success odeme stands on the movement, which KartiAc
// needs before it shows an entry form.
bool hareketiBul(DataSet& odeme, qint64 hareket)
{
    return odeme.isActive() && odeme.locate(kHareketKodu, hareket);
}

// The student's movements in Odeme_Ds: the students reopened and the one
// found without its row-change work, which then runs once for it.
bool ogrenciHareketleriniAc(qint64 ogrenci)
{
    DataSet& ogrenciler = D_Genel->Ogrenci_Ds;
    bool bulundu = false;
    {
        // The inner block ends the suspension before Ogrenci_DsAfterScroll is called by hand. When
        // no student matches, that call is skipped and the caller gives up.
        kurs::lists::SatirDegisimiBekletici atla(ogrenciler);
        kurs::data::TabloAc(ogrenciler, QStringLiteral("OGRENCI"));
        bulundu = ogrenciler.locate(QStringLiteral("BLOGRKODU"), ogrenci);
    }
    if (bulundu)
        kurs::data::Ogrenci_DsAfterScroll(*D_Genel);
    return bulundu;
}

// The account current in Cari_Ds and, when asked, its movements in Odeme_Ds.
bool cariyeGit(qint64 cari, bool hareketleriyle)
{
    DataSet& cariler = D_Genel->Cari_Ds;
    bool bulundu = false;
    {
        kurs::lists::SatirDegisimiBekletici atla(cariler);
        // An open Cari_Ds is searched as it stands, unlike Ogrenci_Ds above, which goes through
        // TabloAc each time.
        if (!cariler.isActive())
            kurs::data::TabloAc(cariler, QStringLiteral("CARI"));
        bulundu = cariler.locate(QStringLiteral("BLCRKODU"), cari);
    }
    if (bulundu && hareketleriyle)
        kurs::data::Cari_DsAfterScroll(*D_Genel);
    return bulundu;
}

} // namespace

// ------------------------------------------------------------------ filter

void TF_KasaRapF::Filtrele()
{
    if (!D_Genel || !VeriKumesi())
        return;
    // This must come before filtreDegerleri, which reads the same controls. The one set of values
    // in f then feeds both the carry-over query and the list query, so the two totals rest on the
    // same filter.
    bosKutulariDuzenle();
    const KasaRaporFiltresi f = filtreDegerleri();
    const int ondalik = kurs::data::ParaOndalik();
    const bool devirVar = devirHesaplanir();
    KasaToplami devir;
    if (devirVar) {
        kurs::ui::ShowWaitPanel(this);
        const auto paneliKaldir = qScopeGuard([this] { kurs::ui::HideWaitPanel(this); });
        // The carry-over is summed in a local dataset, so the list and the shared queries are not
        // disturbed. The guard takes the wait panel down before the list opens, also when the
        // query fails.
        DataSet q(D_Genel->Kurs_Tr);
        q.setSql(KasaDevirSorgusu(f));
        q.open();
        devir = KasaToplaminiAl(q, ondalik);
    }
    listeyiAc(KasaRaporSorgusu(f));
    DataSet& liste = *VeriKumesi();
    KasaToplami alt;
    {
        kurs::ui::ShowWaitPanel(this);
        // Bound controls are cut off while the totals are taken from the list, so the grid need
        // not follow the cursor. The guard reconnects them on every way out.
        liste.disableControls();
        const auto bitir = qScopeGuard([this, &liste] {
            liste.enableControls();
            kurs::ui::HideWaitPanel(this);
        });
        alt = KasaToplaminiAl(liste, ondalik);
    }
    // The lower totals include the carry-over. With two decimals, 100.00 income and 40.00 expense
    // carried over plus 50.00 and 20.00 in the list give 150.00 and 60.00. Rounding again after
    // the addition drops binary fraction residue.
    if (devirVar) {
        alt.gelir = ParaYuvarla(alt.gelir + devir.gelir, ondalik);
        alt.gider = ParaYuvarla(alt.gider + devir.gider, ondalik);
    }
    // The order matters from here: toplamlariGoster reads m_alt for the lower panel, and
    // KasaToplamlariniYaz then takes the upper sign from LabelUstBTR, which toplamlariGoster has
    // just filled.
    m_alt = alt;
    m_ust = devir;
    toplamlariGoster(devir, devirVar);
    // Without a carry-over its amounts are 0, and so is its sign.
    KasaToplamlariniYaz(D_Genel->Rx_T, m_alt, m_ust,
                        devirVar ? LabelUstBTR->text() : KasaBakiyeIsareti({}, ondalik), ondalik);
}

void TF_KasaRapF::toplamlariGoster(const KasaToplami& devir, bool devirVar)
{
    const int ondalik = kurs::data::ParaOndalik();
    // Without a carry-over the upper panel is only hidden and its labels keep their former text,
    // which is why Filtrele does not read the sign from there in that case.
    PanelUst->setVisible(devirVar);
    if (devirVar) {
        Label31->setText(kurs::lists::tarihDegeri(DateEditTARIH1).toString(QStringLiteral("dd.MM.yyyy")) +
                         QStringLiteral(" tarihinden önceci toplam"));
        LabelUstAlacak->setText(para(devir.gelir));
        LabelUstBorc->setText(para(devir.gider));
        LabelUstBakiye->setText(para(KasaBakiyesi(devir, ondalik)));
        LabelUstBTR->setText(KasaBakiyeIsareti(devir, ondalik));
    }
    LabelAlacak->setText(para(m_alt.gelir));
    LabelBorc->setText(para(m_alt.gider));
    LabelBakiye->setText(para(KasaBakiyesi(m_alt, ondalik)));
    LabelBakiyeTuru->setText(KasaBakiyeIsareti(m_alt, ondalik));
    isaretRengi(LabelBakiyeTuru, LabelBakiye);
}

// ---------------------------------------------------------------- opening

void TF_KasaRapF::KartiAc()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kurs::lists::kListeBosMesaji);
        return;
    }
    DataSet& liste = *VeriKumesi();
    // The keys are copied out first because the steps below move datasets and Filtrele reopens the
    // list. The guard holds its own copy of the movement key and runs after Filtrele, so it
    // positions the refreshed list.
    const qint64 hareket = liste.field(kHareketKodu)->asLargeInt();
    const qint64 sahip = liste.field(QStringLiteral("BLCARIKODU"))->asLargeInt();
    const QString tip = liste.field(kKarttipi)->asString();
    // Whatever happened, the list comes back to the row.
    const auto geriDon = qScopeGuard([&liste, hareket] {
        if (liste.isActive())
            liste.locate(kHareketKodu, hareket);
    });
    DataSet& odeme = D_Genel->Odeme_Ds;
    // The owner has to be found first, since its row-change work is what brings its movements into
    // Odeme_Ds. Only then can the movement be located there.
    if (tip == QLatin1String("KURSIYER")) {
        if (!ogrenciHareketleriniAc(sahip) || !hareketiBul(odeme, hareket))
            return;
        hareketFormuGoster<TK_OdemeF>(D_Genel->OgrenciHareketiAciliyor, this);
    } else if (tip == QLatin1String("CARI")) {
        if (!cariyeGit(sahip, true) || !hareketiBul(odeme, hareket))
            return;
        hareketFormuGoster<TK_OdemeF>(D_Genel->CariHareketiAciliyor, this);
    } else if (tip == QLatin1String("KASA")) {
        // A cash movement has no owner record to go through, so Odeme_Ds is pointed directly at
        // the KASA rows, which carry -1 as their owner key.
        odeme.close();
        odeme.setSql({QStringLiteral("SELECT * FROM ODEME"), QStringLiteral("WHERE BLCARIKODU = -1"),
                      QStringLiteral("AND KARTTIPI='KASA'")});
        odeme.open();
        if (!hareketiBul(odeme, hareket))
            return;
        hareketFormuGoster<TK_KasaF>(D_Genel->KasaHareketiAciliyor, this);
    } else {
        return;
    }
    // repaint draws at once, so the area the closed dialog covered is restored before the queries
    // run. The list and totals are then rebuilt whether or not the form changed anything.
    repaint();
    Filtrele();
}

void TF_KasaRapF::KartAc2()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kurs::lists::kListeBosMesaji);
        return;
    }
    DataSet& liste = *VeriKumesi();
    const qint64 sahip = liste.field(QStringLiteral("BLCARIKODU"))->asLargeInt();
    const QString tip = liste.field(kKarttipi)->asString();
    if (tip == QLatin1String("KURSIYER")) {
        kurs::students::TK_OgrenciF kart(this);
        kurs::ui::FormuHazirla(&kart);
        // The card is loaded before it is shown, and a failed load opens nothing. The key travels
        // as a double, which holds whole numbers exactly up to 2^53.
        if (!kart.OgrenciYukle(QString(), &liste, double(sahip)))
            return;
        // The start page is a global shared by all openings of the card. It is reset before
        // showing and again afterwards, so no page choice leaks in or out.
        kurs::students::OgrenciKartSayfasi = 0;
        const auto sonra = qScopeGuard([] { kurs::students::OgrenciKartSayfasi = 0; });
        kart.showModal();
    } else if (tip == QLatin1String("CARI")) {
        kurs::data::TabloAc(D_Genel->Ogrenci_Ds, QStringLiteral("OGRENCI"));
        // The account's movements are brought along too, and the card opens only when the account
        // was found.
        if (cariyeGit(sahip, true))
            MuhasebeFormuGoster(QStringLiteral("TK_CariF"), this);
    }
    // A cash row has no card.
}

// --------------------------------------------------------------- printing

void TF_KasaRapF::YazdirClick()
{
    // Under the shipped designs the button drops the print popup.
    if (D_Genel && D_Genel->DizaynliRaporlar())
        return;
    OzelDuzenYazdir();
}

// Unlike YazdirClick, the shortcut does not ask DizaynliRaporlar and goes straight to the custom
// layout.
void TF_KasaRapF::YazdirKisayolu()
{
    OzelDuzenYazdir();
}

void TF_KasaRapF::OzelDuzenYazdir()
{
    // The loader is a hook filled in elsewhere. While it is unset, printing does nothing.
    if (const auto& yukle = kurs::lists::listeHizmetleri().ozelRaporYukle)
        yukle(kurs::data::DizaynDizini() + QStringLiteral("KASARAP.RAP"), 0, 0);
}

// ------------------------------------------------------------------ other

void TF_KasaRapF::sahibiBul(bool cari)
{
    qint64 anahtar = 0;
    if (cari) {
        // An unset search hook or a cancelled search leaves the filter and the list as they were.
        if (!CariAramaGoster || !CariAramaGoster(this))
            return;
        anahtar = D_Genel->CariAra_Ds.field(QStringLiteral("BLCRKODU"))->asLargeInt();
    } else {
        int kod = 0;
        if (!kurs::students::OgrenciAra(this, kod))
            return;
        anahtar = kod;
    }
    // The enum value is used as the item index, so the radio items must stay in the order of
    // KasaOdemeGrubu.
    RadioGroupGrup->setItemIndex(int(cari ? KasaOdemeGrubu::Cari : KasaOdemeGrubu::Ogrenci));
    // Both ends of the key range get the same value: picking key 57 filters from 57 to 57, which
    // leaves that one owner.
    EditBLCRKODU1->setText(QString::number(anahtar));
    EditBLCRKODU2->setText(QString::number(anahtar));
    Filtrele();
}

void TF_KasaRapF::Button1Click()
{
    sahibiBul(true);
}

void TF_KasaRapF::Button2Click()
{
    sahibiBul(false);
}

void TF_KasaRapF::KasaAdlariniDoldur()
{
    if (!D_Genel)
        return;
    // Refilling the combo can replace its text, so the user's entry is saved here and put back at
    // the end, even if no movement names it.
    const QString metin = ComboKASA->currentText();
    // Genel_Q is a shared query, so whatever it held is closed before its SQL is replaced. The
    // grouping yields each name once.
    DataSet& q = D_Genel->Genel_Q;
    q.close();
    q.setSql({QStringLiteral("SELECT KASA_ADI FROM ODEME"), QStringLiteral("WHERE KASA_ADI IS NOT NULL"),
              QStringLiteral("GROUP BY KASA_ADI"), QStringLiteral("ORDER BY KASA_ADI")});
    q.open();
    kurs::ui::ComboDoldur(q, QStringLiteral("KASA_ADI"), ComboKASA);
    ComboKASA->setEditText(metin);
}

} // namespace kurs::accounting
