#pragma once
// Code page 1254 (Turkish Windows), the one encoding of the database, the ini
// files and every file exchanged with outside programs.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform::text {

// The character a byte stands for. Bytes the code page leaves undefined map to
// the control character of the same value, so every byte survives a round trip.
QChar cp1254ToUnicode(unsigned char byte);

// The byte of a character, or '?' when the code page has no such character.
unsigned char unicodeToCp1254(char16_t ch);

QString fromCp1254(QByteArrayView bytes);
// Each character the code page lacks becomes one '?', also one beyond U+FFFF.
QByteArray toCp1254(QStringView text);

// The first character of a text that the code page lacks (both halves of one
// beyond U+FFFF), or an empty string when the code page has every character:
// what an edit refuses before the database would store it as '?'.
QString firstCharacterNotInCp1254(QStringView text);

} // namespace platform::text
