/*
 * Turns the choices made on the teacher forms into SQL text, one clause per list entry. Each query
 * starts with a fixed WHERE condition, so every later filter can simply add a line beginning with
 * AND, and an unset filter adds nothing. Typed text is capitalised by Turkish rules here and
 * quoted, to be compared with columns passed through UPPERTR on the server.
 */
#include "kurs/teachers/OgretmenSorgulari.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::teachers {

using platform::text::sqlQuoted;

namespace {

QString buyuk(const QString& metin)
{
    return kurs::data::TurkceBuyukHarf(metin);
}

// Matches the text anywhere in the column: "kaya" becomes '%KAYA%'.
QString icerir(const QString& metin)
{
    return sqlQuoted(QLatin1Char('%') + buyuk(metin) + QLatin1Char('%'));
}

// A key limit holds only when it is a whole number.
bool tamSayiMi(const QString& metin)
{
    // " 42 " passes because it is trimmed first; an empty text or "12a" fails, and the caller then
    // leaves that limit out.
    bool tamam = false;
    metin.trimmed().toLongLong(&tamam);
    return tamam;
}

QString saatMetni(const QTime& t)
{
    return sqlQuoted(t.toString(QStringLiteral("HH:mm:ss")));
}

} // namespace

QStringList OgretmenAramaSorgusu(const OgretmenAramaSecimi& secim)
{
    // The key condition also guarantees a WHERE for the search line to extend, so an empty search
    // text lists all teachers with a positive key.
    QStringList satirlar{QStringLiteral("SELECT * FROM ") + secim.tablo,
                         QStringLiteral("WHERE ") + secim.anahtar + QStringLiteral(">0")};
    if (!secim.aramaMetni.isEmpty()) {
        // The spacing differs by column only in the text; the query means the same.
        const QString bosluk =
            secim.sutun == QLatin1String("ADI") ? QStringLiteral(")     LIKE (") : QStringLiteral(")  LIKE (");
        satirlar << QStringLiteral(" AND UPPERTR(") + secim.sutun + bosluk + icerir(secim.aramaMetni) +
                        QLatin1Char(')');
    }
    satirlar << QStringLiteral("ORDER BY ") + secim.sutun;
    return satirlar;
}

QStringList OgretmenDersSorgusu(const OgretmenDersFiltresi& f)
{
    // Lesson rows hold the teacher as a name, not a key, so the join compares it with first name,
    // one space and surname. The coalesce turns a missing name into 0, which equals no such pair.
    QStringList s{QStringLiteral("SELECT O.*,OD.* FROM OGRETMEN O, OGRENCIDERS OD"),
                  QStringLiteral("WHERE UPPERTR(coalesce(OD.OGRETMEN,0)) = UPPERTR(O.ADI)||") +
                      sqlQuoted(QStringLiteral(" ")) + QStringLiteral("||UPPERTR(O.SOYADI) ")};
    if (tamSayiMi(f.blkodu1))
        s << QStringLiteral(" AND O.BLOGRETKODU >= ") + QString::number(f.blkodu1.trimmed().toLongLong());
    if (tamSayiMi(f.blkodu2))
        s << QStringLiteral(" AND O.BLOGRETKODU <= ") + QString::number(f.blkodu2.trimmed().toLongLong());
    const auto benzer = [&s](const QString& metin, const char* sutun) {
        if (!metin.isEmpty())
            s << QStringLiteral(" AND UPPERTR(") + QLatin1String(sutun) + QStringLiteral(") LIKE(") + icerir(metin) +
                     QLatin1Char(')');
    };
    benzer(f.adi, "ADI");
    benzer(f.soyadi, "SOYADI");
    benzer(f.brans, "BRANSI");
    const QString dersler[] = {f.ders1, f.ders2, f.ders3};
    // Each lesson box searches its own column from the start of the name: "mat" in the second box
    // gives UPPERTR(DERS2) LIKE('MAT%').
    for (int i = 0; i < 3; ++i)
        if (!dersler[i].trimmed().isEmpty())
            s << QStringLiteral(" AND UPPERTR(DERS%1) LIKE(").arg(i + 1) +
                     sqlQuoted(buyuk(dersler[i]) + QLatin1Char('%')) + QLatin1Char(')');
    if (!f.ogrenim.isEmpty())
        s << QStringLiteral(" AND OGRENIM LIKE(") + icerir(f.ogrenim) + QLatin1Char(')');
    benzer(f.mezunOkul, "MEZUNIYET");
    benzer(f.aciklama, "ACIKLAMA");
    // Class, lesson and group must match as a whole, unlike the contains search above; blank text
    // sets no condition.
    const auto esit = [&s](const QString& metin, const char* sutun) {
        if (!metin.trimmed().isEmpty())
            s << QStringLiteral(" AND UPPERTR(") + QLatin1String(sutun) + QStringLiteral(") = ") +
                     sqlQuoted(buyuk(metin));
    };
    esit(f.sinif, "OD.SINIFKODU");
    esit(f.ders, "OD.DERSADI");
    esit(f.grup, "OD.GRUPADI");
    // Both ends count, and either may be missing, which leaves that side open.
    if (!f.tarih1.isNull())
        s << QStringLiteral(" AND OD.DERS_TARIHI >= ") + sqlQuoted(kurs::data::SqlTarihMetni(f.tarih1));
    if (!f.tarih2.isNull())
        s << QStringLiteral(" AND OD.DERS_TARIHI <= ") + sqlQuoted(kurs::data::SqlTarihMetni(f.tarih2));
    // The lesson must lie wholly inside the window: with 09:00 to 12:00, one from 08:30 to 10:00
    // is left out.
    if (!f.saat1.isNull())
        s << QStringLiteral(" AND OD.BASLAMASAATI >= ") + saatMetni(f.saat1);
    if (!f.saat2.isNull())
        s << QStringLiteral(" AND OD.BITISSAATI <= ") + saatMetni(f.saat2);
    if (!f.ogretmen.trimmed().isEmpty())
        s << QStringLiteral(" AND (UPPERTR(ADI||") + sqlQuoted(QStringLiteral(" ")) +
                 QStringLiteral("||SOYADI)) LIKE(") + sqlQuoted(buyuk(f.ogretmen.trimmed()) + QLatin1Char('%')) +
                 QLatin1Char(')');
    static const char* const siralar[] = {"ORDER BY O.BLOGRETKODU", "ORDER BY ADI",
                                          "ORDER BY SOYADI",        "ORDER BY OD.SINIFKODU",
                                          "ORDER BY OD.DERSADI",    "ORDER BY OD.DERS_TARIHI,OD.GUNU,OD.BASLAMASAATI"};
    // Without a valid choice, such as the default -1, there is no ORDER BY, so the descending flag
    // must be skipped too or the SQL would be broken.
    if (f.sira >= 0 && f.sira < 6) {
        s << QLatin1String(siralar[f.sira]);
        if (f.ters)
            s << QStringLiteral(" DESC");
    }
    return s;
}

QStringList DersDurumSorgusu()
{
    // Grouping by the capitalised name counts "Fizik" and "FİZİK" as one lesson. TF_DersDurumF
    // reads the two columns as UPPERTR and COUNT, so an alias here would need a change there.
    return {QStringLiteral("SELECT UPPERTR(DERSADI),COUNT(*) FROM OGRENCIDERS D,OGRENCI O"),
            QStringLiteral("WHERE O.BLOGRKODU=D.BLOGRKODU"), QStringLiteral("AND O.KAYDISILINDI<>'1'"),
            QStringLiteral("GROUP BY UPPERTR(DERSADI)"), QStringLiteral("ORDER BY UPPERTR(DERSADI)")};
}

QString DersDurumToplamMetni(qint64 toplam)
{
    return QStringLiteral("Toplam : ") + QString::number(toplam) + QStringLiteral("       ");
}

} // namespace kurs::teachers
