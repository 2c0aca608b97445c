/*
 * Turns the report's filter values into the text of one select statement and touches no database.
 * IslemTuruKosulu makes a string of AND conditions, one for each filter that holds a value, and
 * IslemTuruSorgusu pastes that same string into both sum subselects. The outer select over ODEME
 * carries no condition, so a type stays a row of the result even when the filter leaves nothing to
 * sum; its sums are then null.
 */
#include "kurs/accounting/typereport/IslemTuruSorgusu.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"

namespace kurs::accounting::typereport {

namespace {

const QString kSatirSonu = QStringLiteral("\r\n");

// A typed text as the conditions compare it: Turkish upper case, quoted.
QString Q(const QString& metin)
{
    return kurs::data::Tirnakla(kurs::data::TurkceBuyukHarf(metin), false);
}

bool bosMu(const QString& metin)
{
    return metin.isEmpty() || metin == QLatin1String(" ");
}

// A key of the range: only a text that is a whole number counts.
bool anahtar(const QString& metin, qint64& deger)
{
    bool tamam = false;
    // toLongLong also refuses a number beyond 64 bits, so 99999999999999999999 adds no condition,
    // just as 7a adds none.
    deger = metin.trimmed().toLongLong(&tamam);
    return tamam;
}

QString grupKosulu(OdemeGrubu grup)
{
    switch (grup) {
    case OdemeGrubu::CariKartlar:
        return QStringLiteral(" AND KARTTIPI = 'CARI'");
    case OdemeGrubu::Ogrenciler:
        return QStringLiteral(" AND KARTTIPI = 'KURSIYER'");
    case OdemeGrubu::Kasa:
        return QStringLiteral(" AND KARTTIPI = 'KASA'");
    case OdemeGrubu::Hepsi:
        break;
    }
    return {};
}

QString toplamSorgusu(const QString& takma, const char* taraf, const QString& kosul)
{
    // The subselect is tied to the outer row by the upper-cased type, so Nakit and NAKİT fall into
    // one sum. The columns in kosul carry no table name and bind to the inner table, which lets
    // both sides share one text.
    return QStringLiteral(" (SELECT SUM(COALESCE(TUTAR,0)) FROM ODEME ") + takma + QStringLiteral(" WHERE ") +
           takma + QStringLiteral(".TUTARTURU = '") + QLatin1String(taraf) +
           QStringLiteral("' AND UPPERTR(") + takma + QStringLiteral(".ISLEMTURU)=UPPERTR(ODEME.ISLEMTURU)") +
           kosul + QLatin1Char(')');
}

} // namespace

QString IslemTuruKosulu(const IslemTuruFiltresi& f)
{
    QString k;
    const auto ekle = [&k](const QString& parca) { k += parca + kSatirSonu; };
    qint64 kod = 0;
    if (anahtar(f.kod1, kod))
        ekle(QStringLiteral(" AND BLCARIKODU >= ") + QString::number(kod));
    if (anahtar(f.kod2, kod))
        ekle(QStringLiteral(" AND BLCARIKODU <= ") + QString::number(kod));
    // The percent sign is added before quoting so that it ends up inside the literal: tak becomes
    // 'TAK%'.
    if (!bosMu(f.ozelKod))
        ekle(QStringLiteral(" AND UPPERTR(OZELKODU) LIKE (") + Q(f.ozelKod + QLatin1Char('%')) +
             QLatin1Char(')'));
    if (!f.evrakNo.isEmpty())
        ekle(QStringLiteral(" AND UPPERTR(EVRAKNO) LIKE (") + Q(f.evrakNo + QLatin1Char('%')) +
             QLatin1Char(')'));
    if (!bosMu(f.kasaAdi))
        ekle(QStringLiteral(" AND UPPERTR(KASA_ADI) = ") + Q(f.kasaAdi));
    if (!f.islemTurleri.isEmpty()) {
        QStringList turler;
        for (const QString& tur : f.islemTurleri)
            turler << Q(tur);
        ekle(QStringLiteral(" AND UPPERTR(ISLEMTURU) in (") + turler.join(QLatin1Char(',')) +
             QLatin1Char(')'));
    }
    // Both bounds are inclusive, and an invalid date leaves its side open.
    if (f.tarih1.isValid())
        ekle(QStringLiteral(" AND TARIH >= ") + Q(kurs::data::SqlTarihMetni(f.tarih1)));
    if (f.tarih2.isValid())
        ekle(QStringLiteral(" AND TARIH <= ") + Q(kurs::data::SqlTarihMetni(f.tarih2)));
    const QString grup = grupKosulu(f.grup);
    if (!grup.isEmpty())
        ekle(grup);
    return k;
}

QStringList IslemTuruSorgusu(const IslemTuruFiltresi& filtre)
{
    const QString kosul = IslemTuruKosulu(filtre);
    return {QStringLiteral("SELECT UPPERTR(ODEME.ISLEMTURU) AS ISLEMTURU,"),
            toplamSorgusu(QStringLiteral("ODBORC"), "0", kosul) + QStringLiteral(" AS BORC, "),
            toplamSorgusu(QStringLiteral("ODALACAK"), "1", kosul) + QStringLiteral(" AS ALACAK FROM ODEME"),
            QStringLiteral(" GROUP BY UPPERTR(ODEME.ISLEMTURU)")};
}

} // namespace kurs::accounting::typereport
