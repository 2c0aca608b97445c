#pragma once
// " Mesaj Şablonları": reusable message texts kept in "Data/SmsSablon.ini";
// "Aktar" copies one into the bulk SMS form's message.
#include "platform/ui/BaseDialog.h"

class QToolButton;

namespace platform::db {
class DataSource;
class MemoryTable;
} // namespace platform::db

namespace kurs::components {
class TBiDiDBNavigator;
class TVNRXDBGrid;
} // namespace kurs::components

namespace kurs::messaging::sms {

inline const QString kSablonDosyasi = QStringLiteral("SmsSablon.ini");

class TK_MesajSablonF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TK_MesajSablonF(QWidget* parent = nullptr);
    ~TK_MesajSablonF() override;

    // "Aktar": the current template into the bulk form's message.
    void ToolButton1Click();
    // Writes every template to the file (a template being edited is posted).
    void SablonlariKaydet();
    // Every close writes the templates, whether anything changed or not.
    void done(int result) override;

    platform::db::MemoryTable* RxMesajSablon_Ds;
    platform::db::DataSource* RxMesajSablon_S;
    kurs::components::TVNRXDBGrid* DBGrid1;
    kurs::components::TBiDiDBNavigator* DBNavigator1;
    QToolButton *ToolButton1, *ToolKapat;

  protected:
    void showEvent(QShowEvent* event) override;
};

extern TK_MesajSablonF* K_MesajSablonF;

// The template file's path.
QString sablonDosyasi();

} // namespace kurs::messaging::sms
