#pragma once
// The box list of the entry and payment forms.
#include <QComboBox>

namespace kurs::accounting {

// The box list, read again each time it drops down or takes the focus; a
// row picked from the popup stays picked.
class TKasaComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit TKasaComboBox(QWidget* parent = nullptr);
    // Fills the list from the cash boxes (KasaAdlari), keeping the chosen box.
    void doldur();
    void showPopup() override;

  protected:
    void focusInEvent(QFocusEvent* event) override;

  private:
    QStringList adlar() const;
};

} // namespace kurs::accounting
