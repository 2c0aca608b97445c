#pragma once
// Turkish upper-casing as the search texts and the server function UPPERTR do
// it: ı/I give I, i/İ give İ, ç ğ ö ş ü give Ç Ğ Ö Ş Ü, the circumflexed
// â î û of Turkish words ("kâtip") give Â Î Û, a to z their capitals, every
// other character stays. Not the machine's locale.
#include <QChar>
#include <QString>

namespace platform::text {

QChar turkishUpper(QChar ch);
unsigned char turkishUpperCp1254(unsigned char byte);
QString turkishUpper(const QString& text);

// Turkish alphabetical order of two texts (-1, 0, 1): A B C Ç … O Ö … Z, I
// before İ; without caseInsensitive a lower-case letter follows its capital.
int turkishCompare(const QString& a, const QString& b, bool caseInsensitive);

// The Turkish letters Ç Ğ Ö Ü İ Ş ç ğ ö ü ı ş as their plain Latin letters, for
// devices and peers that show only ASCII; every other character stays.
QString turkishToAscii(const QString& text);

} // namespace platform::text
