/*
 * Shows the designs stored for one place file as a checkable list and either edits that list with
 * its print settings or lets the user pick one design. The constructor builds the widgets and then
 * fills them from the file; edits stay in the widgets until the save button gathers them and
 * writes the file back. Row 0 is the default design handed in by the caller, so removing, renaming
 * and saving all pass over it. The checked row is the stored default, while the selected row is
 * what the buttons act on.
 */
#include "kurs/reports/RaporSecF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/reports/PrinterCatalogue.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::reports {

using kurs::components::TVNFormHeader;
using platform::ui::dialogPresenter;
using platform::ui::mrCancel;
using platform::ui::mrOk;

namespace {

constexpr int kAciklamaSutunu = 0;
constexpr int kDosyaSutunu = 1;
// The checked state a row had before its latest change.
constexpr int kOncekiDurumRolu = Qt::UserRole + 1;

// The copies edit: its number changes with the spin buttons only.
class SpinEdit : public QSpinBox {
  public:
    explicit SpinEdit(QWidget* parent) : QSpinBox(parent) { lineEdit()->setReadOnly(true); }
};

// Auto-default is switched off because Qt would otherwise let Enter press whichever of these
// buttons has the focus in a dialog.
QPushButton* dugme(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The service is kept by reference and used again by the button handlers, so it must outlive the
// dialog. The widgets must exist before FormShow, which writes straight into them.
TRaporSecF::TRaporSecF(RaporListesiHizmeti& service, const QString& placeFile, const QString& defaultDesign,
                       Mode mode, QWidget* parent)
    : BaseDialog(parent), m_service(service), m_placeFile(placeFile), m_defaultDesign(defaultDesign),
      m_mode(mode)
{
    setObjectName(QStringLiteral("RaporSecF"));
    setPosition(Position::MainFormCenter);
    build();
    FormShow();
}

// Creates every widget for both modes and only hides the unneeded part at the end, so the other
// methods can use any widget without asking for the mode.
void TRaporSecF::build()
{
    VNFormHeader1 = new TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(m_mode == Mode::Choose ? QStringLiteral("Rapor Seciniz")
                                                   : QStringLiteral("Rapor Ayarlari"));

    Panel1 = new QLabel(QStringLiteral("Eklenmis Raporlar"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setContentsMargins(6, 3, 6, 3);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Aciklama"), QStringLiteral("Rapor Dosyasi")});
    ListView1->setColumnWidth(kAciklamaSutunu, 200);
    ListView1->setColumnWidth(kDosyaSutunu, 320);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers); // captions are not edited in place
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The signal fires for any change to a row, text as well as check box, and also for changes
    // made by code; secimDegisti sorts these out.
    connect(ListView1, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { secimDegisti(item); });

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Button1 = dugme(Panel2, "Button1", QStringLiteral("Ekle"));
    Button2 = dugme(Panel2, "Button2", QStringLiteral("Kaldir"));
    Button3 = dugme(Panel2, "Button3", QStringLiteral("Tasarla"));
    Button7 = dugme(Panel2, "Button7", QStringLiteral("Yeni Tasarim"));
    Button4 = dugme(Panel2, "Button4", QStringLiteral("Aciklama"));
    Button5 = dugme(Panel2, "Button5", QStringLiteral("Kaydet"));
    Button6 = dugme(Panel2, "Button6", QStringLiteral("Kapat"));
    connect(Button1, &QPushButton::clicked, this, &TRaporSecF::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TRaporSecF::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TRaporSecF::Button3Click);
    connect(Button7, &QPushButton::clicked, this, &TRaporSecF::Button7Click);
    connect(Button4, &QPushButton::clicked, this, &TRaporSecF::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TRaporSecF::Button5Click);
    // Closing needs no click handler here: the button only carries the cancel result, and nothing
    // in the list has reached the file unless Kaydet wrote it.
    setButtonResult(Button6, mrCancel);
    setCancelButton(Button6);

    CheckBoxGoster =
        new QCheckBox(QStringLiteral("Yazdirmadan once rapor seceneklerini bana goster"), Panel2);
    CheckBoxGoster->setObjectName(QStringLiteral("CheckBoxGoster"));
    LabelYazici = new QLabel(QStringLiteral("Yazici"), Panel2);
    LabelYazici->setObjectName(QStringLiteral("LabelYazici"));
    ComboBoxPrinters = new QComboBox(Panel2);
    ComboBoxPrinters->setObjectName(QStringLiteral("ComboBoxPrinters"));
    ComboBoxPrinters->setEditable(true); // keeps a printer that is no longer installed
    ComboBoxPrinters->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxPrinters->addItems(printerCatalogue().printerNames());
    // Filling an empty combo box makes its first entry current. Clearing the text keeps that
    // printer from being saved as if the user had chosen it.
    ComboBoxPrinters->setEditText(QString());
    LabelYazici->setBuddy(ComboBoxPrinters);
    LabelKopya = new QLabel(QStringLiteral("Kopya"), Panel2);
    LabelKopya->setObjectName(QStringLiteral("LabelKopya"));
    RxSpinEditKopya = new SpinEdit(Panel2);
    RxSpinEditKopya->setObjectName(QStringLiteral("RxSpinEditKopya"));
    // The spin box clamps what FormShow puts in: a stored count of 0 shows as 1, and 12000 as
    // 9999.
    RxSpinEditKopya->setRange(1, 9999);
    RxSpinEditKopya->setValue(1);
    LabelKopya->setBuddy(RxSpinEditKopya);

    ButtonRaporSec = new QPushButton(QStringLiteral("Tamam"), this);
    ButtonRaporSec->setObjectName(QStringLiteral("ButtonRaporSec"));
    ButtonRaporSec->setDefault(true);
    connect(ButtonRaporSec, &QPushButton::clicked, this, &TRaporSecF::ButtonRaporSecClick);

    auto* listeDugmeleri = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3, Button7, Button4})
        listeDugmeleri->addWidget(b);
    listeDugmeleri->addStretch(1);
    auto* yaziciSatiri = new QHBoxLayout;
    yaziciSatiri->addWidget(LabelYazici);
    yaziciSatiri->addWidget(ComboBoxPrinters, 1);
    yaziciSatiri->addSpacing(12);
    yaziciSatiri->addWidget(LabelKopya);
    yaziciSatiri->addWidget(RxSpinEditKopya);
    auto* kapatmaSatiri = new QHBoxLayout;
    kapatmaSatiri->addStretch(1);
    kapatmaSatiri->addWidget(Button5);
    kapatmaSatiri->addWidget(Button6);
    auto* ayarlar = new QVBoxLayout(Panel2);
    ayarlar->setContentsMargins(0, 0, 0, 0);
    ayarlar->addLayout(listeDugmeleri);
    ayarlar->addWidget(CheckBoxGoster);
    ayarlar->addLayout(yaziciSatiri);
    ayarlar->addLayout(kapatmaSatiri);

    auto* secimSatiri = new QHBoxLayout;
    secimSatiri->addStretch(1);
    secimSatiri->addWidget(ButtonRaporSec);

    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(8, 8, 8, 8);
    govde->addWidget(Panel1);
    govde->addWidget(ListView1, 1);
    govde->addWidget(Panel2);
    govde->addLayout(secimSatiri);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);
    ana->addWidget(VNFormHeader1);
    ana->addLayout(govde, 1);

    // Panel2 holds the list buttons, printer, copies and the save and close buttons, so choosing
    // mode loses them all at once and keeps only the list and Tamam.
    Panel2->setVisible(m_mode == Mode::Settings);
    ButtonRaporSec->setVisible(m_mode == Mode::Choose);
    resize(560, m_mode == Mode::Choose ? 320 : 400);
}

// Fills the widgets from the place file. It adds rows without clearing the list first, so it
// relies on starting with an empty one.
void TRaporSecF::FormShow()
{
    setWindowTitle(m_service.raporListesiBasligi());
    m_secilenRapor.clear();
    // Setting a check box emits itemChanged. The flag keeps secimDegisti from rearranging the
    // checks while the rows are still being added.
    m_dolduruluyor = true;
    const QStringList lines = readPlaceFile(m_placeFile);
    // With no lines to read, the widgets keep what build gave them: box unchecked, no printer, one
    // copy.
    if (!lines.isEmpty()) {
        const PlaceSettings settings = readPlaceSettings(lines);
        CheckBoxGoster->setChecked(settings.askForChoice);
        ComboBoxPrinters->setEditText(settings.printer);
        RxSpinEditKopya->setValue(settings.copies);
    }
    bool varsayilanVar = false;
    for (const PlaceDesign& design : placeDesigns(lines)) {
        QTreeWidgetItem* item = satirEkle(design);
        if (design.isDefault) {
            varsayilanVar = true;
            ListView1->setCurrentItem(item);
        }
    }
    auto* varsayilan = new QTreeWidgetItem({QStringLiteral("Varsayilan"), m_defaultDesign});
    // Inserted last but at the top, which moves the stored designs to row 1 and on. The handlers
    // and ayarlar recognise the default design by this position alone.
    ListView1->insertTopLevelItem(0, varsayilan);
    varsayilan->setCheckState(kAciklamaSutunu, Qt::Unchecked);
    // When no stored design is marked as default, row 0 takes both the check and the selection.
    // Otherwise the marked design keeps them, so Tamam works without a click in the list.
    if (ListView1->topLevelItemCount() == 1 || !varsayilanVar) {
        varsayilan->setCheckState(kAciklamaSutunu, Qt::Checked);
        ListView1->setCurrentItem(varsayilan);
    }
    // Row 0 did not come through satirEkle and has no remembered state yet; secimDegisti needs one
    // for every row to tell a real change of the box.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        item->setData(kAciklamaSutunu, kOncekiDurumRolu, item->checkState(kAciklamaSutunu));
    }
    m_dolduruluyor = false;
}

// Appends a row for a design and remembers its check state. The earlier flag value is put back
// rather than set to false, because FormShow calls this in the middle of its own filling while
// Button1Click calls it outside one.
QTreeWidgetItem* TRaporSecF::satirEkle(const PlaceDesign& design)
{
    const bool dolduruluyor = m_dolduruluyor;
    m_dolduruluyor = true;
    auto* item = new QTreeWidgetItem(ListView1, {design.description, design.file});
    item->setCheckState(kAciklamaSutunu, design.isDefault ? Qt::Checked : Qt::Unchecked);
    item->setData(kAciklamaSutunu, kOncekiDurumRolu, item->checkState(kAciklamaSutunu));
    m_dolduruluyor = dolduruluyor;
    return item;
}

// Exactly one row stays checked: a row whose box changed becomes the only
// checked one (clicking the checked row's box leaves it checked).
void TRaporSecF::secimDegisti(QTreeWidgetItem* item)
{
    if (m_dolduruluyor)
        return;
    const QVariant onceki = item->data(kAciklamaSutunu, kOncekiDurumRolu);
    // A new description also arrives here, with the check state unchanged, and is ignored.
    // Clicking the checked row gives remembered 2 (checked) against 0 (unchecked), so the loop
    // runs and checks it again.
    if (onceki.toInt() == item->checkState(kAciklamaSutunu))
        return;
    // The loop's own setCheckState and setData calls emit itemChanged too; without the flag each
    // would enter this method again.
    m_dolduruluyor = true;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = ListView1->topLevelItem(i);
        row->setCheckState(kAciklamaSutunu, row == item ? Qt::Checked : Qt::Unchecked);
        row->setData(kAciklamaSutunu, kOncekiDurumRolu, row->checkState(kAciklamaSutunu));
    }
    m_dolduruluyor = false;
}

// Returns the highlighted row, which need not be the checked one, or null when nothing is
// selected.
QTreeWidgetItem* TRaporSecF::seciliSatir() const
{
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TRaporSecF::Button1Click()
{
    platform::ui::FileRequest request;
    request.kind = platform::ui::FileRequest::Kind::Open;
    request.filter = QStringLiteral("VORTELAN Rapor Dosyasi (*.arp)");
    request.defaultSuffix = QStringLiteral("arp");
    // Designs are kept among the installation's reports, not where Dado was started from.
    request.directory = m_service.raporKlasoru();
    request.parent = this;
    const QStringList chosen = dialogPresenter().chooseFiles(request);
    // Only the first chosen file is used, and a name that does not exist on disk adds no row.
    if (chosen.isEmpty() || !QFileInfo::exists(chosen.first()))
        return;
    // The new row starts unchecked and without a description, so adding a design does not change
    // the default.
    satirEkle({chosen.first(), QString(), false});
}

void TRaporSecF::Button2Click()
{
    QTreeWidgetItem* item = seciliSatir();
    // Row 0 cannot be removed. Deleting a QTreeWidgetItem also takes it out of its tree, so no
    // separate removal is needed.
    if (item && ListView1->indexOfTopLevelItem(item) > 0)
        delete item;
}

void TRaporSecF::Button3Click()
{
    // Row 0 is allowed here, unlike in removing and renaming, so the default design can be opened
    // in the designer as well.
    if (QTreeWidgetItem* item = seciliSatir())
        m_service.DesignReport(item->text(kDosyaSutunu));
}

void TRaporSecF::Button7Click()
{
    m_service.DesignReport(QString());
}

void TRaporSecF::Button4Click()
{
    QTreeWidgetItem* item = seciliSatir();
    if (!item || ListView1->indexOfTopLevelItem(item) == 0)
        return;
    platform::ui::InputRequest request;
    request.caption = windowTitle();
    request.prompt = QStringLiteral("Aciklama");
    request.text = item->text(kAciklamaSutunu);
    request.parent = this;
    // An absent answer leaves the row alone, while an empty text is a valid answer and clears the
    // description.
    if (const std::optional<QString> text = dialogPresenter().inputText(request))
        item->setText(kAciklamaSutunu, *text);
}

// Collects the widgets into the form writePlaceFile takes. Counting starts at 1 because row 0
// belongs to the caller and is not stored. With row 0 checked, every design is written as not
// default, and the next FormShow reads that as row 0 being the default again.
PlaceSettings TRaporSecF::ayarlar() const
{
    PlaceSettings settings;
    for (int i = 1; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView1->topLevelItem(i);
        settings.designs << PlaceDesign{item->text(kDosyaSutunu), item->text(kAciklamaSutunu),
                                        item->checkState(kAciklamaSutunu) == Qt::Checked};
    }
    settings.askForChoice = CheckBoxGoster->isChecked();
    settings.printer = ComboBoxPrinters->currentText();
    settings.copies = RxSpinEditKopya->value();
    return settings;
}

void TRaporSecF::Button5Click()
{
    // A file that cannot be written keeps the dialog open; the error handler tells why.
    if (!writePlaceFile(m_placeFile, ayarlar()))
        throw std::runtime_error(
            QStringLiteral("Rapor ayar dosyası yazılamadı: %1").arg(m_placeFile).toStdString());
    // Reached only after a successful write, so an OK result in settings mode means the file holds
    // what the dialog showed.
    setModalResult(mrOk);
}

// Takes the selected row's file, not the checked one's, and changes nothing in the place file.
// Without a selection the dialog stays open and the chosen name stays empty, as FormShow left it.
void TRaporSecF::ButtonRaporSecClick()
{
    QTreeWidgetItem* item = seciliSatir();
    if (!item)
        return;
    m_secilenRapor = item->text(kDosyaSutunu);
    setModalResult(mrOk);
}

} // namespace kurs::reports
