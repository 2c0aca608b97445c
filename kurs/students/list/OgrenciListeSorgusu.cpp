/*
 * Turns one OgrenciFiltresi into the lines of the student select. OgrenciListeSorgusu puts the
 * select first, the lines of OgrenciListeKosullari in the middle and the order last. Small helpers
 * write each condition and add nothing for an empty text, an invalid date or a "Hepsi" choice. The
 * exam condition depends on the item list from sinavSecenekleri, because an item's position there
 * tells which exams come before it.
 */
#include "kurs/students/list/OgrenciListeSorgusu.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/Utf8.h"

namespace kurs::students {

using platform::text::sqlQuoted;

namespace {

using platform::text::U;

// T of the clause table: the text in Turkish upper case between per cent signs, quoted.
QString desen(const QString& metin)
{
    // Quoting comes last, over the whole pattern, so typed text and both per cent signs end up
    // inside one literal. "ali" gives '%ALİ%', which matches only if the compared side is in
    // Turkish upper case too, hence UPPERTR around the columns.
    return sqlQuoted(QLatin1Char('%') + kurs::data::TurkceBuyukHarf(metin) + QLatin1Char('%'));
}

QString tarih(const QDate& gun)
{
    return sqlQuoted(kurs::data::SqlTarihMetni(gun));
}

// " AND <ifade> LIKE(T)" for a filled text.
void benzerEkle(QStringList& satirlar, const QString& ifade, const QString& metin)
{
    // Without this test an empty box would give '%%', which still drops the rows whose column is
    // null.
    if (!metin.isEmpty())
        satirlar << QStringLiteral(" AND ") + ifade + QStringLiteral(" LIKE(") + desen(metin) +
                        QLatin1Char(')');
}

void tarihEkle(QStringList& satirlar, const QString& sutun, const QString& isaret, const QDate& gun)
{
    // An invalid date means no limit. Once a limit is set, rows with a null date drop out, as a
    // comparison with null is not true.
    if (gun.isValid())
        satirlar << QStringLiteral(" AND ") + sutun + isaret + tarih(gun);
}

// The two first choices of a three-way group; "Hepsi" adds nothing.
void ucluEkle(QStringList& satirlar, UcluSecim secim, const QString& birinci, const QString& ikinci)
{
    if (secim == UcluSecim::Birinci)
        satirlar << birinci;
    else if (secim == UcluSecim::Ikinci)
        satirlar << ikinci;
}

// All conditions stand inside one subquery, so a single enrolment row must meet them together;
// marks spread over two enrolments of a student do not count.
QString sinavAltSorgusu(const QStringList& kosullar)
{
    return QStringLiteral(" AND (SELECT COUNT(*) FROM OGRENCIDERS WHERE ") +
           kosullar.join(QStringLiteral(" AND ")) +
           QStringLiteral(" AND (OGRENCI.BLOGRKODU = OGRENCIDERS.BLOGRKODU))>0");
}

// The students with an enrolment whose chosen exam is unmarked while the
// exams before it, as far as the settings use them, are marked.
QString sinavKosulu(const OgrenciFiltresi& f)
{
    const int i = f.sinavIndeksi;
    // Item 0 is "Hepsi" and sets no condition. An index beyond the list is treated the same way
    // instead of being read.
    if (i <= 0 || i >= f.sinavSecenekleri.size())
        return {};
    const QString deger = f.sinavSecenekleri[i].deger;
    // COALESCE makes a null mark equal to 0, so both count as unmarked.
    const QString bos1 = QStringLiteral("(COALESCE(OGRENCIDERS.ARASINAV,0) = 0)");
    const QString bos2 = QStringLiteral("(COALESCE(OGRENCIDERS.ARASINAV_2,0) = 0)");
    const QString bosFinal = QStringLiteral("(COALESCE(OGRENCIDERS.FINAL,0) = 0)");
    const QString dolu1 = QStringLiteral("(COALESCE(ARASINAV,0) > 0)");
    const QString dolu2 = QStringLiteral("(COALESCE(ARASINAV_2,0) > 0)");
    if (deger == QStringLiteral("1"))
        return sinavAltSorgusu({bos1});
    // The value names the exam, the position tells whether "Ara Sınav-1" is offered before it.
    // With weights 0, 30, 70 the value "2" stands at position 1, so only its own mark is tested;
    // with 20, 30, 50 it stands at 2 and the first mark must be there as well.
    if (deger == QStringLiteral("2"))
        return sinavAltSorgusu(i == 1 ? QStringList{bos2} : QStringList{bos2, dolu1});
    if (deger == QStringLiteral("3")) {
        if (i == 1)
            return sinavAltSorgusu({bosFinal});
        // Position 2 means just one midterm is offered, and item 1 tells which. With weights 0,
        // 30, 70 that item has the value "2", so ARASINAV_2 must be marked. Position 3 means both
        // are offered and both must be marked.
        if (i == 2) {
            const QString onceki = f.sinavSecenekleri[1].deger;
            return sinavAltSorgusu({bosFinal, onceki == QStringLiteral("1") ? dolu1 : dolu2});
        }
        return sinavAltSorgusu({bosFinal, dolu1, dolu2});
    }
    // The resit goes by the result text of the enrolment, not by marks, so its position does not
    // matter.
    if (deger == QStringLiteral("4"))
        return sinavAltSorgusu({QStringLiteral("(SONUC=") + sqlQuoted(U("Bütünleme")) + QLatin1Char(')')});
    return {};
}

} // namespace

// The order of the items is part of the rule: sinavKosulu reads earlier exams from the positions.
// The values stay fixed while positions shift when a weight is 0.
QList<SinavSecenegi> sinavSecenekleri(double vizeOrani, double vize2Orani, double finalOrani)
{
    QList<SinavSecenegi> ogeler{{QStringLiteral("Hepsi"), QString()}};
    if (vizeOrani > 0)
        ogeler.append({U("Ara Sınav-1"), QStringLiteral("1")});
    if (vize2Orani > 0)
        ogeler.append({U("Ara Sınav-2"), QStringLiteral("2")});
    if (finalOrani > 0) {
        ogeler.append({QStringLiteral("Final"), QStringLiteral("3")});
        ogeler.append({U("Bütünleme"), QStringLiteral("4")});
    }
    return ogeler;
}

QStringList siralamaBasliklari()
{
    return {U("Bil. Öğr Kodu"), U("Öğrenci No"), U("Adı"),       U("Soyadı"),
            U("Sınıfı"),        U("Bölümü"),     U("Dado Türü"), U("Doğum Tarihi")};
}

// Must keep the same order and length as siralamaBasliklari, since OgrenciFiltresi::siralama
// indexes this list.
QStringList siralamaSutunlari()
{
    return {QStringLiteral("BLOGRKODU"), QStringLiteral("NUMARA"),     QStringLiteral("ADI"),
            QStringLiteral("SOYADI"),    QStringLiteral("SINIFI"),     QStringLiteral("BOLUMU"),
            QStringLiteral("KURSTURU"),  QStringLiteral("DOGUMTARIHI")};
}

QStringList OgrenciListeKosullari(const OgrenciFiltresi& f)
{
    const QString bir = sqlQuoted(QStringLiteral("1"));
    const QString sifir = sqlQuoted(QStringLiteral("0"));
    const auto bayrak = [](const char* sutun) {
        return QStringLiteral(" AND ") + kurs::data::BayrakIfadesi(QLatin1String(sutun)) + QLatin1Char('=');
    };
    // This condition gives every later line, each starting with " AND ", something to attach to,
    // even when no filter is set.
    QStringList s{QStringLiteral("WHERE BLOGRKODU > 0")};
    if (!f.genelKosullar.trimmed().isEmpty())
        s << f.genelKosullar;
    s << kurs::lists::ogrenciKosullari(f, QString(), f.cepTelefonu);
    if (!f.grubu.isEmpty())
        s << QStringLiteral(" AND (SELECT COUNT(*) FROM OGRENCIDERS WHERE UPPERTR(GRUPADI) LIKE(") +
                 desen(f.grubu) + QStringLiteral(") AND OGRENCI.BLOGRKODU=OGRENCIDERS.BLOGRKODU)>0");
    benzerEkle(s, QStringLiteral("UPPERTR(KAYDEDEN)"), f.kaydeden);
    benzerEkle(s, QStringLiteral("UPPERTR(DUZENLEYEN)"), f.duzenleyen);
    tarihEkle(s, QStringLiteral("KAYITTARIHI"), QStringLiteral(">="), f.kayitBas);
    tarihEkle(s, QStringLiteral("KAYITTARIHI"), QStringLiteral("<="), f.kayitSon);
    tarihEkle(s, QStringLiteral("DOGUMTARIHI"), QStringLiteral(">="), f.dogumBas);
    tarihEkle(s, QStringLiteral("DOGUMTARIHI"), QStringLiteral("<="), f.dogumSon);
    benzerEkle(s, QStringLiteral("UPPERTR(CINSIYET)"), f.cinsiyeti);
    if (const QString sinav = sinavKosulu(f); !sinav.isEmpty())
        s << sinav;
    // The tick chooses between two sets and never joins them: unticked lists only students not
    // marked deleted, ticked only the deleted ones.
    s << bayrak("KAYDISILINDI") + (f.kaydiSilinenler ? bir : sifir);
    ucluEkle(s, f.sertifikaDurumu, bayrak("SERTIFIKA_HAK") + bir, bayrak("SERTIFIKA_ALDI") + bir);
    ucluEkle(s, f.emailDurumu, QStringLiteral(" AND COALESCE(EMAIL,'') <> ''"),
             QStringLiteral(" AND COALESCE(EMAIL,'') = ''"));
    ucluEkle(s, f.icraDurumu, QStringLiteral(" AND COALESCE(ICRA_DRM,0) = 1"),
             QStringLiteral(" AND COALESCE(ICRA_DRM,0) = 0"));
    return s;
}

QString OgrenciListeSiralamasi(const OgrenciFiltresi& f)
{
    const QStringList sutunlar = siralamaSutunlari();
    // An index outside the list, negative ones included, falls back to BLOGRKODU.
    const QString sutun = sutunlar.value(f.siralama, sutunlar.first());
    return QStringLiteral("ORDER BY ") + sutun + (f.tersSiralama ? QStringLiteral(" DESC") : QString());
}

QStringList OgrenciListeSorgusu(const OgrenciFiltresi& f)
{
    // The select and the order must each keep a line of their own: listeKosulSatirlari drops the
    // first line and the ORDER BY line to reuse the conditions in the bulk update.
    return QStringList{QStringLiteral("SELECT * FROM OGRENCI")} + OgrenciListeKosullari(f) +
           QStringList{OgrenciListeSiralamasi(f)};
}

} // namespace kurs::students
