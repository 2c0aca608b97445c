#include "platform/ui/InputQueryDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/uicore/DialogPresenter.h"

namespace platform::ui {

InputQueryDialog::InputQueryDialog(const InputRequest& request) : BaseDialog(qobject_cast<QWidget*>(request.parent))
{
    setWindowTitle(request.caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setPosition(Position::ScreenCenter);

    m_prompt = new QLabel(request.prompt, this);
    m_prompt->setWordWrap(true);
    m_edit = new QLineEdit(this);
    m_edit->setMaxLength(request.maxLength);
    if (request.masked)
        m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setText(request.text);
    m_edit->selectAll();
    m_input = m_edit;
    m_prompt->setBuddy(m_edit);

    m_ok = new QPushButton(request.okText, this);
    m_ok->setDefault(true);
    setButtonResult(m_ok, mrOk);
    m_cancel = new QPushButton(request.cancelText, this);
    m_cancel->setAutoDefault(false);
    setButtonResult(m_cancel, mrCancel);
    setCancelButton(m_cancel);

    layOut();
    m_edit->setFocus();
}

void InputQueryDialog::replaceInput(QWidget* input)
{
    if (!input || input == m_input)
        return;
    input->setParent(this);
    m_input->hide();
    m_input = input;
    m_prompt->setBuddy(input);
    layOut();
    input->show();
    input->setFocus();
}

void InputQueryDialog::layOut()
{
    const DialogUnits u = DialogUnits::of(font());
    const int left = u.h(8);
    const int maxWidth = u.h(164);
    int promptWidth = std::min(maxWidth, m_prompt->sizeHint().width());
    const int promptHeight = m_prompt->heightForWidth(promptWidth) > 0 ? m_prompt->heightForWidth(promptWidth)
                                                                       : m_prompt->sizeHint().height();
    m_prompt->setGeometry(left, u.v(8), promptWidth, promptHeight);

    const int inputTop = m_prompt->geometry().bottom() + 1 + 5;
    m_input->setGeometry(left, inputTop, maxWidth, m_input->sizeHint().height());

    const int buttonTop = m_input->geometry().bottom() + 1 + 15;
    m_ok->setGeometry(u.h(38), buttonTop, u.h(50), u.v(14));
    m_cancel->setGeometry(u.h(92), buttonTop, u.h(50), u.v(14));
    setFixedSize(u.h(180), m_ok->geometry().bottom() + 1 + 13);
}

} // namespace platform::ui
