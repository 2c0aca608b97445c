#pragma once
// The seam through which the notes and the notifications play their sounds,
// so tests record what would ring instead of playing it.
#include <QString>
#include <memory>

namespace kurs::desktop {

class SesCalici {
  public:
    virtual ~SesCalici() = default;
    // Plays a sound of the program by name ("NOTWAV") without waiting.
    virtual void cal(const QString& ad) = 0;
};

// Plays the program's WAVE resource ":/sesler/<ad>.wav" through Qt Multimedia.
std::unique_ptr<SesCalici> multimedyaSesCalici();

} // namespace kurs::desktop
