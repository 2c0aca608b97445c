/*
 * Runs the student card on the shared module D_Genel, whose Ogrenci_Ds holds the current student
 * and must exist before the card is built. The constructor builds the pages and the combo fillers
 * once; each showing then reloads lists, captions, details and rights through FormShow. The first
 * activation after that starts a new row or reports overdue documents, and kapanirken rearms it
 * for the next opening. Label texts double as stored captions: they are read from a file on
 * showing and written back after a change and on closing.
 */
#include "kurs/students/K_OgrenciF.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/DBListComboBox.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/customfields/VNOzelAlan.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/OgrenciKurallari.h"
#include "kurs/data/staff/PersonelAdlari.h"
#include "kurs/forms/KartKontrolleri.h"
#include "kurs/students/K_GenelF.h"
#include "kurs/students/OgrenciKartKurallari.h"
#include "kurs/students/OgrenciYazdirmaDegerleri.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "kurs/ui/controls/KayitFormuKontrolleri.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/MemoryTable.h"

namespace kurs::students {

using kurs::data::D_Genel;

// Set by the constructor and cleared by the destructor.
TK_OgrenciF* K_OgrenciF = nullptr;

// The search that KayitBulClick runs. It returns true when a student was chosen and leaves the key
// in the int; an empty function counts as nothing chosen.
std::function<bool(QWidget*, int&)> TK_OgrenciF::AramaRutini = &OgrenciAra;
// Empty until someone assigns it; BasliklariKaydet then writes only the card's own caption file.
std::function<void(const kurs::data::KullaniciBasliklari&)> TK_OgrenciF::AnaFormBasliklariniYaz;

namespace {

const QString kAnahtar = QStringLiteral("BLOGRKODU");
const QString kTablo = QStringLiteral("OGRENCI");

// The values of one column of every row of a statement on the module's Genel_Q.
QStringList sorguDegerleri(const QString& sql,
                           const std::function<QString(platform::db::AbstractDataSet&)>& deger)
{
    // Genel_Q is shared, so the deger callback must only read the current row: another statement
    // run on Genel_Q inside it would replace the rows being walked.
    platform::db::DataSet& q = D_Genel->Genel_Q;
    kurs::data::SorguCalistir(q, sql);
    QStringList degerler;
    for (q.first(); !q.eof(); q.next())
        degerler << deger(q);
    q.close();
    return degerler;
}

} // namespace

TK_OgrenciF::TK_OgrenciF(QWidget* parent)
    : TKayitKartiF(QStringLiteral("K_OgrenciF"), QStringLiteral("Öğrenci Kayıtları"),
                   kurs::forms::KartVerisi{D_Genel->Ogrenci_Ds, D_Genel->Ogrenci_S, kTablo, kAnahtar}, parent)
{
    // Set before the pages are built, so code that reaches the card through this pointer finds it
    // while the rest of the constructor runs.
    K_OgrenciF = this;
    KayitTamamlaMesaji = kKayitTamamlaMesaji;
    KayitBul->setText(QStringLiteral("KayıtBul"));
    KayitBul->setToolTip(QStringLiteral("Kursiyer Bul (F5)"));

    // The student navigator: insert, delete, edit, post, cancel and refresh.
    for (kurs::components::TNavigateBtn b : {kurs::components::nbFirst, kurs::components::nbPrior, kurs::components::nbNext, kurs::components::nbLast})
        BiDiDBNavigator1->setButtonVisible(b, false);
    const std::pair<kurs::components::TNavigateBtn, const char*> ipuclari[] = {
        {kurs::components::nbInsert, "Yeni kayıt ekle (Ctrl+F2)"},    {kurs::components::nbDelete, "Kaydı sil (Ctrl+F3)"},
        {kurs::components::nbEdit, "Kayıtta düzeltme yap"},           {kurs::components::nbPost, "Kaydet (Alt+F2)"},
        {kurs::components::nbCancel, "Değişiklikleri iptal et (F3)"}, {kurs::components::nbRefresh, "Kaydı yenile"}};
    for (const auto& [b, ipucu] : ipuclari)
        BiDiDBNavigator1->button(b)->setToolTip(QString::fromUtf8(ipucu));

    PanelUst = ustPanel();
    ToolButtonSenet->setToolTip(QStringLiteral("Senet Yazdır"));
    UstAlan->addWidget(PanelUst);
    sayfaEkle(TabSheet1 = sayfaOgrenciBilgileri(), QStringLiteral("Öğrenci Bilgileri"));
    sayfaEkle(TabSheet2 = sayfaKimlikEvraklar(), QStringLiteral("Kimlik Bilgileri-Evraklar"),
              QStringLiteral("OGR_KAYIT_EVRAKGORME"));
    sayfaEkle(TabSheet7 = sayfaGorusmeler(), QStringLiteral("Görüşme Kayıtları"),
              QStringLiteral("OGR_KAYIT_KIMLIKGORME"));
    sayfaEkle(TabSheet3 = sayfaDersler(), QStringLiteral("Ders Kayıtları"),
              QStringLiteral("OGR_KAYIT_DERSKAYITGORME"));
    sayfaEkle(TabSheet4 = sayfaFatura(), QStringLiteral("Fatura"), QStringLiteral("OGR_KAYIT_FATURAGORME"));
    sayfaEkle(TabSheet5 = sayfaOdemeler(), QStringLiteral("Ödemeler"),
              QStringLiteral("OGR_KAYIT_ODEMEGORME"));
    sayfaEkle(TabSheet6 = sayfaEkTanimlar(), QStringLiteral("Ek Tanımlamalar"));
    sayfaEkle(TabSheetOzelAlan = sayfaOzelAlan(), QStringLiteral("Özel Alan"),
              QStringLiteral("OGRN_OZELALAN_GORME"));
    sayfaEkle(TabSheetDosya = sayfaDosyalar(), QStringLiteral("Dosyalar"),
              QStringLiteral("OGRN_DOSYA_GORME"));
    // The note is tied to the same right that baslikDegistir demands before it changes a caption.
    yetkiyeBagla(LabelEkTanimNotu, QStringLiteral("OGR_KAYIT_EKTANIM"));

    // The fillers run when the combo calls them, not here, so each call reads the names as they
    // are then. First name and surname are joined by a space: "Ali" and "Kaya" give "Ali Kaya".
    // The blank first item lets the field be left without an adviser.
    DBComboDANISMAN->Doldur = [](QComboBox& c) {
        c.clear();
        c.addItem(QString());
        c.addItems(sorguDegerleri(QStringLiteral("SELECT ADI, SOYADI FROM OGRETMEN"), [](auto& q) {
            return q.fieldValue(QStringLiteral("ADI")).toString() + QLatin1Char(' ') +
                   q.fieldValue(QStringLiteral("SOYADI")).toString();
        }));
    };
    DBComboKITAPSETI->Doldur = [](QComboBox& c) {
        kurs::ui::ComboFarkliDoldur(
            D_Genel->Genel_Q,
            QStringLiteral("SELECT UPPER(KITAPSETI) AS KITAPSETI FROM OGRENCI WHERE "
                           "KITAPSETI IS NOT NULL GROUP BY KITAPSETI"),
            QStringLiteral("KITAPSETI"), &c, false);
    };
    DBComboGRUP->Doldur = [](QComboBox& c) {
        c.clear();
        c.addItem(QString());
        c.addItems(sorguDegerleri(QStringLiteral("SELECT GRUP FROM OGRENCIGORUSME"),
                                  [](auto& q) { return q.fieldValue(QStringLiteral("GRUP")).toString(); }));
    };

    // The form owns the table as its parent. The fields are set up before the table is opened.
    Rx_OgrTop = new platform::db::MemoryTable(this);
    Rx_OgrTop->setObjectName(QStringLiteral("Rx_OgrTop"));
    OgrTopAlanlariniKur(*Rx_OgrTop);
    // Open from the start: with no row prepared a receipt prints nothing.
    Rx_OgrTop->open();

    eylemleriBagla();
    yapilmayanDugmeleriKapat();
    FormCreate();
    resize(1060, 720);
}

// A button whose form or print is not built yet is disabled rather than
// pressed to no effect; the accounting buttons wait for the accounting forms.
void TK_OgrenciF::yapilmayanDugmeleriKapat()
{
    ciktiDugmeleriniAc();
    // The receipt prints through the main form's print popup.
    ToolButtonMakbuz->setEnabled(bool(kurs::components::menuBaglamaRutini()));
    const std::pair<kurs::components::TVnWinButton*, const char*> muhasebeDugmeleri[] = {
        {BtnHareketEkle, "TK_OdemeF"},        {BtnHareketDuzenle, "TK_OdemeF"}, {BtnTaksitlendir, "TK_TaksitF"},
        {BtnTaksitOdeme, "TK_TaksitOdemeF"},  {BtnTopluOdeme, "TK_TopluOdemeF"},
        {BtnBakiyeGoster, "TK_BakiyeGosterF"}, {ToolButtonSenet, "TK_SeriSenetF"},
        {BtnFaturaBilgileri, "TK_FaturaF"}};
    // Without MuhasebeFormuGoster all these buttons are off. With it, a missing MuhasebeFormuVar
    // means every form is taken as present; otherwise each form is asked for by name.
    // BtnHareketEkle and BtnHareketDuzenle share TK_OdemeF, so they go on and off together.
    for (const auto& [dugme, form] : muhasebeDugmeleri)
        dugme->setEnabled(MuhasebeFormuGoster && (!MuhasebeFormuVar || MuhasebeFormuVar(QLatin1String(form))));
}

TK_OgrenciF::~TK_OgrenciF()
{
    // A second card may have taken over the pointer since; only the card it still names may clear
    // it.
    if (K_OgrenciF == this)
        K_OgrenciF = nullptr;
    // The data set can outlive the card, so its two events get back the handlers kept in these
    // members. When the module has gone first there is nothing to restore.
    if (D_Genel) {
        D_Genel->Ogrenci_Ds.afterPost = std::move(m_oncekiKayitSonrasi);
        D_Genel->Ogrenci_Ds.afterCancel = std::move(m_oncekiIptalSonrasi);
    }
}

bool TK_OgrenciF::kaydiSilindiIsaretli() const
{
    // The cast is only there because the lookup wants a non-const form; nothing is changed. If no
    // control is found, or it is not a button, the answer is false.
    auto* kutu = qobject_cast<QAbstractButton*>(
        kurs::ui::alanKontrolu(const_cast<TK_OgrenciF*>(this), QStringLiteral("KAYDISILINDI")));
    return kutu && kutu->isChecked();
}

QObject* TK_OgrenciF::gezgin()
{
    return findChild<QObject*>(kurs::data::kOgrenciGezgini);
}

kurs::data::OgrenciDersSuzgeci TK_OgrenciF::dersSuzgeci() const
{
    // A combo that cannot be found counts as an empty filter text.
    const auto metin = [this](const char* ad) {
        const auto* kutu = findChild<QComboBox*>(QLatin1String(ad));
        return kutu ? kutu->currentText() : QString();
    };
    return {metin("ComboSINIF"), metin("ComboGRUP"), metin("ComboDERS")};
}

kurs::data::ResimAlani* TK_OgrenciF::dosyaOnizlemesi()
{
    // The caller gets a pointer to a member, not to a new object: it stays valid as long as the
    // card, but the next call overwrites what it points to.
    m_onizlemeResmi = kurs::ui::EtiketResmi(findChild<QLabel*>(kurs::data::kDosyaOnizleme));
    return &m_onizlemeResmi;
}

kurs::data::ResimAlani* TK_OgrenciF::fotograf()
{
    // A member of its own, so the photograph and the file preview can be held at the same time.
    m_fotografResmi = kurs::ui::EtiketResmi(findChild<QLabel*>(kurs::data::kFotograf));
    return &m_fotografResmi;
}

// ------------------------------------------------------------------ opening

bool TK_OgrenciF::OgrenciYukle(const QString&, platform::db::DataSet* liste, double anahtar)
{
    // Unsaved changes are settled first. On a refusal neither the list nor the open student has
    // been touched, and the caller learns it from the false.
    if (!kurs::data::DegisiklikKaydetSor(D_Genel->Ogrenci_Ds))
        return false;
    ListeVeriKumesi = liste;
    // The filter narrows the table to the one student: key 12 gives BLOGRKODU=12.
    kurs::data::TabloAc(D_Genel->Ogrenci_Ds, kTablo,
                        kAnahtar + QLatin1Char('=') + kurs::data::SqlSayiMetni(anahtar));
    // Opening the student ran the module's row change: the details follow.
    setWindowTitle(VNFormHeader1->Title());
    return true;
}

void TK_OgrenciF::FormCreate()
{
    // The money formats of the print values and invoice fields come with
    // the balance pages; the custom fields are built only for those who see them.
    const bool ozelAlan = kurs::data::YetkiVarMi(QStringLiteral("OGRN_OZELALAN_GORME"));
    if (ozelAlan) {
        VNOzelAlan1->VnWinButton()->setText(kurs::data::MesajCevir(QStringLiteral("Ayar")));
        VNOzelAlan1->setActive(true);
    }
    // Called in both cases, because without the right the settings button has to be hidden.
    VNOzelAlan1->SetAyarButonVisible(ozelAlan);
}

void TK_OgrenciF::showEvent(QShowEvent* event)
{
    // Only showings made by the program count. A restore from the task bar would otherwise jump
    // back to the first page and reload everything under the user's hands.
    if (!event->spontaneous())
        FormShow();
    TKayitKartiF::showEvent(event);
}

void TK_OgrenciF::FormShow()
{
    setWindowTitle(kurs::data::ProgramBasligi());
    PageControl1->setCurrentIndex(0);
    // The lists come before the details: filling the filter combos is silent, and detaylariYukle
    // then loads the lessons once with the new filter. The page is chosen last, after
    // yetkileriAyarla has applied the rights.
    listeleriYukle();
    basliklariYukle();
    detaylariYukle();
    AdVer();
    SinavPanelleriniAyarla();
    yetkileriAyarla();
    YazdirmaDugmeleriniAyarla();
    sayfaSec(OgrenciKartSayfasi);
}

void TK_OgrenciF::listeleriYukle()
{
    const auto adlar = [](const QString& tur) {
        QStringList l;
        kurs::data::KayitTuruAdlari(l, tur, false);
        return l;
    };
    DBComboSINIFI->setItems(adlar(QStringLiteral("S")));
    DBComboBOLUMU->setItems(adlar(QStringLiteral("B")));
    DBComboKURSTURU->setItems(adlar(QStringLiteral("K")));
    DonemleriYukle();
    for (const auto& [combo, tur] :
         {std::pair{ComboSINIF, "S"}, std::pair{ComboGRUP, "G"}, std::pair{ComboDERS, "D"}}) {
        QStringList l;
        kurs::data::KayitTuruListesi(l, QLatin1String(tur), true);
        // Filling is no choice: the lessons are reloaded once, by the caller.
        const QSignalBlocker sessiz(combo);
        combo->clear();
        combo->addItems(l);
    }
    // The staff who can be named in an interview, by their names alone: a
    // staff user's connection may not read PERSONEL.
    DBComboGORUSULEN_KISI->clear();
    // Entries with a code of 0 or below are left out: codes 0, 3 and 7 add two names.
    for (const kurs::data::PersonelAdi& p : kurs::data::personelAdlari(D_Genel->Kurs_Tr))
        if (p.kodu > 0)
            DBComboGORUSULEN_KISI->addItem(p.adSoyadi());
}

void TK_OgrenciF::DonemleriYukle()
{
    platform::db::DataSet& q = D_Genel->Donemi_Q;
    // Closing and reopening reads the terms afresh, so one just added in the list editor shows up.
    q.close();
    q.open();
    // Two lists in step: what the combo shows and the BLGKKODU that goes with it. Both start with
    // an empty entry for "no term", and each row must add to both or the names would shift against
    // their codes.
    QStringList adlar{QString()};
    QStringList degerler{QString()};
    for (q.first(); !q.eof(); q.next()) {
        adlar << q.fieldValue(QStringLiteral("KAYITADI")).toString();
        degerler << q.fieldValue(QStringLiteral("BLGKKODU")).toString();
    }
    DBComboDONEMI->setItems(adlar, degerler);
}

void TK_OgrenciF::basliklariYukle()
{
    const KartBasliklari b = kartBasliklariOku(kartDegerDosyasi());
    // The loop runs over the labels, so b.tanim must have at least as many entries as Tanimlar.
    for (int i = 0; i < int(Tanimlar.size()); ++i)
        Tanimlar[i]->setText(b.tanim[i]);
    // The order first midterm, second midterm, final, make-up must match SinavEtiketleri;
    // BasliklariKaydet reads the labels back by the same positions.
    const std::array<QString, 4> sinav{b.ara1, b.ara2, b.final, b.but};
    for (int i = 0; i < int(SinavEtiketleri.size()); ++i)
        SinavEtiketleri[i]->setText(sinav[i]);
    kurs::ui::BaslikAyarla({LabelSINIFI, LabelBOLUMU, LabelKURS_TURU, LabelOZELKODU}, nullptr);
}

void TK_OgrenciF::AdVer()
{
    platform::db::DataSet& ayar = D_Genel->Ayar_Ds;
    for (int i = 0; i < int(EvrakKutulari.size()); ++i) {
        // The boxes count from 0 and the columns from 1, so box 0 takes its name from EVRAK1. With
        // the settings closed or empty every name is empty and all boxes disappear, as does a box
        // whose name is only spaces.
        const QString ad = ayar.isActive() && !ayar.isEmpty()
                               ? ayar.fieldValue(QStringLiteral("EVRAK%1").arg(i + 1)).toString()
                               : QString();
        EvrakKutulari[i]->setText(ad);
        EvrakKutulari[i]->setVisible(!ad.trimmed().isEmpty());
    }
}

void TK_OgrenciF::yetkileriAyarla()
{
    yetkileriUygula();
    if (!kurs::data::YetkiVarMi(QStringLiteral("OGRN_DOSYA_SILME")))
        DosyaNavigator->setButtonVisible(kurs::components::nbDelete, false);
    const bool islemler = kurs::data::YetkiVarMi(QStringLiteral("OGR_KAYIT_ISLEMLER"));
    GroupBoxIslemler->setEnabled(islemler);
    // The tooltip explains the disabled box and is cleared again when the right is there.
    GroupBoxIslemler->setToolTip(islemler
                                     ? QString()
                                     : QStringLiteral("Öğrenci İşlemleri (Kaydı Silindi, İşlemleri Bitti "
                                                      "v.s.\nYetkiniz Bulunmamaktadır !"));
}

// Calls the module's row-change handler directly, for the cases where no scroll event does it:
// showing a student who is already open, and the muted move in KayitBulClick.
void TK_OgrenciF::detaylariYukle()
{
    kurs::data::Ogrenci_DsAfterScroll(*D_Genel);
}

// ------------------------------------------------------------------ first activation

void TK_OgrenciF::changeEvent(QEvent* event)
{
    TKayitKartiF::changeEvent(event);
    // This event also arrives when the window loses activation, hence the isActiveWindow test.
    // m_ilkAktif limits the work to the first activation of an opening.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_ilkAktif)
        FormActivate();
}

void TK_OgrenciF::FormActivate()
{
    if (YeniOgrenciModu) {
        kurs::data::TabloAc(D_Genel->Ogrenci_Ds, kTablo);
        D_Genel->Ogrenci_Ds.insert();
    }
    // Dropped before the documents message: closing that box activates the card again, and with
    // the flag still up FormActivate would run a second time.
    m_ilkAktif = false;
    if (!YeniOgrenciModu)
        gecikenEvraklariGoster();
}

void TK_OgrenciF::gecikenEvraklariGoster()
{
    platform::db::DataSet& ogr = D_Genel->Ogrenci_Ds;
    platform::db::DataSet& ayar = D_Genel->Ayar_Ds;
    // Both data sets need a current row, and only students whose EVRAKKONTROL is 1 are checked.
    if (!ogr.isActive() || ogr.isEmpty() || !ayar.isActive() || ayar.isEmpty() ||
        ogr.fieldValue(QStringLiteral("EVRAKKONTROL")).toString() != QLatin1String("1"))
        return;
    // Entry n of both lists belongs to the same document: the name comes from the settings and the
    // mark from the student, under the same column name EVRAK1 to EVRAK10.
    QList<QVariant> adlar, isaretler;
    for (int i = 1; i <= 10; ++i) {
        const QString kolon = QStringLiteral("EVRAK%1").arg(i);
        adlar << ayar.fieldValue(kolon);
        isaretler << ogr.fieldValue(kolon);
    }
    const QString metin = gecikenEvraklarMetni(adlar, isaretler);
    if (!metin.isEmpty())
        kurs::data::BilgiMesaji(metin);
}

// ------------------------------------------------------------------ actions

bool TK_OgrenciF::KayitVarMi()
{
    if (D_Genel->Ogrenci_Ds.isActive() && !D_Genel->Ogrenci_Ds.isEmpty())
        return true;
    kurs::data::BilgiMesaji(kurs::data::MesajCevir(kKayitYokMesaji));
    return false;
}

void TK_OgrenciF::KayitBulClick()
{
    platform::db::DataSet& ogr = D_Genel->Ogrenci_Ds;
    if (!kayitTamamMi())
        return;
    if (!ogr.isActive() || ogr.isEmpty()) {
        kurs::data::BilgiMesaji(kOgrenciYokMesaji);
        return;
    }
    // Reopening the students moves off the current one: a detail row being
    // typed is settled while it still belongs to it, as previous/next do.
    if (!yazilanDetaylariSor())
        return;
    int secilen = 0;
    // secilen means something only when this is true; it is not read otherwise.
    const bool secildi = AramaRutini && AramaRutini(this, secilen);
    // Reopened without a filter, whether or not a student was chosen: the one-key filter from
    // OgrenciYukle would hide the row that locate looks for.
    kurs::data::TabloAc(ogr, kTablo);
    if (!secildi)
        return;
    // One reload after the move, not one per row passed.
    {
        // The exchange leaves the event empty during the move, and the guard puts the handler back
        // at the end of this block, even if locate throws.
        auto sonra = std::exchange(ogr.afterScroll, nullptr);
        const auto geriKoy = qScopeGuard([&] { ogr.afterScroll = std::move(sonra); });
        ogr.locate(kAnahtar, secilen);
    }
    detaylariYukle();
}

void TK_OgrenciF::GenelKayitDuzenle(const QString& tur)
{
    GenelKayitAc(tur, this);
    // Terms pair each name with a code, so they need their own reload; the other kinds are plain
    // name lists.
    if (tur == QLatin1String("T")) {
        DonemleriYukle();
        return;
    }
    QStringList l;
    kurs::data::KayitTuruAdlari(l, tur, false);
    // Any kind other than T, S and B ends up in DBComboKURSTURU, so a new kind needs a branch of
    // its own here.
    kurs::components::TDBListComboBox* combo = tur == QLatin1String("S")   ? DBComboSINIFI
                             : tur == QLatin1String("B") ? DBComboBOLUMU
                                                         : DBComboKURSTURU;
    combo->setItems(l);
}

void TK_OgrenciF::TamEkranClick()
{
    if (!kurs::data::YetkiKontrol(3, QStringLiteral("OGR_KAYITDUZENLE")))
        return;
    // Kept on the stack for the whole method, because the text is read from buyuk after the window
    // has closed.
    QWidget panel(this);
    panel.resize(width() - 20, height() - 20);
    auto* buyuk = new QPlainTextEdit(DBMemoACIKLAMA->toPlainText(), &panel);
    buyuk->setObjectName(QStringLiteral("MemoTamEkran"));
    auto* kapat = new kurs::components::TVnWinButton(&panel);
    kapat->setObjectName(QStringLiteral("BtnPanelKapat"));
    kapat->setText(QStringLiteral("Kapat"));
    kapat->setToolTip(QStringLiteral("Pencereyi kapat"));
    kapat->setFixedSize(100, 30);
    connect(kapat, &QAbstractButton::clicked, &panel, [&panel] {
        // Rejecting only closes the window and does not discard the text: the comparison below
        // decides whether it is stored, however the window was closed.
        if (auto* form = qobject_cast<QDialog*>(panel.window()))
            form->reject();
    });
    auto* l = new QVBoxLayout(&panel);
    l->addWidget(buyuk, 1);
    l->addWidget(kapat, 0, Qt::AlignRight);
    kurs::ui::PaneliFormdaGoster(&panel, QStringLiteral("Açıklama"));
    // An unchanged text must not put the student into edit mode, or closing the card would ask
    // about a change nobody made.
    if (buyuk->toPlainText() == DBMemoACIKLAMA->toPlainText())
        return;
    platform::db::DataSet& ogr = D_Genel->Ogrenci_Ds;
    if (!ogr.isEditing())
        ogr.edit();
    ogr.setFieldValue(QStringLiteral("ACIKLAMA"), buyuk->toPlainText());
}

// ------------------------------------------------------------------ captions

bool TK_OgrenciF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* fare = static_cast<QMouseEvent*>(event);
        auto* etiket = qobject_cast<QLabel*>(watched);
        // Ctrl with a left click on a watched label renames it. The press is consumed even when
        // baslikDegistir refuses for lack of the right.
        if (etiket && fare->button() == Qt::LeftButton && (fare->modifiers() & Qt::ControlModifier)) {
            baslikDegistir(etiket);
            return true;
        }
    }
    // A double click on the picture acts as the add button and obeys the same enabled state.
    if (event->type() == QEvent::MouseButtonDblClick && watched == Image1 && BtnResimEkle->isEnabled()) {
        ResimEkleClick();
        return true;
    }
    return TKayitKartiF::eventFilter(watched, event);
}

void TK_OgrenciF::baslikDegistir(QLabel* etiket)
{
    if (!kurs::data::YetkiVarMi(QStringLiteral("OGR_KAYIT_EKTANIM")))
        return;
    QString deger = etiket->text();
    if (!kurs::data::GirisKutusu(kurs::data::ProgramBasligi(), QStringLiteral("Yeni başlık değeri"), deger))
        return;
    // An emptied caption falls back to the label's tooltip, so that text is more than a hint: it
    // is the caption restored here.
    etiket->setText(deger.isEmpty() ? etiket->toolTip() : deger);
    BasliklariKaydet();
}

// Writes the complete set from the labels each time, so basliklariYukle must have filled them
// before; otherwise the stored captions would be replaced by whatever the labels show.
void TK_OgrenciF::BasliklariKaydet()
{
    KartBasliklari b;
    for (int i = 0; i < int(Tanimlar.size()); ++i)
        b.tanim[i] = Tanimlar[i]->text();
    b.ara1 = SinavEtiketleri[0]->text();
    b.ara2 = SinavEtiketleri[1]->text();
    b.final = SinavEtiketleri[2]->text();
    b.but = SinavEtiketleri[3]->text();
    kartBasliklariYaz(kartDegerDosyasi(), b);
    if (!AnaFormBasliklariniYaz)
        return;
    kurs::data::KullaniciBasliklari ana;
    ana.CAPT_SINIFI = LabelSINIFI->text();
    ana.CAPT_BOLUMU = LabelBOLUMU->text();
    ana.CAPT_KURS_TURU = LabelKURS_TURU->text();
    ana.CAPT_OZELKODU = LabelOZELKODU->text();
    AnaFormBasliklariniYaz(ana);
}

// ------------------------------------------------------------------ closing

QList<platform::db::AbstractDataSet*> TK_OgrenciF::kapanisVeriKumeleri()
{
    // The writable details are listed first and the student row last.
    QList<platform::db::AbstractDataSet*> kumeler;
    for (platform::db::DataSet* detay : kurs::data::YazilabilenDetaylar(*D_Genel))
        kumeler << detay;
    return kumeler << &D_Genel->Ogrenci_Ds;
}

void TK_OgrenciF::kapanirken()
{
    // The same form object can be shown again, and its next activation has to count as the first
    // one.
    m_ilkAktif = true;
    BasliklariKaydet();
}

} // namespace kurs::students
