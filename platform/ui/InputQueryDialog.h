#pragma once
// The platform's standard input query, laid out in dialog units: a
// word-wrapped prompt, a one-line edit and two buttons.
#include "platform/ui/BaseDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {

struct InputRequest;

class InputQueryDialog : public BaseDialog {
    Q_OBJECT
  public:
    explicit InputQueryDialog(const InputRequest& request);

    QLabel* prompt() const { return m_prompt; }
    QLineEdit* edit() const { return m_edit; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // Puts the edit in place of another input control of the same size
    // (the value dialog uses a combo box or a date edit instead).
    void replaceInput(QWidget* input);
    QWidget* input() const { return m_input; }

  private:
    void layOut();

    QLabel* m_prompt = nullptr;
    QLineEdit* m_edit = nullptr;
    QWidget* m_input = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace platform::ui
