#include "kurs/messaging/sms/SmsGonderici.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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

// The senders started on a list, by the list's content, so that the same list
// is not handed over twice while its first sender still runs.
QHash<QByteArray, qint64>& surenTopluSmsler()
{
    static QHash<QByteArray, qint64> suren;
    return suren;
}

// The sender runs on its own (not a child of the program), so it is looked up
// by its process number; one that has ended but was not yet reaped counts as ended.
bool smsSurecCalisiyor(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray durum = f.readAll();
    const qsizetype kapa = durum.lastIndexOf(')');
    if (kapa < 0 || kapa + 2 >= durum.size())
        return false;
    const char d = durum.at(kapa + 2);
    return d != 'Z' && d != 'X';
}

bool smsGondericiyiCalistir(const QStringList& argumanlar, qint64* pid)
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
        !gonderici.startDetached(pid)) {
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
    return smsGondericiyiCalistir(argumanlar, nullptr);
}

QString topluSmsGonder(const QStringList& satirlar)
{
    const qsizetype numaraSayisi = qMax<qsizetype>(satirlar.size() - 1, 0);
    if (kurs::data::SoruSor(kTopluSmsOnayi.arg(numaraSayisi)) != platform::ui::mrYes)
        return {};
    const QByteArray liste = QCryptographicHash::hash(satirlar.join(QLatin1Char('\n')).toUtf8(),
                                                      QCryptographicHash::Sha256);
    QHash<QByteArray, qint64>& suren = surenTopluSmsler();
    if (const auto o = suren.constFind(liste); o != suren.constEnd()) {
        if (smsSurecCalisiyor(*o)) {
            kurs::data::BilgiMesaji(kAyniListeSuruyor);
            return {};
        }
        suren.erase(o);
    }
    const QString ad = smsAktarimDosyasiYaz(smsKlasoru(), satirlar);
    qint64 pid = 0;
    if (smsGondericiyiCalistir({QStringLiteral("TOPLUSMS"), ad}, &pid)) {
        suren.insert(liste, pid);
        kurs::data::BilgiMesaji(kTopluSmsAktarildi.arg(numaraSayisi).arg(ad));
    }
    return ad;
}

} // namespace kurs::messaging::sms
