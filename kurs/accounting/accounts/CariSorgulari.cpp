/*
 * Builds the SELECT text over CARI as a list of lines, and reduces an account's movements to its
 * general balance. Both selects begin with a WHERE condition that is present whatever the user
 * chose, so each filter can be appended with a leading AND, and ORDER BY comes last. Nothing here
 * touches the database or keeps state. Column names and operators come from literals in this code,
 * while typed text passes through one quoting helper.
 */
#include "kurs/accounting/accounts/CariSorgulari.h"

#include <iterator>

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"

namespace kurs::accounting {

namespace {

// '%TEXT%' with the text Turkish upper-cased and quoted.
QString icerenDesen(const QString& metin)
{
    // The column side is wrapped in UPPERTR, so both sides are compared in capitals: "kaya"
    // becomes '%KAYA%' and also finds "Kayalar".
    return kurs::data::Tirnakla(QLatin1Char('%') + kurs::data::TurkceBuyukHarf(metin) + QLatin1Char('%'),
                                false);
}

// A key-range edit counts only when its text is a whole number that fits.
void anahtarSiniri(QStringList& satirlar, const QString& metin, const char* karsilastirma)
{
    bool tamam = false;
    // The number is written back from its parsed value. " 42 " with ">=" gives AND BLCRKODU>=42,
    // while empty text, "4a" or a number beyond 64 bits adds no condition.
    const qlonglong sayi = metin.trimmed().toLongLong(&tamam);
    if (tamam)
        satirlar << QStringLiteral(" AND BLCRKODU") + QLatin1String(karsilastirma) + QString::number(sayi);
}

void metinKosulu(QStringList& satirlar, const char* sutun, const QString& metin)
{
    // Tests for empty without trimming, so in a plain edit a single blank does count as text to
    // search for.
    if (!metin.isEmpty())
        satirlar << QStringLiteral(" AND UPPERTR(") + QLatin1String(sutun) + QStringLiteral(") LIKE(") +
                        icerenDesen(metin) + QLatin1Char(')');
}

// A combo left empty gets a single blank, which is no filter.
void kutuKosulu(QStringList& satirlar, const char* sutun, const QString& metin)
{
    // Trimming serves only this test; the search itself receives the text as it stands, outer
    // blanks included.
    if (!metin.trimmed().isEmpty())
        metinKosulu(satirlar, sutun, metin);
}

} // namespace

QStringList CariAramaSorgusu(CariAramaKriteri kriter, const QString& aramaMetni)
{
    QStringList satirlar{QStringLiteral("SELECT * FROM CARI"), QStringLiteral("WHERE BLCRKODU > 0 ")};
    // The starting values cover the name criterion. Column and condition must be changed together,
    // so that the list is sorted by the column searched: Soyad with "kaya" filters SOYADI and
    // orders by SOYADI.
    const char* sutun = "ADI";
    const char* kosul = " AND UPPERTR(ADI)     LIKE (";
    if (kriter == CariAramaKriteri::Soyad) {
        sutun = "SOYADI";
        kosul = " AND UPPERTR(SOYADI)  LIKE (";
    } else if (kriter == CariAramaKriteri::Grubu) {
        sutun = "GRUBU";
        kosul = " AND UPPERTR(GRUBU)  LIKE (";
    }
    // With no search text the condition is left out, and the select returns each account with a
    // positive key.
    if (!aramaMetni.isEmpty())
        satirlar << QLatin1String(kosul) + icerenDesen(aramaMetni) + QLatin1Char(')');
    satirlar << QStringLiteral("ORDER BY ") + QLatin1String(sutun);
    return satirlar;
}

QStringList CariListeSorgusu(const CariListeFiltresi& f)
{
    QStringList satirlar{QStringLiteral("SELECT * FROM CARI"), QStringLiteral("WHERE BLCRKODU>0")};
    anahtarSiniri(satirlar, f.kodBaslangic, ">=");
    anahtarSiniri(satirlar, f.kodBitis, "<=");
    metinKosulu(satirlar, "ADI", f.adi);
    metinKosulu(satirlar, "SOYADI", f.soyadi);
    metinKosulu(satirlar, "OZEL_KOD", f.ozelKod);
    metinKosulu(satirlar, "UNVANI", f.ticariUnvan);
    kutuKosulu(satirlar, "GRUBU", f.grup);
    kutuKosulu(satirlar, "KAYDEDEN", f.kaydeden);
    kutuKosulu(satirlar, "DUZENLEYEN", f.duzenleyen);
    // The order must match the choices described for siralama in the header, since the index is
    // used directly: 2 sorts by SOYADI. An index outside the table, such as -1, falls back to the
    // first entry.
    static const char* const siralar[] = {"BLCRKODU", "ADI", "SOYADI", "UNVANI", "GRUBU"};
    // With no sort chosen the list goes by the account key.
    const bool secili = f.siralama >= 0 && f.siralama < int(std::size(siralar));
    satirlar << QStringLiteral("ORDER BY ") + QLatin1String(siralar[secili ? f.siralama : 0]);
    if (f.tersSiralama)
        satirlar << QStringLiteral(" DESC");
    return satirlar;
}

kurs::data::BakiyeRakamlari CariBakiyesi(const QList<kurs::data::HareketOzeti>& hareketler, int ondalik)
{
    // The shared calculation returns a fuller set of figures. Only the four general ones are
    // copied into a fresh object, so whatever else it worked out does not reach the caller.
    const kurs::data::BakiyeRakamlari hepsi = kurs::data::BakiyeHesapla(hareketler, {}, ondalik);
    kurs::data::BakiyeRakamlari genel;
    genel.genelBorc = hepsi.genelBorc;
    genel.genelAlacak = hepsi.genelAlacak;
    genel.genelBakiye = hepsi.genelBakiye;
    genel.genelBakiyeTuru = hepsi.genelBakiyeTuru;
    return genel;
}

} // namespace kurs::accounting
