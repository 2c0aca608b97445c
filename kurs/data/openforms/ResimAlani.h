#pragma once
// A place on a form that shows a picture (a card's file preview, its
// photograph). The form implements it over its own control.
class QImage;

namespace kurs::data {

class ResimAlani {
  public:
    virtual ~ResimAlani() = default;
    virtual void resmiGoster(const QImage& resim) = 0;
    virtual void temizle() = 0;
};

} // namespace kurs::data
