/*
 * Builds the SELECT texts behind two invoice lists from their filter structs and runs nothing
 * itself. Each query starts with a fixed part that already holds a WHERE; the helpers then append
 * an AND line for each filter that is filled in, and the order clause comes last. Sort captions
 * and sort lines are parallel lists tied together by index, so they must be changed together. Some
 * lines have no leading space, so whoever joins them must put a line break or a space between
 * them.
 */
#include "kurs/accounting/invoicelists/FaturaSorgulari.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/text/Utf8.h"

namespace kurs::accounting::invoicelists {

namespace {

using platform::text::U;

// {T}: the text upper-cased by the Turkish rules, quoted.
QString buyukTirnakli(const QString& metin)
{
    return kurs::data::Tirnakla(kurs::data::TurkceBuyukHarf(metin), false);
}

// " AND UPPERTR(<column>) LIKE('%{T}%')": both sides upper-cased the Turkish way.
void icindeGecen(QStringList& s, const QString& sutun, const QString& metin)
{
    // Only an empty text is skipped; a text of spaces counts as something to search for.
    if (metin.isEmpty())
        return;
    s << QStringLiteral(" AND UPPERTR(") + sutun + QStringLiteral(") LIKE(") +
             buyukTirnakli(QLatin1Char('%') + metin + QLatin1Char('%')) + QLatin1Char(')');
}

void anahtarAraligi(QStringList& s, const QString& sutun, const QString& isaret, const QString& metin)
{
    // The parsed number is written and not the typed text: " 42 " with ">=" ends in ">=42", and a
    // text that is no number sets no bound.
    if (const auto anahtar = anahtarDegeri(metin))
        s << QStringLiteral(" AND ") + sutun + isaret + QString::number(*anahtar);
}

void tarih(QStringList& s, const QString& sutun, const QString& isaret, const QDate& gun)
{
    // An invalid date means no bound, so either end of a date range can stay open.
    if (gun.isValid())
        s << QStringLiteral(" AND ") + sutun + isaret +
                 kurs::data::Tirnakla(kurs::data::SqlTarihMetni(gun), false);
}

// " AND <ifade>='1'" for the first item, "='0'" for the second, nothing for "Hepsi".
void uclu(QStringList& s, UcluSecim secim, const QString& ifade)
{
    if (secim == UcluSecim::Birinci)
        s << QStringLiteral(" AND ") + ifade + QStringLiteral("='1'");
    else if (secim == UcluSecim::Ikinci)
        s << QStringLiteral(" AND ") + ifade + QStringLiteral("='0'");
}

void siralama(QStringList& s, const QStringList& satirlar, int secilen, bool ters)
{
    // An index outside the list, such as -1 for no selection, falls back to the first line. The
    // list must not be empty, because first() is evaluated even when the index is valid.
    s << satirlar.value(secilen, satirlar.first());
    // A line of its own that continues the order line before it, so nothing may be appended after
    // that line except this.
    if (ters)
        s << QStringLiteral(" DESC");
}

// Charged minus invoiced at the money decimals; a student never invoiced
// has invoiced 0.
QString kesilmesiGereken(int ondalik)
{
    // The same expression serves as the shown column and as the filter on it, so the two can't
    // disagree. COALESCE stands inside the subtraction because a NULL there would make the whole
    // difference NULL. At 2 decimals, 1000 charged and 400.25 invoiced give 599.75.
    return QStringLiteral("ROUND(OGRODEME.TOPLAM_BORC-COALESCE(OGRFAT.KESILEN_FAT,0),%1)").arg(ondalik);
}

} // namespace

std::optional<qint64> anahtarDegeri(const QString& metin)
{
    // The conversion fails on an empty text, on letters and on a number beyond 64 bits. The
    // optional keeps those apart from a typed 0, which is a valid bound.
    bool tamam = false;
    const qint64 sayi = metin.trimmed().toLongLong(&tamam);
    if (!tamam)
        return std::nullopt;
    return sayi;
}

QStringList topluFaturaSiralamaBasliklari()
{
    // In the order of the ORDER BY lines in TopluFaturaSorgusu: index 2, "Soyadı", picks ORDER BY
    // SOYADI, and the last caption picks ORDER BY KURSTURU.
    return {U("Bil. Öğr Kodu"), U("Adı"), U("Soyadı"), U("Sınıfı"), U("Bölümü"), U("Dado Türü")};
}

QStringList TopluFaturaSorgusu(const TopluFaturaFiltresi& f)
{
    const int d = f.ondalik;
    // Students with at least one debit movement (the WHERE line); the
    // invoices join from the left with no condition on them, so a student
    // never invoiced is listed with 0 invoiced. Both sums join from the left
    // of the students: the engine then walks the students in key order and
    // sums each one's movements and invoices by index, so the list in key
    // order shows its first rows without sorting whole student rows (an
    // inner join let it start from the movements and sort everything).
    QStringList s{
        QStringLiteral("SELECT ROUND(COALESCE(OGRFAT.KESILEN_FAT,0),%1) KESILEN_FAT,"
                       "ROUND(OGRODEME.TOPLAM_BORC,%1) TOPLAM_BORC, %2 KESILMESI_GEREKEN, OGRENCI.* FROM OGRENCI")
            .arg(d)
            .arg(kesilmesiGereken(d)),
        QStringLiteral("LEFT JOIN"),
        QStringLiteral("(SELECT ODEME.BLCARIKODU, SUM(ODEME.TUTAR) TOPLAM_BORC FROM ODEME"),
        QStringLiteral(" WHERE ODEME.KARTTIPI='KURSIYER' AND ODEME.TUTARTURU='1'"),
        QStringLiteral(" GROUP BY 1) OGRODEME"),
        QStringLiteral("ON (OGRODEME.BLCARIKODU=OGRENCI.BLOGRKODU)"),
        QStringLiteral("LEFT JOIN"),
        QStringLiteral("(SELECT FATURA.BLKRKODU, SUM(FATURA.TOPLAMTUTAR) KESILEN_FAT FROM FATURA"),
        QStringLiteral(" GROUP BY 1) OGRFAT"),
        QStringLiteral("ON (OGRFAT.BLKRKODU=OGRENCI.BLOGRKODU)"),
        QStringLiteral("WHERE OGRODEME.BLCARIKODU=OGRENCI.BLOGRKODU"),
    };
    // Tests the rounded difference, so at 2 decimals a remainder of 0.004 counts as 0 and the
    // student is left out.
    if (f.kesilmesiGerekenVar)
        s << QStringLiteral("AND ") + kesilmesiGereken(d) + QStringLiteral(">0");
    uclu(s, f.islemDurumu, kurs::data::BayrakIfadesi(QStringLiteral("ISLEMLERIBITTI")));
    uclu(s, f.isDurumu, QStringLiteral("CALISIYOR"));
    anahtarAraligi(s, QStringLiteral("OGRENCI.BLOGRKODU"), QStringLiteral(">="), f.bilKoduBas);
    anahtarAraligi(s, QStringLiteral("OGRENCI.BLOGRKODU"), QStringLiteral("<="), f.bilKoduSon);
    // The column names from here on have no table prefix. That works because the two subqueries
    // expose only BLCARIKODU, TOPLAM_BORC, BLKRKODU and KESILEN_FAT; giving one of them a column
    // such as ADI would make these conditions ambiguous.
    icindeGecen(s, QStringLiteral("ADI"), f.adi);
    icindeGecen(s, QStringLiteral("SOYADI"), f.soyadi);
    icindeGecen(s, QStringLiteral("BABAADI"), f.babaAdi);
    // Only the pattern is upper-cased here, not the column, which makes no difference for digits.
    if (!f.tcKimlik.isEmpty())
        s << QStringLiteral(" AND VATRAPONO LIKE(") +
                 buyukTirnakli(QLatin1Char('%') + f.tcKimlik + QLatin1Char('%')) + QLatin1Char(')');
    icindeGecen(s, QStringLiteral("OZELKOD1"), f.ozelKod1);
    icindeGecen(s, QStringLiteral("OZELKOD2"), f.ozelKod2);
    icindeGecen(s, QStringLiteral("OZELKOD3"), f.ozelKod3);
    icindeGecen(s, QStringLiteral("ISYERIADI"), f.isyeri);
    icindeGecen(s, QStringLiteral("BOLUMU"), f.bolumu);
    icindeGecen(s, QStringLiteral("SINIFI"), f.sinifi);
    icindeGecen(s, QStringLiteral("KURSTURU"), f.kursTuru);
    icindeGecen(s, QStringLiteral("KAYDEDEN"), f.kaydeden);
    icindeGecen(s, QStringLiteral("DUZENLEYEN"), f.duzenleyen);
    tarih(s, QStringLiteral("KAYITTARIHI"), QStringLiteral(">="), f.kayitBas);
    tarih(s, QStringLiteral("KAYITTARIHI"), QStringLiteral("<="), f.kayitSon);
    // Added whatever the filter holds: the list shows either the deleted records or the others,
    // never both together.
    s << QStringLiteral("AND ") + kurs::data::BayrakIfadesi(QStringLiteral("KAYDISILINDI")) +
             (f.kaydiSilinenler ? QStringLiteral("='1'") : QStringLiteral("='0'"));
    // The two choices test two different columns for '1', so uclu, which tests one column for '1'
    // or '0', does not fit.
    if (f.sertifika == UcluSecim::Birinci)
        s << QStringLiteral("AND SERTIFIKA_HAK='1'");
    else if (f.sertifika == UcluSecim::Ikinci)
        s << QStringLiteral("AND SERTIFIKA_ALDI='1'");
    siralama(s,
             {QStringLiteral("ORDER BY OGRENCI.BLOGRKODU"), QStringLiteral("ORDER BY ADI"),
              QStringLiteral("ORDER BY SOYADI"), QStringLiteral("ORDER BY SINIFI"),
              QStringLiteral("ORDER BY BOLUMU"), QStringLiteral("ORDER BY KURSTURU")},
             f.siralama, f.tersSiralama);
    return s;
}

QStringList faturaListeSiralamaBasliklari()
{
    // In the order of the ORDER BY lines in FaturaListeSorgusu: index 4, "Vade Tarihi", picks
    // ORDER BY VADESI.
    return {U("Bil. Fatura Kodu"), U("Bil. Öğr Kodu"), U("Fatura No"), U("Fatura Tarihi"),
            U("Vade Tarihi"),      U("Adı"),           U("Soyadı"),    U("Ticari Ünvanı")};
}

QStringList FaturaListeSorgusu(const FaturaListeFiltresi& f)
{
    // The condition on the key supplies the WHERE, so each filter after it can start with AND even
    // when it is the only one.
    QStringList s{QStringLiteral("SELECT * FROM FATURA"), QStringLiteral("WHERE BLFATURAKODU>0")};
    if (f.kdvDurumu == UcluSecim::Birinci)
        s << QStringLiteral(" AND KDVDAHIL='1'");
    else if (f.kdvDurumu == UcluSecim::Ikinci)
        s << QStringLiteral(" AND KDVDAHIL='0'");
    anahtarAraligi(s, QStringLiteral("BLFATURAKODU"), QStringLiteral(">="), f.faturaKoduBas);
    anahtarAraligi(s, QStringLiteral("BLFATURAKODU"), QStringLiteral("<="), f.faturaKoduSon);
    anahtarAraligi(s, QStringLiteral("BLKRKODU"), QStringLiteral(">="), f.ogrenciKoduBas);
    anahtarAraligi(s, QStringLiteral("BLKRKODU"), QStringLiteral("<="), f.ogrenciKoduSon);
    icindeGecen(s, QStringLiteral("STOKKALEMI"), f.cinsi);
    icindeGecen(s, QStringLiteral("ADI"), f.adi);
    icindeGecen(s, QStringLiteral("SOYADI"), f.soyadi);
    icindeGecen(s, QStringLiteral("TICARIUNVAN"), f.ticariUnvan);
    icindeGecen(s, QStringLiteral("VERGIDAIRE"), f.vergiDairesi);
    icindeGecen(s, QStringLiteral("VERGINO"), f.vergiNo);
    icindeGecen(s, QStringLiteral("OZEL_KOD"), f.ozelKod);
    icindeGecen(s, QStringLiteral("ACIKLAMA"), f.aciklama);
    // The whole number, not a part of it.
    if (!f.faturaNo.isEmpty())
        s << QStringLiteral(" AND UPPERTR(FATURANO) =") + buyukTirnakli(f.faturaNo);
    tarih(s, QStringLiteral("FATURATARIHI"), QStringLiteral(">="), f.faturaBas);
    tarih(s, QStringLiteral("FATURATARIHI"), QStringLiteral("<="), f.faturaSon);
    tarih(s, QStringLiteral("VADESI"), QStringLiteral(">="), f.vadeBas);
    tarih(s, QStringLiteral("VADESI"), QStringLiteral("<="), f.vadeSon);
    // Index 3 with the reverse order set gives ORDER BY FATURATARIHI followed by DESC.
    siralama(s,
             {QStringLiteral("ORDER BY BLFATURAKODU"), QStringLiteral("ORDER BY BLKRKODU"),
              QStringLiteral("ORDER BY FATURANO"), QStringLiteral("ORDER BY FATURATARIHI"),
              QStringLiteral("ORDER BY VADESI"), QStringLiteral("ORDER BY ADI"), QStringLiteral("ORDER BY SOYADI"),
              QStringLiteral("ORDER BY TICARIUNVAN")},
             f.siralama, f.tersSiralama);
    return s;
}

QString ogrencininFaturalari(qint64 ogrenci)
{
    // The key is a 64-bit integer and goes in as plain digits, so it needs no quoting;
    // faturaninSatirlari does the same for the lines of one invoice.
    return QStringLiteral("SELECT * FROM FATURA WHERE FATURA.BLKRKODU = ") + QString::number(ogrenci);
}

QString faturaninSatirlari(qint64 fatura)
{
    return QStringLiteral("SELECT * FROM FATURAHR WHERE FATURAHR.BLFTKODU = ") + QString::number(fatura);
}

} // namespace kurs::accounting::invoicelists
