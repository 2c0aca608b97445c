/*
 * Builds a form with one numbered row per slot of a merged list and writes the rows' texts to a
 * file the user names. The constructor fills m_slots in row order, and browse and save both work
 * on those edits, so the edits themselves are the only state. Both get their file names through
 * the shared dialog presenter. Names are taken as typed, without a check that the files exist.
 */
#include "plandeks/MergeDialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "platform/files/RecordCodec.h"
#include "platform/uicore/DialogPresenter.h"
#include "reportlayout/LayoutPaths.h"

namespace plandeks {

namespace {

// Used for saving only; browse takes its filters from reportlayout. The suffix below must stay the
// one named in this filter.
const QString kListFilter = QStringLiteral("Birleştirilmiş Rapor Dosyası (*.brp)");
const QString kListSuffix = QStringLiteral("brp");

} // namespace

MergeDialog::MergeDialog(const QString& designFolder, const QString& reportFolder, const QString& caption,
                         QWidget* parent)
    : BaseDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      m_designFolder(designFolder), m_reportFolder(reportFolder)
{
    setObjectName("TRaporBirlestirF");
    setWindowTitle(caption);
    setPosition(Position::DesktopCenter);

    auto* grid = new QGridLayout(this);
    auto* title = new QLabel(QStringLiteral("Rapor Birleştirme İşlemi"), this);
    title->setObjectName("Label5");
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 6);
    title->setFont(titleFont);
    grid->addWidget(title, 0, 0, 1, 3);

    // Counting starts at 1 because grid row 0 holds the title. The edit of number n lands at
    // m_slots[n - 1], which is where slot(n) looks, so the edits must be appended in this order.
    for (int number = 1; number <= reportlayout::kMergedListSlots; ++number) {
        auto* label = new QLabel(QStringLiteral("%1. Rapor").arg(number), this);
        label->setObjectName(QStringLiteral("Label%1").arg(number));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("FilenameEdit%1").arg(number));
        edit->setMinimumWidth(320);
        auto* browseButton = new QToolButton(this);
        browseButton->setText(QStringLiteral("..."));
        // The number is captured by value, so each button keeps its own row after the loop has
        // moved on.
        connect(browseButton, &QToolButton::clicked, this, [this, number] { browse(number); });
        grid->addWidget(label, number, 0);
        grid->addWidget(edit, number, 1);
        grid->addWidget(browseButton, number, 2);
        m_slots.append(edit);
    }

    m_save = new QPushButton(QStringLiteral("Kaydet"), this);
    m_save->setObjectName("BitBtn1");
    m_cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    m_cancel->setObjectName("BitBtn2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, reportlayout::kMergedListSlots + 1, 0, 1, 3);

    // Save gets no button result of its own: save() sets the result once the file dialog has been
    // answered.
    connect(m_save, &QPushButton::clicked, this, &MergeDialog::save);
    setButtonResult(m_cancel, platform::ui::mrCancel);
    setCancelButton(m_cancel);
}

void MergeDialog::browse(int number)
{
    platform::ui::FileRequest request;
    request.kind = platform::ui::FileRequest::Kind::Open;
    // A bare or empty slot looks among the reports, not in whatever folder
    // the program was started from; a full path looks where it points.
    const QString typed = slot(number)->text();
    request.fileName = typed;
    if (!QFileInfo(typed).isAbsolute())
        request.directory = m_reportFolder;
    // The slots name report layouts; merged lists are offered as well.
    request.filter =
        reportlayout::layoutDialogFilter() + QStringLiteral(";;") + reportlayout::mergedListDialogFilter();
    request.parent = this;
    const QStringList chosen = platform::ui::dialogPresenter().chooseFiles(request);
    // A cancelled dialog gives an empty list and leaves the slot's text as it was.
    if (!chosen.isEmpty())
        slot(number)->setText(chosen.first());
}

// The dialog closes after a save, whether it was written, cancelled or failed.
void MergeDialog::save()
{
    platform::ui::FileRequest request;
    request.kind = platform::ui::FileRequest::Kind::Save;
    request.directory = m_designFolder;
    request.filter = kListFilter;
    request.defaultSuffix = kListSuffix;
    request.parent = this;
    const QStringList chosen = platform::ui::dialogPresenter().chooseFiles(request);
    if (!chosen.isEmpty() && !chosen.first().isEmpty()) {
        // Empty slots go in as empty texts, so an entry's place in the list is its row. With four
        // slots and only 1 and 3 filled, the entries are "a", "", "c", "".
        QStringList entries;
        for (QLineEdit* edit : m_slots)
            entries.append(edit->text());
        // Only a record file error is turned into a message box; an exception of another type
        // passes through.
        try {
            reportlayout::writeMergedList(chosen.first(), entries);
        } catch (const platform::files::RecordFileError& error) {
            platform::ui::MessageRequest box;
            box.caption = QCoreApplication::applicationName(); // the program's general error box
            box.text = QString::fromStdString(error.what());
            box.icon = platform::ui::MessageIcon::Error;
            box.parent = this;
            platform::ui::dialogPresenter().message(box);
        }
    }
    // mrOk therefore means that save was pressed, not that a list was written.
    setModalResult(platform::ui::mrOk);
}

} // namespace plandeks
