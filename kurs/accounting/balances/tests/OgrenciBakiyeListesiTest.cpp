/*
 * Runs the student balance list and its footer query on a real server database filled with a
 * small, known set of students and movements. The fixture writes and commits the rows, then liste
 * and altToplam build their SQL from the same kind of filter and read the results in transactions
 * of their own. One test goes through the filters and compares the listed keys and the footer with
 * sums taken from the rows; the other checks the figures of single rows. The expected values
 * depend on the amounts, dates and keys in SetUp, so a change there means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <QList>
#include <QVariant>

#include "kurs/accounting/balances/OgrenciBakiyeSorgusu.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Utf8.h"

using kurs::accounting::balances::OgrenciBakiyeFiltresi;
using platform::db::testing::Engine;

namespace {

using platform::text::U;

// One row as the list query gives it. The balances carry no sign; the side is in the text beside
// them. Debit 1000 against credit 1200 reads as genelBakiye 200 with genelYon "ALACAK".
struct Satir {
    qint64 anahtar = 0;
    double taksitBorc = 0, taksitAlacak = 0, genelBorc = 0, genelAlacak = 0, faturaEdilen = 0;
    double genelBakiye = 0, taksitBakiye = 0, faturaKalan = 0;
    QString genelYon, taksitYon, adiSoyadi;
};

// Students with known movements:
//  1 ALİ   instalment debit 300 (10 Jan), instalment credit 100 (10 Feb), fee
//          debit 40 (10 Jan); invoiced 250; in lesson group "Grup A".
//  2 VELİ  debit 1000, credit 1200 (15 Jan); in lesson group "ileri".
//  3 DENİZ a down payment pair of 500 (15 Jan); invoiced 500.
//  4 EMRE  no movement row of his own (account 4 has one).
//  5 FATMA debit 50; account 5 has debit 10000 and credit 3.
//  6 SELİM debit 600.
class OgrenciBakiyeListesi : public ::testing::Test {
  protected:
    OgrenciBakiyeListesi() : scratch{Engine::Server, QStringLiteral("KURS")} {}

    // Runs again before each test on a fixture object of its own, so a test can rely on exactly
    // these rows.
    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        kurs::data::testing::createTestMainDatabase(scratch);
        QStringList sql{
            U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'ALİ', 'KAYA')"),
            U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (2, 'VELİ', 'ATA')"),
            U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (3, 'DENİZ', 'AK')"),
            U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (4, 'EMRE', 'EK')"),
            U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (5, 'FATMA', 'EL')"),
            U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (6, 'SELİM', 'OK')"),
            U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, GRUPADI) VALUES (1, 1, 'Grup A')"),
            U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, GRUPADI) VALUES (2, 2, 'ileri')"),
            U("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, TOPLAMTUTAR) VALUES (1, 1, 250)"),
            U("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, TOPLAMTUTAR) VALUES (2, 3, 500)"),
        };
        int kod = 0;
        // Appends one movement under the next free key, 1 to 12 for the calls below. Type "1" is a
        // debit and "0" a credit. The date is used twice, as TARIH and as VADE, so the movement
        // date and the due date filters meet the same day. The arg calls fill the lowest
        // placeholder left, so their order must follow the column order.
        const auto hareket = [&](int cari, const char* tip, const char* tur, double tutar, const char* tarih,
                                 const char* ozel) {
            sql << U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, TARIH, VADE, OZELKODU) "
                     "VALUES (%1, %2, '%3', '%4', %5, '%6', '%6', '%7')")
                       .arg(++kod)
                       .arg(cari)
                       .arg(QLatin1String(tip), QLatin1String(tur))
                       .arg(tutar)
                       .arg(QLatin1String(tarih), U(ozel));
        };
        hareket(1, "KURSIYER", "1", 300, "2024-01-10", "Taksit");
        hareket(1, "KURSIYER", "0", 100, "2024-02-10", "Taksit");
        hareket(1, "KURSIYER", "1", 40, "2024-01-10", "Harç");
        hareket(2, "KURSIYER", "1", 1000, "2024-01-15", "Kurs");
        hareket(2, "KURSIYER", "0", 1200, "2024-01-15", "Kurs");
        hareket(3, "KURSIYER", "1", 500, "2024-01-15", "Peşinat");
        hareket(3, "KURSIYER", "0", 500, "2024-01-15", "Peşinat");
        // Key 4 is also EMRE's student key, but this row is of type CARI. A query that joined on
        // the key alone would list him with a debit of 70.
        hareket(4, "CARI", "1", 70, "2024-01-15", "Kurs");
        hareket(5, "KURSIYER", "1", 50, "2024-01-15", "Kurs");
        hareket(5, "CARI", "1", 10000, "2024-01-15", "Taksit");
        hareket(5, "CARI", "0", 3, "2024-01-15", "Kurs");
        hareket(6, "KURSIYER", "1", 600, "2024-01-15", "Kurs");
        // The rows have to be committed, because the queries run later in other transactions and
        // would not see them otherwise.
        platform::db::testing::runCommitted(scratch.params(), sql);
    }

    // Returns the rows in the order the query gives them, so callers can check the sorting too.
    // Fields are fetched by name, which leaves the column order of the query free.
    QList<Satir> liste(const OgrenciBakiyeFiltresi& f)
    {
        platform::db::Transaction tr(scratch.db());
        platform::db::Statement q(tr);
        q.setSql(kurs::accounting::balances::OgrenciBakiyeListeSorgusu(f));
        q.execute();
        QList<Satir> satirlar;
        while (q.fetch()) {
            Satir s;
            s.anahtar = q.value(QStringLiteral("BLOGRKODU")).toLongLong();
            s.taksitBorc = q.value(QStringLiteral("TAKSITBORC")).toDouble();
            s.taksitAlacak = q.value(QStringLiteral("TAKSITALACAK")).toDouble();
            s.genelBorc = q.value(QStringLiteral("GENELBORC")).toDouble();
            s.genelAlacak = q.value(QStringLiteral("GENELALACAK")).toDouble();
            s.faturaEdilen = q.value(QStringLiteral("FATURAEDILEN")).toDouble();
            s.genelBakiye = q.value(QStringLiteral("GENELBAKIYE")).toDouble();
            s.taksitBakiye = q.value(QStringLiteral("TAKSITBAKIYE")).toDouble();
            s.faturaKalan = q.value(QStringLiteral("FATURAKALAN")).toDouble();
            s.genelYon = q.value(QStringLiteral("GENELBTR")).toString();
            s.taksitYon = q.value(QStringLiteral("TAKSITBTR")).toString();
            s.adiSoyadi = q.value(QStringLiteral("ADISOYADI")).toString();
            satirlar << s;
        }
        return satirlar;
    }

    // Returns the five sums and then the row count, in the order of the names below; the tests use
    // these positions 0 to 5. The fetch is checked with EXPECT because gtest's ASSERT macros can
    // only be used in functions returning void.
    QVariantList altToplam(const OgrenciBakiyeFiltresi& f)
    {
        platform::db::Transaction tr(scratch.db());
        platform::db::Statement q(tr);
        q.setSql(kurs::accounting::balances::OgrenciBakiyeAltToplamSorgusu(f));
        q.execute();
        EXPECT_TRUE(q.fetch());
        QVariantList r;
        for (const char* ad : {"TAKSITBORC", "TAKSITALACAK", "GENELBORC", "GENELALACAK", "FATURAEDILEN", "KAYITSAYISI"})
            r << q.value(QLatin1String(ad));
        return r;
    }

    static QList<qint64> anahtarlar(const QList<Satir>& satirlar)
    {
        QList<qint64> a;
        for (const Satir& s : satirlar)
            a << s.anahtar;
        return a;
    }

    platform::db::testing::ScratchDatabase scratch;
};

// Sets the sort by key before ayarla runs, so a case gets a fixed order unless it puts in its own,
// as "descending" does.
OgrenciBakiyeFiltresi filtre(const std::function<void(OgrenciBakiyeFiltresi&)>& ayarla)
{
    OgrenciBakiyeFiltresi f;
    f.siralama = QStringLiteral("ORDER BY BLOGRKODU");
    ayarla(f);
    return f;
}

// Which students each filter lists, and the footer is always the sum of the
// listed rows.
TEST_F(OgrenciBakiyeListesi, FiltrelerVeAltToplam)
{
    using Y = kurs::accounting::balances::BakiyeYonuSecimi;
    using B = kurs::accounting::balances::BakiyeTuru;
    struct Durum {
        const char* ad;
        std::function<void(OgrenciBakiyeFiltresi&)> ayarla;
        QList<qint64> beklenen;
    };
    // The size limits test the amount without its side: for 100 to 500, ALİ has 240 and VELİ 200
    // in credit, while FATMA's 50 and SELİM's 600 fall outside. The invoice balance is the general
    // debit less the invoiced sum, which is 340 - 250 = 90 for ALİ and 500 - 500 = 0 for DENİZ.
    // "with a balance" also asks for the zero side, and still gets the students whose balance is
    // not zero. EMRE is in no result, as he has no movement of his own.
    const Durum durumlar[] = {
        {"all", [](auto&) {}, {1, 2, 3, 5, 6}},
        {"zero general", [](auto& f) { f.yon = Y::Sifir; }, {3}},
        {"debit general", [](auto& f) { f.yon = Y::Borc; }, {1, 5, 6}},
        {"credit general", [](auto& f) { f.yon = Y::Alacak; }, {2}},
        {"100 to 500", [](auto& f) { f.enAz = 100; f.enCok = 500; }, {1, 2}},
        {"debit instalment", [](auto& f) { f.bakiye = B::Taksit; f.yon = Y::Borc; }, {1}},
        {"zero instalment", [](auto& f) { f.bakiye = B::Taksit; f.yon = Y::Sifir; }, {2, 3, 5, 6}},
        {"zero invoice", [](auto& f) { f.bakiye = B::Fatura; f.yon = Y::Sifir; }, {3}},
        {"debit invoice", [](auto& f) { f.bakiye = B::Fatura; f.yon = Y::Borc; }, {1, 2, 5, 6}},
        {"with a balance", [](auto& f) { f.bakiyesiOlanlar = true; f.yon = Y::Sifir; }, {1, 2, 5, 6}},
        {"moved from February", [](auto& f) { f.islemBas = QDate(2024, 2, 1); }, {1}},
        {"due until January 12", [](auto& f) { f.vadeSon = QDate(2024, 1, 12); }, {1}},
        {"group a", [](auto& f) { f.grubu = QStringLiteral("a"); }, {1}},
        {"group i", [](auto& f) { f.grubu = QStringLiteral("i"); }, {2}},
        {"name ali", [](auto& f) { f.adi = QStringLiteral("ali"); }, {1}},
        {"descending", [](auto& f) { f.siralama = QStringLiteral("ORDER BY ADI DESC"); }, {2, 6, 5, 3, 1}},
        {"by surname", [](auto& f) { f.siralama = QStringLiteral("ORDER BY SOYADI, ADI"); }, {3, 2, 5, 1, 6}},
        {"finished only", [](auto& f) { f.durum = kurs::accounting::balances::IslemDurumu::Bitti; }, {}},
    };
    for (const Durum& d : durumlar) {
        const OgrenciBakiyeFiltresi f = filtre(d.ayarla);
        const QList<Satir> satirlar = liste(f);
        EXPECT_EQ(anahtarlar(satirlar), d.beklenen) << d.ad;
        // Sums of the listed rows, held against the footer position by position. When nothing is
        // listed they stay 0, so the footer must still return a row, with sums that read as 0 and
        // a count of 0.
        double tb = 0, ta = 0, gb = 0, ga = 0, fe = 0;
        for (const Satir& s : satirlar) {
            tb += s.taksitBorc;
            ta += s.taksitAlacak;
            gb += s.genelBorc;
            ga += s.genelAlacak;
            fe += s.faturaEdilen;
        }
        const QVariantList t = altToplam(f);
        // Stops here if the size is wrong, since the lines below index up to t[5].
        ASSERT_EQ(t.size(), 6);
        EXPECT_DOUBLE_EQ(t[0].toDouble(), tb) << d.ad;
        EXPECT_DOUBLE_EQ(t[1].toDouble(), ta) << d.ad;
        EXPECT_DOUBLE_EQ(t[2].toDouble(), gb) << d.ad;
        EXPECT_DOUBLE_EQ(t[3].toDouble(), ga) << d.ad;
        EXPECT_DOUBLE_EQ(t[4].toDouble(), fe) << d.ad;
        EXPECT_EQ(t[5].toInt(), satirlar.size()) << d.ad;
    }
}

// The figures of a row, from the movements above; student 5's account rows
// with the same key never count.
TEST_F(OgrenciBakiyeListesi, SatirRakamlari)
{
    const QList<Satir> satirlar = liste(filtre([](auto&) {}));
    // The rows are picked by position below, so a wrong list must end the test here. Position 3 is
    // student 5, because student 4 is not listed.
    ASSERT_EQ(anahtarlar(satirlar), (QList<qint64>{1, 2, 3, 5, 6}));
    // ALİ's fee of 40 counts in the general figures but not in the instalment ones: 300 + 40 = 340
    // and 340 - 100 = 240, against 300 - 100 = 200. What is left to invoice is 340 - 250 = 90.
    const Satir& ali = satirlar[0];
    EXPECT_EQ(ali.adiSoyadi, U("ALİ KAYA"));
    EXPECT_DOUBLE_EQ(ali.taksitBorc, 300);
    EXPECT_DOUBLE_EQ(ali.taksitAlacak, 100);
    EXPECT_DOUBLE_EQ(ali.taksitBakiye, 200);
    EXPECT_EQ(ali.taksitYon, U("BORÇ"));
    EXPECT_DOUBLE_EQ(ali.genelBorc, 340);
    EXPECT_DOUBLE_EQ(ali.genelAlacak, 100);
    EXPECT_DOUBLE_EQ(ali.genelBakiye, 240);
    EXPECT_DOUBLE_EQ(ali.faturaEdilen, 250);
    EXPECT_DOUBLE_EQ(ali.faturaKalan, 90);
    // VELİ's movements have the code "Kurs", so his instalment sums are empty and that side reads
    // "SIFIR", although his general balance is in credit by 200.
    const Satir& veli = satirlar[1];
    EXPECT_DOUBLE_EQ(veli.genelBakiye, 200);
    EXPECT_EQ(veli.genelYon, QStringLiteral("ALACAK"));
    EXPECT_EQ(veli.taksitYon, QStringLiteral("SIFIR"));
    const Satir& fatma = satirlar[3];
    EXPECT_DOUBLE_EQ(fatma.genelBorc, 50);
    EXPECT_DOUBLE_EQ(fatma.genelAlacak, 0);
    EXPECT_DOUBLE_EQ(fatma.taksitBorc, 0);
    // Only the movements in the date range count.
    const QList<Satir> subat = liste(filtre([](auto& f) { f.islemBas = QDate(2024, 2, 1); }));
    // ALİ's credit of 100 on 10 February is the only student movement from that day on. With his
    // January debits left out, his balance turns from 240 in debit to 100 in credit.
    ASSERT_EQ(subat.size(), 1);
    EXPECT_DOUBLE_EQ(subat[0].genelBorc, 0);
    EXPECT_DOUBLE_EQ(subat[0].genelAlacak, 100);
    EXPECT_DOUBLE_EQ(subat[0].genelBakiye, 100);
    EXPECT_EQ(subat[0].genelYon, QStringLiteral("ALACAK"));
}

} // namespace
