#pragma once
// Condition lines the money lists build alike from what the user typed.
#include <QString>
#include <QStringList>

namespace kurs::accounting {

// " AND UPPERTR(<sutun>) LIKE '%<TEXT>%'": the text Turkish upper-cased and
// quoted, the column folded by the server alike; nothing for an empty text.
void icerirEkle(QStringList& satirlar, const QString& sutun, const QString& metin);

// " AND <sutun><isaret><key>" when the text is a 64-bit whole number; a text
// that is not (too long, empty) adds nothing.
void anahtarSiniriEkle(QStringList& satirlar, const QString& sutun, const QString& isaret,
                       const QString& metin);

} // namespace kurs::accounting
