#include "platform/ui/BaseDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "platform/uicore/DialogPresenter.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace platform::ui {

BaseDialog::BaseDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    OpenFormRegistry::add(this);
}

BaseDialog::~BaseDialog()
{
    OpenFormRegistry::remove(this);
}

void BaseDialog::setModalResult(int result)
{
    if (result != mrNone)
        done(result);
}

namespace {
// The result lives on the button, as the button's own modal result.
constexpr char kModalResult[] = "modalResult";
} // namespace

void BaseDialog::setButtonResult(QAbstractButton* button, int result)
{
    if (!button)
        return;
    const bool connected = button->property(kModalResult).isValid();
    button->setProperty(kModalResult, result);
    if (connected)
        return;
    connect(button, &QAbstractButton::clicked, this, [this, button] {
        const int r = buttonResult(button);
        if (r != mrNone)
            setModalResult(r);
    });
}

int BaseDialog::buttonResult(QAbstractButton* button) const
{
    return button ? button->property(kModalResult).toInt() : int(mrNone);
}

void BaseDialog::setCancelButton(QAbstractButton* button)
{
    m_cancelButton = button;
}

int BaseDialog::showModal()
{
    return dialogPresenter().execModal(*this);
}

bool BaseDialog::closeQuery(int)
{
    return true;
}

void BaseDialog::done(int result)
{
    // A refused close leaves the dialog open with no result, as if nothing was
    // pressed. A close query that fails (a save the database refused) refuses
    // too: the user is shown why and keeps what was typed.
    bool allowed = false;
    if (!runGuarded([&] { allowed = closeQuery(result); }) || !allowed) {
        setResult(mrNone);
        return;
    }
    QDialog::done(result);
}

void BaseDialog::closeEvent(QCloseEvent* event)
{
    // The close box closes through done(); when a form's own done fails, the
    // error is shown and the window stays.
    if (!runGuarded([&] { QDialog::closeEvent(event); }))
        event->ignore();
}

void BaseDialog::reject()
{
    done(mrCancel);
}

namespace {

// The grid a focused control stands over (a cell's editor floats above the
// grid or sits in its viewport): the outermost item view among the control's
// parents inside the dialog, not counting the control itself.
QAbstractItemView* gridUnder(QWidget* control, const QWidget* dialog)
{
    QAbstractItemView* grid = nullptr;
    for (QWidget* w = control ? control->parentWidget() : nullptr; w && w != dialog; w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            grid = view;
    return grid;
}

} // namespace

void BaseDialog::keyPressEvent(QKeyEvent* event)
{
    // An Esc left over by a cell's editor ends only that editing: the focus
    // goes back to the grid and the form stays. Esc on the grid itself, or on
    // any other control, closes as below.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (QAbstractItemView* grid = gridUnder(QApplication::focusWidget(), this);
            grid && isAncestorOf(grid)) {
            grid->setFocus(Qt::OtherFocusReason);
            event->accept();
            return;
        }
    }
    // Esc presses the cancel button, which closes with its own result (or runs
    // only its handler when it has none).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_cancelButton &&
        m_cancelButton->isEnabled() && m_cancelButton->isVisible()) {
        m_cancelButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BaseDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        place();
}

void BaseDialog::place()
{
    QRect area;
    switch (m_position) {
    case Position::Designed:
        return;
    case Position::ScreenCenter: {
        QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen)
            area = screen->availableGeometry();
        break;
    }
    case Position::DesktopCenter:
        if (QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableVirtualGeometry();
        break;
    case Position::MainFormCenter:
    case Position::OwnerFormCenter: {
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (m_position == Position::MainFormCenter)
            owner = QApplication::activeWindow() && QApplication::activeWindow() != this
                        ? QApplication::activeWindow()
                        : owner;
        if (owner)
            area = owner->frameGeometry();
        break;
    }
    }
    if (!area.isValid())
        return;
    const QRect frame = frameGeometry();
    move(area.center().x() - frame.width() / 2, area.center().y() - frame.height() / 2);
}

int widthShowingTitle(const QString& title, Qt::WindowFlags flags, const QWidget* window)
{
    QStyle* style = window ? window->style() : QApplication::style();
    QStyleOptionTitleBar bar;
    bar.titleBarFlags = flags;
    bar.text = title;
    const int barHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window);
    // Any width well beyond the buttons' gives what they take beside the label.
    bar.rect = QRect(0, 0, 2000, barHeight);
    const QRect label = style->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, window);
    QFont face = window ? window->font() : QApplication::font();
    face.setBold(true);
    const QFontMetrics metrics(face);
    // A few letters' room keeps the window manager from eliding the last one.
    return metrics.horizontalAdvance(title) + (bar.rect.width() - label.width()) + 2 * metrics.averageCharWidth();
}

DialogUnits DialogUnits::of(const QFont& font)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics fm(font);
    DialogUnits u;
    u.charWidth = fm.horizontalAdvance(letters) / 52;
    u.charHeight = fm.height();
    return u;
}

namespace {
// n * a / b rounded to the nearest, as the platform's MulDiv does.
int mulDiv(int n, int a, int b)
{
    const long long p = static_cast<long long>(n) * a;
    return int(p >= 0 ? (p * 2 + b) / (2 * b) : -((-p * 2 + b) / (2 * b)));
}
} // namespace

int DialogUnits::h(int n) const
{
    return mulDiv(n, charWidth, 4);
}

int DialogUnits::v(int n) const
{
    return mulDiv(n, charHeight, 8);
}

} // namespace platform::ui
