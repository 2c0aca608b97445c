/*
 * Builds the cash-box cards on the shared KasaTan_Ds and, on a panel hidden until needed, the
 * transfer of movements between boxes. The constructor lays out the controls, binds them to the
 * card's data source and opens the table last. ToolButton3Click fills the source list and the grid
 * of used names and shows the panel in a dialog. From there VnSpeedButton1Click checks, asks,
 * hands the move to KasaHareketleriniAktar and reads the lists again. Source and target travel as
 * names, not as keys, so much of the code here is about finding a name in a list.
 */
#include "kurs/accounting/cashboxes/K_KasaTanF.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "kurs/accounting/cashboxes/KasaAktarimi.h"
#include "kurs/accounting/core/KasaFormu.h"
#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnSpeedButton.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/ParaKurallariOrtak.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/text/TurkishCase.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting {

using kurs::data::D_Genel;

TK_KasaTanF* K_KasaTanF = nullptr;

namespace {

// The list takes the names again and keeps the chosen one when it is still there.
void listeyiDoldur(QComboBox* liste, const QStringList& adlar)
{
    // Read before clear(), which empties the current text as well.
    const QString secili = liste->currentText();
    liste->clear();
    liste->addItems(adlar);
    // findText gives -1 for a name that has gone, and index -1 means nothing chosen. Setting it
    // also undoes the choice of the first entry that QComboBox makes by itself when an empty list
    // is filled.
    liste->setCurrentIndex(liste->findText(secili, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The entry of the box: the name as written, else the same box's name in
// another case; none: nothing chosen.
void kasayiSec(QComboBox* liste, const QString& ad)
{
    // The exact spelling is tried first because the list may hold one box in two spellings, such
    // as "Ali'nin Kasası" and "ALİ'NİN KASASI", and the one asked for should win.
    int i = liste->findText(ad, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const QString buyuk = platform::text::turkishUpper(ad);
    // Runs only while nothing is found, so an exact hit skips it and otherwise the first match is
    // kept. Turkish upper case keeps the two letters apart: "ali" becomes "ALİ" and does not match
    // "ALI".
    for (int j = 0; i < 0 && j < liste->count(); ++j)
        if (platform::text::turkishUpper(liste->itemText(j)) == buyuk)
            i = j;
    // An empty name clears the choice, even if the list should hold an empty entry.
    liste->setCurrentIndex(ad.isEmpty() ? -1 : i);
}

QLabel* etiket(const QString& metin, QWidget* parent)
{
    return new QLabel(metin, parent);
}

} // namespace

// The list is filled before the base class opens the popup, so the popup shows the fresh names.
// Until it is dropped down, or filled by a direct call, the box keeps its former entries.
void TKasaListesi::showPopup()
{
    // Calling an empty std::function throws, so a list without a handler simply opens with what it
    // has.
    if (OnDropDown)
        OnDropDown();
    QComboBox::showPopup();
}

// D_Genel must exist before the form is built, since the base class is handed its data set and
// data source straight away.
TK_KasaTanF::TK_KasaTanF(QWidget* parent)
    : TKayitKartiF(kurs::data::kKasaTanimFormu, QStringLiteral("Kasa Kartları"),
                   kurs::forms::KartVerisi{D_Genel->KasaTan_Ds,
                                           D_Genel->dataSource(QStringLiteral("KasaTan_S")),
                                           QStringLiteral("KASA"), QStringLiteral("BLKODU")},
                   parent)
{
    platform::db::DataSource* kaynak = VeriKaynagi();
    // The navigator's own moves stand for the card's previous and next
    // buttons, and typing starts an edit: first to last, insert, delete,
    // post and cancel are what the cards need.
    BtnOncekiKayit->hide();
    BtnSonrakiKayit->hide();
    KayitBul->hide();
    BiDiDBNavigator1->setButtonVisible(kurs::components::nbEdit, false);
    BiDiDBNavigator1->setButtonVisible(kurs::components::nbRefresh, false);

    // The name and the key on the top panel.
    DBEditKASA_ADI = new kurs::components::TDBEdit(this);
    DBEditKASA_ADI->setObjectName(QStringLiteral("DBEditKASA_ADI"));
    DBEditKASA_ADI->setDataSource(kaynak);
    DBEditKASA_ADI->setDataField(QStringLiteral("KASA_ADI"));
    DBTextBLKODU = new kurs::components::TDBText(this);
    DBTextBLKODU->setObjectName(QStringLiteral("DBTextBLKODU"));
    DBTextBLKODU->setDataSource(kaynak);
    DBTextBLKODU->setDataField(QStringLiteral("BLKODU"));
    DBTextBLKODU->setMinimumWidth(80);
    auto* ust = new QHBoxLayout;
    ust->addWidget(etiket(QStringLiteral("Kasa Adı :"), this));
    // The stretch of 1 lets the name edit take the spare width, while the key keeps its own.
    ust->addWidget(DBEditKASA_ADI, 1);
    ust->addSpacing(12);
    ust->addWidget(etiket(QStringLiteral("Bilg.Kodu : "), this));
    ust->addWidget(DBTextBLKODU);
    UstAlan->addLayout(ust);

    // kartAlani puts DBEditKASA_ADI at the head of the tab order, so the name edit has to be
    // created before this call.
    sayfaEkle(kartAlani(), QStringLiteral("Kasa Kartları"));
    // There is a single page, so a tab bar would offer nothing to choose.
    PageControl1->tabBar()->hide();

    ToolButton3 = new kurs::components::TVnWinButton(this);
    ToolButton3->setObjectName(QStringLiteral("ToolButton3"));
    ToolButton3->setText(QStringLiteral("Tüm Hareketleri Aktar"));
    ToolButton3->setFixedHeight(30);
    // Measured from the text in the current font, with 24 pixels to spare, so that the caption is
    // not cut.
    ToolButton3->setMinimumWidth(ToolButton3->fontMetrics().horizontalAdvance(ToolButton3->text()) + 24);
    connect(ToolButton3, &QAbstractButton::clicked, this, [this] { ToolButton3Click(); });
    AltCubuk->insertWidget(AltCubuk->indexOf(BtnKapat), ToolButton3);

    // Built once and kept for the life of the form. It is a child of the form outside its layouts,
    // so without hide() it would appear on top of the cards when the form is shown.
    PanUpdate = aktarimPaneli();
    PanUpdate->hide();

    resize(640, 420);
    // The boxes in the order they were defined.
    kurs::data::TabloAc(D_Genel->KasaTan_Ds, QStringLiteral("KASA"), {}, QStringLiteral("BLKODU"));
}

TK_KasaTanF::~TK_KasaTanF() = default;

QWidget* TK_KasaTanF::kartAlani()
{
    platform::db::DataSource* kaynak = VeriKaynagi();
    auto* alan = new QWidget(this);

    VNRXDBGrid1 = new kurs::components::TVNRXDBGrid(alan);
    VNRXDBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    VNRXDBGrid1->setReadOnly(true);
    VNRXDBGrid1->Columns().Add(QStringLiteral("KASA_ADI"), QStringLiteral("Kasa Adı"), 220);
    VNRXDBGrid1->setDataSource(kaynak);
    // Lets the form's eventFilter see the list's keys before the list does, which the handling of
    // Enter depends on.
    VNRXDBGrid1->installEventFilter(this);
    connect(VNRXDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { ListeCiftTiklandi(); });

    DBEditYETKILI = new kurs::components::TDBEdit(alan);
    DBEditYETKILI->setObjectName(QStringLiteral("DBEditYETKILI"));
    DBEditYETKILI->setDataSource(kaynak);
    DBEditYETKILI->setDataField(QStringLiteral("YETKILI"));
    DBMemoACIKLAMA = new kurs::components::TDBMemo(alan);
    DBMemoACIKLAMA->setObjectName(QStringLiteral("DBMemoACIKLAMA"));
    DBMemoACIKLAMA->setDataSource(kaynak);
    DBMemoACIKLAMA->setDataField(QStringLiteral("ACIKLAMA"));
    DBDateEditKAYIT_TARIHI = new kurs::components::TDBDateEdit(alan);
    DBDateEditKAYIT_TARIHI->setObjectName(QStringLiteral("DBDateEditKAYIT_TARIHI"));
    DBDateEditKAYIT_TARIHI->setDataSource(kaynak);
    DBDateEditKAYIT_TARIHI->setDataField(QStringLiteral("KAYIT_TARIHI"));

    auto* editler = new QFormLayout;
    editler->addRow(etiket(QStringLiteral("Yetkili :"), alan), DBEditYETKILI);
    editler->addRow(etiket(QStringLiteral("Açıklama :"), alan), DBMemoACIKLAMA);
    editler->addRow(etiket(QStringLiteral("Kayıt Tarihi :"), alan), DBDateEditKAYIT_TARIHI);

    auto* duzen = new QHBoxLayout(alan);
    duzen->addWidget(VNRXDBGrid1, 2);
    duzen->addLayout(editler, 3);
    // Tab leaves the list for the edits, in the order they are shown.
    setTabOrder(DBEditKASA_ADI, VNRXDBGrid1);
    // Each call places its second widget right after its first, so the chain is built from front
    // to back. eventFilter relies on it too: Enter on the list goes to the next widget in this
    // order, DBEditYETKILI.
    setTabOrder(VNRXDBGrid1, DBEditYETKILI);
    setTabOrder(DBEditYETKILI, DBMemoACIKLAMA);
    setTabOrder(DBMemoACIKLAMA, DBDateEditKAYIT_TARIHI);
    return alan;
}

QWidget* TK_KasaTanF::aktarimPaneli()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanUpdate"));

    ComboKasaEski = new TKasaListesi(panel);
    ComboKasaEski->setObjectName(QStringLiteral("ComboKasaEski"));
    ComboKasaEski->OnDropDown = [this] { ComboKasaEskiDropDown(); };
    ComboKasaYeni = new TKasaListesi(panel);
    ComboKasaYeni->setObjectName(QStringLiteral("ComboKasaYeni"));
    ComboKasaYeni->OnDropDown = [this] { ComboKasaYeniDropDown(); };

    // Gets no SQL here; KasalariAc sets it each time the names are read, so the grid stays empty
    // until the panel is first asked for.
    Kasalar_Q = new platform::db::DataSet(D_Genel->Kurs_Tr, this);
    Kasalar_Q->setObjectName(QStringLiteral("Kasalar_Q"));
    Kasalar_S = new platform::db::DataSource(Kasalar_Q, this);
    Kasalar_S->setObjectName(QStringLiteral("Kasalar_S"));
    VNRXDBGrid2 = new kurs::components::TVNRXDBGrid(panel);
    VNRXDBGrid2->setObjectName(QStringLiteral("VNRXDBGrid2"));
    VNRXDBGrid2->setReadOnly(true);
    VNRXDBGrid2->Columns().Add(QStringLiteral("KASA_ADI"), QStringLiteral(" Kullanılan Kasa Tanımları"), 300);
    VNRXDBGrid2->setDataSource(Kasalar_S);
    connect(VNRXDBGrid2, &QAbstractItemView::doubleClicked, this, [this] { KasalarCiftTiklandi(); });

    // The panel pointer is captured by value, and the panel becomes the owner of the buttons made
    // here.
    const auto dugme = [panel](const char* ad, const QString& metin) {
        auto* b = new kurs::components::TVnSpeedButton(panel);
        b->setObjectName(QLatin1String(ad));
        b->setText(metin);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedHeight(30);
        return b;
    };
    VnSpeedButton1 = dugme("VnSpeedButton1", QStringLiteral("Kasa Aktarım İşlemini Başlat"));
    VnSpeedButton2 = dugme("VnSpeedButton2", QStringLiteral("Vazgeç - Kapat"));
    connect(VnSpeedButton1, &QAbstractButton::clicked, this, [this] { VnSpeedButton1Click(); });
    // While the panel is shown, its window is the dialog around it. Should the panel sit on the
    // form, window() would give the form itself, and the comparison with this keeps the button
    // from closing the cards.
    connect(VnSpeedButton2, &QAbstractButton::clicked, this, [this] {
        // The panel's own dialog closes; the cards stay.
        if (auto* pencere = qobject_cast<platform::ui::BaseDialog*>(PanUpdate->window());
            pencere && pencere != this)
            pencere->setModalResult(platform::ui::mrCancel);
    });

    auto* secimler = new QGridLayout;
    secimler->addWidget(etiket(QStringLiteral("Hareketi Olan Kasalar"), panel), 0, 0);
    secimler->addWidget(ComboKasaEski, 1, 0);
    secimler->addWidget(etiket(QStringLiteral("Yeni Kasa Adı Seçiniz"), panel), 0, 1);
    secimler->addWidget(ComboKasaYeni, 1, 1);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(VnSpeedButton1);
    dugmeler->addStretch(1);
    dugmeler->addWidget(VnSpeedButton2);
    auto* duzen = new QVBoxLayout(panel);
    duzen->addLayout(secimler);
    duzen->addWidget(VNRXDBGrid2, 1);
    duzen->addLayout(dugmeler);
    panel->resize(520, 380);
    return panel;
}

void TK_KasaTanF::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. The title is set when the program itself shows the form.
    if (!event->spontaneous())
        setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    TKayitKartiF::showEvent(event);
}

bool TK_KasaTanF::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on the list moves on as it does in the edits.
    if (watched == VNRXDBGrid1 && event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad; both count.
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            focusNextChild();
            // True ends the event here, so the list does not act on the key as well.
            return true;
        }
    }
    return TKayitKartiF::eventFilter(watched, event);
}

// A disabled widget cannot take the focus, so the date edit is the second choice when the name may
// not be typed.
void TK_KasaTanF::ListeCiftTiklandi()
{
    if (DBEditKASA_ADI->isEnabled())
        DBEditKASA_ADI->setFocus();
    else
        DBDateEditKAYIT_TARIHI->setFocus();
}

// Used both when the panel opens and after a transfer. The query is closed first, so that open()
// runs it again and rows changed meanwhile are read. DISTINCT compares spellings, so one box
// written in two cases gives two rows.
void TK_KasaTanF::KasalariAc()
{
    Kasalar_Q->close();
    Kasalar_Q->setSql(QStringList{QStringLiteral("select distinct Kasa_Adi  from ODEME"),
                                  QStringLiteral("where Kasa_Adi is not null")});
    Kasalar_Q->open();
}

// Also called directly where the list must be up to date without being dropped down: before a
// source is chosen and after a transfer.
void TK_KasaTanF::ComboKasaEskiDropDown()
{
    listeyiDoldur(ComboKasaEski, HareketliKasaAdlari(*D_Genel));
}

void TK_KasaTanF::ComboKasaYeniDropDown()
{
    listeyiDoldur(ComboKasaYeni, KasaAdlari(*D_Genel));
}

void TK_KasaTanF::ToolButton3Click()
{
    ComboKasaEskiDropDown();
    // Comes after the filling, because kasayiSec can choose only from what the list holds. A box
    // without movements is not in the list, so nothing is chosen. The target list is not touched
    // and keeps its last choice.
    kasayiSec(ComboKasaEski, VeriKumesi().fieldValue(QStringLiteral("KASA_ADI")).toString());
    KasalariAc();
    kurs::ui::PaneliFormdaGoster(PanUpdate, QStringLiteral(" Kasa Aktarım Formu..."));
}

void TK_KasaTanF::KasalarCiftTiklandi()
{
    // A double click may come when there is no row to take a name from.
    if (!Kasalar_Q->isActive() || Kasalar_Q->isEmpty())
        return;
    const QString ad = Kasalar_Q->fieldValue(QStringLiteral("KASA_ADI")).toString();
    // The grid and the list are read at different moments, so a name in the grid may be absent
    // from the list. The list is then read again before the choice.
    if (ComboKasaEski->findText(ad, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        ComboKasaEskiDropDown();
    kasayiSec(ComboKasaEski, ad);
}

void TK_KasaTanF::VnSpeedButton1Click()
{
    // Both names are copied now, because refilling the source list below changes its current text.
    const QString eski = ComboKasaEski->currentText();
    const QString yeni = ComboKasaYeni->currentText();
    const bool yetki = kurs::data::rightsChecker().YetkiVarMi(kAktarimYetkisi);
    if (const auto engel = KasaAktarimEngeli(yetki, eski, yeni)) {
        kurs::data::BilgiMesaji(*engel);
        return;
    }
    // Anything but a clear yes leaves the movements alone.
    if (kurs::data::OnaySor(1, kAktarimSorusu) != platform::ui::mrYes)
        return;
    // If this throws, the lines below are skipped: no message of completion appears and the lists
    // stay as they were.
    KasaHareketleriniAktar(*D_Genel, eski, yeni);
    // The moved name is gone from the movements, so the grid loses it and the source list falls
    // back to no choice. Pressing the button again then stops at the missing source instead of
    // repeating the transfer.
    KasalariAc();
    ComboKasaEskiDropDown();
    kurs::data::BilgiMesaji(kAktarimBittiMesaji);
}

int KasaTanimAc(QWidget* parent)
{
    return kurs::ui::FormuModalGoster(K_KasaTanF, parent);
}

} // namespace kurs::accounting
