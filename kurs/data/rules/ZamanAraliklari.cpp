#include "kurs/data/rules/ZamanAraliklari.h"

#include <cmath>
#include <QDateTime>

namespace kurs::data {

namespace {

constexpr qint64 kGunMilisaniye = 24LL * 60 * 60 * 1000;

// 30.12.1899, the day of the date-time value 0.
const QDate kSifirTarih(1899, 12, 30);

QTime saatOlarak(const QTime& t)
{
    return t.isValid() && t.msecsSinceStartOfDay() > 0 ? t : QTime();
}

} // namespace

QTime SaatDegeri(const QVariant& deger)
{
    if (!deger.isValid() || deger.isNull())
        return {};
    switch (deger.typeId()) {
    case QMetaType::QTime:
        return saatOlarak(deger.toTime());
    case QMetaType::QDateTime:
        return saatOlarak(deger.toDateTime().time());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const double gun = deger.toDouble();
        const auto ms = qint64(std::llround((gun - std::floor(gun)) * double(kGunMilisaniye)));
        return ms <= 0 || ms >= kGunMilisaniye ? QTime() : QTime::fromMSecsSinceStartOfDay(int(ms));
    }
    default:
        return saatOlarak(deger.toTime());
    }
}

QDate TarihDegeri(const QVariant& deger)
{
    if (!deger.isValid() || deger.isNull())
        return {};
    const QDate tarih = deger.typeId() == QMetaType::QDateTime ? deger.toDateTime().date() : deger.toDate();
    return tarih.isValid() && tarih > kSifirTarih ? tarih : QDate();
}

bool SaatAraligi::bosMu() const
{
    return !baslangic.isValid() || !bitis.isValid() || !(baslangic < bitis);
}

SaatAraligi saatAraligi(const QVariant& baslangic, const QVariant& bitis)
{
    return {SaatDegeri(baslangic), SaatDegeri(bitis)};
}

bool SaatlerCakisir(const SaatAraligi& a, const SaatAraligi& b)
{
    if (a.bosMu() || b.bosMu())
        return false;
    return a.baslangic < b.bitis && b.baslangic < a.bitis;
}

QString SaatCakismaKosulu(const QString& baslangicSutunu, const QString& bitisSutunu,
                          const QString& baslangicParametresi, const QString& bitisParametresi)
{
    // Both the row's hours and the given ones must be intervals (set, and the end later).
    return QStringLiteral(" AND %1 > TIME '00:00:00' AND %1 < %2"
                          " AND CAST(:%3 AS TIME) > TIME '00:00:00' AND CAST(:%3 AS TIME) < CAST(:%4 AS TIME)"
                          " AND %1 < CAST(:%4 AS TIME) AND CAST(:%3 AS TIME) < %2")
        .arg(baslangicSutunu, bitisSutunu, baslangicParametresi, bitisParametresi);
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
    return tarih.isValid() ? tarih.dayOfWeek() : gunu;
}

} // namespace kurs::data
