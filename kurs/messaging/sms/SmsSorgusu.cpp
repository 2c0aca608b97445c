/*
 * Builds the student select as a list of lines from the filter values, without running it. The
 * fixed head "WHERE BLOGRKODU>0" lets each later condition simply start with AND, and filters that
 * are not set add no line. Numbers are parsed and written out again, texts pass through Tirnakla,
 * and the sort column comes from a fixed table. A number that cannot be parsed throws
 * SmsFiltreHatasi, so no partial query is returned.
 */
#include "kurs/messaging/sms/SmsSorgusu.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"

namespace kurs::messaging::sms {

namespace {

using kurs::data::Tirnakla;

// A whole number as written by the user, or the refusal naming the field.
qint64 tamSayi(const QString& metin, const QString& alanAdi)
{
    // The whole trimmed text must be a number: " 15 " gives 15, while "15a", an empty text or a
    // value beyond 64 bits is refused.
    bool tamam = false;
    const qint64 deger = metin.trimmed().toLongLong(&tamam);
    if (!tamam)
        throw SmsFiltreHatasi(QStringLiteral("%1 için geçerli bir sayı giriniz: %2").arg(alanAdi, metin.trimmed()));
    return deger;
}

// "0,15,27" back as numbers written by us; empty entries are dropped.
QStringList anahtarlar(const QString& liste)
{
    QStringList sonuc;
    for (const QString& parca : liste.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (parca.trimmed().isEmpty())
            continue;
        sonuc << QString::number(tamSayi(parca, QStringLiteral("Öğrenci kodu")));
    }
    return sonuc;
}

// The fragment passed in ends with "LIKE(", and the bracket is closed here. The text is put in
// Turkish upper case to match the UPPERTR columns, so the search finds it anywhere in the value
// whatever its case.
QString benzer(const QString& cumle, const QString& metin)
{
    const QString v = kurs::data::TurkceBuyukHarf(metin);
    return cumle + Tirnakla(QLatin1Char('%') + v + QLatin1Char('%'), false) + QLatin1Char(')');
}

} // namespace

QStringList topluSmsSorgusu(const TopluSmsFiltresi& f)
{
    QStringList s{QStringLiteral("SELECT * FROM OGRENCI"), QStringLiteral("WHERE BLOGRKODU>0")};

    // The first list decides whether there is a key filter; the other two only add to it.
    if (!f.ogrenciKodlari1.isEmpty()) {
        // All lists form one group joined by OR; a list longer than one IN
        // takes goes on in further terms of the same group.
        QList<QStringList> terimler;
        for (const QString* liste : {&f.ogrenciKodlari1, &f.ogrenciKodlari2, &f.ogrenciKodlari3}) {
            const QStringList a = anahtarlar(*liste);
            // Each list is cut on its own: 3000 keys give terms of 1499, 1499 and 2.
            for (qsizetype i = 0; i < a.size(); i += kEnCokInAnahtari)
                terimler << a.mid(i, kEnCokInAnahtari);
        }
        // A list of nothing but commas or blanks must not drop the filter and select everyone. Key
        // 0 together with BLOGRKODU>0 matches no row.
        if (terimler.isEmpty())
            terimler << QStringList{QStringLiteral("0")};
        // The first term opens the outer bracket and the last closes it; a single term does both.
        // Without it the OR terms would escape the other AND conditions.
        for (qsizetype i = 0; i < terimler.size(); ++i) {
            QString satir = (i == 0 ? QStringLiteral(" AND (BLOGRKODU IN (") : QStringLiteral(" OR BLOGRKODU IN (")) +
                            terimler[i].join(QLatin1Char(',')) + QLatin1Char(')');
            if (i == terimler.size() - 1)
                satir += QLatin1Char(')');
            s << satir;
        }
    }

    // Hepsi adds no condition.
    if (f.durum == SmsDurumu::IslemleriBitti)
        s << QStringLiteral(" AND ISLEMLERIBITTI='1'");
    else if (f.durum == SmsDurumu::IslemleriBitmedi)
        s << QStringLiteral(" AND ISLEMLERIBITTI='0'");

    if (!f.kodBaslangic.trimmed().isEmpty())
        s << QStringLiteral(" AND BLOGRKODU>=") +
                 QString::number(tamSayi(f.kodBaslangic, QStringLiteral("Bil Kodu")));
    if (!f.kodBitis.trimmed().isEmpty())
        s << QStringLiteral(" AND BLOGRKODU<=") + QString::number(tamSayi(f.kodBitis, QStringLiteral("Bil Kodu")));

    const std::pair<const QString*, const char*> metinler[] = {
        {&f.adi, " AND UPPERTR(ADI) LIKE("},
        {&f.soyadi, " AND UPPERTR(SOYADI) LIKE("},
        {&f.babaAdi, " AND UPPERTR(BABAADI) LIKE("},
        {&f.kimlikNo, " AND VATRAPONO LIKE("},
        {&f.ozelKod1, " AND UPPERTR(OZELKOD1) LIKE("},
        {&f.ozelKod2, " AND UPPERTR(OZELKOD2) LIKE("},
        {&f.ozelKod3, " AND UPPERTR(OZELKOD3) LIKE("},
        {&f.isyeri, " AND UPPERTR(ISYERIADI) LIKE("},
        {&f.bolumu, " AND UPPERTR(BOLUMU) LIKE("},
        {&f.sinifi, " AND UPPERTR(SINIFI) LIKE("},
        {&f.kursTuru, " AND UPPERTR(KURSTURU) LIKE("},
    };
    // Only a truly empty text is left out; the texts are not trimmed, so a single blank is
    // searched for as typed.
    for (const auto& [metin, cumle] : metinler)
        if (!metin->isEmpty())
            s << benzer(QString::fromLatin1(cumle), *metin);

    const std::pair<const QDate*, const char*> tarihler[] = {
        {&f.kayitBaslangic, " AND KAYITTARIHI>="},
        {&f.kayitBitis, " AND KAYITTARIHI<="},
        {&f.dogumBaslangic, " AND DOGUMTARIHI>="},
        {&f.dogumBitis, " AND DOGUMTARIHI<="},
    };
    for (const auto& [tarih, cumle] : tarihler)
        if (tarih->isValid())
            s << QString::fromLatin1(cumle) + QLatin1Char('\'') + kurs::data::SqlTarihMetni(*tarih) +
                     QLatin1Char('\'');

    // This line has no leading blank, so the lines need a blank or line break between them when
    // joined.
    s << (f.silinenler ? QStringLiteral("AND KAYDISILINDI='1'") : QStringLiteral("AND KAYDISILINDI='0'"));

    // Indexed by the value of SmsSirasi, so both must keep the same order: DogumTarihi is 6 and
    // picks DOGUMTARIHI. A new sort value needs its column here.
    static const char* const siralar[] = {"BLOGRKODU", "ADI",      "SOYADI",     "SINIFI",
                                          "BOLUMU",    "KURSTURU", "DOGUMTARIHI"};
    QString sira = QStringLiteral("ORDER BY ") + QString::fromLatin1(siralar[int(f.sira)]);
    if (f.tersSira)
        sira += QStringLiteral(" DESC");
    s << sira;
    return s;
}

} // namespace kurs::messaging::sms
