#pragma once
// What the cards call to open the photo forms.
#include <QString>

class QImage;

namespace kurs::students::photo {

// "Fotoğraf Çek" of the student and teacher cards: the capture form shown
// modally for the person of the open card. A person not saved yet is told to
// be saved first and the form does not open.
void FotoCekGoster(const QString& anaFormBasligi);

// "Resmi orjinal boyutunda göster": the viewer with the card's picture,
// centred on the screen, shown modally.
void FotoGoster(const QString& anaFormBasligi, const QImage& resim);

} // namespace kurs::students::photo
