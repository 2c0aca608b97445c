/*
 * Decides whether a valid date is odd enough to ask about, and words the question. Each kind of
 * date has its own test against dayanak; distances are counted in completed years by tamYil, which
 * needs the earlier date first.
 */
#include "kurs/components/edits/TarihSorusu.h"

namespace kurs::components {

namespace {

QString yazi(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Whole years from one date to a later one.
int tamYil(const QDate& once, const QDate& sonra)
{
    // A year not yet completed is taken off: 17.09.2020 to 16.09.2022 is 2 - 1 = 1, and one day
    // later it is 2.
    int yil = sonra.year() - once.year();
    if (sonra.month() < once.month() || (sonra.month() == once.month() && sonra.day() < once.day()))
        --yil;
    return yil;
}

const QString kDogruMu = QStringLiteral(" Tarih doğru mu?");

} // namespace

QString tarihSorusu(TarihTuru tur, const QDate& tarih, const QDate& dayanak)
{
    // An invalid date on either side raises no question; refusing it is left to the reader of the
    // text.
    if (!tarih.isValid() || !dayanak.isValid())
        return {};
    switch (tur) {
    case TarihTuru::DersTarihi: {
        // The two dates are put in order first, so the years are never negative and one limit
        // serves both past and future.
        const bool once = tarih < dayanak;
        const int yil = once ? tamYil(tarih, dayanak) : tamYil(dayanak, tarih);
        if (yil < kDersTarihiYilPayi)
            return {};
        return QStringLiteral("'%1' bugünden %2 yıl %3.").arg(yazi(tarih)).arg(yil).arg(once ? QStringLiteral("önce") : QStringLiteral("sonra")) +
               kDogruMu;
    }
    case TarihTuru::BitisTarihi:
        if (tarih < dayanak)
            return QStringLiteral("Bitiş tarihi '%1', ders tarihinden ('%2') önce.").arg(yazi(tarih), yazi(dayanak)) +
                   kDogruMu;
        // From 01.09.2025, an end on 31.08.2030 is 4 whole years and passes; 01.09.2030 is 5 and
        // is asked about.
        if (const int yil = tamYil(dayanak, tarih); yil >= kBitisTarihiYilPayi)
            return QStringLiteral("Bitiş tarihi '%1', ders tarihinden ('%2') %3 yıl sonra.")
                       .arg(yazi(tarih), yazi(dayanak))
                       .arg(yil) +
                   kDogruMu;
        return {};
    case TarihTuru::DogumTarihi:
        // Today itself passes as a birth date.
        if (tarih > dayanak)
            return QStringLiteral("Doğum tarihi '%1' bugünden sonra.").arg(yazi(tarih)) + kDogruMu;
        return {};
    }
    return {};
}

} // namespace kurs::components
