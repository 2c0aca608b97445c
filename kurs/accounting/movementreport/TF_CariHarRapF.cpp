/*
 * Shows the movement report form and turns its five filter pages into one filter record.
 * filtreDegerleri is the path out of the controls: the list query, the totals and the bulk SMS
 * keys are all built from its result. Opening the list dataset triggers the totals, so whatever
 * refills the list refreshes them too. The constructor builds the controls and FormShow fills
 * their choices from the shared data module, which may be absent. The card and search methods move
 * the cursors of that module's shared datasets before they open another form.
 */
#include "kurs/accounting/movementreport/TF_CariHarRapF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

#include "kurs/accounting/MuhasebeFormlari.h"
#include "kurs/accounting/core/KasaFormu.h"
#include "kurs/accounting/core/Kancalar.h"
#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/staff/PersonelAdlari.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Statement.h"
#include "platform/text/Utf8.h"

namespace kurs::accounting::movementreport {

using kurs::data::D_Genel;
using kurs::lists::etiket;
using kurs::lists::satirKutusu;
using kurs::lists::tarihDegeri;
using kurs::lists::tarihKutusu;
using kurs::lists::tarihYaz;
using kurs::lists::yaziliKutu;

// One set of hooks for the whole program, made at the first call. It is returned by reference, so
// what a caller installs here is seen by each form that asks later.
HareketRaporuHizmetleri& hareketRaporuHizmetleri()
{
    static HareketRaporuHizmetleri hizmetler;
    return hizmetler;
}

namespace {

using platform::text::U;

const QString kBaslik = U("Cari/Öğrenci Hareket Raporu");
const QString kOdenmeyenBaslik = U("Ödenmeyen Borçlar");
const QString kYazdirYeri = QStringLiteral("F_CariHarRapF_ToolButtonYazdir");

// The texts serve as captions and as stored values alike. filtreDegerleri splits the checked
// values at commas, so a type whose name holds a comma would fall apart into two.
QStringList islemTurleri()
{
    return {QStringLiteral("Evrak"), QStringLiteral("Nakit"), U("Peşinat"), QStringLiteral("Fatura"),
            QStringLiteral("Dekont"), U("Çek"), QStringLiteral("Senet"), U("Kredi Kartı")};
}

// Packs red into the lowest byte and blue into the third: rgb(0, 0, 255) gives 0xFF0000. A colour
// written as the usual 0xRRGGBB number would come out with red and blue swapped.
kurs::components::TColor rgb(int r, int g, int b)
{
    return kurs::components::TColor(r | (g << 8) | (b << 16));
}

// The items go in before the index, because the index points into them.
kurs::components::TVnFiltreRadioGroup* radyo(QWidget* sahip, const QString& ad, const QString& baslik,
                                             const QStringList& ogeler, int secili)
{
    auto* r = new kurs::components::TVnFiltreRadioGroup(sahip);
    r->setObjectName(ad);
    r->setTitle(baslik);
    r->setItems(ogeler);
    r->setItemIndex(secili);
    return r;
}

QCheckBox* isaret(QWidget* sahip, const QString& ad, const QString& baslik)
{
    auto* c = new QCheckBox(baslik, sahip);
    c->setObjectName(ad);
    return c;
}

// Reads the edit text rather than the selected item, so a value typed by hand counts as well.
// Trimming turns the single-space row of the cash box list into an empty text, which adds no
// condition.
QString kutuMetni(const QComboBox* c)
{
    return c->currentText().trimmed();
}

// Without the data module the answer is false, so the form falls back to the plain report button.
bool gelismisDizayn()
{
    return D_Genel && D_Genel->DizaynliRaporlar();
}

} // namespace

// ------------------------------------------------------------------- form

namespace {
// The report object has to exist before the base class is built, since the base takes its QArama.
// Passing it through the second constructor gives that one object a name which both the base and
// the members can use.
THareketRaporu* yeniRapor()
{
    return new THareketRaporu;
}
} // namespace

TF_CariHarRapF::TF_CariHarRapF(QWidget* parent) : TF_CariHarRapF(yeniRapor(), parent) {}

// Takes over the report it is given: the parent set below makes the form delete it. The pages must
// be built before the clearing at the end, which writes to controls on four of them.
TF_CariHarRapF::TF_CariHarRapF(THareketRaporu* rapor, QWidget* parent)
    : TListeFormu(QStringLiteral("F_CariHarRapF"), kBaslik, rapor->QArama, nullptr, parent), Rapor(rapor),
      QArama(rapor->QArama)
{
    Rapor->setParent(this);
    DBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    DBGrid1->setDataSource(new platform::db::DataSource(QArama, this));
    PageControl1->addTab(sayfaOdeme(), U("Ödeme Bilgileri"));
    PageControl1->addTab(sayfaCari(), U("Cari/Öğrenci Bilgileri"));
    PageControl1->addTab(sayfaSiralama(), U("Sıralama"));
    PageControl1->addTab(sayfaAraliklar(), U("Aralıklar"));
    PageControl1->addTab(sayfaYetkili(), QStringLiteral("Yetkili"));
    aracCubugunuKur();
    BtnFiltrele->setObjectName(QStringLiteral("IQGrapFiltrele"));
    BtnHepsi->setObjectName(QStringLiteral("IQGrapHepsi"));
    BtnTemizle->setObjectName(QStringLiteral("IQGrapTemizle"));

    VNRXDBGrid2 = new kurs::components::TVNRXDBGrid(this);
    VNRXDBGrid2->setObjectName(QStringLiteral("VNRXDBGrid2"));
    VNRXDBGrid2->setReadOnly(true);
    VNRXDBGrid2->setDataSource(new platform::db::DataSource(Rapor->MToplam, this));
    VNRXDBGrid2->setMaximumHeight(110);
    VNRXDBGrid2->installEventFilter(this);
    // Colours only the balance and its debit/credit mark; the other total columns keep the grid's
    // own colour.
    VNRXDBGrid2->OnGetCellParams = [](kurs::components::TVNRXDBGrid&, kurs::components::TGridCellParams& p) {
        if (!p.Field)
            return;
        if (p.Field->fieldName() == QLatin1String("BAKIYE"))
            p.FontColor = rgb(0, 0, 255);
        else if (p.Field->fieldName() == QLatin1String("BTR"))
            p.FontColor = rgb(0, 128, 128);
    };
    IzgaraAlti->addWidget(VNRXDBGrid2);

    // A highlighted cell is left alone so that the selection stays visible. The two user-name
    // columns have a fixed colour that wins over the row's; the other cells take theirs from
    // TUTARTURU, one colour for "1" and another for any other value.
    DBGrid1->OnGetCellParams = [](kurs::components::TVNRXDBGrid&, kurs::components::TGridCellParams& p) {
        if (p.Highlight || !p.Field)
            return;
        const QString alan = p.Field->fieldName();
        if (alan == QLatin1String("KAYDEDEN") || alan == QLatin1String("DUZENLEYEN"))
            p.Background = rgb(255, 202, 202);
        else if (p.value(QStringLiteral("TUTARTURU")).toString() == QLatin1String("1"))
            p.Background = rgb(242, 245, 180);
        else
            p.Background = rgb(174, 255, 215);
    };
    izgaraSutunlariniKur();
    durumuSakla(CheckBoxSira);
    // Every opening of the list brings its totals, whichever way the filter ran.
    QArama->afterOpen = [this](platform::db::AbstractDataSet& ds) {
        // The fields are made by the opening: the money format goes on each time.
        if (platform::db::Field* tutar = ds.findField(QStringLiteral("TUTAR")))
            tutar->setDisplayFormat(kurs::data::ParaBicimi());
        // The filter is read from the controls again here, not handed over from the list query.
        // Controls changed between building the query text and opening the list would give totals
        // for other rows than those shown.
        Rapor->toplamlariHesapla(filtreDegerleri(), CheckBoxDevir->isChecked());
    };
    CheckBoxDoluGelsin->setObjectName(QStringLiteral("CheckBoxFiltre"));
    // Runs last because it needs the finished controls. The staff list is still empty here, so its
    // "Tümü" line can only be selected by a later clearing.
    temizleDegerleri(true);
}

TF_CariHarRapF::~TF_CariHarRapF() = default;

// Reads a program-wide value on each call, so the kind is not fixed when the form is made. It
// steers the query, the default balance, the due date and the title; whoever opens the form must
// set it beforehand and leave it alone while the form is open.
bool TF_CariHarRapF::odenmeyenBorclar()
{
    return kurs::data::HareketRaporTuru == 3;
}

QWidget* TF_CariHarRapF::sayfaOdeme()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSheetOdeme"));
    auto* g = new QGridLayout(sayfa);
    EditBLODEMEKODU1 = satirKutusu(sayfa, QStringLiteral("EditBLODEMEKODU1"), true);
    EditBLODEMEKODU2 = satirKutusu(sayfa, QStringLiteral("EditBLODEMEKODU2"), true);
    ComboBoxOzelKod = yaziliKutu(sayfa, QStringLiteral("ComboBoxOzelKod"));
    ComboBoxOzelKod->addItems({QStringLiteral("Taksit"), U("Harç"), U("Maaş"), QStringLiteral("Avans"), U("Peşinat")});
    EditEvrakNo = satirKutusu(sayfa, QStringLiteral("EditEvrakNo"));
    ComboIslem = yaziliKutu(sayfa, QStringLiteral("ComboIslem"));
    ComboIslem->addItems(islemTurleri());
    ComboKASA = yaziliKutu(sayfa, QStringLiteral("ComboKASA"));
    EditAciklama = satirKutusu(sayfa, QStringLiteral("EditAciklama"));
    // The item order is that of OdemeGrubu, because the index is cast straight to the enum and
    // back. Moving an item without its enum value would filter for the wrong group; index 3 is
    // Hepsi.
    RadioGroupGrup = radyo(sayfa, QStringLiteral("RadioGroupGrup"), U("Ödeme Grubu"),
                           {QStringLiteral("Cari Kartlar"), U("Öğrenciler"), QStringLiteral("Kasa"),
                            QStringLiteral("Hepsi")},
                           3);
    // Same bond with BakiyeSecimi: 0 is debit, 1 credit, 2 both.
    RadioBakiyeTuru = radyo(sayfa, QStringLiteral("RadioBakiyeTuru"), U("Bakiye Türü"),
                            {U("Borç"), QStringLiteral("Alacak"), QStringLiteral("Hepsi")}, 2);
    IslemSecmeli = new kurs::components::TVnFiltreLangEdit(sayfa);
    IslemSecmeli->setObjectName(QStringLiteral("IslemSecmeli"));
    IslemSecmeli->setVN_Items(islemTurleri());
    IslemSecmeli->setVN_Values(islemTurleri());
    // The last widget placed in each row advances r, so a new row can be slipped in without
    // renumbering the others.
    int r = 0;
    g->addWidget(etiket(sayfa, QStringLiteral("Bil Kodu")), r, 0);
    g->addWidget(EditBLODEMEKODU1, r, 1);
    g->addWidget(etiket(sayfa, QStringLiteral("ile")), r, 2);
    g->addWidget(EditBLODEMEKODU2, r++, 3);
    g->addWidget(etiket(sayfa, U("Özel Kodu")), r, 0);
    g->addWidget(ComboBoxOzelKod, r++, 1, 1, 3);
    g->addWidget(etiket(sayfa, QStringLiteral("Evrak No")), r, 0);
    g->addWidget(EditEvrakNo, r++, 1, 1, 3);
    g->addWidget(etiket(sayfa, U("İşlem Türü")), r, 0);
    g->addWidget(ComboIslem, r++, 1, 1, 3);
    g->addWidget(etiket(sayfa, U("Kasa Adı")), r, 0);
    g->addWidget(ComboKASA, r++, 1, 1, 3);
    g->addWidget(etiket(sayfa, U("Açıklama")), r, 0);
    g->addWidget(EditAciklama, r++, 1, 1, 3);
    g->addWidget(etiket(sayfa, U("İşlem Türü Çoklu Seçim")), r, 0);
    g->addWidget(IslemSecmeli, r++, 1, 1, 3);
    // After the seven rows r is 7, so each radio group spans the full height beside them. A row
    // added below this point would not be covered.
    g->addWidget(RadioGroupGrup, 0, 4, r, 1);
    g->addWidget(RadioBakiyeTuru, 0, 5, r, 1);
    g->setColumnStretch(6, 1);
    return sayfa;
}

QWidget* TF_CariHarRapF::sayfaCari()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSheetCari"));
    auto* g = new QGridLayout(sayfa);
    EditBLCRKODU1 = satirKutusu(sayfa, QStringLiteral("EditBLCRKODU1"), true);
    EditBLCRKODU2 = satirKutusu(sayfa, QStringLiteral("EditBLCRKODU2"), true);
    EditAdi = satirKutusu(sayfa, QStringLiteral("EditAdi"));
    EditSoyadi = satirKutusu(sayfa, QStringLiteral("EditSoyadi"));
    Button1 = new QToolButton(sayfa);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setText(QStringLiteral("Cariden Bul"));
    Button2 = new QToolButton(sayfa);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setText(U("Öğrenci Bul"));
    // Both buttons share one search method; the flag picks accounts or students.
    connect(Button1, &QAbstractButton::clicked, this, [this] { SahipBul(true); });
    connect(Button2, &QAbstractButton::clicked, this, [this] { SahipBul(false); });
    EditTicUnvan = satirKutusu(sayfa, QStringLiteral("EditTicUnvan"));
    EditOzelKod = satirKutusu(sayfa, QStringLiteral("EditOzelKod"));
    ComboBoxGrup = yaziliKutu(sayfa, QStringLiteral("ComboBoxGrup"));
    EditSinifi = satirKutusu(sayfa, QStringLiteral("EditSinifi"));
    // Stays empty until FormShow fills it, as the terms come from the data module.
    ComboDonemi = new kurs::components::TVnFiltreComboBox(sayfa);
    ComboDonemi->setObjectName(QStringLiteral("ComboDonemi"));
    CheckKaydiSilindi = isaret(sayfa, QStringLiteral("CheckKaydiSilindi"), U("Kaydı Silindi Olanları Dahil Etme"));
    CheckTumIslemlerBitti =
        isaret(sayfa, QStringLiteral("CheckTumIslemlerBitti"), U("Tüm İşlemleri Bitti Olanları Dahil Etme"));
    int r = 0;
    g->addWidget(etiket(sayfa, QStringLiteral("Bil Kodu")), r, 0);
    g->addWidget(EditBLCRKODU1, r, 1);
    g->addWidget(etiket(sayfa, QStringLiteral("ile")), r, 2);
    g->addWidget(EditBLCRKODU2, r, 3);
    g->addWidget(Button1, r, 4);
    g->addWidget(Button2, r++, 5);
    // The table copies the pointers, so it must stand after the controls are created; placed
    // higher up it would hold members not yet set.
    const std::pair<const char*, QWidget*> satirlar[] = {
        {"Adı", EditAdi},           {"Soyadı", EditSoyadi},   {"Tic. Ünvan", EditTicUnvan},
        {"Özel Kodu", EditOzelKod}, {"Grubu", ComboBoxGrup}, {"Sınıfı", EditSinifi},
        {"Dönemi", ComboDonemi}};
    for (const auto& [baslik, kontrol] : satirlar) {
        g->addWidget(etiket(sayfa, U(baslik)), r, 0);
        g->addWidget(kontrol, r++, 1, 1, 3);
    }
    g->addWidget(CheckKaydiSilindi, r++, 0, 1, 6);
    g->addWidget(CheckTumIslemlerBitti, r++, 0, 1, 6);
    g->setColumnStretch(6, 1);
    return sayfa;
}

QWidget* TF_CariHarRapF::sayfaSiralama()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSheetSiralama"));
    auto* g = new QGridLayout(sayfa);
    // The captions come from the query unit, and the chosen index goes back to it as the index
    // into siralamaSutunlari(). Both lists must therefore keep the same order.
    RadioGroupSIRA = radyo(sayfa, QStringLiteral("RadioGroupSIRA"), U("Sıralama"), siralamaBasliklari(), 0);
    CheckBoxSira = isaret(sayfa, QStringLiteral("CheckBoxSira"), U("Sıralamayı Ters Çevir"));
    g->addWidget(RadioGroupSIRA, 0, 0);
    g->addWidget(CheckBoxSira, 1, 0);
    g->setColumnStretch(1, 1);
    return sayfa;
}

QWidget* TF_CariHarRapF::sayfaAraliklar()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSheetAraliklar"));
    auto* g = new QGridLayout(sayfa);
    DateEditTARIH1 = tarihKutusu(sayfa, QStringLiteral("DateEditTARIH1"));
    DateEditTARIH2 = tarihKutusu(sayfa, QStringLiteral("DateEditTARIH2"));
    DateEditVADE1 = tarihKutusu(sayfa, QStringLiteral("DateEditVADE1"));
    DateEditVADE2 = tarihKutusu(sayfa, QStringLiteral("DateEditVADE2"));
    DateEditKayit1 = tarihKutusu(sayfa, QStringLiteral("DateEditKayit1"));
    DateEditKayit2 = tarihKutusu(sayfa, QStringLiteral("DateEditKayit2"));
    CheckBoxDevir = isaret(sayfa, QStringLiteral("CheckBoxDevir"), U("Devir Toplamını göster"));
    // On by default and not touched by temizleDegerleri, so the user's choice lasts through a
    // clearing. It takes effect at the next opening of the list, when the totals are computed.
    CheckBoxDevir->setChecked(true);
    const std::tuple<const char*, QDateEdit*, QDateEdit*> satirlar[] = {
        {" İşlem Tarihi ", DateEditTARIH1, DateEditTARIH2},
        {" Vade Tarihi ", DateEditVADE1, DateEditVADE2},
        {"Dado Kayıt Tarihi", DateEditKayit1, DateEditKayit2}};
    int r = 0;
    for (const auto& [baslik, bas, son] : satirlar) {
        g->addWidget(etiket(sayfa, U(baslik)), r, 0);
        g->addWidget(bas, r, 1);
        g->addWidget(son, r++, 2);
    }
    g->addWidget(CheckBoxDevir, r++, 0, 1, 3);
    g->setColumnStretch(3, 1);
    return sayfa;
}

QWidget* TF_CariHarRapF::sayfaYetkili()
{
    // Kept as a member, unlike the other pages, because FormShow passes it on together with the
    // two user boxes.
    TabSheetYetkili = new QWidget(PageControl1);
    TabSheetYetkili->setObjectName(QStringLiteral("TabSheetYetkili"));
    auto* g = new QGridLayout(TabSheetYetkili);
    ComboKAYDEDEN = yaziliKutu(TabSheetYetkili, QStringLiteral("ComboKAYDEDEN"));
    ComboDUZENLEYEN = yaziliKutu(TabSheetYetkili, QStringLiteral("ComboDUZENLEYEN"));
    ListPERSONEL = new QListWidget(TabSheetYetkili);
    ListPERSONEL->setObjectName(QStringLiteral("ListPERSONEL"));
    ListPERSONEL->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->addWidget(etiket(TabSheetYetkili, QStringLiteral("Kaydeden")), 0, 0);
    g->addWidget(ComboKAYDEDEN, 0, 1);
    g->addWidget(etiket(TabSheetYetkili, U("Düzenleyen")), 1, 0);
    g->addWidget(ComboDUZENLEYEN, 1, 1);
    g->addWidget(etiket(TabSheetYetkili, QStringLiteral("Personel Listesi")), 0, 2);
    g->addWidget(ListPERSONEL, 1, 2, 3, 1);
    g->setColumnStretch(3, 1);
    return TabSheetYetkili;
}

void TF_CariHarRapF::aracCubugunuKur()
{
    ToolButtonKartAc = aracDugmesi(QStringLiteral("ToolButtonKartAc"), U("Hrk. Aç"), U("Hareketi Aç (F8)"));
    ToolButton3 = aracDugmesi(QStringLiteral("ToolButton3"), U("Kartını Aç"), U("Kartını Aç (F5)"));
    ToolButton4 = aracDugmesi(QStringLiteral("ToolButton4"), QStringLiteral("Toplu SMS"));
    connect(ToolButtonKartAc, &QAbstractButton::clicked, this, [this] { KartiAc(); });
    connect(ToolButton3, &QAbstractButton::clicked, this, [this] { KartiniAc(); });
    connect(ToolButton4, &QAbstractButton::clicked, this, [this] { TopluSmsClick(); });
    // Decided once, while the form is being built: a hook installed later does not enable the
    // button of a form already made.
    ToolButton4->setEnabled(bool(hareketRaporuHizmetleri().topluSms)); // no bulk SMS form: disabled
    ToolButtonOzelRapor->setObjectName(QStringLiteral("ToolButton1"));
    ToolButtonOzelRapor->setText(U("Özel Rapor"));
    ToolButtonTablo->setObjectName(QStringLiteral("ToolButton2"));
}

void TF_CariHarRapF::izgaraSutunlariniKur()
{
    // Each pair is a field name of the list query and its caption. The field names are plain
    // ASCII; the captions hold Turkish letters and so go through U.
    static const char* const sutunlar[][2] = {
        {"KAYDEDEN", "Kaydeden"},         {"DUZENLEYEN", "Düzenleyen"},
        {"DONEMI_STR", "Dönemi"},         {"ADISOYADI", "Adı Soyadı"},
        {"UNVANI", "Ticari Ünvanı"},      {"TELEFON", "Ev Telefon"},
        {"CEPTEL", "Cep Telefon"},        {"TARIH", "İşlem Tarihi"},
        {"ISLEMTURU", "İşlem Türü"},      {"TUTAR", "Tutar"},
        {"TUTARTURUSTR", "B/A"},          {"VADE", "Vadesi"},
        {"KASA_ADI", "Kasa Adı"},         {"EVRAKNO", "Evrak No"},
        {"ACIKLAMA", "Açıklama"},         {"CARIOZELKODU", "Cari Özel Kodu"},
        {"CARIGRUBU", "Cari Grubu"},      {"OZELKODU", "Hareket Özel Kodu"},
        {"BLCARIKODU", "Bil. Cari Kodu"}, {"BLODEMEKODU", "Bil. Har. Kodu"},
        {"KARTTIPI", "Kart Tipi"},        {"KAYITTARIHI", "Kayıt Tarihi"},
        {"KURSIYERDONEMI", "Sınıfı"}};
    auto& kolonlar = DBGrid1->Columns();
    kolonlar.BeginUpdate();
    kolonlar.Clear();
    for (const auto& s : sutunlar)
        kolonlar.Add(QString::fromLatin1(s[0]), U(s[1]));
    kolonlar.EndUpdate();
}

// Collects the controls into a plain record that the query builders can use without any widget. An
// empty text, an unset date or a missing choice stands for "no condition". The key ranges are
// passed on as typed, since the query side accepts only whole numbers.
HareketRaporuFiltresi TF_CariHarRapF::filtreDegerleri() const
{
    HareketRaporuFiltresi f;
    f.odenmeyenBorclar = odenmeyenBorclar();
    const int grup = RadioGroupGrup->ItemIndex();
    // A radio group with nothing selected reports -1, which is no valid enum value. It falls back
    // to Hepsi, so a lost selection widens the list instead of picking a wrong group.
    f.grup = grup >= 0 && grup <= 3 ? OdemeGrubu(grup) : OdemeGrubu::Hepsi;
    f.hareketKodu1 = EditBLODEMEKODU1->text();
    f.hareketKodu2 = EditBLODEMEKODU2->text();
    f.cariKodu1 = EditBLCRKODU1->text();
    f.cariKodu2 = EditBLCRKODU2->text();
    f.adi = EditAdi->text().trimmed();
    f.soyadi = EditSoyadi->text().trimmed();
    f.evrakNo = EditEvrakNo->text().trimmed();
    f.ticUnvan = EditTicUnvan->text().trimmed();
    f.cariOzelKod = EditOzelKod->text().trimmed();
    f.ozelKod = kutuMetni(ComboBoxOzelKod);
    f.sinifi = EditSinifi->text().trimmed();
    f.grubu = kutuMetni(ComboBoxGrup);
    f.islemTuru = kutuMetni(ComboIslem);
    f.aciklama = EditAciklama->text().trimmed();
    // Index 0 is the blank row and -1 means no selection, so real terms start at 1. The term's key
    // travels as item data, not as text.
    const int donem = ComboDonemi->currentIndex();
    if (donem > 0 && !ComboDonemi->currentText().isEmpty()) {
        bool tamam = false;
        const qint64 anahtar = ComboDonemi->itemData(donem).toLongLong(&tamam);
        // An item whose data is no number leaves donemi unset, so no term condition is added
        // instead of one for key 0.
        if (tamam)
            f.donemi = anahtar;
    }
    const QString secili = IslemSecmeli->VN_GetCheckedValue();
    // The checked values arrive as one text joined by commas: "Nakit,Senet" becomes two entries.
    // Empty pieces are dropped so that they cannot turn into a condition on an empty type.
    if (!secili.isEmpty())
        f.islemSecmeli = secili.split(QLatin1Char(','), Qt::SkipEmptyParts);
    f.kaydeden = kutuMetni(ComboKAYDEDEN);
    f.duzenleyen = kutuMetni(ComboDUZENLEYEN);
    f.kasaAdi = kutuMetni(ComboKASA);
    // The right is checked on each reading, not remembered. The login name below is filled in
    // either way and matters only to a user without this right.
    f.tumKullanicilar = !D_Genel || kurs::data::YetkiVarMi(QStringLiteral("TUMKULLANICIGORME"));
    f.kullaniciAdi = kurs::data::appContext().GirisKullaniciAdi;
    f.vade1 = tarihDegeri(DateEditVADE1);
    f.vade2 = tarihDegeri(DateEditVADE2);
    f.kayit1 = tarihDegeri(DateEditKayit1);
    f.kayit2 = tarihDegeri(DateEditKayit2);
    f.tarih1 = tarihDegeri(DateEditTARIH1);
    f.tarih2 = tarihDegeri(DateEditTARIH2);
    const int bakiye = RadioBakiyeTuru->ItemIndex();
    f.bakiye = bakiye >= 0 && bakiye <= 2 ? BakiyeSecimi(bakiye) : BakiyeSecimi::Hepsi;
    f.kaydiSilinenlerHaric = CheckKaydiSilindi->isChecked();
    f.bitenlerHaric = CheckTumIslemlerBitti->isChecked();
    // With no sort item selected the index is -1; the first column is then used, which keeps the
    // index from going below the column list.
    f.siralama = qMax(0, RadioGroupSIRA->ItemIndex());
    f.tersSiralama = CheckBoxSira->isChecked();
    return f;
}

// The list comes from the same filter record as the totals, which is what keeps the two in
// agreement.
QStringList TF_CariHarRapF::sorguSatirlari() const
{
    return HareketRaporuSorgusu(filtreDegerleri());
}

void TF_CariHarRapF::IQGrapFiltreleClick()
{
    Filtrele();
}

// Carries over the two radio groups, the six dates and the two student check boxes only. Texts,
// transaction types, term, user names and sort order in f are not written, so a caller cannot
// preset them this way. FormShow clears most of these values again unless m_filtreKorunur is set
// before the form is shown.
void TF_CariHarRapF::filtreyiYaz(const HareketRaporuFiltresi& f)
{
    RadioGroupGrup->setItemIndex(int(f.grup));
    RadioBakiyeTuru->setItemIndex(int(f.bakiye));
    tarihYaz(DateEditVADE1, f.vade1);
    tarihYaz(DateEditVADE2, f.vade2);
    tarihYaz(DateEditTARIH1, f.tarih1);
    tarihYaz(DateEditTARIH2, f.tarih2);
    tarihYaz(DateEditKayit1, f.kayit1);
    tarihYaz(DateEditKayit2, f.kayit2);
    CheckKaydiSilindi->setChecked(f.kaydiSilinenlerHaric);
    CheckTumIslemlerBitti->setChecked(f.bitenlerHaric);
}

// Brings the filter back to the defaults of the current report kind. The sort order, its reversal
// and the carried-over total are left as they are, since they do not choose which rows are listed.
void TF_CariHarRapF::temizleDegerleri(bool isaretlerDahil)
{
    for (QLineEdit* e : {EditBLODEMEKODU1, EditBLODEMEKODU2, EditEvrakNo, EditAciklama, EditBLCRKODU1, EditBLCRKODU2,
                         EditAdi, EditSoyadi, EditTicUnvan, EditOzelKod, EditSinifi})
        e->clear();
    // Index and edit text are both reset, because kutuMetni looks at the text and a leftover there
    // would still filter.
    for (QComboBox* c : {ComboBoxOzelKod, ComboIslem, ComboBoxGrup, ComboKASA, ComboKAYDEDEN, ComboDUZENLEYEN}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    ComboDonemi->setCurrentIndex(-1);
    IslemSecmeli->VN_CheckClearSelection();
    RadioGroupGrup->setItemIndex(3);
    // Unpaid debts start on debit rows (0), the general report on both kinds (2).
    RadioBakiyeTuru->setItemIndex(odenmeyenBorclar() ? 0 : 2);
    for (QDateEdit* d : {DateEditTARIH1, DateEditTARIH2, DateEditVADE1, DateEditVADE2, DateEditKayit1, DateEditKayit2})
        tarihYaz(d, QDate());
    // Must follow the loop that empties the dates, or the due limit would be wiped again. With it
    // the unpaid list opens with the debts due up to and including today.
    if (odenmeyenBorclar()) {
        tarihYaz(DateEditVADE2, QDate::currentDate());
        VNFormHeader1->SetTitle(kOdenmeyenBaslik);
    }
    ListPERSONEL->clearSelection();
    // The line is found by its text, so it must match the one PersonelDoldur adds. On an empty
    // list the loop does nothing.
    for (int i = 0; i < ListPERSONEL->count(); ++i)
        if (ListPERSONEL->item(i)->text() == U("Tümü"))
            ListPERSONEL->item(i)->setSelected(true);
    if (isaretlerDahil) {
        CheckKaydiSilindi->setChecked(false);
        CheckTumIslemlerBitti->setChecked(false);
    }
}

void TF_CariHarRapF::Temizle()
{
    // The two student check boxes clear only from the clearing buttons.
    const QWidget* odak = focusWidget();
    // Depends on which child of the form holds the focus at the call. A clearing started while
    // some other control has it leaves both check boxes as they are.
    temizleDegerleri(odak == BtnHepsi || odak == BtnTemizle);
}

// Refilling drops the chosen term. The blank row is added first so that index 0 always means "no
// term", which filtreDegerleri relies on; without the data module it is the only row.
void TF_CariHarRapF::DonemleriDoldur()
{
    ComboDonemi->clear();
    ComboDonemi->addItem(QString());
    if (!D_Genel)
        return;
    // This dataset is shared: it is opened when needed, left open, and its cursor ends up behind
    // the last row.
    platform::db::DataSet& q = D_Genel->Donemi_Q;
    if (!q.isActive())
        q.open();
    for (q.first(); !q.eof(); q.next())
        ComboDonemi->addItem(q.field(QStringLiteral("KAYITADI"))->asString(),
                             q.field(QStringLiteral("BLGKKODU"))->asLargeInt());
    // A combo box can select its first row by itself when filled, so the selection is taken back
    // to none.
    ComboDonemi->setCurrentIndex(-1);
}

void TF_CariHarRapF::PersonelDoldur()
{
    ListPERSONEL->clear();
    if (!D_Genel)
        return;
    // Through the staff-names procedure: a staff user's account may not read PERSONEL.
    QStringList adlar = kurs::data::personelKullaniciAdlari(D_Genel->Kurs_Tr);
    // Sorted before the two fixed lines are added, so those stay at the end of the list.
    adlar.sort();
    ListPERSONEL->addItems(adlar);
    ListPERSONEL->addItem(QStringLiteral("Yetkili"));
    ListPERSONEL->addItem(U("Tümü"));
}

// Fills the choices, then sets the starting filter. The staff names must be in the list before
// temizleDegerleri runs, because that call selects their "Tümü" line. Filling the terms afterwards
// is harmless to a kept filter, as filtreyiYaz sets no term.
void TF_CariHarRapF::FormShow()
{
    PageControl1->setCurrentIndex(0);
    if (D_Genel) {
        if (!D_Genel->CariGrup_Ds.isActive())
            D_Genel->CariGrup_Ds.open();
        kurs::ui::ComboDoldur(D_Genel->CariGrup_Ds, QStringLiteral("GRUPADI"), ComboBoxGrup);
        ComboKASA->clear();
        // The single space gives the user a row for "no cash box"; kutuMetni trims it to an empty
        // text.
        ComboKASA->addItem(QStringLiteral(" "));
        ComboKASA->addItems(KasaAdlari(*D_Genel));
        PersonelDoldur();
    }
    kurs::ui::YetkiliAlanlariAyarla(ComboKAYDEDEN, ComboDUZENLEYEN, TabSheetYetkili, DBGrid1,
                                    kurs::data::appContext().GirisKullaniciAdi == QLatin1String("SYSDBA"));
    // The reminder's run stays as it listed: the user sees what he was reminded of.
    // A list prepared by its opener keeps its filter; the user's stored
    // "Liste Açılışta Dolu Gelsin" stays as it is (filling again gives the same rows).
    if (std::exchange(m_filtreKorunur, false)) {
        // The flag is reset as it is read, so the prepared filter survives one showing only and
        // the next one clears it. The title is set here because the clearing that normally sets it
        // is skipped.
        if (odenmeyenBorclar())
            VNFormHeader1->SetTitle(kOdenmeyenBaslik);
    } else {
        // The two student check boxes keep their state when the form is shown.
        temizleDegerleri(false);
    }
    const QString bicim = kurs::data::ParaBicimi();
    for (const char* alan : {"BORC", "ALACAK", "BAKIYE"})
        Rapor->MToplam->field(QLatin1String(alan))->setDisplayFormat(bicim);
    // The list may not have been opened yet and then has no TUTAR field, hence the null check. An
    // opening later on sets the format through afterOpen.
    if (platform::db::Field* tutar = QArama->findField(QStringLiteral("TUTAR")))
        tutar->setDisplayFormat(bicim);
    DonemleriDoldur();
    const bool dizayn = gelismisDizayn();
    ToolButtonOzelRapor->setVisible(!dizayn);
    // Exactly one of the two buttons gets a report menu: the print button with designed reports,
    // the special report button without them.
    if (dizayn)
        kurs::components::YazdirMenusuBagla(ToolButtonYazdir, kYazdirYeri);
    else
        kurs::components::OzelRaporMenusuBagla(ToolButtonOzelRapor);
    EditBLODEMEKODU1->setFocus();
}

// Moves the shared datasets to the owner and then to the movement, and opens the form that fits.
// Ogrenci_Ds must already be open; KartiAc sees to that. False comes back when the owner or the
// movement is not found. The keys go to locate as double, which is exact for whole numbers up to
// 9007199254740992.
bool TF_CariHarRapF::hareketiAc(const QString& kartTipi, qint64 sahip, qint64 hareket)
{
    platform::db::DataSet& odeme = D_Genel->Odeme_Ds;
    QString form = QStringLiteral("TK_OdemeF");
    if (kartTipi == QLatin1String("KURSIYER")) {
        if (!D_Genel->Ogrenci_Ds.locate(QStringLiteral("BLOGRKODU"), double(sahip)))
            return false;
    } else if (kartTipi == QLatin1String("CARI")) {
        if (!D_Genel->Cari_Ds.isActive())
            kurs::data::TabloAc(D_Genel->Cari_Ds, QStringLiteral("CARI"));
        if (!D_Genel->Cari_Ds.locate(QStringLiteral("BLCRKODU"), double(sahip)))
            return false;
    } else {
        // Each kind other than KURSIYER and CARI lands here. Cash movements are selected by the
        // owner key -1 and the kind KASA, so there is no owner to look up; the dataset is closed
        // before it gets the new text.
        odeme.close();
        odeme.setSql(QStringList{QStringLiteral("SELECT * FROM ODEME"), QStringLiteral("WHERE BLCARIKODU = -1"),
                                 QStringLiteral("AND KARTTIPI='KASA'")});
        odeme.open();
        form = QStringLiteral("TK_KasaF");
    }
    if (!odeme.isActive() || !odeme.locate(QStringLiteral("BLODEMEKODU"), double(hareket)))
        return false;
    return MuhasebeFormuGoster(form, this);
}

// Opens the movement of the current row and runs the list again only when hareketiAc returns true.
void TF_CariHarRapF::KartiAc()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kurs::lists::kListeBosMesaji);
        return;
    }
    // All three values are copied before the form opens, because running the filter again replaces
    // the rows they come from.
    const qint64 hareket = QArama->field(QStringLiteral("BLODEMEKODU"))->asLargeInt();
    const qint64 sahip = QArama->field(QStringLiteral("BLCARIKODU"))->asLargeInt();
    const QString kartTipi = QArama->field(QStringLiteral("KARTTIPI"))->asString();
    kurs::data::TabloAc(D_Genel->Ogrenci_Ds, QStringLiteral("OGRENCI"));
    if (hareketiAc(kartTipi, sahip, hareket))
        IQGrapFiltreleClick();
    // Puts the cursor back on the same movement after the list was refilled. If the edited
    // movement no longer meets the filter, it is not there to be found.
    QArama->locate(QStringLiteral("BLODEMEKODU"), double(hareket));
}

// Opens the card of the row's owner, where KartiAc opens the movement itself. The list is not run
// again afterwards, so changes made on the card appear with the next filtering.
void TF_CariHarRapF::KartiniAc()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kurs::lists::kListeBosMesaji);
        return;
    }
    const QString kartTipi = QArama->field(QStringLiteral("KARTTIPI"))->asString();
    const qint64 sahip = QArama->field(QStringLiteral("BLCARIKODU"))->asLargeInt();
    if (kartTipi == QLatin1String("KURSIYER")) {
        kurs::students::TK_OgrenciF kart(this);
        kurs::ui::FormuHazirla(&kart);
        if (!kart.OgrenciYukle(QString(), QArama, double(sahip)))
            return;
        // The start page is a program-wide value. It is set only once the student has loaded, and
        // the guard puts it back to 0 on every way out, so that a card opened from elsewhere does
        // not start on page 5.
        kurs::students::OgrenciKartSayfasi = 5;
        const auto sonra = qScopeGuard([] { kurs::students::OgrenciKartSayfasi = 0; });
        kart.showModal();
    } else if (kartTipi == QLatin1String("CARI")) {
        kurs::data::TabloAc(D_Genel->Ogrenci_Ds, QStringLiteral("OGRENCI"));
        if (!D_Genel->Cari_Ds.isActive())
            kurs::data::TabloAc(D_Genel->Cari_Ds, QStringLiteral("CARI"));
        // An account that cannot be found opens nothing, rather than the card of whichever account
        // happens to be current.
        if (D_Genel->Cari_Ds.locate(QStringLiteral("BLCRKODU"), double(sahip)))
            MuhasebeFormuGoster(QStringLiteral("TK_CariF"), this);
    } else {
        kurs::data::BilgiMesaji(kKasaKartiYok);
    }
}

// The receivers come from the filter as it stands in the controls at the click, not from the rows
// selected in the grid.
void TF_CariHarRapF::TopluSmsClick()
{
    const auto& sms = hareketRaporuHizmetleri().topluSms;
    if (!sms)
        return;
    sms(Rapor->ogrenciAnahtarlari(filtreDegerleri()));
}

void TF_CariHarRapF::YazdirClick()
{
    if (gelismisDizayn())
        return; // the print menu of the report place drops down
    YazdirKisayolu();
}

void TF_CariHarRapF::OzelRaporClick() {}

// Does nothing while no report loader is installed. The file name is appended without a separator,
// so the design folder must already end with one.
void TF_CariHarRapF::YazdirKisayolu()
{
    if (const auto& yukle = kurs::lists::listeHizmetleri().ozelRaporYukle)
        yukle(kurs::data::DizaynDizini() + QStringLiteral("CARIHR.RAP"), 0, 0);
}

// Narrows the report to one owner picked in a search window. The group is set along with the key,
// because an account and a student may bear the same number. Only the group and the two key boxes
// change; the other filters stay in force.
void TF_CariHarRapF::SahipBul(bool cari)
{
    qint64 anahtar = 0;
    if (cari) {
        // A search that is not installed or is cancelled leaves the filter and the list as they
        // were.
        if (!CariAramaGoster || !CariAramaGoster(this))
            return;
        anahtar = D_Genel->CariAra_Ds.field(QStringLiteral("BLCRKODU"))->asLargeInt();
        RadioGroupGrup->setItemIndex(int(OdemeGrubu::Cari));
    } else {
        int kod = 0;
        if (!kurs::students::OgrenciAra(this, kod))
            return;
        anahtar = kod;
        RadioGroupGrup->setItemIndex(int(OdemeGrubu::Ogrenci));
    }
    // Both ends of the range get the same key: picking 42 gives 42 to 42, which is that owner
    // alone.
    EditBLCRKODU1->setText(QString::number(anahtar));
    EditBLCRKODU2->setText(QString::number(anahtar));
    IQGrapFiltreleClick();
}

} // namespace kurs::accounting::movementreport
