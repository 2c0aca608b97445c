/*
 * Lists students by filter and, for the current student and the day chosen on the calendar, shows
 * the lessons and the absences and records new ones. The filter pages feed sorguSatirlari, whose
 * select fills Ogrenci_Q; each scroll there runs GunuGoster, which reloads both lower grids. The
 * state column is a calculated field answered by gunDurumu from a cache keyed by student and day.
 * Absences live in Devamsizlik_Ds of the data module, so a pending edit is settled before a reload
 * or a close. Without D_Genel the form can still be built, but shows no day data.
 */
#include "kurs/attendance/TK_DevamsizlikF.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "kurs/attendance/DevamKurallari.h"
#include "kurs/attendance/OgrenciDurumSutunu.h"
#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/paint/DelphiColor.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/rules/DevamsizlikKurallari.h"
#include "kurs/data/rules/ZamanAraliklari.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/IzgaraSutunlari.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/students/list/OgrenciListeSorgusu.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/SilentAbort.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::attendance {

using kurs::components::TVNRXDBGrid;
using kurs::data::D_Genel;
using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::FieldType;

namespace {

using kurs::lists::kBosTarih;
using kurs::lists::tarihDegeri;
using kurs::lists::tarihKutusu;

using platform::text::U;

const QString kFormAdi = QStringLiteral("K_DevamsizlikF");
const QString kAnahtar = QStringLiteral("BLOGRKODU");
// Columns the user does not type into are painted in the menu-bar colour.
constexpr kurs::components::TColor kMenuCubuguRengi = kurs::components::colors::clSystemColor | 30;

DataSet* yeniSorgu(const QString& ad)
{
    // With no data module the data set is made without a transaction, so the form can still be
    // constructed. The result has no parent yet; the constructor gives it one.
    auto* ds = D_Genel ? new DataSet(D_Genel->Kurs_Tr) : new DataSet();
    ds->setObjectName(ad);
    return ds;
}

QString bayrakMetni(const AbstractDataSet& ds, const char* alan, const char* metin)
{
    // The flag is compared as text, so anything but "1" leaves the column empty.
    return ds.field(QLatin1String(alan))->asString() == QStringLiteral("1") ? U(metin) : QString();
}

// The calendar's day names are the program's own, Monday first.
class GunAdiTemsilcisi : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* secenek, const QModelIndex& indeks) const override
    {
        QStyledItemDelegate::initStyleOption(secenek, indeks);
        // Row 0 of the calendar's table holds the day names. Column 0 becomes day 1 and column 6
        // day 7, which holds only while the week starts on Monday and the week-number column is
        // hidden, as gunGorunumu sets them.
        if (indeks.row() == 0)
            secenek->text = kurs::data::GunAdi(indeks.column() + 1);
    }
};

} // namespace

// ------------------------------------------------------------------- form

TK_DevamsizlikF::TK_DevamsizlikF(QWidget* parent)
    : TListeFormu(kFormAdi, U("Devamsızlık Takibi"), yeniSorgu(QStringLiteral("Ogrenci_Q")), nullptr, parent),
      Ogrenci_Q(VeriKumesi()), Dersler_Q(yeniSorgu(QStringLiteral("Dersler_Q")))
{
    // Both data sets were created without a parent; as children of the form they are deleted with
    // it.
    Ogrenci_Q->setParent(this);
    Dersler_Q->setParent(this);
    DBGrid1->setDataSource(new platform::db::DataSource(Ogrenci_Q, this));
    // The day view, the card and new absences all work on the current record of Ogrenci_Q, so the
    // list has one active student at a time.
    DBGrid1->setMultiSelect(false);
    m_derslerKaynagi = new platform::db::DataSource(Dersler_Q, this);

    // These five fields are not in the select; ogrenciHesapla fills them for each row.
    // DEVAM_DURUMU is the longest because its text may hold one item per lesson and state.
    Ogrenci_Q->addCalculatedField(QStringLiteral("ADISOYADI"), FieldType::String, 40);
    Ogrenci_Q->addCalculatedField(QStringLiteral("ISLEMLERIBITTISTR"), FieldType::String, 10);
    Ogrenci_Q->addCalculatedField(QStringLiteral("KAYDISILINDISTR"), FieldType::String, 10);
    Ogrenci_Q->addCalculatedField(QStringLiteral("CALISIYORSTR"), FieldType::String, 10);
    Ogrenci_Q->addCalculatedField(QStringLiteral("DEVAM_DURUMU"), FieldType::String, 150);
    Ogrenci_Q->onCalcFields = [this](AbstractDataSet& ds) { ogrenciHesapla(ds); };
    // Moving to another student reloads the lessons and absences, so the lower grids follow the
    // list.
    Ogrenci_Q->afterScroll = [this](AbstractDataSet&) { GunuGoster(); };
    // A list opened again shows the texts as they stand now.
    Ogrenci_Q->beforeOpen = [this](AbstractDataSet&) {
        m_durumlar.clear();
        // The prepared statements go together with the cached texts, and gunDurumu makes them anew
        // when a text is next needed.
        m_durumSorgulari.reset();
    };
    Dersler_Q->addCalculatedField(QStringLiteral("GunSTR"), FieldType::String, 20);
    Dersler_Q->onCalcFields = [](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("GunSTR"),
                         kurs::data::GunAdi(ds.field(QStringLiteral("GUNU"))->asInteger()));
    };

    PageControl1->addTab(sayfaFiltre(), QStringLiteral("Filtre"));
    PageControl1->addTab(sayfaFiltre2(), QStringLiteral("Filtre 2"));
    PageControl1->addTab(sayfaSiralama(), U("Sıralama"));
    PageControl1->addTab(sayfaYetkili(), QStringLiteral("Yetkili"));

    ToolButton2 = aracDugmesi(QStringLiteral("ToolButton2"), U("Kartını Aç"), U("Kartını Aç (F8)"));
    connect(ToolButton2, &QAbstractButton::clicked, this, [this] { KartiAc(); });
    ToolButtonOzelRapor->hide();
    kurs::components::YazdirMenusuBagla(ToolButtonYazdir);
    // A pending grid edit is posted before the popup prints.
    ToolButtonYazdir->installEventFilter(this);

    auto* bolucu = new QSplitter(Qt::Vertical, this);
    bolucu->setObjectName(QStringLiteral("Splitter1"));
    // The splitter takes the grid's place in the layout first. Adding the grid to the splitter
    // moves it to a new parent and out of this layout, after which there would be nothing left to
    // replace.
    layout()->replaceWidget(DBGrid1, bolucu);
    bolucu->addWidget(DBGrid1);
    // gunGorunumu uses DBGrid1 and m_derslerKaynagi, so both must exist by now. It creates the two
    // grids whose columns sutunlariKur then sets up.
    bolucu->addWidget(gunGorunumu());
    bolucu->setStretchFactor(0, 1);
    bolucu->setStretchFactor(1, 1);
    sutunlariKur();
    // With this policy the filter pages grow no taller than their size hint, and spare height goes
    // to the splitter.
    PageControl1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    StatusBar1->findChildren<QLabel*>().value(0)->setText(QStringLiteral(" Listelenen Kayıt Sayısı  "));
}

TK_DevamsizlikF::~TK_DevamsizlikF() = default;

QWidget* TK_DevamsizlikF::sayfaFiltre()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSheetFiltre"));
    // Ogrenci looks after the student boxes of the filter: it is set up on the page before the
    // rows are laid out, filtreDegerleri reads it with oku, and Temizle empties it.
    Ogrenci.kur(sayfa, kurs::lists::buyukHarfliKutuAdlari(), 150);

    auto* sol = new QFormLayout;
    sol->addRow(QStringLiteral("Bil Kodu"), Ogrenci.bilKoduAraligi(sayfa));
    sol->addRow(U("Adı"), EditADI);
    sol->addRow(U("Soyadı"), EditSOYADI);
    sol->addRow(U("Baba Adı"), EditBABAADI);
    sol->addRow(QStringLiteral("TC Kimlik"), EditVATRAPONO);
    auto* orta = new QFormLayout;
    // Captions count from 1 and the array from 0: "Özel Kodu 1" stands beside EditOZELKOD[0].
    for (int i = 0; i < 3; ++i)
        orta->addRow(U("Özel Kodu %1").arg(i + 1), EditOZELKOD[std::size_t(i)]);
    orta->addRow(U("İşyeri"), EditISYERI);
    auto* sag = new QFormLayout;
    sag->addRow(LabelBOLUMU, ComboBOLUMU);
    sag->addRow(LabelSINIFI, ComboSINIFI);
    sag->addRow(LabelKURS_TURU, ComboKURSTURU);
    auto* l = new QHBoxLayout(sayfa);
    l->addLayout(sol);
    l->addLayout(orta);
    l->addLayout(sag);
    return sayfa;
}

QWidget* TK_DevamsizlikF::sayfaFiltre2()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSheetFiltre2"));
    RadioISLEM =
        kurs::lists::islemDurumuGrubu(sayfa, QStringLiteral("RadioISLEM"), QStringLiteral("Durumu"));
    RadioIS = kurs::lists::isDurumuGrubu(sayfa, QStringLiteral("RadioIS"), QStringLiteral("Durumu"));
    RadioSERTIFIKA = kurs::lists::sertifikaDurumuGrubu(sayfa);
    DateKAYIT1 = tarihKutusu(sayfa, QStringLiteral("DateKAYIT1"));
    DateKAYIT2 = tarihKutusu(sayfa, QStringLiteral("DateKAYIT2"));
    CheckBoxKAYDISILINDI = new QCheckBox(QStringLiteral("Kaydı Silinenler"), sayfa);
    CheckBoxKAYDISILINDI->setObjectName(QStringLiteral("CheckBoxKAYDISILINDI"));
    QFormLayout* tarihler =
        kurs::lists::tarihAraligiSatirlari(sayfa, U("Kayıt Tarihi"), DateKAYIT1, DateKAYIT2);
    tarihler->addRow(CheckBoxKAYDISILINDI);
    auto* l = new QHBoxLayout(sayfa);
    l->addWidget(RadioISLEM);
    l->addWidget(RadioIS);
    l->addWidget(RadioSERTIFIKA);
    l->addLayout(tarihler);
    l->addStretch(1);
    return sayfa;
}

QWidget* TK_DevamsizlikF::sayfaSiralama()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSheetSiralama"));
    // The items must be those of DevamSiralamaBasliklari in the same order, since the chosen index
    // goes into the filter and DevamOgrenciSorgusu turns it back into a caption.
    std::tie(RadioSIRALAMA, CheckBoxTERS) = kurs::lists::siralamaKutulariniKur(
        sayfa, QStringLiteral("RadioSIRALAMA"), DevamSiralamaBasliklari(), 0, QStringLiteral("CheckBoxTERS"));
    return sayfa;
}

QWidget* TK_DevamsizlikF::sayfaYetkili()
{
    // Kept in a member because FormShow passes the page to YetkiliAlanlariAyarla along with the
    // two combos.
    TabSheetYetkili = new QWidget(PageControl1);
    TabSheetYetkili->setObjectName(QStringLiteral("TabSheetYetkili"));
    std::tie(ComboKAYDEDEN, ComboDUZENLEYEN) =
        kurs::lists::yetkiliKutulariniKur(TabSheetYetkili, kurs::lists::YetkiliDuzeni::FormSatirlari, 150);
    return TabSheetYetkili;
}

QWidget* TK_DevamsizlikF::gunGorunumu()
{
    // Builds the lower half of the form: calendar and lessons on top, then the hint with the
    // navigator, then the absences. The controls are wired here, while the columns come later from
    // sutunlariKur.
    auto* alan = new QWidget(this);
    alan->setObjectName(QStringLiteral("PanelGun"));

    DateDERSTARIHI = new QCalendarWidget(alan);
    DateDERSTARIHI->setObjectName(QStringLiteral("DateDERSTARIHI"));
    // GunAdiTemsilcisi counts on this setting and the next: Monday in the first column, and no
    // week numbers before it.
    DateDERSTARIHI->setFirstDayOfWeek(Qt::Monday);
    DateDERSTARIHI->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    DateDERSTARIHI->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Room for the whole day names.
    DateDERSTARIHI->setMinimumWidth(
        7 * DateDERSTARIHI->fontMetrics().horizontalAdvance(QStringLiteral("Cumartesi__")));
    // The calendar's inner table view draws the day names and receives the keys, so the delegate
    // and the event filter go on it. The search may return null, hence the test.
    m_takvimGunleri = DateDERSTARIHI->findChild<QTableView*>();
    if (m_takvimGunleri) {
        m_takvimGunleri->setItemDelegate(new GunAdiTemsilcisi(m_takvimGunleri));
        m_takvimGunleri->installEventFilter(this);
    }
    // Neither signal is sent when the date is set by code, so setSecilenGun refreshes the view
    // itself.
    connect(DateDERSTARIHI, &QCalendarWidget::clicked, this, [this] { takvimSecildi(); });
    connect(DateDERSTARIHI, &QCalendarWidget::activated, this, [this] { takvimSecildi(); });

    VNRXDBGridDersler = new TVNRXDBGrid(alan);
    VNRXDBGridDersler->setObjectName(QStringLiteral("VNRXDBGridDersler"));
    VNRXDBGridDersler->setReadOnly(true);
    VNRXDBGridDersler->setRowSelect(true);
    // Several lessons can be marked at once, and secilenDerslereEkle records an absence for each
    // of them.
    VNRXDBGridDersler->setMultiSelect(true);
    VNRXDBGridDersler->setDataSource(m_derslerKaynagi);
    kurs::components::IzgaraMenusuBagla(VNRXDBGridDersler);
    BtnTumunuSec = new QPushButton(U("Tümünü Seç"), alan);
    BtnTumunuSec->setObjectName(QStringLiteral("BtnTumunuSec"));
    connect(BtnTumunuSec, &QAbstractButton::clicked, VNRXDBGridDersler, &TVNRXDBGrid::SelectAll);
    btnDevamsizlikEkle = new QPushButton(U("Devamsizlık Ekle"), alan);
    btnDevamsizlikEkle->setObjectName(QStringLiteral("btnDevamsizlikEkle"));
    connect(btnDevamsizlikEkle, &QAbstractButton::clicked, this, [this] { btnDevamsizlikEkleClick(); });
    CheckBoxTumDersler = new QCheckBox(U("Öğrencinin Tüm Derslerini Göster"), alan);
    CheckBoxTumDersler->setObjectName(QStringLiteral("CheckBoxTumDersler"));
    connect(CheckBoxTumDersler, &QCheckBox::toggled, this, [this] { GunuGoster(); });
    auto* dersDugmeleri = new QHBoxLayout;
    dersDugmeleri->addWidget(BtnTumunuSec);
    dersDugmeleri->addWidget(btnDevamsizlikEkle);
    dersDugmeleri->addWidget(CheckBoxTumDersler);
    dersDugmeleri->addStretch(1);

    auto* ipucu = new QLabel(U("Aktif öğrencinin Devam Durumunu değiştirmek için alana çift tıklatın veya "
                               "üzerindeyken aralık tuşuna basın..."),
                             alan);
    ipucu->setObjectName(QStringLiteral("LabelIpucu"));
    VNRXDBGrid1 = new TVNRXDBGrid(alan);
    VNRXDBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    if (D_Genel)
        VNRXDBGrid1->setDataSource(D_Genel->dataSource(QStringLiteral("Devamsizlik_S")));
    VNRXDBGrid1->installEventFilter(this);
    // On the student list the form's filter handles Enter, which moves the column in the absence
    // grid.
    DBGrid1->installEventFilter(this);
    kurs::components::IzgaraMenusuBagla(VNRXDBGrid1);
    connect(VNRXDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DurumDegistir(); });
    // Drops the double-click connections from the student list to this form, so one made earlier
    // by the base form no longer opens the card as well. The double click of VNRXDBGrid1 connected
    // above is not touched, being another sender.
    OgrenciDurumSutununuBagla(this, DBGrid1, VNRXDBGrid1, [this] { KartiAc(); }, [this] { OgrenciDurumunuDegistir(); });
    DBNavigator1 = new kurs::components::TBiDiDBNavigator(alan);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    // The navigator takes its source from the absence grid, so the grid's source has to be set
    // before this.
    DBNavigator1->setDataSource(VNRXDBGrid1->DataSource());
    using kurs::components::TNavigateBtn;
    // Inserting and editing are hidden on the navigator. New rows come from devamsizlikEkle, which
    // fills in the student, the lesson and the day.
    for (TNavigateBtn b : {TNavigateBtn::nbInsert, TNavigateBtn::nbEdit})
        DBNavigator1->setButtonVisible(b, false);

    auto* dersler = new QVBoxLayout;
    dersler->addWidget(VNRXDBGridDersler, 1);
    dersler->addLayout(dersDugmeleri);
    auto* ust = new QHBoxLayout;
    ust->addWidget(DateDERSTARIHI);
    ust->addLayout(dersler, 1);
    auto* devamUst = new QHBoxLayout;
    devamUst->addWidget(ipucu, 1);
    devamUst->addWidget(DBNavigator1);
    auto* l = new QVBoxLayout(alan);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(ust, 1);
    l->addLayout(devamUst);
    l->addWidget(VNRXDBGrid1, 1);
    return alan;
}

void TK_DevamsizlikF::sutunlariKur()
{
    const QList<kurs::lists::SutunTanimi> ogrenciSutunlari{
        {"KAYDEDEN", "Kaydeden"}, {"DUZENLEYEN", "Düzenleyen"},     {"ADI", "Adı"},
        {"SOYADI", "Soyadı"},     {"DEVAM_DURUMU", "Devam Durumu"}, {"VATRAPONO", "TC Kimlik"}};
    // The columns are added inside one update. ColumnByField comes after sutunlariEkle because the
    // column has to exist before its width is set.
    DBGrid1->Columns().BeginUpdate();
    kurs::lists::sutunlariEkle(DBGrid1, ogrenciSutunlari + kurs::lists::ogrenciBilgiSutunlari());
    DBGrid1->Columns().ColumnByField(QStringLiteral("DEVAM_DURUMU"))->setWidth(260);
    DBGrid1->Columns().EndUpdate();

    const QList<kurs::lists::SutunTanimi> dersSutunlari{{"SINIFKODU", "Sınıf Adı"},
                                                        {"GRUPADI", "Grup Adı"},
                                                        {"DERSADI", "Ders Adı"},
                                                        {"DERS_TARIHI", "Ders Tarihi"},
                                                        {"GunSTR", "Gün Str"},
                                                        {"BASLAMASAATI", "Başlama Saati"},
                                                        {"BITISSAATI", "Bitiş Saati"},
                                                        {"DERSLIK", "Derslik"},
                                                        {"OGRETMEN", "Öğretmen"},
                                                        {"YEDEK_OGRETMEN", "Yedek Öğretmen"},
                                                        {"BASLAMATARIHI", "Başlama Tarihi"},
                                                        {"BITISTARIHI", "Bitiş Tarihi"}};
    VNRXDBGridDersler->Columns().BeginUpdate();
    kurs::lists::sutunlariEkle(VNRXDBGridDersler, dersSutunlari);
    VNRXDBGridDersler->Columns().ColumnByField(QStringLiteral("DERS_TARIHI"))->setWidth(90);
    VNRXDBGridDersler->Columns().EndUpdate();

    const QList<kurs::lists::SutunTanimi> devamSutunlari{{"DERSADI", "Ders Adı"},
                                                         {"DERSTARIHI", "Ders Tarihi"},
                                                         {"DERSSAATI", "Ders Saati"},
                                                         {"DEVAM_DURUMU_STR", "Devam Durumu"},
                                                         {"KAYDEDEN", "Kaydeden"},
                                                         {"DUZENLEYEN", "Düzenleyen"},
                                                         {"MAZERET", "Mazeret"},
                                                         {"ACIKLAMA", "Açıklama"},
                                                         {"BLDEVAMKODU", "Bil.Devam Kodu"},
                                                         {"KAYITTARIHI", "İşlem Tarihi"}};
    auto& devam = VNRXDBGrid1->Columns();
    devam.BeginUpdate();
    kurs::lists::sutunlariEkle(VNRXDBGrid1, devamSutunlari);
    // The state text is read-only because it isn't typed: DurumDegistir writes the number in
    // DEVAM_DURUMU instead.
    for (const char* alan : {"DERSADI", "DEVAM_DURUMU_STR", "KAYDEDEN", "DUZENLEYEN", "BLDEVAMKODU"})
        devam.ColumnByField(QLatin1String(alan))->setReadOnly(true);
    // This colour is more than looks: sonrakiSutun skips columns that have it. The other read-only
    // columns keep their colour, so Enter still stops on them.
    devam.ColumnByField(QStringLiteral("DERSADI"))->setColor(kMenuCubuguRengi);
    devam.ColumnByField(QStringLiteral("DERSTARIHI"))->setWidth(90);
    auto* durum = devam.ColumnByField(QStringLiteral("DEVAM_DURUMU_STR"));
    // The column's font is copied, changed and set back, so its other properties stay as they
    // were.
    kurs::components::GridFont kirmizi = durum->Font();
    kirmizi.color = kurs::components::colors::clRed;
    kirmizi.bold = true;
    durum->setFont(kirmizi);
    devam.EndUpdate();
}

void TK_DevamsizlikF::FormShow()
{
    setWindowTitle(kurs::data::ProgramBasligi());
    if (D_Genel)
        kurs::ui::BaslikAyarla({LabelSINIFI, LabelBOLUMU, LabelKURS_TURU, nullptr}, DBGrid1);
    // Loads nothing while the list is empty; the rows then get their state texts when the list is
    // opened.
    setSecilenGun(QDate::currentDate());
    PageControl1->setCurrentIndex(0);
    // With no login object the user is treated as not being an administrator.
    const auto* giris = kurs::data::appContext().VnKPassword1;
    kurs::ui::YetkiliAlanlariAyarla(ComboKAYDEDEN, ComboDUZENLEYEN, TabSheetYetkili, VNRXDBGrid1,
                                      giris && giris->IsAdmin);
    for (QComboBox* c : {ComboKAYDEDEN, ComboDUZENLEYEN})
        c->setCurrentIndex(-1);
    // The layout service is optional, and the absence grid keeps the columns of sutunlariKur if
    // none is set.
    if (const auto& yukle = kurs::lists::listeHizmetleri().izgaraYerlesiminiYukle)
        yukle(VNRXDBGrid1);
    Ogrenci.kombolariDoldur();
    EditADI->setFocus();
}

// ----------------------------------------------------------------- filter

kurs::students::OgrenciFiltresi TK_DevamsizlikF::filtreDegerleri() const
{
    kurs::students::OgrenciFiltresi f;
    // The radio indexes become three-way choices through ucluSecim, so the order of the items in
    // the groups matters.
    f.islemDurumu = kurs::lists::ucluSecim(RadioISLEM->ItemIndex());
    f.isDurumu = kurs::lists::ucluSecim(RadioIS->ItemIndex());
    Ogrenci.oku(f);
    f.kaydeden = ComboKAYDEDEN->currentText();
    f.duzenleyen = ComboDUZENLEYEN->currentText();
    f.kayitBas = tarihDegeri(DateKAYIT1);
    f.kayitSon = tarihDegeri(DateKAYIT2);
    f.kaydiSilinenler = CheckBoxKAYDISILINDI->isChecked();
    f.sertifikaDurumu = kurs::lists::ucluSecim(RadioSERTIFIKA->ItemIndex());
    // This index counts in the form's own sort items, not in the shared list's.
    // DevamOgrenciSorgusu translates it before the select is built, so the filter must pass
    // through there.
    f.siralama = RadioSIRALAMA->ItemIndex();
    f.tersSiralama = CheckBoxTERS->isChecked();
    return f;
}

QStringList TK_DevamsizlikF::sorguSatirlari() const
{
    return DevamOgrenciSorgusu(filtreDegerleri());
}

void TK_DevamsizlikF::Temizle()
{
    // Empties the filter boxes without running a query. RadioISLEM and the sort page keep their
    // settings.
    Ogrenci.temizle();
    for (QComboBox* c : {ComboKAYDEDEN, ComboDUZENLEYEN, ComboBOLUMU, ComboSINIFI, ComboKURSTURU}) {
        c->setCurrentIndex(-1);
        // filtreDegerleri reads the text of the KAYDEDEN and DUZENLEYEN combos, so clearing covers
        // typed text as well as the chosen item.
        c->setEditText(QString());
    }
    DateKAYIT1->setDate(kBosTarih);
    DateKAYIT2->setDate(kBosTarih);
    RadioIS->setItemIndex(int(kurs::students::UcluSecim::Hepsi));
    RadioSERTIFIKA->setItemIndex(int(kurs::students::UcluSecim::Hepsi));
    CheckBoxKAYDISILINDI->setChecked(false);
}

// --------------------------------------------------------------- day view

QDate TK_DevamsizlikF::secilenGun() const
{
    // The calendar itself holds the chosen day; the conditions, the cache keys and new absences
    // read it from here, so they can't disagree.
    return DateDERSTARIHI->selectedDate();
}

void TK_DevamsizlikF::setSecilenGun(const QDate& gun)
{
    DateDERSTARIHI->setSelectedDate(gun);
    // Setting the date by code sends neither of the signals that lead to takvimSecildi. The view
    // is therefore reloaded here, and the state texts after it, since GunuGoster may first save an
    // absence that changes them.
    if (listeDoluMu()) {
        GunuGoster();
        gunDurumlariniYenile();
    }
}

// The state column follows the chosen day: the rows shown are computed again
// (each student and day once; the cache answers the rest).
void TK_DevamsizlikF::gunDurumlariniYenile()
{
    // Each recalculated row passes through ogrenciHesapla to gunDurumu. The repaint then shows the
    // new texts.
    Ogrenci_Q->recalculate();
    DBGrid1->viewport()->update();
}

qint64 TK_DevamsizlikF::aktifOgrenci() const
{
    // 0 stands for no student: KartiAc refuses it, and GunuGoster puts it into its conditions like
    // any other key.
    return listeDoluMu() ? Ogrenci_Q->field(kAnahtar)->asLargeInt() : 0;
}

void TK_DevamsizlikF::ogrenciHesapla(AbstractDataSet& ds)
{
    ds.setFieldValue(QStringLiteral("ADISOYADI"), ds.field(QStringLiteral("ADI"))->asString() +
                                                      QLatin1Char(' ') +
                                                      ds.field(QStringLiteral("SOYADI"))->asString());
    ds.setFieldValue(QStringLiteral("ISLEMLERIBITTISTR"), bayrakMetni(ds, "ISLEMLERIBITTI", "Bitti"));
    ds.setFieldValue(QStringLiteral("KAYDISILINDISTR"), bayrakMetni(ds, "KAYDISILINDI", "Silindi"));
    ds.setFieldValue(QStringLiteral("CALISIYORSTR"), bayrakMetni(ds, "CALISIYOR", "Çalışıyor"));
    // The fields above come from the row itself, while the state text needs the database.
    if (!D_Genel)
        return;
    ds.setFieldValue(QStringLiteral("DEVAM_DURUMU"), gunDurumu(ds.field(kAnahtar)->asLargeInt()));
}

QString TK_DevamsizlikF::gunDurumu(qint64 ogrenci)
{
    // The key pairs student and day. Coming back to a day seen before costs no query for the
    // students already read, while a new pair costs one statement, or two when the counts differ.
    // An entry stays until the list is reopened, takvimSecildi removes it or DevamDurumuYaz
    // overwrites it.
    const QPair<qint64, QDate> anahtar{ogrenci, secilenGun()};
    auto bulunan = m_durumlar.constFind(anahtar);
    if (bulunan == m_durumlar.constEnd()) {
        // The statements are prepared for the first text that is missing and then serve all later
        // ones, until beforeOpen drops them.
        if (!m_durumSorgulari)
            m_durumSorgulari = std::make_unique<attendance::DevamDurumSorgulari>(D_Genel->Kurs_Tr);
        bulunan = m_durumlar.insert(anahtar, m_durumSorgulari->bul(ogrenci, secilenGun()));
    }
    return *bulunan;
}

QString TK_DevamsizlikF::DevamDurumBul()
{
    if (!D_Genel || !listeDoluMu())
        return {};
    // Goes to the database past the cache and doesn't store the result; DevamDurumuYaz is the way
    // to put a text into the cache.
    return attendance::DevamDurumBul(D_Genel->Kurs_Tr, aktifOgrenci(), secilenGun());
}

void TK_DevamsizlikF::DevamDurumuYaz(const QString& metin)
{
    if (!listeDoluMu())
        return;
    // Replaces the cached text for the active student and day. The recalculation then finds it
    // there and runs no query for this student; nothing is written to the database.
    m_durumlar.insert({aktifOgrenci(), secilenGun()}, metin);
    gunDurumlariniYenile();
}

void TK_DevamsizlikF::GunuGoster()
{
    if (!D_Genel)
        return;
    // A half-typed absence is saved or dropped (which frees its row) before
    // the reload; "Vazgeç" keeps it and the view as they stand.
    if (!kurs::data::DegisiklikKaydetSor(D_Genel->Devamsizlik_Ds))
        return;
    const qint64 ogrenci = aktifOgrenci();
    const bool tum = CheckBoxTumDersler->isChecked();
    // The lessons come straight from the OGRENCIDERS table. With the check box set the day is left
    // out, and the student's whole enrolment is shown.
    kurs::data::TabloAcVarMi(*Dersler_Q, QStringLiteral("OGRENCIDERS"),
                             DerslerKosulu(ogrenci, secilenGun(), tum));
    // The absences through the data module's own select, as the main form opens them.
    DataSet& devam = D_Genel->Devamsizlik_Ds;
    // The select is kept as one text with CRLF line ends and becomes a list of lines here. The
    // condition is added as the last line, so that text must end where a WHERE can follow.
    QStringList sql = D_Genel->DevamsizlikSorgusu.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    sql << QStringLiteral("WHERE ") + DevamsizlikKosulu(ogrenci, secilenGun(), tum);
    // The data set is closed before its text changes, then opened with the new condition.
    devam.close();
    devam.setSql(sql);
    devam.open();
    devam.disableControls();
    // The controls are switched on again on every way out, even if a move throws.
    const auto geriVer = qScopeGuard([&devam] { devam.enableControls(); });
    // Going to the last row makes the data set fetch the remaining rows, and first() then puts the
    // grid at the top. With the controls off, the grid doesn't follow the two moves.
    devam.last();
    devam.first();
}

void TK_DevamsizlikF::takvimSecildi()
{
    GunuGoster();
    if (!listeDoluMu())
        return;
    // Choosing a day by hand reads the active student's text afresh, while the other students are
    // answered from the cache. This follows GunuGoster because a pending absence saved there
    // belongs in the new text.
    m_durumlar.remove({aktifOgrenci(), secilenGun()});
    gunDurumlariniYenile();
}

// ------------------------------------------------------------- absences

void TK_DevamsizlikF::btnDevamsizlikEkleClick()
{
    kurs::data::UyarVeDur(!listeDoluMu(), kurs::lists::kListeBosMesaji, kurs::data::MesajModu, nullptr);
    if (kurs::data::SoruSor(U("Aktif Öğrenciye Seçili günler için Devamsızlık işlenecek !") +
                            QStringLiteral("\r\nDevam etmek istiyormusunuz ?")) != platform::ui::mrYes)
        return;
    QString mazeret;
    // Leaving the excuse box without an answer doesn't stop the entry: the absences are recorded
    // with an empty excuse. The question before it is the place to back out.
    if (!kurs::data::GirisKutusu(U("Devamsızlık Mazeretini giriniz !"), QStringLiteral("Mazeret"), mazeret))
        mazeret.clear();
    secilenDerslereEkle(mazeret);
}

void TK_DevamsizlikF::secilenDerslereEkle(const QString& mazeret)
{
    // The marks are cleared on every way out, including the early returns and an exception, so the
    // next entry starts without old selections.
    const auto bitir = qScopeGuard([this] { VNRXDBGridDersler->clearSelection(); });
    if (!Dersler_Q->isActive() || Dersler_Q->isEmpty()) {
        kurs::data::BilgiMesaji(kDersYokMesaji);
        return;
    }
    const QList<int> secili = VNRXDBGridDersler->SelectedRows();
    // With no row or one row marked, the current lesson of Dersler_Q is used, so an absence can be
    // added without marking anything.
    if (secili.size() < 2) {
        devamsizlikEkle(mazeret);
        return;
    }
    for (int satir : secili) {
        // devamsizlikEkle reads the current row of Dersler_Q, so the data set is moved to each
        // marked row first. Refusing a repeated lesson skips that one alone, and the loop goes on
        // with the next.
        Dersler_Q->gotoDisplayRow(satir);
        devamsizlikEkle(mazeret);
    }
}

void TK_DevamsizlikF::devamsizlikEkle(const QString& mazeret)
{
    DataSet& devam = D_Genel->Devamsizlik_Ds;
    const QVariant ders = Dersler_Q->fieldValue(QStringLiteral("BLOGRDERSKODU"));
    const QString dersAdi = Dersler_Q->field(QStringLiteral("DERSADI"))->asString();
    // A dated lesson keeps its own day: with all lessons shown and 7 May chosen, a lesson dated 5
    // May is recorded for 5 May. A lesson without a date gets 7 May.
    const QDate gun =
        DevamsizlikGunu(Dersler_Q->fieldValue(QStringLiteral("DERS_TARIHI")).toDate(), secilenGun());
    // Recorded already: the same enrolment on the same day, whichever days the grid shows.
    const QVariant eski = devam.lookup(QStringLiteral("BLOGRDERSKODU;DERSTARIHI"), QVariantList{ders, gun},
                                       QStringLiteral("BLDEVAMKODU"));
    // Asked before append, so a refusal leaves no unfinished row behind.
    if (eski.isValid() &&
        kurs::data::SoruSor(QLatin1Char('"') + dersAdi + QLatin1Char('"') +
                            U(" Dersine ait devamsızlık kaydı yapılmış !") +
                            QStringLiteral("\r\nDevam etmek istiyormsunuz ?")) != platform::ui::mrYes)
        return;
    devam.append();
    // Student, enrolment and day link the absence to its lesson. The name and starting hour are
    // copied from the lesson row.
    devam.setFieldValue(QStringLiteral("BLOGRKODU"), aktifOgrenci());
    devam.setFieldValue(QStringLiteral("BLOGRDERSKODU"), ders);
    devam.setFieldValue(QStringLiteral("DERSTARIHI"), gun);
    devam.setFieldValue(QStringLiteral("DERSADI"), dersAdi);
    devam.setFieldValue(QStringLiteral("DERSSAATI"), Dersler_Q->fieldValue(QStringLiteral("BASLAMASAATI")));
    devam.setFieldValue(QStringLiteral("MAZERET"), mazeret);
    // If the day was recorded before, the new row is still unposted here and is handed over with
    // the old record's BLDEVAMKODU. Otherwise it is simply posted.
    if (eski.isValid())
        kurs::data::DevamsizlikYerineKaydet(*D_Genel, eski.toLongLong());
    else
        devam.post();
}

void TK_DevamsizlikF::DurumDegistir()
{
    if (!D_Genel)
        return;
    const platform::db::Field* secili = VNRXDBGrid1->SelectedField();
    DataSet& devam = D_Genel->Devamsizlik_Ds;
    // The change applies to the state column alone, so a double click elsewhere in the absence
    // grid does nothing. The student list meets this condition through OgrenciDurumSutununuBagla,
    // which selects the column first.
    if (!secili || secili->fieldName() != QStringLiteral("DEVAM_DURUMU_STR") || !devam.isActive() ||
        devam.isEmpty())
        return;
    // The number is what gets changed, not the text shown in the column. It is posted at once, so
    // no edit stays pending: a row at 1 goes to 2, one at 3 back to 0.
    devam.edit();
    devam.setFieldValue(QStringLiteral("DEVAM_DURUMU"),
                        SonrakiDevamDurumu(devam.field(QStringLiteral("DEVAM_DURUMU"))->asInteger()));
    devam.post();
}

void TK_DevamsizlikF::OgrenciDurumunuDegistir()
{
    if (!D_Genel || !listeDoluMu())
        return;
    // Reached from the state column of the student list. With no absence on the chosen day, one is
    // added for the marked or current lesson with an empty excuse, without the question and the
    // excuse box of the button. If the absences aren't open, DurumDegistir is called and returns
    // without a change.
    DataSet& devam = D_Genel->Devamsizlik_Ds;
    // Present all day: there is no absence of the chosen day to change, so the
    // state moves on from "Geldi" to the first absence state. The list may hold
    // other days too (every lesson shown), so the day is looked for, not any row.
    if (devam.isActive() &&
        (devam.isEmpty() ||
         !devam.lookup(QStringLiteral("DERSTARIHI"), secilenGun(), QStringLiteral("BLDEVAMKODU")).isValid()))
        secilenDerslereEkle(QString());
    else
        DurumDegistir();
}

// ------------------------------------------------------------------ other

void TK_DevamsizlikF::KartiAc()
{
    const qint64 anahtar = aktifOgrenci();
    // An empty list gives 0, so a hint appears instead of a card.
    if (anahtar <= 0) {
        kurs::data::BilgiBalonu(kKartYokMesaji, kurs::data::MesajModu, VNRXDBGrid1);
        return;
    }
    // The card lives on the stack for the length of the modal call. It is shown only if
    // OgrenciYukle reports success.
    kurs::students::TK_OgrenciF kart(this);
    kurs::ui::FormuHazirla(&kart);
    if (kart.OgrenciYukle(QString(), Ogrenci_Q, double(anahtar)))
        kart.showModal();
}

// The column of the absence grid moves right with Enter, past the columns in
// the menu-bar colour, and stops at the last.
void TK_DevamsizlikF::sonrakiSutun()
{
    const auto& sutunlar = VNRXDBGrid1->Columns();
    // The search starts to the right of the current column. From DERSADI at index 0 it lands on
    // DERSTARIHI at 1 if that is visible, and from the last column the loop doesn't run, so the
    // selection stays.
    for (int i = VNRXDBGrid1->SelectedIndex() + 1; i < sutunlar.Count(); ++i) {
        const auto* s = sutunlar.Items(i);
        if (s->Visible() && s->Color() != kMenuCubuguRengi) {
            VNRXDBGrid1->setSelectedIndex(i);
            return;
        }
    }
}

bool TK_DevamsizlikF::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == ToolButtonYazdir && olay->type() == QEvent::MouseButtonPress) {
        // Taking the focus off the active control posts its pending edit.
        if (QWidget* odak = QApplication::focusWidget()) {
            ToolButtonYazdir->setFocus();
            odak->setFocus();
        }
        // The press isn't consumed, so the button still gets it and opens its menu.
        return false;
    }
    // Everything below casts to QKeyEvent, so other events leave here.
    if (olay->type() != QEvent::KeyPress)
        return TListeFormu::eventFilter(nesne, olay);
    const int tus = static_cast<QKeyEvent*>(olay)->key();
    const bool enter = tus == Qt::Key_Return || tus == Qt::Key_Enter;
    // Enter in the student list also moves the column of the absence grid, not of the list itself.
    if ((nesne == VNRXDBGrid1 || nesne == DBGrid1) && enter) {
        sonrakiSutun();
        return true;
    }
    if (nesne == VNRXDBGrid1) {
        AbstractDataSet* devam = VNRXDBGrid1->dataSet();
        // Down is swallowed on an empty grid and on the last row: with 5 rows that is display row
        // 4. While more rows can be fetched the key passes, so the grid can go on to them.
        if (tus == Qt::Key_Down && devam && devam->isActive() &&
            (devam->isEmpty() || devam->displayCurrentRow() >= devam->displayRowCount() - 1) &&
            !devam->canFetchMore())
            return true;
        // Space is consumed in any column of the absence grid, though DurumDegistir acts on the
        // state column alone.
        if (tus == Qt::Key_Space) {
            DurumDegistir();
            return true;
        }
    }
    if (nesne == m_takvimGunleri) {
        // The calendar takes only Backspace, Tab and Enter from the keyboard.
        if (enter) {
            // The key is consumed, so the calendar doesn't send activated as well and the day is
            // loaded once.
            takvimSecildi();
            return true;
        }
        // True blocks the key. Arrow keys would move the selected date without sending clicked or
        // activated, leaving the lessons and absences on the old day.
        return tus != Qt::Key_Backspace && tus != Qt::Key_Tab;
    }
    return TListeFormu::eventFilter(nesne, olay);
}

void TK_DevamsizlikF::done(int result)
{
    // A pending absence is settled before the form closes. If DegisiklikKaydetSor returns false,
    // the base is not called and the form stays open with the edit.
    if (D_Genel && !kurs::data::DegisiklikKaydetSor(D_Genel->Devamsizlik_Ds))
        return;
    TListeFormu::done(result);
}

void TK_DevamsizlikF::kapanirken()
{
    // The absences belong to the data module and outlive this form, so they are closed here rather
    // than by a destructor. done has already dealt with a pending edit when the form closes
    // through it.
    if (D_Genel)
        D_Genel->Devamsizlik_Ds.close();
    TListeFormu::kapanirken();
}

} // namespace kurs::attendance
