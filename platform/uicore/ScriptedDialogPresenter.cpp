/*
 * Stands in for real dialogs: a request is copied into a record, answered from the queue of its
 * kind and appended to one list that keeps the order across kinds. The queues are independent and
 * first in, first out, so a queued message answer never reaches an input. A balloon is only
 * recorded. A modal dialog instead runs a handler in the middle of the call, which may show
 * further boxes.
 */
#include "platform/uicore/ScriptedDialogPresenter.h"

#include <QMetaObject>
#include <QVariant>

namespace platform::ui {

QList<ScriptedDialogPresenter::Shown> ScriptedDialogPresenter::shown(Kind kind) const
{
    QList<Shown> out;
    for (const Shown& s : m_shown)
        if (s.kind == kind)
            out.append(s);
    return out;
}

int ScriptedDialogPresenter::pendingAnswers() const
{
    // The default modal handler is not counted, since running it does not use it up.
    return int(m_messages.size() + m_inputs.size() + m_files.size() + m_colors.size() + m_fonts.size() +
               m_modals.size());
}

void ScriptedDialogPresenter::clear()
{
    // Drops records and unused answers; the default modal handler stays installed.
    m_shown.clear();
    m_messages.clear();
    m_inputs.clear();
    m_files.clear();
    m_colors.clear();
    m_fonts.clear();
    m_modals.clear();
}

int ScriptedDialogPresenter::message(const MessageRequest& request)
{
    Shown s;
    s.kind = Kind::Message;
    s.caption = request.caption;
    s.text = request.text;
    s.icon = request.icon;
    s.buttons = request.buttons;
    // A default of 0 means none was named: buttons {mrYes, mrNo} then give mrYes, and an empty
    // button list gives mrOk.
    s.defaultButton = request.defaultButton ? request.defaultButton : request.buttons.value(0, mrOk);
    s.result = m_messages.isEmpty() ? s.defaultButton : m_messages.dequeue();
    m_shown.append(s);
    return s.result;
}

void ScriptedDialogPresenter::balloon(const BalloonRequest& request)
{
    Shown s;
    s.kind = Kind::Balloon;
    s.caption = request.title;
    s.text = request.text;
    s.icon = request.icon;
    if (request.control)
        s.objectName = request.control->objectName();
    m_shown.append(s);
}

std::optional<QString> ScriptedDialogPresenter::inputText(const InputRequest& request)
{
    Shown s;
    s.kind = Kind::Input;
    s.caption = request.caption;
    s.text = request.prompt;
    s.inputText = request.text;
    // A queued nullopt cancels like an empty queue but uses up its turn; a queued empty string
    // still counts as mrOk.
    const std::optional<QString> answer = m_inputs.isEmpty() ? std::nullopt : m_inputs.dequeue();
    s.result = answer ? mrOk : mrCancel;
    m_shown.append(s);
    return answer;
}

QStringList ScriptedDialogPresenter::chooseFiles(const FileRequest& request)
{
    Shown s;
    s.kind = Kind::Files;
    s.caption = request.caption;
    s.text = request.filter;
    s.inputText = request.directory;
    const QStringList answer = m_files.isEmpty() ? QStringList{} : m_files.dequeue();
    // An empty list is a cancel, whether it was queued or not.
    s.result = answer.isEmpty() ? mrCancel : mrOk;
    m_shown.append(s);
    return answer;
}

std::optional<QColor> ScriptedDialogPresenter::chooseColor(const ColorRequest& request)
{
    Shown s;
    s.kind = Kind::Color;
    s.caption = request.caption;
    const std::optional<QColor> answer = m_colors.isEmpty() ? std::nullopt : m_colors.dequeue();
    s.result = answer ? mrOk : mrCancel;
    m_shown.append(s);
    return answer;
}

std::optional<QFont> ScriptedDialogPresenter::chooseFont(const FontRequest& request)
{
    Shown s;
    s.kind = Kind::Font;
    s.caption = request.caption;
    const std::optional<QFont> answer = m_fonts.isEmpty() ? std::nullopt : m_fonts.dequeue();
    s.result = answer ? mrOk : mrCancel;
    m_shown.append(s);
    return answer;
}

int ScriptedDialogPresenter::showModal(const ModalDialog& modal)
{
    // Recorded before the handler runs, so boxes the dialog shows come after it.
    const qsizetype at = m_shown.size();
    Shown s;
    s.kind = Kind::Modal;
    s.caption = modal.object.property("windowTitle").toString();
    s.objectName = modal.object.objectName();
    s.className = QString::fromLatin1(modal.object.metaObject()->className());
    m_shown.append(s);
    // Dequeued before it runs, so a modal dialog opened inside the handler takes the next one.
    ModalHandler handler = m_modals.isEmpty() ? m_defaultModal : m_modals.dequeue();
    const int result = handler ? handler(modal.dialog) : int(mrCancel);
    // Found again by index, as the handler may have appended records and moved the list's storage:
    // with three earlier records this one stays at 3. A handler must not call clear(), which would
    // leave the index past the end.
    m_shown[at].result = result;
    modal.setResult(result);
    return result;
}

} // namespace platform::ui
