#include "kurs/messaging/sms/SmsAktarimKaydi.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kurs::messaging::sms {

namespace {

// The records lie in a folder of their own, beside the hand-over files.
QString kayitYolu(const QString& smsKlasoru, const QString& kimlik)
{
    return QDir(smsKlasoru).filePath(QStringLiteral("Aktarilanlar/") + kimlik + QStringLiteral(".txt"));
}

// "file name" and "time" lines; an unreadable time is the record's own file time.
SmsAktarimi kayitOku(const QString& yol)
{
    SmsAktarimi a;
    QFile f(yol);
    if (f.open(QIODevice::ReadOnly)) {
        const QStringList satirlar = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        a.dosya = QFileInfo(satirlar.value(0).trimmed()).fileName(); // a bare name only
        a.zaman = QDateTime::fromString(satirlar.value(1).trimmed(), Qt::ISODate);
    }
    if (!a.zaman.isValid())
        a.zaman = QFileInfo(yol).lastModified().toUTC();
    return a;
}

} // namespace

QString listeKimligi(const QStringList& satirlar)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(satirlar.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex());
}

std::optional<SmsAktarimi> listeyiTutanAktarim(const QString& smsKlasoru, const QString& kimlik,
                                               const QDateTime& simdi)
{
    const QString yol = kayitYolu(smsKlasoru, kimlik);
    if (!QFileInfo::exists(yol))
        return std::nullopt;
    const SmsAktarimi a = kayitOku(yol);
    const bool dosyaBekliyor = !a.dosya.isEmpty() && QFileInfo::exists(QDir(smsKlasoru).filePath(a.dosya));
    // A time ahead of this desk's clock (another desk's clock runs fast) counts as now.
    const QDateTime zaman = qMin(a.zaman, simdi);
    if (dosyaBekliyor || zaman.secsTo(simdi) < kAyniListeDakikasi * 60)
        return a;
    QFile::remove(yol);
    return std::nullopt;
}

bool aktarimiKaydet(const QString& smsKlasoru, const QString& kimlik, const SmsAktarimi& aktarim)
{
    const QString yol = kayitYolu(smsKlasoru, kimlik);
    if (!QDir().mkpath(QFileInfo(yol).absolutePath()))
        return false;
    QFile f(yol);
    // Made only when missing: of two desks handing the same list over at once, one wins.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const QByteArray icerik =
        (aktarim.dosya + QLatin1Char('\n') + aktarim.zaman.toUTC().toString(Qt::ISODate) + QLatin1Char('\n')).toUtf8();
    if (f.write(icerik) != icerik.size() || !f.flush()) {
        f.remove();
        return false;
    }
    return true;
}

void aktarimKaydiniSil(const QString& smsKlasoru, const QString& kimlik)
{
    QFile::remove(kayitYolu(smsKlasoru, kimlik));
}

} // namespace kurs::messaging::sms
