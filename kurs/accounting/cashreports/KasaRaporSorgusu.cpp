/*
 * Turns a filled KasaRaporFiltresi into the lines of a select over ODEME. Small helpers each
 * append one AND line to a shared list, or nothing when their value is empty.
 * KasaRaporOrtakSatirlari runs them in a fixed order; KasaRaporSorgusu then adds the
 * transaction-date range, the user columns and the order, while KasaDevirSorgusu adds just the
 * cut-off before the start date. Both queries therefore pick rows by the same conditions, and a
 * new shared condition reaches the list and the carry-over together.
 */
#include "kurs/accounting/cashreports/KasaRaporSorgusu.h"

#include "kurs/accounting/core/KosulSatirlari.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/Utf8.h"

namespace kurs::accounting {

using platform::text::sqlQuoted;

namespace {

using platform::text::U;

QString buyuk(const QString& metin)
{
    return kurs::data::TurkceBuyukHarf(metin);
}

// A blank combo and an empty edit are no value.
bool degerVar(const QString& metin)
{
    return !metin.trimmed().isEmpty();
}

// The column name goes into the SQL as it stands, so it must be a fixed name from the code, while
// the value is upper-cased and quoted. For KASA_ADI and "Merkez" the line is AND
// UPPERTR(KASA_ADI)='MERKEZ'.
void esitEkle(QStringList& s, const char* sutun, const QString& metin)
{
    if (degerVar(metin))
        s << QStringLiteral(" AND UPPERTR(%1)=").arg(QLatin1String(sutun)) + sqlQuoted(buyuk(metin));
}

void tarihEkle(QStringList& s, const char* sutun, const char* isaret, const QDate& gun)
{
    // An invalid date means that this end of the range is open.
    if (gun.isValid())
        s << QStringLiteral(" AND %1%2").arg(QLatin1String(sutun), QLatin1String(isaret)) +
                 sqlQuoted(kurs::data::SqlTarihMetni(gun));
}

void personelEkle(QStringList& s, const KasaRaporFiltresi& f)
{
    QStringList adlar;
    for (const QString& ad : f.personel)
        adlar << sqlQuoted(buyuk(ad));
    // With no names the list would become IN (), which is not valid SQL, so no pick means no
    // condition.
    if (adlar.isEmpty())
        return;
    const QString liste = adlar.join(QLatin1Char(','));
    switch (f.personelAlani) {
    case PersonelAlani::Kaydeden:
        s << QStringLiteral(" AND UPPERTR(KAYDEDEN) IN (") + liste + QLatin1Char(')');
        break;
    case PersonelAlani::Duzenleyen:
        s << QStringLiteral(" AND UPPERTR(DUZENLEYEN) IN (") + liste + QLatin1Char(')');
        break;
    case PersonelAlani::Tumu:
        // The outer parentheses keep the OR together; without them it would break out of the chain
        // of AND conditions.
        s << QStringLiteral(" AND ((UPPERTR(KAYDEDEN) IN (") + liste +
                 QStringLiteral(")) OR (UPPERTR(DUZENLEYEN) IN (") + liste + QStringLiteral(")))");
        break;
    }
}

void kullaniciEkle(QStringList& s, const KasaRaporFiltresi& f)
{
    // A user without the right to see all rows gets those they recorded or edited. This is a
    // condition of its own beside the personnel selection, so picking other names cannot widen it.
    if (f.tumKullanicilar)
        return;
    const QString ad = sqlQuoted(buyuk(f.kullanici));
    s << QStringLiteral(" AND ((UPPERTR(KAYDEDEN) =") + ad + QStringLiteral(") OR (UPPERTR(DUZENLEYEN) =") + ad +
             QStringLiteral("))");
}

void islemTuruEkle(QStringList& s, KasaIslemTuru tur)
{
    // There is no choice for all kinds: rows with any other ISLEMTURU stay out of the list and of
    // the carry-over.
    switch (tur) {
    case KasaIslemTuru::Nakit:
        s << QStringLiteral(" AND ISLEMTURU='Nakit'");
        break;
    case KasaIslemTuru::KrediKarti:
        s << U(" AND ISLEMTURU='Kredi Kartı'");
        break;
    case KasaIslemTuru::NakitVeyaKrediKarti:
        s << U(" AND (ISLEMTURU='Nakit' OR ISLEMTURU='Kredi Kartı')");
        break;
    }
}

void grupEkle(QStringList& s, KasaOdemeGrubu grup)
{
    switch (grup) {
    case KasaOdemeGrubu::Cari:
        s << QStringLiteral(" AND KARTTIPI='CARI'");
        break;
    case KasaOdemeGrubu::Ogrenci:
        s << QStringLiteral(" AND KARTTIPI='KURSIYER'");
        break;
    case KasaOdemeGrubu::Kasa:
        s << QStringLiteral(" AND KARTTIPI='KASA'");
        break;
    case KasaOdemeGrubu::Hepsi:
        break;
    }
}

} // namespace

QStringList kasaRaporSiralamaBasliklari()
{
    return {U("Bil. Kodu"),    U("Adı"),     U("Soyadı"),       U("Ticari Unvanı"), U("İşlem Tarihi"),
            U("Vadesi"),       U("İşlem Tutarı"), U("Cari Grubu"), U("Özel Kodu")};
}

QStringList kasaRaporSiralamaSatirlari()
{
    // The position must match the captions above: item 4 is "İşlem Tarihi" there and ORDER BY
    // TARIH here. A change in one list needs the same change in the other.
    return {QStringLiteral("ORDER BY BLODEMEKODU"), QStringLiteral("ORDER BY ADI"),
            QStringLiteral("ORDER BY SOYADI"),      QStringLiteral("ORDER BY UNVANI"),
            QStringLiteral("ORDER BY TARIH"),       QStringLiteral("ORDER BY VADE"),
            QStringLiteral("ORDER BY TUTAR"),       QStringLiteral("ORDER BY CARIGRUBU"),
            QStringLiteral("ORDER BY OZELKODU")};
}

QStringList KasaRaporOrtakSatirlari(const KasaRaporFiltresi& f)
{
    // The fixed WHERE lets each later condition start with AND, whether or not others came before
    // it.
    QStringList s{QStringLiteral("SELECT ODEME.*, '' ISTEL, '' CEPTEL2, '' CEPTEL3 FROM ODEME"),
                  QStringLiteral("WHERE BLODEMEKODU>0")};
    personelEkle(s, f);
    kullaniciEkle(s, f);
    islemTuruEkle(s, f.islemTuru);
    grupEkle(s, f.grup);
    anahtarSiniriEkle(s, "BLCARIKODU", ">=", f.cariKoduBas);
    anahtarSiniriEkle(s, "BLCARIKODU", "<=", f.cariKoduSon);
    anahtarSiniriEkle(s, "BLODEMEKODU", ">=", f.odemeKoduBas);
    anahtarSiniriEkle(s, "BLODEMEKODU", "<=", f.odemeKoduSon);
    icerirEkle(s, "ADI", f.adi);
    icerirEkle(s, "EVRAKNO", f.evrakNo);
    icerirEkle(s, "SOYADI", f.soyadi);
    icerirEkle(s, "UNVANI", f.unvan);
    icerirEkle(s, "CARIOZELKODU", f.cariOzelKod);
    icerirEkle(s, "OZELKODU", f.ozelKod);
    icerirEkle(s, "KURSIYERDONEMI", f.donem);
    icerirEkle(s, "CARIGRUBU", f.cariGrubu);
    esitEkle(s, "KASA_ADI", f.kasaAdi);
    if (f.tutarTuru == KasaTutarTuru::Gider)
        s << QStringLiteral(" AND TUTARTURU='1'");
    else if (f.tutarTuru == KasaTutarTuru::Gelir)
        s << QStringLiteral(" AND TUTARTURU='0'");
    tarihEkle(s, "VADE", ">=", f.vadeBas);
    tarihEkle(s, "VADE", "<=", f.vadeSon);
    tarihEkle(s, "KAYITTARIHI", ">=", f.kayitBas);
    tarihEkle(s, "KAYITTARIHI", "<=", f.kayitSon);
    return s;
}

QStringList KasaRaporSorgusu(const KasaRaporFiltresi& f)
{
    QStringList s = KasaRaporOrtakSatirlari(f);
    tarihEkle(s, "TARIH", ">=", f.tarihBas);
    tarihEkle(s, "TARIH", "<=", f.tarihSon);
    icerirEkle(s, "KAYDEDEN", f.kaydeden);
    icerirEkle(s, "DUZENLEYEN", f.duzenleyen);
    const QStringList siralar = kasaRaporSiralamaSatirlari();
    // An index outside the list falls back to the first order. Index 4 with the reversed flag
    // gives ORDER BY TARIH DESC.
    s << siralar.value(f.siralama, siralar.first()) + (f.tersSiralama ? QStringLiteral(" DESC") : QString());
    return s;
}

QStringList KasaDevirSorgusu(const KasaRaporFiltresi& f)
{
    QStringList s = KasaRaporOrtakSatirlari(f);
    // The comparison is strict because the list starts at the same day with >=, so a row of the
    // start date is not counted in both.
    s << QStringLiteral(" AND TARIH<") + sqlQuoted(kurs::data::SqlTarihMetni(f.tarihBas));
    return s;
}

} // namespace kurs::accounting
