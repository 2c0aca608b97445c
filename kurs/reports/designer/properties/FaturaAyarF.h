#pragma once
// The invoice and receipt layout of the open design ("Fatura - Fis Ayarlari"):
// paper height, where the movement rows start, their area's height and, for
// graphic reports, how many rows fit.
#include <QString>

#include "platform/ui/BaseDialog.h"

class QLabel;
class QPushButton;

namespace kurs::components {
class TParaEdit;
}

namespace kurs::reports {
class Component;
}

namespace kurs::reports::designer {

class TFaturaAyarF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    // The designer's graphic report, or its text report when it has none.
    explicit TFaturaAyarF(Component& report, QWidget* parent = nullptr);

    kurs::components::TParaEdit* ceYukseklik;
    kurs::components::TParaEdit* ceBaslangic;
    kurs::components::TParaEdit* ceHareketAlani;
    kurs::components::TParaEdit* CeHareketSayisi;
    QLabel* LblHareketSayisi;
    QLabel* lblBirim1;
    QLabel* lblBirim2;
    QLabel* lblBirim3;
    QPushButton* Button1; // "&Vazgec"
    QPushButton* Button2; // "&Tamam"

    void FormShow();
    // Applies the values to the report and closes; hintLines() then holds the
    // lines the designer merges into the report's Hint.
    void Button2Click();
    QString hintLines() const { return m_lines; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Component& m_report;
    bool m_text;
    QString m_lines;
};

} // namespace kurs::reports::designer
