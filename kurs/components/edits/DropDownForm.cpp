/*
 * Runs a popup as a blocking call: ShowDropDown sizes, places and unrolls the form, then waits in
 * a local event loop until the form is closed, hidden or destroyed. m_loop points at that loop on
 * the caller's stack, so it is set just before the wait and cleared before the call returns; the
 * handlers that end the wait go through it. Free functions work out placement, roll steps and the
 * edge under the mouse, and the side the form opened on decides which edges can be dragged.
 */
#include "kurs/components/edits/DropDownForm.h"

#include "platform/text/FloatFormat.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QThread>
#include <stdexcept>

namespace kurs::components {

using platform::text::roundHalfEven;

DropDownPlacement dropDownPlacement(QPoint at, QSize size, const QRect& workArea)
{
    DropDownPlacement placement{at, ddpBelow};
    // y plus height is used because QRect::bottom() lies one pixel higher. With a work bottom of
    // 1000 and a height of 222, at y 900 the form would end at 1122, so it opens above with its
    // top at 678.
    const int workBottom = workArea.y() + workArea.height();
    if (at.y() + size.height() > workBottom) {
        placement.position = ddpAbove;
        placement.topLeft.setY(at.y() - size.height());
        // An anchor below the work area needs this second correction: y 1300 gives a top of 1078,
        // which still ends too low, so the top becomes 778.
        if (placement.topLeft.y() + size.height() > workBottom)
            placement.topLeft.setY(workBottom - size.height());
    }
    return placement;
}

RollDownSteps rollDownSteps(int height, int resolution)
{
    if (height <= 0)
        return {1, 0};
    resolution = qMax(1, resolution);
    // Height 222 at resolution 10 gives steps of 22 rows and a count of 10. A resolution of at
    // least twice the height rounds the step to 0, and the whole height then becomes one step.
    const int step = int(roundHalfEven(double(height) / resolution));
    if (step <= 0)
        return {1, height};
    return {step, int(roundHalfEven(double(height) / step))};
}

DropDownEdge dropDownEdgeAt(QPoint local, QSize size, TDropDownPosition position)
{
    const int x = local.x();
    const int y = local.y();
    const int w = size.width();
    const int h = size.height();
    if (position == ddpBelow) {
        // The corner is tested before the edges because its points would match them too. At 410 by
        // 222, (402, 214) is the corner, while (402, 100) is no edge, as the right strip starts at
        // 405.
        if (x >= w - 10 && y >= h - 10)
            return DropDownEdge::BottomRight;
        if (y >= h - 5)
            return DropDownEdge::Bottom;
    } else {
        if (x >= w - 5 && y < 5)
            return DropDownEdge::TopRight;
        if (y < 5)
            return DropDownEdge::Top;
    }
    if (x >= w - 5)
        return DropDownEdge::Right;
    return DropDownEdge::None;
}

TfmDropDown::TfmDropDown(QWidget* parentForm) : QWidget(parentForm, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fmDropDown"));
    setWindowTitle(QStringLiteral("fmDropDown"));
    setAutoFillBackground(true);
    setMouseTracking(true);
    resize(410, 222);
}

TfmDropDown::~TfmDropDown()
{
    // Lets a waiting ShowDropDown wake up; it then finds its guard null and returns without
    // touching the destroyed form.
    if (m_loop)
        m_loop->exit(0);
}

void TfmDropDown::setDropShadow(bool shadow)
{
    m_dropShadow = shadow;
    // Qt hides a visible window when its flags change, which would end a running wait, so the
    // shadow is to be chosen before opening.
    setWindowFlag(Qt::NoDropShadowWindowHint, !shadow);
}

void TfmDropDown::ShowDropDown(QWidget* parentForm, int x, int y, int width, int height)
{
    if (!parentForm)
        throw std::logic_error("DropDownForm must have a parent form.");
    if (m_loop)
        return;
    // A negative width or height keeps the form's current one.
    if (width >= 0 && height >= 0)
        resize(width, height);
    else if (width >= 0)
        resize(width, this->height());
    else if (height >= 0)
        resize(this->width(), height);

    QScreen* screen = parentForm->screen() ? parentForm->screen() : QGuiApplication::primaryScreen();
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    const DropDownPlacement placement = dropDownPlacement(QPoint(x, y), size(), workArea);
    // Once opened above, the form keeps saying so.
    if (placement.position == ddpAbove)
        m_position = ddpAbove;
    move(placement.topLeft);

    // The roll shows the form itself after setting the first mask; the show that follows serves
    // the case where there is nothing to roll.
    rollDown();
    show();
    FormShow();

    QEventLoop loop;
    m_loop = &loop;
    // Handlers run by the loop may delete the form or its parent, so both are guarded, and the
    // form's guard is checked before any member is used.
    QPointer<TfmDropDown> self(this);
    QPointer<QWidget> parentGuard(parentForm);
    loop.exec();
    if (!self)
        return;
    m_loop = nullptr;
    hide();
    if (parentGuard) {
        parentGuard->activateWindow();
        parentGuard->setFocus();
    }
}

void TfmDropDown::DoClose()
{
    // Ends the loop from the event queue, as a posted close would.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_loop)
                m_loop->exit(0);
            // exit only asks the loop to stop, so closed is emitted from this hide before
            // ShowDropDown goes on, and its own hide finds the form already hidden.
            hide();
        },
        Qt::QueuedConnection);
}

void TfmDropDown::FormShow()
{
    // The child that last had the focus inside the form gets it back; failing that the next one in
    // the tab chain, and with no child the form itself, so that Esc still arrives.
    if (QWidget* first = focusWidget()) {
        first->setFocus(Qt::PopupFocusReason);
        return;
    }
    if (QWidget* next = nextInFocusChain(); next && next != this && isAncestorOf(next))
        next->setFocus(Qt::TabFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
}

void TfmDropDown::rollDown()
{
    const RollDownSteps steps = rollDownSteps(height(), m_resolution);
    if (steps.count <= 1) {
        clearMask();
        return;
    }
    // The lowest rows first, growing down to the whole form.
    for (int i = 1; i <= steps.count; ++i) {
        const int shown = qMin(height(), steps.stepHeight * i);
        setMask(QRegion(0, 0, width(), shown));
        if (i == 1)
            show();
        // No events are processed during the roll, so each step is painted at once. The pause
        // blocks the interface thread: 10 steps at 5 ms take at least 50 ms.
        repaint();
        if (m_speed > 0)
            QThread::msleep(ulong(m_speed));
    }
    // Rounding can leave the last step short, as 10 steps of 22 show 220 of 222 rows; dropping the
    // mask reveals the rest.
    clearMask();
}

void TfmDropDown::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfmDropDown::mousePressEvent(QMouseEvent* event)
{
    // A press outside a popup arrives here first; Qt closes the popup then.
    // The click that closes the drop-down must not reach the window under it:
    // Qt hands it on unless the popup says otherwise as it closes, and it
    // clears that word before every mouse event, so it is given here.
    if (!rect().contains(event->position().toPoint())) {
        setAttribute(Qt::WA_NoMouseReplay);
        QWidget::mousePressEvent(event);
        return;
    }
    if (m_sizable && event->button() == Qt::LeftButton) {
        m_sizing = dropDownEdgeAt(event->position().toPoint(), size(), TDropDownPosition(m_position));
        m_sizeStart = event->globalPosition().toPoint();
        m_geometryStart = geometry();
    }
    event->accept();
}

void TfmDropDown::mouseMoveEvent(QMouseEvent* event)
{
    if (m_sizing == DropDownEdge::None) {
        if (!m_sizable) {
            unsetCursor();
            return;
        }
        switch (dropDownEdgeAt(event->position().toPoint(), size(), TDropDownPosition(m_position))) {
        case DropDownEdge::BottomRight:
            setCursor(Qt::SizeFDiagCursor);
            break;
        case DropDownEdge::TopRight:
            setCursor(Qt::SizeBDiagCursor);
            break;
        case DropDownEdge::Bottom:
        case DropDownEdge::Top:
            setCursor(Qt::SizeVerCursor);
            break;
        case DropDownEdge::Right:
            setCursor(Qt::SizeHorCursor);
            break;
        case DropDownEdge::None:
            unsetCursor();
            break;
        }
        return;
    }
    // The change is measured from the press in global coordinates, since local ones shift when the
    // top edge moves the window.
    const QPoint delta = event->globalPosition().toPoint() - m_sizeStart;
    QRect g = m_geometryStart;
    const bool right = m_sizing == DropDownEdge::Right || m_sizing == DropDownEdge::BottomRight ||
                       m_sizing == DropDownEdge::TopRight;
    if (right)
        g.setWidth(qMax(20, m_geometryStart.width() + delta.x()));
    if (m_sizing == DropDownEdge::Bottom || m_sizing == DropDownEdge::BottomRight)
        g.setHeight(qMax(20, m_geometryStart.height() + delta.y()));
    // Only the top moves and the bottom stays put. From top 100 and height 222 the bottom row is
    // 321, so the top stops at 301, leaving 21 rows.
    if (m_sizing == DropDownEdge::Top || m_sizing == DropDownEdge::TopRight)
        g.setTop(qMin(m_geometryStart.bottom() - 20, m_geometryStart.top() + delta.y()));
    setGeometry(g);
}

void TfmDropDown::mouseReleaseEvent(QMouseEvent* event)
{
    m_sizing = DropDownEdge::None;
    event->accept();
}

void TfmDropDown::hideEvent(QHideEvent* event)
{
    // Qt hides a popup on a click outside it; that ends the loop.
    if (m_loop)
        m_loop->exit(0);
    emit closed();
    QWidget::hideEvent(event);
}

void TfmDropDown::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The thin border of the popup window.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Shadow));
    // A one-pixel pen draws the right and bottom lines just past the rectangle's size, so it is
    // shrunk by one to keep them inside the form.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TfmDropDown::closeEvent(QCloseEvent* event)
{
    if (m_loop)
        m_loop->exit(0);
    QWidget::closeEvent(event);
}

} // namespace kurs::components
