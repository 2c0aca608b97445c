/*
 * Lets the user put together a series of promissory notes for one debtor and hands them to the
 * report service. The notes live in the in-memory table RxMData, which the grid edits; on the
 * first show they are filled from the open student card's unpaid instalments. Before a report
 * action SenetAyarla posts a pending edit and rebuilds Senet_T, one row per note, from that table,
 * the debtor fields, the wording choices and the money settings. The wording choices and the
 * printer are loaded in the constructor and stored again in done.
 */
#include "kurs/accounting/notes/TK_SeriSenetF.h"

#include <functional>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/accounting/core/HareketPlani.h"
#include "kurs/accounting/MuhasebeFormlari.h"
#include "kurs/accounting/notes/SenetAyarDosyasi.h"
#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/VnEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/forms/OdakFiltresi.h"
#include "kurs/reports/PrinterCatalogue.h"
#include "kurs/reports/RaporYerleri.h"
#include "kurs/reports/VnRapor.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "kurs/ui/controls/KontrolRutinleri.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting::notes {

using kurs::components::TBiDiDBNavigator;
using kurs::components::TVnBtnEdit;
using kurs::components::TVnWinButton;
using platform::db::AbstractDataSet;
using platform::db::MemoryTable;
using platform::files::InstallRoot;

namespace {

using platform::text::U;

const QString kMiktar = QStringLiteral("Miktar");

// The caption and the hint may hold Turkish letters and go through U; the object name is read as
// Latin-1 and must stay plain ASCII.
QToolButton* aracDugmesi(QWidget* sahip, const char* ad, const char* baslik, const char* ipucu)
{
    auto* d = new QToolButton(sahip);
    d->setObjectName(QLatin1String(ad));
    d->setText(U(baslik));
    d->setToolTip(U(ipucu));
    d->setAutoRaise(true);
    return d;
}

// The lengths passed in equal the widths of the matching print fields in SenetYazimi.cpp, for
// example 25 for EditADI and ADI, so a typed text fits its column. Change the two together.
QLineEdit* yaziKutusu(QWidget* sahip, const char* ad, int uzunluk)
{
    auto* e = new QLineEdit(sahip);
    e->setObjectName(QLatin1String(ad));
    e->setMaxLength(uzunluk);
    return e;
}

QComboBox* secimKutusu(QWidget* sahip, const char* ad, const QStringList& secenekler)
{
    auto* c = new QComboBox(sahip);
    c->setObjectName(QLatin1String(ad));
    c->addItems(secenekler);
    return c;
}

QLabel* yazi(QWidget* sahip, const char* metin)
{
    return new QLabel(U(metin), sahip);
}

// Selects an entry by its full text, case included. A text that is not in the list leaves the
// selection as it was, so a stored printer that is no longer installed does no more than keep the
// current entry.
void secimYap(QComboBox* kutu, const QString& metin)
{
    const int i = kutu->findText(metin);
    if (i >= 0)
        kutu->setCurrentIndex(i);
}

// An unknown field reads as an empty text, so callers can fill the edit boxes without checking the
// field list first.
QString alanMetni(const AbstractDataSet& ds, const char* alan)
{
    const platform::db::Field* f = ds.findField(QLatin1String(alan));
    return f ? f->asString() : QString();
}

// The rows of a data set as the grid shows them, read without moving its cursor.
template <typename Satir>
QList<Satir> satirlar(AbstractDataSet& ds,
                      const std::function<Satir(const std::function<QVariant(const char*)>&)>& oku)
{
    QList<Satir> sonuc;
    // A closed data set counts as having no rows, so the callers need no check of their own.
    if (!ds.isActive())
        return sonuc;
    // The loop below sees fetched rows only, so the rest is brought in first, asking for up to
    // 1000 rows at a time. Without this a long list would lose its last rows.
    while (ds.canFetchMore())
        ds.fetchMore(1000);
    // The reader callback gets a lookup bound to the current row. A field that does not exist
    // yields a null QVariant, which the callers' conversions turn into an empty text, 0 or an
    // invalid date.
    for (int satir = 0; satir < ds.displayRowCount(); ++satir) {
        sonuc << oku([&](const char* alan) {
            const platform::db::Field* f = ds.findField(QLatin1String(alan));
            return f ? ds.displayValue(satir, int(ds.fields().indexOf(f))) : QVariant();
        });
    }
    return sonuc;
}

// Collects the money settings for one print run. When the settings table is closed or empty, the
// symbols stay empty and oran keeps its default 1, which means two sub-unit digits; the display
// format is set in either case.
SenetParasi senetParasi()
{
    SenetParasi p;
    p.bicim = kurs::data::ParaBicimi();
    const kurs::data::TD_Genel* g = kurs::data::D_Genel;
    if (g && g->Ayar_Ds.isActive() && !g->Ayar_Ds.isEmpty()) {
        p.simge = alanMetni(g->Ayar_Ds, "PARASIMGE");
        p.kucukSimge = alanMetni(g->Ayar_Ds, "PARAKUCUKSIMGE");
        p.oran = g->Ayar_Ds.field(QStringLiteral("PARAORAN"))->asInteger();
    }
    return p;
}

} // namespace

// ------------------------------------------------------------------- form

TK_SeriSenetF::TK_SeriSenetF(QWidget* parent)
    : BaseDialog(parent), RxMData(new MemoryTable(this)), Senet_T(new MemoryTable(this))
{
    setObjectName(kurs::data::kSeriSenetFormu);
    setPosition(Position::MainFormCenter);
    setProperty(kurs::forms::kOdakRengiOzelligi, true);

    RxMData->setObjectName(QStringLiteral("RxMData"));
    NotTablosunuKur(*RxMData);
    // The number is taken from the record count when the row starts, so with a count of 2 the new
    // row gets 3. Rows appended by karttanDoldur are numbered here too, which is why it does not
    // set KayitNo itself.
    RxMData->onNewRecord = [](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("KayitNo"), ds.recordCount() + 1);
    };
    // Runs for rows posted from the grid and from code alike, so both are rounded in the same way.
    RxMData->beforePost = [this](AbstractDataSet&) { notuYuvarla(); };
    // One handler serves the four events, so the count in the status bar follows posts, deletes,
    // opening and moving between rows.
    for (AbstractDataSet::Event* olay :
         {&RxMData->afterPost, &RxMData->afterDelete, &RxMData->afterOpen, &RxMData->afterScroll})
        *olay = [this](AbstractDataSet&) { kayitSayisiniGoster(); };
    Senet_T->setObjectName(QStringLiteral("Senet_T"));
    SenetTablosunuKur(*Senet_T);
    m_kaynak = new platform::db::DataSource(RxMData, this);

    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(U(" Senet Yazdırma"));

    ToolButtonYazdir = aracDugmesi(this, "ToolButtonYazdir", "Yazdır", "Yazdır (F4)");
    PopupYazdir = new QMenu(ToolButtonYazdir);
    PopupYazdir->setObjectName(QStringLiteral("PopupYazdir"));
    // Builds one menu entry and ties it to a member function. Its object name is given separately
    // from the caption, so the caption can be changed without touching the name.
    const auto menuye = [this](const char* ad, const char* baslik, void (TK_SeriSenetF::*is)()) {
        QAction* a = PopupYazdir->addAction(U(baslik));
        a->setObjectName(QLatin1String(ad));
        connect(a, &QAction::triggered, this, is);
        return a;
    };
    Yazdir1 = menuye("Yazdir1", "Yazdır", &TK_SeriSenetF::YazdirClick);
    Onizleme1 = menuye("Onizleme1", "Önizleme Yap", &TK_SeriSenetF::OnizlemeClick);
    ListedenSec1 = menuye("ListedenSec1", "Listeden Seç", &TK_SeriSenetF::ListedenSecClick);
    Ayarlar1 = menuye("Ayarlar1", "Ayarlar", &TK_SeriSenetF::AyarlarClick);
    ToolButtonYazdir->setMenu(PopupYazdir);
    // With InstantPopup a press on the button opens the menu at once and triggers no action of its
    // own, so the pending edit has to be dealt with on the mouse press in eventFilter.
    ToolButtonYazdir->setPopupMode(QToolButton::InstantPopup);
    // A pending grid edit is posted before the menu drops down.
    ToolButtonYazdir->installEventFilter(this);
    ToolButton1 = aracDugmesi(this, "ToolButton1", "Taksit Ekle", "Taksit Ekle (F8)");
    connect(ToolButton1, &QAbstractButton::clicked, this, &TK_SeriSenetF::ToolButton1Click);
    ToolButtonKapat = aracDugmesi(this, "ToolButtonKapat", "Kapat", "Kapat (Esc)");
    // Closing by this button, or by Esc through setCancelButton, ends with mrCancel. The settings
    // are stored even so, because done does not look at the result.
    setButtonResult(ToolButtonKapat, platform::ui::mrCancel);
    setCancelButton(ToolButtonKapat);
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(f4, &QShortcut::activated, this, [this] { kurs::ui::ToolButtonAc(ToolButtonYazdir); });
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
    connect(f8, &QShortcut::activated, this, &TK_SeriSenetF::ToolButton1Click);
    auto* arac = new QHBoxLayout;
    arac->addWidget(ToolButtonYazdir);
    arac->addWidget(ToolButton1);
    arac->addStretch(1);
    arac->addWidget(ToolButtonKapat);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(sayfaBilgiler(), QStringLiteral("Senet Bilgileri"));
    PageControl1->addTab(sayfaAyarlar(), U("Senet Ayarları"));

    auto* durum = new QStatusBar(this);
    durum->setObjectName(QStringLiteral("StatusBar1"));
    durum->setSizeGripEnabled(false);
    durum->addWidget(new QLabel(U(" Listelenen Kayıt Sayısı"), durum));
    StatusKayitSayisi = new QLabel(durum);
    StatusKayitSayisi->setObjectName(QStringLiteral("StatusKayitSayisi"));
    durum->addWidget(StatusKayitSayisi, 1);

    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(4, 4, 4, 4);
    govde->addLayout(arac);
    govde->addWidget(PageControl1, 1);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);
    ana->addWidget(VNFormHeader1);
    ana->addLayout(govde, 1);
    ana->addWidget(durum);
    resize(820, 640);

    // FormCreate: the stored values, the note table, the system's printers.
    yazicilariDoldur();
    // Comes after yazicilariDoldur because secimYap can select only a printer name that is already
    // in the box.
    ayarlariYukle();
    // Opened after the widgets are built: afterOpen calls kayitSayisiniGoster, which writes to
    // StatusKayitSayisi. The open table is also what karttanDoldur later appends to.
    RxMData->open();
}

TK_SeriSenetF::~TK_SeriSenetF() = default;

// Builds the first page: debtor fields, printer choice, navigator and grid. The widgets it stores
// in members are used later by karttanDoldur, borclu and SenetAyarla, so the page must be built
// before any of them runs.
QWidget* TK_SeriSenetF::sayfaBilgiler()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSheet1"));
    EditADI = yaziKutusu(sayfa, "EditADI", 25);
    EditSoyadi = yaziKutusu(sayfa, "EditSoyadi", 25);
    EditTelefon = yaziKutusu(sayfa, "EditTelefon", 20);
    EditVDN = yaziKutusu(sayfa, "EditVDN", 50);
    Memo1 = new QPlainTextEdit(sayfa);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(60);
    EditKEFIL = yaziKutusu(sayfa, "EditKEFIL", 50);
    EditCRKODU = new TVnBtnEdit(sayfa);
    EditCRKODU->setObjectName(QStringLiteral("EditCRKODU"));
    EditCRKODU->setMaxLength(30);
    EditCRKODU->VnWinButton()->setToolTip(U("Öğrenci Kodu Bul (F5)"));
    // Lets eventFilter catch F5 while this box has the focus; the button inside the box leads to
    // the same EditCRKODUBtnClick.
    EditCRKODU->installEventFilter(this);
    connect(EditCRKODU, &TVnBtnEdit::OnBtnClick, this, [this] { EditCRKODUBtnClick(); });
    ComboBoxYazici = new QComboBox(sayfa);
    ComboBoxYazici->setObjectName(QStringLiteral("ComboBoxYazici"));
    CheckBox1 = new QCheckBox(U("Ondalık Göster"), sayfa);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);

    DBGrid1 = new kurs::components::TVNRXDBGrid(sayfa);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Grid and navigator share the one data source, so the navigator's buttons act on the row that
    // is current in the grid.
    DBGrid1->setDataSource(m_kaynak);
    auto& sutunlar = DBGrid1->Columns();
    sutunlar.BeginUpdate();
    sutunlar.Add(QStringLiteral("KayitNo"), QStringLiteral("No"), 40);
    sutunlar.Add(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 90);
    sutunlar.Add(kMiktar, kMiktar, 110);
    sutunlar.Add(QStringLiteral("Kurus"), U("Kuruş"), 60);
    sutunlar.Add(QStringLiteral("Aciklama"), U("Açıklama"), 260);
    sutunlar.Add(QStringLiteral("YAZIILE"), QStringLiteral("YAZIILE"), 120);
    sutunlar.EndUpdate();
    DBNavigator1 = new TBiDiDBNavigator(sayfa);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(m_kaynak);
    // Sets the visibility of every navigator button: previous, next, insert, delete and post are
    // shown and the others hidden. A button added to the enumeration stays hidden until it is
    // named here.
    for (int b = 0; b < kurs::components::kNavigatorButtonCount; ++b) {
        const auto dugme = kurs::components::TNavigateBtn(b);
        DBNavigator1->setButtonVisible(
            dugme, dugme == kurs::components::nbPrior || dugme == kurs::components::nbNext ||
                       dugme == kurs::components::nbInsert || dugme == kurs::components::nbDelete ||
                       dugme == kurs::components::nbPost);
    }
    LabelNot = new QLabel(kSenetNotu, sayfa);
    LabelNot->setObjectName(QStringLiteral("LabelNot"));
    LabelNot->setWordWrap(true);

    auto* sol = new QFormLayout;
    sol->addRow(U("Adı "), EditADI);
    sol->addRow(U("Soyadı "), EditSoyadi);
    sol->addRow(QStringLiteral("Telefon "), EditTelefon);
    sol->addRow(QStringLiteral("Vergi Da. No. "), EditVDN);
    sol->addRow(QStringLiteral("Adres "), Memo1);
    auto* sag = new QFormLayout;
    sag->addRow(U("Kefilin Adı Soyadı"), EditKEFIL);
    sag->addRow(QStringLiteral("Cari Kodu "), EditCRKODU);
    sag->addRow(U("Senet Yazıcısı"), ComboBoxYazici);
    sag->addRow(CheckBox1);
    auto* ust = new QHBoxLayout;
    ust->addLayout(sol, 1);
    ust->addLayout(sag, 1);
    auto* l = new QVBoxLayout(sayfa);
    l->addLayout(ust);
    l->addWidget(DBNavigator1, 0, Qt::AlignLeft);
    l->addWidget(DBGrid1, 1);
    l->addWidget(LabelNot);
    return sayfa;
}

// Builds the second page, where the choices sit inside the printed sentence. The first entry of
// each box equals the default in SenetSecimleri, so a box whose stored text is not found at
// start-up still shows the default.
QWidget* TK_SeriSenetF::sayfaAyarlar()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSheet2"));
    // A single blank is offered as a choice of its own, so the user can leave the word out of the
    // note.
    const QString bos = QStringLiteral(" ");
    ComboSNTIPI = secimKutusu(sayfa, "ComboSNTIPI", {QStringLiteral("in"), QStringLiteral("izin"), bos});
    EditALACAKLI = yaziKutusu(sayfa, "EditALACAKLI", 60);
    ComboEMRU = secimKutusu(sayfa, "ComboEMRU", {QStringLiteral("m"), QStringLiteral("miz"), bos});
    ComboODEME = secimKutusu(sayfa, "ComboODEME", {QStringLiteral("m"), QStringLiteral("miz"), bos});
    ComboBEDEL = secimKutusu(sayfa, "ComboBEDEL", {QStringLiteral("Nakten"), QStringLiteral("Malen"), bos});
    EditMAHKEME = yaziKutusu(sayfa, "EditMAHKEME", 50);
    BtnVarsayilan = new TVnWinButton(sayfa);
    BtnVarsayilan->setObjectName(QStringLiteral("BtnVarsayilan"));
    BtnVarsayilan->setText(U("Varsayılan Ayarlar"));
    BtnVarsayilan->setToolTip(U("Başlangıç ayarlarnı yükle"));
    connect(BtnVarsayilan, &QAbstractButton::clicked, this, &TK_SeriSenetF::VarsayilanAyarlar);

    // The note's wording as it prints, the choices in their places.
    const auto satir = [&](std::initializer_list<QWidget*> parcalar) {
        auto* h = new QHBoxLayout;
        for (QWidget* p : parcalar)
            h->addWidget(p);
        h->addStretch(1);
        return h;
    };
    auto* l = new QVBoxLayout(sayfa);
    l->addLayout(satir({yazi(sayfa, "İş bu emre muharrer senedim"), ComboSNTIPI, yazi(sayfa, "mukabilinde"),
                        yazi(sayfa, "..../..../........"), yazi(sayfa, "tarihinde"), yazi(sayfa, "Bay"),
                        EditALACAKLI}));
    l->addLayout(satir({yazi(sayfa, "veyahut emrühavale"), ComboEMRU, yazi(sayfa, "yukarıda yazılı yalnız"),
                        yazi(sayfa, "..........................."), yazi(sayfa, "ödeyeceği"), ComboODEME,
                        yazi(sayfa, ".")}));
    l->addLayout(satir({yazi(sayfa, "Bedeli"), ComboBEDEL,
                        yazi(sayfa, "ahzolunmuştur.İş bu bono vadesinde ödenmediği"),
                        yazi(sayfa, "takdirde müteakip bonoların da muacceliyet kesbedeceğini,")}));
    l->addLayout(satir({yazi(sayfa, "ihtilaf vukuunda"), EditMAHKEME,
                        yazi(sayfa, "mahkemelerinin selahiyetini şimdiden kabul eylerim.")}));
    l->addStretch(1);
    l->addWidget(BtnVarsayilan, 0, Qt::AlignLeft);
    return sayfa;
}

// ---------------------------------------------------------- stored values

QString TK_SeriSenetF::ayarDosyasi()
{
    return kurs::data::kurulumKoku().findFile(InstallRoot::Folder::Ini, kSenetAyarDosyasi);
}

QString TK_SeriSenetF::yerDosyasi()
{
    return kurs::data::kurulumKoku().findFile(InstallRoot::Folder::Ini, kSenetYeri);
}

QString TK_SeriSenetF::varsayilanDizayn()
{
    return kurs::data::kurulumKoku().findFile(InstallRoot::Folder::DefaultDesigns, kSenetDizayni);
}

// Finds the design to print with. The place file may name one; no default line, a blank name or
// the word "default" all lead to the built-in design file instead.
QString TK_SeriSenetF::senetDizayni()
{
    // The design part of the "[def]" line only: a described line carries its
    // description after a "|", which is no part of the file name.
    const std::optional<QString> secilen =
        kurs::reports::placeDefaultDesign(kurs::reports::readPlaceFile(yerDosyasi()));
    if (!secilen || secilen->trimmed().isEmpty() || *secilen == QLatin1String("default"))
        return varsayilanDizayn();
    return *secilen;
}

// Touches the four choice boxes only. The creditor and the court are free texts, which
// ayarlariYukle sets itself and VarsayilanAyarlar therefore leaves as typed.
void TK_SeriSenetF::secimleriGoster(const SenetSecimleri& s)
{
    secimYap(ComboSNTIPI, s.senetTuru);
    secimYap(ComboEMRU, s.emruHavale);
    secimYap(ComboODEME, s.odemeTipi);
    secimYap(ComboBEDEL, s.bedelTuru);
}

// Selects the printer by its name; FormShow may later replace that selection by the stored list
// index.
void TK_SeriSenetF::ayarlariYukle()
{
    const SenetAyarlari a = SenetAyarlariniOku(ayarDosyasi());
    secimleriGoster(a.secimler);
    EditALACAKLI->setText(a.secimler.alacakli);
    EditMAHKEME->setText(a.secimler.mahkeme);
    secimYap(ComboBoxYazici, a.yazici);
}

// Stores both the name and the list position of the printer, the two values that ayarlariYukle and
// FormShow read back.
void TK_SeriSenetF::ayarlariSakla() const
{
    SenetAyarlari a;
    a.secimler = secimler();
    a.yazici = ComboBoxYazici->currentText();
    a.yaziciNo = ComboBoxYazici->currentIndex();
    SenetAyarlariniYaz(ayarDosyasi(), a);
}

// A default-built SenetSecimleri holds the initial wording, "in", "m", "m" and "Nakten". Only the
// boxes change here; the file is written when the dialog closes.
void TK_SeriSenetF::VarsayilanAyarlar()
{
    secimleriGoster(SenetSecimleri{});
}

void TK_SeriSenetF::yazicilariDoldur()
{
    ComboBoxYazici->clear();
    ComboBoxYazici->addItems(kurs::reports::printerCatalogue().printerNames());
}

// ------------------------------------------------------------------- show

void TK_SeriSenetF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    // FormShow must run once only. karttanDoldur appends without emptying the table, so a dialog
    // hidden and shown again would otherwise list each instalment twice.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TK_SeriSenetF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    PageControl1->setCurrentIndex(0);
    // The formats belong to the field, so the grid column for the amount follows them both when
    // showing and when editing a value.
    platform::db::Field* miktar = RxMData->field(kMiktar);
    miktar->setDisplayFormat(kurs::data::ParaGosterimBicimi());
    miktar->setEditFormat(kurs::data::ParaDuzenlemeBicimi());
    ToolButtonYazdir->setToolTip(varsayilanDizayn());
    karttanDoldur();
    const SenetAyarlari a = SenetAyarlariniOku(ayarDosyasi());
    // The stored index wins over the name chosen in the constructor, provided it still fits the
    // list: with three printers a stored 2 is selected, while a stored 3 is ignored and the name's
    // choice stays.
    if (a.yaziciNo && *a.yaziciNo < ComboBoxYazici->count())
        ComboBoxYazici->setCurrentIndex(*a.yaziciNo);
    kayitSayisiniGoster();
}

// Fills the notes and the debtor from the student card. Nothing is taken over unless that card is
// open, and the form then starts with an empty table for manual entry.
void TK_SeriSenetF::karttanDoldur()
{
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    if (!g || !platform::ui::OpenFormRegistry::isOpen(kurs::data::kOgrenciKarti))
        return;
    using Okuyucu = std::function<QVariant(const char*)>;
    // The values are given in the member order of TaksitHareketi; three of them are strings, so
    // swapping two would still compile.
    const QList<TaksitHareketi> hareketler = satirlar<TaksitHareketi>(g->Odeme_Ds, [](const Okuyucu& oku) {
        return TaksitHareketi{oku("TUTARTURU").toString(), oku("OZELKODU").toString(),
                              oku("ODEDI").toString(), oku("VADE").toDate(), oku("TUTAR").toDouble()};
    });
    // Keeps the bound grid and navigator from following each appended row; enableControls below
    // must be reached again, so no early return belongs in between.
    RxMData->disableControls();
    for (const Senet& s : AcikTaksitSenetleri(hareketler)) {
        RxMData->append();
        // An instalment without a due date gets a null date, not an invalid one.
        RxMData->setFieldValue(QStringLiteral("Tarih"), s.vade.isValid() ? QVariant(s.vade) : QVariant());
        RxMData->setFieldValue(kMiktar, s.miktar);
        // Posting fires beforePost and afterPost, so the amount is rounded and the count refreshed
        // for these rows as for typed ones.
        RxMData->post();
    }
    RxMData->enableControls();
    RxMData->first();
    const AbstractDataSet& ogrenci = g->Ogrenci_Ds;
    // Checked after the instalments are in, so without a current student the notes remain and only
    // the debtor boxes are left alone.
    if (!ogrenci.isActive() || ogrenci.isEmpty())
        return;
    EditCRKODU->setText(alanMetni(ogrenci, "BLOGRKODU"));
    EditADI->setText(alanMetni(ogrenci, "ADI"));
    EditSoyadi->setText(alanMetni(ogrenci, "SOYADI"));
    EditTelefon->setText(alanMetni(ogrenci, "EVTEL"));
    Memo1->setPlainText(alanMetni(ogrenci, "EVADRESI"));
}

// A closed table shows as 0 records.
void TK_SeriSenetF::kayitSayisiniGoster()
{
    StatusKayitSayisi->setText(QString::number(RxMData->isActive() ? RxMData->recordCount() : 0));
}

// Runs from beforePost, while the row can still be changed, so the rounded amount is what gets
// stored. With two decimals 12.347 becomes 12.35. An empty amount stays null and does not turn
// into 0.
void TK_SeriSenetF::notuYuvarla()
{
    const QVariant miktar = RxMData->fieldValue(kMiktar);
    if (!miktar.isNull())
        RxMData->setFieldValue(kMiktar, ParaYuvarla(miktar.toDouble(), kurs::data::ParaOndalik()));
}

// The settings are read from the widgets before the base class ends the dialog, and for every
// result code, cancel included.
void TK_SeriSenetF::done(int result)
{
    // FormClose: the printer list index and the stored values.
    ayarlariSakla();
    BaseDialog::done(result);
}

// ---------------------------------------------------------------- actions

void TK_SeriSenetF::EditCRKODUBtnClick()
{
    // The call needs kod, but its value is not used: the chosen student is read from the search
    // data set. If the search is cancelled, the boxes keep their contents.
    int kod = 0;
    if (!kurs::students::OgrenciAra(this, kod) || !kurs::data::D_Genel)
        return;
    const AbstractDataSet& secilen = kurs::data::D_Genel->OgrenciAra_Ds;
    EditCRKODU->setText(alanMetni(secilen, "BLOGRKODU"));
    EditADI->setText(alanMetni(secilen, "ADI"));
    EditSoyadi->setText(alanMetni(secilen, "SOYADI"));
    EditTelefon->setText(alanMetni(secilen, "EVTEL"));
    Memo1->setPlainText(alanMetni(secilen, "EVADRESI"));
}

// Reached by the button and by F8. The count is refreshed once the instalment form's call returns.
void TK_SeriSenetF::ToolButton1Click()
{
    kurs::accounting::MuhasebeFormuGoster(QStringLiteral("TK_TaksitF"), this);
    kayitSayisiniGoster();
}

// Reads the choices as they stand on the page, for storing and for printing alike, so a changed
// wording prints without being saved first.
SenetSecimleri TK_SeriSenetF::secimler() const
{
    SenetSecimleri s;
    s.senetTuru = ComboSNTIPI->currentText();
    s.alacakli = EditALACAKLI->text();
    s.emruHavale = ComboEMRU->currentText();
    s.odemeTipi = ComboODEME->currentText();
    s.bedelTuru = ComboBEDEL->currentText();
    s.mahkeme = EditMAHKEME->text();
    return s;
}

// The members are filled by position, and since all are strings a wrong order would compile and
// print under the wrong field. The order is code, name, surname, telephone, tax number, address,
// guarantor.
SenetBorclusu TK_SeriSenetF::borclu() const
{
    return {EditCRKODU->text(), EditADI->text(),      EditSoyadi->text(), EditTelefon->text(),
            EditVDN->text(),    Memo1->toPlainText(), EditKEFIL->text()};
}

// Rebuilds the print table from scratch, so it can be called before each report action without any
// clean-up. It has to run before the report service is called, or the report would show the rows
// of the previous run.
void TK_SeriSenetF::SenetAyarla()
{
    if (!RxMData->isActive())
        RxMData->open();
    // satirlar reads the table's rows, so a row still being edited is stored first; this also runs
    // the rounding in notuYuvarla.
    if (RxMData->isEditing())
        RxMData->post();
    if (!Senet_T->isActive())
        Senet_T->open();
    // Removes the rows of the previous run; without it a second preview would show the notes
    // twice.
    Senet_T->emptyTable();
    using Okuyucu = std::function<QVariant(const char*)>;
    // Reads the notes without moving the cursor, so the user's place in the grid is kept. The
    // values follow the member order of Senet.
    const QList<Senet> notlar = satirlar<Senet>(*RxMData, [](const Okuyucu& oku) {
        return Senet{oku("KayitNo").toInt(), oku("Tarih").toDate(), oku("Miktar").toDouble(),
                     oku("Kurus").toDouble(), oku("Aciklama").toString()};
    });
    // Debtor, wording and money settings are read once and are the same for all notes of the run;
    // only the note itself changes from row to row.
    const SenetBorclusu b = borclu();
    const SenetSecimleri s = secimler();
    const SenetParasi p = senetParasi();
    const bool ondalik = CheckBox1->isChecked();
    for (const Senet& n : notlar)
        Senet_T->appendRecord(SenetSatiri(b, s, p, n, ondalik));
    Senet_T->first();
}

// Looks for the report service among the main form's children, nested ones included. Without a
// main form or a service the result is null, and the four menu actions then do nothing.
kurs::reports::TVnRapor* TK_SeriSenetF::raporServisi()
{
    QObject* ana = platform::ui::OpenFormRegistry::mainForm();
    return ana ? ana->findChild<kurs::reports::TVnRapor*>() : nullptr;
}

// Prints straight away with the design chosen in the place file, or the default one; OnizlemeClick
// takes the same steps and ends in a preview.
void TK_SeriSenetF::YazdirClick()
{
    kurs::reports::TVnRapor* servis = raporServisi();
    if (!servis)
        return;
    const QString dizayn = senetDizayni();
    SenetAyarla();
    servis->PrintReport(dizayn);
}

void TK_SeriSenetF::OnizlemeClick()
{
    kurs::reports::TVnRapor* servis = raporServisi();
    if (!servis)
        return;
    const QString dizayn = senetDizayni();
    SenetAyarla();
    servis->PreviewReport(dizayn);
}

void TK_SeriSenetF::ListedenSecClick()
{
    kurs::reports::TVnRapor* servis = raporServisi();
    if (!servis)
        return;
    SenetAyarla();
    QString dizayn;
    servis->PickReport(yerDosyasi(), varsayilanDizayn(), dizayn);
    // The name stays empty when no design was picked, and then no preview opens. A design picked
    // here is used for this preview and is not read from the place file.
    if (!dizayn.isEmpty())
        servis->PreviewReport(dizayn);
}

void TK_SeriSenetF::AyarlarClick()
{
    kurs::reports::TVnRapor* servis = raporServisi();
    if (!servis)
        return;
    // The print table is filled here as well, so it holds the current notes while the designs are
    // being chosen.
    SenetAyarla();
    servis->ChooseReports(yerDosyasi(), varsayilanDizayn());
}

bool TK_SeriSenetF::eventFilter(QObject* watched, QEvent* event)
{
    // Only the mouse press needs this step. The focus goes to the button and straight back, so the
    // user's place is kept, and returning false lets the press go on and open the menu.
    if (watched == ToolButtonYazdir && event->type() == QEvent::MouseButtonPress) {
        // Taking the focus off the active control posts its pending edit.
        if (QWidget* odak = QApplication::focusWidget()) {
            ToolButtonYazdir->setFocus();
            odak->setFocus();
        }
        return false;
    }
    // F5 does the same as the button in the box; returning true stops the key from reaching the
    // box itself.
    if (watched == EditCRKODU && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        EditCRKODUBtnClick();
        return true;
    }
    return BaseDialog::eventFilter(watched, event);
}

} // namespace kurs::accounting::notes
