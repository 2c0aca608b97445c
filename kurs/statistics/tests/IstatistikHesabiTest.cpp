#include <gtest/gtest.h>

#include <optional>
#include <QTemporaryDir>

#include "kurs/data/rules/OgrenciDersKurallari.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/statistics/IstatistikHesabi.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::statistics::Gruplama;
using kurs::statistics::OgrenciDurumSatirlari;
using kurs::statistics::OgrenciDurumu;
using kurs::statistics::Say;
using kurs::statistics::Sayim;
using kurs::statistics::Sinav;
using platform::db::testing::Engine;

namespace {

const kurs::statistics::SinavOranlari kOranlar{50, 30, 0, 70};

class IstatistikHesabi : public ::testing::Test {
  public:
    IstatistikHesabi() : scratch{Engine::Server, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        kurs::data::testing::createTestMainDatabase(scratch);
    }

    void calistir(const QStringList& komutlar)
    {
        platform::db::Transaction tr(scratch.db());
        for (const QString& sql : komutlar) {
            platform::db::Statement q(tr);
            q.setParamCheck(false);
            q.setSql(sql);
            q.execute();
        }
        tr.commit();
    }

    platform::db::testing::ScratchDatabase scratch;
};

QString not_(const char* n)
{
    return n ? QString::fromLatin1(n) : QStringLiteral("NULL");
}

// One enrolment's marks and the result the student card gives it, worked
// out by hand: pass mark 50, weights 30 (midterm 1), 0 (midterm 2), 70 (final
// or make-up); the score is rounded to whole points, a half to the even one.
struct SonucDurumu {
    const char* arasinav;
    const char* arasinav2;
    const char* final_;
    const char* butunleme;
    const char* kart; // "Geçti", "Kaldı", "Bütünleme" or "" (no result yet)
};

std::optional<double> notu(const char* n)
{
    return n ? std::optional<double>(QString::fromLatin1(n).toDouble()) : std::nullopt;
}

} // namespace

// The weighted result counts each enrolment as the card judges it: passed for
// "Geçti", failed for "Kaldı" and "Bütünleme", not at all while the card gives
// no result; and a single exam counts only the enrolments that sat it.
TEST_F(IstatistikHesabi, TheWeightedResultOfEachEnrolmentIsTheCards)
{
    const SonucDurumu durumlar[] = {
        {"40", nullptr, "55", nullptr, "Geçti"},    // 12 + 38.5 = 50.5, rounds to 50
        {"40", nullptr, "55", "40", "Geçti"},       // passed already: the make-up does not count
        {"40", nullptr, nullptr, nullptr, ""},      // the final weighs and is not given yet
        {"1", nullptr, "71", nullptr, "Geçti"},     // 0.3 + 49.7 = 50 exactly
        {nullptr, nullptr, "72", nullptr, ""},      // midterm 1 weighs and is not given
        {"100", "100", nullptr, nullptr, ""},       // no final yet; midterm 2 weighs nothing
        {nullptr, nullptr, nullptr, "80", ""},      // a make-up alone gives no result
        {"40", nullptr, "40", nullptr, "Bütünleme"}, // 12 + 28 = 40: on to the make-up
        {"40", nullptr, "40", "60", "Geçti"},       // the make-up in the final's place: 12 + 42
        {"40", nullptr, "40", "50", "Kaldı"},       // 12 + 35 = 47
        {"0", nullptr, "0", "0", ""},               // an old row of zeros: no exam counted
        {"60", nullptr, "45", nullptr, "Geçti"},    // 18 + 31.5 = 49.5, rounds to the even 50
        {"50", nullptr, "48.5", nullptr, "Bütünleme"}, // 15 + 33.95 = 48.95
    };
    QStringList komutlar{QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI) VALUES (1, 'A')")};
    int i = 0;
    for (const SonucDurumu& d : durumlar) {
        ++i;
        komutlar << QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, OGRETMEN, ARASINAV, "
                                   "ARASINAV_2, FINAL, BUTUNLEME) VALUES (%1, 1, 'T%1', %2, %3, %4, %5)")
                        .arg(i)
                        .arg(not_(d.arasinav), not_(d.arasinav2), not_(d.final_), not_(d.butunleme));
    }
    calistir(komutlar);
    platform::db::Transaction tr(scratch.db());
    const kurs::data::SinavAgirliklari kartAgirliklari{kOranlar.vize, kOranlar.vize2, kOranlar.finalOrani,
                                                       kOranlar.gecmeNotu};
    i = 0;
    for (const SonucDurumu& d : durumlar) {
        ++i;
        const QString kart = QString::fromUtf8(d.kart);
        // The hand-worked result is the card's.
        EXPECT_EQ(kurs::data::SinavSonucu(kartAgirliklari, {notu(d.arasinav), notu(d.arasinav2), notu(d.final_),
                                                            notu(d.butunleme)}),
                  kart)
            << "enrolment " << i;
        const Sayim beklenen = kart == QString::fromUtf8("Geçti") ? Sayim{1, 0}
                               : kart.isEmpty()                   ? Sayim{0, 0}
                                                                  : Sayim{0, 1};
        EXPECT_EQ(Say(tr, Gruplama::Ogretmen, Sinav::Sonuc, kOranlar, QStringLiteral("t%1").arg(i), {}), beklenen)
            << "enrolment " << i;
    }
    // Single exams count the marks given: finals 55, 55, 71, 72 pass; 40, 40,
    // 40, 45, 48.5 fail; the old 0 is no final sat.
    EXPECT_EQ(Say(tr, Gruplama::Genel, Sinav::Final, kOranlar, {}, {}), (Sayim{4, 5}));
    // make-ups 80, 60, 50 pass, 40 fails
    EXPECT_EQ(Say(tr, Gruplama::Genel, Sinav::Butunleme, kOranlar, {}, {}), (Sayim{3, 1}));
    EXPECT_EQ(Say(tr, Gruplama::Genel, Sinav::AraSinav2, kOranlar, {}, {}), (Sayim{1, 0}));
    EXPECT_EQ(Say(tr, Gruplama::Genel, Sinav::Sonuc, kOranlar, {}, {}), (Sayim{5, 3}));
}

// One student on one lesson group of eight lesson dates: the first row holds
// the marks 40/60/70 the card calls "Geçti" (with the old enrolment page's 0
// as the make-up), the other seven hold nothing (new rows) or 0 everywhere
// (old rows). The statistics count one student who passed, not eight failures.
TEST_F(IstatistikHesabi, OneStudentWhoPassedIsOnePassNotEightFailures)
{
    const kurs::statistics::SinavOranlari oranlar{50, 30, 30, 40};
    QStringList komutlar{QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI) VALUES (1, 'A')"),
                         QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, OGRETMEN, DERSADI, "
                                        "ARASINAV, ARASINAV_2, FINAL, BUTUNLEME) VALUES (1, 1, 'T', 'Fizik', 40, "
                                        "60, 70, 0)")};
    for (int k = 2; k <= 8; ++k)
        komutlar << (k % 2 == 0 ? QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, OGRETMEN, "
                                                 "DERSADI) VALUES (%1, 1, 'T', 'Fizik')")
                                : QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, OGRETMEN, "
                                                 "DERSADI, ARASINAV, ARASINAV_2, FINAL, BUTUNLEME) VALUES (%1, 1, "
                                                 "'T', 'Fizik', 0, 0, 0, 0)"))
                            .arg(k);
    calistir(komutlar);
    // 12 + 18 + 28 = 58
    EXPECT_EQ(kurs::data::SinavSonucu({30, 30, 40, 50}, {40.0, 60.0, 70.0, 0.0}), QString::fromUtf8("Geçti"));
    platform::db::Transaction tr(scratch.db());
    const std::pair<Gruplama, QString> gruplar[] = {
        {Gruplama::Genel, {}}, {Gruplama::Ogretmen, QStringLiteral("T")}, {Gruplama::Ders, QStringLiteral("Fizik")}};
    for (const auto& [g, deger] : gruplar) {
        EXPECT_EQ(Say(tr, g, Sinav::Sonuc, oranlar, deger, {}), (Sayim{1, 0})) << int(g);
        EXPECT_EQ(Say(tr, g, Sinav::Butunleme, oranlar, deger, {}), (Sayim{0, 0})) << int(g);
        EXPECT_EQ(Say(tr, g, Sinav::Final, oranlar, deger, {}), (Sayim{1, 0})) << int(g);
    }
    const kurs::statistics::Tablo t = kurs::statistics::TabloHesapla(tr, Gruplama::Ders, Sinav::Sonuc, oranlar, {});
    ASSERT_EQ(t.satirlar.size(), 1);
    EXPECT_EQ(t.satirlar[0].sayim, (Sayim{1, 0}));
}

// A small school counted by hand: the first midterm, pass mark 50; an
// enrolment without the mark did not sit the exam and is not counted.
//   Öğretmen "Ayşe Işık" (written in two cases): Fizik 60 (student 1), Fizik 40 (2), Kimya 50 (3)
//   "Veli": Fizik 70 (1), Fizik no mark (4)
//   no teacher: Tarih 90 (2)
// Students: 1 active; 2 deleted; 3 finished, certificate right and certificate; 4 active.
TEST_F(IstatistikHesabi, CountsEqualAHandCount)
{
    calistir({
        QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (7, '10-A')"),
        QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (8, '10-B')"),
        QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, KAYDISILINDI, ISLEMLERIBITTI, SERTIFIKA_HAK, "
                       "SERTIFIKA_ALDI) VALUES (1, 'A', '0', '0', '0', '0')"),
        QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, KAYDISILINDI, ISLEMLERIBITTI, SERTIFIKA_HAK, "
                       "SERTIFIKA_ALDI) VALUES (2, 'B', '1', '0', '0', '0')"),
        QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, KAYDISILINDI, ISLEMLERIBITTI, SERTIFIKA_HAK, "
                       "SERTIFIKA_ALDI) VALUES (3, 'C', '0', '1', '1', '1')"),
        QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, KAYDISILINDI, ISLEMLERIBITTI, SERTIFIKA_HAK, "
                       "SERTIFIKA_ALDI) VALUES (4, 'D', '0', '0', '0', '0')"),
        QString::fromUtf8("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLSKKODU, OGRETMEN, DERSADI, "
                          "ARASINAV) VALUES (1, 1, 7, 'Ayşe Işık', 'Fizik', 60)"),
        QString::fromUtf8("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLSKKODU, OGRETMEN, DERSADI, "
                          "ARASINAV) VALUES (2, 2, 7, 'Ayşe Işık', 'Fizik', 40)"),
        QString::fromUtf8("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLSKKODU, OGRETMEN, DERSADI, "
                          "ARASINAV) VALUES (3, 3, 8, 'AYŞE IŞIK', 'Kimya', 50)"),
        QString::fromUtf8("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLSKKODU, OGRETMEN, DERSADI, "
                          "ARASINAV) VALUES (4, 1, 8, 'Veli', 'Fizik', 70)"),
        QString::fromUtf8("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLSKKODU, OGRETMEN, DERSADI) "
                          "VALUES (5, 4, 8, 'Veli', 'Fizik')"),
        QString::fromUtf8("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLSKKODU, DERSADI, ARASINAV) "
                          "VALUES (6, 2, 7, 'Tarih', 90)"),
    });
    platform::db::Transaction tr(scratch.db());
    const auto tablo = [&](Gruplama g, const OgrenciDurumu& d) {
        const kurs::statistics::Tablo t = kurs::statistics::TabloHesapla(tr, g, Sinav::AraSinav1, {50, 30, 0, 70}, d);
        QStringList s;
        for (const kurs::statistics::TabloSatiri& r : t.satirlar)
            s << QStringLiteral("%1:%2/%3").arg(r.etiket).arg(r.sayim.basarili).arg(r.sayim.basarisiz);
        return s << QString::number(t.enBuyukSayi);
    };
    const OgrenciDurumu hepsi;
    // The blank teacher gets its table row; both spellings of Ayşe Işık are one
    // teacher, whose three enrolments count once.
    EXPECT_EQ(tablo(Gruplama::Ogretmen, hepsi),
              (QStringList{QStringLiteral(":0/0"), QString::fromUtf8("Ayşe Işık:2/1"), QStringLiteral("Veli:1/0"),
                           QStringLiteral("2")}));
    // The chart's groups are the table's.
    QStringList ogretmenler;
    for (const kurs::statistics::Grup& g : kurs::statistics::GruplariOku(tr, Gruplama::Ogretmen))
        ogretmenler << g.etiket;
    EXPECT_EQ(ogretmenler, (QStringList{QString(), QString::fromUtf8("Ayşe Işık"), QStringLiteral("Veli")}));
    EXPECT_EQ(tablo(Gruplama::Sinif, hepsi),
              (QStringList{QStringLiteral("10-A:2/1"), QStringLiteral("10-B:2/0"), QStringLiteral("2")}));
    EXPECT_EQ(tablo(Gruplama::Ders, hepsi), (QStringList{QStringLiteral("Fizik:2/1"), QStringLiteral("Kimya:1/0"),
                                                         QStringLiteral("Tarih:1/0"), QStringLiteral("2")}));
    EXPECT_EQ(tablo(Gruplama::OgretmenDers, hepsi),
              (QStringList{QStringLiteral(":0/0"), QString::fromUtf8("Ayşe Işık / Fizik:1/1"), QString::fromUtf8("AYŞE IŞIK / Kimya:1/0"),
                           QStringLiteral("Veli / Fizik:1/0"), QStringLiteral("1")}));
    // "Hepsi" off, no box ticked: only students 1 and 4 count.
    OgrenciDurumu aktif;
    aktif.hepsi = false;
    EXPECT_EQ(tablo(Gruplama::Ders, aktif), (QStringList{QStringLiteral("Fizik:2/0"), QStringLiteral("Kimya:0/0"),
                                                         QStringLiteral("Tarih:0/0"), QStringLiteral("2")}));
    // Deleted students only: student 2.
    OgrenciDurumu silinen = aktif;
    silinen.kutular[0] = true;
    EXPECT_EQ(Say(tr, Gruplama::Genel, Sinav::AraSinav1, kOranlar, {}, silinen), (Sayim{1, 1}));
    // Finished with certificate right and certificate: student 3.
    OgrenciDurumu biten = aktif;
    biten.kutular = {false, true, true, true};
    EXPECT_EQ(Say(tr, Gruplama::Genel, Sinav::AraSinav1, kOranlar, {}, biten), (Sayim{1, 0}));
    EXPECT_EQ(Say(tr, Gruplama::Genel, Sinav::AraSinav1, kOranlar, {}, hepsi), (Sayim{4, 1}));
}

TEST(IstatistikSorgulari, TheStudentStateLinesFixEveryState)
{
    OgrenciDurumu d;
    d.hepsi = false;
    d.kutular = {true, false, true, false};
    EXPECT_EQ(OgrenciDurumSatirlari(Gruplama::Ogretmen, d),
              (QStringList{QStringLiteral(" AND OGRENCI.KAYDISILINDI=1"), QStringLiteral(" AND OGRENCI.ISLEMLERIBITTI=0"),
                           QStringLiteral(" AND OGRENCI.SERTIFIKA_HAK=1"), QStringLiteral(" AND OGRENCI.SERTIFIKA_ALDI=0")}));
    EXPECT_TRUE(OgrenciDurumSatirlari(Gruplama::OgretmenDers, d).isEmpty());
    d.hepsi = true;
    EXPECT_TRUE(OgrenciDurumSatirlari(Gruplama::Sinif, d).isEmpty());
}
