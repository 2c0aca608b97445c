/*
 * Builds and runs the modal form on which class codes, their lessons and the lessons' groups are
 * edited, with further pages for enrolling students, the weekly programme and the quota list. The
 * constructor makes the actions, then the pages and callbacks; loading waits for the first show,
 * when FormShow reads the opener's modes, fills the pick lists, opens the class codes and walks
 * down the chain. The editing grids share D_Genel's data sets, so moving or changing a row here
 * changes what that module holds. Quick entry sets a kind, fills a check list and posts the
 * checked names. Picking a group copies its values into globals before the form accepts, and
 * closing is refused while the chain has an unsaved change.
 */
#include "kurs/courses/K_GrupF.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/courses/GrupIslemleri.h"
#include "kurs/courses/program/KontenjanYazdirma.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/GenelRutinler.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/rules/DersKurallari.h"
#include "kurs/forms/TarihOnayi.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "kurs/ui/windows/BeklemePaneli.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/SilentAbort.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::courses {

using kurs::components::TBiDiDBNavigator;
using kurs::components::TVNRXDBGrid;
using kurs::data::D_Genel;
using platform::db::DataSet;

// Set by the constructor and cleared by the destructor. Code that reads it must allow for null,
// because it is valid only between those two.
TK_GrupF* K_GrupF = nullptr;
// These four start empty until someone installs them. A call through an empty std::function
// throws, so the calls made here test the function first; keep that test on new calls.
std::function<void()> TK_GrupF::OgrenciSecimRutini;
std::function<void()> TK_GrupF::OgrenciKartiYenile;
std::function<void()> TK_GrupF::DersPlaniRutini;
std::function<void()> TK_GrupF::OgrenciListesiYenilemesin;

namespace {

const QString kSinifKodu = QStringLiteral("SINIFKODU");
const QString kDersler = QStringLiteral("DERSLER");

// Tells by registered name whether another form is open. FormShow uses it to work out where this
// form was opened from, and closeQuery to decide which neighbours to notify.
bool acik(const char* ad)
{
    return platform::ui::OpenFormRegistry::isOpen(QLatin1String(ad));
}

// A grid without that column is passed over silently, so one list can be offered to several grids
// without checking their layouts first.
void secimListesi(TVNRXDBGrid* grid, const char* alan, const QStringList& liste)
{
    if (kurs::components::TVNRXDBGridColumn* c = grid->Columns().ColumnByField(QLatin1String(alan)))
        c->setPickList(liste);
}

} // namespace

void sutunEkle(TVNRXDBGrid* grid, const QString& alan, const QString& baslik, int genislik)
{
    // The width given is a minimum: the column is never narrower than its caption plus 16 pixels.
    // With a caption 70 pixels wide, a width of 0 gives 86 and a width of 150 stays 150, so 0
    // means "as wide as the caption".
    grid->Columns().Add(alan, baslik, qMax(genislik, grid->fontMetrics().horizontalAdvance(baslik) + 16));
}

void sutunlariEkle(TVNRXDBGrid* grid, std::initializer_list<IzgaraSutunu> sutunlar)
{
    // The columns are added inside one update bracket, so every BeginUpdate needs its EndUpdate on
    // the way out.
    grid->Columns().BeginUpdate();
    // Field names are plain ASCII and can be read as Latin-1, but captions hold Turkish letters
    // and must be read as UTF-8, or "Öğretmen" would come out garbled.
    for (const IzgaraSutunu& s : sutunlar)
        sutunEkle(grid, QLatin1String(s.alan), QString::fromUtf8(s.baslik), s.genislik);
    grid->Columns().EndUpdate();
}

// D_Genel must exist before this form is made: the base class, the queries and the transfer object
// all take parts of it in the initializer list. The order of the body matters too, since the tool
// bar and the record page connect to actions and read their texts, and so need the actions created
// first.
TK_GrupF::TK_GrupF(QWidget* parent)
    : TKayitKartiF(QStringLiteral("K_GrupF"), kGrupFormuBasligi,
                   kurs::forms::KartVerisi{D_Genel->SinifKodu_Ds,
                                           D_Genel->dataSource(QStringLiteral("SinifKodu_S")), kSinifKodu,
                                           QStringLiteral("BLSKKODU")},
                   parent),
      Kontenjan_Q(D_Genel->Kurs_Tr), QKontSinif(D_Genel->Kurs_Tr), QKontDers(D_Genel->Kurs_Tr),
      QKontGrup(D_Genel->Kurs_Tr), Aktarim(*D_Genel)
{
    K_GrupF = this;
    // The record page has a navigator per level; the card's bottom bar has
    // nothing to offer here.
    for (QWidget* w : std::initializer_list<QWidget*>{BtnOncekiKayit, BtnSonrakiKayit, KayitBul, BtnKapat})
        w->hide();

    Kapat = new QAction(QStringLiteral("Kapat"), this);
    Kapat->setObjectName(QStringLiteral("Kapat"));
    connect(Kapat, &QAction::triggered, this, [this] { reject(); });
    // addAction ties the action to the form; without it the shortcut would belong to no widget and
    // would not fire. The window context lets it work whichever control of the form has the focus.
    // An empty key sequence makes an action that only a button triggers.
    const auto eylem = [this](const char* ad, const char* metin, QKeySequence kisayol) {
        auto* a = new QAction(QString::fromUtf8(metin), this);
        a->setObjectName(QLatin1String(ad));
        a->setShortcut(kisayol);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    Filter = eylem("Filter", "Filtrele", QKeySequence(Qt::Key_F2));
    Hepsi = eylem("Hepsi", "Hepsi", QKeySequence(Qt::Key_F3));
    Temizle = eylem("Temizle", "Temizle", QKeySequence(Qt::ALT | Qt::Key_T));
    SinifKayit = eylem("SinifKayit", "Hızlı Sınıf Kayıt", {});
    DersKayit = eylem("DersKayit", "Hızlı Ders Kayıt", {});
    for (QAction* a : {Filter, Hepsi, Temizle})
        connect(a, &QAction::triggered, this, [this, a] { sayfaEylemi(a); });
    // The page actions serve only the pages that filter, so the record
    // grids keep F2 for their editors and the navigators F3.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        // Adding the first page already makes it current and emits this signal. TabSinifDersGrup
        // is assigned in the argument of the sayfaEkle call, so it is set by then; keep that
        // assignment ahead of the insertion.
        const bool filtreSayfasi = PageControl1->currentWidget() != TabSinifDersGrup;
        for (QAction* a : {Filter, Hepsi, Temizle})
            a->setEnabled(filtreSayfasi);
    });
    connect(SinifKayit, &QAction::triggered, this, [this] { SinifKayitExecute(); });
    connect(DersKayit, &QAction::triggered, this, [this] { DersKayitExecute(); });

    UstAlan->addWidget(aracCubugu());
    sayfaEkle(TabSinifDersGrup = sayfaKayitlar(), QStringLiteral("Sınıf-Ders ve Gruplar"));
    sayfaEkle(TabDersAktar = sayfaDersAktar(), QStringLiteral("Öğrenci Ders Aktar"));
    sayfaEkle(TabDersProgrami = sayfaDersProgrami(), QStringLiteral("Gruba Göre Haftalık Ders Programı"),
              QStringLiteral("GRUP_KONTENJAN_DERSPRG_GORME"));
    sayfaEkle(TabKontenjan = sayfaKontenjan(), QStringLiteral("Kontenjan Listesi"));
    // Has to follow sayfaDersProgrami, the builder of the page this panel belongs to; before that
    // the pointer is not set.
    yetkiyeBagla(PanelDersPrgYazdir, QStringLiteral("GRUP_KONTENJAN_DERSPRG_YAZDIR"));
    kontenjanZinciriniKur();
    // The single print button has no clicked handler in aracCubugu. Its work starts from the mouse
    // press that this filter catches, before a popup can open.
    ToolButtonTekyazdir->installEventFilter(this);
    PanelHizliGiris = hizliGirisPaneli();

    // Both callbacks capture this form. That holds because Aktarim is a member and cannot outlive
    // it.
    Aktarim.LogYazildi = [this](const QString& satir) { logYaz(satir); };
    // Must be in place before dersAktarHazirla loads students, as this callback is what enables
    // the operations panel again after that method has disabled it.
    Aktarim.OgrenciListesiAcildi = [this](bool satirVar) { PanIslemler->setEnabled(satirVar); };

    // FormCreate: the quota table, the whole screen, the first page.
    KontenjanTablosuTanimla(GrupKontenjan_Ds);
    GrupKontenjan_Ds.setObjectName(QStringLiteral("GrupKontenjan_Ds"));
    PageControl1->setCurrentIndex(0);
    // Set by hand because setCurrentIndex(0) emits no change when the first page is already in
    // front, so the handler above cannot be relied on for the starting state.
    for (QAction* a : {Filter, Hepsi, Temizle})
        a->setEnabled(false);
    // This is the size the window falls back to when the user leaves the maximized state set on
    // the next line.
    resize(1180, 760);
    setWindowState(windowState() | Qt::WindowMaximized);
}

TK_GrupF::~TK_GrupF()
{
    // A form created later takes over the global pointer. The test keeps an older form, destroyed
    // afterwards, from clearing the pointer to the newer one.
    if (K_GrupF == this)
        K_GrupF = nullptr;
}

// F2, F3 and Alt+T act on the page in front.
void TK_GrupF::sayfaEylemi(QAction* eylem)
{
    QWidget* sayfa = PageControl1->currentWidget();
    // On this page F3 has no effect: Hepsi matches neither branch.
    if (sayfa == TabDersAktar) {
        if (eylem == Filter)
            BtnFiltreleClick();
        else if (eylem == Temizle)
            btnTemizleClick();
    } else if (sayfa == TabDersProgrami) {
        // The two tests overlap on purpose of Hepsi: Filter only builds, Temizle only clears, and
        // Hepsi passes both tests, so it clears the filters first and then builds the programme
        // from the empty ones. Swapping the two steps would build with the old filters.
        if (eylem != Filter)
            DersProgramiTemizle();
        if (eylem != Temizle)
            IQGrapFiltreleClick();
    } else if (sayfa == TabKontenjan) {
        if (eylem == Filter)
            VnWinButton3Click();
        else if (eylem == Hepsi)
            VnWinButton2Click();
        else
            VnWinButton1Click();
    }
}

// ------------------------------------------------------------------ building

kurs::components::TVnWinButton* TK_GrupF::dugme(const QString& ad, const QString& metin)
{
    // The button starts as a child of the form. Adding it to a page's layout moves it to that
    // page; hizliGirisPaneli does the move itself.
    auto* b = new kurs::components::TVnWinButton(this);
    b->setObjectName(ad);
    b->setText(metin);
    b->setFixedHeight(28);
    // At least 90 pixels wide, more for long texts: a text of 100 pixels gives 124, one of 40
    // stays at 90.
    b->setMinimumWidth(qMax(90, b->fontMetrics().horizontalAdvance(metin) + 24));
    return b;
}

TVNRXDBGrid* TK_GrupF::izgara(const QString& ad, platform::db::DataSource* kaynak)
{
    auto* g = new TVNRXDBGrid(this);
    g->setObjectName(ad);
    g->setDataSource(kaynak);
    kurs::components::IzgaraMenusuBagla(g);
    return g;
}

TBiDiDBNavigator* TK_GrupF::navigator(const QString& ad, platform::db::DataSource* kaynak)
{
    auto* n = new TBiDiDBNavigator(this);
    n->setObjectName(ad);
    n->setDataSource(kaynak);
    n->setDataSourceAct(kaynak);
    n->setActionList(this);
    // The moving buttons are hidden because the grid beside each navigator already moves through
    // the rows. sayfaKayitlar does the same for BiDiDBNavigator1, which does not come from this
    // method.
    for (kurs::components::TNavigateBtn b : {kurs::components::nbFirst, kurs::components::nbPrior, kurs::components::nbNext, kurs::components::nbLast})
        n->setButtonVisible(b, false);
    return n;
}

QToolButton* TK_GrupF::yazdirDugmesi(const char* ad, const char* metin)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(ad));
    b->setText(QString::fromUtf8(metin));
    b->setFixedHeight(28);
    b->setMinimumWidth(90);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QWidget* TK_GrupF::aracCubugu()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelArac"));
    ToolButtonYaz = yazdirDugmesi("ToolButtonYaz", "Yazdır");
    ToolButtonTekyazdir = yazdirDugmesi("ToolButtonTekyazdir", "Tek Yazdır");
    connect(ToolButtonYaz, &QAbstractButton::clicked, this, [this] { ToolButtonYazClick(); });
    ToolButtonSec = dugme(QStringLiteral("ToolButtonSec"), QStringLiteral("Seç"));
    ToolButton2 = dugme(QStringLiteral("ToolButton2"), QStringLiteral("Kapat"));
    ToolButton2->setToolTip(QStringLiteral("Kapat (Esc)"));
    // Stays hidden until FormShow has worked out from the modes whether a group is to be picked.
    ToolButtonSec->hide();
    connect(ToolButtonSec, &QAbstractButton::clicked, this, [this] { ToolButtonSecClick(); });
    // Goes through the Kapat action rather than closing directly, so the button and the action
    // share one path, reject().
    connect(ToolButton2, &QAbstractButton::clicked, Kapat, &QAction::trigger);
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(0, 2, 0, 2);
    l->addWidget(ToolButtonYaz);
    l->addWidget(ToolButtonTekyazdir);
    l->addWidget(ToolButtonSec);
    l->addStretch(1);
    l->addWidget(ToolButton2);
    return panel;
}

// Lays out the three levels of the chain: class codes on the left, their lessons at the top right,
// and the groups of the lesson below. Each grid and its navigator share one data source, so the
// navigator acts on the row selected in its grid.
QWidget* TK_GrupF::sayfaKayitlar()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabSinifDersGrup"));
    platform::db::DataSource* sinifS = D_Genel->dataSource(QStringLiteral("SinifKodu_S"));
    platform::db::DataSource* dersS = D_Genel->dataSource(QStringLiteral("Dersler_S"));
    platform::db::DataSource* grupS = D_Genel->dataSource(QStringLiteral("Grup_S"));

    VNRXDBGrid1 = izgara(QStringLiteral("VNRXDBGrid1"), sinifS);
    sutunlariEkle(VNRXDBGrid1, {{"SKODU", "Sınıf Kodu", 150}});
    VNRXDBGrid2 = izgara(QStringLiteral("VNRXDBGrid2"), dersS);
    sutunlariEkle(VNRXDBGrid2, {{"DERSADI", "Ders Adı", 160},
                                {"OGRETMEN", "Öğretmen Adı", 170},
                                {"YEDEK_OGRETMEN", "Yedek Öğretmen", 170},
                                {"ACIKLAMA", "Dersin İçeriği", 320}});
    VNRXDBGrid3 = izgara(QStringLiteral("VNRXDBGrid3"), grupS);
    sutunlariEkle(VNRXDBGrid3, {{"GRUPADI", "Grup Adı", 100},
                                {"DERSADI", "Ders Adı", 130},
                                {"DERS_TARIHI", "Ders Tarihi", 90},
                                {"GunSTR", "Gün Str", 85},
                                {"BASLAMASAATI", "Başlama Saati", 0},
                                {"BITISSAATI", "Bitiş Saati", 0},
                                {"SINIFADI", "Sınıf Adı", 90},
                                {"DERSLIK", "Derslik", 70},
                                {"KONTENJAN", "Kontenjan", 0},
                                {"OGRETMEN", "Öğretmen", 150},
                                {"YEDEK_OGRETMEN", "Yedek Öğretmen", 150},
                                {"BASLAMATARIHI", "Başlama Tarihi", 0},
                                {"BITISTARIHI", "Bitiş Tarihi", 90}});
    VNRXDBGrid1->setMinimumWidth(170);
    VNRXDBGrid1->setMaximumWidth(240);
    // One date editor serves the date columns of the group grid. It is created hidden and handed
    // to the grid, and its current field tells which date is being edited.
    VnDGDateEdit1 = new kurs::components::TVnDGDateEdit(VNRXDBGrid3);
    VnDGDateEdit1->setObjectName(QStringLiteral("VnDGDateEdit1"));
    VnDGDateEdit1->hide();
    VNRXDBGrid3->setCont_DateEdit(VnDGDateEdit1);
    // A year cut short or a slip of the century is asked about, not stored
    // unseen: the lesson and start dates against today, the end date against
    // the row's lesson date.
    {
        using kurs::components::TarihTuru;
        // Reads the lesson date from the row being edited. A missing source, data set or field, or
        // an empty value, gives an invalid QDate. It is handed over as a function, not a value,
        // because the row is not known while the page is being built.
        auto dersTarihi = [this] {
            const platform::db::Field* f = VnDGDateEdit1->DataSource() && VnDGDateEdit1->DataSource()->dataSet()
                                               ? VnDGDateEdit1->DataSource()->dataSet()->findField(QStringLiteral("DERS_TARIHI"))
                                               : nullptr;
            return f && !f->isNull() ? f->asDate() : QDate();
        };
        const auto dersOnayi = kurs::forms::tarihOnayi(TarihTuru::DersTarihi);
        const auto bitisOnayi = kurs::forms::tarihOnayi(TarihTuru::BitisTarihi, dersTarihi);
        VnDGDateEdit1->setTarihOnayi([this, dersOnayi, bitisOnayi](const QDate& tarih) {
            // The field is looked at on each call since the same editor moves between columns:
            // BITISTARIHI goes to the check against the row's lesson date, any other field to the
            // check against today.
            return VnDGDateEdit1->DataField() == QLatin1String("BITISTARIHI") ? bitisOnayi(tarih) : dersOnayi(tarih);
        });
    }
    // The filter object has the form as parent and is deleted with it. It serves only the group
    // grid here; the class-code grid on the next line is watched by the form itself.
    VNRXDBGrid3->installEventFilter(new TGrupIzgaraTuslari(this));
    VNRXDBGrid1->installEventFilter(this);

    // This navigator is inherited from the record card, so it is moved to the page instead of
    // being created.
    BiDiDBNavigator1->setParent(sayfa);
    for (kurs::components::TNavigateBtn b : {kurs::components::nbFirst, kurs::components::nbPrior, kurs::components::nbNext, kurs::components::nbLast})
        BiDiDBNavigator1->setButtonVisible(b, false);
    BiDiDBNavigator2 = navigator(QStringLiteral("BiDiDBNavigator2"), dersS);
    BiDiDBNavigator3 = navigator(QStringLiteral("BiDiDBNavigator3"), grupS);

    ToolBtnSinifKayit = dugme(QStringLiteral("ToolBtnSinifKayit"), SinifKayit->text());
    ToolBtnDersKayit = dugme(QStringLiteral("ToolBtnDersKayit"), DersKayit->text());
    ToolBtnDersPlani = dugme(QStringLiteral("ToolBtnDersPlani"), QStringLiteral("Hızlı Ders Plani"));
    connect(ToolBtnSinifKayit, &QAbstractButton::clicked, SinifKayit, &QAction::trigger);
    connect(ToolBtnDersKayit, &QAbstractButton::clicked, DersKayit, &QAction::trigger);
    // Without an installed routine the button does nothing.
    connect(ToolBtnDersPlani, &QAbstractButton::clicked, this, [] {
        if (DersPlaniRutini)
            DersPlaniRutini();
    });

    LabelSINIF = new QLabel(QStringLiteral("Sınıf Kodu"), sayfa);
    LabelSINIF->setObjectName(QStringLiteral("LabelSINIF"));
    const auto baslik = [sayfa](const QString& metin) {
        auto* l = new QLabel(metin, sayfa);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    LabelSINIF->setFont(baslik(QString())->font());

    auto* sol = new QVBoxLayout;
    sol->addWidget(LabelSINIF);
    sol->addWidget(VNRXDBGrid1, 1);
    sol->addWidget(BiDiDBNavigator1);
    auto* dersUst = new QHBoxLayout;
    dersUst->addWidget(baslik(QStringLiteral("Dersler")));
    dersUst->addStretch(1);
    dersUst->addWidget(ToolBtnSinifKayit);
    dersUst->addWidget(ToolBtnDersKayit);
    dersUst->addWidget(ToolBtnDersPlani);
    auto* sag = new QVBoxLayout;
    sag->addLayout(dersUst);
    sag->addWidget(VNRXDBGrid2, 2);
    sag->addWidget(BiDiDBNavigator2);
    sag->addWidget(baslik(QStringLiteral("Gruplar")));
    sag->addWidget(VNRXDBGrid3, 3);
    sag->addWidget(BiDiDBNavigator3);
    auto* l = new QHBoxLayout(sayfa);
    l->addLayout(sol);
    l->addLayout(sag, 1);
    return sayfa;
}

// Built once, hidden, and reused for both kinds of quick entry; HizliGirisListesiDoldur refills it
// before each showing. The panel is not part of any page layout.
QWidget* TK_GrupF::hizliGirisPaneli()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelHizliGiris"));
    CheckListVeri = new QListWidget(panel);
    CheckListVeri->setObjectName(QStringLiteral("CheckListVeri"));
    sBitBtn1 = dugme(QStringLiteral("sBitBtn1"), QStringLiteral("Tümü"));
    btnKapat = dugme(QStringLiteral("btnKapat"), QStringLiteral("Oluştur"));
    sBitBtn1->setParent(panel);
    btnKapat->setParent(panel);
    connect(sBitBtn1, &QAbstractButton::clicked, this, [this] { TumunuIsaretle(); });
    connect(btnKapat, &QAbstractButton::clicked, this, [this] {
        // The panel may be shown in a window of its own, which is closed before the rows are
        // posted. The test against this matters: if the panel sits directly in the form, window()
        // is the form itself, and closing it would end the whole form.
        if (QWidget* w = CheckListVeri->window(); w != this)
            w->close();
        HizliGirisKaydet();
    });
    auto* alt = new QHBoxLayout;
    alt->addWidget(sBitBtn1);
    alt->addStretch(1);
    alt->addWidget(btnKapat);
    auto* l = new QVBoxLayout(panel);
    l->addWidget(CheckListVeri, 1);
    l->addLayout(alt);
    panel->resize(320, 420);
    panel->hide();
    return panel;
}

// ------------------------------------------------------------------ showing

void TK_GrupF::showEvent(QShowEvent* event)
{
    TKayitKartiF::showEvent(event);
    // Qt sends a show event each time the form becomes visible again. The flag lets FormShow run
    // for the first one only, and it is set before the call so that a show event arriving during
    // the loading does not start it again.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    FormShow();
}

// Loads the form in a fixed order: modes first, since later steps depend on Gorunum; then lists
// and permissions around the opening of the chain; and last the enrolment page, which may bring
// itself to the front.
void TK_GrupF::FormShow()
{
    // The flags are passed by position, so their order must match the struct: quota mode, pick
    // mode, then whether K_OgrenciF, F_OgrenciF and F_OgrenciDersF are open.
    Gorunum = grupFormuGorunumu({GrupKontenjanModu != 0, GrupSecimModu != 0, acik("K_OgrenciF"),
                                 acik("F_OgrenciF"), acik("F_OgrenciDersF")});
    if (QWidget* ana = parentWidget() ? parentWidget()->window() : nullptr)
        setWindowTitle(ana->windowTitle());
    // Lessons collected for an earlier transfer are dropped when the form is opened from a student
    // card or the student list, so they are not carried over to other students.
    if (Gorunum.ogrenciKartindan || Gorunum.ogrenciListesinden)
        Aktarim.TopluDers_T.emptyTable();
    const kurs::data::KullaniciBasliklari basliklar = kurs::data::kullaniciBasliklari();
    // Null stands for a label this page does not have; only the labels and the grid given take the
    // user's own captions.
    kurs::ui::BaslikAyarla({LabelSINIF, nullptr, nullptr, nullptr}, VNRXDBGrid1, basliklar);
    kurs::ui::BaslikAyarla({LabelSINIF2, nullptr, nullptr, nullptr}, VNRXDBGrid5, basliklar);
    kurs::ui::BaslikAyarla({nullptr, nullptr, nullptr, nullptr}, VNRXDBGrid6, basliklar);
    PageControl1->setTabText(PageControl1->indexOf(TabSinifDersGrup),
                             basliklar.CAPT_SINIFI + QStringLiteral("-Ders ve Gruplar"));
    listeleriDoldur();
    if (Gorunum.saltOkunur)
        saltOkunurYap();
    VNFormHeader1->SetTitle(Gorunum.baslik);
    ToolButtonSec->setVisible(Gorunum.secGorunur);
    ToolButtonYaz->setVisible(Gorunum.yazdirGorunur);
    ToolButtonTekyazdir->setVisible(Gorunum.yazdirGorunur);
    ogretmenleriDoldur();
    // Designed reports: the print buttons drop down the main form's print popup.
    m_dizaynliRaporlar = D_Genel->DizaynliRaporlar();
    if (m_dizaynliRaporlar) {
        kurs::components::YazdirMenusuBagla(ToolButtonYaz);
        kurs::components::YazdirMenusuBagla(ToolButtonTekyazdir);
    }
    // Closed first so that the set is opened afresh with the order given below, even if another
    // form had left it open.
    D_Genel->SinifKodu_Ds.close();
    // By the code, in the column's Turkish collation, as the student search
    // sorts: "İNG-B1" before "YDS-A" whichever was made first.
    kurs::data::TabloAc(D_Genel->SinifKodu_Ds, kSinifKodu, {}, QStringLiteral("SKODU"));
    // The two scroll handlers are run by hand from the top down, class code before lesson, so that
    // each lower level follows the row above it. KontenjanTablosuDoldur reads the current lesson
    // and therefore has to come after both.
    kurs::data::SinifKodu_DsAfterScroll(*D_Genel);
    kurs::data::Dersler_DsAfterScroll(*D_Genel);
    yetkileriUygula();
    KontenjanTablosuDoldur();
    dersAktarHazirla();
}

// Takes away the ways to change the chain from this page. Nothing here turns them on again, and
// FormShow runs once, so a form opened read-only stays so until it is destroyed.
void TK_GrupF::saltOkunurYap()
{
    for (TBiDiDBNavigator* n : {BiDiDBNavigator1, BiDiDBNavigator2, BiDiDBNavigator3})
        n->hide();
    for (TVNRXDBGrid* g : {VNRXDBGrid1, VNRXDBGrid2, VNRXDBGrid3})
        g->setReadOnly(true);
    // Quick entry follows the class-code navigator.
    for (QWidget* w : std::initializer_list<QWidget*>{ToolBtnSinifKayit, ToolBtnDersKayit, ToolBtnDersPlani})
        w->hide();
}

void TK_GrupF::listeleriDoldur()
{
    // The letter selects the kind of name: D for lessons, G for groups, S for class codes. Each
    // list is fetched once and then shared by the grid's pick list and the filter boxes of the
    // other pages.
    const auto tur = [](const char* harf) {
        QStringList liste;
        kurs::data::KayitTuruListesi(liste, QLatin1String(harf), true);
        return liste;
    };
    const QStringList dersler = tur("D");
    const QStringList gruplar = tur("G");
    const QStringList siniflar = tur("S");
    secimListesi(VNRXDBGrid2, "DERSADI", dersler);
    secimListesi(VNRXDBGrid3, "GRUPADI", gruplar);
    secimListesi(VNRXDBGrid1, "SKODU", siniflar);
    ComboGrupAdi->clear();
    ComboGrupAdi->addItems(gruplar);
    ComboSinif->clear();
    ComboSinif->addItems(siniflar);
    const auto doldur = [](QComboBox* c, const QStringList& liste) {
        c->clear();
        c->addItems(liste);
    };
    doldur(ComboDrsProgSinif, siniflar);
    doldur(ComboDrsProgGrup, gruplar);
    doldur(ComboDrsProgDers, dersler);
    doldur(ComboKontSinif, siniflar);
    doldur(ComboKontGrup, gruplar);
    doldur(ComboKontDersAdi, dersler);
    DersAdiSecmeli->clear();
    for (const QString& ad : dersler) {
        // A blank entry is useful in a combo box as "no choice", but a check box without a name
        // would not be, so it is skipped here.
        if (ad.isEmpty())
            continue;
        auto* oge = new QListWidgetItem(ad, DersAdiSecmeli);
        oge->setFlags(oge->flags() | Qt::ItemIsUserCheckable);
        oge->setCheckState(Qt::Unchecked);
    }
}

void TK_GrupF::ogretmenleriDoldur()
{
    // The list starts with an empty name, so a filter can be left without a teacher and a grid
    // cell can be set back to blank.
    QStringList adlar{QString()};
    // Genel_Q is a shared query: the names are copied out and it is closed at once, before the
    // controls are filled. Do not keep rows of it across other calls.
    DataSet& q = D_Genel->Genel_Q;
    // Rows with a key of zero or below are left out of the choice.
    kurs::data::SorguCalistir(q, QStringLiteral("SELECT ADI || ' ' || SOYADI AS ADSOYAD FROM OGRETMEN "
                                                "WHERE BLOGRETKODU > 0"));
    for (q.first(); !q.eof(); q.next())
        adlar << q.fieldValue(QStringLiteral("ADSOYAD")).toString();
    q.close();
    for (QComboBox* c : std::initializer_list<QComboBox*>{ComboOgretmen, ComboYOgretmen, ComboKontOgretmen,
                                                          ComboDrsProgOgretmen}) {
        c->clear();
        c->addItems(adlar);
    }
    for (TVNRXDBGrid* g : {VNRXDBGrid2, VNRXDBGrid3}) {
        secimListesi(g, "OGRETMEN", adlar);
        secimListesi(g, "YEDEK_OGRETMEN", adlar);
    }
}

void TK_GrupF::dersAktarHazirla()
{
    // Disabled before any list is loaded, as opening a student list reports through
    // Aktarim.OgrenciListesiAcildi whether it has a row. With students the panel comes back on;
    // disabling it afterwards would undo that.
    PanIslemler->setEnabled(false);
    if (Gorunum.ogrenciKartindan) {
        // With the student set closed or empty the key becomes 0. The same key loads the lessons
        // and forms the one-entry student list, so both show the same student.
        const qint64 anahtar = D_Genel->Ogrenci_Ds.isActive() && !D_Genel->Ogrenci_Ds.isEmpty()
                                   ? D_Genel->Ogrenci_Ds.field(QStringLiteral("BLOGRKODU"))->asLargeInt()
                                   : 0;
        OgrenciDersleriniYukle(anahtar);
        Aktarim.OgrenciListesiAnahtarlarla(QString::number(anahtar));
        // Opened from a student's card the form works for that student alone, so choosing others
        // is switched off.
        BitOgrenciSec->setEnabled(false);
    } else if (Gorunum.ogrenciListesinden) {
        // Takes over the query text of the student search, so the page lists the same students the
        // search form was showing.
        OgrenciListesiniAl(D_Genel->OgrenciAra2_Ds.sql());
    }
    if (Gorunum.dersAktarSayfasinda)
        PageControl1->setCurrentWidget(TabDersAktar);
}

// ------------------------------------------------------------------ closing and keys

bool TK_GrupF::closeQuery(int)
{
    // Checked before the neighbours are told anything: a refused closing must not reload the
    // student card. The result code is ignored, so accepting and cancelling get the same check.
    if (KaydedilmemisDegisiklikVarsaUyar(*D_Genel))
        return false;
    // The form may have been opened without a student card, and the routine may not be installed;
    // both are tested. The same goes for the student list below.
    if (acik("K_OgrenciF") && OgrenciKartiYenile)
        OgrenciKartiYenile();
    if (acik("F_OgrenciF") && OgrenciListesiYenilemesin)
        OgrenciListesiYenilemesin();
    return true;
}

void TK_GrupF::keyPressEvent(QKeyEvent* event)
{
    // Esc first takes a wait panel off the form.
    if (event->key() == Qt::Key_Escape && findChild<QWidget*>(QStringLiteral("PanelFILTRE"))) {
        kurs::ui::HideWaitPanel(this);
        // Returning here keeps the key from the base class, so this Esc removes only the panel;
        // the next one is handled as usual.
        event->accept();
        return;
    }
    TKayitKartiF::keyPressEvent(event);
}

bool TK_GrupF::eventFilter(QObject* watched, QEvent* event)
{
    // A refused single print keeps its popup shut.
    if (watched == ToolButtonTekyazdir && event->type() == QEvent::MouseButtonPress &&
        !ToolButtonTekyazdirMouseDown())
        return true;
    // Enter in the class codes goes on to their lessons.
    if (watched == VNRXDBGrid1 && event->type() == QEvent::KeyPress) {
        // Both Enter keys count: Key_Return is the main one, Key_Enter the one on the number pad.
        // Returning true stops the grid from also acting on the key.
        const int tus = static_cast<QKeyEvent*>(event)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            VNRXDBGrid2->setFocus();
            return true;
        }
    }
    return TKayitKartiF::eventFilter(watched, event);
}

// Returning true swallows the key, false lets the grid have it. Keys with a fixed meaning are
// settled in the switch; the rest are judged at the end by the selected column.
bool TGrupIzgaraTuslari::eventFilter(QObject* watched, QEvent* event)
{
    auto* grid = qobject_cast<TVNRXDBGrid*>(watched);
    if (!grid || event->type() != QEvent::KeyPress)
        return false;
    const auto* tus = static_cast<QKeyEvent*>(event);
    const int sutun = grid->SelectedIndex();
    switch (tus->key()) {
    case Qt::Key_Left:
        // In column 0 the key is swallowed without moving.
        if (sutun > 0)
            grid->setSelectedIndex(sutun - 1);
        return true;
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The group grid has 13 columns, numbered 0 to 12. From column 11 the test is 12 < 13 and
        // the selection moves to 12; from 12 it is 13 < 13, so it stays there, and Enter is still
        // swallowed.
        if (sutun + 1 < grid->Columns().Count())
            grid->setSelectedIndex(sutun + 1);
        return true;
    // Let through before the text test below, because Qt gives Esc and Tab a control character as
    // text, and a pick-list column would otherwise block leaving the cell.
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    const platform::db::Field* alan = grid->SelectedField();
    // No selected field gives an empty name, which matches neither column, so the key passes. Keys
    // without text, such as F2 and the up and down arrows, pass in the locked columns too.
    const QString ad = alan ? alan->fieldName() : QString();
    // The group name and the teacher come only from their pick lists.
    return !tus->text().isEmpty() && (ad == QLatin1String("GRUPADI") || ad == QLatin1String("OGRETMEN"));
}

// ------------------------------------------------------------------ picking a group

void TK_GrupF::ToolButtonSecClick()
{
    DataSet& grup = D_Genel->Grup_Ds;
    // Without a group row the form stays open after the message, and the picked values keep what
    // they held.
    if (!grup.isActive() || grup.isEmpty()) {
        kurs::data::BilgiMesaji(kSecilecekGrupYok);
        return;
    }
    // Outside pick mode the globals are left untouched and the form just accepts. Inside it they
    // are written before accept(), since the opener reads them once the form has returned.
    if (GrupSecimModu) {
        const auto metin = [&grup](const char* alan) {
            return grup.fieldValue(QLatin1String(alan)).toString();
        };
        SecilenGrupKodu = grup.field(QStringLiteral("BLGRUPKODU"))->asLargeInt();
        // The class code and the lesson name come from the current rows of the two upper levels,
        // which the chain keeps on the parents of the selected group.
        SecilenGrupSinifKodu = D_Genel->SinifKodu_Ds.fieldValue(QStringLiteral("SKODU")).toString();
        SecilenGrupDersAdi = D_Genel->Dersler_Ds.fieldValue(QStringLiteral("DERSADI")).toString();
        SecilenGrupDerslik = metin("DERSLIK");
        SecilenGrupAdi = metin("GRUPADI");
        // Times are taken as display text, so the opener gets them formatted as in the field; the
        // dates below stay QDate, and an empty one arrives as an invalid date.
        SecilenGrupBaslamaSaati = grup.field(QStringLiteral("BASLAMASAATI"))->displayText();
        SecilenGrupBitisSaati = grup.field(QStringLiteral("BITISSAATI"))->displayText();
        SecilenGrupOgretmen = metin("OGRETMEN");
        SecilenGrupBaslamaTarihi = grup.fieldValue(QStringLiteral("BASLAMATARIHI")).toDate();
        SecilenGrupBitisTarihi = grup.fieldValue(QStringLiteral("BITISTARIHI")).toDate();
    }
    accept();
}

// ------------------------------------------------------------------ quick entry

void TK_GrupF::SinifKayitExecute()
{
    // The kind must be set before the list is filled, because HizliGirisListesiDoldur chooses the
    // names by it.
    HizliGirisTuru = HizliSinifGirisi;
    HizliGirisListesiDoldur();
    kurs::ui::PaneliFormdaGoster(PanelHizliGiris, QStringLiteral("Seçim Formu"));
}

void TK_GrupF::DersKayitExecute()
{
    DataSet& sinif = D_Genel->SinifKodu_Ds;
    // A lesson belongs to a class code, so at least one must exist; the check comes before the
    // kind is set and the panel is shown.
    kurs::data::UyarVeDur(!sinif.isActive() || sinif.isEmpty(), kEnAzBirSinif, kurs::data::MesajModu,
                          nullptr);
    HizliGirisTuru = HizliDersGirisi;
    HizliGirisListesiDoldur();
    kurs::ui::PaneliFormdaGoster(PanelHizliGiris, QStringLiteral("Seçim Formu"));
}

void TK_GrupF::HizliGirisListesiDoldur()
{
    // Starting from an empty list also drops the marks of the previous entry, so nothing is
    // checked until the user does it.
    CheckListVeri->clear();
    for (const QString& ad : HizliGirisListesi(*D_Genel, HizliGirisTuru)) {
        auto* oge = new QListWidgetItem(ad, CheckListVeri);
        oge->setFlags(oge->flags() | Qt::ItemIsUserCheckable);
        oge->setCheckState(Qt::Unchecked);
    }
}

void TK_GrupF::TumunuIsaretle()
{
    for (int i = 0; i < CheckListVeri->count(); ++i) {
        QListWidgetItem* oge = CheckListVeri->item(i);
        // Each mark is flipped on its own. With nothing checked one click checks the whole list;
        // with 2 of 5 checked it leaves the other 3 checked.
        oge->setCheckState(oge->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void TK_GrupF::HizliGirisKaydet()
{
    // The guard resets the kind on every way out, including an exception from a refused post.
    const auto sifirla = qScopeGuard([this] { HizliGirisTuru = HizliGirisYok; });
    QStringList isaretliler;
    for (int i = 0; i < CheckListVeri->count(); ++i)
        if (CheckListVeri->item(i)->checkState() == Qt::Checked)
            isaretliler << CheckListVeri->item(i)->text();
    // The qualified name is needed: inside the class the member of the same name hides the free
    // function. Class codes and lessons differ only in the data set and the field compared; with
    // no kind set nothing is posted.
    if (HizliGirisTuru == HizliSinifGirisi)
        kurs::courses::HizliGirisKaydet(D_Genel->SinifKodu_Ds, QStringLiteral("SKODU"), isaretliler);
    else if (HizliGirisTuru == HizliDersGirisi)
        kurs::courses::HizliGirisKaydet(D_Genel->Dersler_Ds, QStringLiteral("DERSADI"), isaretliler);
}

void TK_GrupF::KontenjanTablosuDoldur()
{
    kurs::courses::KontenjanTablosuDoldur(*D_Genel, GrupKontenjan_Ds);
}

} // namespace kurs::courses
