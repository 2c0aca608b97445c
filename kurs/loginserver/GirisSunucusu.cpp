#include "kurs/loginserver/GirisSunucusu.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace kurs::loginserver {

namespace {

// The banner every client gets first: blank after trimming, so clients skip it.
const QByteArray kKarsilama = QByteArrayLiteral("   \r\n");
// Outcomes of switches kept for their clients to ask for; the oldest done go first.
constexpr qsizetype kTutulanDegisimSonucu = 64;

} // namespace

GirisSunucusu::GirisSunucusu(QObject* parent)
    : QObject(parent), m_sunucu(new QTcpServer(this)), m_degisimAnahtari(yeniBilet())
{
    connect(m_sunucu, &QTcpServer::newConnection, this, &GirisSunucusu::yeniBaglantilar);
}

GirisSunucusu::~GirisSunucusu()
{
    durdur();
}

bool GirisSunucusu::baslat(const QHostAddress& adres, quint16 port)
{
    durdur();
    m_degisimAnahtari = yeniBilet();
    // A burst of connections must reach accept() to be pushed out by the cap;
    // a short kernel queue would leave the surplus half-open instead.
    m_sunucu->setListenBacklogSize(qMax(256, sinirlar.enCokBaglanti * 4));
    return m_sunucu->listen(adres, port);
}

void GirisSunucusu::durdur()
{
    m_sunucu->close();
    const QList<QTcpSocket*> soketler = m_baglantilar.keys();
    for (QTcpSocket* s : soketler)
        kapat(s);
    // A switch not yet begun is not begun once this program no longer serves.
    for (DegisimIsi& is : m_degisimler) {
        if (is.basladi)
            continue;
        is.basladi = true;
        DegisimCevabi c;
        c.hata = QString::fromUtf8("Sunucu bilgisayarındaki Dado'da oturum kapatıldı; geri yüklenen veritabanı "
                                   "yerine konmadı");
        is.sonuc = c;
    }
}

bool GirisSunucusu::dinliyor() const
{
    return m_sunucu->isListening();
}

quint16 GirisSunucusu::port() const
{
    return m_sunucu->serverPort();
}

QString GirisSunucusu::hataMetni() const
{
    return m_sunucu->errorString();
}

namespace {

const QString kIstemcilerBaglanamaz = QStringLiteral(
    "Bu oturum sürer, ancak istemci bilgisayarlar bu sunucuya bağlanamaz.\r\n");

} // namespace

QString GirisSunucusu::baslatmaHatasiMesaji(quint16 port) const
{
    if (m_sunucu->serverError() == QAbstractSocket::AddressInUseError)
        return QStringLiteral("Giriş sunucusu %1 numaralı portu açamadı: port başka bir program tarafından "
                              "kullanılıyor (programın başka bir kopyası da olabilir).\r\n")
                   .arg(port) +
               kIstemcilerBaglanamaz +
               QStringLiteral("Portu kullanan programı kapatıp yeniden giriş yapın ya da giriş ekranında başka "
                              "bir port girin; istemcilerde de aynı port girilmelidir.");
    return QStringLiteral("Giriş sunucusu %1 numaralı portu açamadı (%2).\r\n").arg(port).arg(hataMetni()) +
           kIstemcilerBaglanamaz +
           QStringLiteral("Giriş ekranındaki port ve sunucu adresi ayarlarını kontrol edip yeniden giriş yapın.");
}

QString gecersizPortMesaji(const QString& portMetni)
{
    return QStringLiteral("Giriş sunucusunun portu geçersiz: \"%1\" (1 ile 65535 arasında bir sayı olmalıdır).\r\n")
               .arg(portMetni) +
           kIstemcilerBaglanamaz +
           QStringLiteral("Giriş ekranında geçerli bir port girip yeniden giriş yapın.");
}

void GirisSunucusu::yeniBaglantilar()
{
    while (QTcpSocket* soket = m_sunucu->nextPendingConnection()) {
        // At the cap the connection that has waited longest goes: a real
        // login is over in moments, so only idle ones are pushed out.
        while (!m_baglantilar.isEmpty() && baglantiSayisi() >= qMax(1, sinirlar.enCokBaglanti)) {
            auto enEski = m_baglantilar.cbegin();
            for (auto it = m_baglantilar.cbegin(); it != m_baglantilar.cend(); ++it)
                if (it.value() < enEski.value())
                    enEski = it;
            kapat(enEski.key());
        }
        m_baglantilar.insert(soket, ++m_sira);
        m_tamponlar.insert(soket, {});
        // Qt reads no more than this ahead of us, so a line without end costs
        // at most this much before it is seen and the connection closed.
        soket->setReadBufferSize(sinirlar.satirSiniri + 1);
        connect(soket, &QTcpSocket::readyRead, this, [this, soket] { veriGeldi(soket); });
        connect(soket, &QTcpSocket::disconnected, this, [this, soket] { kapat(soket); });
        connect(soket, &QTcpSocket::errorOccurred, this, [this, soket] { kapat(soket); });
        QPointer<QTcpSocket> izle(soket);
        QTimer::singleShot(sinirlar.zamanAsimiMs, this, [this, izle] {
            if (izle)
                kapat(izle);
        });
        soket->write(kKarsilama);
    }
}

void GirisSunucusu::veriGeldi(QTcpSocket* soket)
{
    if (!m_tamponlar.contains(soket))
        return;
    QByteArray& tampon = m_tamponlar[soket];
    tampon += soket->readAll();
    for (;;) {
        const qsizetype son = tampon.indexOf('\n');
        if (son < 0)
            break;
        if (son + 1 > sinirlar.satirSiniri) {
            kapat(soket);
            return;
        }
        const QByteArray satir = tampon.left(son + 1);
        tampon.remove(0, son + 1);
        isle(soket, satir);
        if (!m_tamponlar.contains(soket))
            return;
    }
    if (tampon.size() > sinirlar.satirSiniri)
        kapat(soket);
}

void GirisSunucusu::isle(QTcpSocket* soket, const QByteArray& satir)
{
    const QHash<QString, QString> degerler = satirCoz(satir);
    const QString tur = istekTuru(degerler);
    const auto kullanici = degerler.constFind(QStringLiteral("USERNAME"));
    if (kullanici == degerler.cend() && tur.isEmpty())
        return; // no reply to anything else
    // One request a connection: later lines wait with the rest for the client's close.
    disconnect(soket, &QTcpSocket::readyRead, this, nullptr);
    m_tamponlar[soket].clear();
    connect(soket, &QTcpSocket::readyRead, soket, [soket] { soket->readAll(); });
    if (!tur.isEmpty()) {
        degisimIsle(soket, tur, degerler);
        return;
    }

    SunucuCevabi cevap = ayarlar;
    const bool kabul = degerler.value(QStringLiteral("PROGRAM")) == kProgramKodu &&
                       gecerliKullaniciAdi(kullanici.value());
    if (kabul) {
        cevap.hata.clear();
    } else {
        cevap = {};
        cevap.hata = kYanlisGiris;
    }
    // A refusal waits a while, so names cannot be tried quickly one after another.
    cevapla(soket, cevapSatiri(cevap).value_or(QByteArray()), !kabul);
}

void GirisSunucusu::degisimIsle(QTcpSocket* soket, const QString& tur, const QHash<QString, QString>& degerler)
{
    const QString bilet = degerler.value(QStringLiteral("BILET"));
    // Nothing of a request that is not the administrator's is looked at further.
    const bool yetkili = degerler.value(QStringLiteral("PROGRAM")) == kProgramKodu && gecerliBilet(bilet) &&
                         imzaDogru(m_degisimAnahtari, degerler);
    if (tur == kDegisimBiletiIstegi) {
        DegisimBileti b;
        if (!yetkili)
            b.hata = kImzasizIstek;
        else if (degisimBiletiVer)
            b = degisimBiletiVer(bilet);
        else
            b.hata = kKabulEtmiyor;
        cevapla(soket, biletCevabiSatiri(b).value_or(QByteArray()), b.bilet.isEmpty());
        return;
    }
    DegisimCevabi c;
    bool gecikmeli = true;
    if (!yetkili) {
        c.hata = kImzasizIstek;
    } else if (!degisimiYap) {
        c.hata = kKabulEtmiyor;
    } else {
        c = degisimDurumu(bilet, tur == kDegisimIstegi);
        gecikmeli = false;
    }
    cevapla(soket, degisimCevabiSatiri(c).value_or(QByteArray()), gecikmeli);
}

DegisimCevabi GirisSunucusu::degisimDurumu(const QString& bilet, bool baslat)
{
    DegisimCevabi c;
    auto it = m_degisimler.find(bilet);
    if (it == m_degisimler.end()) {
        if (!baslat) {
            c.bilinmiyor = true;
            return c;
        }
        it = m_degisimler.insert(bilet, DegisimIsi{++m_sira, false, std::nullopt});
        // Run from the event loop, once this connection's slot has returned.
        QTimer::singleShot(0, this, &GirisSunucusu::siradakiDegisim);
    }
    if (it->sonuc)
        return *it->sonuc;
    c.suruyor = true;
    return c;
}

void GirisSunucusu::siradakiDegisim()
{
    // A switch waits in event loops of its own; one that comes in meanwhile waits its turn.
    if (m_degisimSuruyor)
        return;
    QString bilet;
    quint64 ilk = 0;
    for (auto it = m_degisimler.cbegin(); it != m_degisimler.cend(); ++it)
        if (!it->basladi && (bilet.isEmpty() || it->sira < ilk)) {
            bilet = it.key();
            ilk = it->sira;
        }
    if (bilet.isEmpty())
        return;
    m_degisimler[bilet].basladi = true;
    m_degisimSuruyor = true;
    const QPointer<GirisSunucusu> bu(this);
    DegisimCevabi c;
    if (degisimiYap)
        c = degisimiYap(bilet);
    else
        c.hata = kKabulEtmiyor;
    if (!bu)
        return;
    m_degisimSuruyor = false;
    c.suruyor = c.bilinmiyor = false;
    m_degisimler[bilet].sonuc = c;
    // Outcomes kept beyond the limit go, the oldest first; a switch under way or waiting stays.
    while (m_degisimler.size() > kTutulanDegisimSonucu) {
        auto enEski = m_degisimler.end();
        for (auto it = m_degisimler.begin(); it != m_degisimler.end(); ++it)
            if (it->sonuc && (enEski == m_degisimler.end() || it->sira < enEski->sira))
                enEski = it;
        if (enEski == m_degisimler.end())
            break;
        m_degisimler.erase(enEski);
    }
    QTimer::singleShot(0, this, &GirisSunucusu::siradakiDegisim);
}

void GirisSunucusu::cevapla(QTcpSocket* soket, const QByteArray& satir, bool gecikmeli)
{
    const QByteArray govde = satir + QByteArrayLiteral("\r\n");
    if (!gecikmeli) {
        soket->write(govde);
        return;
    }
    QPointer<QTcpSocket> izle(soket);
    QTimer::singleShot(sinirlar.redGecikmesiMs, this, [izle, govde] {
        if (izle && izle->state() == QAbstractSocket::ConnectedState)
            izle->write(govde);
    });
}

void GirisSunucusu::kapat(QTcpSocket* soket)
{
    if (!m_baglantilar.remove(soket))
        return;
    m_tamponlar.remove(soket);
    soket->disconnect(this);
    soket->abort();
    soket->deleteLater();
}

} // namespace kurs::loginserver
