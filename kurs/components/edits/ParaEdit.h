#pragma once
// A money edit with no field behind it: the amount grouped with its decimals
// while it rests, the bare value while it is typed. Typing takes a decimal
// comma with grouping points ("1.250,50") or a lone decimal point ("12.5");
// a text that is no amount (a date such as "12.05.2024") is worth 0. A minus
// or a letter is refused with a word.
#include <QLineEdit>

class QRegularExpressionValidator;

namespace kurs::components {

class TParaEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TParaEdit(QWidget* parent = nullptr);

    double deger() const { return m_deger; }
    // Rounds the amount at the decimals and shows it.
    void setDeger(double deger);

    // The money decimals (2 until set); the amount is rounded again at them.
    int ondalik() const { return m_ondalik; }
    void setOndalik(int ondalik);

    // At most this many characters may be typed (0: no limit). The amount
    // shown at rest is never cut.
    void setAzamiUzunluk(int uzunluk);

  signals:
    void degerDegisti();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void goster();
    double yuvarla(double deger) const;

    QRegularExpressionValidator* m_yaziDenetimi = nullptr;
    double m_deger = 0;
    int m_ondalik = 2;
    // The click that brought the focus keeps the whole text selected.
    bool m_tiklaSecer = false;
};

} // namespace kurs::components
