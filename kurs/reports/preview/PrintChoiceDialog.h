#pragma once
// Asks which printer and how many copies one print job gets.
#include <QComboBox>
#include <QSpinBox>

#include "platform/ui/BaseDialog.h"

namespace kurs::reports::preview {

class TYaziciSecF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    // The list is shown in order; the named printer is selected (the first when absent).
    TYaziciSecF(const QStringList& printers, const QString& printer, int copies, QWidget* parent = nullptr);

    QComboBox* ComboYazici = nullptr;
    QSpinBox* SpinKopya = nullptr;

    QString printerName() const { return ComboYazici->currentText(); }
    int copies() const { return SpinKopya->value(); }
};

} // namespace kurs::reports::preview
