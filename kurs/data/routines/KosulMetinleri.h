#pragma once
// The comparison part of hand-built conditions, and the login's collation
// that conditions and filters put on their literals.
#include <QString>

namespace kurs::data {

// A collation name enters SQL only as a plain identifier: letters, digits and "_".
bool guvenliCollationMi(const QString& ad);
// The login's collation when it is a safe identifier, else empty.
QString girisCollation();
// Operator and value part of a condition; the caller writes the column before
// it. Kinds 0-5 compare, 6/7 starts with, 8/9 contains, 10/11 null tests;
// other kinds give an empty text. The value enters as a quoted literal.
QString KosulOlustur(const QString& deger, int tur, const QString& collation);
QString KosulOlustur(const QString& deger, int tur);

} // namespace kurs::data
