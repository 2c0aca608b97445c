#pragma once
// What a text control takes of what is typed or pasted, kept apart from the
// widgets: the message of a character the database cannot store, and the room
// left in a memo's text field (a line break is stored as CR LF).
#include <QString>
#include <QStringView>

namespace kurs::components {

// The short message on the control that refused the character.
QString kullanilamazKarakterMesaji(const QString& karakter);

// A memo's line breaks of any kind (CR LF, CR, paragraph and line
// separators) as the single LF the memo holds.
QString memoSatirSonlari(QStringView metin);
// The characters a memo text (LF line breaks) takes in its field.
int saklananUzunluk(QStringView metin);
// The beginning of an insertion (LF line breaks) that fits in the room left in
// the field; a line break that fits only by half is left out.
QString sigacakKadari(QStringView eklenen, int kalanYer);

} // namespace kurs::components
