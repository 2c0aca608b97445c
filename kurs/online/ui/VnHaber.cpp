/*
 * Runs the news cycle from a single timer. Start loads the settings and may start the timer; a
 * tick then waits, sends the query or opens the news window, as haber::tik decides from the
 * settings and the clock; an answer that brings news starts the timer again. The settings are held
 * in memory and written to the file before a query leaves or the window opens. The query is
 * asynchronous, and m_sorguda marks the time until its answer.
 */
#include "kurs/online/ui/VnHaber.h"

#include "kurs/online/HaberAyarlari.h"
#include "kurs/online/ServisIstemcisi.h"
#include "kurs/online/ui/BrowserF.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTimer>

namespace kurs::online {

namespace {
const QByteArray kHaberTarayiciKimligi =
    "Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US) AppleWebKit/534.16 (KHTML, like Gecko) "
    "Chrome/10.0.648.151 Safari/534.16";
constexpr int kIlkAralikMs = 3000;
constexpr int kBeklemeAralikMs = 60000;

int tamSayi(const QString& metin, int varsayilan)
{
    bool tamam = false;
    const int v = metin.trimmed().toInt(&tamam);
    return tamam ? v : varsayilan;
}
} // namespace

TVnHaber::TVnHaber(const QString& ayarDosyasi, const QUrl& servisAdresi, QObject* parent)
    : QObject(parent), m_dosya(ayarDosyasi), m_servis(servisAdresi), m_zamanlayici(new QTimer(this)),
      m_istemci(new ServisIstemcisi(this))
{
    Saat = [] { return QDateTime::currentDateTime(); };
    // The upper limit of bounded is exclusive, so this gives 1 to 359.
    RastgeleDakika = [] { return int(QRandomGenerator::global()->bounded(1, 360)); };
    m_zamanlayici->setInterval(kIlkAralikMs);
    connect(m_zamanlayici, &QTimer::timeout, this, &TVnHaber::TimerTick);
}

TVnHaber::~TVnHaber()
{
    // The news window has no owner: it goes with the component.
    delete m_pencere.data();
}

TBrowserF* TVnHaber::sonPencere() const
{
    return m_pencere.data();
}

bool TVnHaber::etkin() const
{
    return servisAdresiKullanilabilir(m_servis);
}

void TVnHaber::ayarlariYukle()
{
    m_ayarlar = haber::yukle(m_dosya);
}

void TVnHaber::kaydet()
{
    haber::kaydet(m_dosya, m_ayarlar);
}

void TVnHaber::Start(const QString& programKodu, const QString& programSurumu, const QString& dil)
{
    m_programKodu = programKodu;
    m_programSurumu = programSurumu;
    m_dil = dil;
    if (!etkin())
        return;
    ayarlariYukle();
    bool kaydedilmeli = false;
    // The clamp covers a replaced RastgeleDakika too: 0 becomes 1 and 400 becomes 359.
    const bool calissin = haber::baslat(m_ayarlar, Saat(), qBound(1, RastgeleDakika(), 359), kaydedilmeli);
    if (kaydedilmeli)
        kaydet();
    if (calissin)
        m_zamanlayici->start();
}

bool TVnHaber::HasNews()
{
    if (!etkin())
        return false;
    // HasNews may be called before Start has loaded anything; an empty list is taken as not loaded
    // yet.
    if (m_ayarlar.satirlar().isEmpty())
        ayarlariYukle();
    const QString link = m_ayarlar.deger(QStringLiteral("HABERLINK")).trimmed();
    return !link.isEmpty() && cevapLinkiAcilabilir(QUrl(link), m_servis);
}

void TVnHaber::ShowNews()
{
    if (!HasNews())
        return;
    const QUrl link(m_ayarlar.deger(QStringLiteral("HABERLINK")).trimmed());
    const QSize boyut(tamSayi(m_ayarlar.deger(QStringLiteral("HABERGENISLIK")), 650),
                      tamSayi(m_ayarlar.deger(QStringLiteral("HABERYUKSEKLIK")), 400));
    // At most one news window exists. The QPointer is null if the earlier one has already been
    // destroyed, and deleting null does nothing.
    delete m_pencere.data();
    // The main form's caption as it is now (the login changes it).
    const auto* sahip = qobject_cast<const QWidget*>(parent());
    const QString baslik = sahip ? sahip->window()->windowTitle() : PencereBasligi;
    m_pencere = new TBrowserF(*m_istemci, link, m_servis, boyut, baslik);
    m_pencere->YuklemeGecikmesiMs = PencereGecikmesiMs;
    m_pencere->show();
}

void TVnHaber::TimerTick()
{
    // The timer is stopped first, so every path that wants another tick has to start it again.
    m_zamanlayici->stop();
    if (!etkin() || m_sorguda)
        return;
    // Not while a modal dialog (the login) is up: the news window would cover
    // it and could not be closed until the dialog is.
    if (QApplication::activeModalWidget()) {
        // haber::tik has not run yet, so the settings are untouched and the same step is tried at
        // the next tick.
        m_zamanlayici->start();
        return;
    }
    switch (haber::tik(m_ayarlar, Saat())) {
    case haber::Adim::HaberiGoster:
        // Saved before the window opens, so that the file already shows this news as handled.
        kaydet();
        ShowNews();
        return;
    case haber::Adim::Sorgula:
        kaydet();
        QueryNews();
        return;
    case haber::Adim::Bekle:
        // Only the first ticks come after 3 seconds; once a tick has nothing to do, the next ones
        // come a minute apart.
        m_zamanlayici->setInterval(kBeklemeAralikMs);
        m_zamanlayici->start();
        return;
    }
}

void TVnHaber::QueryNews()
{
    // At most one query at a time; the timer stays off until its answer.
    m_sorguda = true;
    const desktop::AdDegerListesi eski = m_ayarlar;
    const QStringList alanlar = haber::sorguAlanlari(eski, m_programKodu, m_programSurumu, m_dil);
    // The component may be destroyed before the answer arrives; the guarded pointer is then null
    // and the answer is dropped.
    QPointer<TVnHaber> ben(this);
    m_istemci->formGonder(m_servis, alanlar, kHaberTarayiciKimligi, [ben, eski](const ServisCevabi& cevap) {
        if (!ben)
            return;
        ben->m_sorguda = false;
        const auto yeni = haber::cevabiUygula(eski, haberCevapMetni(cevap), ben->Saat().date());
        // Without a usable answer the settings and the file stay as they were and the timer stays
        // off, but sorguBitti is still emitted.
        if (yeni) {
            ben->m_ayarlar = *yeni;
            ben->kaydet();
            if (ben->m_ayarlar.deger(QStringLiteral("GOSTER")) == QLatin1String("1"))
                ben->m_zamanlayici->start();
            emit ben->haberDurumuDegisti();
        }
        emit ben->sorguBitti();
    });
}

} // namespace kurs::online
