#pragma once
// The camera the capture form works with: the video input devices by their
// names, a live preview of the chosen one and a grab of its current frame.
// Behind an interface so the form runs the same with a fake in tests and on a
// machine without a camera.
#include <functional>
#include <memory>
#include <QImage>
#include <QStringList>

class QWidget;

namespace kurs::students::photo {

class Kamera {
  public:
    virtual ~Kamera() = default;
    // The video input devices by their friendly names, in the system's order.
    virtual QStringList aygitlar() const = 0;
    // The widget the live preview is shown in; made once, owned by the caller
    // (put it in a layout).
    virtual QWidget* onizlemeOlustur(QWidget* parent) = 0;
    // Stops what runs and starts the preview of device i (0-based); throws
    // std::runtime_error when the device cannot be started.
    virtual void aygitSec(int i) = 0;
    // The preview's current frame; null when no frame has arrived.
    virtual QImage kareAl() const = 0;
    // Stops the preview.
    virtual void durdur() = 0;
};

// The camera of the Qt Multimedia backend.
std::unique_ptr<Kamera> qtKamerasi();

// Makes the camera the capture form uses: the Qt one unless tests set another.
using KameraUretici = std::function<std::unique_ptr<Kamera>()>;
KameraUretici& kameraUretici();

} // namespace kurs::students::photo
