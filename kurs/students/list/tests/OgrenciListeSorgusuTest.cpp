/*
 * Checks, by exact text comparison and without opening a database, the SQL and the form settings
 * behind the student lists. A filter object goes through OgrenciListeKosullari, which gives the
 * WHERE lines, and OgrenciListeSorgusu, which puts the SELECT in front and the ORDER BY behind.
 * Statements are lists of lines, so leading spaces and clause order count as part of the result.
 * Later tests turn a list kind and title into view flags and report files, and rewrite a list's
 * lines into an UPDATE. Most cases sit in tables run by parameterized tests, so a new rule usually
 * needs just a new row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kurs/students/list/OgrenciListeSorgusu.h"
#include "kurs/students/list/OgrenciListeTurleri.h"
#include "kurs/students/list/OgrenciTopluGuncelleme.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::lists::UcluSecim;
using kurs::students::GuncellemeAlani;
using kurs::students::ListeGorunumu;
using kurs::students::ListeRaporu;
using kurs::students::OgrenciFiltresi;
using kurs::students::OgrenciListeKosullari;
using kurs::students::OgrenciListeSiralamasi;
using kurs::students::OgrenciListeSorgusu;
using kurs::students::guncellemeBasligi;
using kurs::students::guncellemeTanimi;
using kurs::students::kGenelListe;
using kurs::students::kKaydiSilinenler;
using kurs::students::kKutukDefteri;
using kurs::students::kayitListesiRaporu;
using kurs::students::ozelListeRaporu;
using kurs::students::ozelRaporTamsayi;
using kurs::students::sinavSecenekleri;
using kurs::students::topluGuncellemeSorgusu;
using kurs::students::turListesiRaporu;

namespace {

using platform::text::U;

// The clause starts with a condition of its own, so every optional line can begin with " AND"
// whether or not another filter comes before it.
const QString kTemel = QStringLiteral("WHERE BLOGRKODU > 0");
// COALESCE makes a NULL flag count as '0'. A plain ISLEMLERIBITTI='0' would drop students whose
// flag was never filled in, because comparing NULL in SQL is not true.
const QString kBitmedi = QStringLiteral(" AND COALESCE(ISLEMLERIBITTI,'0')='0'");
const QString kSilinmedi = QStringLiteral(" AND COALESCE(KAYDISILINDI,'0')='0'");

TEST(OgrenciListeSorgusu, BosFiltreVarsayilanlarlaBitmemisVeSilinmemisleriKoduSirasiylaVerir)
{
    // An untouched filter still adds the two flag conditions; they are defaults, not choices the
    // caller has to make. The extra parentheses round the QStringList keep the commas inside its
    // braces from being read as macro arguments.
    EXPECT_EQ(OgrenciListeSorgusu({}), (QStringList{QStringLiteral("SELECT * FROM OGRENCI"), kTemel, kBitmedi,
                                                    kSilinmedi, QStringLiteral("ORDER BY BLOGRKODU")}));
}

// One filter set alone: the conditions are the defaults' with that one line
// in its place in the clause order.
struct TekFiltre {
    // Becomes the last part of the test name, so it must be unique in its table and hold only
    // ASCII letters, digits or underscores, as GoogleTest requires.
    const char* ad;
    // Changes a default filter in place. A function rather than a value lets one row set two
    // dates, an array element or a list together with its index.
    std::function<void(OgrenciFiltresi&)> ayarla;
    QStringList beklenen; // the lines after "WHERE BLOGRKODU > 0"
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const TekFiltre& d, std::ostream* os)
{
    *os << d.ad;
}

class TekFiltreler : public ::testing::TestWithParam<TekFiltre> {};

TEST_P(TekFiltreler, KendiSatiriniYerineKoyar)
{
    OgrenciFiltresi f;
    GetParam().ayarla(f);
    // The whole list is compared, so a case also fails when its filter adds a second line, removes
    // a default it should keep, or lands in the wrong place.
    EXPECT_EQ(OgrenciListeKosullari(f), QStringList{kTemel} + GetParam().beklenen);
}

// The subquery is tied to the outer student by BLOGRKODU and counts that student's course rows
// with a zero or NULL ARASINAV. One such row is enough for the student to be listed, even if other
// courses have a grade.
const QString kAra1 =
    QStringLiteral(" AND (SELECT COUNT(*) FROM OGRENCIDERS WHERE (COALESCE(OGRENCIDERS.ARASINAV,0) "
                   "= 0) AND (OGRENCI.BLOGRKODU = OGRENCIDERS.BLOGRKODU))>0");

// Where a line stands among the defaults fixes its rank: genelKosullar before both, the text, code
// and date filters between them, and certificate, email and ICRA_DRM after both. Text is
// upper-cased by Turkish rules and its quotes doubled, so "ali ışık" gives ALİ IŞIK and "d'ore"
// gives D''ORE. tcKimlik keeps digits only and stops at eleven: "123-456-789-0123" has thirteen
// and becomes 12345678901. A code without digits, such as "abc", adds no line at all.
INSTANTIATE_TEST_SUITE_P(
    Tablo, TekFiltreler,
    ::testing::Values(
        TekFiltre{"islemBitti", [](OgrenciFiltresi& f) { f.islemDurumu = UcluSecim::Birinci; },
                  {QStringLiteral(" AND COALESCE(ISLEMLERIBITTI,'0')='1'"), kSilinmedi}},
        TekFiltre{"islemHepsi", [](OgrenciFiltresi& f) { f.islemDurumu = UcluSecim::Hepsi; }, {kSilinmedi}},
        TekFiltre{"calisiyor", [](OgrenciFiltresi& f) { f.isDurumu = UcluSecim::Birinci; },
                  {kBitmedi, QStringLiteral(" AND CALISIYOR='1'"), kSilinmedi}},
        TekFiltre{"calismiyor", [](OgrenciFiltresi& f) { f.isDurumu = UcluSecim::Ikinci; },
                  {kBitmedi, QStringLiteral(" AND CALISIYOR='0'"), kSilinmedi}},
        TekFiltre{"bilKoduRakamlar",
                  [](OgrenciFiltresi& f) {
                      // Non-digits are dropped and the rest joined, so "1x2" becomes 12 instead of
                      // stopping at the first letter.
                      f.bilKoduBas = QStringLiteral("1x2");
                      // The digits 1, 1 and 9 are all that is left, giving 119; the quote and the
                      // SQL words never reach the statement.
                      f.bilKoduSon = QStringLiteral("' OR 1=1 --9");
                  },
                  {kBitmedi, QStringLiteral(" AND BLOGRKODU>=12"), QStringLiteral(" AND BLOGRKODU<=119"),
                   kSilinmedi}},
        TekFiltre{"bilKoduHarfler", [](OgrenciFiltresi& f) { f.bilKoduBas = QStringLiteral("abc"); },
                  {kBitmedi, kSilinmedi}},
        TekFiltre{"adiTurkceBuyuk", [](OgrenciFiltresi& f) { f.adi = U("ali ışık"); },
                  {kBitmedi, U(" AND UPPERTR(ADI) LIKE('%ALİ IŞIK%')"), kSilinmedi}},
        TekFiltre{"soyadiKesme", [](OgrenciFiltresi& f) { f.soyadi = U("d'ore"); },
                  {kBitmedi, QStringLiteral(" AND UPPERTR(SOYADI) LIKE('%D''ORE%')"), kSilinmedi}},
        TekFiltre{"babaAdi", [](OgrenciFiltresi& f) { f.babaAdi = QStringLiteral("veli"); },
                  {kBitmedi, U(" AND UPPERTR(BABAADI) LIKE('%VELİ%')"), kSilinmedi}},
        TekFiltre{"tcOnBirRakam", [](OgrenciFiltresi& f) { f.tcKimlik = QStringLiteral("123-456-789-0123"); },
                  {kBitmedi, QStringLiteral(" AND VATRAPONO LIKE('%12345678901%')"), kSilinmedi}},
        TekFiltre{"ozelKod2", [](OgrenciFiltresi& f) { f.ozelKod[1] = QStringLiteral("x"); },
                  {kBitmedi, QStringLiteral(" AND UPPERTR(OZELKOD2) LIKE('%X%')"), kSilinmedi}},
        TekFiltre{"cep", [](OgrenciFiltresi& f) { f.cepTelefonu = QStringLiteral("532"); },
                  {kBitmedi, QStringLiteral(" AND UPPERTR(CEPTEL) LIKE('%532%')"), kSilinmedi}},
        TekFiltre{"isyeri", [](OgrenciFiltresi& f) { f.isyeri = U("çarşı"); },
                  {kBitmedi, U(" AND UPPERTR(ISYERIADI) LIKE('%ÇARŞI%')"), kSilinmedi}},
        TekFiltre{"bolumu", [](OgrenciFiltresi& f) { f.bolumu = U("sayısal"); },
                  {kBitmedi, U(" AND UPPERTR(BOLUMU) LIKE('%SAYISAL%')"), kSilinmedi}},
        TekFiltre{"sinifi", [](OgrenciFiltresi& f) { f.sinifi = QStringLiteral("9-a"); },
                  {kBitmedi, QStringLiteral(" AND UPPERTR(SINIFI) LIKE('%9-A%')"), kSilinmedi}},
        TekFiltre{"kursTuru", [](OgrenciFiltresi& f) { f.kursTuru = QStringLiteral("yks"); },
                  {kBitmedi, QStringLiteral(" AND UPPERTR(KURSTURU) LIKE('%YKS%')"), kSilinmedi}},
        TekFiltre{"grubu", [](OgrenciFiltresi& f) { f.grubu = QStringLiteral("a'1"); },
                  {kBitmedi,
                   QStringLiteral(" AND (SELECT COUNT(*) FROM OGRENCIDERS WHERE UPPERTR(GRUPADI) LIKE('%A''1%') "
                                  "AND OGRENCI.BLOGRKODU=OGRENCIDERS.BLOGRKODU)>0"),
                   kSilinmedi}},
        TekFiltre{"kaydeden", [](OgrenciFiltresi& f) { f.kaydeden = QStringLiteral("ali"); },
                  {kBitmedi, U(" AND UPPERTR(KAYDEDEN) LIKE('%ALİ%')"), kSilinmedi}},
        TekFiltre{"duzenleyen", [](OgrenciFiltresi& f) { f.duzenleyen = QStringLiteral("can"); },
                  {kBitmedi, QStringLiteral(" AND UPPERTR(DUZENLEYEN) LIKE('%CAN%')"), kSilinmedi}},
        TekFiltre{"kayitTarihi",
                  [](OgrenciFiltresi& f) {
                      // Dates are written as day without a leading zero, English month
                      // abbreviation and year, so this is 5.Jan.2024. The month must not follow
                      // the user's language, or the expected text would change with the machine.
                      f.kayitBas = QDate(2024, 1, 5);
                      // The upper bound is inclusive (<=). Each bound makes its own line, and
                      // dogumTarihiSon shows that an end date alone adds no lower bound.
                      f.kayitSon = QDate(2024, 12, 31);
                  },
                  {kBitmedi, QStringLiteral(" AND KAYITTARIHI>='5.Jan.2024'"),
                   QStringLiteral(" AND KAYITTARIHI<='31.Dec.2024'"), kSilinmedi}},
        TekFiltre{"dogumTarihiSon", [](OgrenciFiltresi& f) { f.dogumSon = QDate(2001, 3, 9); },
                  {kBitmedi, QStringLiteral(" AND DOGUMTARIHI<='9.Mar.2001'"), kSilinmedi}},
        TekFiltre{"cinsiyet", [](OgrenciFiltresi& f) { f.cinsiyeti = U("Kadın"); },
                  {kBitmedi, U(" AND UPPERTR(CINSIYET) LIKE('%KADIN%')"), kSilinmedi}},
        TekFiltre{"kaydiSilinenler", [](OgrenciFiltresi& f) { f.kaydiSilinenler = true; },
                  {kBitmedi, QStringLiteral(" AND COALESCE(KAYDISILINDI,'0')='1'")}},
        TekFiltre{"sertifikaHak", [](OgrenciFiltresi& f) { f.sertifikaDurumu = UcluSecim::Birinci; },
                  {kBitmedi, kSilinmedi, QStringLiteral(" AND COALESCE(SERTIFIKA_HAK,'0')='1'")}},
        TekFiltre{"sertifikaAldi", [](OgrenciFiltresi& f) { f.sertifikaDurumu = UcluSecim::Ikinci; },
                  {kBitmedi, kSilinmedi, QStringLiteral(" AND COALESCE(SERTIFIKA_ALDI,'0')='1'")}},
        TekFiltre{"emailOlanlar", [](OgrenciFiltresi& f) { f.emailDurumu = UcluSecim::Birinci; },
                  {kBitmedi, kSilinmedi, QStringLiteral(" AND COALESCE(EMAIL,'') <> ''")}},
        TekFiltre{"emailOlmayanlar", [](OgrenciFiltresi& f) { f.emailDurumu = UcluSecim::Ikinci; },
                  {kBitmedi, kSilinmedi, QStringLiteral(" AND COALESCE(EMAIL,'') = ''")}},
        TekFiltre{"icraOlanlar", [](OgrenciFiltresi& f) { f.icraDurumu = UcluSecim::Birinci; },
                  {kBitmedi, kSilinmedi, QStringLiteral(" AND COALESCE(ICRA_DRM,0) = 1")}},
        TekFiltre{"icraOlmayanlar", [](OgrenciFiltresi& f) { f.icraDurumu = UcluSecim::Ikinci; },
                  {kBitmedi, kSilinmedi, QStringLiteral(" AND COALESCE(ICRA_DRM,0) = 0")}},
        TekFiltre{"genelKosullar",
                  [](OgrenciFiltresi& f) { f.genelKosullar = QStringLiteral(" AND OGRENCI.DONEMI=3"); },
                  {QStringLiteral(" AND OGRENCI.DONEMI=3"), kBitmedi, kSilinmedi}},
        TekFiltre{"sinavAra1",
                  [](OgrenciFiltresi& f) {
                      // The index below points into this list, so both have to be set. With
                      // weights 30, 0 and 70 the first mid-term has no weighted exam before it,
                      // and the condition asks only for its own missing grade.
                      f.sinavSecenekleri = sinavSecenekleri(30, 0, 70);
                      f.sinavIndeksi = 1;
                  },
                  {kBitmedi, kAra1, kSilinmedi}}),
    [](const auto& info) { return std::string(info.param.ad); });

TEST(OgrenciListeSorgusu, BirlikteKurulanFiltrelerTablodakiSiradaGelir)
{
    // The fields are set in a different order from the expected lines: soyadi comes before
    // bilKoduSon here, yet the code limit is printed first. Clause order belongs to the query
    // builder, not to the caller.
    OgrenciFiltresi f;
    // Hepsi removes the ISLEMLERIBITTI line, whereas kaydiSilinenler swaps its default from '0' to
    // '1' and keeps the line.
    f.islemDurumu = UcluSecim::Hepsi;
    f.kaydiSilinenler = true;
    f.soyadi = QStringLiteral("kaya");
    f.bilKoduSon = QStringLiteral("50");
    f.emailDurumu = UcluSecim::Birinci;
    // Zero-based, so 3 means SOYADI, the fourth column in the sort test that follows; tersSiralama
    // then adds DESC.
    f.siralama = 3;
    f.tersSiralama = true;
    EXPECT_EQ(
        OgrenciListeSorgusu(f),
        (QStringList{QStringLiteral("SELECT * FROM OGRENCI"), kTemel, QStringLiteral(" AND BLOGRKODU<=50"),
                     QStringLiteral(" AND UPPERTR(SOYADI) LIKE('%KAYA%')"),
                     QStringLiteral(" AND COALESCE(KAYDISILINDI,'0')='1'"), QStringLiteral(" AND COALESCE(EMAIL,'') <> ''"),
                     QStringLiteral("ORDER BY SOYADI DESC")}));
}

TEST(OgrenciListeSorgusu, SiralamaSecenekleriSutunlarinaGider)
{
    // The position in this list is the siralama value, from 0 for BLOGRKODU to 7 for DOGUMTARIHI.
    // Putting a new column in the middle would shift the meaning of every number after it.
    const QStringList beklenen{QStringLiteral("BLOGRKODU"), QStringLiteral("NUMARA"),
                               QStringLiteral("ADI"),       QStringLiteral("SOYADI"),
                               QStringLiteral("SINIFI"),    QStringLiteral("BOLUMU"),
                               QStringLiteral("KURSTURU"),  QStringLiteral("DOGUMTARIHI")};
    for (int i = 0; i < beklenen.size(); ++i) {
        OgrenciFiltresi f;
        f.siralama = i;
        // tersSiralama keeps its default here, so no DESC is expected for any column.
        EXPECT_EQ(OgrenciListeSiralamasi(f), QStringLiteral("ORDER BY ") + beklenen[i]);
    }
}

// --- "Sınav Durumu": the items the settings offer and the condition of each.
TEST(SinavDurumu, AgirlikYoksaYalnizHepsi)
{
    // "Hepsi" is offered even when all weights are zero, and its empty value marks it as the item
    // that names no exam.
    EXPECT_EQ(sinavSecenekleri(0, 0, 0), (QList<kurs::students::SinavSecenegi>{{QStringLiteral("Hepsi"), QString()}}));
    // The values "1" to "4" identify the exams apart from their captions. Bütünleme appears
    // although none of the three arguments is a weight for it.
    EXPECT_EQ(sinavSecenekleri(20, 30, 50),
              (QList<kurs::students::SinavSecenegi>{{QStringLiteral("Hepsi"), QString()},
                                    {U("Ara Sınav-1"), QStringLiteral("1")},
                                    {U("Ara Sınav-2"), QStringLiteral("2")},
                                    {QStringLiteral("Final"), QStringLiteral("3")},
                                    {U("Bütünleme"), QStringLiteral("4")}}));
}

struct SinavDurumuVakasi {
    // Exam weights; each row in the table adds up to 100, and a zero means that exam is not held
    // against the student.
    double vize1, vize2, fin;
    QString secilen; // the chosen item's value
    // Only the text between the subquery's WHERE and the join to the student; the test adds the
    // fixed parts on both sides.
    QString icKosullar;
};

class SinavKosullari : public ::testing::TestWithParam<SinavDurumuVakasi> {};

TEST_P(SinavKosullari, SeciliSinavBosOncekilerDolu)
{
    const SinavDurumuVakasi d = GetParam();
    OgrenciFiltresi f;
    f.sinavSecenekleri = sinavSecenekleri(d.vize1, d.vize2, d.fin);
    // The set of items depends on the weights, so the index is looked up by value instead of being
    // written into the table.
    for (int i = 0; i < f.sinavSecenekleri.size(); ++i)
        if (f.sinavSecenekleri[i].deger == d.secilen)
            f.sinavIndeksi = i;
    // Index 0 is "Hepsi", so a case has to land on a later item. ASSERT ends the test here, before
    // a comparison that would say nothing about the exam.
    ASSERT_GT(f.sinavIndeksi, 0);
    EXPECT_EQ(OgrenciListeKosullari(f).value(2),
              QStringLiteral(" AND (SELECT COUNT(*) FROM OGRENCIDERS WHERE ") + d.icKosullar +
                  QStringLiteral(" AND (OGRENCI.BLOGRKODU = OGRENCIDERS.BLOGRKODU))>0"));
}

// NULL and 0 both count as no grade. The chosen exam's column carries the table name while the
// conditions on earlier exams do not, and the comparison depends on that difference.
const QString kBos2 = QStringLiteral("(COALESCE(OGRENCIDERS.ARASINAV_2,0) = 0)");
const QString kBosF = QStringLiteral("(COALESCE(OGRENCIDERS.FINAL,0) = 0)");

// The chosen exam must be empty and each earlier exam with a weight must be filled. For 40, 0, 60
// and value "3", FINAL is 0, ARASINAV is above 0 and ARASINAV_2 is not mentioned, since its weight
// is 0. Value "4" looks at SONUC instead and ignores the grades and weights.
INSTANTIATE_TEST_SUITE_P(
    Tablo, SinavKosullari,
    ::testing::Values(
        SinavDurumuVakasi{0, 40, 60, QStringLiteral("2"), kBos2},
        SinavDurumuVakasi{30, 30, 40, QStringLiteral("2"),
                          kBos2 + QStringLiteral(" AND (COALESCE(ARASINAV,0) > 0)")},
        SinavDurumuVakasi{0, 0, 100, QStringLiteral("3"), kBosF},
        SinavDurumuVakasi{40, 0, 60, QStringLiteral("3"),
                          kBosF + QStringLiteral(" AND (COALESCE(ARASINAV,0) > 0)")},
        SinavDurumuVakasi{0, 40, 60, QStringLiteral("3"),
                          kBosF + QStringLiteral(" AND (COALESCE(ARASINAV_2,0) > 0)")},
        SinavDurumuVakasi{
            20, 30, 50, QStringLiteral("3"),
            kBosF + QStringLiteral(" AND (COALESCE(ARASINAV,0) > 0) AND (COALESCE(ARASINAV_2,0) > 0)")},
        SinavDurumuVakasi{20, 30, 50, QStringLiteral("4"), U("(SONUC='Bütünleme')")}));

// --- list kinds
struct TurVakasi {
    const char* ad;
    QString tur, baslik;
    bool gelismis;
    // Checks only the settings that matter for its kind, so a row need not spell out the whole
    // ListeGorunumu.
    std::function<void(const ListeGorunumu&)> denetle;
};

void PrintTo(const TurVakasi& d, std::ostream* os)
{
    *os << d.ad;
}

class ListeTurleri : public ::testing::TestWithParam<TurVakasi> {};

TEST_P(ListeTurleri, TurVeBaslikFormuKurar)
{
    // The third argument is false for every row; the table varies only tur, baslik and gelismis.
    GetParam().denetle(kurs::students::listeGorunumu(GetParam().tur, GetParam().baslik, false, GetParam().gelismis));
}

// The rows come in two groups, gelismis false and then true, and some inputs appear in both.
// TELEFON and kKutukDefteri show how the same kind or title switches on different buttons and
// reports in each group.
INSTANTIATE_TEST_SUITE_P(
    Tablo, ListeTurleri,
    ::testing::Values(TurVakasi{"genelListe", QString(), kGenelListe, false,
                                [](const ListeGorunumu& g) {
                                    EXPECT_EQ(g.baslik, kGenelListe);
                                    EXPECT_TRUE(g.genelListeResmi);
                                    EXPECT_FALSE(g.yazdir);
                                    EXPECT_FALSE(g.ozelRapor);
                                    EXPECT_TRUE(g.listeRaporu);
                                    EXPECT_FALSE(g.f4ListeRaporu);
                                }},
                      TurVakasi{"telefon", QStringLiteral("TELEFON"), kGenelListe, false,
                                [](const ListeGorunumu& g) {
                                    // The title passed in was kGenelListe, so a known kind
                                    // replaces it. The general list and the kKutukDefteri row pass
                                    // no kind and keep their title.
                                    EXPECT_EQ(g.baslik, QStringLiteral("Telefon Listesi"));
                                    EXPECT_TRUE(g.yazdir);
                                    EXPECT_TRUE(g.f4ListeRaporu);
                                    EXPECT_EQ(g.listeTuru, QStringLiteral("TELEFON"));
                                }},
                      TurVakasi{"dogum", QStringLiteral("DOGUM"), kGenelListe, false,
                                [](const ListeGorunumu& g) {
                                    EXPECT_EQ(g.baslik, U("Doğum Yer / Tarih Listesi"));
                                }},
                      TurVakasi{"kutuk", QString(), kKutukDefteri, false,
                                [](const ListeGorunumu& g) {
                                    EXPECT_EQ(g.baslik, kKutukDefteri);
                                    EXPECT_FALSE(g.genelListeResmi);
                                    // There is no kind here, so the title alone selects these
                                    // flags.
                                    EXPECT_TRUE(g.ozelRapor);
                                    EXPECT_TRUE(g.ozRapAyar);
                                    EXPECT_FALSE(g.listeRaporu);
                                }},
                      TurVakasi{"sertifikaHak", QStringLiteral("SEERTIFIKA_HAK"), kurs::students::kSertifikaHakedenler, false,
                                [](const ListeGorunumu& g) {
                                    EXPECT_EQ(g.sertifikaDurumu, 0);
                                    // Having no value differs from 0, which is what ISLEM_BITEN
                                    // expects, so the field must be tested with has_value() before
                                    // its number is used.
                                    EXPECT_FALSE(g.islemDurumu.has_value());
                                    EXPECT_TRUE(g.sinavBelgesiGizli);
                                    EXPECT_FALSE(g.yazdir);
                                }},
                      TurVakasi{"sertifikaAlan", QStringLiteral("SEERTIFIKA_ALAN"), kurs::students::kSertifikaAlanlar, false,
                                [](const ListeGorunumu& g) {
                                    EXPECT_EQ(g.sertifikaDurumu, 1);
                                    EXPECT_EQ(g.islemDurumu, 2);
                                }},
                      TurVakasi{"islemBiten", QStringLiteral("ISLEM_BITEN"), kurs::students::kIslemleriBitenler, false,
                                [](const ListeGorunumu& g) { EXPECT_EQ(g.islemDurumu, 0); }},
                      TurVakasi{"kaydiSilinen", QStringLiteral("KAYDI_SILINEN"), kKaydiSilinenler, false,
                                [](const ListeGorunumu& g) {
                                    EXPECT_EQ(g.baslik, kKaydiSilinenler);
                                    EXPECT_TRUE(g.kaydiSilinenler);
                                    EXPECT_EQ(g.islemDurumu, 2);
                                    EXPECT_TRUE(g.sinavBelgesiGizli);
                                }},
                      TurVakasi{"gelismisTelefon", QStringLiteral("TELEFON"), kGenelListe, true,
                                [](const ListeGorunumu& g) {
                                    EXPECT_TRUE(g.listeRaporu);
                                    EXPECT_TRUE(g.yazdirMenusu);
                                    EXPECT_FALSE(g.ozelRapor);
                                    EXPECT_FALSE(g.yazdir);
                                    EXPECT_FALSE(g.ozRapAyar);
                                    // With gelismis the kind moves to saklananListeTuru and
                                    // listeTuru stays empty; without it, the same input fills
                                    // listeTuru.
                                    EXPECT_TRUE(g.listeTuru.isEmpty());
                                    EXPECT_EQ(g.saklananListeTuru, QStringLiteral("TELEFON"));
                                }},
                      TurVakasi{"gelismisKutuk", QString(), kKutukDefteri, true,
                                [](const ListeGorunumu& g) {
                                    EXPECT_TRUE(g.yazdir);
                                    // The reverse of the same title without gelismis, where
                                    // ozelRapor is on.
                                    EXPECT_FALSE(g.ozelRapor);
                                }},
                      TurVakasi{"gelismisAdres", QStringLiteral("ADRES"), kGenelListe, true,
                                [](const ListeGorunumu& g) {
                                    // ADRES gets a print flag of its own and leaves listeRaporu
                                    // off, unlike TELEFON, which turns listeRaporu on.
                                    EXPECT_TRUE(g.adresYazdir);
                                    EXPECT_FALSE(g.dogumYazdir);
                                    EXPECT_FALSE(g.listeRaporu);
                                }},
                      TurVakasi{"gelismisGenel", QString(), kGenelListe, true,
                                [](const ListeGorunumu& g) { EXPECT_TRUE(g.ozelRapor); }},
                      TurVakasi{"gelismisSilinen", QStringLiteral("KAYDI_SILINEN"), kKaydiSilinenler, true,
                                [](const ListeGorunumu& g) { EXPECT_TRUE(g.ozelRapor); }}),
    [](const auto& info) { return std::string(info.param.ad); });

TEST(ListeRaporlari, BaslikVeTurRaporDosyasiniSecer)
{
    // Ends with a slash because the report file name is added straight after it.
    const QString d = QStringLiteral("/kok/DefDizayn/");
    // The title picks the file and two setting names. Those are keys to look up, not numbers;
    // ozelRaporTamsayi reads their values further down.
    EXPECT_EQ(kayitListesiRaporu(kKutukDefteri, d),
              (ListeRaporu{d + QStringLiteral("KUTUK.RAP"), QStringLiteral("KUTUKSOL"),
                           QStringLiteral("KUTUKUST")}));
    EXPECT_EQ(kayitListesiRaporu(kurs::students::kKursiyerListesi, d),
              (ListeRaporu{d + QStringLiteral("OGRLISTE.RAP"), QStringLiteral("OGRLISTESOL"),
                           QStringLiteral("OGRLISTEUST")}));
    EXPECT_FALSE(kayitListesiRaporu(kGenelListe, d)) << "F4 on the general list prints nothing";
    // Here the file name follows the kind itself, and the two setting names stay empty. A kind
    // without a report, such as ISLEM_BITEN, gives no result.
    EXPECT_EQ(turListesiRaporu(QStringLiteral("SINAV"), d),
              (ListeRaporu{d + QStringLiteral("SINAV.RAP"), {}, {}}));
    EXPECT_FALSE(turListesiRaporu(QStringLiteral("ISLEM_BITEN"), d));
    const QStringList ayarlar{QStringLiteral("KUTUK=/r/kutuk.rap"), QStringLiteral("KUTUKSOL=12"),
                              QStringLiteral("KUTUKUST=x")};
    // The path comes from the KUTUK entry as it stands, with no folder put in front, while the two
    // setting names match those of the standard report.
    EXPECT_EQ(ozelListeRaporu(kKutukDefteri, ayarlar),
              (ListeRaporu{QStringLiteral("/r/kutuk.rap"), QStringLiteral("KUTUKSOL"),
                           QStringLiteral("KUTUKUST")}));
    // Reads the number after the equals sign. "x" is not a number and OGRLISTESOL has no entry;
    // both give 0, so callers cannot tell a bad or absent setting from a real zero.
    EXPECT_EQ(ozelRaporTamsayi(ayarlar, QStringLiteral("KUTUKSOL")), 12);
    EXPECT_EQ(ozelRaporTamsayi(ayarlar, QStringLiteral("KUTUKUST")), 0);
    EXPECT_EQ(ozelRaporTamsayi(ayarlar, QStringLiteral("OGRLISTESOL")), 0);
}

// --- bulk update
TEST(TopluGuncelleme, ListeninKosullariylaVeParametreliDegerleGuncellenir)
{
    // Same shape as a list query: SELECT first, conditions in the middle, ORDER BY last. The
    // rewrite depends on that layout.
    const QStringList liste{QStringLiteral("SELECT * FROM OGRENCI"), kTemel,
                            QStringLiteral(" AND SINIFI='9'"), QStringLiteral("ORDER BY ADI DESC")};
    // The conditions are carried over unchanged so that the update reaches the same rows as the
    // list, and the sort is dropped. The new value is bound as :DEGER, but the column name is part
    // of the text. SINIFI may be both the column set and a filter.
    EXPECT_EQ(topluGuncellemeSorgusu(QStringLiteral("SINIFI"), liste),
              (QStringList{QStringLiteral("UPDATE OGRENCI SET SINIFI=:DEGER"), kTemel,
                           QStringLiteral(" AND SINIFI='9'")}));
    // The ampersand that marks a menu shortcut is removed, and upper-casing follows Turkish rules,
    // so ı becomes I.
    EXPECT_EQ(guncellemeBasligi(U("&Sınıf Kayıtları")), U("\"SINIF KAYITLARI\""));
    EXPECT_EQ(guncellemeTanimi(GuncellemeAlani::Donem).sutun, QStringLiteral("DONEMI"));
    // An empty yetki is a valid entry: Donem names no permission, while KursTuru does.
    EXPECT_TRUE(guncellemeTanimi(GuncellemeAlani::Donem).yetki.isEmpty());
    EXPECT_EQ(guncellemeTanimi(GuncellemeAlani::KursTuru).yetki,
              QStringLiteral("OGR_KAYIT_BILGUNCELLE_KURS"));
}

} // namespace
