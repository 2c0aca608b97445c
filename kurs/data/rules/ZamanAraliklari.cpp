/*
 * Turns stored or typed values into times and dates and decides whether two lessons overlap, both
 * in memory and as an SQL condition. SaatDegeri feeds saatAraligi, whose intervals SaatlerCakisir
 * compares; SaatCakismaKosulu states the same rule for the server, so the two must change
 * together.
 */
#include "kurs/data/rules/ZamanAraliklari.h"

#include <cmath>
#include <QDateTime>

namespace kurs::data {

namespace {

constexpr qint64 kGunMilisaniye = 24LL * 60 * 60 * 1000;

// 30.12.1899, the day of the date-time value 0.
const QDate kSifirTarih(1899, 12, 30);

// The time edits' empty value: one whole day, 31.12.1899 00:00 as a date-time.
constexpr double kBosSaat = 1.0;

} // namespace

QTime SaatDegeri(const QVariant& deger)
{
    if (!deger.isValid() || deger.isNull())
        return {};
    switch (deger.typeId()) {
    case QMetaType::QTime:
        return deger.toTime();
    case QMetaType::QDateTime: {
        const QDateTime an = deger.toDateTime();
        if (an == QDateTime(kSifirTarih.addDays(qint64(kBosSaat)), QTime(0, 0)))
            return {};
        return an.time();
    }
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const double gun = deger.toDouble();
        if (gun == kBosSaat)
            return {};
        // Only the fraction of the day counts: 0.4375 gives 37,800,000 ms, which is 10:30. A
        // fraction just under 1 can round up to the full 86,400,000 ms, which QTime rejects; the
        // remainder below turns it into midnight.
        const auto ms = qint64(std::llround((gun - std::floor(gun)) * double(kGunMilisaniye)));
        return QTime::fromMSecsSinceStartOfDay(int(ms % kGunMilisaniye));
    }
    default:
        return deger.toTime();
    }
}

QDate TarihDegeri(const QVariant& deger)
{
    if (!deger.isValid() || deger.isNull())
        return {};
    const QDate tarih = deger.typeId() == QMetaType::QDateTime ? deger.toDateTime().date() : deger.toDate();
    return tarih.isValid() && tarih > kSifirTarih ? tarih : QDate();
}

qint64 SaatAraligi::bitisMs() const
{
    return bitis == QTime(0, 0) ? kGunMilisaniye : bitis.msecsSinceStartOfDay();
}

bool SaatAraligi::bosMu() const
{
    // Equality needs its own test: for 00:00 to 00:00 the end counts as 86,400,000 ms, so the last
    // comparison alone would accept a whole day.
    return !baslangic.isValid() || !bitis.isValid() || baslangic == bitis ||
           baslangic.msecsSinceStartOfDay() >= bitisMs();
}

SaatAraligi saatAraligi(const QVariant& baslangic, const QVariant& bitis)
{
    return {SaatDegeri(baslangic), SaatDegeri(bitis)};
}

bool SaatlerCakisir(const SaatAraligi& a, const SaatAraligi& b)
{
    if (a.bosMu() || b.bosMu())
        return false;
    // Both comparisons are strict: 09:00-10:00 against 10:00-11:00 fails on 36,000,000 <
    // 36,000,000, so adjoining lessons do not clash.
    return a.baslangic.msecsSinceStartOfDay() < b.bitisMs() &&
           b.baslangic.msecsSinceStartOfDay() < a.bitisMs();
}

QString SaatCakismaKosulu(const QString& baslangicSutunu, const QString& bitisSutunu,
                          const QString& baslangicParametresi, const QString& bitisParametresi)
{
    // Both the row's hours and the given ones must be intervals (set, unequal,
    // and the end later or at the midnight that closes the day); an end at
    // 00:00 comes after every start.
    const QString bas = baslangicSutunu, bit = bitisSutunu;
    // The cast gives the parameter a type, which the server cannot derive from a bare IS NOT NULL
    // test.
    const QString pBas = QStringLiteral("CAST(:%1 AS TIME)").arg(baslangicParametresi);
    const QString pBit = QStringLiteral("CAST(:%1 AS TIME)").arg(bitisParametresi);
    const auto aralik = [](const QString& b, const QString& e) {
        return QStringLiteral(" AND %1 IS NOT NULL AND %2 IS NOT NULL AND %1 <> %2"
                              " AND (%2 = TIME '00:00:00' OR %1 < %2)")
            .arg(b, e);
    };
    const auto once = [](const QString& b, const QString& e) {
        return QStringLiteral(" AND (%2 = TIME '00:00:00' OR %1 < %2)").arg(b, e);
    };
    // A null parameter fails its own interval test, so no row matches, just as an empty interval
    // overlaps nothing in SaatlerCakisir.
    return aralik(bas, bit) + aralik(pBas, pBit) + once(bas, pBit) + once(pBas, bit);
}

QVariant SaatParametresi(const QTime& saat)
{
    return saat.isValid() ? QVariant(saat) : QVariant();
}

QString GunAdi(int gunu)
{
    static const char16_t* const kGunler[] = {u"Pazartesi", u"Salı",      u"Çarşamba", u"Perşembe",
                                              u"Cuma",      u"Cumartesi", u"Pazar"};
    return gunu >= 1 && gunu <= 7 ? QString::fromUtf16(kGunler[gunu - 1]) : QString();
}

int DersGunu(const QVariant& dersTarihi, int gunu)
{
    const QDate tarih = TarihDegeri(dersTarihi);
    // Qt counts Monday as 1 and Sunday as 7, the numbering GunAdi expects.
    return tarih.isValid() ? tarih.dayOfWeek() : gunu;
}

} // namespace kurs::data
