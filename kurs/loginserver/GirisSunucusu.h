#pragma once
// The login server of the server installation: answers each client's login
// request with the settings it needs to reach the databases with its own
// server account. It checks no password (the database server does that, by
// SRP), so nothing secret is in its replies.
#include <functional>
#include <optional>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>

#include "kurs/loginserver/GirisProtokolu.h"

class QTcpServer;
class QTcpSocket;

namespace kurs::loginserver {

struct SunucuSinirlari {
    // Longest request line taken, line end included: room for the longest
    // valid request (a 31-character user name and two file names of 255).
    int satirSiniri = 1024;
    // A connection that has not got its answer in this time is closed.
    int zamanAsimiMs = 15000;
    // Connections held at once; a new one beyond this pushes out the oldest.
    int enCokBaglanti = 64;
    // A refused request is answered this much later, so names cannot be tried fast.
    int redGecikmesiMs = 1000;
};

// The same, for a port text that is no port at all.
QString gecersizPortMesaji(const QString& portMetni);

class GirisSunucusu : public QObject {
    Q_OBJECT
  public:
    explicit GirisSunucusu(QObject* parent = nullptr);
    ~GirisSunucusu() override;

    SunucuSinirlari sinirlar;
    // What every accepted request gets (its error text is ignored).
    SunucuCevabi ayarlar;
    // A client's switch of the set it restored (see GirisProtokolu.h); unset: refused.
    // The switch may wait on the database server far longer than a connection
    // lives: it runs as a job of its own, one at a time, from the event loop
    // and never inside a connection's slot, and its outcome is kept for the
    // client to ask for by the ticket.
    // Only requests signed with degisimAnahtari() reach these (see GirisProtokolu.h).
    std::function<DegisimBileti(const QString& bilet)> degisimBiletiVer;
    std::function<DegisimCevabi(const QString& bilet)> degisimiYap;
    // The key a client's requests are signed with; new at each baslat. The
    // server program leaves it on its own attachments to the databases
    // (kurs/backup/IstemciDegisimi.h), where only the administrator reads it.
    QString degisimAnahtari() const { return m_degisimAnahtari; }

    // Stops any earlier listening and listens on the address and port; false
    // (with the reason in hataMetni) when the port cannot be taken.
    bool baslat(const QHostAddress& adres, quint16 port);
    void durdur();
    bool dinliyor() const;
    quint16 port() const;
    QString hataMetni() const;
    // What the administrator is told when baslat failed: which port, why, and what to do.
    QString baslatmaHatasiMesaji(quint16 port) const;
    // Client connections held now.
    int baglantiSayisi() const { return int(m_baglantilar.size()); }

  private:
    struct Baglanti;
    void yeniBaglantilar();
    void veriGeldi(QTcpSocket* soket);
    void isle(QTcpSocket* soket, const QByteArray& satir);
    void degisimIsle(QTcpSocket* soket, const QString& tur, const QHash<QString, QString>& degerler);
    void cevapla(QTcpSocket* soket, const QByteArray& govde, bool gecikmeli);
    void kapat(QTcpSocket* soket);
    // Where the switch of a ticket stands; it starts it when it is not known yet.
    DegisimCevabi degisimDurumu(const QString& bilet, bool baslat);
    void siradakiDegisim();

    struct DegisimIsi {
        quint64 sira = 0;
        bool basladi = false;
        std::optional<DegisimCevabi> sonuc;
    };

    QTcpServer* m_sunucu;
    QHash<QTcpSocket*, quint64> m_baglantilar; // socket -> order of arrival
    QHash<QTcpSocket*, QByteArray> m_tamponlar;
    quint64 m_sira = 0;
    QHash<QString, DegisimIsi> m_degisimler; // by ticket
    bool m_degisimSuruyor = false;
    QString m_degisimAnahtari;
};

} // namespace kurs::loginserver
