#pragma once
// Every message box, question, balloon, input box, file, colour and font
// dialog of the program, and every modal dialog a routine builds, goes through
// one presenter. The program uses the Qt presenter (platform/ui); tests install
// the scripted one, which records what would have been shown and answers as
// told. The seam itself needs no widget: parents and controls are objects, and
// a modal dialog is handed over by its caller, who knows its class.
#include <functional>
#include <optional>
#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QDialog;

namespace platform::ui {

// Results of boxes and modal dialogs; the values are the button codes the
// system compares with (1 OK, 2 Cancel, 6 Yes, 7 No).
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

enum class MessageIcon { None, Information, Warning, Error, Question };

struct MessageRequest {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    QList<int> buttons{mrOk}; // results in the order shown
    int defaultButton = 0;    // one of buttons; 0: the first
    QObject* parent = nullptr; // a widget; the presenter casts
};

// A box described by the classic message-box flags: buttons in the low
// nibble (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No,
// 5 Retry/Cancel), icon 16 error, 32 question, 48 warning, 64 information,
// default button 0/256/512 for the first/second/third.
MessageRequest messageFromFlags(const QString& caption, const QString& text, unsigned flags);

// An information box captioned "Bilgi" with one OK button, through the installed presenter.
void showInformation(QObject* parent, const QString& text);

struct BalloonRequest {
    QPointer<QObject> control; // a widget the balloon points at
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::Information;
    int timeoutMs = 5000;
};

// The platform's standard one-line input query.
struct InputRequest {
    QString caption;
    QString prompt;
    QString text; // initial value, shown fully selected
    int maxLength = 255;
    bool masked = false; // a password: shown as dots
    QString okText = QStringLiteral("Tamam");
    QString cancelText = QStringLiteral("Vazgeç");
    QObject* parent = nullptr; // a widget; the presenter casts
};

struct FileRequest {
    enum class Kind { Open, OpenMany, Save, Folder };
    Kind kind = Kind::Open;
    QString caption;
    QString directory;
    QString fileName;
    QString filter; // Qt filter text: "Resim (*.bmp *.jpg);;Tümü (*)"
    QString defaultSuffix;
    QObject* parent = nullptr; // a widget; the presenter casts
};

struct ColorRequest {
    QString caption;
    QColor initial;
    QObject* parent = nullptr; // a widget; the presenter casts
};

struct FontRequest {
    QString caption;
    QFont initial;
    QObject* parent = nullptr; // a widget; the presenter casts
};

// A dialog to show modally: the dialog, the same dialog as an object (its
// name, class and title), and how its result is set.
struct ModalDialog {
    QDialog& dialog;
    QObject& object;
    std::function<void(int)> setResult;
};

class DialogPresenter {
  public:
    virtual ~DialogPresenter() = default;

    // Shows a box and returns the result of the button pressed (mrCancel when
    // it is closed without one and Cancel is among the buttons).
    virtual int message(const MessageRequest& request) = 0;
    // Shows a balloon on a control and returns at once.
    virtual void balloon(const BalloonRequest& request) = 0;
    // The new text on OK, nothing on cancel.
    virtual std::optional<QString> inputText(const InputRequest& request) = 0;
    // The chosen paths; empty when cancelled.
    virtual QStringList chooseFiles(const FileRequest& request) = 0;
    virtual std::optional<QColor> chooseColor(const ColorRequest& request) = 0;
    virtual std::optional<QFont> chooseFont(const FontRequest& request) = 0;
    // Shows a dialog modally and returns its modal result. A template, so only
    // the caller, who holds the dialog's class, needs the widget headers.
    template <typename Dialog> int execModal(Dialog& dialog)
    {
        return showModal({dialog, dialog, [&dialog](int result) { dialog.setResult(result); }});
    }
    virtual int showModal(const ModalDialog& modal) = 0;
};

// The installed presenter; else the default one (the widget library makes the
// Qt presenter the default: useQtDialogs); else one that shows nothing and
// answers as a closed box does (its default button, nothing chosen).
DialogPresenter& dialogPresenter();
// Installs a presenter (nullptr: back to the default); returns the previous one.
DialogPresenter* setDialogPresenter(DialogPresenter* presenter);
// The presenter used while none is installed.
void setDefaultDialogPresenter(DialogPresenter* presenter);

// Installs a presenter for a scope (tests) and puts the previous one back.
class ScopedDialogPresenter {
  public:
    explicit ScopedDialogPresenter(DialogPresenter& presenter) : m_previous(setDialogPresenter(&presenter)) {}
    ~ScopedDialogPresenter() { setDialogPresenter(m_previous); }
    ScopedDialogPresenter(const ScopedDialogPresenter&) = delete;
    ScopedDialogPresenter& operator=(const ScopedDialogPresenter&) = delete;

  private:
    DialogPresenter* m_previous;
};

// Text of a button by its result, as the program shows it ("Evet", "Hayır", ...).
QString buttonText(int result);

} // namespace platform::ui
