#pragma once
// The parameter chooser ("Parametre Editoru").
#include <vector>

#include "kurs/reports/designer/properties/FieldCatalogue.h"
#include "platform/ui/BaseDialog.h"

class QPushButton;
class QTableWidget;

namespace kurs::reports::designer {

class TParametreEditorF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    // The parameter lines ("KEY|Caption"; lines without "|" are skipped) and
    // the first selected item's PARAMETRE.
    TParametreEditorF(const QStringList& parameterLines, const QString& preset, QWidget* parent = nullptr);

    QTableWidget* Grid;
    QPushButton* BtnTemizle;
    QPushButton* BtnVazgec;
    QPushButton* BtnTamam;

    // The accepted key; empty after "Parametre Bilgilerini Temizle".
    QString result() const { return m_result; }

    void TamamClick();
    void TemizleClick();

  private:
    std::vector<KeyCaption> m_parameters;
    QString m_result;
};

} // namespace kurs::reports::designer
