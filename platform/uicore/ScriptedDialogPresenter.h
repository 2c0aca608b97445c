#pragma once
// The presenter of the tests: records what would have been shown and answers
// from queues the test fills. Without a queued answer a box answers with its
// default button, an input or a file, colour or font dialog is cancelled, and
// a modal dialog goes to the default handler (mrCancel without one).
#include <functional>
#include <QQueue>

#include "platform/uicore/DialogPresenter.h"

namespace platform::ui {

class ScriptedDialogPresenter : public DialogPresenter {
  public:
    enum class Kind { Message, Balloon, Input, Files, Color, Font, Modal };

    struct Shown {
        Kind kind = Kind::Message;
        QString caption; // box caption, balloon title, input or dialog caption
        QString text;    // box text, balloon text, input prompt
        MessageIcon icon = MessageIcon::None;
        QList<int> buttons; // boxes
        int defaultButton = 0;
        QString inputText;   // input: the initial value; files: the folder the dialog starts in
        QString objectName;  // balloon: the control's; modal: the dialog's
        QString className;   // modal: the dialog's class
        int result = mrNone; // what was answered (boxes and modal dialogs)
    };
    using ModalHandler = std::function<int(QDialog&)>;

    // --- answers, used in order
    void answerMessage(int result) { m_messages.enqueue(result); }
    void answerInput(std::optional<QString> text) { m_inputs.enqueue(std::move(text)); }
    void answerFiles(QStringList paths) { m_files.enqueue(std::move(paths)); }
    void answerColor(std::optional<QColor> color) { m_colors.enqueue(std::move(color)); }
    void answerFont(std::optional<QFont> font) { m_fonts.enqueue(std::move(font)); }
    // The handler gets the dialog (built, not shown) and returns its result.
    void answerModal(ModalHandler handler) { m_modals.enqueue(std::move(handler)); }
    void setDefaultModalHandler(ModalHandler handler) { m_defaultModal = std::move(handler); }

    // --- what was shown
    const QList<Shown>& shown() const { return m_shown; }
    QList<Shown> shown(Kind kind) const;
    // The last record; a default record when nothing was shown.
    Shown last() const { return m_shown.isEmpty() ? Shown{} : m_shown.last(); }
    int count(Kind kind) const { return int(shown(kind).size()); }
    // Answers queued but not used.
    int pendingAnswers() const;
    void clear();

    int message(const MessageRequest& request) override;
    void balloon(const BalloonRequest& request) override;
    std::optional<QString> inputText(const InputRequest& request) override;
    QStringList chooseFiles(const FileRequest& request) override;
    std::optional<QColor> chooseColor(const ColorRequest& request) override;
    std::optional<QFont> chooseFont(const FontRequest& request) override;
    int showModal(const ModalDialog& modal) override;

  private:
    QList<Shown> m_shown;
    QQueue<int> m_messages;
    QQueue<std::optional<QString>> m_inputs;
    QQueue<QStringList> m_files;
    QQueue<std::optional<QColor>> m_colors;
    QQueue<std::optional<QFont>> m_fonts;
    QQueue<ModalHandler> m_modals;
    ModalHandler m_defaultModal;
};

} // namespace platform::ui
