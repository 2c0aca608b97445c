#pragma once
// A borderless popup that drops down under (or, near the bottom of the work
// area, above) a point of its parent form like the list of a combo box, and
// stays open until a click outside it, Esc, or its own close.
#include <QWidget>

class QEventLoop;

namespace kurs::components {

enum TDropDownPosition { ddpBelow, ddpAbove };

struct DropDownPlacement {
    QPoint topLeft;
    TDropDownPosition position = ddpBelow;
    bool operator==(const DropDownPlacement&) const = default;
};
// Below the point when the form fits above the work area's bottom; else above
// it, and flush with the work area's bottom at most.
DropDownPlacement dropDownPlacement(QPoint at, QSize size, const QRect& workArea);

// Roll-down: the height of one step and the number of steps.
struct RollDownSteps {
    int stepHeight = 1;
    int count = 0;
    bool operator==(const RollDownSteps&) const = default;
};
RollDownSteps rollDownSteps(int height, int resolution);

// Which free edge a point of the form (its own co-ordinates) resizes.
enum class DropDownEdge { None, Right, Bottom, BottomRight, Top, TopRight };
DropDownEdge dropDownEdgeAt(QPoint local, QSize size, TDropDownPosition position);

class TfmDropDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AnimateDropDown READ AnimateDropDown WRITE setAnimateDropDown)
    Q_PROPERTY(int AnimationResolution READ AnimationResolution WRITE setAnimationResolution)
    Q_PROPERTY(int DropDownPosition READ DropDownPosition)
    Q_PROPERTY(bool DropShadow READ DropShadow WRITE setDropShadow)
    Q_PROPERTY(int RollDownSpeed READ RollDownSpeed WRITE setRollDownSpeed)
    Q_PROPERTY(bool Sizable READ Sizable WRITE setSizable)

  public:
    explicit TfmDropDown(QWidget* parentForm = nullptr);
    ~TfmDropDown() override;

    bool AnimateDropDown() const { return m_animate; }
    void setAnimateDropDown(bool animate) { m_animate = animate; }
    int AnimationResolution() const { return m_resolution; }
    void setAnimationResolution(int steps) { m_resolution = steps <= 0 ? 1 : steps; }
    int DropDownPosition() const { return m_position; }
    bool DropShadow() const { return m_dropShadow; }
    void setDropShadow(bool shadow);
    int RollDownSpeed() const { return m_speed; }
    void setRollDownSpeed(int ms) { m_speed = qMax(0, ms); }
    bool Sizable() const { return m_sizable; }
    void setSizable(bool sizable) { m_sizable = sizable; }
    bool isOpen() const { return m_loop != nullptr; }

    // Shows the form at the screen point (x, y), with the width and height
    // when they are 0 or more, and returns when it closes. Throws
    // std::logic_error without a parent form.
    void ShowDropDown(QWidget* parentForm, int x, int y, int width = -1, int height = -1);
    // Ends the drop-down.
    void DoClose();

  signals:
    void closed();

  protected:
    virtual void FormShow();
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void rollDown();

    bool m_animate = true;
    int m_resolution = 16;
    int m_position = ddpBelow;
    bool m_dropShadow = false;
    int m_speed = 10;
    bool m_sizable = true;
    QEventLoop* m_loop = nullptr;
    DropDownEdge m_sizing = DropDownEdge::None;
    QPoint m_sizeStart;
    QRect m_geometryStart;
};

} // namespace kurs::components
