/*
 * Builds the student list window and runs what is done from it: filtering, printing, bulk
 * messages, bulk update and lesson transfer. The constructor makes the controls once; FormShow
 * fills them from the database and lets gorunumuUygula fit them to the kind of list asked for. A
 * search collects the controls into an OgrenciFiltresi, from which the query lines are made. Bulk
 * update and lesson transfer start from listelenenSorgu. m_gorunum decides how the print buttons
 * behave, and m_guncellenen holds the field a bulk update was prepared for. The data module may be
 * absent, so its users test D_Genel first.
 */
#include "kurs/students/list/F_OgrenciF.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/customfields/VNOzelAlan.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/GenelRutinler.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/rules/OgrenciKurallari.h"
#include "kurs/lists/AnahtarGruplari.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/lists/SatirDegisimi.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/ui/windows/BeklemePaneli.h"
#include "kurs/ui/filters/FiltreToplama.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::students {

using kurs::components::TVnWinButton;
using kurs::data::D_Genel;

// Points to the form constructed last. The constructor sets it as its final step and the
// destructor clears it, so it is null while no such form exists.
TF_OgrenciF* F_OgrenciF = nullptr;

// Made on the first call and kept until the program ends. Its entries are functions that may be
// unset, so each caller tests one before calling it.
OgrenciListesiHizmetleri& ogrenciListesiHizmetleri()
{
    static OgrenciListesiHizmetleri hizmetler;
    return hizmetler;
}

namespace {

using kurs::lists::etiket;
using kurs::lists::isDurumuGrubu;
using kurs::lists::islemDurumuGrubu;
using kurs::lists::kBosTarih;
using kurs::lists::satirKutusu;
using kurs::lists::sertifikaDurumuGrubu;
using kurs::lists::siralamaKutulariniKur;
using kurs::lists::tarihDegeri;
using kurs::lists::tarihKutusu;
using kurs::lists::TRadioGrubu;
using kurs::lists::ucluSecim;
using kurs::lists::yaziliKutu;

using platform::text::U;

const QString kFormAdi = QStringLiteral("F_OgrenciF");
const QString kAnahtar = QStringLiteral("BLOGRKODU");

// Runs while the base class is being constructed, before this form has members of its own, hence a
// free function. It gives null without the data module.
platform::db::DataSet* listeVerisi()
{
    return D_Genel ? &D_Genel->OgrenciAra2_Ds : nullptr;
}

platform::db::DataSource* listeKaynagi()
{
    return D_Genel ? D_Genel->dataSource(QStringLiteral("OgrenciAra2_S")) : nullptr;
}

// The terms (look-up kind "T") by name, with their keys.
QList<std::pair<qint64, QString>> donemler()
{
    // Stays empty without the data module. Otherwise it holds key and name pairs in name order,
    // which both the filter's term box and the bulk update's value box follow.
    QList<std::pair<qint64, QString>> sonuc;
    if (!D_Genel)
        return sonuc;
    platform::db::Statement q(D_Genel->Kurs_Tr);
    q.setSql(QStringList{QStringLiteral("SELECT BLGKKODU, KAYITADI FROM GENELKAYIT"),
                         QStringLiteral("WHERE KAYITTURU = 'T' ORDER BY KAYITADI")});
    q.execute();
    while (q.fetch())
        sonuc.append({q.value(0).toLongLong(), q.value(1).toString()});
    return sonuc;
}

// A missing module, a closed settings table and an absent column all give 0, the same as an exam
// without weight.
double ayarOrani(const char* sutun)
{
    if (!D_Genel || !D_Genel->Ayar_Ds.isActive())
        return 0;
    const platform::db::Field* f = D_Genel->Ayar_Ds.findField(QString::fromLatin1(sutun));
    return f ? f->asFloat() : 0;
}

bool gelismisDizayn()
{
    return D_Genel && D_Genel->DizaynliRaporlar();
}

} // namespace

// ------------------------------------------------------------------- form

TF_OgrenciF::TF_OgrenciF(QWidget* parent)
    : TListeFormu(kFormAdi, U("Öğrenci Arama"), listeVerisi(), listeKaynagi(), parent)
{
    // The order of the tabs matters: FormShow goes back to index 0, which has to stay the first
    // filter page.
    PageControl1->addTab(sayfaFiltre(), QStringLiteral("Filtre"));
    PageControl1->addTab(sayfaFiltre2(), QStringLiteral("Filtre_2"));
    PageControl1->addTab(sayfaSiralama(), U("Sıralama"));
    PageControl1->addTab(sayfaYetkili(), QStringLiteral("Yetkili"));
    TabSheetOzelAlan = new QWidget(PageControl1);
    TabSheetOzelAlan->setObjectName(QStringLiteral("TabSheetOzelAlan"));
    VNOzelAlan1 = nullptr;
    // The custom-field control needs both the data module and the right to see such fields.
    // Without them VNOzelAlan1 stays null and the tab is not added.
    if (D_Genel && kurs::data::YetkiVarMi(QStringLiteral("OGRN_OZELALAN_GORME"))) {
        VNOzelAlan1 = new kurs::components::TVNOzelAlan(TabSheetOzelAlan);
        VNOzelAlan1->setObjectName(QStringLiteral("VNOzelAlan1"));
        VNOzelAlan1->setModulKodu(QStringLiteral("OGRENCI"));
        VNOzelAlan1->setOzelAlanTipi(kurs::components::aotFiltre);
        VNOzelAlan1->setDataSource(listeKaynagi());
        VNOzelAlan1->setQueryGrup(&D_Genel->OzelGrup_Q);
        VNOzelAlan1->setQueryAlan(&D_Genel->OzelAlan_Q);
        VNOzelAlan1->SetAyarButonVisible(false);
        // Activated last, once the module code, the type, the data source and both queries are
        // set.
        VNOzelAlan1->setActive(true);
        (new QVBoxLayout(TabSheetOzelAlan))->addWidget(VNOzelAlan1);
        PageControl1->addTab(TabSheetOzelAlan, U("Özel Alan"));
    }
    aracCubugunuKur();
    guncellemePaneliniKur();
    // The boxes named here belong to the filter page, so this has to come after sayfaFiltre has
    // run.
    kurs::lists::odakSirasiniKur(
        {EditBABAADI, EditISYERI, EditOZELKOD[0], EditOZELKOD[1], EditOZELKOD[2], EditVATRAPONO, EditCEPTEL});

    // The exam lessons of the current student below the grid, its photograph beside it.
    PanelSinav = new QWidget(this);
    PanelSinav->setObjectName(QStringLiteral("PanelSinav"));
    auto* sinavIzgarasi = new kurs::components::TVNRXDBGrid(PanelSinav);
    sinavIzgarasi->setObjectName(QStringLiteral("DBGridSinav"));
    sinavIzgarasi->setReadOnly(true);
    // The lesson and its marks under the staff's words; the keys stay out of sight.
    struct SinavSutunu {
        const char* alan;
        const char* baslik;
    };
    static constexpr SinavSutunu kSinavSutunlari[] = {
        {"SINIFKODU", "Sınıf Adı"},     {"DERSADI", "Ders Adı"},       {"GRUPADI", "Grup Adı"},
        {"DERS_TARIHI", "Ders Tarihi"}, {"ARASINAV", "Ara Sınav-1"},   {"ARASINAV_2", "Ara Sınav-2"},
        {"FINAL", "Final"},             {"BUTUNLEME", "Bütünleme"},    {"SONUC", "Sonuç"},
    };
    // The columns are added between BeginUpdate and EndUpdate, so the grid takes them as one
    // change.
    sinavIzgarasi->Columns().BeginUpdate();
    for (const SinavSutunu& s : kSinavSutunlari) {
        const QString baslik = U(s.baslik);
        // The width is the heading's own width in the grid's font plus 24 pixels, so the headings
        // are readable before any row is loaded.
        sinavIzgarasi->Columns().Add(QLatin1String(s.alan), baslik,
                                     sinavIzgarasi->fontMetrics().horizontalAdvance(baslik) + 24);
    }
    sinavIzgarasi->Columns().EndUpdate();
    if (D_Genel)
        sinavIzgarasi->setDataSource(D_Genel->dataSource(QStringLiteral("SinavBil_Q_S")));
    kurs::components::IzgaraMenusuBagla(sinavIzgarasi);
    (new QVBoxLayout(PanelSinav))->addWidget(sinavIzgarasi);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(96, 120);
    Image1->setFrameShape(QFrame::Box);
    // Caps the exam panel so that it cannot take the main grid's room.
    PanelSinav->setMaximumHeight(160);
    IzgaraAlti->addWidget(PanelSinav);
    IzgaraYani->addWidget(Image1, 0, Qt::AlignTop);
    if (D_Genel) {
        if (platform::db::DataSource* resim = D_Genel->dataSource(QStringLiteral("Rx_OgrAraRes_S"))) {
            // Shows the photo of the row now in the table. A closed or empty table, or bytes that
            // are not a readable picture, leaves the pixmap null, which clears the previous
            // student's photo.
            const auto goster = [this] {
                const auto& rx = D_Genel->Rx_OgrAraRes;
                QPixmap p;
                if (rx.isActive() && !rx.isEmpty())
                    p.loadFromData(rx.fieldValue(QStringLiteral("RESIM")).toByteArray());
                Image1->setPixmap(p);
            };
            // Both signals are needed, since the picture can change with the data as well as with
            // the current record. Passing the form as context ends the connections with the form,
            // while the data source belongs to the module.
            connect(resim, &platform::db::DataSource::dataChanged, this, goster);
            connect(resim, &platform::db::DataSource::recordChanged, this, goster);
        }
    }

    durumuSakla(CheckBoxTERS);
    for (QRadioButton* r : RadioSIRALAMA->findChildren<QRadioButton*>())
        durumuSakla(r);
    durumuSakla(CheckBoxOgrSinav);
    F_OgrenciF = this;
}

TF_OgrenciF::~TF_OgrenciF()
{
    // A newer form may have taken the pointer over in the meantime; then it must not be cleared
    // here.
    if (F_OgrenciF == this)
        F_OgrenciF = nullptr;
}

// The size set for reports wins, but only when both width and height are given. With just one of
// them, the photo label's own size is used, and without a label the result is an invalid QSize.
QSize TF_OgrenciF::fotografBoyutu() const
{
    const QVariant genislik = property(kurs::data::kRaporResimGenisligi);
    const QVariant yukseklik = property(kurs::data::kRaporResimYuksekligi);
    if (genislik.isValid() && yukseklik.isValid())
        return {genislik.toInt(), yukseklik.toInt()};
    const auto* resim = findChild<QLabel*>(kurs::data::kFotograf);
    return resim ? resim->size() : QSize();
}

bool TF_OgrenciF::sinavIsaretli() const
{
    // Looked up by object name, so this text must match the name given in sayfaFiltre. A missing
    // box counts as not checked.
    const auto* kutu = findChild<QAbstractButton*>(QStringLiteral("CheckBoxOgrSinav"));
    return kutu && kutu->isChecked();
}

QWidget* TF_OgrenciF::sayfaFiltre()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Filtre"));
    auto* g = new QGridLayout(sayfa);
    // Comes before the layout code, which places EditADI, LabelBOLUMU and the other shared
    // controls without making them here.
    Ogrenci.kur(sayfa, kurs::lists::buyukHarfliKutuAdlari());
    EditCEPTEL = satirKutusu(sayfa, QStringLiteral("EditCEPTEL"));
    ComboGRUBU = yaziliKutu(sayfa, QStringLiteral("ComboGRUBU"));
    ComboCINSIYET = new QComboBox(sayfa);
    ComboCINSIYET->setObjectName(QStringLiteral("ComboCINSIYET"));
    // Index 0 is an empty text, meaning no gender chosen; Temizle returns to it.
    ComboCINSIYET->addItems({QString(), QStringLiteral("Erkek"), U("Kadın")});
    ComboDONEMI = new kurs::components::TVnFiltreComboBox(sayfa);
    ComboDONEMI->setObjectName(QStringLiteral("ComboDONEMI"));
    // The entries of this box carry SQL conditions instead of plain values; DonemleriYukle
    // supplies them.
    ComboDONEMI->setF_SQLCode(true);
    DateDOGUM1 = tarihKutusu(sayfa, QStringLiteral("DateDOGUM1"));
    DateDOGUM2 = tarihKutusu(sayfa, QStringLiteral("DateDOGUM2"));
    CheckBoxOgrSinav = new QCheckBox(U("Gireceği Sinavlar Görünsün"), sayfa);
    CheckBoxOgrSinav->setObjectName(QStringLiteral("CheckBoxOgrSinav"));
    // PanelSinav is made later in the constructor, so the box must not be toggled before that.
    connect(CheckBoxOgrSinav, &QCheckBox::toggled, this, [this](bool acik) { PanelSinav->setVisible(acik); });

    g->addWidget(etiket(sayfa, QStringLiteral("Bil Kodu")), 0, 0);
    g->addLayout(Ogrenci.bilKoduAraligi(sayfa), 0, 1);
    const QList<std::pair<QString, QWidget*>> sol{{U("Adı"), EditADI},
                                                  {U("Soyadı"), EditSOYADI},
                                                  {U("Baba Adı"), EditBABAADI},
                                                  {U("İşyeri"), EditISYERI},
                                                  {U("Özel Kodu 1"), EditOZELKOD[0]},
                                                  {U("Özel Kodu 2"), EditOZELKOD[1]},
                                                  {U("Özel Kodu 3"), EditOZELKOD[2]}};
    // Row 0 is taken by the key range, so the seven boxes go to rows 1 to 7.
    for (int i = 0; i < sol.size(); ++i) {
        g->addWidget(etiket(sayfa, sol[i].first), i + 1, 0);
        g->addWidget(sol[i].second, i + 1, 1);
    }
    const QList<std::pair<QWidget*, QWidget*>> sag{{etiket(sayfa, U("TC Kimlik")), EditVATRAPONO},
                                                   {etiket(sayfa, U("Cep Telefonu")), EditCEPTEL},
                                                   {LabelBOLUMU, ComboBOLUMU},
                                                   {LabelSINIFI, ComboSINIFI},
                                                   {LabelKURS_TURU, ComboKURSTURU},
                                                   {etiket(sayfa, U("Grubu")), ComboGRUBU},
                                                   {etiket(sayfa, U("Cinsiyeti")), ComboCINSIYET},
                                                   {etiket(sayfa, U("Dönemi")), ComboDONEMI}};
    // The right-hand side has no range box and starts at row 0; its eight entries end level with
    // the left side at row 7.
    for (int i = 0; i < sag.size(); ++i) {
        g->addWidget(sag[i].first, i, 2);
        g->addWidget(sag[i].second, i, 3);
    }
    // Spans rows 0 to 2, which is why the exam check box below goes to row 3.
    g->addWidget(kurs::lists::tarihAraligiKutusu(sayfa, U("Doğum Tarihi"), DateDOGUM1, DateDOGUM2), 0, 4, 3,
                 1);
    g->addWidget(CheckBoxOgrSinav, 3, 4);
    // The empty last column takes the spare width, so the boxes do not stretch with the window.
    g->setColumnStretch(5, 1);
    return sayfa;
}

QWidget* TF_OgrenciF::sayfaFiltre2()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Filtre_2"));
    auto* g = new QGridLayout(sayfa);
    DateKAYIT1 = tarihKutusu(sayfa, QStringLiteral("DateKAYIT1"));
    DateKAYIT2 = tarihKutusu(sayfa, QStringLiteral("DateKAYIT2"));
    QGroupBox* kayit = kurs::lists::tarihAraligiKutusu(sayfa, U("Kayıt Tarihi"), DateKAYIT1, DateKAYIT2);
    // The order of the captions is the meaning of the index: 2 is "Hepsi", the starting choice
    // here and the one Temizle sets.
    const QStringList olanlar{QStringLiteral("Olanlar"), QStringLiteral("Olmayanlar"),
                              QStringLiteral("Hepsi")};
    RadioISLEM = islemDurumuGrubu(sayfa, QStringLiteral("RadioISLEM"), U("İşlem Durumu"));
    RadioSERTIFIKA = sertifikaDurumuGrubu(sayfa);
    RadioIS = isDurumuGrubu(sayfa, QStringLiteral("RadioIS"), U("İş Durumu"));
    RadioEMAIL =
        new TRadioGrubu(QStringLiteral("RadioEMAIL"), QStringLiteral("E-Mail Adresi"), olanlar, 2, sayfa);
    RadioICRA = new TRadioGrubu(QStringLiteral("RadioICRA"), U("İcra Durumu"), olanlar, 2, sayfa);
    RadioSINAV = new kurs::components::TVnFiltreRadioGroup(sayfa);
    RadioSINAV->setObjectName(QStringLiteral("RadioSINAV"));
    RadioSINAV->setTitle(U("Sınav Durumu"));
    // Its condition is built by the list's query, not by the generic collector.
    RadioSINAV->setF_FiltreGrubu(QStringLiteral("EKLEME"));
    CheckBoxKAYDISILINDI = new QCheckBox(U("Kaydı Silinenler"), sayfa);
    CheckBoxKAYDISILINDI->setObjectName(QStringLiteral("CheckBoxKAYDISILINDI"));
    g->addWidget(kayit, 0, 0);
    g->addWidget(CheckBoxKAYDISILINDI, 1, 0);
    g->addWidget(RadioISLEM, 0, 1, 2, 1);
    g->addWidget(RadioSERTIFIKA, 0, 2, 2, 1);
    g->addWidget(RadioIS, 0, 3, 2, 1);
    g->addWidget(RadioEMAIL, 0, 4, 2, 1);
    g->addWidget(RadioICRA, 0, 5, 2, 1);
    g->addWidget(RadioSINAV, 0, 6, 2, 1);
    g->setColumnStretch(7, 1);
    return sayfa;
}

QWidget* TF_OgrenciF::sayfaSiralama()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Siralama"));
    // The first order is chosen at the start. filtreDegerleri passes on only the index, so the
    // captions must stay in the order the query expects.
    std::tie(RadioSIRALAMA, CheckBoxTERS) = siralamaKutulariniKur(
        sayfa, QStringLiteral("RadioSIRALAMA"), siralamaBasliklari(), 0, QStringLiteral("CheckBoxTERS"));
    return sayfa;
}

QWidget* TF_OgrenciF::sayfaYetkili()
{
    TabSheetYetkili = new QWidget(PageControl1);
    TabSheetYetkili->setObjectName(QStringLiteral("TabSheetYetkili"));
    // The two boxes come from a shared helper and are filled later, in FormShow, once the user's
    // rights are known.
    std::tie(ComboKAYDEDEN, ComboDUZENLEYEN) =
        kurs::lists::yetkiliKutulariniKur(TabSheetYetkili, kurs::lists::YetkiliDuzeni::Izgara, 0, 15);
    return TabSheetYetkili;
}

void TF_OgrenciF::aracCubugunuKur()
{
    ToolButtonKartAc =
        aracDugmesi(QStringLiteral("ToolButtonKartAc"), U("Kartını Aç"), U("Cari Kartını Aç (F8)"));
    ToolButtonSMS = aracDugmesi(QStringLiteral("ToolButtonSMS"), QStringLiteral("Toplu SMS"));
    ToolButtonMail = aracDugmesi(QStringLiteral("ToolButtonMail"), QStringLiteral("Toplu Mail"));
    ToolButtonListeRaporu =
        aracDugmesi(QStringLiteral("ToolButtonListeRaporu"), U("Özel Yazdır"), U("Özel Rapor"));
    ToolButtonADRES = aracDugmesi(QStringLiteral("ToolButtonADRES"), U("Yazdır"));
    ToolButtonDOGUM = aracDugmesi(QStringLiteral("ToolButtonDOGUM"), U("Yazdır"));
    ToolButtonREFERANS = aracDugmesi(QStringLiteral("ToolButtonREFERANS"), U("Yazdır"));
    ToolButtonBELGE = aracDugmesi(QStringLiteral("ToolButtonBELGE"), QStringLiteral("Sertifika"),
                                  U("Dado Bitirme Belgesi"));
    ToolButtonOzRapAyar = aracDugmesi(QStringLiteral("ToolButtonOzRapAyar"), U("ÖzRap. Ayar"));
    ToolButtonSINAV =
        aracDugmesi(QStringLiteral("ToolButtonSINAV"), U("Sınav Belg."), U("Sınav Giriş Belgesi Yazdır"));
    ToolButtonGuncelle = aracDugmesi(QStringLiteral("ToolButtonGuncelle"), U("Güncelle"));
    // These start hidden; gorunumuUygula shows the ones the kind of list asks for.
    for (QToolButton* b : {ToolButtonADRES, ToolButtonDOGUM, ToolButtonREFERANS})
        b->hide();
    connect(ToolButtonKartAc, &QAbstractButton::clicked, this, [this] { KartiAc(); });
    connect(ToolButtonSMS, &QAbstractButton::clicked, this, [this] { TopluSmsClick(); });
    connect(ToolButtonMail, &QAbstractButton::clicked, this, [this] { TopluMailClick(); });
    // Without the bulk SMS or mail form the button stays disabled rather than do nothing.
    ToolButtonSMS->setEnabled(bool(ogrenciListesiHizmetleri().topluSms));
    // Decided once, here, so the services have to be installed before the form is constructed.
    ToolButtonMail->setEnabled(bool(ogrenciListesiHizmetleri().topluMail));
    // m_gorunum is set only when the form is shown, so the test is made at the click. With a print
    // menu bound, the menu does the printing and the click must not print a second time.
    connect(ToolButtonListeRaporu, &QAbstractButton::clicked, this, [this] {
        if (!m_gorunum.yazdirMenusu)
            ListeRaporuYazdir();
    });
    connect(ToolButtonOzRapAyar, &QAbstractButton::clicked, this, [] {
        if (kurs::lists::listeHizmetleri().ozelRaporAyarlari)
            kurs::lists::listeHizmetleri().ozelRaporAyarlari();
    });
    // These two have their menus in each mode. The other print buttons get one in gorunumuUygula,
    // and only when the mode calls for it.
    kurs::components::YazdirMenusuBagla(ToolButtonBELGE, QStringLiteral("F_OgrenciF_ToolButtonBELGE"));
    kurs::components::YazdirMenusuBagla(ToolButtonSINAV, QStringLiteral("F_OgrenciF_ToolButtonSINAV"));

    MenuGuncelle = new QMenu(this);
    MenuGuncelle->setObjectName(QStringLiteral("MenuGuncelle"));
    // Each action captures its own copy of the field; the loop variable is gone by the time the
    // menu is used.
    for (GuncellemeAlani alan :
         {GuncellemeAlani::Sinif, GuncellemeAlani::Bolum, GuncellemeAlani::Donem, GuncellemeAlani::KursTuru})
        MenuGuncelle->addAction(guncellemeTanimi(alan).menuBasligi, this,
                                [this, alan] { GuncellemeMenusu(alan); });
    MenuGuncelle->addSeparator();
    // The flag is the difference: false passes on the whole list, true narrows it to the selected
    // rows first.
    MenuGuncelle->addAction(QStringLiteral("Listedekilere Ders Aktar"), this, [this] { DersAktar(false); });
    MenuGuncelle->addAction(U("Seçili Kayıtlara Ders Aktar"), this, [this] { DersAktar(true); });
    ToolButtonGuncelle->setMenu(MenuGuncelle);
    // The button has no action of its own, so a click opens the menu at once.
    ToolButtonGuncelle->setPopupMode(QToolButton::InstantPopup);

    // The confirm and cancel pair for a list opened to pick students for lessons. "Tamam" does the
    // same as the menu's transfer of the selected rows, and "Vazgeç" closes with mrCancel.
    PanelAktarma = new QWidget(this);
    PanelAktarma->setObjectName(QStringLiteral("PanelAktarma"));
    auto* tamam = new TVnWinButton(PanelAktarma);
    tamam->setObjectName(QStringLiteral("BtnAktarTamam"));
    tamam->setText(QStringLiteral("Tamam"));
    auto* vazgec = new TVnWinButton(PanelAktarma);
    vazgec->setObjectName(QStringLiteral("BtnAktarVazgec"));
    vazgec->setText(U("Vazgeç"));
    connect(tamam, &QAbstractButton::clicked, this, [this] { DersAktar(true); });
    setButtonResult(vazgec, platform::ui::mrCancel);
    auto* al = new QHBoxLayout(PanelAktarma);
    al->addWidget(tamam);
    al->addWidget(vazgec);
    // The place is counted from the end: the panel goes in before the last three items of the bar.
    // Adding or removing items at the end moves it.
    AracCubugu->insertWidget(AracCubugu->count() - 3, PanelAktarma);
    PanelAktarma->hide();
}

// The panel is built once and kept hidden; GuncellemeMenusu fills it and shows it in a form of its
// own.
void TF_OgrenciF::guncellemePaneliniKur()
{
    PanelGuncelle = new QWidget(this);
    PanelGuncelle->setObjectName(QStringLiteral("PanelGuncelle"));
    ComboYeniDeger = new QComboBox(PanelGuncelle);
    ComboYeniDeger->setObjectName(QStringLiteral("ComboYeniDeger"));
    BtnGuncelle = new TVnWinButton(PanelGuncelle);
    BtnGuncelle->setObjectName(QStringLiteral("BtnGuncelle"));
    BtnGuncelle->setText(U("Güncelle"));
    BtnGuncelleVazgec = new TVnWinButton(PanelGuncelle);
    BtnGuncelleVazgec->setObjectName(QStringLiteral("BtnGuncelleVazgec"));
    BtnGuncelleVazgec->setText(U("Vazgeç"));
    ProgressBar1 = new QProgressBar(PanelGuncelle);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    connect(BtnGuncelle, &QAbstractButton::clicked, this, [this] { BtnGuncelleClick(); });
    connect(BtnGuncelleVazgec, &QAbstractButton::clicked, PanelGuncelle, [this] {
        // While the panel is shown in its own form, window() is that form and is closed. If the
        // panel still sits in the list, window() is the list itself, which must stay open.
        if (QWidget* pencere = PanelGuncelle->window(); pencere != this)
            pencere->close();
    });
    auto* g = new QGridLayout(PanelGuncelle);
    g->addWidget(etiket(PanelGuncelle, U("Yeni Değer"), QStringLiteral("LabelYeniDeger")), 0, 0);
    g->addWidget(ComboYeniDeger, 0, 1, 1, 2);
    g->addWidget(BtnGuncelle, 1, 1);
    g->addWidget(BtnGuncelleVazgec, 1, 2);
    g->addWidget(ProgressBar1, 2, 0, 1, 3);
    PanelGuncelle->hide();
}

// ---------------------------------------------------------------- showing

bool TF_OgrenciF::yoneticiMi() const
{
    // Without a login object the user counts as not an administrator.
    const auto* giris = kurs::data::appContext().VnKPassword1;
    return giris && giris->IsAdmin;
}

// The options depend on the weights in the settings: an absent weight is passed on as 0. The list
// is kept beside the radio group because the filter reads the chosen index as a position in it, so
// both have to be rebuilt together.
void TF_OgrenciF::sinavSecenekleriniKur()
{
    m_sinavSecenekleri =
        sinavSecenekleri(ayarOrani("VIZEORAN"), ayarOrani("VIZEORAN_2"), ayarOrani("FINALORAN"));
    QStringList basliklar;
    for (const SinavSecenegi& s : std::as_const(m_sinavSecenekleri))
        basliklar << s.baslik;
    RadioSINAV->setItems(basliklar);
    RadioSINAV->setItemIndex(0);
}

void TF_OgrenciF::izgaraSutunlariniKur()
{
    static const char* const sutunlar[][2] = {{"BLOGRKODU", "Bil. Kodu"},
                                              {"NUMARA", "Öğrenci No"},
                                              {"ADI", "Adı"},
                                              {"SOYADI", "Soyadı"},
                                              {"SINIFI", "Sınıfı"},
                                              {"BOLUMU", "Bölümü"},
                                              {"KURSTURU", "Dado Türü"},
                                              {"DONEMI_STR", "Dönemi"},
                                              {"VATRAPONO", "TC Kimlik"},
                                              {"CEPTEL", "Cep Telefonu"},
                                              {"EVTEL", "Ev Telefonu"},
                                              {"EMAIL", "E-Mail"},
                                              {"DOGUMYERI", "Doğum Yeri"},
                                              {"DOGUMTARIHI", "Doğum Tarihi"},
                                              {"CINSIYET", "Cinsiyeti"},
                                              {"KAYITTARIHI", "Kayıt Tarihi"},
                                              {"EVADRESI", "Ev Adresi"},
                                              {"REFERANS", "Referans"},
                                              {"ICRA_DRM_STR", "İcra Durumu"},
                                              {"KAYDEDEN", "Kaydeden"},
                                              {"DUZENLEYEN", "Düzenleyen"},
                                              {"ONAY_KODU", "Onay Kodu"}};
    auto& kolonlar = DBGrid1->Columns();
    kolonlar.BeginUpdate();
    // FormShow may run more than once; without this the columns would be added again each time.
    kolonlar.Clear();
    for (const auto& s : sutunlar)
        kolonlar.Add(QString::fromLatin1(s[0]), U(s[1]));
    // The ten document columns get numbered headings first. FormShow then hands the same field
    // names to AyarSutunBasliklari, so the names in the two places must match.
    for (int i = 1; i <= 10; ++i)
        kolonlar.Add(QStringLiteral("EVRAK%1_STR").arg(i), QStringLiteral("Evrak %1").arg(i));
    kolonlar.EndUpdate();
}

// The order counts: the grid's columns have to exist before their headings and the staff columns
// are adjusted, and the exam options and terms are loaded before the mode is applied.
void TF_OgrenciF::FormShow()
{
    PanelSinav->setVisible(CheckBoxOgrSinav->isChecked());
    izgaraSutunlariniKur();
    if (D_Genel) {
        kurs::ui::BaslikAyarla({LabelSINIFI, LabelBOLUMU, LabelKURS_TURU, nullptr}, DBGrid1);
        sinavSecenekleriniKur();
        QStringList gruplar;
        kurs::data::KayitTuruAdlari(gruplar, QStringLiteral("G"), true);
        ComboGRUBU->clear();
        ComboGRUBU->addItems(gruplar);
        QStringList evraklar;
        for (int i = 1; i <= 10; ++i)
            evraklar << QStringLiteral("EVRAK%1_STR").arg(i);
        kurs::ui::AyarSutunBasliklari(DBGrid1, evraklar);
        DonemleriYukle();
    }
    PageControl1->setCurrentIndex(0);
    kurs::ui::YetkiliAlanlariAyarla(ComboKAYDEDEN, ComboDUZENLEYEN, TabSheetYetkili, DBGrid1, yoneticiMi());
    // Comes after the staff boxes are set up, so that the form opens without a staff filter.
    for (QComboBox* c : {ComboKAYDEDEN, ComboDUZENLEYEN})
        c->setCurrentIndex(-1);
    Ogrenci.kombolariDoldur();
    ComboGRUBU->setCurrentIndex(-1);
    // Runs after the boxes are filled, so that the choices a titled list makes, such as its
    // certificate state, are not overwritten.
    gorunumuUygula();
    EditADI->setFocus();
}

void TF_OgrenciF::gorunumuUygula()
{
    auto& ctx = kurs::data::appContext();
    m_gorunum = listeGorunumu(ctx.ListeTuru, OgrenciListeBasligi, OgrenciSecimModu, gelismisDizayn());
    // A list opened without a title takes the header's own. The result is stored, because the
    // report choice goes by m_gorunum.baslik.
    if (OgrenciListeBasligi.isEmpty())
        m_gorunum.baslik = VNFormHeader1->Title();
    VNFormHeader1->SetTitle(m_gorunum.baslik);
    if (m_gorunum.genelListeResmi)
        VNFormHeader1->setImageIndex(91);
    PanelAktarma->setVisible(m_gorunum.aktarmaPaneli);
    // These states are optional: a mode that names none leaves the group as it stands. A titled
    // list, such as that of certificate holders, gets its condition here.
    if (m_gorunum.sertifikaDurumu)
        RadioSERTIFIKA->setItemIndex(*m_gorunum.sertifikaDurumu);
    if (m_gorunum.islemDurumu)
        RadioISLEM->setItemIndex(*m_gorunum.islemDurumu);
    if (m_gorunum.kaydiSilinenler)
        CheckBoxKAYDISILINDI->setChecked(true);
    ToolButtonYazdir->setVisible(m_gorunum.yazdir);
    ToolButtonOzelRapor->setVisible(m_gorunum.ozelRapor);
    ToolButtonListeRaporu->setVisible(m_gorunum.listeRaporu);
    ToolButtonOzRapAyar->setVisible(m_gorunum.ozRapAyar);
    ToolButtonADRES->setVisible(m_gorunum.adresYazdir);
    ToolButtonDOGUM->setVisible(m_gorunum.dogumYazdir);
    ToolButtonREFERANS->setVisible(m_gorunum.referansYazdir);
    // In this mode the six buttons print through menus, each bound to its own report place. The
    // click handlers see the same flag and do nothing, so the two ways of printing do not run
    // together.
    if (m_gorunum.yazdirMenusu) {
        // The report places of the shipped default designs.
        const std::pair<QToolButton*, const char*> yerler[] = {
            {ToolButtonYazdir, "F_OgrenciF_ToolButtonYazdir"},
            {ToolButtonOzelRapor, "F_OgrenciF_ToolButtonOzelYaz"},
            {ToolButtonListeRaporu, "F_OgrenciF_ToolButtonListeyaz"},
            {ToolButtonADRES, "F_OgrenciF_AdresYaz"},
            {ToolButtonDOGUM, "F_OgrenciF_DogumYaz"},
            {ToolButtonREFERANS, "F_OgrenciF_ReferansYaz"}};
        for (const auto& [b, yer] : yerler) {
            b->setText(U("Yazdır"));
            kurs::components::YazdirMenusuBagla(b, QLatin1String(yer));
        }
        // One place prints every titled list: its heading is the list's title.
        kurs::components::RaporBasligiVer(ToolButtonOzelRapor, m_gorunum.baslik);
    }
    // Written back only now, after listeGorunumu has read the old kind above. When the kind is set
    // aside, saklananListeTuru carries it for ListeRaporuYazdir.
    ctx.ListeTuru = m_gorunum.listeTuru;
    ctx.SaklananListeTuru = m_gorunum.saklananListeTuru;
    ToolButtonBELGE->setVisible(kurs::data::YetkiVarMi(QStringLiteral("OGR_KAYIT_SERTIFIKA")));
    // Needs both: a mode that does not hide the exam document and the user's right to it.
    ToolButtonSINAV->setVisible(!m_gorunum.sinavBelgesiGizli &&
                                kurs::data::YetkiVarMi(QStringLiteral("OGR_KAYIT_SINAV")));
}

void TF_OgrenciF::DonemleriYukle()
{
    ComboDONEMI->clear();
    // Runs in step with the box's entries: the empty first entry has an empty condition, and a
    // term with key 7 stands beside "OGRENCI.DONEMI=7". Adding to one list without the other would
    // shift the filter to a wrong term.
    QStringList degerler{QString()};
    ComboDONEMI->addItem(QString());
    for (const auto& [anahtar, ad] : donemler()) {
        ComboDONEMI->addItem(ad);
        degerler << QStringLiteral("OGRENCI.DONEMI=") + QString::number(anahtar);
    }
    ComboDONEMI->setValues(degerler);
    ComboDONEMI->setCurrentIndex(-1);
}

void TF_OgrenciF::izgaraOzellestirildi()
{
    // Customising can change the columns, so the staff columns are set by the user's standing
    // again before the base goes on.
    kurs::ui::YetkiliAlanlariAyarla(ComboKAYDEDEN, ComboDUZENLEYEN, TabSheetYetkili, DBGrid1, yoneticiMi());
    TListeFormu::izgaraOzellestirildi();
}

void TF_OgrenciF::kapanirken()
{
    // The base closes first, then the exam query, which belongs to the shared module and would
    // otherwise stay open after the form.
    TListeFormu::kapanirken();
    if (D_Genel)
        D_Genel->SinavBil_Q.close();
}

// ----------------------------------------------------------------- filter

OgrenciFiltresi TF_OgrenciF::filtreDegerleri() const
{
    OgrenciFiltresi f;
    QStringList genel;
    // The collector takes a widget it may change, hence the cast in a const method. It gathers the
    // conditions of the generic filter controls; those that need their own handling are read one
    // by one below.
    kurs::ui::FiltreKosuluEkle(genel, const_cast<TF_OgrenciF*>(this));
    f.genelKosullar = genel.join(QLatin1Char(' '));
    f.islemDurumu = ucluSecim(RadioISLEM);
    f.isDurumu = ucluSecim(RadioIS);
    Ogrenci.oku(f);
    f.cepTelefonu = EditCEPTEL->text();
    f.grubu = ComboGRUBU->currentText();
    f.kaydeden = ComboKAYDEDEN->currentText();
    f.duzenleyen = ComboDUZENLEYEN->currentText();
    f.cinsiyeti = ComboCINSIYET->currentText();
    f.kayitBas = tarihDegeri(DateKAYIT1);
    f.kayitSon = tarihDegeri(DateKAYIT2);
    f.dogumBas = tarihDegeri(DateDOGUM1);
    f.dogumSon = tarihDegeri(DateDOGUM2);
    // The options are empty when the form was shown without the data module; the filter then keeps
    // the list it starts with.
    if (!m_sinavSecenekleri.isEmpty())
        f.sinavSecenekleri = m_sinavSecenekleri;
    f.sinavIndeksi = RadioSINAV->ItemIndex();
    f.kaydiSilinenler = CheckBoxKAYDISILINDI->isChecked();
    f.sertifikaDurumu = ucluSecim(RadioSERTIFIKA);
    f.emailDurumu = ucluSecim(RadioEMAIL);
    f.icraDurumu = ucluSecim(RadioICRA);
    // No chosen button gives -1, which is raised to 0, the first order, so the query has a valid
    // index.
    f.siralama = std::max(0, RadioSIRALAMA->ItemIndex());
    f.tersSiralama = CheckBoxTERS->isChecked();
    return f;
}

QStringList TF_OgrenciF::sorguSatirlari() const
{
    // Nothing is cached: the controls are read afresh at each call, so the query follows what is
    // on the screen.
    return OgrenciListeSorgusu(filtreDegerleri());
}

void TF_OgrenciF::Temizle()
{
    // The custom-field pages too; the form's own controls are set below.
    kurs::ui::FiltreTemizle(this);
    Ogrenci.temizle();
    EditCEPTEL->clear();
    for (QComboBox* c : {ComboKAYDEDEN, ComboDUZENLEYEN, ComboGRUBU})
        c->setCurrentIndex(-1);
    ComboCINSIYET->setCurrentIndex(0);
    // kBosTarih is the date that stands for an empty box, since a QDateEdit cannot be blank.
    for (QDateEdit* d : {DateDOGUM1, DateDOGUM2, DateKAYIT1, DateKAYIT2})
        d->setDate(kBosTarih);
    for (TRadioGrubu* r : {RadioIS, RadioEMAIL, RadioICRA})
        r->setItemIndex(2);
    RadioSINAV->setItemIndex(0);
    ComboDONEMI->setCurrentIndex(-1);
    // A titled list lives by its own condition. Clearing the filter must not turn the list of
    // certificate holders or of deleted records into a list of everyone, so those choices stay
    // under these titles.
    const QString baslik = VNFormHeader1->Title();
    if (baslik != kSertifikaHakedenler && baslik != kSertifikaAlanlar)
        RadioSERTIFIKA->setItemIndex(2);
    if (baslik != kKaydiSilinenler)
        CheckBoxKAYDISILINDI->setChecked(false);
}

// ---------------------------------------------------------------- actions

void TF_OgrenciF::KartiAc()
{
    platform::db::DataSet* ds = VeriKumesi();
    // An empty list is given key 0, so one test covers both no rows and a row without a usable
    // key.
    const qint64 anahtar = listeDoluMu() ? ds->field(kAnahtar)->asLargeInt() : 0;
    if (anahtar <= 0) {
        kurs::data::BilgiBalonu(kurs::lists::kListeBosMesaji, 0, DBGrid1);
        return;
    }
    // An installed service takes the place of the built-in card and is given the list and the key.
    if (const auto& ac = ogrenciListesiHizmetleri().kartiAc) {
        ac(*ds, anahtar);
        return;
    }
    // The card lives on the stack and is gone when this returns. If the student cannot be loaded
    // it is not shown.
    TK_OgrenciF kart(this);
    kurs::ui::FormuHazirla(&kart);
    if (!kart.OgrenciYukle(QString(), ds, double(anahtar)))
        return;
    // Set before the card is shown, so it opens on its first page and not on one left from an
    // earlier visit.
    OgrenciKartSayfasi = 0;
    kart.showModal();
}

// The way all the direct prints go. An empty list is told to the user; a kind without a layout, or
// a program without the report service, ends without a word.
void TF_OgrenciF::raporCalistir(const std::optional<ListeRaporu>& rapor)
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kListeBulunamadi);
        return;
    }
    const auto& yukle = kurs::lists::listeHizmetleri().ozelRaporYukle;
    if (!rapor || !yukle)
        return;
    const QStringList& degerler = kurs::data::appContext().OzelRaporDegerleri;
    // A report without a setting name for its offset prints at 0; otherwise the value comes from
    // the custom report settings.
    const int sol = rapor->solAyari.isEmpty() ? 0 : ozelRaporTamsayi(degerler, rapor->solAyari);
    const int ust = rapor->ustAyari.isEmpty() ? 0 : ozelRaporTamsayi(degerler, rapor->ustAyari);
    yukle(rapor->dosya, sol, ust);
}

void TF_OgrenciF::ListeRaporuYazdir()
{
    // Under the print menus the kind is kept aside, but F4 still prints the kind's own layout.
    const QString& tur = m_gorunum.listeTuru.isEmpty() ? m_gorunum.saklananListeTuru : m_gorunum.listeTuru;
    raporCalistir(turListesiRaporu(tur, kurs::data::DizaynDizini()));
}

void TF_OgrenciF::KayitListesiYazdir()
{
    // Here the list's title picks the layout, while ListeRaporuYazdir goes by the kind.
    raporCalistir(kayitListesiRaporu(m_gorunum.baslik, kurs::data::DizaynDizini()));
}

void TF_OgrenciF::YazdirClick()
{
    if (!m_gorunum.yazdirMenusu)
        ListeRaporuYazdir();
}

void TF_OgrenciF::OzelRaporClick()
{
    // With print menus the button belongs to its menu. Otherwise the title picks a layout from the
    // custom report settings.
    if (!m_gorunum.yazdirMenusu)
        raporCalistir(ozelListeRaporu(m_gorunum.baslik, kurs::data::appContext().OzelRaporDegerleri));
}

void TF_OgrenciF::YazdirKisayolu()
{
    // The shortcut follows the mode, not the buttons on view, and does not look at yazdirMenusu,
    // so it prints directly under the menus too.
    if (m_gorunum.f4ListeRaporu)
        ListeRaporuYazdir();
    else
        KayitListesiYazdir();
}

void TF_OgrenciF::TopluSmsClick()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kListeBulunamadi);
        return;
    }
    // The form gets the keys of the listed students, not the rows, so it does not depend on this
    // list's position.
    if (const auto& sms = ogrenciListesiHizmetleri().topluSms)
        sms(kurs::lists::listeAnahtarlari(*VeriKumesi(), kAnahtar));
}

void TF_OgrenciF::TopluMailClick()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kListeBulunamadi);
        return;
    }
    const auto& mail = ogrenciListesiHizmetleri().topluMail;
    if (!mail)
        return;
    TopluMailIstegi istek;
    istek.liste = VeriKumesi();
    // Fields without an origin are left out, so only those that name their source column are
    // offered.
    for (const platform::db::Field* f : VeriKumesi()->fields())
        if (!f->origin().isEmpty())
            istek.alanlar << f->origin();
    // The count panel stays empty until "?" is pressed: the rows themselves are counted.
    istek.anahtarlar = kurs::lists::listeAnahtarlari(*VeriKumesi(), kAnahtar);
    istek.kayitSayisi = int(istek.anahtarlar.size());
    mail(istek);
}

// ------------------------------------------------------------ bulk update

bool TF_OgrenciF::guncellemeHazirla(GuncellemeAlani alan)
{
    // Cleared before the checks, so that a refusal leaves no field prepared and BtnGuncelleClick
    // has nothing to act on.
    m_guncellenen.reset();
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kurs::lists::kListeBosMesaji);
        return false;
    }
    const GuncellemeTanimi& tanim = guncellemeTanimi(alan);
    // A definition without a right is open to everyone who sees the menu.
    if (!tanim.yetki.isEmpty() && !kurs::data::YetkiVarMi(tanim.yetki)) {
        kurs::data::BilgiMesaji(QStringLiteral("Bu işlem için yetkiniz yok"));
        return false;
    }
    ComboYeniDeger->clear();
    // A term is written by its key, so the entry carries the key as its data and the name is only
    // for show. The other fields are written as the chosen name itself.
    if (alan == GuncellemeAlani::Donem) {
        ComboYeniDeger->addItem(QString());
        for (const auto& [anahtar, ad] : donemler())
            ComboYeniDeger->addItem(ad, anahtar);
    } else {
        QStringList adlar;
        kurs::data::KayitTuruListesi(adlar, tanim.kayitTuru, false);
        ComboYeniDeger->addItems(adlar);
    }
    // Kept on the panel because two later steps need it: the title of the panel's form, and the
    // question and result texts.
    PanelGuncelle->setProperty("baslik", guncellemeBasligi(tanim.menuBasligi));
    m_guncellenen = alan;
    return true;
}

void TF_OgrenciF::GuncellemeMenusu(GuncellemeAlani alan)
{
    // Runs on each way out, a refused preparation included. It commits while keeping the
    // transaction open, and reloads the student table if that is open, so other forms see the new
    // values.
    const auto sonra = qScopeGuard([] {
        if (!D_Genel)
            return;
        D_Genel->Kurs_Tr.commitRetaining();
        if (D_Genel->Ogrenci_Ds.isActive())
            D_Genel->Ogrenci_Ds.refresh();
    });
    if (!guncellemeHazirla(alan))
        return;
    // The panel form takes the panel's size: laid out for the values just filled.
    PanelGuncelle->resize(PanelGuncelle->sizeHint());
    kurs::ui::PaneliFormdaGoster(PanelGuncelle, PanelGuncelle->property("baslik").toString());
}

void TF_OgrenciF::BtnGuncelleClick()
{
    // Needs a prepared field and a list that has been queried; without the list's query there
    // would be nothing to say which students to update.
    if (!m_guncellenen || !D_Genel || listelenenSorgu().isEmpty())
        return;
    const GuncellemeAlani alan = *m_guncellenen;
    QVariant deger;
    if (alan == GuncellemeAlani::Donem) {
        // The empty first entry names no term: nothing is written.
        deger = ComboYeniDeger->currentData();
        if (!deger.isValid())
            return;
    } else {
        deger = ComboYeniDeger->currentText();
    }
    // The same title that heads the panel's form names the field in the question and in the
    // result.
    const QString baslik = PanelGuncelle->property("baslik").toString();
    if (kurs::data::SoruSor(guncellemeSorusu(baslik), 256) == platform::ui::mrNo)
        return;
    // Taken once, before the update, and used twice: to pick the students to change and to find
    // the order for listing them again.
    const QStringList listelenen = listelenenSorgu();
    QList<qint64> degisenler;
    qint64 degisen = 0;
    try {
        kurs::ui::ShowWaitPanel(this);
        // The guard takes the wait panel down on success and on a refusal alike. It ends with the
        // try block, so the message in the catch appears without the panel in front.
        const auto paneliKaldir = qScopeGuard([this] { kurs::ui::HideWaitPanel(this); });
        kurs::lists::SatirDegisimiBekletici bekletici(*VeriKumesi());
        degisen = TopluGuncelle(D_Genel->Kurs_DB.database(), alan, deger, listelenen, {}, &degisenler);
    } catch (const TopluGuncellemeReddi& red) {
        kurs::data::BilgiMesaji(red.metin());
        return;
    }
    // The same students again, with their new values and their count.
    QStringList yeniden{QStringLiteral("SELECT * FROM OGRENCI"),
                        QStringLiteral("WHERE ") + kurs::lists::anahtarKosulu(kAnahtar, degisenler)};
    // Only lines that begin with ORDER BY are carried over, so the query has to keep its order on
    // a line of its own.
    for (const QString& satir : listelenen)
        if (satir.trimmed().startsWith(QStringLiteral("ORDER BY"), Qt::CaseInsensitive))
            yeniden << satir;
    // Read before the list is reopened, so that the count comes back only if it was on view.
    const bool sayiGorunuyordu = !StatusKayitSayisi->text().isEmpty();
    listeyiAc(yeniden);
    if (sayiGorunuyordu)
        KayitSayisiGoster();
    kurs::data::BilgiMesaji(guncellemeSonucMesaji(baslik, degisen));
}

// -------------------------------------------------------- lesson transfer

void TF_OgrenciF::DersAktar(bool seciliKayitlar)
{
    if (!kurs::data::YetkiVarMi(QStringLiteral("OGR_KAYIT_DERSKAYITEKLE"))) {
        const auto* giris = kurs::data::appContext().VnKPassword1;
        const QString ad = giris ? giris->UserFirstName + QLatin1Char(' ') + giris->UserLastName : QString();
        kurs::data::BilgiMesaji(U("Kullanıcı : ") + ad + U(" Ders Ekleme Yetkiniz Yok !"));
        return;
    }
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kListeBulunamadi);
        return;
    }
    platform::db::DataSet& ds = *VeriKumesi();
    // The list itself is narrowed to the chosen students. What follows passes on listelenenSorgu,
    // which then names just them, so both menu entries can share the rest of the way.
    if (seciliKayitlar) {
        QList<qint64> anahtarlar;
        // displayValue wants a column number, so it is looked up once. Reading by row number
        // leaves the current record where it is.
        const int alan = ds.fieldNames().indexOf(kAnahtar);
        for (int satir : DBGrid1->SelectedRows())
            anahtarlar << ds.displayValue(satir, alan).toLongLong();
        // Without a selection the current row counts as the chosen one.
        if (anahtarlar.isEmpty())
            anahtarlar << ds.field(kAnahtar)->asLargeInt();
        listeyiAc({QStringLiteral("SELECT * FROM OGRENCI"),
                   QStringLiteral("WHERE ") + kurs::lists::anahtarKosulu(kAnahtar, anahtarlar)});
        // The selection held row numbers of the former list, which would point to other students
        // now.
        DBGrid1->clearSelection();
    }
    const auto& h = ogrenciListesiHizmetleri();
    // Lessons go to a group, so its form has to be open. If it is not, it is opened and this call
    // ends; the transfer takes another press, and a list narrowed above stays narrowed.
    if (!platform::ui::OpenFormRegistry::isOpen(kurs::data::kGrupFormu)) {
        if (h.grupFormunuAc)
            h.grupFormunuAc();
        return;
    }
    if (h.grupFormunaAktar)
        h.grupFormunaAktar(listelenenSorgu());
    // Ends the list with mrOk, so that a caller which opened it to pick students can tell a
    // transfer from a cancel.
    setModalResult(platform::ui::mrOk);
}

} // namespace kurs::students
