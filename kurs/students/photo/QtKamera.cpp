/*
 * Runs the camera on Qt Multimedia: one capture session joins the chosen camera to the preview
 * widget, and a grab takes the frame the preview's sink holds at that moment. Call onizlemeOlustur
 * before kareAl, which gives a null image without a preview or a running camera.
 */
#include "kurs/students/photo/Kamera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <stdexcept>

namespace kurs::students::photo {

namespace {

class QtKamera : public Kamera {
  public:
    // The devices are read once, so an index from aygitlar keeps naming the same device in
    // aygitSec; one plugged in later is not listed.
    QtKamera() : m_aygitlar(QMediaDevices::videoInputs()) {}
    ~QtKamera() override { durdur(); }

    QStringList aygitlar() const override
    {
        QStringList adlar;
        for (const QCameraDevice& a : m_aygitlar)
            adlar << a.description();
        return adlar;
    }

    QWidget* onizlemeOlustur(QWidget* parent) override
    {
        m_onizleme = new QVideoWidget(parent);
        m_oturum.setVideoOutput(m_onizleme.data());
        return m_onizleme.data();
    }

    void aygitSec(int i) override
    {
        if (i < 0 || i >= m_aygitlar.size())
            throw std::out_of_range("camera device index");
        durdur();
        m_kamera = std::make_unique<QCamera>(m_aygitlar.at(i));
        m_oturum.setCamera(m_kamera.get());
        m_kamera->start();
        if (m_kamera->error() != QCamera::NoError)
            throw std::runtime_error(m_kamera->errorString().toStdString());
    }

    QImage kareAl() const override
    {
        if (!m_kamera || !m_onizleme)
            return {};
        return m_onizleme->videoSink()->videoFrame().toImage();
    }

    void durdur() override
    {
        if (!m_kamera)
            return;
        // The session lets go of the camera before it is destroyed, so it never holds a dangling
        // pointer.
        m_kamera->stop();
        m_oturum.setCamera(nullptr);
        m_kamera.reset();
    }

  private:
    QList<QCameraDevice> m_aygitlar;
    QMediaCaptureSession m_oturum;
    std::unique_ptr<QCamera> m_kamera;
    // The widget belongs to its parent; QPointer turns null when that deletes it, which kareAl
    // checks.
    QPointer<QVideoWidget> m_onizleme;
};

} // namespace

std::unique_ptr<Kamera> qtKamerasi()
{
    return std::make_unique<QtKamera>();
}

// Returns a reference, so assigning to it replaces the factory for forms constructed afterwards.
KameraUretici& kameraUretici()
{
    static KameraUretici uretici = [] { return qtKamerasi(); };
    return uretici;
}

} // namespace kurs::students::photo
