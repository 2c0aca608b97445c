#pragma once
// The text editor of a memo item's lines ("Yazi Editoru").
#include <QStringList>

#include "platform/ui/BaseDialog.h"

class QPlainTextEdit;
class QPushButton;

namespace kurs::reports::designer {

class TStringListEditorF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TStringListEditorF(const QStringList& lines, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* BtnVazgec;
    QPushButton* BtnTamam;

    // The memo's text as lines, which "Tamam" hands back.
    QStringList lines() const;
};

} // namespace kurs::reports::designer
