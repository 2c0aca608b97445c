#pragma once
// What the student rules ask of the open student list ("F_OgrenciF").
#include <QSize>

namespace kurs::data {

class OgrenciListesi {
  public:
    virtual ~OgrenciListesi() = default;
    // The size the list's photographs are made in: the report's picture once
    // a print gave it to the list, otherwise the list's own picture.
    virtual QSize fotografBoyutu() const = 0;
    // The list shows the lessons not passed of its students (exam list).
    virtual bool sinavIsaretli() const = 0;
};

} // namespace kurs::data
