/*
 * Builds and runs the modal window in which a lesson plan is entered, previewed and transferred.
 * Every change of an input ends in ComboSinifChange, which reads all controls through Girdi and
 * enables the create button only when nothing is missing. A click on it fills the memory table
 * MDersPlani, whose before-post hook marks clashes, and the grid, memo and navigator show that
 * table through the shared source DersPlani_S. The transfer action then hands the table to
 * PlanKayitlariniAktar. The data module D_Genel has to exist before the window is first shown,
 * since the lists are read from it.
 */
#include "kurs/lessonplan/K_DersPlaniF.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/VnEdit.h"
#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/rules/ZamanAraliklari.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::lessonplan {

namespace colors = kurs::components::colors;
using kurs::components::TVnFiltreDateEdit;
using kurs::components::TVnTimeEdit;

// Set by the constructor and cleared by the destructor; DersPlaniniGoster passes it to
// FormuModalGoster.
TK_DersPlaniF* K_DersPlaniF = nullptr;

namespace {

// Rows with clashes stand out in this colour (a BGR colour value).
constexpr kurs::components::TColor kHataliSatirRengi = 15127260;

// The combos are editable, so a name that is in no list can be typed. For a class or a lesson the
// transfer then makes the missing record.
QComboBox* combo(QWidget* parent, const char* ad)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(ad));
    c->setEditable(true);
    c->setMinimumWidth(170);
    return c;
}

} // namespace

TK_DersPlaniF::TK_DersPlaniF(QWidget* parent) : BaseDialog(parent)
{
    K_DersPlaniF = this;
    setObjectName(QStringLiteral("K_DersPlaniF"));
    setPosition(Position::MainFormCenter);

    // Only the fields are defined here; the table is opened later, by FormShow or PlanTemizle.
    DersPlaniTablosuTanimla(MDersPlani);
    MDersPlani.setObjectName(QStringLiteral("MDersPlani"));
    // Runs on every post of the table, so no row gets in without its clash marks. D_Genel is
    // looked up at that moment and not when the form is built.
    MDersPlani.beforePost = [](platform::db::AbstractDataSet& ds) {
        CakismaKontrol(*kurs::data::D_Genel, ds);
    };

    // Both actions must exist before girisPaneli runs, because it connects the buttons to these
    // pointers.
    PlaniAktar = new QAction(QStringLiteral("Planı Aktar"), this);
    PlaniAktar->setObjectName(QStringLiteral("PlaniAktar"));
    PlaniAktar->setShortcut(QKeySequence(Qt::Key_F10));
    PlaniAktar->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only while its action belongs to a widget, so F10 needs this call besides
    // the button.
    addAction(PlaniAktar);
    connect(PlaniAktar, &QAction::triggered, this, [this] { PlaniAktarExecute(); });
    Kapat = new QAction(QStringLiteral("Kapat"), this);
    Kapat->setObjectName(QStringLiteral("Kapat"));
    connect(Kapat, &QAction::triggered, this, [this] { reject(); });

    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QStringLiteral("Hızlı Ders Planı"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(VNFormHeader1);
    l->addWidget(girisPaneli());
    l->addWidget(planPaneli(), 1);
    resize(1100, 680);
    // The default values were set before the signals were connected, so the state of the button
    // and its line has to be worked out once by hand.
    ComboSinifChange();
}

TK_DersPlaniF::~TK_DersPlaniF()
{
    // The grid and the memo let go of the table before it goes.
    DersPlani_S.setDataSet(nullptr);
    // A form built later has put itself into the pointer, and that entry must survive the end of
    // this one.
    if (K_DersPlaniF == this)
        K_DersPlaniF = nullptr;
}

// ------------------------------------------------------------------ building

kurs::components::TVnWinButton* TK_DersPlaniF::dugme(const char* ad, const char* metin)
{
    auto* b = new kurs::components::TVnWinButton(this);
    b->setObjectName(QLatin1String(ad));
    b->setText(QString::fromUtf8(metin));
    b->setFixedHeight(28);
    // The width follows the caption but never falls below 100: a text 90 pixels wide gives 114,
    // one of 60 gives 100.
    b->setMinimumWidth(qMax(100, b->fontMetrics().horizontalAdvance(b->text()) + 24));
    return b;
}

// Makes the controls, gives them their defaults, then connects them, then lays them out. The
// connections must stay after the last control is made, because a single signal makes Girdi read
// all of them.
QWidget* TK_DersPlaniF::girisPaneli()
{
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PanelGiris"));
    ComboSinif = combo(panel, "ComboSinif");
    ComboGrup = combo(panel, "ComboGrup");
    ComboDers = combo(panel, "ComboDers");
    ComboOgretmen = combo(panel, "ComboOgretmen");
    ComboYedekOgretmen = combo(panel, "ComboYedekOgretmen");
    DateEdit1 = new TVnFiltreDateEdit(panel);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new TVnFiltreDateEdit(panel);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    TimeEdit1 = new TVnTimeEdit(panel);
    TimeEdit1->setObjectName(QStringLiteral("TimeEdit1"));
    TimeEdit1->setTimeText(QStringLiteral("08:00"));
    TimeEdit2 = new TVnTimeEdit(panel);
    TimeEdit2->setObjectName(QStringLiteral("TimeEdit2"));
    TimeEdit2->setTimeText(QStringLiteral("10:00"));
    CalcKontenjan = new QSpinBox(panel);
    CalcKontenjan->setObjectName(QStringLiteral("CalcKontenjan"));
    // The range starts at 0, so an empty quota can be entered; EksikGirdiler names it as missing
    // until it is at least 1.
    CalcKontenjan->setRange(0, 99999);
    CalcKontenjan->setValue(30);
    ListGunler = new QListWidget(panel);
    ListGunler->setObjectName(QStringLiteral("ListGunler"));
    // The position in the list carries the weekday: row 0 is day 1, Monday. Girdi counts on this
    // order, so nothing may be sorted or inserted here.
    for (int gun = 1; gun <= 7; ++gun) {
        auto* oge = new QListWidgetItem(kurs::data::GunAdi(gun), ListGunler);
        oge->setFlags(oge->flags() | Qt::ItemIsUserCheckable);
        // The list draws a box only for an item that has a check state, so it is set even though
        // unticked is the start.
        oge->setCheckState(Qt::Unchecked);
    }
    ListGunler->setFixedWidth(150);

    BtnKayitOlustur = dugme("BtnKayitOlustur", "Kayıtları Oluştur");
    LabelEksik = new QLabel(panel);
    LabelEksik->setObjectName(QStringLiteral("LabelEksik"));
    LabelEksik->setWordWrap(true);
    LabelEksik->setStyleSheet(QStringLiteral("color: #a00000;"));
    BtnPlaniAktar = dugme("BtnPlaniAktar", "Planı Aktar");
    BtnPlaniAktar->setToolTip(QStringLiteral("Planı Aktar (F10)"));
    BtnKapat = dugme("BtnKapat", "Kapat");
    BtnKapat->setToolTip(QStringLiteral("Kapat (Esc)"));
    setCancelButton(BtnKapat);
    connect(BtnKayitOlustur, &QAbstractButton::clicked, this, [this] { BtnKayitOlusturClick(); });
    // The button triggers the action and does not call the method itself, so click and F10 take
    // the same path.
    connect(BtnPlaniAktar, &QAbstractButton::clicked, PlaniAktar, &QAction::trigger);
    connect(BtnKapat, &QAbstractButton::clicked, Kapat, &QAction::trigger);

    for (QComboBox* c : {ComboSinif, ComboGrup, ComboDers, ComboOgretmen, ComboYedekOgretmen})
        connect(c, &QComboBox::currentTextChanged, this, [this] { ComboSinifChange(); });
    for (TVnFiltreDateEdit* d : {DateEdit1, DateEdit2}) {
        connect(d, &QDateEdit::dateChanged, this, [this] { ComboSinifChange(); });
        // The line under the button follows the typing: a date whole in the
        // box counts as given, though it is taken when the box is left.
        connect(d, &TVnFiltreDateEdit::yaziDegisti, this, [this] { ComboSinifChange(); });
    }
    for (TVnTimeEdit* t : {TimeEdit1, TimeEdit2})
        connect(t, &QLineEdit::textChanged, this, [this] { ComboSinifChange(); });
    connect(CalcKontenjan, &QSpinBox::valueChanged, this, [this] { ComboSinifChange(); });
    connect(ListGunler, &QListWidget::itemChanged, this, [this] { ComboSinifChange(); });

    auto* g = new QGridLayout;
    // Each pair takes two columns, the label in c and its control in c + 1. With c 0 and 2 the
    // grid has four columns: the names on the left, dates, times and quota on the right.
    const auto satir = [&](int r, int c, const char* etiket, QWidget* w) {
        g->addWidget(new QLabel(QString::fromUtf8(etiket), panel), r, c);
        g->addWidget(w, r, c + 1);
    };
    satir(0, 0, "Sınıf Adı", ComboSinif);
    satir(1, 0, "Grup Adı", ComboGrup);
    satir(2, 0, "Ders Adı", ComboDers);
    satir(3, 0, "Öğretmen", ComboOgretmen);
    satir(4, 0, "Yedek Öğretmen", ComboYedekOgretmen);
    satir(0, 2, "Başl. Tarihi", DateEdit1);
    satir(1, 2, "Bitiş Tarihi", DateEdit2);
    satir(2, 2, "Başl. Saati", TimeEdit1);
    satir(3, 2, "Bitiş Saati", TimeEdit2);
    satir(4, 2, "Kontenjan", CalcKontenjan);
    auto* gunler = new QVBoxLayout;
    gunler->addWidget(new QLabel(QStringLiteral("İlgili Günler"), panel));
    gunler->addWidget(ListGunler, 1);
    auto* dugmeler = new QVBoxLayout;
    dugmeler->addWidget(BtnKayitOlustur);
    dugmeler->addWidget(LabelEksik);
    dugmeler->addWidget(BtnPlaniAktar);
    dugmeler->addStretch(1);
    dugmeler->addWidget(BtnKapat);
    auto* l = new QHBoxLayout(panel);
    l->addLayout(g);
    l->addSpacing(12);
    l->addLayout(gunler);
    l->addStretch(1);
    l->addLayout(dugmeler);
    return panel;
}

// Grid, memo and navigator hang on the same source, so the memo shows the clash text of the row
// that is current in the grid.
QWidget* TK_DersPlaniF::planPaneli()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelPlan"));
    VNRXDBGrid3 = new kurs::components::TVNRXDBGrid(panel);
    VNRXDBGrid3->setObjectName(QStringLiteral("VNRXDBGrid3"));
    VNRXDBGrid3->setDataSource(&DersPlani_S);
    VNRXDBGrid3->setReadOnly(true);
    kurs::components::IzgaraMenusuBagla(VNRXDBGrid3);
    struct Sutun {
        const char* alan;
        const char* baslik;
        int genislik;
    };
    static const Sutun kSutunlar[] = {
        {"HataDrm", "Hata Drm", 0},
        {"SINIFADI", "Sınıf Adı", 80},
        {"GRUPADI", "Grup Adı", 90},
        {"DERSADI", "Ders Adı", 130},
        {"DERS_TARIHI", "Ders Tarihi", 0},
        {"GunSTR", "Gün Str", 80},
        {"BASLAMASAATI", "Başlama Saati", 0},
        {"BITISSAATI", "Bitiş Saati", 0},
        {"SINIFADI", "Sınıf Adı", 80},
        {"KONTENJAN", "Kontenjan", 0},
        {"OGRETMEN", "Öğretmen", 140},
        {"YEDEK_OGRETMEN", "Yedek Öğretmen", 140},
        {"BASLAMATARIHI", "Başlama Tarihi", 0},
        {"BITISTARIHI", "Bitiş Tarihi", 0},
    };
    VNRXDBGrid3->Columns().BeginUpdate();
    for (const Sutun& c : kSutunlar) {
        const QString baslik = QString::fromUtf8(c.baslik);
        // The given width is a lower limit and 0 leaves it to the caption. With 80 given, a
        // caption of 70 pixels makes the column 86 wide, one of 50 leaves it at 80.
        VNRXDBGrid3->Columns().Add(
            QLatin1String(c.alan), baslik,
            qMax(c.genislik, VNRXDBGrid3->fontMetrics().horizontalAdvance(baslik) + 16));
    }
    VNRXDBGrid3->Columns().EndUpdate();
    // Highlighted cells keep the colour the grid gave them. For the others HataDrm decides, and a
    // row without a value there counts as 0 and stays white.
    VNRXDBGrid3->OnGetCellParams = [](kurs::components::TVNRXDBGrid&, kurs::components::TGridCellParams& p) {
        if (p.Highlight)
            return;
        p.Background = p.value(QStringLiteral("HataDrm")).toInt() > 0 ? kHataliSatirRengi : colors::clWhite;
    };

    MemoLog = new kurs::components::TDBMemo(panel);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setDataSource(&DersPlani_S);
    MemoLog->setDataField(QStringLiteral("HataDrmSTR"));
    MemoLog->setReadOnly(true);
    MemoLog->setFixedWidth(250);

    BiDiDBNavigator1 = new kurs::components::TBiDiDBNavigator(panel);
    BiDiDBNavigator1->setObjectName(QStringLiteral("BiDiDBNavigator1"));
    BiDiDBNavigator1->setDataSource(&DersPlani_S);
    BiDiDBNavigator1->setDataSourceAct(&DersPlani_S);
    // Insert and edit are hidden, as rows come into the plan through PlanSatiriEkle.
    for (kurs::components::TNavigateBtn b : {kurs::components::nbFirst, kurs::components::nbPrior, kurs::components::nbNext, kurs::components::nbLast, kurs::components::nbInsert, kurs::components::nbEdit, kurs::components::nbRefresh})
        BiDiDBNavigator1->setButtonVisible(b, false);

    auto* log = new QVBoxLayout;
    log->addWidget(new QLabel(QStringLiteral("Log Bilgileri"), panel));
    log->addWidget(MemoLog, 1);
    auto* ust = new QHBoxLayout;
    ust->addWidget(VNRXDBGrid3, 1);
    ust->addLayout(log);
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(ust, 1);
    l->addWidget(BiDiDBNavigator1);
    return panel;
}

// ------------------------------------------------------------------ showing

void TK_DersPlaniF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    // A window can receive several show events. FormShow must run only for the first, or it would
    // refill the lists and wipe the names already entered.
    if (m_gosterildi)
        return;
    // Set before the call, so a show event that arrives during FormShow does not start it again.
    m_gosterildi = true;
    FormShow();
}

void TK_DersPlaniF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(windowTitle()));
    MDersPlani.open();
    listeleriDoldur();
    // The layout service is optional: when none is set, the grid keeps the widths from planPaneli.
    if (const auto& yukle = kurs::lists::listeHizmetleri().izgaraYerlesiminiYukle)
        yukle(VNRXDBGrid3);
    ComboSinifChange();
}

// Refills all five combos, which drops any text in them. Qt makes the first entry current when an
// empty combo is filled, so after this the names count as given wherever a list has entries, and
// both teacher combos start on the same person.
void TK_DersPlaniF::listeleriDoldur()
{
    QStringList ogretmenler;
    kurs::data::SorguListeDoldur(
        kurs::data::D_Genel->Kurs_DB,
        QStringLiteral("SELECT ADI || ' ' || SOYADI FROM OGRETMEN WHERE BLOGRETKODU > 0"), {&ogretmenler},
        true);
    // One query serves both combos. Their entries are full names, and it is this text, not a key,
    // that goes into the plan.
    for (QComboBox* c : {ComboOgretmen, ComboYedekOgretmen}) {
        c->clear();
        c->addItems(ogretmenler);
    }
    const std::pair<QComboBox*, const char*> turler[] = {
        {ComboSinif, "S"}, {ComboGrup, "G"}, {ComboDers, "D"}};
    for (const auto& [c, tur] : turler) {
        QStringList adlar;
        kurs::data::KayitTuruAdlari(adlar, QLatin1String(tur), true);
        c->clear();
        c->addItems(adlar);
    }
}

// ------------------------------------------------------------------ work

DersPlaniGirdisi TK_DersPlaniF::Girdi() const
{
    DersPlaniGirdisi g;
    g.sinifAdi = ComboSinif->currentText();
    g.grupAdi = ComboGrup->currentText();
    g.dersAdi = ComboDers->currentText();
    g.ogretmen = ComboOgretmen->currentText();
    g.yedekOgretmen = ComboYedekOgretmen->currentText();
    // Takes the date as it stands in the box, so one typed in full counts before the edit is left.
    g.baslamaTarihi = DateEdit1->okunacakTarih();
    g.bitisTarihi = DateEdit2->okunacakTarih();
    g.baslamaSaati = TimeEdit1->GetTimeValue();
    g.bitisSaati = TimeEdit2->GetTimeValue();
    g.kontenjan = CalcKontenjan->value();
    // Row i stands for weekday i + 1: ticks in rows 0 and 2 give the days 1 and 3, in ascending
    // order.
    for (int i = 0; i < ListGunler->count(); ++i)
        if (ListGunler->item(i)->checkState() == Qt::Checked)
            g.gunler << i + 1;
    return g;
}

void TK_DersPlaniF::ComboSinifChange()
{
    // A grey button says nothing by itself: the line under it names what is missing.
    const DersPlaniGirdisi girdi = Girdi();
    const QString eksik = EksikGirdiSatiri(girdi);
    // An empty line means that nothing is missing, the same test KayitOlusturulabilir makes. Wrong
    // order of dates or times does not grey the button; that is told on the click.
    BtnKayitOlustur->setEnabled(eksik.isEmpty());
    BtnKayitOlustur->setToolTip(eksik);
    LabelEksik->setText(eksik);
}

// Gives the control that belongs to a refusal, to go with its message. The switch has no default,
// so a compiler that warns about unhandled values can point here when PlanAlani grows.
QWidget* TK_DersPlaniF::reddinKontrolu(PlanAlani alan) const
{
    switch (alan) {
    case PlanAlani::BaslamaSaati:
        return TimeEdit1;
    case PlanAlani::BitisSaati:
        return TimeEdit2;
    case PlanAlani::BitisTarihi:
        return DateEdit2;
    }
    return nullptr;
}

void TK_DersPlaniF::BtnKayitOlusturClick()
{
    // A date still in its box is read first; one that reads as none stops here, told.
    for (TVnFiltreDateEdit* d : {DateEdit1, DateEdit2})
        if (!d->kayitIcinBitir())
            return;
    // This result serves only the refusal check. It has to come before the member PlanOlustur,
    // which empties the previous plan as its first step. The qualified name is needed, as the
    // member of the same name hides the free function.
    const PlanSonucu sonuc = kurs::lessonplan::PlanOlustur(Girdi());
    if (sonuc.red)
        kurs::data::UyarVeDur(true, sonuc.red->mesaj, 2, reddinKontrolu(sonuc.red->alan));
    PlanOlustur();
}

void TK_DersPlaniF::PlanOlustur()
{
    // A new plan replaces the old one; rows of two runs are never mixed.
    PlanTemizle();
    const PlanSonucu sonuc = kurs::lessonplan::PlanOlustur(Girdi());
    MDersPlani.disableControls();
    // The guard also runs when a post throws, so the controls do not stay switched off. Going to
    // the first row afterwards lets the grid and the memo start at the top.
    const auto goster = qScopeGuard([this] {
        MDersPlani.enableControls();
        MDersPlani.first();
    });
    // Each call posts its row and so runs the clash check once. A Tuesday to Thursday range with
    // only Monday ticked adds nothing, and the transfer then reports the empty plan.
    for (const PlanSatiri& s : sonuc.satirlar)
        PlanSatiriEkle(MDersPlani, s);
}

void TK_DersPlaniF::PlanTemizle()
{
    // The table must be open before it can be emptied, and a click may find it closed.
    if (!MDersPlani.isActive())
        MDersPlani.open();
    MDersPlani.emptyTable();
}

void TK_DersPlaniF::PlaniAktarExecute()
{
    // isActive is asked first, so isEmpty is never put to a closed table.
    kurs::data::UyarVeDur(!MDersPlani.isActive() || MDersPlani.isEmpty(), kPlanBosMesaji,
                          kurs::data::MesajModu, nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnKayitOlustur, BtnPlaniAktar, VNRXDBGrid3})
        w->setEnabled(false);
    // Runs on an exception too, so a refused row does not leave the form locked. The create button
    // is not simply enabled: ComboSinifChange decides it from the inputs.
    const auto ac = qScopeGuard([this] {
        BtnPlaniAktar->setEnabled(true);
        VNRXDBGrid3->setEnabled(true);
        ComboSinifChange();
    });
    PlanKayitlariniAktar(*kurs::data::D_Genel, MDersPlani);
}

int DersPlaniniGoster()
{
    // The caller gets the result of the modal run unchanged.
    return kurs::ui::FormuModalGoster(K_DersPlaniF);
}

} // namespace kurs::lessonplan
