#pragma once
// The keys a number edit takes as they are typed: digits; the decimal comma
// or point (the keypad's decimal key too) where the number has decimals; a
// minus where the number may be below 0. Any other character is refused with
// the reason, said in a balloon on the control, so nothing typed is dropped
// without a word. Keys that type nothing (Backspace, Enter, Tab, arrows) and
// Ctrl shortcuts pass.
#include <QRegularExpression>
#include <QString>

class QKeyEvent;
class QWidget;

namespace kurs::components {

struct SayiKurali {
    bool ondalikli = true; // takes a decimal comma or point
    bool eksiOlur = false; // may be below 0
};

inline const QString kEksiDegerMesaji = QStringLiteral("Bu alana eksi (-) değer girilemez.");
inline const QString kKusuratMesaji = QStringLiteral("Bu alana küsuratlı değer girilemez; tam sayı giriniz.");
inline const QString kRakamMesaji = QStringLiteral("Bu alana yalnızca rakam girilebilir.");

// What a whole text of the edit may hold under the rule (its validator, for
// a paste), at most `azami` characters besides the sign (0: no limit).
QRegularExpression SayiYaziKurali(const SayiKurali& kural, int azami = 0);

// Why the key may not be typed into an edit under the rule; empty when it may.
QString SayiTusuReddi(const QKeyEvent& tus, const SayiKurali& kural);

// Refuses the key with its reason on the control; true when it was refused.
bool SayiTusunuDenetle(QWidget* kontrol, const QKeyEvent& tus, const SayiKurali& kural);

} // namespace kurs::components
