#pragma once
// What the movement and cash entry forms do when shown, as plain values: the
// new row a mode asks for, and the select of the cash entry form.
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

namespace kurs::accounting {

// A column and the text it is set to.
struct AlanMetni {
    QString alan;
    QString deger;
    bool operator==(const AlanMetni&) const = default;
};

// The new row the movement entry form appends when shown, and the columns
// set on it; none when it stays on the current row. The flags are the
// openers' modes: a new row ("Hareket Ekle"), an account's salary ("Maaş
// Ekle") or advance ("Avans Ekle").
std::optional<QList<AlanMetni>> OdemeFormuYeniSatiri(bool yeniHareket, bool maasHareketi, bool avansHareketi);

// The new row of the cash entry form: an income for "GELİR", an expense for
// "GİDER"; none for any other mode (the form only refreshes).
std::optional<QList<AlanMetni>> KasaFormuYeniSatiri(const QString& kasaIslemTuru);

// The cash rows the cash entry form opens on. A user who may not see every
// user's rows sees the ones he created or last edited: his login name,
// Turkish upper-cased and quoted, against both columns folded by UPPERTR.
QStringList KasaHareketleriSorgusu(bool tumKullanicilariGorur, const QString& kullaniciAdi);

// Whether the login is the administrator's, who alone sees who created and
// edited a cash row.
bool YoneticiGirisi(const QString& kullaniciAdi);

} // namespace kurs::accounting
