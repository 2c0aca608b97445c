/*
 * Decides whether an automatic backup is due and remembers the last one in a small text file.
 * otomatikYedekKontrol drives it: yedekZamaniGeldiMi reads the stored date through deger, the
 * caller's function does the backup, and sonYedegiYaz stores the new date through yaz. The stored
 * time plays no part in the decision.
 */
#include "kurs/backup/YedekZamani.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "platform/files/AtomicFile.h"
#include "platform/text/Cp1254.h"

namespace kurs::backup {

namespace {

const QString kTarihAnahtari = QStringLiteral("SonYedekTarihi");
const QString kSaatAnahtari = QStringLiteral("SonYedekSaati");
const QString kYedekTarihBicimi = QStringLiteral("dd.MM.yyyy");

bool yaz(const QString& dosya, const QString& tarih, const QString& saat)
{
    const QString text = kTarihAnahtari + QLatin1Char('=') + tarih + QStringLiteral("\r\n") + kSaatAnahtari +
                         QLatin1Char('=') + saat + QStringLiteral("\r\n");
    return platform::files::writeFileAtomically(dosya, platform::text::toCp1254(text));
}

// The first line with the key wins, whatever its letter case. A file that cannot be opened and a
// missing key both give an empty string, which the caller then treats as an unreadable date.
QString deger(const QString& dosya, const QString& anahtar)
{
    QFile file(dosya);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = platform::text::fromCp1254(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Trimming also takes off the CR that splitting at LF leaves.
        line = line.trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(anahtar, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

} // namespace

int yedekAraligi(int yedekTuru)
{
    switch (yedekTuru) {
    case 1: return 7;
    case 2: return 30;
    default: return 1;
    }
}

bool yedekZamaniGeldiMi(const QString& durumDosyasi, int yedekTuru, const QDate& bugun)
{
    if (!QFileInfo::exists(durumDosyasi)) {
        // "0" does not parse as a date, so the backup stays due at later checks until one
        // succeeds.
        yaz(durumDosyasi, QStringLiteral("0"), QStringLiteral("0"));
        return true;
    }
    QDate son = QDate::fromString(deger(durumDosyasi, kTarihAnahtari), kYedekTarihBicimi);
    if (!son.isValid())
        son = QDate(1899, 12, 31);
    // Whole calendar days count, not hours: with a weekly backup last made on 01.05.2024, 07.05
    // gives 6 and is not due, 08.05 gives 7 and is. A stored date in the future gives a negative
    // count, so nothing is due.
    return son.daysTo(bugun) >= yedekAraligi(yedekTuru);
}

bool sonYedegiYaz(const QString& durumDosyasi, const QDateTime& an)
{
    return yaz(durumDosyasi, an.date().toString(kYedekTarihBicimi), an.time().toString(QStringLiteral("HH:mm:ss")));
}

std::optional<OtoYedekSonucu> otomatikYedekKontrol(bool otoYedek, int yedekTuru, const QString& durumDosyasi,
                                                   const QDateTime& simdi,
                                                   const std::function<OtoYedekSonucu()>& yedekle)
{
    // The switch is tested first, so with automatic backups off the state file is not even
    // created.
    if (!otoYedek || !yedekZamaniGeldiMi(durumDosyasi, yedekTuru, simdi.date()))
        return std::nullopt;
    OtoYedekSonucu sonuc = yedekle();
    // A failed backup leaves the old date in place, so the next check finds it due again. The date
    // stored is that of the check, not of the backup's end.
    if (sonuc.basarili && !sonYedegiYaz(durumDosyasi, simdi)) {
        sonuc.basarili = false;
        sonuc.mesaj = QString::fromUtf8("Yedekleme yapıldı, ancak %1 dosyasına yazılamadı.").arg(durumDosyasi);
    }
    return sonuc;
}

} // namespace kurs::backup
