#pragma once
// A client's restore asks the server installation's Dado, through its login
// server, to put the restored set in place: the client cannot rename files
// on the server's disk.
#include <QString>

#include "kurs/backup/YedekIsi.h"

namespace kurs::loginserver {

// How long a client waits for the server installation's answer to a switch.
inline constexpr int kDegisimYanitiMs = 60000;
// How often it asks, meanwhile, whether the switch is done.
inline constexpr int kDegisimSorguAraligiMs = 500;

class GirisSunucusuDegisimi : public kurs::backup::UzakDegisim {
  public:
    GirisSunucusuDegisimi(QString host, quint16 port, int zamanAsimiMs = kDegisimYanitiMs,
                          int sorguAraligiMs = kDegisimSorguAraligiMs)
        : m_host(std::move(host)), m_port(port), m_zamanAsimiMs(zamanAsimiMs), m_sorguAraligiMs(sorguAraligiMs)
    {
    }
    QString biletAl(const std::function<kurs::backup::SunucuProgrami()>& sunucuProgrami, QString& hata) override;
    QList<qint64> kendiBaglantilari() const override { return m_baglantilar; }
    kurs::backup::DegisimSonucu degistir(const QString& bilet) override;

  private:
    QString m_host;
    quint16 m_port;
    int m_zamanAsimiMs;
    int m_sorguAraligiMs;
    QString m_anahtar;
    QList<qint64> m_baglantilar;
};

} // namespace kurs::loginserver
