#pragma once
// The photo viewer "foto": a picture in a resizable window, filling it,
// centred and scaled in proportion; "RESİMİ KAYDET" saves it to a file, Esc
// closes the window.
#include <QImage>
#include <QString>

#include "platform/ui/BaseDialog.h"

namespace kurs::components {
class TVnWinButton;
}

namespace kurs::students::photo {

// The picture drawn as large as the widget allows, centred, in proportion.
class OrantiliResim : public QWidget {
    Q_OBJECT
  public:
    explicit OrantiliResim(QWidget* parent = nullptr);
    void setResim(const QImage& resim);
    const QImage& resim() const { return m_resim; }
    // Where the picture is drawn in the widget.
    QRect cizimAlani() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage m_resim;
};

class Tfoto : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    // The picture is shown as given.
    Tfoto(const QString& anaFormBasligi, const QImage& resim, QWidget* parent = nullptr);

    OrantiliResim* Image1;
    kurs::components::TVnWinButton* BtnKaydet;

    // "RESİMİ KAYDET": the save dialog, then the picture written under the
    // chosen name (see resimKayitAdi) in the format its extension names.
    void KaydetClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QString m_anaFormBasligi;
};

// The viewer while it is shown, else null.
extern Tfoto* foto;

inline const QString kResimFiltresi =
    QStringLiteral("Jpeg Resim Formatı (*.jpg);;Bmp Resim Formatı (*.bmp);;Tümü (*.*)");

} // namespace kurs::students::photo
