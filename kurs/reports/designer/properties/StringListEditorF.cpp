/*
 * Lets the user edit a memo item's lines as plain text. The constructor joins the lines with
 * newlines into the memo, and lines() splits the current text again. The dialog changes no
 * component, so the caller reads lines() once "Tamam" has closed it.
 */
#include "kurs/reports/designer/properties/StringListEditorF.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/reports/designer/properties/DesignerDialogs.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::reports::designer {

TStringListEditorF::TStringListEditorF(const QStringList& lines, QWidget* parent) : BaseDialog(parent)
{
    auto* header = prepareDesignerDialog(this, "StringListEditorF", QStringLiteral("Yazi Editoru"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Without wrapping, each row on screen is exactly one stored line.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(lines.join(u'\n'));
    BtnVazgec = new QPushButton(QStringLiteral("Vazgec"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    setButtonResult(BtnTamam, platform::ui::mrOk);
    setButtonResult(BtnVazgec, platform::ui::mrCancel);
    setCancelButton(BtnVazgec);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnVazgec);
    buttons->addWidget(BtnTamam);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(480, 360);
}

QStringList TStringListEditorF::lines() const
{
    const QString text = Memo1->toPlainText();
    // Splitting an empty text would give one empty line, so an empty memo gives an empty list
    // instead. A closing newline does count: "a\n" gives "a" and "".
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

} // namespace kurs::reports::designer
