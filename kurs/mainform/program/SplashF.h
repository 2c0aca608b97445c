#pragma once
// The start-up windows: the splash with the product's picture and the
// please-wait window that long work shows.
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace kurs::mainform {

// Our own 750 x 637 picture with alpha: a rounded card with the product's
// emblem, the product name and the version drawn where the window places them.
QImage splashPicture(const QString& version);

// Always on top, the splash steps back while a modal window of the program
// (a message box, a question, a dialog) is open, and comes back after it:
// a box under it could be neither seen nor answered.
class TSplashF : public QWidget {
    Q_OBJECT
  public:
    explicit TSplashF(const QString& version, QWidget* parent = nullptr);
    const QImage& picture() const { return m_picture; }
    // Whether it has stepped back for an open modal window.
    bool steppedBack() const { return m_steppedBack; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QImage m_picture;
    QList<QPointer<QWidget>> m_modals; // the modal windows open over the start-up
    bool m_steppedBack = false;
};

class TIslemF : public QWidget {
    Q_OBJECT
  public:
    explicit TIslemF(QWidget* mainForm = nullptr);

    QLabel* TitleStrip;
    QLabel* LabelBekle;
    QProgressBar* ProgressBar1;

  protected:
    // Copies the main form's caption into the title strip.
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* m_mainForm;
};

// The please-wait window of the running program; null while none exists.
extern TIslemF* IslemF;

} // namespace kurs::mainform
