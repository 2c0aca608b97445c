/*
 * Checks how a student-course filter becomes SQL, how a list kind sets up its form, and that the
 * name filters find real rows. The SQL tests compare whole string lists, so the order of the
 * lines, their leading spaces and their quoting all count. Two tables drive parameterized tests:
 * one changes a single filter field per row, the other gives the expected form settings per kind.
 * The last test fills a scratch database, runs the built query inside one transaction and compares
 * the keys found.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/data/testing/TurkceArama.h"
#include "kurs/enrolments/OgrenciDersSorgusu.h"
#include "kurs/enrolments/OgrenciDersTurleri.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::enrolments::DersDurumu;
using kurs::enrolments::OgrenciDersFiltresi;
using kurs::enrolments::OgrenciDersKosullari;
using kurs::enrolments::OgrenciDersSiralamasi;
using kurs::enrolments::OgrenciDersSorgusu;
using kurs::enrolments::ogrenciDersSiralamaBasliklari;
using kurs::lists::UcluSecim;

namespace {

using platform::text::U;

// COALESCE lets a row whose mark is NULL count as '0', so rows nobody has marked stay in the
// default list. The two constants differ in their leading space, and the comparisons notice it.
const QString kBitmedi = QStringLiteral(" AND COALESCE(ISLEMLERIBITTI,'0')='0'");
const QString kSilinmedi = QStringLiteral("AND COALESCE(KAYDISILINDI,'0')='0'");

TEST(OgrenciDersSorgusu, BosFiltreBitmemisVeSilinmemisleriOgrenciKoduSirasiylaVerir)
{
    // An empty filter still gives five elements: the SELECT with its tables, the join, the two
    // default conditions and the order. The SELECT has to stay the first element, because the
    // database test at the end replaces element 0.
    EXPECT_EQ(
        OgrenciDersSorgusu({}),
        (QStringList{QStringLiteral("SELECT O.* ,D.SINIFKODU ,D.DERSADI ,D.GRUPADI, D.OGRETMEN, D.SONUC,"
                                    "D.ARASINAV,D.ARASINAV_2,D.FINAL,D.BUTUNLEME,D.BLOGRDERSKODU,"
                                    "D.BASLAMASAATI, D.DERSLIK, D.BASLAMATARIHI, D.BITISTARIHI FROM "
                                    "OGRENCI O,OGRENCIDERS D"),
                     QStringLiteral("WHERE D.BLOGRKODU=O.BLOGRKODU"), kBitmedi, kSilinmedi,
                     QStringLiteral("ORDER BY O.BLOGRKODU")}));
}

// One filter set alone: the default lines with that one line in its place.
struct TekFiltre {
    const char* ad;
    // Receives a default-built filter and changes just the fields the row is about, so a
    // difference from the default lines comes from those fields.
    std::function<void(OgrenciDersFiltresi&)> ayarla;
    // Holds the condition lines alone: OgrenciDersKosullari returns neither the SELECT, the join
    // nor the ORDER BY.
    QStringList beklenen;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure;
// without it the struct would be shown as raw bytes.
void PrintTo(const TekFiltre& d, std::ostream* os)
{
    *os << d.ad;
}

class TekFiltreler : public ::testing::TestWithParam<TekFiltre> {};

TEST_P(TekFiltreler, KendiSatiriniYerineKoyar)
{
    // A fresh filter for each row keeps one row's settings from reaching the next.
    OgrenciDersFiltresi f;
    GetParam().ayarla(f);
    EXPECT_EQ(OgrenciDersKosullari(f), GetParam().beklenen);
}

// The position of a line is part of each expectation: course names come before the finished mark,
// field filters between it and the deleted mark, and the course result last. Name, code and kind
// filters match anywhere ('%X%'), while class, course, room, group and teacher match from the
// start ('X%'). Input that says nothing adds no line: a teacher of blanks, or a gunu of 8 where 7
// is accepted.
INSTANTIATE_TEST_SUITE_P(
    Tablo, TekFiltreler,
    ::testing::Values(
        TekFiltre{
            "yalnizTumu", [](OgrenciDersFiltresi& f) { f.dersler = {U("Tümü")}; }, {kBitmedi, kSilinmedi}},
        TekFiltre{"derslerTekTekTirnakli",
                  [](OgrenciDersFiltresi& f) {
                      // "Tümü" is dropped even among other names, and when it stands alone there
                      // is no IN line at all. Each quote in a name is doubled, so d'ili' becomes
                      // D''İLİ'' and the rest of that text stays inside its literal. Upper-casing
                      // is Turkish: i turns into İ, as in MATEMATİK.
                      f.dersler = {U("matematik"), U("Tümü"), U("d'ili'), 1=1 --"), U("İngilizce")};
                  },
                  {U(" AND UPPERTR(DERSADI) IN ('MATEMATİK','D''İLİ''), 1=1 --','İNGİLİZCE')"), kBitmedi,
                   kSilinmedi}},
        TekFiltre{"islemBitti",
                  [](OgrenciDersFiltresi& f) { f.islemDurumu = UcluSecim::Birinci; },
                  {QStringLiteral(" AND COALESCE(ISLEMLERIBITTI,'0')='1'"), kSilinmedi}},
        TekFiltre{
            "islemHepsi", [](OgrenciDersFiltresi& f) { f.islemDurumu = UcluSecim::Hepsi; }, {kSilinmedi}},
        TekFiltre{"calismiyor",
                  [](OgrenciDersFiltresi& f) { f.isDurumu = UcluSecim::Ikinci; },
                  {kBitmedi, QStringLiteral(" AND CALISIYOR='0'"), kSilinmedi}},
        TekFiltre{"bilKoduYalnizRakam",
                  [](OgrenciDersFiltresi& f) {
                      // Just the digits of a code survive, which is why it can stand in the SQL
                      // without quotes: "1x2" gives 12. The tcOnBirRakam row also drops the
                      // dashes, then cuts the thirteen digits left to the first eleven,
                      // 12345678901.
                      f.bilKoduBas = QStringLiteral("1x2");
                      // The digits left here are 1, 1 and 9, so the upper bound reads 119.
                      f.bilKoduSon = QStringLiteral("' OR 1=1 --9");
                  },
                  {kBitmedi, QStringLiteral(" AND O.BLOGRKODU>=12"), QStringLiteral(" AND O.BLOGRKODU<=119"),
                   kSilinmedi}},
        TekFiltre{"adiIcindeGecen",
                  [](OgrenciDersFiltresi& f) { f.adi = U("ışık"); },
                  {kBitmedi, U(" AND UPPERTR(ADI) LIKE('%IŞIK%')"), kSilinmedi}},
        TekFiltre{"soyadiKesme",
                  [](OgrenciDersFiltresi& f) { f.soyadi = U("d'ore"); },
                  {kBitmedi, QStringLiteral(" AND UPPERTR(SOYADI) LIKE('%D''ORE%')"), kSilinmedi}},
        TekFiltre{"tcOnBirRakam",
                  [](OgrenciDersFiltresi& f) { f.tcKimlik = QStringLiteral("123-456-789-0123"); },
                  {kBitmedi, QStringLiteral(" AND VATRAPONO LIKE('%12345678901%')"), kSilinmedi}},
        TekFiltre{"ozelKod3",
                  [](OgrenciDersFiltresi& f) { f.ozelKod[2] = QStringLiteral("x"); },
                  {kBitmedi, QStringLiteral(" AND UPPERTR(OZELKOD3) LIKE('%X%')"), kSilinmedi}},
        TekFiltre{"kursTuru",
                  [](OgrenciDersFiltresi& f) { f.kursTuru = QStringLiteral("yks"); },
                  {kBitmedi, QStringLiteral(" AND UPPERTR(KURSTURU) LIKE('%YKS%')"), kSilinmedi}},
        TekFiltre{"kayitTarihi",
                  [](OgrenciDersFiltresi& f) {
                      // Dates are written as day, English month abbreviation and year, with no
                      // leading zero on the day: 5 January 2024 becomes '5.Jan.2024'. Both ends of
                      // the range are inclusive.
                      f.kayitBas = QDate(2024, 1, 5);
                      f.kayitSon = QDate(2024, 12, 31);
                  },
                  {kBitmedi, QStringLiteral(" AND KAYITTARIHI>='5.Jan.2024'"),
                   QStringLiteral(" AND KAYITTARIHI<='31.Dec.2024'"), kSilinmedi}},
        TekFiltre{"sinifIleBaslayan",
                  [](OgrenciDersFiltresi& f) { f.sinif = QStringLiteral("9-a"); },
                  {kBitmedi, QStringLiteral(" AND UPPERTR(SINIFKODU) LIKE('9-A%')"), kSilinmedi}},
        TekFiltre{"dersIleBaslayan",
                  [](OgrenciDersFiltresi& f) { f.ders = U("fizik"); },
                  {kBitmedi, U(" AND UPPERTR(DERSADI) LIKE('FİZİK%')"), kSilinmedi}},
        TekFiltre{"derslik",
                  [](OgrenciDersFiltresi& f) { f.derslik = QStringLiteral("a'1"); },
                  {kBitmedi, QStringLiteral(" AND UPPERTR(DERSLIK) LIKE('A''1%')"), kSilinmedi}},
        TekFiltre{"baslamaYalnizIkinciTarih",
                  [](OgrenciDersFiltresi& f) { f.baslamaSon = QDate(2025, 2, 3); },
                  {kBitmedi, QStringLiteral(" AND BASLAMATARIHI<='3.Feb.2025'"), kSilinmedi}},
        TekFiltre{"bitisAraligi",
                  [](OgrenciDersFiltresi& f) {
                      // Each end of a range makes its own line, so one date can be given without
                      // the other, as the row before this one does with baslamaSon.
                      f.bitisBas = QDate(2025, 6, 1);
                      f.bitisSon = QDate(2025, 6, 30);
                  },
                  {kBitmedi, QStringLiteral(" AND BITISTARIHI>='1.Jun.2025'"),
                   QStringLiteral(" AND BITISTARIHI<='30.Jun.2025'"), kSilinmedi}},
        TekFiltre{"grup",
                  [](OgrenciDersFiltresi& f) { f.grup = U("çarşamba"); },
                  {kBitmedi, U(" AND UPPERTR(GRUPADI) LIKE('ÇARŞAMBA%')"), kSilinmedi}},
        TekFiltre{"gunuPazar",
                  [](OgrenciDersFiltresi& f) { f.gunu = 7; },
                  {kBitmedi, QStringLiteral("AND GUNU ='7'"), kSilinmedi}},
        TekFiltre{"gunuAralikDisi", [](OgrenciDersFiltresi& f) { f.gunu = 8; }, {kBitmedi, kSilinmedi}},
        TekFiltre{"ogretmenKirpilir",
                  [](OgrenciDersFiltresi& f) { f.ogretmen = QStringLiteral("  ali veli "); },
                  {kBitmedi, U(" AND UPPERTR(OGRETMEN) LIKE('ALİ VELİ%')"), kSilinmedi}},
        TekFiltre{"ogretmenBosluk",
                  [](OgrenciDersFiltresi& f) { f.ogretmen = QStringLiteral("   "); },
                  {kBitmedi, kSilinmedi}},
        TekFiltre{"kaydiSilinenler",
                  [](OgrenciDersFiltresi& f) { f.kaydiSilinenler = true; },
                  {kBitmedi, QStringLiteral("AND COALESCE(KAYDISILINDI,'0')='1'")}},
        TekFiltre{"gecti",
                  [](OgrenciDersFiltresi& f) { f.dersDurumu = DersDurumu::Gecti; },
                  {kBitmedi, kSilinmedi, U("AND D.SONUC='Geçti'")}},
        TekFiltre{"butunleme",
                  [](OgrenciDersFiltresi& f) { f.dersDurumu = DersDurumu::Butunleme; },
                  {kBitmedi, kSilinmedi, U("AND D.SONUC='Bütünleme'")}}),
    [](const auto& info) { return std::string(info.param.ad); });

TEST(OgrenciDersSorgusu, SiralamaSecenekleriVeTersCevirme)
{
    // The position in this list is the siralama value, so a new order has to be added at the same
    // position here as in the code under test.
    const QStringList beklenen{
        QStringLiteral("ORDER BY O.BLOGRKODU"), QStringLiteral("ORDER BY ADI"),
        QStringLiteral("ORDER BY SOYADI"),      QStringLiteral("ORDER BY D.SINIFKODU"),
        QStringLiteral("ORDER BY BOLUMU"),      QStringLiteral("ORDER BY KURSTURU"),
        QStringLiteral("ORDER BY D.DERSADI"),   QStringLiteral("ORDER BY D.GRUPADI,D.SINIFKODU,D.DERSADI")};
    // ASSERT stops the test before the loop when the headings and the orders differ in number,
    // since a heading and its order are paired by position.
    ASSERT_EQ(ogrenciDersSiralamaBasliklari().size(), beklenen.size());
    OgrenciDersFiltresi f;
    for (int i = 0; i < beklenen.size(); ++i) {
        f.siralama = i;
        // Odd positions are checked reversed and even ones as they are: 0 expects "ORDER BY
        // O.BLOGRKODU", 1 expects "ORDER BY ADI DESC".
        f.tersSiralama = i % 2 == 1;
        EXPECT_EQ(OgrenciDersSiralamasi(f),
                  beklenen[i] + (f.tersSiralama ? QStringLiteral(" DESC") : QString()));
    }
}

// --- the kind table
struct TurVakasi {
    // Read through fromLatin1, so a kind must keep to Latin-1 characters; an empty string is the
    // plain search.
    const char* tur;
    bool gelismis;
    QString baslik;
    int resim;
    bool dersDurumu;
    // Empty when the kind preselects no course result. In the table it is filled exactly where
    // dersDurumu is true.
    std::optional<DersDurumu> secim;
    // The table fills these five by position, so swapping two of them here would silently change
    // what each row expects.
    bool aktar, kartAc, yazdir, onizleme, rapor;
    // A plain form keeps its kind in listeTuru. With gelismis set, the kind moves to
    // saklananListeTuru and listeTuru is left empty, so YOKLAMA expects "YOKLAMA", "" in one case
    // and "", "YOKLAMA" in the other.
    const char* kalanTur;
    const char* saklananTur;
};

void PrintTo(const TurVakasi& d, std::ostream* os)
{
    *os << (*d.tur ? d.tur : "bos") << (d.gelismis ? "_gelismis" : "");
}

class ListeTurleri : public ::testing::TestWithParam<TurVakasi> {};

TEST_P(ListeTurleri, FormuTuruneGoreKurar)
{
    const TurVakasi& d = GetParam();
    // The YOKLAMA rows expect 95 as resimIndeksi, the same number as passed here, while the other
    // rows expect 78 although they are given 95 too.
    const kurs::enrolments::OgrenciDersGorunumu g = kurs::enrolments::ogrenciDersGorunumu(QString::fromLatin1(d.tur), 95, d.gelismis);
    EXPECT_EQ(g.baslik, d.baslik);
    EXPECT_EQ(g.resimIndeksi, d.resim);
    EXPECT_EQ(g.dersDurumu, d.dersDurumu);
    EXPECT_EQ(g.dersDurumuSecimi, d.secim);
    EXPECT_EQ(g.aktar, d.aktar);
    EXPECT_EQ(g.kartAc, d.kartAc);
    EXPECT_EQ(g.yazdir, d.yazdir);
    EXPECT_EQ(g.onizlemeOzelYazdir, d.onizleme);
    EXPECT_EQ(g.raporOzelYazdir, d.rapor);
    // The report menu has no column of its own: it must follow gelismis in every row.
    EXPECT_EQ(g.raporMenusu, d.gelismis);
    EXPECT_EQ(g.listeTuru, QString::fromLatin1(d.kalanTur));
    EXPECT_EQ(g.saklananListeTuru, QString::fromLatin1(d.saklananTur));
}

const std::nullopt_t yok = std::nullopt;

// Setting gelismis does not change every kind alike. The plain search, OGR_SINAVSONUC and OGR_BUT
// lose yazdir, but YOKLAMA keeps yazdir and loses onizleme instead. DEVAMSIZLIK_AKTAR is the one
// row with aktar on, and there opening the card and printing are off.
INSTANTIATE_TEST_SUITE_P(
    Tablo, ListeTurleri,
    ::testing::Values(
        TurVakasi{"", false, U("Öğrenci-Ders Arama"), 78, false, yok, false, true, true, true, false, "", ""},
        TurVakasi{"YOKLAMA", false, U("Yoklama Çizelgesi"), 95, false, yok, false, true, true, true, false,
                  "YOKLAMA", ""},
        TurVakasi{"OGR_SINAVSONUC", false, U("Sınav Sonuç Listesi"), 78, false, yok, false, true, true, false,
                  true, "OGR_SINAVSONUC", ""},
        TurVakasi{"OGR_BASARILI", false, U("Başarılı Öğrenci ve Ders Listesi"), 78, true, DersDurumu::Gecti,
                  false, true, true, true, false, "OGR_BASARILI", ""},
        TurVakasi{"OGR_BASARISIZ", false, U("Başarısız Öğrenci ve Ders Listesi"), 78, true, DersDurumu::Kaldi,
                  false, true, true, true, false, "OGR_BASARISIZ", ""},
        TurVakasi{"OGR_BUT", false, U("Bütünlemede Olan Öğrenci ve Ders Listesi"), 78, true,
                  DersDurumu::Butunleme, false, true, true, true, false, "OGR_BUT", ""},
        TurVakasi{"DEVAMSIZLIK_AKTAR", false, U("Öğrenci Ders Listesi"), 78, false, yok, true, false, false,
                  false, false, "DEVAMSIZLIK_AKTAR", ""},
        TurVakasi{"", true, U("Öğrenci-Ders Arama"), 78, false, yok, false, true, false, true, false, "", ""},
        TurVakasi{"YOKLAMA", true, U("Yoklama Çizelgesi"), 95, false, yok, false, true, true, false, false,
                  "", "YOKLAMA"},
        TurVakasi{"OGR_SINAVSONUC", true, U("Sınav Sonuç Listesi"), 78, false, yok, false, true, false, false,
                  true, "", "OGR_SINAVSONUC"},
        TurVakasi{"OGR_BUT", true, U("Bütünlemede Olan Öğrenci ve Ders Listesi"), 78, true,
                  DersDurumu::Butunleme, false, true, false, true, false, "", "OGR_BUT"}),
    [](const auto& info) {
        // GoogleTest needs test names that are non-empty and unique, so the empty kind is called
        // "bos" and the suffix separates a kind listed both with and without gelismis.
        return (*info.param.tur ? std::string(info.param.tur) : std::string("bos")) +
               (info.param.gelismis ? "_gelismis" : "");
    });

// The name filters on real rows: the typed text and the column fold alike,
// so a name is found however its Turkish letters are cased.
TEST(OgrenciDersSorgusu, NameFiltersFindTurkishNamesTypedInAnyCase)
{
    using namespace kurs::data::testing;
    platform::db::testing::ScratchDatabase scratch;
    createTestMainDatabase(scratch);
    // Declared after the scratch database so that it is destroyed first. The inserts below are not
    // committed; the searches see them because they run in this same transaction.
    platform::db::Transaction tr(scratch.db());
    turkceOgrencilerEkle(tr);
    // The query joins OGRENCI with OGRENCIDERS, so a student without a course row would never be
    // found. One row each, keyed from 1 like the students it counts on, also keeps a student from
    // appearing twice.
    for (int i = 0; i < turkceKelimeler().size(); ++i) {
        platform::db::Statement ders(tr);
        ders.setSql(QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU) VALUES (?, ?)"));
        ders.setParam(0, i + 1);
        ders.setParam(1, i + 1);
        ders.execute();
    }
    const struct {
        const char* ad;
        std::function<void(OgrenciDersFiltresi&, const QString&)> yaz;
    } alanlar[] = {{"Adı", [](OgrenciDersFiltresi& f, const QString& t) { f.adi = t; }},
                   {"Soyadı", [](OgrenciDersFiltresi& f, const QString& t) { f.soyadi = t; }},
                   {"Baba Adı", [](OgrenciDersFiltresi& f, const QString& t) { f.babaAdi = t; }}};
    // Every search runs against all three name fields and must find the same keys in each.
    for (const TurkceArama& a : turkceAramalar())
        for (const auto& alan : alanlar) {
            OgrenciDersFiltresi f;
            alan.yaz(f, U(a.yazilan));
            QStringList sql = OgrenciDersSorgusu(f);
            // Swapping the first element narrows the result to the student key, while the
            // conditions under test and the ORDER BY stay exactly as built.
            sql[0] = QStringLiteral("SELECT O.BLOGRKODU FROM OGRENCI O,OGRENCIDERS D");
            EXPECT_EQ(anahtarlar(tr, sql), a.bulunan) << a.yazilan << " / " << alan.ad;
        }
}

} // namespace
