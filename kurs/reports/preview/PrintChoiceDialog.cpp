/*
 * Builds a dialog from a printer list, a preferred printer and a copy count. The caller shows it
 * modally and, when the result is mrOk, reads the choice back through printerName() and copies().
 */
#include "kurs/reports/preview/PrintChoiceDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/uicore/DialogPresenter.h"

namespace kurs::reports::preview {

TYaziciSecF::TYaziciSecF(const QStringList& printers, const QString& printer, int copies, QWidget* parent)
    : BaseDialog(parent)
{
    setObjectName(QStringLiteral("YaziciSecF"));
    setWindowTitle(QStringLiteral("Yazdır"));
    setPosition(Position::ScreenCenter);

    ComboYazici = new QComboBox(this);
    ComboYazici->setObjectName(QStringLiteral("ComboYazici"));
    ComboYazici->addItems(printers);
    // MatchFixedString ignores case, so a name stored in other letters is still found.
    const int index = ComboYazici->findText(printer, Qt::MatchFixedString);
    ComboYazici->setCurrentIndex(index >= 0 ? index : 0);
    ComboYazici->setMinimumContentsLength(30);

    SpinKopya = new QSpinBox(this);
    SpinKopya->setObjectName(QStringLiteral("SpinKopya"));
    // The range must come before the value: a new spin box ends at 99 and would cut 150 copies
    // down to that.
    SpinKopya->setRange(1, 999);
    // Zero or a negative count becomes 1.
    SpinKopya->setValue(std::max(1, copies));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Yazıcı:"), ComboYazici);
    form->addRow(QStringLiteral("Kopya sayısı:"), SpinKopya);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Yazdır"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    setButtonResult(ok, platform::ui::mrOk);
    setButtonResult(cancel, platform::ui::mrCancel);
    setCancelButton(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

} // namespace kurs::reports::preview
