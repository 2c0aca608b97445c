#pragma once
// The news window: its own top-level window with a taskbar button, the size
// the answer asked for kept within the screen, the main form's caption. A
// moment after it shows it loads the news page over the service's client and
// shows it; links in the page open in the system browser, and only those the
// service's rule allows.
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace kurs::online {

class ServisIstemcisi;

class TBrowserF : public QWidget {
    Q_OBJECT
  public:
    // `istemci` must outlive the window; `servis` decides which links may open.
    TBrowserF(ServisIstemcisi& istemci, const QUrl& adres, const QUrl& servis, const QSize& istemciBoyutu,
              const QString& baslik);

    QTextBrowser* Tarayici;
    // Delay between showing and loading (the window is up before the wait).
    int YuklemeGecikmesiMs = 1000;
    bool yuklendi() const { return m_yuklendi; }
    void linkTiklandi(const QUrl& link);

  signals:
    void sayfaYuklendi();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void yukle();
    QPointer<ServisIstemcisi> m_istemci;
    QUrl m_adres;
    QUrl m_servis;
    QSize m_boyut;
    bool m_gosterildi = false;
    bool m_yuklendi = false;
};

} // namespace kurs::online
