#pragma once
// The calculator's state machine: every key press turns one state into the
// next, with no window involved; the window only draws the state it holds.
#include <QString>
#include <QStringList>

namespace kurs::components::calc {

enum class HesapTusu {
    Rakam,      // with `karakter` '0' … '9'
    Virgul,     // ","
    Geri,       // Backspace
    Karekok,    // "@"
    Islem,      // with `karakter` '+', '-', '*', '/', '%'
    Toplam,     // Enter
    Esc,
    HepsiniSil, // Shift+Delete
    Sil,        // Delete: the entry back to "0"
    HafizaEkle,
    HafizaCikar,
    HafizaGoster,
    HafizaSifirla,
};

struct Tus {
    HesapTusu tur;
    QChar karakter;
};

struct HesapDurumu {
    QString gecerli = QStringLiteral("0");  // the current number, "," decimal, 15 characters typed at most
    QString onceki = QStringLiteral("0");   // the previous number
    QString ekran = QStringLiteral("0");    // what the display shows
    QChar bekleyen;                         // pending operation; null: none, '\r': Enter
    int girisDurumu = 0;                    // 0 typing, 1 operation key just pressed, 2 error
    double hafiza = 0;
    bool hafizaDegisti = false;             // the "Memory" indicator
    QStringList serit;                      // the tape
    QString panoya;                         // the last number copied to the clipboard
    bool kapat = false;                     // Esc on "0": the window closes
    QString uyari;                          // what this key tells the user; empty: nothing
};

inline constexpr int kAzamiUzunluk = 15;
// A result of 10^15 and more (or too small for fifteen characters) is shown
// in exponent form, "9,99999999999999E15" for 9.99999999999999 x 10^15, in at
// most as many characters (besides a minus sign) as fifteen grouped digits take.
inline constexpr int kAzamiUsluUzunluk = 19;
inline const QString kHataMetni = QStringLiteral("Hata");
inline const QString kSifiraBolunemez = QString::fromUtf8("Sıfıra bölünemez");

// The display text of a number: the whole part grouped in threes with ".";
// an exponent ("E15") follows unchanged.
QString StringFormat(const QString& sayi);
// A number as the calculator writes it ("," decimal, no grouping; the
// exponent form when fifteen characters cannot hold it).
QString sayiMetni(double deger);
double sayiDegeri(const QString& metin);

// The state after one key; `panoyaKopyala` is the component's clipboard setting.
HesapDurumu tusaBas(HesapDurumu durum, Tus tus, bool panoyaKopyala = true);

// Feeds a typed sequence: digits, ",", "+-*/%", "@", "=" for Enter, "<" for
// Backspace, "E" for Esc. For tests and the keyboard's plain characters.
HesapDurumu tuslariBas(HesapDurumu durum, const QString& dizi, bool panoyaKopyala = true);
bool tusCoz(QChar c, Tus& tus);

} // namespace kurs::components::calc
