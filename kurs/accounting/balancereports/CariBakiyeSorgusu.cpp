/*
 * Builds the account list's SQL as lines of text and wraps those same lines into a totals query.
 * Movements are summed per account in a joined subselect, filter conditions are appended to the
 * open WHERE, and the order line comes last.
 */
#include "kurs/accounting/balancereports/CariBakiyeSorgusu.h"

#include "kurs/accounting/balancereports/SorguParcalari.h"

namespace kurs::accounting::balancereports {

QStringList cariBakiyeSiralamaBasliklari()
{
    return {QStringLiteral("Bil. Cari Kodu"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
            QStringLiteral("Tic. Ünvanı"), QStringLiteral("Grubu")};
}

// Same order as the titles above: the chosen title's index picks the line here.
QStringList cariBakiyeSiralamaSatirlari()
{
    return {QStringLiteral("ORDER BY BLCRKODU"), QStringLiteral("ORDER BY ADI"), QStringLiteral("ORDER BY SOYADI"),
            QStringLiteral("ORDER BY UNVANI"), QStringLiteral("ORDER BY GRUBU")};
}

QStringList CariBakiyeSorgusu(const CariBakiyeFiltresi& f)
{
    const QString d = QString::number(f.ondalik);
    // The balance rounded at the money decimals, so binary residue of the
    // sums neither passes nor fails an amount limit.
    const QString bakiye = QStringLiteral("ABS(ROUND(TOPLAMBORC - TOPLAMALACAK, %1))").arg(d);
    // The LEFT JOIN keeps accounts that have no movements. WHERE already holds one condition, so
    // each later line can simply begin with AND.
    QStringList s{
        QStringLiteral("SELECT  CARI.*, OD.*, %1 AS BAKIYE  FROM CARI").arg(bakiye),
        QStringLiteral(" LEFT JOIN (SELECT BLCARIKODU,"),
        QStringLiteral(" %1 AS TOPLAMBORC,").arg(yanToplami(QStringLiteral("1"), f.ondalik)),
        QStringLiteral(" %1 AS TOPLAMALACAK").arg(yanToplami(QStringLiteral("0"), f.ondalik)),
        // Only the account's own rows: a student or cash-box row with the same key stays out.
        QStringLiteral(" FROM ODEME WHERE KARTTIPI = 'CARI' GROUP BY BLCARIKODU) OD ON  (OD.BLCARIKODU=CARI.BLCRKODU)"),
        QStringLiteral(" WHERE BLCRKODU > 0"),
    };
    anahtarSiniriEkle(s, QStringLiteral("BLCRKODU"), QStringLiteral(" >= "), f.bilKoduBas);
    anahtarSiniriEkle(s, QStringLiteral("BLCRKODU"), QStringLiteral(" <= "), f.bilKoduSon);
    icerirEkle(s, QStringLiteral("ADI"), f.adi);
    icerirEkle(s, QStringLiteral("SOYADI"), f.soyadi);
    icerirEkle(s, QStringLiteral("OZEL_KOD"), f.ozelKod);
    icerirEkle(s, QStringLiteral("UNVANI"), f.ticUnvan);
    icerirEkle(s, QStringLiteral("GRUBU"), f.grubu);
    icerirEkle(s, QStringLiteral("CARI.KAYDEDEN"), f.kaydeden);
    icerirEkle(s, QStringLiteral("CARI.DUZENLEYEN"), f.duzenleyen);
    // Limits test the size of the balance, whichever side it is on: 100 at two decimals gives ">=
    // 100.00", met by a debit or a credit of 150. Zero or less adds no line.
    if (f.enAz > 0)
        s << QStringLiteral(" AND %1 >= %2").arg(bakiye, sqlTutar(f.enAz, f.ondalik));
    if (f.enCok > 0)
        s << QStringLiteral(" AND %1 <= %2").arg(bakiye, sqlTutar(f.enCok, f.ondalik));
    // The plain differences need no further ROUND, since yanToplami has already rounded both sums.
    switch (f.tur) {
    case CariBakiyeTuru::Borc:
        s << QStringLiteral(" AND (TOPLAMBORC - TOPLAMALACAK) > 0");
        break;
    case CariBakiyeTuru::Alacak:
        s << QStringLiteral(" AND (TOPLAMALACAK - TOPLAMBORC) > 0");
        break;
    case CariBakiyeTuru::Sifir:
        s << QStringLiteral(" AND (TOPLAMBORC - TOPLAMALACAK) = 0");
        break;
    case CariBakiyeTuru::Hepsi:
        break;
    }
    const QStringList siralar = cariBakiyeSiralamaSatirlari();
    // An index outside the list falls back to ORDER BY ADI.
    QString sira = siralar.value(f.siralama, siralar.at(1));
    if (f.tersSiralama)
        sira += QStringLiteral(" DESC");
    s << sira;
    return s;
}

// The total balance is the net of both sums, not the sum of the BAKIYE column: one account 100 in
// debit and another 40 in credit give 60, not 140.
QStringList CariBakiyeToplamSorgusu(const QStringList& listeSatirlari, int ondalik)
{
    QStringList s{QStringLiteral("SELECT SUM(TOPLAMBORC)ALTTOPLAMBORC, SUM(TOPLAMALACAK)ALTTOPLAMALACAK, "
                                 "ABS(ROUND(SUM(TOPLAMBORC) - SUM(TOPLAMALACAK), %1))ALTTOPLAMBAKIYE ")
                      .arg(ondalik),
                  QStringLiteral(" FROM (")};
    s << listeSatirlari << QStringLiteral(")");
    return s;
}

} // namespace kurs::accounting::balancereports
