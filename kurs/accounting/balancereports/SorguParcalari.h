#pragma once
// The condition lines both balance lists build alike: a typed text that a
// column contains, a key limit, an amount limit, a rounded sum of one side.
#include <QString>
#include <QStringList>

namespace kurs::accounting::balancereports {

// " AND UPPERTR(<sutun>) LIKE '%<TEXT>%'": the text Turkish upper-cased and
// quoted, the column folded by the server alike; nothing for an empty text.
void icerirEkle(QStringList& satirlar, const QString& sutun, const QString& metin);

// " AND <sutun><isaret><key>" when the text is a 64-bit whole number; a text
// that is not (too long, empty) adds nothing.
void anahtarSiniriEkle(QStringList& satirlar, const QString& sutun, const QString& isaret,
                       const QString& metin);

// An amount as an SQL number: digits and a point, at the money decimals.
QString sqlTutar(double tutar, int ondalik);

// The sum of TUTAR over the rows whose TUTARTURU (a text flag) is the given
// "1" (debit) or "0" (credit), missing amounts counting as 0, rounded at the
// money decimals; `kosul` adds to the IIF test ("" for none).
QString yanToplami(const QString& tutarTuru, int ondalik, const QString& kosul = {});

} // namespace kurs::accounting::balancereports
