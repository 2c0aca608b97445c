#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/statistics/IstatistikHesabi.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"

using namespace kurs::statistics;
using platform::db::testing::Engine;

namespace {

const SinavOranlari kOranlar{50, 30, 0, 70};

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

// One enrolment's marks and whether the weighted result passes, worked out by
// hand: pass mark 50, weights 30 (midterm 1), 0 (midterm 2), 70 (final or make-up).
struct SonucDurumu {
    const char* arasinav;
    const char* arasinav2;
    const char* final_;
    const char* butunleme;
    bool gecti;
};

} // namespace

TEST_F(IstatistikHesabi, TheWeightedResultOfEachEnrolment)
{
    const SonucDurumu durumlar[] = {
        {"40", nullptr, "55", nullptr, true},    // 12 + 38.5 = 50.5
        {"40", nullptr, "55", "40", false},      // the make-up replaces the final: 12 + 28 = 40
        {"40", nullptr, nullptr, nullptr, false}, // no final adds 0: 12
        {"1", nullptr, "71", nullptr, true},     // 0.3 + 49.7 = 50 exactly
        {nullptr, nullptr, "72", nullptr, true}, // 50.4
        {"100", "100", nullptr, nullptr, false}, // midterm 2 weighs nothing: 30
        {nullptr, nullptr, nullptr, "80", true}, // make-up without a final: 56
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
    i = 0;
    for (const SonucDurumu& d : durumlar) {
        ++i;
        const Sayim beklenen = d.gecti ? Sayim{1, 0} : Sayim{0, 1};
        EXPECT_EQ(Say(tr, Gruplama::Ogretmen, Sinav::Sonuc, kOranlar, QStringLiteral("t%1").arg(i), {}), beklenen)
            << "enrolment " << i;
    }
    // Single exams: a missing mark fails.
    EXPECT_EQ(Say(tr, Gruplama::Genel, Sinav::Final, kOranlar, {}, {}), (Sayim{4, 3}));
    EXPECT_EQ(Say(tr, Gruplama::Genel, Sinav::Butunleme, kOranlar, {}, {}), (Sayim{1, 6}));
    EXPECT_EQ(Say(tr, Gruplama::Genel, Sinav::AraSinav2, kOranlar, {}, {}), (Sayim{1, 6}));
}

// A small school counted by hand: the first midterm, pass mark 50.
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
        const Tablo t = TabloHesapla(tr, g, Sinav::AraSinav1, {50, 30, 0, 70}, d);
        QStringList s;
        for (const TabloSatiri& r : t.satirlar)
            s << QStringLiteral("%1:%2/%3").arg(r.etiket).arg(r.sayim.basarili).arg(r.sayim.basarisiz);
        return s << QString::number(t.enBuyukSayi);
    };
    const OgrenciDurumu hepsi;
    // The blank teacher gets its table row; both spellings of Ayşe Işık are one
    // teacher, whose three enrolments count once.
    EXPECT_EQ(tablo(Gruplama::Ogretmen, hepsi),
              (QStringList{QStringLiteral(":0/0"), QString::fromUtf8("Ayşe Işık:2/1"), QStringLiteral("Veli:1/1"),
                           QStringLiteral("2")}));
    // The chart's groups are the table's.
    QStringList ogretmenler;
    for (const Grup& g : GruplariOku(tr, Gruplama::Ogretmen))
        ogretmenler << g.etiket;
    EXPECT_EQ(ogretmenler, (QStringList{QString(), QString::fromUtf8("Ayşe Işık"), QStringLiteral("Veli")}));
    EXPECT_EQ(tablo(Gruplama::Sinif, hepsi),
              (QStringList{QStringLiteral("10-A:2/1"), QStringLiteral("10-B:2/1"), QStringLiteral("2")}));
    EXPECT_EQ(tablo(Gruplama::Ders, hepsi), (QStringList{QStringLiteral("Fizik:2/2"), QStringLiteral("Kimya:1/0"),
                                                         QStringLiteral("Tarih:1/0"), QStringLiteral("2")}));
    EXPECT_EQ(tablo(Gruplama::OgretmenDers, hepsi),
              (QStringList{QStringLiteral(":0/0"), QString::fromUtf8("Ayşe Işık / Fizik:1/1"), QString::fromUtf8("AYŞE IŞIK / Kimya:1/0"),
                           QStringLiteral("Veli / Fizik:1/1"), QStringLiteral("1")}));
    // "Hepsi" off, no box ticked: only students 1 and 4 count.
    OgrenciDurumu aktif;
    aktif.hepsi = false;
    EXPECT_EQ(tablo(Gruplama::Ders, aktif), (QStringList{QStringLiteral("Fizik:2/1"), QStringLiteral("Kimya:0/0"),
                                                         QStringLiteral("Tarih:0/0"), QStringLiteral("2")}));
    // Deleted students only: student 2.
    OgrenciDurumu silinen = aktif;
    silinen.kutular[0] = true;
    EXPECT_EQ(Say(tr, Gruplama::Genel, Sinav::AraSinav1, kOranlar, {}, silinen), (Sayim{1, 1}));
    // Finished with certificate right and certificate: student 3.
    OgrenciDurumu biten = aktif;
    biten.kutular = {false, true, true, true};
    EXPECT_EQ(Say(tr, Gruplama::Genel, Sinav::AraSinav1, kOranlar, {}, biten), (Sayim{1, 0}));
    EXPECT_EQ(Say(tr, Gruplama::Genel, Sinav::AraSinav1, kOranlar, {}, hepsi), (Sayim{4, 2}));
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
