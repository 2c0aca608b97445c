/*
 * Turns the filter into SQL text, one clause per list entry, with the values written in as
 * literals. listeGovdesi puts the select together from the movement sums, the student conditions
 * and the balance conditions. The list query adds the order to that select, and the footer query
 * wraps the same select in two outer levels. The aliases T (movement sums), F (invoices) and D
 * (terms) are set in listeGovdesi, and the balance expressions work only inside a select that
 * defines the first two.
 */
#include "kurs/accounting/balances/OgrenciBakiyeSorgusu.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "kurs/data/rules/BakiyeHesap.h"

namespace kurs::accounting::balances {

using kurs::data::Tirnakla;
using kurs::data::TurkceBuyukHarf;

namespace {

QString tirnak(const QString& metin)
{
    return Tirnakla(metin, false);
}

// The typed text in Turkish upper case, as an SQL literal.
QString buyuk(const QString& metin)
{
    return tirnak(TurkceBuyukHarf(metin.trimmed()));
}

// The pattern is upper-cased by the Turkish rule because it is compared with UPPERTR of a column;
// "ali" becomes %ALİ% inside the quotes.
QString icerir(const QString& metin)
{
    return tirnak(QLatin1Char('%') + TurkceBuyukHarf(metin.trimmed()) + QLatin1Char('%'));
}

QString tarih(const QDate& gun)
{
    return tirnak(kurs::data::SqlTarihMetni(gun));
}

// Seventeen significant digits carry a double without loss, and QString::number writes a decimal
// point whatever the locale, as SQL needs.
QString sayi(double deger)
{
    return QString::number(deger, 'g', 17);
}

// Rounding clears binary residue before a balance is compared with zero. ifade must hold no %
// marker of its own, since the second arg would fill that one too.
QString yuvarla(const QString& ifade, int ondalik)
{
    return QStringLiteral("ROUND(%1,%2)").arg(ifade).arg(ondalik);
}

// An unset date is invalid and adds no clause, which leaves that end of the range open.
void tarihEkle(QStringList& s, const QString& sutun, const char* isaret, const QDate& gun)
{
    if (gun.isValid())
        s << QStringLiteral(" AND ") + sutun + QLatin1String(isaret) + tarih(gun);
}

void icerirEkle(QStringList& s, const QString& sutun, const QString& metin)
{
    if (!metin.trimmed().isEmpty())
        s << QStringLiteral(" AND UPPERTR(OGRENCI.") + sutun + QStringLiteral(") LIKE ") + icerir(metin);
}

void esitEkle(QStringList& s, const QString& sutun, const QString& metin)
{
    if (!metin.trimmed().isEmpty())
        s << QStringLiteral(" AND UPPERTR(OGRENCI.") + sutun + QStringLiteral(") = ") + buyuk(metin);
}

// A key bound only when the whole text is a 64-bit whole number.
void anahtarEkle(QStringList& s, const char* isaret, const QString& metin)
{
    bool tamam = false;
    // An empty text or "12a" leaves tamam false, so that end of the range stays open. The parsed
    // number is written back, not the typed text: "007" becomes 7.
    const qint64 anahtar = metin.trimmed().toLongLong(&tamam);
    if (tamam)
        s << QStringLiteral(" AND OGRENCI.BLOGRKODU ") + QLatin1String(isaret) + QLatin1Char(' ') +
                 QString::number(anahtar);
}

// Keeps only the digits 0 to 9, so separators do not matter: "123 456-78901" gives 12345678901.
// The cut comes after the filtering and therefore counts digits only.
QString rakamlar(const QString& metin, int enFazla)
{
    QString r;
    for (QChar c : metin)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r.left(enFazla);
}

// The side word of debit minus credit, with the words of the card's balance.
QString yonIfadesi(const QString& fark)
{
    // Each word as a VARCHAR: literals of a CASE would come back padded to the longest.
    const auto kelime = [](const QString& k) { return QStringLiteral("CAST(%1 AS VARCHAR(10))").arg(tirnak(k)); };
    // The words are obtained by calling BakiyeYonu with a debit of 1, a credit of 1 and neither. A
    // null difference fails both comparisons and gets the zero word.
    return QStringLiteral("CASE WHEN %1 > 0 THEN %2 WHEN %1 < 0 THEN %3 ELSE %4 END")
        .arg(fark, kelime(kurs::data::BakiyeYonu(1, 0, 0)), kelime(kurs::data::BakiyeYonu(0, 1, 0)),
             kelime(kurs::data::BakiyeYonu(0, 0, 0)));
}

// One sum over the movement rows of a side, rounded.
QString toplam(const char* tutarTuru, bool taksit, const char* ad, int ondalik)
{
    // The condition sits inside the SUM, not in the WHERE, so that the debit, credit, instalment
    // and general sums can all come from one pass over the same rows. A null amount counts as 0.
    QString kosul = QStringLiteral("TUTARTURU = ") + tirnak(QLatin1String(tutarTuru));
    if (taksit)
        kosul += QStringLiteral(" AND ") + kurs::data::TaksitKosulu();
    return yuvarla(QStringLiteral("SUM(IIF(%1,COALESCE(TUTAR,0),0))").arg(kosul), ondalik) + QLatin1Char(' ') +
           QLatin1String(ad);
}

// The list's select without its order.
QStringList listeGovdesi(const OgrenciBakiyeFiltresi& f)
{
    const int d = f.ondalik;
    // The signed differences serve twice: ABS gives the size shown and yonIfadesi the side. With a
    // debit of 100 and a credit of 130 the row shows 30 with the credit word.
    const QString taksitFark = yuvarla(QStringLiteral("T.TAKSITBORC - T.TAKSITALACAK"), d);
    const QString genelFark = yuvarla(QStringLiteral("T.GENELBORC - T.GENELALACAK"), d);
    const QString faturaEdilen = QStringLiteral("COALESCE(F.FATURAEDILEN,0)");
    // MAXVALUE keeps the displayed sums from going below 0, while the balances are computed from
    // the sums as they stand in T. FATURAKALAN is the general debit less what was invoiced: 1000
    // owed and 400 invoiced leave 600.
    QStringList s{
        QStringLiteral("SELECT OGRENCI.BLOGRKODU, OGRENCI.VATRAPONO, OGRENCI.ADI, OGRENCI.SOYADI, "
                       "OGRENCI.BABAADI, OGRENCI.N_ANAADI, OGRENCI.EVTEL, OGRENCI.ISTEL, OGRENCI.CEPTEL, "
                       "OGRENCI.CEPTEL2, OGRENCI.CEPTEL3, OGRENCI.KAYITTARIHI, OGRENCI.SINIFI, "
                       "OGRENCI.BOLUMU, OGRENCI.KURSTURU, OGRENCI.NUMARA, OGRENCI.OZELKODU, "
                       "OGRENCI.ISYERIADI, OGRENCI.OZELKOD1, OGRENCI.OZELKOD2, OGRENCI.OZELKOD3,"),
        QStringLiteral("OGRENCI.BLOGRKODU AS BLKRKODU,"),
        QStringLiteral("COALESCE(OGRENCI.ADI,'') || ' ' || COALESCE(OGRENCI.SOYADI,'') AS ADISOYADI,"),
        QStringLiteral("D.KAYITADI AS DONEMI,"),
        QStringLiteral("MAXVALUE(T.TAKSITBORC,0) AS TAKSITBORC, MAXVALUE(T.TAKSITALACAK,0) AS TAKSITALACAK,"),
        QStringLiteral("MAXVALUE(T.GENELBORC,0) AS GENELBORC, MAXVALUE(T.GENELALACAK,0) AS GENELALACAK,"),
        QStringLiteral("ABS(%1) AS TAKSITBAKIYE, %2 AS TAKSITBTR,").arg(taksitFark, yonIfadesi(taksitFark)),
        QStringLiteral("ABS(%1) AS GENELBAKIYE, %2 AS GENELBTR,").arg(genelFark, yonIfadesi(genelFark)),
        faturaEdilen + QStringLiteral(" AS FATURAEDILEN, T.GENELBORC AS FATURAYATABIBORC,"),
        yuvarla(QStringLiteral("T.GENELBORC - ") + faturaEdilen, d) + QStringLiteral(" AS FATURAKALAN"),
        QStringLiteral("FROM OGRENCI"),
        QStringLiteral("JOIN ("),
    };
    // This is an inner join, so a student without a movement in the chosen dates has no row in T
    // and is not listed.
    s << HareketToplamSorgusu(f);
    s << QStringLiteral(") T ON T.BLCARIKODU = OGRENCI.BLOGRKODU");
    // Invoices are summed per student before the join; joined singly, a student with three
    // invoices would come out as three rows. The left join keeps students who have none, and the
    // movement dates do not limit these sums.
    s << QStringLiteral("LEFT JOIN (SELECT BLKRKODU, ") + yuvarla(QStringLiteral("SUM(COALESCE(TOPLAMTUTAR,0))"), d) +
             QStringLiteral(" AS FATURAEDILEN FROM FATURA GROUP BY BLKRKODU) F ON F.BLKRKODU = OGRENCI.BLOGRKODU");
    s << QStringLiteral("LEFT JOIN (SELECT BLGKKODU, KAYITADI FROM GENELKAYIT WHERE KAYITTURU = 'T') D"
                        " ON D.BLGKKODU = OGRENCI.DONEMI");
    // This condition also opens the WHERE, so every clause that follows can start with AND and any
    // of them may be absent.
    s << QStringLiteral("WHERE OGRENCI.BLOGRKODU > 0");
    s << OgrenciKosullari(f) << BakiyeKosullari(f);
    return s;
}

} // namespace

QStringList HareketTarihKosullari(const OgrenciBakiyeFiltresi& f)
{
    QStringList s;
    tarihEkle(s, QStringLiteral("TARIH"), " >= ", f.islemBas);
    tarihEkle(s, QStringLiteral("TARIH"), " <= ", f.islemSon);
    tarihEkle(s, QStringLiteral("VADE"), " >= ", f.vadeBas);
    tarihEkle(s, QStringLiteral("VADE"), " <= ", f.vadeSon);
    return s;
}

QStringList HareketToplamSorgusu(const OgrenciBakiyeFiltresi& f)
{
    const int d = f.ondalik;
    // The column names carry their own commas, so the last sum must stay without one.
    QStringList s{QStringLiteral("SELECT BLCARIKODU,"),
                  toplam("1", true, "TAKSITBORC,", d),
                  toplam("0", true, "TAKSITALACAK,", d),
                  toplam("1", false, "GENELBORC,", d),
                  toplam("0", false, "GENELALACAK", d),
                  QStringLiteral("FROM ODEME WHERE ODEME.BLCARIKODU > 0 AND ODEME.KARTTIPI = ") +
                      tirnak(QStringLiteral("KURSIYER"))};
    // The dates remove movements before grouping: they change the sums and also decide which
    // students have a group at all.
    s << HareketTarihKosullari(f);
    s << QStringLiteral(" GROUP BY BLCARIKODU");
    return s;
}

QStringList OgrenciKosullari(const OgrenciBakiyeFiltresi& f)
{
    QStringList s;
    // The IN test keeps a student in two matching groups to a single row, where a join would
    // repeat him and count his sums twice in the footer.
    if (!f.grubu.trimmed().isEmpty())
        s << QStringLiteral(" AND OGRENCI.BLOGRKODU IN (SELECT BLOGRKODU FROM OGRENCIDERS WHERE UPPERTR(GRUPADI) LIKE ") +
                 icerir(f.grubu) + QLatin1Char(')');
    // The outer parentheses keep the OR from breaking up the surrounding AND chain. Both %1
    // markers are filled by the single arg.
    if (!f.kisitliKullanici.trimmed().isEmpty())
        s << QStringLiteral(" AND ((UPPERTR(OGRENCI.KAYDEDEN) = %1) OR (UPPERTR(OGRENCI.DUZENLEYEN) = %1))")
                 .arg(buyuk(f.kisitliKullanici));
    anahtarEkle(s, ">=", f.bilKoduBas);
    anahtarEkle(s, "<=", f.bilKoduSon);
    icerirEkle(s, QStringLiteral("ADI"), f.adi);
    icerirEkle(s, QStringLiteral("SOYADI"), f.soyadi);
    icerirEkle(s, QStringLiteral("BABAADI"), f.babaAdi);
    icerirEkle(s, QStringLiteral("ISYERIADI"), f.isyeri);
    icerirEkle(s, QStringLiteral("CEPTEL"), f.cepTel);
    for (int i = 0; i < 3; ++i)
        icerirEkle(s, QStringLiteral("OZELKOD%1").arg(i + 1), f.ozelKod[std::size_t(i)]);
    // A prefix match, so the first digits are enough: "123" finds every number that starts with
    // 123. Text without any digit adds no condition.
    if (const QString tc = rakamlar(f.tcKimlik, 11); !tc.isEmpty())
        s << QStringLiteral(" AND OGRENCI.VATRAPONO LIKE ") + tirnak(tc + QLatin1Char('%'));
    esitEkle(s, QStringLiteral("BOLUMU"), f.bolumu);
    esitEkle(s, QStringLiteral("SINIFI"), f.sinifi);
    esitEkle(s, QStringLiteral("KURSTURU"), f.kursTuru);
    if (f.donem > 0)
        s << QStringLiteral(" AND OGRENCI.DONEMI = ") + QString::number(f.donem);
    // A null mark counts as '0', so a student who was never marked is found among the unfinished.
    // Hepsi adds no clause.
    const QString bitti = QStringLiteral(" AND COALESCE(OGRENCI.ISLEMLERIBITTI,'0') = ");
    if (f.durum == IslemDurumu::Bitti)
        s << bitti + tirnak(QStringLiteral("1"));
    else if (f.durum == IslemDurumu::Bitmedi)
        s << bitti + tirnak(QStringLiteral("0"));
    tarihEkle(s, QStringLiteral("OGRENCI.KAYITTARIHI"), " >= ", f.kayitBas);
    tarihEkle(s, QStringLiteral("OGRENCI.KAYITTARIHI"), " <= ", f.kayitSon);
    if (f.kaydiSilinenler)
        s << QStringLiteral(" AND OGRENCI.KAYDISILINDI = ") + tirnak(QStringLiteral("1"));
    return s;
}

QString BakiyeIfadesi(BakiyeTuru tur, int ondalik)
{
    // Genel leaves the switch for the last return, which also answers for a value outside the
    // enum. The differences must stay the same as those in listeGovdesi, or rows would be filtered
    // by a balance other than the one they show.
    switch (tur) {
    case BakiyeTuru::Taksit:
        return yuvarla(QStringLiteral("T.TAKSITBORC - T.TAKSITALACAK"), ondalik);
    case BakiyeTuru::Fatura:
        return yuvarla(QStringLiteral("T.GENELBORC - COALESCE(F.FATURAEDILEN,0)"), ondalik);
    case BakiyeTuru::Genel:
        break;
    }
    return yuvarla(QStringLiteral("T.GENELBORC - T.GENELALACAK"), ondalik);
}

QStringList BakiyeKosullari(const OgrenciBakiyeFiltresi& f)
{
    // The whole expression is repeated in each test because a WHERE cannot refer to the column
    // names given in its own SELECT.
    const QString b = BakiyeIfadesi(f.bakiye, f.ondalik);
    QStringList s;
    // The limits apply to the size, so a minimum of 100 keeps a debit of 150 and a credit of 150
    // alike.
    if (f.enAz > 0)
        s << QStringLiteral(" AND ABS(%1) >= %2").arg(b, sayi(f.enAz));
    if (f.enCok > 0)
        s << QStringLiteral(" AND ABS(%1) <= %2").arg(b, sayi(f.enCok));
    // This switch takes precedence over the side, so yon is not looked at while it is on. Since b
    // is rounded, a difference of 0.004 at two decimals counts as zero.
    if (f.bakiyesiOlanlar)
        s << QStringLiteral(" AND %1 <> 0").arg(b);
    else if (f.yon == BakiyeYonuSecimi::Borc)
        s << QStringLiteral(" AND %1 > 0").arg(b);
    else if (f.yon == BakiyeYonuSecimi::Alacak)
        s << QStringLiteral(" AND %1 < 0").arg(b);
    else if (f.yon == BakiyeYonuSecimi::Sifir)
        s << QStringLiteral(" AND %1 = 0").arg(b);
    return s;
}

QStringList OgrenciBakiyeListeSorgusu(const OgrenciBakiyeFiltresi& f)
{
    QStringList s = listeGovdesi(f);
    // The order is added here and not in listeGovdesi, because the footer nests that select and
    // has no use for its order.
    if (!f.siralama.trimmed().isEmpty())
        s << f.siralama;
    return s;
}

QStringList OgrenciBakiyeAltToplamSorgusu(const OgrenciBakiyeFiltresi& f)
{
    const int d = f.ondalik;
    // SUM over no rows is null, so COALESCE makes an empty list give zeros; without a GROUP BY the
    // footer still returns its one row, with a count of 0.
    const auto topla = [d](const char* ad) {
        return QStringLiteral("COALESCE(%1,0) AS %2")
            .arg(yuvarla(QStringLiteral("SUM(L.") + QLatin1String(ad) + QLatin1Char(')'), d), QLatin1String(ad));
    };
    // The sums get their names in the inner level S so that the outer level can subtract them. The
    // result is a net balance: one student owing 100 and another owed 130 give 30 on the credit
    // side, not 230.
    const QString taksitFark = yuvarla(QStringLiteral("S.TAKSITBORC - S.TAKSITALACAK"), d);
    const QString genelFark = yuvarla(QStringLiteral("S.GENELBORC - S.GENELALACAK"), d);
    QStringList s{QStringLiteral("SELECT S.TAKSITBORC, S.TAKSITALACAK, ABS(%1) AS TAKSITBAKIYE, %2 AS TAKSITBTR,")
                      .arg(taksitFark, yonIfadesi(taksitFark)),
                  QStringLiteral("S.GENELBORC, S.GENELALACAK, ABS(%1) AS GENELBAKIYE, %2 AS GENELBTR,")
                      .arg(genelFark, yonIfadesi(genelFark)),
                  QStringLiteral("S.FATURAEDILEN, S.KAYITSAYISI"),
                  QStringLiteral("FROM (SELECT ") + topla("TAKSITBORC") + QStringLiteral(", ") +
                      topla("TAKSITALACAK") + QStringLiteral(", ") + topla("GENELBORC") + QStringLiteral(", ") +
                      topla("GENELALACAK") + QStringLiteral(", ") + topla("FATURAEDILEN") +
                      QStringLiteral(", COUNT(*) AS KAYITSAYISI"),
                  QStringLiteral("FROM (")};
    s << listeGovdesi(f);
    s << QStringLiteral(") L) S");
    return s;
}

} // namespace kurs::accounting::balances
