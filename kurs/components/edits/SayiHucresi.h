#pragma once
// The editor of a number cell: a line edit whose text is the user's while it
// is typed (any key, a paste) and is read whole by sayiOku when it closes.
// A text that is no number keeps the editor open with the text, says why,
// and is not written; the cell keeps its value.
#include <QLineEdit>
#include <QVariant>

#include "kurs/components/edits/SayiYazimi.h"

namespace kurs::components {

class TSayiHucresi : public QLineEdit {
    Q_OBJECT
  public:
    TSayiHucresi(const SayiKurali& kural, QWidget* parent = nullptr);

    // Shows the cell's value bare ("1250,5"); null shows blank.
    void setDeger(const QVariant& deger);
    SayiOkumasi okuma() const { return sayiOku(text(), m_kural); }
    // What the cell is to hold: null for a blank text, else the number typed.
    QVariant yazilacak() const;
    bool yazilabilir() const { return okuma().sonuc != YaziSonucu::Gecersiz; }
    // Tells on the editor why its text cannot be written; false when it can.
    bool yazilamazsaSoyle();
    // Says it again (a balloon a click hid).
    void yenidenSoyle()
    {
        m_soylenen.clear();
        yazilamazsaSoyle();
    }

  private:
    SayiKurali m_kural;
    QString m_soylenen; // the text last told about
};

} // namespace kurs::components
