#pragma once
// A place on a form that shows a picture (a card's file preview, its
// photograph). The form implements it over its own control.
#include <QSize>

class QImage;

namespace kurs::data {

class ResimAlani {
  public:
    virtual ~ResimAlani() = default;
    virtual void resmiGoster(const QImage& resim) = 0;
    virtual void temizle() = 0;
    // The size a picture is shown at: larger pictures are read scaled down
    // to it. An empty size sets no bound.
    virtual QSize boyut() const = 0;
};

} // namespace kurs::data
