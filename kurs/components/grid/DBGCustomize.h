#pragma once
// The column customisation form of a data grid: the user picks, orders and
// colours the columns and sets the number of frozen columns. It works on a
// hidden copy of the grid's columns and gives them back on "Tamam".
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStringList>

#include "kurs/components/services/MessageRoutines.h"

namespace kurs::components {

class TVNRXDBGrid;

class TCustomizeForm : public QDialog {
    Q_OBJECT

  public:
    explicit TCustomizeForm(TVNRXDBGrid* target, QWidget* parent = nullptr);

    TVNRXDBGrid* Grid() const { return m_target; }
    // Field names in the order of the check list.
    QStringList FieldNames() const { return m_fieldNames; }

    // Called on show when set; the form's texts are then in plain letters.
    FormTranslateHook FormTranslate;
    TextTranslateHook TextTranslate;

    QListWidget* CheckListBox1;
    QPushButton* BitBtn1; // "Tamam"
    QPushButton* BitBtn2; // "Vazgeç"
    QPushButton* BitBtn3; // "Yukarı"
    QPushButton* BitBtn4; // "Aşağı"
    QPushButton* BitBtn5; // "Font"
    QPushButton* BitBtn6; // "Renk"
    QLabel* Label1;
    QSpinBox* RxCalcEdit1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QCheckBox* CheckBox1;
    QStatusBar* StatusBar1;
    QLabel* StatusPanel1;
    QLabel* StatusPanel2;
    TVNRXDBGrid* RxDBGrid1; // hidden working copy of the target's columns

    void moveSelected(int step);
    void chooseFont();
    void chooseColor();
    void searchColumn(const QString& text);
    void checkAll(bool checked);
    // "Tamam": false (and a message) when no column is checked.
    bool applyToTarget();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void fill();
    void selectionChanged(int row);

    TVNRXDBGrid* m_target;
    QStringList m_fieldNames;
};

// Opens the form for the grid; on "Tamam" the grid's OnCustomize fires.
// Nothing without an open data set.
void ShowGridCustomizeForm(TVNRXDBGrid& grid);

} // namespace kurs::components
