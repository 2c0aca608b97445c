#pragma once
// An invoice number or a student number belongs to one row: the database
// keeps them unique (rows stored twice before that are left as they are), and
// a save that would store one again is told so plainly before it is sent.
#include <QString>
#include <QVariant>

namespace kurs::data {

class TD_Genel;

// Whether the number (blanks around it and letter case aside) is stored in
// a row of the table other than the one with the key; an empty number is
// nobody's.
bool NumaraBaskaKayittaVar(TD_Genel& m, const QString& tablo, const QString& alan, const QString& anahtarAlan,
                           const QString& numara, const QVariant& anahtar);

// The refusal: what the number is ("fatura numarası"), the number, and the
// number drawn in its place (empty: the user types another).
QString NumaraKullanimdaMesaji(const QString& ne, const QString& numara, const QString& yeniNumara);

} // namespace kurs::data
