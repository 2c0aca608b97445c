#pragma once
// The data chooser ("Database Editoru"): a group, a table of that group and,
// in field mode, a field of that table, from the field catalogue.
#include <vector>

#include "kurs/reports/designer/properties/FieldCatalogue.h"
#include "platform/ui/BaseDialog.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kurs::reports::designer {

class TDatabaseEditorF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    // The preset is the first selected item's GRUPADI, DATASET and DATAFIELD.
    TDatabaseEditorF(const std::vector<CatalogueEntry>& catalogue, ChooserMode mode, const ChooserResult& preset,
                     QWidget* parent = nullptr);

    QTableWidget* GrupGrid;
    QTableWidget* TabloGrid;
    QTableWidget* AlanGrid;
    QLineEdit* EdtArama;
    QPushButton* BtnTemizle;
    QPushButton* BtnVazgec;
    QPushButton* BtnTamam;

    // What an accepted chooser returns: the current group, table and field,
    // or all empty after "Database Bilgilerini &Temizle".
    ChooserResult result() const { return m_result; }

    void TamamClick();
    void TemizleClick();
    // Moves to the first field whose caption begins with the text, without regard to case.
    void AramaChange(const QString& text);

  private:
    void fillGroups(const QString& preset);
    void fillTables(const QString& preset);
    void fillFields(const QString& preset);
    QString currentKey(QTableWidget* grid, const std::vector<KeyCaption>& list) const;

    const std::vector<CatalogueEntry>& m_catalogue;
    ChooserMode m_mode;
    std::vector<KeyCaption> m_groups, m_tables, m_fields;
    ChooserResult m_result;
    bool m_filling = false;
};

} // namespace kurs::reports::designer
