/*
 * Shows the news page in a window of its own. The constructor puts up a waiting text, the first
 * show fits the window to the screen and starts a delay, and the load that follows replaces the
 * text with the page or an error message. Both outcomes set m_yuklendi and send sayfaYuklendi(),
 * so the signal alone does not mean success. Clicked links are resolved against the page's address
 * and tested against the service's before they are opened.
 */
#include "kurs/online/ui/BrowserF.h"

#include "kurs/components/services/UrlOpener.h"
#include "kurs/online/PencereYeri.h"
#include "kurs/online/ServisIstemcisi.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace kurs::online {

namespace {
const QByteArray kSayfaTarayiciKimligi =
    "Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US) AppleWebKit/534.16 (KHTML, like Gecko) "
    "Chrome/10.0.648.151 Safari/534.16";
}

TBrowserF::TBrowserF(ServisIstemcisi& istemci, const QUrl& adres, const QUrl& servis,
                     const QSize& istemciBoyutu, const QString& baslik)
    : QWidget(nullptr, Qt::Window), m_istemci(&istemci), m_adres(adres), m_servis(servis),
      m_boyut(istemciBoyutu)
{
    setObjectName(QStringLiteral("BrowserF"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(baslik);
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    Tarayici = new QTextBrowser(this);
    Tarayici->setObjectName(QStringLiteral("Tarayici"));
    // Links never navigate inside the window: they go to the system browser.
    Tarayici->setOpenLinks(false);
    Tarayici->setPlainText(QStringLiteral("Lütfen Bekleyiniz..."));
    yerlesim->addWidget(Tarayici);
    connect(Tarayici, &QTextBrowser::anchorClicked, this, &TBrowserF::linkTiklandi);
}

void TBrowserF::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A later show must neither undo the place and size the user chose nor load the page again.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    // The client size asked for, the frame included in what must fit the work area.
    if (QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QSize cerceve = frameGeometry().size() - size();
        const QRect r = ekranaSigdir(m_boyut + cerceve, ekran->availableGeometry());
        // resize() takes the size without the frame, so the frame is subtracted again, while
        // move() places the frame's own corner.
        resize(r.size() - cerceve);
        move(r.topLeft());
    } else {
        resize(m_boyut);
    }
    raise();
    activateWindow();
    QTimer::singleShot(YuklemeGecikmesiMs, this, &TBrowserF::yukle);
}

void TBrowserF::yukle()
{
    if (!m_istemci)
        return;
    // The window deletes itself on closing, possibly while the request is still running; the
    // guarded pointer is then null and the answer is dropped.
    QPointer<TBrowserF> ben(this);
    m_istemci->getir(m_adres, kSayfaTarayiciKimligi, [ben](const ServisCevabi& cevap) {
        if (!ben)
            return;
        if (cevap.basarili)
            ben->Tarayici->setHtml(cevap.metin);
        else
            ben->Tarayici->setPlainText(cevapHataMesaji(cevap));
        ben->m_yuklendi = true;
        emit ben->sayfaYuklendi();
    });
}

void TBrowserF::linkTiklandi(const QUrl& link)
{
    const QUrl tam = m_adres.resolved(link);
    if (cevapLinkiAcilabilir(tam, m_servis))
        kurs::components::openAddress(tam);
}

} // namespace kurs::online
