#pragma once
// Runs a test in another local time zone (the TZ variable, read again by the
// C library), putting the old one back afterwards. Dates must not move with
// the zone of the computer they are read on.
#include <ctime>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace platform::sheet::testing {

class LocalZone {
  public:
    explicit LocalZone(const char* zone)
        : m_hadZone(qEnvironmentVariableIsSet("TZ")), m_oldZone(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (m_hadZone)
            qputenv("TZ", m_oldZone);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

    static bool available(const char* zone)
    {
        return QFile::exists(QStringLiteral("/usr/share/zoneinfo/") + QString::fromLatin1(zone));
    }

  private:
    bool m_hadZone;
    QByteArray m_oldZone;
};

} // namespace platform::sheet::testing
