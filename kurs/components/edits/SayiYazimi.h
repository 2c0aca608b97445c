#pragma once
// What a typed amount, quantity or rate comes to once the typing ends: the
// whole text is read once by platform::text::readNumber ("1.250" is 1250,
// "12,5" and "12.5" are 12,5), and is either the number typed or refused with
// the reason, the text kept to be mended. While it is typed, every key and
// paste lands; nothing is judged key by key. Widget-free but for the balloon
// that tells a refusal.
#include <QString>

#include "kurs/components/edits/TarihYazimi.h"

class QWidget;

namespace kurs::components {

struct SayiKurali {
    bool ondalikli = true; // takes a fractional part
    bool eksiOlur = false; // may be below 0
    // The lowest and highest value, when enCok is above enAz.
    double enAz = 0;
    double enCok = 0;
};

inline const QString kEksiDegerMesaji = QStringLiteral("Bu alana eksi (-) değer girilemez.");
inline const QString kKusuratMesaji = QStringLiteral("Bu alana küsuratlı değer girilemez; tam sayı giriniz.");

// The refusal of a text that is no number.
QString gecersizSayiMesaji(const QString& metin);
// The refusal of a number outside the rule's limits.
QString sinirDisiMesaji(const SayiKurali& kural);

struct SayiOkumasi {
    YaziSonucu sonuc = YaziSonucu::Bos; // Bos, Tamam or Gecersiz
    double deger = 0;                   // set only when Tamam
    QString red;                        // why, when Gecersiz
};

SayiOkumasi sayiOku(const QString& metin, const SayiKurali& kural);

// Says the refusal in a balloon on the control.
void sayiReddiniSoyle(QWidget* kontrol, const QString& red);
// The same for a control being left: said once the focus has moved where the
// user sent it, since the move itself takes down a balloon shown during it.
void ayrilirkenReddiSoyle(QWidget* kontrol, const QString& red);

} // namespace kurs::components
