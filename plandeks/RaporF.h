#pragma once
// The design surface "Rapor": the page at full size between two millimetre
// rulers, with its picture, margin lines, band strip and items. Mouse and keys
// go to the document; the window only draws it.
#include <QWidget>

#include "plandeks/DesignSession.h"
#include "plandeks/VORTRuler.h"

class QProgressBar;
class QScrollArea;

namespace plandeks {

// Panel2: the rulers and the page, 100 pixels larger than the page.
class SurfaceCanvas : public QWidget {
    Q_OBJECT
  public:
    // The page's top-left corner inside the canvas.
    static constexpr QPoint kPageOrigin = ::plandeks::kPageOrigin;
    static constexpr int kRulerThickness = ::plandeks::kRulerThickness;

    explicit SurfaceCanvas(DesignSession& session, QWidget* parent = nullptr);
    void syncSize();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    enum class Grab { None, Page, Item, Band, MarginLine };
    void updateCursor(QPoint onPage);
    void paintRulers(QPainter& painter, const QRect& exposed);
    void paintBands(QPainter& painter);
    void paintItem(QPainter& painter, const Item& item, const QRect& clip);

    DesignSession& m_session;
    Grab m_grab = Grab::None;
    ItemId m_grabbedItem = kNoItem;
    int m_grabbedBand = 0;
};

class TRaporF : public QWidget {
    Q_OBJECT
  public:
    explicit TRaporF(DesignSession& session, QWidget* parent = nullptr);

    SurfaceCanvas* canvas() const { return m_canvas; }
    // The progress bar under the surface, shown while a file is written or read.
    void showProgress(int maximum);
    void setProgress(int value);
    void hideProgress();
    // The main window lets the surface close when the program ends.
    void allowClose() { m_mayClose = true; }

  signals:
    void propertyPanelRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    DesignSession& m_session;
    QScrollArea* m_scroll = nullptr;
    SurfaceCanvas* m_canvas = nullptr;
    QWidget* m_gaugePanel = nullptr;
    QProgressBar* m_gauge = nullptr;
    bool m_mayClose = false;
};

} // namespace plandeks
