/*
 * Checks the SQL text built for the student balance list, and the fixed settings of its list
 * types, without opening a database. The first group fills a filter and compares the condition
 * lines, the movement sums and the place of the sort clause with the expected text. The second
 * group covers what depends on the list type: title, card page, report file, print buttons,
 * captions and row colours. Most tests are tables of cases, so a new filter or list type is
 * covered by adding a row. The comparisons are on exact text, so a changed space in a condition
 * fails them too.
 */
#include <gtest/gtest.h>

#include "kurs/accounting/balances/BakiyeListeTurleri.h"
#include "kurs/accounting/balances/OgrenciBakiyeSorgusu.h"
#include "platform/text/Utf8.h"

using kurs::accounting::balances::BakiyeDrmBasligi;
using kurs::accounting::balances::BakiyeKartSayfasi;
using kurs::accounting::balances::BakiyeKosullari;
using kurs::accounting::balances::BakiyeListeBasligi;
using kurs::accounting::balances::BakiyeOzelRaporDosyasi;
using kurs::accounting::balances::BakiyeSatirRengi;
using kurs::accounting::balances::BakiyeTuru;
using kurs::accounting::balances::BakiyeYazdirmaDugmeleri;
using kurs::accounting::balances::BakiyeYonuSecimi;
using kurs::accounting::balances::HareketTarihKosullari;
using kurs::accounting::balances::OgrenciBakiyeAltToplamSorgusu;
using kurs::accounting::balances::OgrenciBakiyeFiltresi;
using kurs::accounting::balances::OgrenciBakiyeListeSorgusu;
using kurs::accounting::balances::OgrenciKosullari;

namespace {

using platform::text::U;

// Each filter alone adds the condition the list's requirement gives it,
// with typed texts upper-cased by the Turkish rules and quoted.
TEST(OgrenciBakiyeSorgusu, HerFiltreKendiKosulunuEkler)
{
    struct Durum {
        const char* ad;
        std::function<void(OgrenciBakiyeFiltresi&)> ayarla;
        const char* beklenen; // a line of the conditions; null: no line
    };
    // The key bounds must be whole numbers: " 7 " is trimmed and used, while "12a" and a value
    // above the 64-bit maximum of 9223372036854775807 add no condition at all. The identity number
    // is cut to 11 characters, so 15 typed digits become '12345678901%'. An apostrophe is doubled
    // to stay inside the quoted text, and a small i becomes İ, not I. ozelKod counts from 0, so
    // index 1 is the column OZELKOD2.
    const Durum durumlar[] = {
        {"bil kodu from", [](auto& f) { f.bilKoduBas = "120"; }, " AND OGRENCI.BLOGRKODU >= 120"},
        {"bil kodu to", [](auto& f) { f.bilKoduSon = " 7 "; }, " AND OGRENCI.BLOGRKODU <= 7"},
        {"bil kodu not a number", [](auto& f) { f.bilKoduBas = "12a"; }, nullptr},
        {"bil kodu past 64 bits", [](auto& f) { f.bilKoduSon = "99999999999999999999"; }, nullptr},
        {"name with i", [](auto& f) { f.adi = "ali"; }, " AND UPPERTR(OGRENCI.ADI) LIKE '%ALİ%'"},
        {"surname with apostrophe", [](auto& f) { f.soyadi = "o'neil"; },
         " AND UPPERTR(OGRENCI.SOYADI) LIKE '%O''NEİL%'"},
        {"father", [](auto& f) { f.babaAdi = "veli"; }, " AND UPPERTR(OGRENCI.BABAADI) LIKE '%VELİ%'"},
        {"work place", [](auto& f) { f.isyeri = "x"; }, " AND UPPERTR(OGRENCI.ISYERIADI) LIKE '%X%'"},
        {"mobile", [](auto& f) { f.cepTel = "532"; }, " AND UPPERTR(OGRENCI.CEPTEL) LIKE '%532%'"},
        {"special code 2", [](auto& f) { f.ozelKod[1] = "k"; }, " AND UPPERTR(OGRENCI.OZELKOD2) LIKE '%K%'"},
        {"id starts", [](auto& f) { f.tcKimlik = "123456789012345"; },
         " AND OGRENCI.VATRAPONO LIKE '12345678901%'"},
        {"department equals", [](auto& f) { f.bolumu = "sayısal"; },
         " AND UPPERTR(OGRENCI.BOLUMU) = 'SAYISAL'"},
        {"class equals", [](auto& f) { f.sinifi = "10-b"; }, " AND UPPERTR(OGRENCI.SINIFI) = '10-B'"},
        {"course type equals", [](auto& f) { f.kursTuru = "dil"; }, " AND UPPERTR(OGRENCI.KURSTURU) = 'DİL'"},
        {"term", [](auto& f) { f.donem = 42; }, " AND OGRENCI.DONEMI = 42"},
        {"group", [](auto& f) { f.grubu = "a'"; },
         " AND OGRENCI.BLOGRKODU IN (SELECT BLOGRKODU FROM OGRENCIDERS WHERE UPPERTR(GRUPADI) LIKE '%A''%')"},
        {"restricted user", [](auto& f) { f.kisitliKullanici = "ayşe"; },
         " AND ((UPPERTR(OGRENCI.KAYDEDEN) = 'AYŞE') OR (UPPERTR(OGRENCI.DUZENLEYEN) = 'AYŞE'))"},
        {"all finished", [](auto& f) { f.durum = kurs::accounting::balances::IslemDurumu::Bitti; },
         " AND COALESCE(OGRENCI.ISLEMLERIBITTI,'0') = '1'"},
        {"registered from", [](auto& f) { f.kayitBas = QDate(2024, 1, 5); },
         " AND OGRENCI.KAYITTARIHI >= '5.Jan.2024'"},
        {"deleted", [](auto& f) { f.kaydiSilinenler = true; }, " AND OGRENCI.KAYDISILINDI = '1'"},
    };
    for (const Durum& d : durumlar) {
        OgrenciBakiyeFiltresi f;
        // A new filter already selects the unfinished students, which would add a second line to
        // the cases below. It is set to Hepsi before ayarla runs, so "all finished" can still
        // choose its own state.
        f.durum = kurs::accounting::balances::IslemDurumu::Hepsi;
        d.ayarla(f);
        const QStringList satirlar = OgrenciKosullari(f);
        // Compares the whole list, so a filter that adds an extra condition fails as well as one
        // that adds the wrong text.
        if (d.beklenen)
            EXPECT_EQ(satirlar, QStringList{U(d.beklenen)}) << d.ad;
        else
            EXPECT_TRUE(satirlar.isEmpty()) << d.ad << ": " << satirlar.join(u'|').toStdString();
    }
}

TEST(OgrenciBakiyeSorgusu, VarsayilanFiltreIslemleriBitmeyenleriSecer)
{
    // COALESCE lets a student whose finished mark is null count as not finished.
    EXPECT_EQ(OgrenciKosullari(OgrenciBakiyeFiltresi{}),
              QStringList{QStringLiteral(" AND COALESCE(OGRENCI.ISLEMLERIBITTI,'0') = '0'")});
}

// The movement sums count only a student's own rows, by their side as text,
// over the dates chosen; the date clauses follow the requirement's wording.
TEST(OgrenciBakiyeSorgusu, ToplamSorgusuOgrencininKendiSatirlariniTarihAraligindaToplar)
{
    // Sets only the start of one range and the end of the other, so the open ends must add
    // nothing. Dates are written with the day unpadded and an English month name, as in
    // '1.Feb.2024'.
    OgrenciBakiyeFiltresi f;
    f.islemBas = QDate(2024, 2, 1);
    f.vadeSon = QDate(2024, 3, 31);
    EXPECT_EQ(HareketTarihKosullari(f),
              (QStringList{QStringLiteral(" AND TARIH >= '1.Feb.2024'"), QStringLiteral(" AND VADE <= '31.Mar.2024'")}));
    // Joined into one text, so the checks below do not depend on how the query is split into
    // lines.
    const QString sql = kurs::accounting::balances::HareketToplamSorgusu(f).join(u'\n');
    // Movements of other card types can carry the same number in BLCARIKODU; without this
    // condition they would be added to the student's sums.
    EXPECT_TRUE(sql.contains(QStringLiteral("ODEME.KARTTIPI = 'KURSIYER'"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("TUTARTURU = '1'"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("TUTARTURU = '0'"))) << sql.toStdString();
    // The code is compared in Turkish upper case, so the dotted İ is needed: a stored "Taksit"
    // becomes "TAKSİT", not "TAKSIT".
    EXPECT_TRUE(sql.contains(U("UPPERTR(OZELKODU) = 'TAKSİT'"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral(" AND TARIH >= '1.Feb.2024'"))) << sql.toStdString();
    EXPECT_TRUE(sql.trimmed().endsWith(QStringLiteral("GROUP BY BLCARIKODU"))) << sql.toStdString();
}

// The size and side tests of the chosen balance.
TEST(OgrenciBakiyeSorgusu, BakiyeKosullari)
{
    // The differences are rounded to two decimals before they are tested, so a remainder such as
    // 0.004 counts as zero. The invoice sum needs its COALESCE, because a null for a student
    // without invoices would make the whole difference null and no comparison would hold.
    const QString genel = QStringLiteral("ROUND(T.GENELBORC - T.GENELALACAK,2)");
    const QString taksit = QStringLiteral("ROUND(T.TAKSITBORC - T.TAKSITALACAK,2)");
    const QString fatura = QStringLiteral("ROUND(T.GENELBORC - COALESCE(F.FATURAEDILEN,0),2)");
    struct Durum {
        BakiyeTuru tur;
        BakiyeYonuSecimi yon;
        double enAz, enCok;
        bool olanlar;
        QStringList beklenen;
    };
    // A limit of 0 means no limit, so 0 and 0 add nothing, and 0.5 with 0 gives a lower bound
    // alone. The limits test the size without the sign: a balance of -200 lies between 100 and
    // 500. The number is written with a decimal point, as SQL needs it.
    const Durum durumlar[] = {
        {BakiyeTuru::Genel, BakiyeYonuSecimi::Hepsi, 0, 0, false, {}},
        {BakiyeTuru::Genel, BakiyeYonuSecimi::Borc, 0, 0, false, {" AND " + genel + " > 0"}},
        {BakiyeTuru::Taksit, BakiyeYonuSecimi::Alacak, 0, 0, false, {" AND " + taksit + " < 0"}},
        {BakiyeTuru::Fatura, BakiyeYonuSecimi::Sifir, 0, 0, false, {" AND " + fatura + " = 0"}},
        {BakiyeTuru::Genel, BakiyeYonuSecimi::Hepsi, 100, 500, false,
         {" AND ABS(" + genel + ") >= 100", " AND ABS(" + genel + ") <= 500"}},
        {BakiyeTuru::Genel, BakiyeYonuSecimi::Hepsi, 0.5, 0, false, {" AND ABS(" + genel + ") >= 0.5"}},
        // "only those with a balance" replaces the side test
        {BakiyeTuru::Taksit, BakiyeYonuSecimi::Sifir, 0, 0, true, {" AND " + taksit + " <> 0"}},
    };
    for (const Durum& d : durumlar) {
        OgrenciBakiyeFiltresi f;
        f.bakiye = d.tur;
        f.yon = d.yon;
        f.enAz = d.enAz;
        f.enCok = d.enCok;
        f.bakiyesiOlanlar = d.olanlar;
        EXPECT_EQ(BakiyeKosullari(f), d.beklenen) << int(d.tur) << int(d.yon);
    }
}

TEST(OgrenciBakiyeSorgusu, SiralamaListeninSonundaAltToplamdaYok)
{
    OgrenciBakiyeFiltresi f;
    f.siralama = QStringLiteral("ORDER BY SOYADI DESC,ADI");
    // The sort clause must be the last entry of the list query. The footer is given the same
    // filter and has to leave the clause out.
    EXPECT_EQ(OgrenciBakiyeListeSorgusu(f).last(), f.siralama);
    EXPECT_FALSE(OgrenciBakiyeAltToplamSorgusu(f).join(u' ').contains(QStringLiteral("ORDER BY")));
}

TEST(BakiyeListeTurleri, BaslikKartSayfasiVeYazdirmaDugmeleri)
{
    struct Durum {
        const char* tur;
        const char* baslik;
        short sayfa;
        const char* rapor;
        BakiyeYazdirmaDugmeleri gelismis;
    };
    // The four flags stand in the order yazdir, ozelRapor, taksitYaz, faturaYaz. In this mode each
    // list type has one button of its own, and FATURA is the only type here on card page 4.
    const Durum durumlar[] = {
        {"BAKIYELISTE", "Öğrenci Bakiye Listesi", 5, "OGRBAKIYE.RAP", {false, true, false, false}},
        {"GENELBAKIYE", "Öğrenci Genel Bakiye Listesi", 5, "OGENELBAKIYE.RAP", {true, false, false, false}},
        {"TAKSIT", "Öğrenci Taksit Takip Listesi", 5, "TAKSITTAKIP.RAP", {false, false, true, false}},
        {"FATURA", "Öğrenci Fatura Takip Listesi", 4, "FATURATAKIP.RAP", {false, false, false, true}},
    };
    for (const Durum& d : durumlar) {
        const QString tur = QString::fromLatin1(d.tur);
        EXPECT_EQ(BakiyeListeBasligi(tur), U(d.baslik));
        EXPECT_EQ(BakiyeKartSayfasi(tur), d.sayfa) << d.tur;
        EXPECT_EQ(BakiyeOzelRaporDosyasi(tur), QString::fromLatin1(d.rapor));
        const BakiyeYazdirmaDugmeleri g = kurs::accounting::balances::BakiyeYazdirmaDugmeleriniBul(tur, true);
        EXPECT_EQ(std::tuple(g.yazdir, g.ozelRapor, g.taksitYaz, g.faturaYaz),
                  std::tuple(d.gelismis.yazdir, d.gelismis.ozelRapor, d.gelismis.taksitYaz, d.gelismis.faturaYaz))
            << d.tur;
        // With false the list type no longer matters: the same two buttons, yazdir and ozelRapor,
        // are expected for all four.
        const BakiyeYazdirmaDugmeleri e = kurs::accounting::balances::BakiyeYazdirmaDugmeleriniBul(tur, false);
        EXPECT_EQ(std::tuple(e.yazdir, e.ozelRapor, e.taksitYaz, e.faturaYaz), std::tuple(true, true, false, false));
    }
    // The second argument decides whether the caption names the balance of the list type or the
    // general one, as the two TAKSIT lines show.
    EXPECT_EQ(BakiyeDrmBasligi(QStringLiteral("TAKSIT"), true), U("Taksit Bakiyesi olanları göster"));
    EXPECT_EQ(BakiyeDrmBasligi(QStringLiteral("TAKSIT"), false), U("Genel Bakiyesi olanları göster"));
    EXPECT_EQ(BakiyeDrmBasligi(QStringLiteral("FATURA"), true), U("Fatura Bakiyesi olanları göster"));
}

TEST(BakiyeListeTurleri, SatirRenkleri)
{
    struct Durum {
        const char* tur;
        const char* genel;
        const char* taksit;
        double kalan;
        qint32 renk;
    };
    // The list type decides which value gives the colour. BAKIYELISTE and GENELBAKIYE follow the
    // general side, TAKSIT the instalment side, and FATURA the remaining amount: 12.5 is coloured
    // and 0 is not, whatever the sides say. The remaining 5 in the third row therefore has no
    // effect. "borç" and "Alacak" show that the sides are matched without regard to case.
    const Durum durumlar[] = {
        {"BAKIYELISTE", "ALACAK", "BORÇ", 0, 16493738},
        {"GENELBAKIYE", "borç", "ALACAK", 0, 11971068},
        {"GENELBAKIYE", "SIFIR", "BORÇ", 5, 0xFFFFFF},
        {"TAKSIT", "BORÇ", "Alacak", 0, 16493738},
        {"TAKSIT", "ALACAK", "SIFIR", 0, 0xFFFFFF},
        {"FATURA", "ALACAK", "ALACAK", 12.5, 11971068},
        {"FATURA", "BORÇ", "BORÇ", 0, 0xFFFFFF},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(BakiyeSatirRengi(QString::fromLatin1(d.tur), U(d.genel), U(d.taksit), d.kalan), d.renk)
            << d.tur << ' ' << d.genel << ' ' << d.taksit;
}

} // namespace
