/*
 * Builds the account/student report straight from the movement rows, grouped by key and kind.
 * Filter conditions act on single movements before grouping, while the side conditions use
 * correlated subselects to look at the owner's whole balance. The totals query wraps the finished
 * list lines.
 */
#include "kurs/accounting/balancereports/CariOgrenciBakiyeSorgusu.h"

#include "kurs/accounting/balancereports/SorguParcalari.h"

namespace kurs::accounting::balancereports {

namespace {

// The owner's whole balance on one side, over all its own movements.
QString sahipToplami(const QString& tutarTuru, int ondalik)
{
    // COALESCE makes rows with a NULL kind match each other; a plain NULL = NULL would not be true
    // and the sum would find no rows.
    return QStringLiteral("(SELECT %1 FROM ODEME OD WHERE OD.BLCARIKODU=ODEME.BLCARIKODU"
                          " AND COALESCE(OD.KARTTIPI,'')=COALESCE(ODEME.KARTTIPI,''))")
        .arg(yanToplami(tutarTuru, ondalik));
}

} // namespace

QStringList cariOgrenciSiralamaBasliklari()
{
    return {QStringLiteral("Bil. Kodu"), QStringLiteral("Adı"), QStringLiteral("Soyadı")};
}

QStringList cariOgrenciSiralamaSatirlari()
{
    return {QStringLiteral("ORDER BY BLCARIKODU"), QStringLiteral("ORDER BY ADI"), QStringLiteral("ORDER BY SOYADI")};
}

QStringList CariOgrenciBakiyeKosullari(const CariOgrenciBakiyeFiltresi& f)
{
    QStringList s;
    if (f.grup == OdemeGrubu::CariKartlar)
        s << QStringLiteral(" AND KARTTIPI='CARI'");
    else if (f.grup == OdemeGrubu::Ogrenciler)
        s << QStringLiteral(" AND KARTTIPI='KURSIYER'");
    anahtarSiniriEkle(s, QStringLiteral("ODEME.BLCARIKODU"), QStringLiteral(">="), f.bilKoduBas);
    anahtarSiniriEkle(s, QStringLiteral("ODEME.BLCARIKODU"), QStringLiteral("<="), f.bilKoduSon);
    icerirEkle(s, QStringLiteral("ODEME.ADI"), f.adi);
    icerirEkle(s, QStringLiteral("ODEME.SOYADI"), f.soyadi);
    // With 300 debit and 120 credit, debit minus credit is 180, so the owner passes Borc and fails
    // Alacak. Hepsi adds no line.
    const QString borc = sahipToplami(QStringLiteral("1"), f.ondalik);
    const QString alacak = sahipToplami(QStringLiteral("0"), f.ondalik);
    if (f.tur == SahipBakiyeTuru::Borc)
        s << QStringLiteral(" AND %1 - %2 > 0").arg(borc, alacak);
    else if (f.tur == SahipBakiyeTuru::Alacak)
        s << QStringLiteral(" AND %1 - %2 > 0").arg(alacak, borc);
    return s;
}

QStringList CariOgrenciBakiyeSorgusu(const CariOgrenciBakiyeFiltresi& f)
{
    // Only key and kind are grouped, so the names need an aggregate; MAX picks one value where the
    // movements differ.
    QStringList s{QStringLiteral("SELECT BLCARIKODU,KARTTIPI,MAX(ADI)ADI,MAX(SOYADI)SOYADI,"),
                  QStringLiteral("(%1)AS BORC,").arg(yanToplami(QStringLiteral("1"), f.ondalik)),
                  QStringLiteral("(%1)AS ALACAK").arg(yanToplami(QStringLiteral("0"), f.ondalik)),
                  QStringLiteral(" FROM ODEME"), QStringLiteral(" WHERE ODEME.BLCARIKODU > 0")};
    // The conditions must stand between WHERE and GROUP BY, as each continues the WHERE with AND.
    s << CariOgrenciBakiyeKosullari(f);
    s << QStringLiteral(" GROUP BY BLCARIKODU,KARTTIPI");
    const QStringList siralar = cariOgrenciSiralamaSatirlari();
    // An index outside the list falls back to the key order.
    QString sira = siralar.value(f.siralama, siralar.at(0));
    if (f.tersSiralama)
        sira += QStringLiteral(" DESC");
    s << sira;
    return s;
}

QStringList CariOgrenciBakiyeToplamSorgusu(const QStringList& listeSatirlari)
{
    // Over the listed rows themselves: the cash-box rows (key -1) and anything
    // else the list leaves out stay out of the total too.
    QStringList s{QStringLiteral("SELECT SUM(BORC) AS BORC, SUM(ALACAK) AS ALACAK FROM (")};
    s << listeSatirlari << QStringLiteral(")");
    return s;
}

} // namespace kurs::accounting::balancereports
