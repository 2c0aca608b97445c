#pragma once
// The base of the program's dialogs and modally shown forms: a modal result
// that closes the dialog, buttons that carry a result, a cancel button that
// Esc and the close box press (an Esc left over by a grid cell's editor only
// takes the focus back to the grid), a close query that may keep the dialog
// open, and the placement the form asks for.
#include <QAbstractButton>
#include <QDialog>
#include <QFont>
#include <QPointer>

namespace platform::ui {

class BaseDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Position { Designed, ScreenCenter, DesktopCenter, MainFormCenter, OwnerFormCenter };

    explicit BaseDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~BaseDialog() override;

    // The result the dialog closed with (mrNone while it is open).
    int modalResult() const { return result(); }
    // A result other than mrNone closes the dialog with it, unless closeQuery refuses.
    void setModalResult(int result);
    // Clicking the button closes the dialog with the result (mrNone: clicks do not close).
    void setButtonResult(QAbstractButton* button, int result);
    int buttonResult(QAbstractButton* button) const;
    // Esc and the close box click this button; without one they close with mrCancel.
    void setCancelButton(QAbstractButton* button);
    QAbstractButton* cancelButton() const { return m_cancelButton; }

    Position position() const { return m_position; }
    void setPosition(Position position) { m_position = position; }

    // Shows the dialog modally through the dialog presenter; returns the modal result.
    int showModal();

  protected:
    // Asked before the dialog closes with a result; false keeps it open, and
    // so does an error, which is shown.
    virtual bool closeQuery(int result);

    void done(int result) override;
    // The close box and programmatic rejects close with mrCancel.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void place();

    Position m_position = Position::Designed;
    QPointer<QAbstractButton> m_cancelButton;
};

// The width a window of these flags needs for its title bar to show the
// title whole: the title in the bar's bold face, beside the window's icon and
// its buttons as the style lays them out.
int widthShowingTitle(const QString& title, Qt::WindowFlags flags, const QWidget* window = nullptr);

// Dialog units as the platform measures them: the average character width is
// the width of "A".."Z" and "a".."z" divided by 52, the height that text's
// height; horizontal units are width * n / 4, vertical units height * n / 8.
struct DialogUnits {
    int charWidth = 0;
    int charHeight = 0;

    static DialogUnits of(const QFont& font);
    int h(int n) const;
    int v(int n) const;
};

} // namespace platform::ui
