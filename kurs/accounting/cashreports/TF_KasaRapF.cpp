/*
 * Builds the cash report's window: five pages of filter fields, the coloured grid and two rows of
 * totals. FormShow takes over the report kind, fills the lists, resets the filter and restores the
 * saved sort; after that filtreDegerleri copies the widgets into a KasaRaporFiltresi, from which
 * sorguSatirlari gets the select. The movement data set belongs to the shared data module, so its
 * labels are changed on show and put back on close. The data module may be absent, and the code
 * tests for that before touching it.
 */
#include "kurs/accounting/cashreports/TF_KasaRapF.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "kurs/accounting/movements/HareketModlari.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/staff/PersonelAdlari.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/files/IniFile.h"
#include "platform/text/Utf8.h"

namespace kurs::accounting {

using kurs::data::D_Genel;
using kurs::lists::TRadioGrubu;

// Points to the form built last while it lives, and is null otherwise; the constructor sets it and
// the destructor clears it.
TF_KasaRapF* F_KasaRapF = nullptr;

void KasaRaporuGoster(QWidget* parent)
{
    kurs::ui::FormuModalGoster(F_KasaRapF, parent);
}

namespace {

using kurs::lists::etiket;
using kurs::lists::satirKutusu;
using kurs::lists::tarihDegeri;
using kurs::lists::tarihKutusu;
using kurs::lists::tarihYaz;
using kurs::lists::yaziliKutu;

using platform::text::U;

const QString kFormAdi = QStringLiteral("F_KasaRapF");
const QString kTumu = U("Tümü");
// A blank stands for "no choice" in the combos. The box-name condition trims its text before
// testing it, so a blank adds no condition there.
const QString kBosluk = QStringLiteral(" ");
// Expense rows, income rows and the audit cells of the grid.
constexpr kurs::components::TColor kGiderRengi = 0xB4F5F2;  // RGB(242,245,180)
// The bytes run blue, green, red from the high end: D7 is 215 blue, FF is 255 green and AE is 174
// red.
constexpr kurs::components::TColor kGelirRengi = 0xD7FFAE;  // RGB(174,255,215)
constexpr kurs::components::TColor kDenetimRengi = 0xCACAFF; // RGB(255,202,202)

// A combo that asks for its items each time it drops down.
class AcilinceDolanKutu : public QComboBox {
  public:
    using QComboBox::QComboBox;
    std::function<void()> acilmadan;
    void showPopup() override
    {
        // The callback may be unset, and calling an empty std::function throws. It runs before the
        // base call so that the list opens with the fresh items.
        if (acilmadan)
            acilmadan();
        QComboBox::showPopup();
    }
};

// The layout is returned without a parent and belongs to whichever layout the caller adds it to;
// the label between the two fields is a child of the given widget.
QHBoxLayout* aralik(QWidget* sahip, QWidget* bas, QWidget* son, const QString& ara)
{
    auto* l = new QHBoxLayout;
    l->addWidget(bas);
    l->addWidget(etiket(sahip, ara));
    l->addWidget(son);
    return l;
}

QLabel* toplamEtiketi(QWidget* sahip, const QString& ad, const QString& renk = {})
{
    QLabel* l = etiket(sahip, QStringLiteral("0"), ad);
    l->setMinimumWidth(110);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QString stil = QStringLiteral("font-weight: bold;");
    if (!renk.isEmpty())
        stil += QStringLiteral(" color: ") + renk + QLatin1Char(';');
    l->setStyleSheet(stil);
    return l;
}

} // namespace

// Takes the movement data set and its source from the data module, or null for both when there is
// none. The pages are built first, because they create the widgets that the later steps and the
// saved state rely on.
TF_KasaRapF::TF_KasaRapF(QWidget* parent)
    : TListeFormu(kFormAdi, QStringLiteral("Kasa Raporu"), D_Genel ? &D_Genel->OdemeAra_Ds : nullptr,
                  D_Genel ? D_Genel->dataSource(QStringLiteral("OdemeAra_S")) : nullptr, parent)
{
    // The component names of this form.
    DBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    DBGrid1->setMultiSelect(false);
    BtnFiltrele->setObjectName(QStringLiteral("IQGrapFiltrele"));
    BtnHepsi->setObjectName(QStringLiteral("IQGrapHepsi"));
    BtnTemizle->setObjectName(QStringLiteral("IQGrapTemizle"));
    BtnTemizle->setToolTip(QStringLiteral("Temizle (Alt+T)"));
    // ToolButton1, ToolButton2 and CheckBoxFiltre are second names for widgets the base form
    // already made, not new ones. A change through either name shows in both.
    ToolButton1 = ToolButtonOzelRapor;
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setText(QStringLiteral("Özel Rapor"));
    ToolButton2 = ToolButtonTablo;
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    CheckBoxFiltre = CheckBoxDoluGelsin;
    CheckBoxFiltre->setObjectName(QStringLiteral("CheckBoxFiltre"));
    BtnKayitSayisi->setObjectName(QStringLiteral("BtnKAYIT_SAYI"));
    // value(0) yields null when the status bar has no label, and the caption is then skipped.
    if (auto* ilk = StatusBar1->findChildren<QLabel*>().value(0))
        ilk->setText(QStringLiteral(" Listelenen Kayıt Sayısı  "));

    PageControl1->addTab(sayfaOdeme(), U("Ödeme Bilgileri"));
    PageControl1->addTab(sayfaCari(), U("Cari/Öğrenci Bilgileri"));
    PageControl1->addTab(sayfaSiralama(), U("Sıralama"));
    PageControl1->addTab(sayfaAraliklar(), U("Aralıklar"));
    PageControl1->addTab(sayfaYetkili(), QStringLiteral("Yetkili"));
    PageControl1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    aracCubugunuKur();
    toplamPanelleriniKur();
    izgaraSutunlariniKur();
    // Picks a cell's background. Highlighted cells keep theirs, the two user columns get the audit
    // colour whatever the row is, and the other cells follow the row's side: "1" is expense,
    // anything else takes the income colour. A cell without a field has an empty name and so
    // follows the row.
    DBGrid1->OnGetCellParams = [](kurs::components::TVNRXDBGrid&, kurs::components::TGridCellParams& h) {
        if (h.Highlight)
            return;
        const QString alan = h.Field ? h.Field->fieldName() : QString();
        if (alan == QLatin1String("KAYDEDEN") || alan == QLatin1String("DUZENLEYEN"))
            h.Background = kDenetimRengi;
        else
            h.Background = h.value(QStringLiteral("TUTARTURU")).toString() == QLatin1String("1") ? kGiderRengi
                                                                                                : kGelirRengi;
    };
    // The check box exists only once sayfaSiralama has run, so this must stay below the page
    // setup.
    durumuSakla(CheckBoxSira);
    F_KasaRapF = this;
}

TF_KasaRapF::~TF_KasaRapF()
{
    // If a newer form has registered itself in the meantime, its pointer must survive the end of
    // this one.
    if (F_KasaRapF == this)
        F_KasaRapF = nullptr;
}

// ------------------------------------------------------------------ pages

QWidget* TF_KasaRapF::sayfaOdeme()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSheetOdeme"));
    EditBLODEMEKODU1 = satirKutusu(sayfa, QStringLiteral("EditBLODEMEKODU1"), true);
    EditBLODEMEKODU2 = satirKutusu(sayfa, QStringLiteral("EditBLODEMEKODU2"), true);
    ComboBoxOzelKod = yaziliKutu(sayfa, QStringLiteral("ComboBoxOzelKod"), 120);
    ComboBoxOzelKod->addItems({QStringLiteral("Taksit"), U("Harç"), U("Maaş"), QStringLiteral("Avans"),
                               U("Peşinat")});
    EditEvrakNo = satirKutusu(sayfa, QStringLiteral("EditEvrakNo"));
    ComboTutarTuru = new QComboBox(sayfa);
    ComboTutarTuru->setObjectName(QStringLiteral("ComboTutarTuru"));
    ComboTutarTuru->addItems({kBosluk, QStringLiteral("Gider"), QStringLiteral("Gelir")});
    // The variable keeps the derived type because acilmadan is not a member of QComboBox. The box
    // names are asked for at each drop-down, so the list is filled when it is needed and not when
    // the page is built.
    auto* kasa = new AcilinceDolanKutu(sayfa);
    kasa->setObjectName(QStringLiteral("ComboKASA"));
    kasa->setEditable(true);
    // Text typed into the combo can be used as a filter without being added to its list when Enter
    // is pressed.
    kasa->setInsertPolicy(QComboBox::NoInsert);
    kasa->setMinimumWidth(120);
    kasa->acilmadan = [this] { KasaAdlariniDoldur(); };
    ComboKASA = kasa;
    // The items must stay in the order of KasaIslemTuru, since filtreDegerleri casts the index to
    // that type: index 1, "Kredi Kartı", becomes KrediKarti. The starting index 0 is cash.
    RadioGroupIslemTuru = new TRadioGrubu(QStringLiteral("RadioGroupIslemTuru"), U("İşlem Türü"),
                                          {QStringLiteral("Nakit"), U("Kredi Kartı"), U("Nakit veya K. Kartı")},
                                          0, sayfa);
    // The same rule holds for KasaOdemeGrubu; the starting index 3 is Hepsi, which adds no
    // condition.
    RadioGroupGrup = new TRadioGrubu(QStringLiteral("RadioGroupGrup"), U("Ödeme Grubu"),
                                     {QStringLiteral("Cari Kartlar"), U("Öğrenciler"), QStringLiteral("Kasa"),
                                      QStringLiteral("Hepsi")},
                                     3, sayfa);
    auto* sol = new QFormLayout;
    sol->addRow(QStringLiteral("Bil Kodu"), aralik(sayfa, EditBLODEMEKODU1, EditBLODEMEKODU2, QStringLiteral("ile")));
    sol->addRow(U("Özel Kodu"), ComboBoxOzelKod);
    sol->addRow(QStringLiteral("Evrak No"), EditEvrakNo);
    sol->addRow(U("Tutar Türü"), ComboTutarTuru);
    sol->addRow(U("Kasa Adı"), ComboKASA);
    auto* l = new QHBoxLayout(sayfa);
    l->addLayout(sol);
    l->addWidget(RadioGroupIslemTuru, 0, Qt::AlignTop);
    l->addWidget(RadioGroupGrup, 0, Qt::AlignTop);
    l->addStretch(1);
    return sayfa;
}

QWidget* TF_KasaRapF::sayfaCari()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSheetCari"));
    EditBLCRKODU1 = satirKutusu(sayfa, QStringLiteral("EditBLCRKODU1"), true);
    EditBLCRKODU2 = satirKutusu(sayfa, QStringLiteral("EditBLCRKODU2"), true);
    EditAdi = satirKutusu(sayfa, QStringLiteral("EditAdi"));
    EditSoyadi = satirKutusu(sayfa, QStringLiteral("EditSoyadi"));
    EditTicUnvan = satirKutusu(sayfa, QStringLiteral("EditTicUnvan"));
    EditOzelKod = satirKutusu(sayfa, QStringLiteral("EditOzelKod"));
    ComboBoxGrup = yaziliKutu(sayfa, QStringLiteral("ComboBoxGrup"), 120);
    EditDonem = satirKutusu(sayfa, QStringLiteral("EditDonem"));
    Button1 = new QPushButton(QStringLiteral("Cariden Bul"), sayfa);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(U("Öğrenci Bul"), sayfa);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    auto* sol = new QFormLayout;
    sol->addRow(QStringLiteral("Bil Kodu"), aralik(sayfa, EditBLCRKODU1, EditBLCRKODU2, QStringLiteral("ile")));
    sol->addRow(U("Adı"), EditAdi);
    sol->addRow(U("Soyadı"), EditSoyadi);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(Button1);
    dugmeler->addWidget(Button2);
    sol->addRow(dugmeler);
    auto* sag = new QFormLayout;
    sag->addRow(U("Tic. Ünvan"), EditTicUnvan);
    sag->addRow(U("Özel Kodu"), EditOzelKod);
    sag->addRow(QStringLiteral("Grubu"), ComboBoxGrup);
    sag->addRow(U("Sınıfı"), EditDonem);
    auto* l = new QHBoxLayout(sayfa);
    l->addLayout(sol);
    l->addLayout(sag);
    l->addStretch(1);
    return sayfa;
}

QWidget* TF_KasaRapF::sayfaSiralama()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSheetSiralama"));
    // The captions come from the query code, where the ORDER BY lines stand in the same order, so
    // the chosen index can be passed on as the sort index.
    RadioGroupSIRA =
        new TRadioGrubu(QStringLiteral("RadioGroupSIRA"), U("Sıralama"), kasaRaporSiralamaBasliklari(), 0, sayfa);
    CheckBoxSira = new QCheckBox(U("Sıralamayı Ters Çevir"), sayfa);
    CheckBoxSira->setObjectName(QStringLiteral("CheckBoxSira"));
    auto* l = new QHBoxLayout(sayfa);
    l->addWidget(RadioGroupSIRA);
    l->addWidget(CheckBoxSira, 0, Qt::AlignTop);
    l->addStretch(1);
    return sayfa;
}

QWidget* TF_KasaRapF::sayfaAraliklar()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSheetAraliklar"));
    DateEditTARIH1 = tarihKutusu(sayfa, QStringLiteral("DateEditTARIH1"));
    DateEditTARIH2 = tarihKutusu(sayfa, QStringLiteral("DateEditTARIH2"));
    DateEditVADE1 = tarihKutusu(sayfa, QStringLiteral("DateEditVADE1"));
    DateEditVADE2 = tarihKutusu(sayfa, QStringLiteral("DateEditVADE2"));
    DateEditKayit1 = tarihKutusu(sayfa, QStringLiteral("DateEditKayit1"));
    DateEditKayit2 = tarihKutusu(sayfa, QStringLiteral("DateEditKayit2"));
    CheckBoxDevir = new QCheckBox(QStringLiteral("Devirleri Alt Toplama Ekle"), sayfa);
    CheckBoxDevir->setObjectName(QStringLiteral("CheckBoxDevir"));
    auto* l = new QHBoxLayout(sayfa);
    // Each entry gives one group box its caption and its two date fields, so the three ranges are
    // laid out by the same loop.
    const struct {
        QString baslik;
        QDateEdit *bas, *son;
    } kutular[] = {{U(" İşlem Tarihi "), DateEditTARIH1, DateEditTARIH2},
                   {QStringLiteral(" Vade Tarihi "), DateEditVADE1, DateEditVADE2},
                   {U("Dado Kayıt Tarihi"), DateEditKayit1, DateEditKayit2}};
    for (const auto& k : kutular) {
        auto* kutu = new QGroupBox(k.baslik, sayfa);
        auto* f = new QFormLayout(kutu);
        f->addRow(QStringLiteral("Tarihinden"), k.bas);
        f->addRow(QStringLiteral("Tarihine"), k.son);
        // The carry-over box sits with the transaction dates because the carry-over is counted up
        // to that range's start date.
        if (k.bas == DateEditTARIH1)
            f->addRow(CheckBoxDevir);
        l->addWidget(kutu, 0, Qt::AlignTop);
    }
    l->addStretch(1);
    return sayfa;
}

QWidget* TF_KasaRapF::sayfaYetkili()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSheetYetkili"));
    // The page is kept as a member because yetkiliAlanlariKur hands it on together with the two
    // combos and the grid.
    TabSheetYetkili = sayfa;
    ComboKAYDEDEN = new QComboBox(sayfa);
    ComboKAYDEDEN->setObjectName(QStringLiteral("ComboKAYDEDEN"));
    ComboDUZENLEYEN = new QComboBox(sayfa);
    ComboDUZENLEYEN->setObjectName(QStringLiteral("ComboDUZENLEYEN"));
    ListPERSONEL = new QListWidget(sayfa);
    ListPERSONEL->setObjectName(QStringLiteral("ListPERSONEL"));
    ListPERSONEL->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListPERSONEL->setMaximumHeight(110);
    // The items follow PersonelAlani: 0 recorded by, 1 edited by, 2 either. The group starts at 2.
    RadioPERSONEL = new TRadioGrubu(QStringLiteral("RadioPERSONEL"), QString(),
                                    {QStringLiteral("Kaydeden"), U("Düzenleyen"), kTumu}, 2, sayfa);
    // Only digits, Backspace and Enter: user names are picked, never typed.
    for (QWidget* w : std::initializer_list<QWidget*>{ComboKAYDEDEN, ComboDUZENLEYEN, ListPERSONEL})
        w->installEventFilter(this);
    auto* sol = new QFormLayout;
    sol->addRow(QStringLiteral("Kaydeden"), ComboKAYDEDEN);
    sol->addRow(U("Düzenleyen"), ComboDUZENLEYEN);
    auto* liste = new QVBoxLayout;
    liste->addWidget(etiket(sayfa, QStringLiteral("Personel Listesi")));
    liste->addWidget(ListPERSONEL);
    auto* ipucu = etiket(sayfa, U("Ctrl tuşuna basarak 1 den fazla Personel seçimi yapabilirsiniz"));
    ipucu->setWordWrap(true);
    auto* l = new QHBoxLayout(sayfa);
    l->addLayout(sol);
    l->addLayout(liste);
    l->addWidget(RadioPERSONEL, 0, Qt::AlignTop);
    l->addWidget(ipucu, 1, Qt::AlignTop);
    return sayfa;
}

void TF_KasaRapF::aracCubugunuKur()
{
    ToolButtonKartAc = aracDugmesi(QStringLiteral("ToolButtonKartAc"), U("Hrk. Aç"), U("Hareketi Aç (F8)"));
    connect(ToolButtonKartAc, &QAbstractButton::clicked, this, [this] { KartiAc(); });
    // Runs the same action as the F5 key in keyPressEvent.
    ToolButton3 = aracDugmesi(QStringLiteral("ToolButton3"), U("Kart Aç"), U("Kartı Aç (F5)"));
    connect(ToolButton3, &QAbstractButton::clicked, this, [this] { KartAc2(); });
}

// Builds two rows of totals under the grid, the upper one for the carried-over sums and the lower
// one for the report itself. In both, "Alacak" labels stand beside the income caption in blue and
// "Borc" labels beside the expense caption in red, the same pairing KasaToplamlariniYaz uses for
// its fields.
void TF_KasaRapF::toplamPanelleriniKur()
{
    PanelUst = new QFrame(this);
    PanelUst->setObjectName(QStringLiteral("PanelUst"));
    PanelUst->setFrameShape(QFrame::StyledPanel);
    Label31 = etiket(PanelUst, QString(), QStringLiteral("Label31"));
    LabelUstAlacak = toplamEtiketi(PanelUst, QStringLiteral("LabelUstAlacak"), QStringLiteral("blue"));
    LabelUstBorc = toplamEtiketi(PanelUst, QStringLiteral("LabelUstBorc"), QStringLiteral("red"));
    LabelUstBakiye = toplamEtiketi(PanelUst, QStringLiteral("LabelUstBakiye"));
    LabelUstBTR = toplamEtiketi(PanelUst, QStringLiteral("LabelUstBTR"));
    LabelUstBTR->setText(QStringLiteral("............."));
    auto* ust = new QHBoxLayout(PanelUst);
    ust->addWidget(Label31);
    ust->addStretch(1);
    ust->addWidget(etiket(PanelUst, QStringLiteral("Toplam Gelir")));
    ust->addWidget(LabelUstAlacak);
    ust->addWidget(etiket(PanelUst, QStringLiteral("Toplam Gider")));
    ust->addWidget(LabelUstBorc);
    ust->addWidget(LabelUstBakiye);
    ust->addWidget(LabelUstBTR);
    // Starts hidden, since there is no carry-over yet when the form is built.
    PanelUst->hide();

    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFrameShape(QFrame::StyledPanel);
    LabelAlacak = toplamEtiketi(Panel4, QStringLiteral("LabelAlacak"), QStringLiteral("blue"));
    LabelBorc = toplamEtiketi(Panel4, QStringLiteral("LabelBorc"), QStringLiteral("red"));
    LabelBakiye = toplamEtiketi(Panel4, QStringLiteral("LabelBakiye"));
    LabelBakiyeTuru = toplamEtiketi(Panel4, QStringLiteral("LabelBakiyeTuru"));
    auto* alt = new QHBoxLayout(Panel4);
    alt->addStretch(1);
    alt->addWidget(etiket(Panel4, QStringLiteral("Toplam Gelir")));
    alt->addWidget(LabelAlacak);
    alt->addWidget(etiket(Panel4, QStringLiteral("Toplam Gider")));
    alt->addWidget(LabelBorc);
    alt->addWidget(LabelBakiye);
    alt->addWidget(LabelBakiyeTuru);
    // The order of these two calls puts the carried-over totals above the report's own.
    IzgaraAlti->addWidget(PanelUst);
    IzgaraAlti->addWidget(Panel4);
}

void TF_KasaRapF::izgaraSutunlariniKur()
{
    // Each pair is a field name and its caption. The field names are plain ASCII and can be read
    // as Latin-1, but the captions hold Turkish letters in UTF-8 and have to go through U().
    static const char* const sutunlar[][2] = {
        {"KAYDEDEN", "Kaydeden"},          {"DUZENLEYEN", "Düzenleyen"}, {"ADI", "Adı"},
        {"SOYADI", "Soyadı"},              {"UNVANI", "Ticari Ünvanı"},  {"TARIH", "İşlem Tarihi"},
        {"ISLEMTURU", "İşlem Türü"},       {"TUTAR", "Tutar"},          {"TUTARTURUSTR", "Gelir/Gider"},
        {"KASA_ADI", "Kasa Adı"},          {"VADE", "Vadesi"},          {"EVRAKNO", "Evrak No"},
        {"ACIKLAMA", "Açıklama"},          {"CARIOZELKODU", "Cari Özel Kodu"}, {"CARIGRUBU", "Cari Grubu"},
        {"OZELKODU", "Hareket Özel Kodu"}, {"BLCARIKODU", "Bil. Cari Kodu"}, {"BLODEMEKODU", "Bil. Har. Kodu"},
        {"KARTTIPI", "Kart Tipi"},         {"KAYITTARIHI", "Kayıt Tarihi"}, {"KURSIYERDONEMI", "Dado Dönemi"}};
    auto& kolonlar = DBGrid1->Columns();
    // The columns are replaced as one batch. BeginUpdate needs its matching EndUpdate, and Clear
    // removes earlier columns so that none appears twice.
    kolonlar.BeginUpdate();
    kolonlar.Clear();
    for (const auto& s : sutunlar)
        kolonlar.Add(QString::fromLatin1(s[0]), U(s[1]));
    kolonlar.EndUpdate();
}

// ----------------------------------------------------------------- showing

void TF_KasaRapF::FormShow()
{
    // The report kind is copied from the shared variable first, because Temizle, the title and the
    // print buttons below all read m_tur. From here on this form works with its own copy, even if
    // the shared value changes.
    m_tur = kurs::data::KasaRaporTuru;
    // Must come before Temizle, which selects the last entry of this list.
    personelListesiniDoldur();
    if (D_Genel) {
        platform::db::DataSet& gruplar = D_Genel->CariGrup_Ds;
        // The group table may already be open, as it belongs to the shared data module; it is
        // opened here only when it is not.
        if (!gruplar.isActive())
            kurs::data::TabloAc(gruplar, QStringLiteral("CARIGRUP"));
        kurs::ui::ComboDoldur(gruplar, QStringLiteral("GRUPADI"), ComboBoxGrup);
        // The same data set keeps other words for the two sides outside this form, so kapanirken
        // sets "Borç;Alacak" again.
        if (platform::db::Field* f = D_Genel->OdemeAra_Ds.findField(QStringLiteral("TUTARTURUSTR")))
            f->setDisplayValues(QStringLiteral("Gider;Gelir"));
        const QString bicim = kurs::data::ParaBicimi();
        // Gives the amount fields of the report table the current money format; a name the table
        // does not have is passed over.
        for (const char* alan : {"USTTOPLAMBORC", "USTTOPLAMALACAK", "USTTOPLAMBAKIYE", "ALTTOPLAMBORC",
                                 "ALTTOPLAMALACAK", "ALTTOPLAMBAKIYE", "TAKSITALACAK", "TAKSITBORC",
                                 "TAKSITBAKIYE", "GENELBORC", "GENELALACAK", "GENELBAKIYE"})
            if (platform::db::Field* f = D_Genel->Rx_T.findField(QLatin1String(alan)))
                f->setDisplayFormat(bicim);
    }
    yetkiliAlanlariKur();
    Temizle();
    VNFormHeader1->SetTitle(m_tur == 1 ? U("Günlük Kasa Raporu")
                            : m_tur == 2 ? QStringLiteral("Genel Kasa Raporu")
                                         : QStringLiteral("Kasa Raporu"));
    yazdirmaDugmeleriniKur();
    // Temizle leaves the sort group alone, so the sort order read here stays in place when the
    // filter is cleared later.
    siraAyariniOku();
    PageControl1->setCurrentIndex(0);
}

void TF_KasaRapF::personelListesiniDoldur()
{
    // The list is rebuilt at each show; without the clear the names would double on the second
    // one.
    ListPERSONEL->clear();
    // The names only: a staff user's connection may not read PERSONEL.
    if (D_Genel)
        ListPERSONEL->addItems(kurs::data::personelKullaniciAdlari(D_Genel->Kurs_Tr));
    ListPERSONEL->addItem(QStringLiteral("Yetkili"));
    // "Tümü" has to stay the last entry, because Temizle finds it by position and not by its text.
    ListPERSONEL->addItem(kTumu);
}

void TF_KasaRapF::yetkiliAlanlariKur()
{
    // Passes on whether the login name is an administrator's, along with the widgets that deal
    // with the users who recorded or edited a row.
    kurs::ui::YetkiliAlanlariAyarla(ComboKAYDEDEN, ComboDUZENLEYEN, TabSheetYetkili, DBGrid1,
                                    YoneticiGirisi(kurs::data::appContext().GirisKullaniciAdi));
}

void TF_KasaRapF::izgaraOzellestirildi()
{
    // The base handles the customised grid first; the setup of the user columns is then applied
    // again, so it has the last word over the user's changes.
    TListeFormu::izgaraOzellestirildi();
    yetkiliAlanlariKur();
}

void TF_KasaRapF::yazdirmaDugmeleriniKur()
{
    // With designed reports, kind 1 shows one print button and kind 2 the other; for any other
    // kind both are hidden. Without them ToolButton1 gets the special-report menu instead, and
    // neither button's visibility is touched here.
    if (D_Genel && D_Genel->DizaynliRaporlar()) {
        ToolButton1->setText(QStringLiteral("Yazdır"));
        ToolButtonYazdir->setVisible(m_tur == 1);
        ToolButton1->setVisible(m_tur == 2);
        kurs::components::YazdirMenusuBagla(ToolButtonYazdir);
        kurs::components::YazdirMenusuBagla(ToolButton1);
        return;
    }
    kurs::components::OzelRaporMenusuBagla(ToolButton1);
}

// Puts the filter fields back to their starting values, which depend on m_tur, so the report kind
// must be known before the call. The sort order and its reversal are not part of the filter and
// stay as they are.
void TF_KasaRapF::Temizle()
{
    for (QLineEdit* e : {EditBLODEMEKODU1, EditBLODEMEKODU2, EditEvrakNo, EditBLCRKODU1, EditBLCRKODU2, EditAdi,
                         EditSoyadi, EditTicUnvan, EditOzelKod, EditDonem})
        e->clear();
    for (QComboBox* c : {ComboBoxOzelKod, ComboKASA}) {
        // The index goes first: setting it to -1 empties the edit text, and would wipe out the
        // blank if it came second.
        c->setCurrentIndex(-1);
        c->setEditText(kBosluk);
    }
    ComboTutarTuru->setCurrentIndex(0);
    ComboBoxGrup->setCurrentIndex(-1);
    ComboBoxGrup->setEditText(QString());
    for (QComboBox* c : {ComboKAYDEDEN, ComboDUZENLEYEN})
        c->setCurrentIndex(-1);
    RadioGroupIslemTuru->setItemIndex(int(KasaIslemTuru::Nakit));
    RadioGroupGrup->setItemIndex(int(KasaOdemeGrubu::Hepsi));
    // The daily report starts with today at both ends of the range. For the other kinds the date
    // is invalid, which leaves the range open.
    const QDate bugun = m_tur == 1 ? QDate::currentDate() : QDate();
    tarihYaz(DateEditTARIH1, bugun);
    tarihYaz(DateEditTARIH2, bugun);
    for (QDateEdit* d : {DateEditVADE1, DateEditVADE2, DateEditKayit1, DateEditKayit2})
        tarihYaz(d, QDate());
    // The general report starts with the carry-over ticked, but devirHesaplanir still answers no
    // until a start date is entered.
    CheckBoxDevir->setChecked(m_tur == 2);
    ListPERSONEL->clearSelection();
    // Selects "Tümü", the last entry; on an empty list item(-1) would be null.
    if (ListPERSONEL->count() > 0)
        ListPERSONEL->item(ListPERSONEL->count() - 1)->setSelected(true);
    RadioPERSONEL->setItemIndex(int(PersonelAlani::Tumu));
}

void TF_KasaRapF::kapanirken()
{
    TListeFormu::kapanirken();
    // Gives the shared movement data set back its debit and credit words in place of the expense
    // and income ones set in FormShow.
    if (D_Genel)
        if (platform::db::Field* f = D_Genel->OdemeAra_Ds.findField(QStringLiteral("TUTARTURUSTR")))
            f->setDisplayValues(QStringLiteral("Borç;Alacak"));
    siraAyariniYaz();
}

// The sort choice is kept as the radio group's item index.
void TF_KasaRapF::siraAyariniOku()
{
    const platform::files::IniFile ini(ayarDosyasi());
    // The current index serves as the default, so a settings file without this key changes
    // nothing.
    RadioGroupSIRA->setItemIndex(
        ini.readInteger(objectName(), QStringLiteral("RadioGroupSIRA.ItemIndex"), RadioGroupSIRA->ItemIndex()));
}

void TF_KasaRapF::siraAyariniYaz() const
{
    platform::files::IniFile ini(ayarDosyasi());
    ini.writeInteger(objectName(), QStringLiteral("RadioGroupSIRA.ItemIndex"), RadioGroupSIRA->ItemIndex());
    // The value written above reaches the file with this call; siraAyariniOku picks it up at the
    // next show.
    ini.save();
}

// ------------------------------------------------------------ filter values

QStringList TF_KasaRapF::secilenPersonel() const
{
    QStringList adlar;
    // "Tümü" is never passed on as a name. Selected alone it gives an empty list and so no
    // condition; selected together with a user, the report is still limited to that user.
    for (int i = 0; i < ListPERSONEL->count(); ++i)
        if (ListPERSONEL->item(i)->isSelected() && ListPERSONEL->item(i)->text() != kTumu)
            adlar << ListPERSONEL->item(i)->text();
    return adlar;
}

KasaRaporFiltresi TF_KasaRapF::filtreDegerleri() const
{
    // Collects the form's state in one plain value, so that the query code needs no widget. Texts
    // are copied as typed; upper-casing, quoting and the test for empty values happen when the
    // select is built.
    KasaRaporFiltresi f;
    f.personel = secilenPersonel();
    // Clamping keeps the cast inside the enum: with nothing chosen, an index of -1 becomes 0,
    // which is Kaydeden. The next two groups are treated alike.
    f.personelAlani = PersonelAlani(std::clamp(RadioPERSONEL->ItemIndex(), 0, 2));
    // Without this right the query is limited to rows that the login name below recorded or
    // edited.
    f.tumKullanicilar = kurs::data::YetkiVarMi(QStringLiteral("TUMKULLANICIGORME"));
    f.kullanici = kurs::data::appContext().GirisKullaniciAdi;
    f.islemTuru = KasaIslemTuru(std::clamp(RadioGroupIslemTuru->ItemIndex(), 0, 2));
    f.grup = KasaOdemeGrubu(std::clamp(RadioGroupGrup->ItemIndex(), 0, 3));
    f.cariKoduBas = EditBLCRKODU1->text();
    f.cariKoduSon = EditBLCRKODU2->text();
    f.odemeKoduBas = EditBLODEMEKODU1->text();
    f.odemeKoduSon = EditBLODEMEKODU2->text();
    f.adi = EditAdi->text();
    f.evrakNo = EditEvrakNo->text();
    f.soyadi = EditSoyadi->text();
    f.unvan = EditTicUnvan->text();
    f.cariOzelKod = EditOzelKod->text();
    f.ozelKod = ComboBoxOzelKod->currentText();
    f.donem = EditDonem->text();
    f.cariGrubu = ComboBoxGrup->currentText();
    f.kasaAdi = ComboKASA->currentText();
    // The choice is recognised by its caption and not by its index, so these words must match the
    // items added in sayfaOdeme. The blank item matches neither and means both sides.
    const QString tutarTuru = ComboTutarTuru->currentText();
    f.tutarTuru = tutarTuru == QLatin1String("Gider")   ? KasaTutarTuru::Gider
                  : tutarTuru == QLatin1String("Gelir") ? KasaTutarTuru::Gelir
                                                        : KasaTutarTuru::Hepsi;
    f.vadeBas = tarihDegeri(DateEditVADE1);
    f.vadeSon = tarihDegeri(DateEditVADE2);
    f.kayitBas = tarihDegeri(DateEditKayit1);
    f.kayitSon = tarihDegeri(DateEditKayit2);
    f.tarihBas = tarihDegeri(DateEditTARIH1);
    f.tarihSon = tarihDegeri(DateEditTARIH2);
    f.kaydeden = ComboKAYDEDEN->currentText();
    f.duzenleyen = ComboDUZENLEYEN->currentText();
    // No selection, index -1, becomes the first sort order.
    f.siralama = std::max(0, RadioGroupSIRA->ItemIndex());
    f.tersSiralama = CheckBoxSira->isChecked();
    return f;
}

QStringList TF_KasaRapF::sorguSatirlari() const
{
    return KasaRaporSorgusu(filtreDegerleri());
}

bool TF_KasaRapF::devirHesaplanir() const
{
    // KasaDevirSorgusu writes the start date into its condition without testing it, so a valid
    // date is required here as well as the tick.
    return tarihDegeri(DateEditTARIH1).isValid() && CheckBoxDevir->isChecked();
}

void TF_KasaRapF::bosKutulariDuzenle()
{
    // ComboTutarTuru is not editable and is passed over by the test; its blank is an item of its
    // own.
    for (QComboBox* c : {ComboBoxGrup, ComboTutarTuru, ComboBoxOzelKod, ComboKASA})
        if (c->currentText().isEmpty() && c->isEditable())
            c->setEditText(kBosluk);
    // When names are picked for one user column, the combo of that same column is emptied, so that
    // two conditions on it do not cut each other down. With names matched against both columns the
    // combos keep their choice. The change has an effect on a query only if this runs before
    // filtreDegerleri reads the combos.
    const bool secimVar = !secilenPersonel().isEmpty();
    const auto alan = PersonelAlani(RadioPERSONEL->ItemIndex());
    if (secimVar && alan == PersonelAlani::Kaydeden)
        ComboKAYDEDEN->setCurrentIndex(-1);
    if (secimVar && alan == PersonelAlani::Duzenleyen)
        ComboDUZENLEYEN->setCurrentIndex(-1);
}

// ------------------------------------------------------------------- keys

void TF_KasaRapF::keyPressEvent(QKeyEvent* event)
{
    // F5 is used up here and does not reach the base form; other keys go on to it.
    if (event->key() == Qt::Key_F5) {
        KartAc2();
        return;
    }
    TListeFormu::keyPressEvent(event);
}

bool TF_KasaRapF::eventFilter(QObject* nesne, QEvent* olay)
{
    // Acts on key presses in the three user-name widgets before the widgets see them; returning
    // true swallows the key. Enter starts the filter, "7" goes on to the base filter, and "A" is
    // dropped. Testing the event type first is also what makes the cast to QKeyEvent valid.
    if (olay->type() == QEvent::KeyPress &&
        (nesne == ComboKAYDEDEN || nesne == ComboDUZENLEYEN || nesne == ListPERSONEL)) {
        const auto* tus = static_cast<QKeyEvent*>(olay);
        const bool rakam = tus->key() >= Qt::Key_0 && tus->key() <= Qt::Key_9;
        const bool enter = tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter;
        if (enter) {
            Filtrele();
            return true;
        }
        if (!rakam && tus->key() != Qt::Key_Backspace)
            return true;
    }
    return TListeFormu::eventFilter(nesne, olay);
}

} // namespace kurs::accounting
