/*
 * Lets the user pick one of five print options and writes the choice into the Hint of the selected
 * items. The radio buttons get the ids 0 to 4 in list order, and that id is both what ItemIndex
 * returns and what setPrintOption stores as text. The dialog itself changes no item: the caller
 * reads ItemIndex after mrOk and passes it on.
 */
#include "kurs/reports/designer/properties/PrintOptF.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kurs/reports/design/HintLines.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::reports::designer {

TPrintOptF::TPrintOptF(int option, QWidget* parent) : BaseDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("PrintOptF"));
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(QStringLiteral("Yazdirma Secenekleri")));
    setPosition(Position::DesktopCenter);
    RadioGroup1 = new QGroupBox(QStringLiteral("Yazdirma Secenekleri"));
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioButtons = new QButtonGroup(this);
    auto* radios = new QVBoxLayout(RadioGroup1);
    // The position in this list is the stored value, so reordering the texts would change the
    // meaning of options already saved in reports.
    const char* const items[] = {"Sadece Ilk Sayfaya Yaz", "Sadece Son Sayfaya Yaz", "Sadece Ilk Sayfaya Yazma",
                                 "Sadece Son Sayfaya Yazma", "Hicbiri"};
    int id = 0;
    for (const char* text : items) {
        auto* radio = new QRadioButton(QString::fromLatin1(text));
        RadioButtons->addButton(radio, id++);
        radios->addWidget(radio);
    }
    setItemIndex(option);
    BtnTamam = new QPushButton(QStringLiteral("&Tamam"));
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgec"));
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    setButtonResult(BtnTamam, platform::ui::mrOk);
    setButtonResult(BtnVazgec, platform::ui::mrCancel);
    setCancelButton(BtnVazgec);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnVazgec);
    buttons->addWidget(BtnTamam);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addLayout(buttons);
}

int TPrintOptF::ItemIndex() const
{
    return RadioButtons->checkedId();
}

// Values outside 0 to 4 select the last entry, "Hicbiri": -1 and 7 both check button 4. This also
// keeps button() from returning null below.
void TPrintOptF::setItemIndex(int index)
{
    QAbstractButton* button = RadioButtons->button(index >= 0 && index <= 4 ? index : 4);
    button->setChecked(true);
}

void setPrintOption(const std::vector<Component*>& selection, int option)
{
    setHintValue(selection, hintkey::PrintOption, QString::number(option));
}

} // namespace kurs::reports::designer
