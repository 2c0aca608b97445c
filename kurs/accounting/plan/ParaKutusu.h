#pragma once
// A money edit: the amount typed in the money display format (thousands
// grouped, the money decimals), right-aligned, without spin buttons.
#include <QDoubleSpinBox>

namespace kurs::accounting::plan {

class TParaKutusu : public QDoubleSpinBox {
    Q_OBJECT
  public:
    explicit TParaKutusu(QWidget* parent = nullptr);

    // Takes the money decimals of the settings (they may change after the
    // edit was made).
    void paraBiciminiAyarla();
    // At most this many characters may be typed.
    void setAzamiUzunluk(int uzunluk);
};

} // namespace kurs::accounting::plan
