#pragma once
// The merge dialog: up to four report layout files, saved as a merged list
// that the main program prints one report after the other.
#include <QList>

#include "platform/ui/BaseDialog.h"

class QLineEdit;
class QPushButton;

namespace plandeks {

class MergeDialog : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    // `designFolder` is where the save dialog starts, `reportFolder` where the
    // browse buttons do; `caption` is the main window's.
    MergeDialog(const QString& designFolder, const QString& reportFolder, const QString& caption,
                QWidget* parent = nullptr);

    QLineEdit* slot(int number) const { return m_slots[number - 1]; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

  private:
    void browse(int number);
    void save();

    QString m_designFolder;
    QString m_reportFolder;
    QList<QLineEdit*> m_slots;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace plandeks
