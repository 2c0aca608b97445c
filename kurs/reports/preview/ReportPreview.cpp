/*
 * Shows laid-out pages one at a time in a zoomable window and prints or saves them. Changes of
 * page and zoom end in refresh(), which brings the canvas, page box, zoom label and step buttons
 * in line with m_page and m_zoom. m_fit tells whether the zoom follows the window; while it is not
 * None, showing or resizing the window or turning the page works the zoom out again. The canvas
 * only points into m_pages, so that vector must not change while the window lives.
 */
#include "kurs/reports/preview/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "kurs/reports/engine/PageRenderer.h"
#include "kurs/reports/output/PdfSave.h"
#include "kurs/reports/output/PrintSink.h"
#include "kurs/reports/preview/PrintChoiceDialog.h"
#include "kurs/reports/PrinterCatalogue.h"
#include "platform/ui/ScreenCover.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::reports::preview {
namespace {

// A factor, not an amount: 100% goes to 125% and back to exactly 100%, unless a zoom limit was hit
// in between.
constexpr double kZoomStep = 1.25;

} // namespace

// Keeps the pointer, not a copy, so the page must outlive its display; nullptr leaves an empty
// grey canvas.
void PageCanvas::setPage(const engine::DisplayPage* page, double dotsPerMm)
{
    m_page = page;
    m_dotsPerMm = dotsPerMm;
    // The scroll area does not resize its widget, so the canvas takes its new size itself and the
    // scroll bars follow.
    resize(sizeHint());
    update();
}

QSize PageCanvas::sizeHint() const
{
    if (!m_page)
        return {2 * kMargin, 2 * kMargin};
    // Rounded up so that no part of a dot is cut off: 210 mm at 3.78 dots per mm is 793.8, hence
    // 794 plus a margin on either side.
    return {int(std::ceil(m_page->sizeMm.width() * m_dotsPerMm)) + 2 * kMargin,
            int(std::ceil(m_page->sizeMm.height() * m_dotsPerMm)) + 2 * kMargin};
}

void PageCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    if (!m_page)
        return;
    const QRectF sheet(kMargin, kMargin, m_page->sizeMm.width() * m_dotsPerMm,
                       m_page->sizeMm.height() * m_dotsPerMm);
    // The shadow goes first; the white sheet then covers all of it but a strip at the right and
    // the bottom.
    painter.fillRect(sheet.translated(4, 4), QColor(0x40, 0x40, 0x40));
    painter.fillRect(sheet, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Keeps items that reach past the paper off the grey surround. It is set before the
    // translation because sheet is in canvas coordinates and would otherwise be shifted by the
    // margin a second time.
    painter.setClipRect(sheet);
    painter.translate(sheet.topLeft());
    engine::paintPage(*m_page, painter, m_dotsPerMm);
}

TRaporOnizlemeF::TRaporOnizlemeF(std::vector<engine::DisplayPage> pages, PreviewJob job, QWidget* parent)
    : BaseDialog(parent, Qt::Window), m_pages(std::move(pages)), m_job(std::move(job))
{
    setObjectName(QStringLiteral("RaporOnizlemeF"));
    // Custom reports are titled "Baskı Önizleme" themselves: not said twice.
    const QString caption = QStringLiteral("Baskı Önizleme");
    setWindowTitle(m_job.title.isEmpty() || m_job.title == caption ? caption
                                                                   : QStringLiteral("%1 - %2").arg(caption, m_job.title));
    platform::ui::coverAvailableScreen(*this);
    // Needs m_pages, whose count sets the range of the page box; refresh() in turn needs the
    // widgets made here.
    buildWindow();
    refresh();
}

QAction* TRaporOnizlemeF::addButton(QWidget* bar, const QString& text, const QString& tip,
                                    const QKeySequence& key, void (TRaporOnizlemeF::*slot)())
{
    auto* action = new QAction(text, this);
    action->setShortcut(key);
    action->setToolTip(
        key.isEmpty() ? tip : QStringLiteral("%1 (%2)").arg(tip, key.toString(QKeySequence::NativeText)));
    connect(action, &QAction::triggered, this, slot);
    // The cast is unchecked: bar must be a QToolBar, although it is declared as a QWidget.
    static_cast<QToolBar*>(bar)->addAction(action);
    addAction(action); // the shortcut works wherever the focus is
    return action;
}

void TRaporOnizlemeF::buildWindow()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    QAction* print = addButton(bar, QStringLiteral("Yazdır"), QStringLiteral("Raporu yazıcıya gönder"),
                               QKeySequence(Qt::CTRL | Qt::Key_P), &TRaporOnizlemeF::printReport);
    print->setObjectName(QStringLiteral("ActionYazdir"));
    addButton(bar, QStringLiteral("PDF Olarak Kaydet"), QStringLiteral("Raporu PDF dosyası olarak kaydet"),
              QKeySequence(Qt::CTRL | Qt::Key_S), &TRaporOnizlemeF::savePdf)
        ->setObjectName(QStringLiteral("ActionPdf"));
    bar->addSeparator();
    m_stepBack.push_back(addButton(bar, QStringLiteral("|◀ İlk"), QStringLiteral("İlk sayfa"),
                                   QKeySequence(Qt::CTRL | Qt::Key_Home), &TRaporOnizlemeF::firstPage));
    m_stepBack.push_back(addButton(bar, QStringLiteral("◀ Önceki"), QStringLiteral("Önceki sayfa"),
                                   QKeySequence(Qt::CTRL | Qt::Key_PageUp), &TRaporOnizlemeF::previousPage));

    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("SpinSayfa"));
    m_pageBox->setPrefix(QStringLiteral("Sayfa "));
    m_pageBox->setSuffix(QStringLiteral(" / %1").arg(pageCount()));
    m_pageBox->setRange(std::min(1, pageCount()), pageCount()); // "Sayfa 0 / 0" for a report without pages
    m_pageBox->setToolTip(QStringLiteral("Gitmek istediğiniz sayfanın numarasını yazınız"));
    m_pageBox->setAlignment(Qt::AlignCenter);
    m_pageBox->setFocusPolicy(Qt::ClickFocus); // the keys page through the report, not this box
    bar->addWidget(m_pageBox);
    // The box counts from 1, m_page from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int number) { showPage(number - 1); });

    m_stepOn.push_back(addButton(bar, QStringLiteral("Sonraki ▶"), QStringLiteral("Sonraki sayfa"),
                                 QKeySequence(Qt::CTRL | Qt::Key_PageDown), &TRaporOnizlemeF::nextPage));
    m_stepOn.push_back(addButton(bar, QStringLiteral("Son ▶|"), QStringLiteral("Son sayfa"),
                                 QKeySequence(Qt::CTRL | Qt::Key_End), &TRaporOnizlemeF::lastPage));
    bar->addSeparator();
    addButton(bar, QStringLiteral("Uzaklaştır −"), QStringLiteral("Küçült"), QKeySequence(Qt::Key_Minus),
              &TRaporOnizlemeF::zoomOut);
    m_zoomLabel = new QLabel(bar);
    m_zoomLabel->setObjectName(QStringLiteral("LabelYakinlik"));
    // Room for four wide digits, so the buttons to the right do not move as the number changes.
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("%8888")));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_zoomLabel);
    addButton(bar, QStringLiteral("Yakınlaştır +"), QStringLiteral("Büyüt"), QKeySequence(Qt::Key_Plus),
              &TRaporOnizlemeF::zoomIn);
    addButton(bar, QStringLiteral("Sayfa Genişliği"), QStringLiteral("Sayfayı pencere genişliğine sığdır"),
              QKeySequence(), &TRaporOnizlemeF::fitPageWidth);
    addButton(bar, QStringLiteral("Tüm Sayfa"), QStringLiteral("Sayfanın tamamını göster"), QKeySequence(),
              &TRaporOnizlemeF::fitWholePage);
    bar->addSeparator();
    auto* close = new QAction(QStringLiteral("Kapat"), this);
    close->setToolTip(QStringLiteral("Önizlemeyi kapat (Esc)"));
    connect(close, &QAction::triggered, this, [this] { setModalResult(platform::ui::mrCancel); });
    bar->addAction(close);

    m_canvas = new PageCanvas;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollSayfa"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The scroll area takes ownership of the canvas, which is why it was made without a parent.
    m_scroll->setWidget(m_canvas);
    // Two filters, because wheel events arrive at the viewport and key presses at the scroll area
    // itself.
    m_scroll->viewport()->installEventFilter(this);
    m_scroll->installEventFilter(this);
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    // Focus given to the window goes to the scroll area, so Page Up and Page Down reach the event
    // filter.
    setFocusProxy(m_scroll);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);
}

QString TRaporOnizlemeF::pageText() const
{
    return QStringLiteral("Sayfa %1 / %2").arg(pageCount() ? m_page + 1 : 0).arg(pageCount());
}

QString TRaporOnizlemeF::zoomText() const
{
    // Only "%1" is replaced and the first percent sign stays, as Turkish writes it: a zoom of 1.25
    // gives "%125".
    return QStringLiteral("%%1").arg(std::lround(m_zoom * 100));
}

void TRaporOnizlemeF::showPage(int index)
{
    // Callers may step past either end: -1 becomes 0, and a number past the end becomes the last
    // page. Without pages the upper bound is 0 as well.
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    if (index == m_page)
        return;
    // Must be set before fitZoom(), which measures the page m_page points to.
    m_page = index;
    if (m_fit != Fit::None) // pages of a composite may differ in size and orientation
        m_zoom = fitZoom(m_fit);
    refresh();
    // A new page starts at its top; pageUp() moves to the bottom afterwards.
    m_scroll->verticalScrollBar()->setValue(0);
}

void TRaporOnizlemeF::zoomIn()
{
    // Zooming by hand ends the fit, so a later resize leaves the chosen zoom alone.
    setZoom(m_zoom * kZoomStep, Fit::None);
}

void TRaporOnizlemeF::zoomOut()
{
    setZoom(m_zoom / kZoomStep, Fit::None);
}

void TRaporOnizlemeF::fitPageWidth()
{
    setZoom(fitZoom(Fit::PageWidth), Fit::PageWidth);
}

void TRaporOnizlemeF::fitWholePage()
{
    setZoom(fitZoom(Fit::WholePage), Fit::WholePage);
}

// Takes the wanted zoom and the fit it came from together, so that later resizes know whether to
// work it out again. The zoom is held between kMinZoom and kMaxZoom.
void TRaporOnizlemeF::setZoom(double zoom, Fit fit)
{
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    m_fit = fit;
    refresh();
}

double TRaporOnizlemeF::screenDotsPerMm() const
{
    return engine::deviceDotsPerMm(*m_scroll->viewport());
}

double TRaporOnizlemeF::fitZoom(Fit fit) const
{
    if (m_pages.empty() || fit == Fit::None)
        return m_zoom;
    const QSizeF page = m_pages[size_t(m_page)].sizeMm * screenDotsPerMm();
    // The room as it would be without scroll bars, so the result does not depend on whether they
    // happen to be showing.
    const QSize room = m_scroll->maximumViewportSize();
    const double width = room.width() - 2 * PageCanvas::kMargin;
    const double height = room.height() - 2 * PageCanvas::kMargin;
    double zoom = 0;
    if (fit == Fit::WholePage) {
        // The tighter side decides: room for 2.0 in width but 1.0 in height gives 1.0.
        zoom = std::min(width / page.width(), height / page.height());
    } else {
        // the page runs below the window, so the vertical scroll bar takes its room
        const int bar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
        // With 800 dots left between the margins, a bar of 16 and a page 784 dots wide at full
        // size, the zoom is 1.0.
        zoom = (width - bar) / page.width();
    }
    // In a very small window the margins can exceed the room and make the value negative; it then
    // becomes kMinZoom.
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

void TRaporOnizlemeF::refresh()
{
    m_canvas->setPage(m_pages.empty() ? nullptr : &m_pages[size_t(m_page)], screenDotsPerMm() * m_zoom);
    {
        // The box only follows m_page here; unblocked, its valueChanged would call back into
        // showPage().
        const QSignalBlocker blocker(m_pageBox);
        // Without pages the box's range is 0 to 0, so it stays at 0 although 1 is passed.
        m_pageBox->setValue(m_page + 1);
    }
    m_zoomLabel->setText(zoomText());
    for (QAction* action : m_stepBack)
        action->setEnabled(m_page > 0);
    for (QAction* action : m_stepOn)
        action->setEnabled(m_page + 1 < pageCount());
}

void TRaporOnizlemeF::resizeEvent(QResizeEvent* event)
{
    BaseDialog::resizeEvent(event);
    if (m_fit != Fit::None)
        setZoom(fitZoom(m_fit), m_fit);
}

// The layout gives the scroll area its final size only when the window is shown, so a fit worked
// out before would be measured against the wrong room.
void TRaporOnizlemeF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    if (m_fit != Fit::None)
        setZoom(fitZoom(m_fit), m_fit);
}

void TRaporOnizlemeF::pageDown()
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // Scrolls while something is left below. A page that fits entirely has value and maximum both
    // at 0, so the key turns the page at once; on the last page it only scrolls.
    if (bar->value() < bar->maximum() || m_page + 1 >= pageCount()) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    }
    nextPage();
}

void TRaporOnizlemeF::pageUp()
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    if (bar->value() > bar->minimum() || m_page == 0) {
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    }
    previousPage();
    // Must follow previousPage(), which scrolls to the top.
    bar->setValue(bar->maximum()); // the page above ends where this one began
}

bool TRaporOnizlemeF::eventFilter(QObject* watched, QEvent* event)
{
    // Page Up and Page Down scroll through a page and then on to the next one.
    if (watched == m_scroll && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the bare key is taken; with Ctrl it belongs to the shortcut for the next page.
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_PageDown) {
            pageDown();
            return true;
        }
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_PageUp) {
            pageUp();
            return true;
        }
    }
    // Ctrl and the wheel zoom, as in other viewers.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0)
                zoomIn();
            else if (wheel->angleDelta().y() < 0)
                zoomOut();
            // Also swallowed when the wheel moved sideways only, so the page never scrolls while
            // Ctrl is held.
            return true;
        }
    }
    return BaseDialog::eventFilter(watched, event);
}

void TRaporOnizlemeF::printReport()
{
    const PrinterCatalogue& catalogue = printerCatalogue();
    const QStringList printers = catalogue.printerNames();
    if (printers.isEmpty()) {
        platform::ui::showInformation(this, output::kNoPrinterMessage);
        return;
    }
    // The job's printer goes before the catalogue's current one. If the name is not in the list,
    // the dialog selects the first printer.
    const QString printer = m_job.printerName.isEmpty() ? catalogue.currentName() : m_job.printerName;
    TYaziciSecF dialog(printers, printer, m_job.copies, this);
    if (dialog.showModal() != platform::ui::mrOk)
        return;
    output::PrintResult result;
    // A text report brings its own printer bytes; these are sent instead of the pages, which then
    // serve only for the screen and the PDF.
    if (!m_job.rawBytes.isEmpty()) {
        output::RawPrintJob raw;
        raw.printerName = dialog.printerName();
        raw.copies = dialog.copies();
        raw.title = m_job.title;
        raw.bytes = m_job.rawBytes;
        raw.spoolFile = m_job.spoolFile;
        result = output::printSink().printRaw(raw);
    } else {
        output::PrintJob job;
        job.printerName = dialog.printerName();
        job.copies = dialog.copies();
        job.title = m_job.title;
        job.pages = &m_pages;
        result = output::printSink().print(job);
    }
    // The preview stays open after a refused job, so the user can choose another printer or save a
    // PDF.
    if (!result)
        platform::ui::showInformation(this, result.problemText());
}

void TRaporOnizlemeF::savePdf()
{
    if (output::saveReportPdf(m_pages, {}, this, m_job.title).failed)
        platform::ui::showInformation(this, QStringLiteral("PDF dosyası yazılamadı."));
}

// Blocks until the preview is closed and returns its modal result. The pages are moved into the
// window, while the job is copied.
int showPreview(std::vector<engine::DisplayPage> pages, const PreviewJob& job, QWidget* parent)
{
    TRaporOnizlemeF preview(std::move(pages), job, parent);
    return preview.showModal();
}

} // namespace kurs::reports::preview
