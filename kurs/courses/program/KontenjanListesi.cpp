/*
 * Builds the text of one SELECT over enrolments from a filter structure; it runs nothing itself.
 * Fixed joins come first, then one " AND" condition for each filter that is set, then an optional
 * sort. The small helpers each return a finished fragment with its own leading space, so the
 * pieces can be joined without a separator.
 */
#include "kurs/courses/program/KontenjanListesi.h"

#include <QStringList>

#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::courses::program {

namespace {

using platform::text::sqlQuoted;

bool kontenjanBos(const QString& metin)
{
    return metin.trimmed().isEmpty();
}

// " AND <sutun> LIKE  (" + '%TEXT%' + ")": a match anywhere, Turkish capitals.
QString icerir(const QString& sutun, const QString& metin)
{
    // arg() works on the fixed part before the user's text is added, so a "%1" typed by the user
    // is not replaced. For GRUP.GRUPADI and "a1" the condition looks for '%A1%'.
    return QStringLiteral(" AND UPPERTR(%1) LIKE  (").arg(sutun) +
           sqlQuoted(QLatin1Char('%') + kurs::data::TurkceBuyukHarf(metin) + QLatin1Char('%')) +
           QLatin1Char(')');
}

QString bayrak(const char* sutun, bool isaretli)
{
    return QStringLiteral(" AND ") + kurs::data::BayrakIfadesi(QStringLiteral("OGRENCI.") + QLatin1String(sutun)) +
           QLatin1Char('=') +
           sqlQuoted(isaretli ? QStringLiteral("1") : QStringLiteral("0"));
}

QString siralama(KontenjanSirasi sira)
{
    // The order must follow KontenjanSirasi, whose value is the index: Ogretmen is 2 and sorts by
    // OGRENCIDERS.OGRETMEN. Yok is -1 and gives no ORDER BY.
    static const char* const kSutunlar[] = {
        "OGRENCI.ADI",     "OGRENCI.SOYADI", "OGRENCIDERS.OGRETMEN", "SINIFKODU.SKODU",
        "DERSLER.DERSADI", "GRUP.GRUPADI",   "OGRENCIDERS.DERSLIK",  "OGRENCIDERS.BASLAMATARIHI",
    };
    const int i = static_cast<int>(sira);
    return i >= 0 && i < 8 ? QStringLiteral(" ORDER BY ") + QLatin1String(kSutunlar[i]) : QString();
}

} // namespace

QString kontenjanListesiSorgusu(const KontenjanFiltresi& f)
{
    // The left joins keep enrolments that lack a group, lesson, class code or student, until a
    // filter on such a joined column drops them.
    QStringList s{
        QStringLiteral("SELECT OGRENCIDERS.*,GRUP.*,DERSLER.*,SINIFKODU.*,OGRENCI.* FROM OGRENCIDERS "),
        QStringLiteral("LEFT JOIN GRUP ON (GRUP.BLGRUPKODU=OGRENCIDERS.BLGRUPKODU) "),
        QStringLiteral("LEFT JOIN DERSLER ON (DERSLER.BLDERSKODU=OGRENCIDERS.BLDERSKODU) "),
        QStringLiteral("LEFT JOIN SINIFKODU ON (SINIFKODU.BLSKKODU=OGRENCIDERS.BLSKKODU) "),
        QStringLiteral("LEFT JOIN OGRENCI ON (OGRENCI.BLOGRKODU=OGRENCIDERS.BLOGRKODU) WHERE "
                       "OGRENCIDERS.BLOGRDERSKODU > 0 "),
    };
    if (!kontenjanBos(f.sinif))
        s << icerir(QStringLiteral("SINIFKODU.SKODU"), f.sinif);
    if (!kontenjanBos(f.grup))
        s << icerir(QStringLiteral("GRUP.GRUPADI"), f.grup);
    if (f.gunu >= 1 && f.gunu <= 7)
        s << QStringLiteral(" AND OGRENCIDERS.GUNU=%1").arg(f.gunu);
    if (f.dersTarihi.isValid())
        s << QStringLiteral(" AND OGRENCIDERS.DERS_TARIHI = ") +
                 sqlQuoted(platform::text::sqlDateLiteral(f.dersTarihi));
    if (!kontenjanBos(f.ogretmen))
        s << icerir(QStringLiteral("OGRENCIDERS.OGRETMEN"), f.ogretmen);
    if (!kontenjanBos(f.dersAdi))
        s << icerir(QStringLiteral("DERSLER.DERSADI"), f.dersAdi);
    // The lesson must lie within the two times: 09:00 and 12:00 keep a lesson from 09:30 to 11:00
    // but not one from 11:00 to 13:00.
    if (f.saat1.isValid())
        s << QStringLiteral(" AND OGRENCIDERS.BASLAMASAATI >= ") +
                 sqlQuoted(f.saat1.toString(QStringLiteral("hh:mm:ss")));
    if (f.saat2.isValid())
        s << QStringLiteral(" AND OGRENCIDERS.BITISSAATI <= ") +
                 sqlQuoted(f.saat2.toString(QStringLiteral("hh:mm:ss")));
    // An unticked flag is a condition too: it asks for '0'. Ticking only kaydiSilinenler therefore
    // finds students with that flag set and the other three not set.
    if (!f.hepsi) {
        s << bayrak("KAYDISILINDI", f.kaydiSilinenler) << bayrak("ISLEMLERIBITTI", f.islemleriBitenler)
          << bayrak("SERTIFIKA_HAK", f.sertifikaAlabilenler) << bayrak("SERTIFIKA_ALDI", f.sertifikaAlanlar);
    }
    s << siralama(f.sira);
    return s.join(QString());
}

} // namespace kurs::courses::program
