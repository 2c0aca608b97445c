#pragma once
// "Ders-Öğrenci Sayısı": every lesson with at least one enrolment of a student
// not deleted, its number of such enrolments, and the grand total.
#include "platform/ui/BaseDialog.h"

class QLabel;

namespace platform::db {
class DataSet;
class DataSource;
} // namespace platform::db

namespace kurs::components {
class TVNFormHeader;
class TVNRXDBGrid;
} // namespace kurs::components

namespace kurs::teachers {

class TF_DersDurumF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TF_DersDurumF(QWidget* parent = nullptr);
    ~TF_DersDurumF() override;

    kurs::components::TVNFormHeader* VNFormHeader1;
    platform::db::DataSet* IBQuery1;
    platform::db::DataSource* DataSource1;
    kurs::components::TVNRXDBGrid* DBGrid1;
    QLabel* Panel1; // the total

    // The query opened anew and the counts summed.
    void FormShow();

  protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the list modally.
void DersDurumGoster(QWidget* parent);

} // namespace kurs::teachers
