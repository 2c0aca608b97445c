#pragma once
// A money edit with no field behind it: the amount grouped with its decimals
// while it rests, the bare value while it is typed. The text is the user's
// while it is typed (any key, a paste, Ctrl+A); it is read whole by sayiOku
// when the edit is left or an action asks: "1.250" is 1250, "1.250,50" and
// "1250,5" have decimals, a lone point ("12.5") is the decimal point. A text
// that is no amount, or has a minus, is refused with a word and stays to be
// mended; the amount before it stays the value.
#include <QLineEdit>

#include "kurs/components/edits/SayiYazimi.h"

namespace kurs::components {

class TParaEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TParaEdit(QWidget* parent = nullptr);

    // The amount typed, once its text reads whole; while the text is no
    // amount, the one before it.
    double deger() const { return m_deger; }
    // Rounds the amount at the decimals and shows it.
    void setDeger(double deger);

    // The money decimals (2 until set); the amount is rounded again at them.
    // Without decimals a fractional amount is refused.
    int ondalik() const { return m_ondalik; }
    void setOndalik(int ondalik);

    // At most this many characters may be typed (0: no limit). The amount
    // shown at rest is never cut.
    void setAzamiUzunluk(int uzunluk);

    // Reads the text typed, as leaving the edit does; when it is no amount,
    // says why on the edit, takes the focus there and answers true.
    bool okunamazsaSoyle();
    // The same for every visible money edit inside the widget: true at the
    // first that cannot be read. An action that takes their amounts asks first.
    static bool okunamayanVarsaSoyle(QWidget* kap);

  signals:
    void degerDegisti();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    SayiKurali kural() const { return {m_ondalik > 0, false}; }
    // Reads the text: an amount becomes the value and is shown at rest;
    // otherwise the value before the typing comes back and the refusal is
    // answered (the text stays).
    QString oku();
    void degeriKoy(double deger);
    void goster();
    double yuvarla(double deger) const;

    double m_deger = 0;
    double m_onceki = 0; // the value when the typing began
    bool m_yaziliyor = false;
    int m_ondalik = 2;
    // The click that brought the focus keeps the whole text selected.
    bool m_tiklaSecer = false;
};

} // namespace kurs::components
