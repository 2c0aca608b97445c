#pragma once
// " Fotograf Cek": takes a picture with a camera and stores it as the photo of
// the student open in the student card or, without one, of the teacher open
// in the teacher card. A pop-up menu lists the video input devices; the
// chosen one's live preview runs in "Kamera Goruntusu", "Fotoğraf Çek" grabs
// its current frame into "Fotograf", "Aktar ve Kaydet" stores it.
#include <memory>
#include <QImage>
#include <QString>

#include "kurs/students/photo/Kamera.h"
#include "platform/ui/BaseDialog.h"

class QGroupBox;
class QLabel;
class QMenu;

namespace kurs::components {
class TVNFormHeader;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::students::photo {

class TFotoCekF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    // The caption the form takes on show: the main form's.
    explicit TFotoCekF(const QString& anaFormBasligi, QWidget* parent = nullptr);
    ~TFotoCekF() override;

    kurs::components::TVNFormHeader* VNFormHeader1;
    QGroupBox* GroupBoxKamera;
    QWidget* VideoWindow1; // the live preview
    QGroupBox* GroupBoxFoto;
    QLabel* Image1; // the grabbed frame
    kurs::components::TVnWinButton* BtnFotoCek;
    kurs::components::TVnWinButton* BtnAktarKaydet;
    kurs::components::TVnWinButton* BtnKapat;
    QMenu* PopupMenu1;
    QMenu* Devices;

    // Binds the preview to device i (the menu item's tag).
    void aygitSec(int i);
    void FotoCekClick();
    void AktarKaydetClick();

    // The grabbed frame (null before "Fotoğraf Çek").
    const QImage& kare() const { return m_kare; }

  protected:
    void showEvent(QShowEvent* event) override;
    // The preview stops and the camera is let go before the form closes.
    bool closeQuery(int result) override;

  private:
    QString m_anaFormBasligi;
    std::unique_ptr<Kamera> m_kamera;
    QImage m_kare;
};

// The form while it is shown, else null.
extern TFotoCekF* FotoCekF;

} // namespace kurs::students::photo
