#pragma once
// One note on the desktop: a borderless, always-on-top paper of 140 x 160
// pixels that is dragged by any free point, with its date, time, text, the
// bell of its alarm, the edit image and the delete button.
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "kurs/desktop/MasaustuNotu.h"

class QTimer;
class QToolButton;

namespace kurs::notes {

class TVnNot;

// An image that answers clicks and double-clicks.
class TResimEtiketi : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  signals:
    void tiklandi();
    void ciftTiklandi();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TVnNot1F : public QWidget {
    Q_OBJECT
  public:
    TVnNot1F(TVnNot* bilesen, QWidget* sahip);
    ~TVnNot1F() override;

    QLabel* Label1;     // "Tarih"
    QLabel* Label2;     // "Saat"
    QLabel* LabelTarih; // short date format
    QLabel* LabelSaat;
    QLabel* LabelNot;
    TResimEtiketi* Image1; // the bell: visible while the note has an alarm
    TResimEtiketi* Image2; // the lit bell over it, blinking while the note rings
    TResimEtiketi* Image3; // "Duzenle" by double-click
    QToolButton* SpeedButton1; // "Notu sil"
    QTimer* Timer1;            // the blink, 500 ms

    // The note's values on the window (the caption is its file name).
    void notuGoster(const kurs::desktop::MasaustuNotu& not_, const QString& saatMetni);
    // The note's file, by the caption.
    QString dosyaYolu() const;
    bool zilVar() const;
    bool caliyor() const;
    // Rings: the lit bell blinks.
    void calmayaBasla();

    // A bell clicked: the alarm off, written into the file as "False".
    void ZilKapat();
    // The edit image double-clicked: the note through the edit dialog.
    void Duzenle();
    // The delete button: asks "Not Silinsin mi?"; Yes deletes the note's
    // file and the window. Only this button asks: closing the window in any
    // other way (the program quitting, the window system) keeps the note.
    void Sil();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void zilleriGizle();

    QPointer<TVnNot> m_bilesen;
    QPixmap m_kagit;
    QPoint m_tutma;
};

} // namespace kurs::notes
