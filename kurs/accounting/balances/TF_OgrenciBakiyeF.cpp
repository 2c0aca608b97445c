/*
 * Runs the student balance list: three filter pages, a grid and a footer of totals. sorguSatirlari
 * takes a snapshot of the filter boxes and builds the list's select from it; when Arama_Q opens,
 * its afterOpen handler sets the money formats and runs the totals query from that same snapshot,
 * so rows and footer agree. The constructor builds the controls, while FormShow fixes the list
 * kind in m_tur, on which the title, the row colours, the print buttons and the page of the
 * student card all depend. The actions at the end work on the rows now listed in Arama_Q.
 */
#include "kurs/accounting/balances/TF_OgrenciBakiyeF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include "kurs/accounting/balances/BakiyeListeTurleri.h"
#include "kurs/components/edits/ParaEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/lists/AnahtarGruplari.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/IzgaraSutunlari.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/Utf8.h"

namespace kurs::accounting::balances {

using kurs::data::D_Genel;
using kurs::lists::etiket;
using kurs::lists::kBosTarih;
using kurs::lists::satirKutusu;
using kurs::lists::tarihDegeri;
using kurs::lists::tarihKutusu;
using kurs::lists::yaziliKutu;
using kurs::lists::TRadioGrubu;
using platform::db::DataSet;

namespace {

using platform::text::U;

const QString kFormAdi = QStringLiteral("F_OgrenciBakiyeF");
// Key column of the list. KartiAc reads it from the current row, and the bulk SMS button collects
// it from the listed rows.
const QString kAnahtar = QStringLiteral("BLOGRKODU");
// Put before a button's name to give each print menu its own place name, for example
// "F_OgrenciBakiyeF_TaksitYaz".
const QString kYerOnEki = QStringLiteral("F_OgrenciBakiyeF_");

// The new dataset has no parent, so the caller must give it one; the constructor does this for
// both. Without D_Genel the dataset is made with no connection, which lets the form be built
// before the data module exists.
DataSet* yeniSorgu(const char* ad)
{
    auto* ds = D_Genel ? new DataSet(D_Genel->Kurs_Tr) : new DataSet();
    ds->setObjectName(QLatin1String(ad));
    return ds;
}

// Without D_Genel the answer is false, so the form then behaves as with the plain report design.
bool gelismisDizayn()
{
    return D_Genel && D_Genel->DizaynliRaporlar();
}

// Money columns of both queries. A new money column has to be added here as well, or it is shown
// without the money format.
const char* const kParaAlanlari[] = {"TAKSITBORC",   "TAKSITALACAK", "TAKSITBAKIYE",     "GENELBORC",
                                     "GENELALACAK",  "GENELBAKIYE",  "FATURAEDILEN",     "FATURAYATABIBORC",
                                     "FATURAKALAN"};

// Works on an open dataset. A column that the dataset lacks is passed over, so one table of names
// serves both the list and the totals.
void paraBicimleri(DataSet& ds)
{
    const QString bicim = kurs::data::ParaBicimi();
    for (const char* alan : kParaAlanlari)
        if (platform::db::Field* f = ds.findField(QLatin1String(alan)))
            f->setDisplayFormat(bicim);
}

// The returned layout has no parent yet. The caller must put it into another layout with
// addLayout, which takes it over.
QHBoxLayout* yanYana(QWidget* sahip, QWidget* sol, const QString& ara, QWidget* sag)
{
    auto* l = new QHBoxLayout;
    l->addWidget(sol);
    l->addWidget(etiket(sahip, ara));
    l->addWidget(sag);
    return l;
}

} // namespace

std::function<void(QWidget*, const QList<qint64>&)> TF_OgrenciBakiyeF::TopluSmsRutini;

// The base class is built before the members, so the dataset made in its argument list already
// exists when Arama_Q is set from VeriKumesi(). AltToplam_Q is a separate dataset that belongs to
// this class alone.
TF_OgrenciBakiyeF::TF_OgrenciBakiyeF(QWidget* parent)
    : TListeFormu(kFormAdi, QStringLiteral("Kursiyer Bakiye Raporu"), yeniSorgu("Arama_Q"), nullptr, parent),
      Arama_Q(VeriKumesi()), AltToplam_Q(yeniSorgu("AltToplam_Q"))
{
    // As children of the form both datasets are deleted with it, so the destructor has no delete.
    Arama_Q->setParent(this);
    AltToplam_Q->setParent(this);
    // Whether bulk SMS exists is settled once, here. The lambda still reads the static routine at
    // the moment of the click, so it calls the one that is set then.
    if (TopluSmsRutini)
        topluSms = [this](const QList<qint64>& anahtarlar) { TopluSmsRutini(this, anahtarlar); };
    DBGrid1->setDataSource(new platform::db::DataSource(Arama_Q, this));
    // Runs after each opening of the list, so a new search always brings new totals. The formats
    // are set here because they are put on the fields of the opened query.
    Arama_Q->afterOpen = [this](platform::db::AbstractDataSet&) {
        paraBicimleri(*Arama_Q);
        altToplamiAc();
    };
    // The totals belong to the rows of the list, so their query doesn't stay open once the list is
    // closed.
    Arama_Q->afterClose = [this](platform::db::AbstractDataSet&) { AltToplam_Q->close(); };
    // A highlighted row keeps the colour it already has. For other rows the colour comes from the
    // list kind, the two balance marks and the invoice amount still open. m_tur is read at each
    // call, so the kind set later in FormShow takes effect.
    DBGrid1->OnGetCellParams = [this](kurs::components::TVNRXDBGrid&, kurs::components::TGridCellParams& p) {
        if (p.Highlight)
            return;
        p.Background = BakiyeSatirRengi(m_tur, p.value(QStringLiteral("GENELBTR")).toString(),
                                        p.value(QStringLiteral("TAKSITBTR")).toString(),
                                        p.value(QStringLiteral("FATURAKALAN")).toDouble());
    };

    // The order of these calls is the order of the tabs; FormShow goes back to index 0, which is
    // "Filtre1".
    PageControl1->addTab(sayfaFiltre1(), QStringLiteral("Filtre1"));
    PageControl1->addTab(sayfaFiltre2(), QStringLiteral("Filtre2"));
    PageControl1->addTab(sayfaAraliklar(), U("Aralıklar"));
    // Has to come after the pages are built, as EditCepTel is only created in sayfaFiltre1.
    kurs::lists::odakSirasiniKur(
        {EditBabaAdi, EditIsyeri, EditCepTel, EditOzelKod1, EditOzelKod2, EditOzelKod3, EditVatrapo});
    siralamaKutulariEkle(filtreSayfasi(QStringLiteral("Siralama"), U("Sıralama")));
    aracCubugunuKur();
    altToplamiKur();
    // The box is created in sayfaAraliklar, so this has to follow the pages. Temizle does not
    // reset it with the other filter controls.
    durumuSakla(CheckBakiyeDrm);
}

// The datasets are children of the form, so they are deleted by the QObject destructor, after this
// class's own members are gone. Clearing the handlers first keeps a close at that late point from
// running code that uses those members.
TF_OgrenciBakiyeF::~TF_OgrenciBakiyeF()
{
    Arama_Q->afterOpen = nullptr;
    Arama_Q->afterClose = nullptr;
}

QWidget* TF_OgrenciBakiyeF::sayfaFiltre1()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Filtre1"));
    auto* g = new QGridLayout(sayfa);
    // EditAdi, ComboBolumu and the other student boxes placed below are not created in this
    // method, so they have to be set up before the grid is filled.
    Ogrenci.kur(sayfa, kurs::lists::karisikKutuAdlari(), 140);
    EditCepTel = satirKutusu(sayfa, QStringLiteral("EditCepTel"));
    ComboDonemi = yaziliKutu(sayfa, QStringLiteral("ComboDonemi"), 140);
    // Only listed terms may be chosen, because filtreDegerleri finds the key by the item's index;
    // typed text would have no key.
    ComboDonemi->setEditable(false);
    ComboGRUBU = yaziliKutu(sayfa, QStringLiteral("ComboGRUBU"), 140);

    g->addWidget(etiket(sayfa, QStringLiteral("Bil Kodu")), 0, 0);
    g->addLayout(Ogrenci.bilKoduAraligi(sayfa), 0, 1);
    const QList<std::pair<QWidget*, QWidget*>> sol{{etiket(sayfa, U("Adı")), EditAdi},
                                                   {etiket(sayfa, U("Soyadı")), EditSoyadi},
                                                   {etiket(sayfa, U("Baba Adı")), EditBabaAdi},
                                                   {etiket(sayfa, U("İşyeri")), EditIsyeri},
                                                   {etiket(sayfa, U("Cep Tel.")), EditCepTel}};
    // Row 0 holds the code range, so each pair goes one row lower: "Adı" (i = 0) stands in row 1
    // and "Cep Tel." (i = 4) in row 5.
    for (int i = 0; i < sol.size(); ++i) {
        g->addWidget(sol[i].first, i + 1, 0);
        g->addWidget(sol[i].second, i + 1, 1);
    }
    const QList<std::pair<QWidget*, QWidget*>> orta{{etiket(sayfa, U("Özel Kodu 1")), EditOzelKod1},
                                                    {etiket(sayfa, U("Özel Kodu 2")), EditOzelKod2},
                                                    {etiket(sayfa, U("Özel Kodu 3")), EditOzelKod3},
                                                    {etiket(sayfa, QStringLiteral("TC Kimlik")), EditVatrapo},
                                                    {etiket(sayfa, U("Dönemi")), ComboDonemi},
                                                    {etiket(sayfa, QStringLiteral("Grubu")), ComboGRUBU}};
    for (int i = 0; i < orta.size(); ++i) {
        g->addWidget(orta[i].first, i, 2);
        g->addWidget(orta[i].second, i, 3);
    }
    const QList<std::pair<QWidget*, QWidget*>> sag{
        {LabelBolumu, ComboBolumu}, {LabelSinifi, ComboSinifi}, {LabelKurs, ComboKurs}};
    for (int i = 0; i < sag.size(); ++i) {
        g->addWidget(sag[i].first, i, 4);
        g->addWidget(sag[i].second, i, 5);
    }
    // Column 6 is empty and takes the spare width, which keeps the boxes together on the left when
    // the window grows.
    g->setColumnStretch(6, 1);
    return sayfa;
}

QWidget* TF_OgrenciBakiyeF::sayfaFiltre2()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Filtre2"));
    auto* g = new QGridLayout(sayfa);
    // Its second item, "İşlemleri Bitmedi", is IslemDurumu::Bitmedi.
    RadioGroupDurum =
        kurs::lists::islemDurumuGrubu(sayfa, QStringLiteral("RadioGroupDurum"), QStringLiteral("Durumu"));
    DateEdit1 = tarihKutusu(sayfa, QStringLiteral("DateEdit1"));
    DateEdit2 = tarihKutusu(sayfa, QStringLiteral("DateEdit2"));
    QGroupBox* kayit = kurs::lists::tarihAraligiKutusu(sayfa, U("Kayıt Tarihi"), DateEdit1, DateEdit2);
    CheckBoxSilinen = new QCheckBox(U("Kaydı Silinenler"), sayfa);
    CheckBoxSilinen->setObjectName(QStringLiteral("CheckBoxSilinen"));
    // The group spans both rows, so the date range and the check box can stand one above the other
    // beside it.
    g->addWidget(RadioGroupDurum, 0, 0, 2, 1, Qt::AlignTop);
    g->addWidget(kayit, 0, 1, Qt::AlignTop);
    g->addWidget(CheckBoxSilinen, 1, 1);
    g->setColumnStretch(2, 1);
    return sayfa;
}

QWidget* TF_OgrenciBakiyeF::sayfaAraliklar()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Araliklar"));
    auto* g = new QGridLayout(sayfa);
    // filtreDegerleri casts the item index straight to BakiyeTuru, so the items must stay in the
    // order of that enum's values.
    RadioGroupBakiye = new TRadioGrubu(QStringLiteral("RadioGroupBakiye"), QStringLiteral("Bakiye"),
                                       {QStringLiteral("Taksit Bakiyesi"), QStringLiteral("Fatura Bakiyesi"),
                                        QStringLiteral("Genel Bakiye")},
                                       int(BakiyeTuru::Genel), sayfa);
    // The same rule holds here for BakiyeYonuSecimi: adding or moving an item means changing the
    // enum and the range check in filtreDegerleri too.
    RadioBakiyeTuru = new TRadioGrubu(QStringLiteral("RadioBakiyeTuru"), U("Bakiye Türü"),
                                      {U("Borç"), QStringLiteral("Alacak"), U("Sıfır"), QStringLiteral("Hepsi")},
                                      int(BakiyeYonuSecimi::Hepsi), sayfa);
    auto* tutar = new QGroupBox(QStringLiteral("Tutar Bilgisi"), sayfa);
    auto* tl = new QGridLayout(tutar);
    RxCalcEditKPB1 = new kurs::components::TParaEdit(tutar);
    RxCalcEditKPB1->setObjectName(QStringLiteral("RxCalcEditKPB1"));
    RxCalcEditKPB2 = new kurs::components::TParaEdit(tutar);
    RxCalcEditKPB2->setObjectName(QStringLiteral("RxCalcEditKPB2"));
    tl->addWidget(etiket(tutar, QStringLiteral("Minimum")), 0, 0);
    tl->addWidget(RxCalcEditKPB1, 0, 1);
    tl->addWidget(etiket(tutar, QStringLiteral("Maximum")), 1, 0);
    tl->addWidget(RxCalcEditKPB2, 1, 1);
    auto* tarihler = new QGroupBox(QStringLiteral("Tarihler"), sayfa);
    auto* dl = new QGridLayout(tarihler);
    DateOdeme1 = tarihKutusu(tarihler, QStringLiteral("DateOdeme1"));
    DateOdeme2 = tarihKutusu(tarihler, QStringLiteral("DateOdeme2"));
    DateVade1 = tarihKutusu(tarihler, QStringLiteral("DateVade1"));
    DateVade2 = tarihKutusu(tarihler, QStringLiteral("DateVade2"));
    dl->addWidget(etiket(tarihler, U("İşlem Tarihi")), 0, 0);
    dl->addLayout(yanYana(tarihler, DateOdeme1, QStringLiteral("-"), DateOdeme2), 0, 1);
    dl->addWidget(etiket(tarihler, QStringLiteral("Vade Tarihi")), 1, 0);
    dl->addLayout(yanYana(tarihler, DateVade1, QStringLiteral("-"), DateVade2), 1, 1);
    // The list kind is not known yet, so the caption is made for an empty one; FormShow sets the
    // final caption.
    CheckBakiyeDrm = new QCheckBox(BakiyeDrmBasligi(QString(), false), this);
    CheckBakiyeDrm->setObjectName(QStringLiteral("CheckBakiyeDrm"));
    g->addWidget(RadioGroupBakiye, 0, 0, Qt::AlignTop);
    g->addWidget(RadioBakiyeTuru, 0, 1, Qt::AlignTop);
    g->addWidget(tutar, 0, 2, Qt::AlignTop);
    g->addWidget(tarihler, 0, 3, Qt::AlignTop);
    g->setColumnStretch(4, 1);
    // Kept in the status bar beside "Liste Açılışta Dolu Gelsin".
    StatusBar1->addWidget(CheckBakiyeDrm);
    return sayfa;
}

void TF_OgrenciBakiyeF::aracCubugunuKur()
{
    ToolButtonKartAc = aracDugmesi(QStringLiteral("ToolButtonKartAc"), U("Kartını Aç"), U("Kartını Aç (F8)"));
    connect(ToolButtonKartAc, &QAbstractButton::clicked, this, [this] { KartiAc(); });
    ToolButton3 = aracDugmesi(QStringLiteral("ToolButton3"), QStringLiteral("Toplu SMS"));
    connect(ToolButton3, &QAbstractButton::clicked, this, [this] { TopluSmsClick(); });
    // TaksitYaz and FaturaYaz get no click handler here. What they offer is the menu that
    // yazdirmaDugmeleriniKur attaches under the advanced report design.
    TaksitYaz = aracDugmesi(QStringLiteral("TaksitYaz"), U("Yazdır"));
    FaturaYaz = aracDugmesi(QStringLiteral("FaturaYaz"), U("Yazdır"));
}

void TF_OgrenciBakiyeF::altToplamiKur()
{
    auto* alt = new QWidget(this);
    alt->setObjectName(QStringLiteral("PanelAltToplam"));
    auto* g = new QGridLayout(alt);
    g->setContentsMargins(0, 2, 0, 2);
    // Makes one value label. The right alignment and the common minimum width let the amounts
    // stand under each other and under their right-aligned headings.
    const auto deger = [alt](const char* ad) {
        auto* l = new QLabel(alt);
        l->setObjectName(QLatin1String(ad));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        return l;
    };
    LabelTaksitBorc = deger("LabelTaksitBorc");
    LabelTaksitAlacak = deger("LabelTaksitAlacak");
    LabelTaksitBakiye = deger("LabelTaksitBakiye");
    LabelGenelBorc = deger("LabelGenelBorc");
    LabelGenelAlacak = deger("LabelGenelAlacak");
    LabelGenelBakiye = deger("LabelGenelBakiye");
    const QStringList basliklar{U("Borç"), QStringLiteral("Alacak"), QStringLiteral("Bakiye")};
    // Column 0 is kept for the row names, so heading i goes to column i + 1: "Bakiye" (i = 2)
    // stands in column 3, above both balance labels.
    for (int i = 0; i < basliklar.size(); ++i)
        g->addWidget(etiket(alt, basliklar[i]), 0, i + 1, Qt::AlignRight);
    g->addWidget(etiket(alt, QStringLiteral("Taksit")), 1, 0);
    g->addWidget(LabelTaksitBorc, 1, 1);
    g->addWidget(LabelTaksitAlacak, 1, 2);
    g->addWidget(LabelTaksitBakiye, 1, 3);
    g->addWidget(etiket(alt, QStringLiteral("Genel")), 2, 0);
    g->addWidget(LabelGenelBorc, 2, 1);
    g->addWidget(LabelGenelAlacak, 2, 2);
    g->addWidget(LabelGenelBakiye, 2, 3);
    g->setColumnStretch(4, 1);
    IzgaraAlti->addWidget(alt);
}

// Pairs each field of Arama_Q with the title shown above it. The field name is what tells columns
// apart, since the title "B/A/S" occurs twice, once for the instalment mark and once for the
// general one.
void TF_OgrenciBakiyeF::izgaraSutunlariniKur()
{
    const QList<kurs::lists::SutunTanimi> sutunlar{{"BLOGRKODU", "Kart No"},
                                                   {"DONEMI", "Dönemi"},
                                                   {"VATRAPONO", "TC Kimlik No "},
                                                   {"NUMARA", "Öğr No"},
                                                   {"ADI", "Adı"},
                                                   {"SOYADI", "Soyadı"},
                                                   {"SINIFI", "Sınıfı"},
                                                   {"BOLUMU", "Bölümü"},
                                                   {"KURSTURU", "Dado Türü"},
                                                   {"OZELKODU", "Özel Kodu"},
                                                   {"TAKSITBORC", "Taksit Borcu"},
                                                   {"TAKSITALACAK", "Taksit Ödemesi"},
                                                   {"TAKSITBAKIYE", "Taksit Bakiye"},
                                                   {"TAKSITBTR", "B/A/S"},
                                                   {"GENELBORC", "Genel Borç"},
                                                   {"GENELALACAK", "Genel Ödeme"},
                                                   {"GENELBAKIYE", "Genel Bakiye"},
                                                   {"GENELBTR", "B/A/S"},
                                                   {"FATURAYATABIBORC", "Fat. Tabi Borç"},
                                                   {"FATURAEDILEN", "Fatura Kesilen Tutar"},
                                                   {"FATURAKALAN", "Kalan Fatura Tutarı"},
                                                   {"BABAADI", "Baba Adı"},
                                                   {"N_ANAADI", "Anne Adı"},
                                                   {"EVTEL", "Ev Telefonu"},
                                                   {"ISTEL", "İş Telefonu"},
                                                   {"CEPTEL", "Cep Tel1"},
                                                   {"KAYITTARIHI", "Kayıt Tarihi"}};
    kurs::lists::sutunlariYaz(DBGrid1, sutunlar);
}

// Needs m_tur, so FormShow calls it only after the kind is set. The kind and the report design
// together decide which of the four buttons are visible; under the plain design only the special
// report button gets a menu here.
void TF_OgrenciBakiyeF::yazdirmaDugmeleriniKur()
{
    const bool gelismis = gelismisDizayn();
    const BakiyeYazdirmaDugmeleri d = BakiyeYazdirmaDugmeleriniBul(m_tur, gelismis);
    ToolButtonYazdir->setVisible(d.yazdir);
    ToolButtonOzelRapor->setVisible(d.ozelRapor);
    TaksitYaz->setVisible(d.taksitYaz);
    FaturaYaz->setVisible(d.faturaYaz);
    if (!gelismis) {
        kurs::components::OzelRaporMenusuBagla(ToolButtonOzelRapor);
        return;
    }
    // Under the advanced design this button prints too, so it takes the same caption as the
    // others.
    ToolButtonOzelRapor->setText(U("Yazdır"));
    kurs::components::YazdirMenusuBagla(ToolButtonYazdir, kYerOnEki + QStringLiteral("ToolButtonYazdir"));
    // The place name ends in "ToolButton1", which differs from the name of the member. Keep the
    // text as it is when renaming the button, as it names this menu's place.
    kurs::components::YazdirMenusuBagla(ToolButtonOzelRapor, kYerOnEki + QStringLiteral("ToolButton1"));
    kurs::components::YazdirMenusuBagla(TaksitYaz, kYerOnEki + QStringLiteral("TaksitYaz"));
    kurs::components::YazdirMenusuBagla(FaturaYaz, kYerOnEki + QStringLiteral("FaturaYaz"));
}

void TF_OgrenciBakiyeF::FormShow()
{
    // Copied first, because the title, the check box caption and the print buttons below are
    // worked out from it. With its own copy an open list keeps its kind even if the global value
    // changes for another one.
    m_tur = kurs::data::BakiyeListeTuru;
    VNFormHeader1->SetTitle(BakiyeListeBasligi(m_tur));
    izgaraSutunlariniKur();
    // Comes after the columns are written, since it works on the grid as well as on the three
    // labels.
    kurs::ui::BaslikAyarla({LabelSinifi, LabelBolumu, LabelKurs, nullptr}, DBGrid1);
    PageControl1->setCurrentIndex(0);
    Ogrenci.kombolariDoldur();
    // The service may not be set; the group box is then left unfilled and the form still opens.
    if (const auto& comboAktar = kurs::lists::listeHizmetleri().comboAktar)
        comboAktar(ComboGRUBU, QStringLiteral("G"));
    // A combo box selects its first item when it is filled from empty. Removing the choice keeps
    // the first group from becoming a filter nobody chose.
    ComboGRUBU->setCurrentIndex(-1);
    DonemleriYukle();
    const int ondalik = kurs::data::ParaOndalik();
    // The number of decimals is read at each showing, so the minimum and maximum boxes follow the
    // current money setting.
    for (kurs::components::TParaEdit* e : {RxCalcEditKPB1, RxCalcEditKPB2})
        e->setOndalik(ondalik);
    CheckBakiyeDrm->setText(BakiyeDrmBasligi(m_tur, gelismisDizayn()));
    yazdirmaDugmeleriniKur();
    ToolButton3->setEnabled(bool(topluSms)); // without the bulk SMS form: disabled
    EditAdi->setFocus();
}

void TF_OgrenciBakiyeF::DonemleriYukle()
{
    // The combo box and m_donemler are cleared together because they are read by index as a pair.
    // After the empty item at 0, item n has its key at m_donemler[n - 1].
    ComboDonemi->clear();
    m_donemler.clear();
    ComboDonemi->addItem(QString());
    // Without the data module the box holds just its empty item.
    if (D_Genel) {
        platform::db::Statement q(D_Genel->Kurs_Tr);
        q.setSql(QStringList{QStringLiteral("SELECT BLGKKODU, KAYITADI FROM GENELKAYIT"),
                             QStringLiteral("WHERE KAYITTURU = 'T' ORDER BY KAYITADI")});
        q.execute();
        while (q.fetch()) {
            // Key and name must be added in the same pass; skipping one of the two would shift the
            // keys of the terms that follow.
            m_donemler << q.value(0).toLongLong();
            ComboDonemi->addItem(q.value(1).toString());
        }
    }
    // Adding the empty item has made it the current one. Index -1 and index 0 both mean "no term"
    // to filtreDegerleri.
    ComboDonemi->setCurrentIndex(-1);
}

// ----------------------------------------------------------------- filter

OgrenciBakiyeFiltresi TF_OgrenciBakiyeF::filtreDegerleri() const
{
    OgrenciBakiyeFiltresi f;
    Ogrenci.oku(f);
    f.cepTel = EditCepTel->text();
    const int donem = ComboDonemi->currentIndex();
    // Item 3 gives m_donemler.value(2). The empty item (0) and no choice (-1) both give 0, and
    // value() also returns 0 for an index outside the list.
    f.donem = donem >= 1 ? m_donemler.value(donem - 1) : 0;
    f.grubu = ComboGRUBU->currentText();
    const int durum = RadioGroupDurum->ItemIndex();
    // With nothing chosen the index is -1, which must not be cast to the enum; it counts as "all".
    // The two groups below are guarded in the same way, with their own fallbacks.
    f.durum = durum >= 0 && durum <= 2 ? IslemDurumu(durum) : IslemDurumu::Hepsi;
    f.kayitBas = tarihDegeri(DateEdit1);
    f.kayitSon = tarihDegeri(DateEdit2);
    f.kaydiSilinenler = CheckBoxSilinen->isChecked();
    // A user without this right has their login name put into the filter as a restriction. It is
    // set here, not in a control, so it can't be changed on the filter pages.
    if (!kurs::data::YetkiVarMi(QStringLiteral("TUMKULLANICIGORME")))
        f.kisitliKullanici = kurs::data::appContext().GirisKullaniciAdi;
    const int bakiye = RadioGroupBakiye->ItemIndex();
    f.bakiye = bakiye >= 0 && bakiye <= 2 ? BakiyeTuru(bakiye) : BakiyeTuru::Genel;
    const int yon = RadioBakiyeTuru->ItemIndex();
    f.yon = yon >= 0 && yon <= 3 ? BakiyeYonuSecimi(yon) : BakiyeYonuSecimi::Hepsi;
    f.enAz = RxCalcEditKPB1->deger();
    f.enCok = RxCalcEditKPB2->deger();
    f.bakiyesiOlanlar = CheckBakiyeDrm->isChecked();
    f.islemBas = tarihDegeri(DateOdeme1);
    f.islemSon = tarihDegeri(DateOdeme2);
    f.vadeBas = tarihDegeri(DateVade1);
    f.vadeSon = tarihDegeri(DateVade2);
    f.siralama = siralamaSatiri();
    // The decimals travel with the filter, so the list and the totals are built with the same
    // number.
    f.ondalik = kurs::data::ParaOndalik();
    return f;
}

// Although const, it stores the filter it used; that is why m_listelenenFiltre is mutable. Calling
// it replaces the snapshot from which the next totals are made.
QStringList TF_OgrenciBakiyeF::sorguSatirlari() const
{
    m_listelenenFiltre = filtreDegerleri();
    return OgrenciBakiyeListeSorgusu(m_listelenenFiltre);
}

// Uses the stored filter, not the boxes, so a box changed after the search can't make the footer
// differ from the listed rows. It depends on sorguSatirlari having run before the list was opened.
void TF_OgrenciBakiyeF::altToplamiAc()
{
    AltToplam_Q->close();
    AltToplam_Q->setSql(OgrenciBakiyeAltToplamSorgusu(m_listelenenFiltre));
    AltToplam_Q->open();
    paraBicimleri(*AltToplam_Q);
    const QString bicim = kurs::data::ParaBicimi();
    // The labels show plain text, so the field's display format doesn't reach them and the amount
    // is formatted here with the same pattern.
    const auto para = [&](const char* alan) {
        return platform::text::formatFloat(bicim, AltToplam_Q->field(QLatin1String(alan))->asFloat());
    };
    const auto metin = [&](const char* alan) { return AltToplam_Q->field(QLatin1String(alan))->asString(); };
    LabelTaksitBorc->setText(para("TAKSITBORC"));
    LabelTaksitAlacak->setText(para("TAKSITALACAK"));
    // The mark after the amount tells the direction of the balance, and comes from the query like
    // the amount itself.
    LabelTaksitBakiye->setText(para("TAKSITBAKIYE") + QLatin1Char(' ') + metin("TAKSITBTR"));
    LabelGenelBorc->setText(para("GENELBORC"));
    LabelGenelAlacak->setText(para("GENELALACAK"));
    LabelGenelBakiye->setText(para("GENELBAKIYE") + QLatin1Char(' ') + metin("GENELBTR"));
    // The count comes from the totals query, so the rows of the list needn't be counted here.
    StatusKayitSayisi->setText(metin("KAYITSAYISI"));
}

void TF_OgrenciBakiyeF::Temizle()
{
    Ogrenci.temizle(true);
    EditCepTel->clear();
    // Index -1 removes the choice; an editable box may also hold typed text, which has to be
    // emptied separately because the filter reads the group as text.
    for (QComboBox* c : {ComboDonemi, ComboGRUBU}) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(QString());
    }
    RadioGroupBakiye->setItemIndex(int(BakiyeTuru::Genel));
    RadioBakiyeTuru->setItemIndex(int(BakiyeYonuSecimi::Hepsi));
    // Clearing goes back to this status and not to "all", so a cleared form still filters by
    // status.
    RadioGroupDurum->setItemIndex(int(IslemDurumu::Bitmedi));
    RxCalcEditKPB1->setDeger(0);
    RxCalcEditKPB2->setDeger(0);
    // kBosTarih is the value these boxes hold for "no date"; both ends of all three ranges go back
    // to it.
    for (QDateEdit* d : {DateEdit1, DateEdit2, DateOdeme1, DateOdeme2, DateVade1, DateVade2})
        d->setDate(kBosTarih);
    CheckBoxSilinen->setChecked(false);
}

// ---------------------------------------------------------------- actions

void TF_OgrenciBakiyeF::KartiAc()
{
    // An empty list gives key 0, so it takes the same way out as a row without a usable key: a
    // balloon at the grid and no card.
    const qint64 anahtar = listeDoluMu() ? Arama_Q->field(kAnahtar)->asLargeInt() : 0;
    if (anahtar <= 0) {
        kurs::data::BilgiBalonu(kurs::lists::kListeBosMesaji, 0, DBGrid1);
        return;
    }
    kurs::students::TK_OgrenciF kart(this);
    kurs::ui::FormuHazirla(&kart);
    // If the student can't be loaded, the method ends before the shared page number is touched.
    if (!kart.OgrenciYukle(QString(), Arama_Q, double(anahtar)))
        return;
    // The page is handed over through a shared variable, so it must be set before the card is
    // shown. The guard puts it back to 0 on every way out, so that a card opened later doesn't
    // inherit this list's page.
    kurs::students::OgrenciKartSayfasi = BakiyeKartSayfasi(m_tur);
    const auto sonra = qScopeGuard([] { kurs::students::OgrenciKartSayfasi = 0; });
    kart.showModal();
}

void TF_OgrenciBakiyeF::YazdirClick()
{
    if (gelismisDizayn())
        return; // the button drops down the custom report menu
    // Reached only under the plain design. The same test in yazdirmaDugmeleriniKur decides whether
    // the button gets a menu, so a click never does both. If the report service is not set,
    // nothing happens.
    if (const auto& yukle = kurs::lists::listeHizmetleri().ozelRaporYukle)
        yukle(kurs::data::DizaynDizini() + BakiyeOzelRaporDosyasi(m_tur), 0, 0);
}

void TF_OgrenciBakiyeF::TopluSmsClick()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kurs::lists::kListeBosMesaji);
        return;
    }
    // The button is disabled when there is no routine, but this method is public and can be called
    // directly; calling an empty std::function would throw.
    if (topluSms)
        topluSms(kurs::lists::listeAnahtarlari(*Arama_Q, kAnahtar));
}

} // namespace kurs::accounting::balances
