#pragma once
// How far a date typed from the keyboard has come: "ddMMyyyy" or
// "dd.MM.yyyy" (with the dots a day or month may be one digit: "1.2.2010").
// Widget-free, so the date edits and their tests share one reading.
#include <QDate>
#include <QString>

namespace kurs::components {

enum class TarihYazimDurumu {
    Gecersiz, // no date can come of it: the last key is refused
    Eksik,    // a date may still come of it
    Tamam     // a whole, valid date
};

struct TarihYazimi {
    TarihYazimDurumu durum = TarihYazimDurumu::Eksik;
    QDate tarih; // valid only when Tamam
};

TarihYazimi tarihYazimi(const QString& metin);

// True when every character is one of 0-9 (an empty text too); the date and
// time readers share it.
bool yalnizRakam(const QString& metin);

// A date typed whole but for a two-digit year ("1.2.10", "010210"): the year
// is the one ending in those digits that lies from 89 years before buYil to
// 10 years after it (in 2026: "36" is 2036, "37" is 1937). Invalid for any
// other text.
QDate ikiHaneliYilliTarih(const QString& metin, int buYil);

// What a typed date or time comes to once the typing ends.
enum class YaziSonucu {
    Bos,     // nothing typed: the value is emptied
    Tamam,   // a whole, valid value
    Eksik,   // not whole yet: kept to be finished
    Gecersiz // no such day or time (31.02, 25:70): refused
};

struct TarihOkumasi {
    YaziSonucu sonuc = YaziSonucu::Bos;
    QDate tarih; // valid only when Tamam
};

// The date a finished text stands for: a whole date, one with a two-digit
// year read by ikiHaneliYilliTarih, or a pasted "2006-03-20".
TarihOkumasi tarihOku(const QString& metin, int buYil);

// The refusal of a date that does not exist.
QString gecersizTarihMesaji(const QString& metin);

} // namespace kurs::components
