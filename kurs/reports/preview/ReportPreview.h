#pragma once
// The on-screen preview of a laid-out report: a modal, maximised window that
// pages through the report, zooms, prints on a chosen printer and saves the
// report as PDF. It paints the same display lists as the printer and the PDF.
#include <QByteArray>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>

#include <vector>

#include "kurs/reports/engine/DisplayList.h"
#include "platform/ui/BaseDialog.h"

class QAction;

namespace kurs::reports::preview {

// What a print from the preview starts with; the user may change both.
struct PreviewJob {
    QString title;       // the report's name: print job and PDF title
    QString printerName; // empty: the system's default printer
    int copies = 1;
    // A text report's printer bytes: printing sends them raw, as the direct
    // print does, through this spool file; the pages only show them.
    QByteArray rawBytes = {};
    QString spoolFile = {};
};

// One page drawn at the preview's scale on a sheet with a shadow.
class PageCanvas : public QWidget {
  public:
    explicit PageCanvas(QWidget* parent = nullptr) : QWidget(parent) {}
    void setPage(const engine::DisplayPage* page, double dotsPerMm);
    QSize sizeHint() const override;

    static constexpr int kMargin = 12; // grey space around the sheet, in pixels

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const engine::DisplayPage* m_page = nullptr;
    double m_dotsPerMm = 1;
};

class TRaporOnizlemeF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    enum class Fit { PageWidth, WholePage, None };

    TRaporOnizlemeF(std::vector<engine::DisplayPage> pages, PreviewJob job, QWidget* parent = nullptr);

    int pageCount() const { return int(m_pages.size()); }
    const std::vector<engine::DisplayPage>& pages() const { return m_pages; }
    int pageIndex() const { return m_page; } // 0-based
    // 1.0 shows the page at its real size on the screen.
    double zoom() const { return m_zoom; }
    Fit fit() const { return m_fit; }
    QString pageText() const;
    QString zoomText() const;
    QScrollArea* scrollArea() const { return m_scroll; }
    PageCanvas* canvas() const { return m_canvas; }

    void firstPage() { showPage(0); }
    void previousPage() { showPage(m_page - 1); }
    void nextPage() { showPage(m_page + 1); }
    void lastPage() { showPage(pageCount() - 1); }
    void showPage(int index);
    // Page Down: the rest of the page, then the next page from its top; Page Up the other way.
    void pageDown();
    void pageUp();
    void zoomIn();
    void zoomOut();
    void fitPageWidth();
    void fitWholePage();
    // Asks for the printer and copies, then prints every page.
    void printReport();
    // Asks for a file name, then writes every page.
    void savePdf();

    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 8.0;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* addButton(QWidget* bar, const QString& text, const QString& tip, const QKeySequence& key,
                       void (TRaporOnizlemeF::*slot)());
    void buildWindow();
    void setZoom(double zoom, Fit fit);
    double fitZoom(Fit fit) const;
    double screenDotsPerMm() const;
    void refresh();

    std::vector<engine::DisplayPage> m_pages;
    PreviewJob m_job;
    int m_page = 0;
    double m_zoom = 1;
    Fit m_fit = Fit::PageWidth;
    QScrollArea* m_scroll = nullptr;
    PageCanvas* m_canvas = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_zoomLabel = nullptr;
    std::vector<QAction*> m_stepBack; // first, previous
    std::vector<QAction*> m_stepOn;   // next, last
};

// Shows the preview modally (through the dialog presenter); returns when it is closed.
int showPreview(std::vector<engine::DisplayPage> pages, const PreviewJob& job, QWidget* parent = nullptr);

} // namespace kurs::reports::preview
