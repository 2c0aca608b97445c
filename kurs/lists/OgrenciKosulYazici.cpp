/*
 * Turns the student filter values into SQL condition lines. The small helpers append to one shared
 * list and add nothing for an empty value or for Hepsi, so the call order in ogrenciKosullari is
 * the order of the conditions. Each line starts with AND, so the caller's query must already have
 * a WHERE with a first condition.
 */
#include "kurs/lists/OgrenciKosulYazici.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::lists {

namespace {

using platform::text::sqlQuoted;

// " AND <ifade> LIKE('%TEXT%')" for a filled text.
void ogrenciBenzerEkle(QStringList& s, const QString& ifade, const QString& metin)
{
    // The text is upper-cased because most columns passed here are wrapped in UPPERTR. A typed
    // "can" on UPPERTR(ADI) gives " AND UPPERTR(ADI) LIKE('%CAN%')".
    if (!metin.isEmpty())
        s << QStringLiteral(" AND ") + ifade + QStringLiteral(" LIKE(") +
                 sqlQuoted(QLatin1Char('%') + kurs::data::TurkceBuyukHarf(metin) + QLatin1Char('%')) +
                 QLatin1Char(')');
}

void ogrenciUcluEkle(QStringList& s, UcluSecim secim, const QString& ifade)
{
    // Birinci asks for '1' and Ikinci for '0'; Hepsi falls through both branches and leaves the
    // column unfiltered.
    if (secim == UcluSecim::Birinci)
        s << QStringLiteral(" AND ") + ifade + QLatin1Char('=') + sqlQuoted(QStringLiteral("1"));
    else if (secim == UcluSecim::Ikinci)
        s << QStringLiteral(" AND ") + ifade + QLatin1Char('=') + sqlQuoted(QStringLiteral("0"));
}

void ogrenciAnahtarEkle(QStringList& s, const QString& sutun, const char* isaret, const QString& metin)
{
    // The digits go in unquoted, so nothing but digits may reach this line. "12a" gives >=12, and
    // a text without digits gives no condition.
    if (const QString rakamlar = sadeceRakam(metin); !rakamlar.isEmpty())
        s << QStringLiteral(" AND ") + sutun + QLatin1String(isaret) + rakamlar;
}

} // namespace

QString sadeceRakam(const QString& metin, int enFazla)
{
    QString rakamlar;
    for (QChar c : metin)
        if (c >= u'0' && c <= u'9')
            rakamlar += c;
    // The cut comes after the filtering, so separators do not use up the limit: "12 345" with a
    // limit of 4 gives "1234".
    return enFazla > 0 ? rakamlar.left(enFazla) : rakamlar;
}

QStringList ogrenciKosullari(const OgrenciSecimleri& f, const QString& anahtarOneki,
                             const QString& cepTelefonu)
{
    QStringList s;
    ogrenciUcluEkle(s, f.islemDurumu, kurs::data::BayrakIfadesi(QStringLiteral("ISLEMLERIBITTI")));
    ogrenciUcluEkle(s, f.isDurumu, QStringLiteral("CALISIYOR"));
    const QString anahtar = anahtarOneki + QStringLiteral("BLOGRKODU");
    ogrenciAnahtarEkle(s, anahtar, ">=", f.bilKoduBas);
    ogrenciAnahtarEkle(s, anahtar, "<=", f.bilKoduSon);
    ogrenciBenzerEkle(s, QStringLiteral("UPPERTR(ADI)"), f.adi);
    ogrenciBenzerEkle(s, QStringLiteral("UPPERTR(SOYADI)"), f.soyadi);
    ogrenciBenzerEkle(s, QStringLiteral("UPPERTR(BABAADI)"), f.babaAdi);
    ogrenciBenzerEkle(s, QStringLiteral("VATRAPONO"), sadeceRakam(f.tcKimlik, 11));
    // The column names count from 1 and the array from 0, so ozelKod[0] filters OZELKOD1.
    for (int i = 0; i < 3; ++i)
        ogrenciBenzerEkle(s, QStringLiteral("UPPERTR(OZELKOD%1)").arg(i + 1), f.ozelKod[std::size_t(i)]);
    ogrenciBenzerEkle(s, QStringLiteral("UPPERTR(CEPTEL)"), cepTelefonu);
    ogrenciBenzerEkle(s, QStringLiteral("UPPERTR(ISYERIADI)"), f.isyeri);
    ogrenciBenzerEkle(s, QStringLiteral("UPPERTR(BOLUMU)"), f.bolumu);
    ogrenciBenzerEkle(s, QStringLiteral("UPPERTR(SINIFI)"), f.sinifi);
    ogrenciBenzerEkle(s, QStringLiteral("UPPERTR(KURSTURU)"), f.kursTuru);
    return s;
}

} // namespace kurs::lists
