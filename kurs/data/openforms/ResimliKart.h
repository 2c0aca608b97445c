#pragma once
// A card that shows its owner's files: the preview of the chosen file and the
// photograph (the student card, the teacher card).
namespace kurs::data {

class ResimAlani;

class ResimliKart {
  public:
    virtual ~ResimliKart() = default;
    // Null when the card has no such place.
    virtual ResimAlani* dosyaOnizlemesi() = 0;
    virtual ResimAlani* fotograf() = 0;
};

} // namespace kurs::data
