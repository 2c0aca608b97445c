#include "kurs/messaging/sms/SmsGonderici.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/messaging/sms/SmsMesaji.h"
#include "platform/files/IniFile.h"

namespace kurs::messaging::sms {

namespace {

const QString kBolum = QStringLiteral("SMS");
const QString kAnahtar = QStringLiteral("Program");

QString ayarDosyasi()
{
    return kurs::data::IniDizini() + kSmsAyarDosyasi;
}

} // namespace

QString smsGondericiYolu()
{
    const platform::files::IniFile ini(ayarDosyasi());
    const QString yol = ini.readString(kBolum, kAnahtar).trimmed();
    if (yol.isEmpty())
        return kurs::data::ProgramDizini() + QStringLiteral("telkavo.exe");
    return QFileInfo(yol).isAbsolute() ? QDir::cleanPath(yol) : QString();
}

void smsGondericiYoluYaz(const QString& yol)
{
    platform::files::IniFile ini(ayarDosyasi());
    ini.writeString(kBolum, kAnahtar, yol);
    ini.save();
}

QString smsKlasoru()
{
    return kurs::data::kurulumKoku().path(platform::files::InstallRoot::Folder::Sms) + QLatin1Char('/');
}

bool smsGondericiBaslat(const QStringList& argumanlar)
{
    const QString yol = smsGondericiYolu();
    const QFileInfo bilgi(yol);
    // The hand-over file is named without a folder, so the sender runs in the
    // SMS folder whatever folder the program was started from.
    QProcess gonderici;
    gonderici.setProgram(yol);
    gonderici.setArguments(argumanlar);
    gonderici.setWorkingDirectory(smsKlasoru());
    if (yol.isEmpty() || !bilgi.isFile() || !bilgi.isExecutable() || !QDir().mkpath(smsKlasoru()) ||
        !gonderici.startDetached()) {
        kurs::data::BilgiMesaji(kGondericiBulunamadi);
        return false;
    }
    return true;
}

QString topluSmsGonder(const QStringList& satirlar)
{
    const QString ad = smsAktarimDosyasiYaz(smsKlasoru(), satirlar);
    smsGondericiBaslat({QStringLiteral("TOPLUSMS"), ad});
    return ad;
}

} // namespace kurs::messaging::sms
