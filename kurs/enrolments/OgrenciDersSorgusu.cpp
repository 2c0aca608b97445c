/*
 * Builds the select of the student-and-lesson list as a list of text lines from one filter value.
 * The base lines end in a WHERE that holds the join, so each later condition can begin with AND.
 * The helpers append to the list they are given and add nothing for an empty text or an invalid
 * date, so unset filters leave no trace. The ORDER BY line must come last, and the lines name the
 * tables by the aliases O and D that the base lines set.
 */
#include "kurs/enrolments/OgrenciDersSorgusu.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "kurs/enrolments/YoklamaGrubu.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/Utf8.h"

namespace kurs::enrolments {

using platform::text::sqlQuoted;

namespace {

using platform::text::U;

// Values are upper-cased here because the column side goes through UPPERTR; leaving out either
// side would make the match depend on how the text was typed.
QString buyuk(const QString& metin)
{
    return kurs::data::TurkceBuyukHarf(metin);
}

// P: the upper-cased text with a per cent sign after it, quoted.
QString ileBaslayan(const QString& metin)
{
    // The sign is added before quoting so that it lands inside the literal: mat becomes 'MAT%'.
    return sqlQuoted(buyuk(metin) + QLatin1Char('%'));
}

// Takes desen as finished SQL and puts it in unchanged, so the caller must have quoted it.
void benzerEkle(QStringList& s, const QString& ifade, const QString& desen)
{
    s << QStringLiteral(" AND ") + ifade + QStringLiteral(" LIKE(") + desen + QLatin1Char(')');
}

void ileBaslayanEkle(QStringList& s, const QString& ifade, const QString& metin)
{
    // An empty text would otherwise give LIKE('%'), which drops the rows whose column is NULL.
    if (!metin.isEmpty())
        benzerEkle(s, ifade, ileBaslayan(metin));
}

void tarihEkle(QStringList& s, const QString& sutun, const QString& isaret, const QDate& gun)
{
    // A default QDate is invalid, so either end of a range may stay open; with >= and <= both end
    // days belong to the range.
    if (gun.isValid())
        s << QStringLiteral(" AND ") + sutun + isaret + sqlQuoted(kurs::data::SqlTarihMetni(gun));
}

// Each picked name quoted on its own, so a name with an apostrophe stays one value.
void derslerEkle(QStringList& s, const QStringList& dersler)
{
    QStringList adlar;
    for (const QString& ad : dersler)
        if (ad != kTumDersler)
            adlar << sqlQuoted(buyuk(ad));
    // With nothing picked, or only "Tümü", adlar is empty and the line is left out, since IN () is
    // not valid SQL.
    if (!adlar.isEmpty())
        s << QStringLiteral(" AND UPPERTR(DERSADI) IN (") + adlar.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The students of the roll call's group: each with the first of their
// enrolments in it, since a group meeting on several dates holds one
// enrolment per date.
void yoklamaGrubuEkle(QStringList& s, qint64 grupKodu)
{
    // The same row text goes into both IN lists. The inner MIN must look at the same group rows as
    // the outer condition, or a student's lowest key could fall outside the outer list and the
    // student would vanish. A student with enrolments 41, 42 and 43 in the group appears once,
    // with 41.
    const QString satirlar = yoklamaGrubuSatirlari(grupKodu);
    s << QStringLiteral(" AND D.BLGRUPKODU IN (") + satirlar + QLatin1Char(')')
      << QStringLiteral(" AND D.BLOGRDERSKODU = (SELECT MIN(D2.BLOGRDERSKODU) FROM OGRENCIDERS D2 "
                        "WHERE D2.BLOGRKODU = D.BLOGRKODU AND D2.BLGRUPKODU IN (") +
             satirlar + QStringLiteral("))");
}

} // namespace

QStringList dersDurumuBasliklari()
{
    return {U("Geçti"), U("Kaldı"), U("Bütünleme"), QStringLiteral("Hepsi")};
}

QStringList ogrenciDersSiralamaBasliklari()
{
    return {U("Bil. Öğr Kodu"), U("Adı"),       U("Soyadı"),   U("Sınıf Kodu"),
            U("Bölümü"),        U("Dado Türü"), U("Ders Adı"), U("Grubu, Sınıf Kodu ve Ders Adı")};
}

// Paired by position with the captions above, so an item must be added or moved in both lists:
// index 3 is "Sınıf Kodu" there and D.SINIFKODU here.
QStringList ogrenciDersSiralamaSatirlari()
{
    return {
        QStringLiteral("ORDER BY O.BLOGRKODU"), QStringLiteral("ORDER BY ADI"),
        QStringLiteral("ORDER BY SOYADI"),      QStringLiteral("ORDER BY D.SINIFKODU"),
        QStringLiteral("ORDER BY BOLUMU"),      QStringLiteral("ORDER BY KURSTURU"),
        QStringLiteral("ORDER BY D.DERSADI"),   QStringLiteral("ORDER BY D.GRUPADI,D.SINIFKODU,D.DERSADI")};
}

QStringList OgrenciDersTemelSatirlari()
{
    return {QStringLiteral("SELECT O.* ,D.SINIFKODU ,D.DERSADI ,D.GRUPADI, D.OGRETMEN, D.SONUC,D.ARASINAV,"
                           "D.ARASINAV_2,D.FINAL,D.BUTUNLEME,D.BLOGRDERSKODU,D.BASLAMASAATI, D.DERSLIK, "
                           "D.BASLAMATARIHI, D.BITISTARIHI FROM OGRENCI O,OGRENCIDERS D"),
            QStringLiteral("WHERE D.BLOGRKODU=O.BLOGRKODU")};
}

QStringList OgrenciDersKosullari(const OgrenciDersFiltresi& f)
{
    QStringList s;
    derslerEkle(s, f.dersler);
    s << kurs::lists::ogrenciKosullari(f, QStringLiteral("O."));
    tarihEkle(s, QStringLiteral("KAYITTARIHI"), QStringLiteral(">="), f.kayitBas);
    tarihEkle(s, QStringLiteral("KAYITTARIHI"), QStringLiteral("<="), f.kayitSon);
    // A picked group replaces the texts and dates of the else branch only; the weekday, teacher,
    // deletion and result conditions below still narrow its students.
    if (f.yoklamaGrubu > 0) {
        yoklamaGrubuEkle(s, f.yoklamaGrubu);
    } else {
        ileBaslayanEkle(s, QStringLiteral("UPPERTR(SINIFKODU)"), f.sinif);
        ileBaslayanEkle(s, QStringLiteral("UPPERTR(DERSADI)"), f.ders);
        ileBaslayanEkle(s, QStringLiteral("UPPERTR(DERSLIK)"), f.derslik);
        tarihEkle(s, QStringLiteral("BASLAMATARIHI"), QStringLiteral(">="), f.baslamaBas);
        tarihEkle(s, QStringLiteral("BASLAMATARIHI"), QStringLiteral("<="), f.baslamaSon);
        tarihEkle(s, QStringLiteral("BITISTARIHI"), QStringLiteral(">="), f.bitisBas);
        tarihEkle(s, QStringLiteral("BITISTARIHI"), QStringLiteral("<="), f.bitisSon);
        ileBaslayanEkle(s, QStringLiteral("UPPERTR(GRUPADI)"), f.grup);
    }
    // Values outside 1 to 7 add nothing. The line has no leading blank, so whoever joins the lines
    // must put a separator between them.
    if (f.gunu >= 1 && f.gunu <= 7)
        s << QStringLiteral("AND GUNU =") + sqlQuoted(QString::number(f.gunu));
    // Trimmed first, so a teacher text of blanks counts as no filter.
    ileBaslayanEkle(s, QStringLiteral("UPPERTR(OGRETMEN)"), f.ogretmen.trimmed());
    // Written for every filter: the list shows either the deleted records or the others, not both
    // together.
    s << QStringLiteral("AND ") + kurs::data::BayrakIfadesi(QStringLiteral("KAYDISILINDI")) + QLatin1Char('=') +
             sqlQuoted(f.kaydiSilinenler ? QStringLiteral("1") : QStringLiteral("0"));
    // The enum value is the index of the caption, so Kaldi (1) gives D.SONUC='Kaldı'; reordering
    // one without the other would select the wrong result.
    if (f.dersDurumu != DersDurumu::Hepsi)
        s << QStringLiteral("AND D.SONUC=") + sqlQuoted(dersDurumuBasliklari().at(int(f.dersDurumu)));
    return s;
}

QString OgrenciDersSiralamasi(const OgrenciDersFiltresi& f)
{
    const QStringList satirlar = ogrenciDersSiralamaSatirlari();
    // An index outside the list, such as -1, falls back to the first line, O.BLOGRKODU.
    return satirlar.value(f.siralama, satirlar.first()) +
           (f.tersSiralama ? QStringLiteral(" DESC") : QString());
}

QStringList OgrenciDersSorgusu(const OgrenciDersFiltresi& f)
{
    return OgrenciDersTemelSatirlari() + OgrenciDersKosullari(f) + QStringList{OgrenciDersSiralamasi(f)};
}

} // namespace kurs::enrolments
