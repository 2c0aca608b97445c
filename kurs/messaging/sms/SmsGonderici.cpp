#include "kurs/messaging/sms/SmsGonderici.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/messaging/sms/SmsAktarimKaydi.h"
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

bool smsGondericiyiCalistir(const QStringList& argumanlar)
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
    return smsGondericiyiCalistir(argumanlar);
}

QString topluSmsGonder(const QStringList& satirlar)
{
    const qsizetype numaraSayisi = qMax<qsizetype>(satirlar.size() - 1, 0);
    if (kurs::data::SoruSor(kTopluSmsOnayi.arg(numaraSayisi)) != platform::ui::mrYes)
        return {};
    const QString klasor = smsKlasoru();
    const QString kimlik = listeKimligi(satirlar);
    const auto reddet = [](const SmsAktarimi& a) {
        kurs::data::BilgiMesaji(
            kAyniListeAktarildi.arg(a.zaman.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")), a.dosya)
                .arg(kAyniListeDakikasi));
        return QString();
    };
    if (const auto onceki = listeyiTutanAktarim(klasor, kimlik, QDateTime::currentDateTimeUtc()))
        return reddet(*onceki);
    const QString ad = smsAktarimDosyasiYaz(klasor, satirlar);
    const SmsAktarimi aktarim{ad, QDateTime::currentDateTimeUtc()};
    if (!aktarimiKaydet(klasor, kimlik, aktarim)) {
        // Another desk handed the same list over meanwhile: this file goes nowhere. A record that
        // could not be written at all (a read-only or full folder) holds no list back.
        if (const auto baskasi = listeyiTutanAktarim(klasor, kimlik, aktarim.zaman)) {
            QFile::remove(QDir(klasor).filePath(ad));
            return reddet(*baskasi);
        }
    }
    if (!smsGondericiyiCalistir({QStringLiteral("TOPLUSMS"), ad})) {
        aktarimKaydiniSil(klasor, kimlik); // nothing was handed over; the file stays
        return ad;
    }
    kurs::data::BilgiMesaji(kTopluSmsAktarildi.arg(numaraSayisi).arg(ad));
    return ad;
}

} // namespace kurs::messaging::sms
