// Two installations enrolling into one group at the same time, on the test
// server: a group never holds more students than its quota, a student is
// never in a group twice, and every refused enrolment says why.
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "kurs/courses/DersAktarimi.h"
#include "kurs/courses/tests/GrupVeritabani.h"
#include "platform/db/DbError.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::courses::AktarimTuru;
using platform::text::U;
using kurs::courses::testing::GrupVeritabani;

namespace {

class IkiMasa : public GrupVeritabani {
  protected:
    IkiMasa() : GrupVeritabani(platform::db::testing::Engine::Server) {}

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        GrupVeritabani::SetUp();
        ikinci = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            ikinci->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    }
    void TearDown() override
    {
        ikinci.reset();
        GrupVeritabani::TearDown();
    }

    // Groups holding a student more than once, and the students over a group's quota.
    int ciftKayitlar()
    {
        return sayi("SELECT COUNT(*) FROM (SELECT BLOGRKODU FROM OGRENCIDERS "
                    "GROUP BY BLOGRKODU, BLGRUPKODU HAVING COUNT(*) > 1)");
    }
    int kontenjanAsimi()
    {
        return sayi("SELECT COALESCE(SUM(N - KONTENJAN), 0) FROM (SELECT G.KONTENJAN, COUNT(*) AS N "
                    "FROM GRUP G JOIN OGRENCIDERS OD ON OD.BLGRUPKODU = G.BLGRUPKODU "
                    "GROUP BY G.BLGRUPKODU, G.KONTENJAN HAVING COUNT(*) > G.KONTENJAN)");
    }

    std::unique_ptr<kurs::data::TD_Genel> ikinci;
};

// One desk's transfer is under way (its rows not yet committed) when the other
// desk enrols into a group the transfer has filled: the second desk is told to
// try again, and when it does, that the group is full.
TEST_F(IkiMasa, ADeskEnrollingWhileAnothersTransferIsUnderWayIsToldToTryAgain)
{
    const struct {
        const char* ad;
        int ikincininOgrencisi;
        const char* adi;
    } cases[] = {
        {"another student for a place taken", 4, "Diger"},
        {"the same student", 1, "Yeni"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        calistir({QStringLiteral("DELETE FROM OGRENCIDERS"), QStringLiteral("DELETE FROM OGRENCI"),
                  QStringLiteral("DELETE FROM GRUP")});
        // The first desk fills A1's two places, then meets student 1 already in A2,
        // which writes a log line while the transfer is still under way.
        grup(1, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 2);
        grup(2, "A2", "Matematik", "2026-03-10", "10:00", "11:00", 10);
        ogrenci(1, "Yeni", "0");
        ogrenci(2, "Yeni", "0");
        ogrenci(4, "Diger", "0");
        dersKaydi(1000, 1, 2, "2026-03-10", "10:00", "11:00");

        kurs::courses::TDersAktarimi birinciMasa(*modul);
        kurs::courses::TDersAktarimi ikinciMasa(*ikinci);
        ikinciMasa.GrupKilidiBeklemesi = {1, 0};
        birinciMasa.OgrenciListesiAnahtarlarla(QStringLiteral("1,2"));
        birinciMasa.GrupListesiAc({QStringLiteral(" AND BLGRUPKODU IN (1, 2)")});
        ikinciMasa.OgrenciListesiAnahtarlarla(QString::number(c.ikincininOgrencisi));
        ikinciMasa.GrupListesiAc({QStringLiteral(" AND BLGRUPKODU = 1")});

        bool ikinciDenedi = false;
        birinciMasa.LogYazildi = [&](const QString&) {
            if (!std::exchange(ikinciDenedi, true))
                ikinciMasa.Aktar(AktarimTuru::Dersler, {});
        };
        birinciMasa.Aktar(AktarimTuru::Dersler, {});
        ASSERT_TRUE(ikinciDenedi);

        EXPECT_EQ(birinciMasa.MemoLog,
                  QStringList{U("Yeni Soyad-A2-Matematik--> Gurup kaydı Öğrenci ders kaydında mevcut.")});
        EXPECT_EQ(ikinciMasa.MemoLog,
                  QStringList{U(c.adi) + U(" Soyad-A1-Matematik--> Bu gruba şu anda başka bir kullanıcı "
                                           "kayıt yapıyor. Lütfen biraz sonra tekrar deneyiniz.")});
        EXPECT_EQ(
            metin("SELECT LIST(CAST(BLOGRKODU AS INTEGER), ',') FROM (SELECT BLOGRKODU FROM OGRENCIDERS "
                  "WHERE BLGRUPKODU = 1 ORDER BY BLOGRKODU)"),
            QStringLiteral("1,2"));
        EXPECT_EQ(ciftKayitlar(), 0);
        EXPECT_EQ(kontenjanAsimi(), 0);

        // Once the first desk is done the second is told the group is full.
        ikinciMasa.MemoLog.clear();
        ikinciMasa.GrupListesiYenile();
        ikinciMasa.Aktar(AktarimTuru::Dersler, {});
        EXPECT_EQ(
            ikinciMasa.MemoLog,
            QStringList{U("09.03.2026 tarihli A1 grubundaki kontanjan sayısı yetersizdir. Kontenjan :0")});
        EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCIDERS WHERE BLGRUPKODU = 1"), 2);
    }
}

// Rounds of two desks enrolling at once, each on its own thread and
// connection, each having read the group's places before either began: three
// students want two places, and both desks try the one they share.
TEST_F(IkiMasa, EnrollingAtOnceNeverPassesTheQuotaNorDoublesAStudent)
{
    constexpr int kTurlar = 200;
    const QStringList gerekceler{kurs::courses::kEksikKontenjan, kurs::courses::kGrupKaydiMevcut, kurs::courses::kGrupMesgul};
    const kurs::data::KilitBeklemesi bekleme{200, 1};
    int reddedilen = 0;
    for (int tur = 1; tur <= kTurlar; ++tur) {
        const int ortak = 3 * tur, birinci = ortak + 1, ikinciOgr = ortak + 2;
        calistir({QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, GRUPADI, DERSADI, DERS_TARIHI, BASLAMASAATI, "
                                 "BITISSAATI, KONTENJAN, BLDERSKODU, GUNU) VALUES (%1, 'A1', 'Matematik', "
                                 "'2026-03-09', '10:00', '11:00', 2, 1, 1)")
                      .arg(tur),
                  QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (%1, 'Ortak', 'S')")
                      .arg(ortak),
                  QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (%1, 'Bir', 'S')")
                      .arg(birinci),
                  QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (%1, 'Iki', 'S')")
                      .arg(ikinciOgr)});
        struct Masa {
            kurs::data::TD_Genel* modul;
            std::unique_ptr<platform::db::DataSet> grup;
            QList<qint64> ogrenciler;
            QStringList mesajlar;
        };
        Masa masalar[] = {{modul.get(), nullptr, {birinci, ortak}, {}},
                          {ikinci.get(), nullptr, {ortak, ikinciOgr}, {}}};
        for (Masa& masa : masalar) {
            masa.grup = std::make_unique<platform::db::DataSet>(masa.modul->Kurs_Tr);
            masa.grup->setSql({QStringLiteral("SELECT * FROM GRUP WHERE BLGRUPKODU = %1").arg(tur)});
            masa.grup->open();
        }
        std::latch basla(2);
        const auto calis = [&](Masa& masa) {
            basla.arrive_and_wait();
            for (qint64 ogrenci : masa.ogrenciler) {
                try {
                    // Both desks read two free places before they began.
                    masa.mesajlar << kurs::courses::OgrenciyiGrubaKaydet(*masa.modul, {ogrenci, QString()}, *masa.grup,
                                                          false, bekleme);
                } catch (const std::exception& e) {
                    masa.mesajlar << QStringLiteral("hata: ") + QString::fromUtf8(e.what());
                }
            }
        };
        std::thread birinciIs(calis, std::ref(masalar[0]));
        std::thread ikinciIs(calis, std::ref(masalar[1]));
        birinciIs.join();
        ikinciIs.join();

        const int yazilan = sayi(
            qPrintable(QStringLiteral("SELECT COUNT(*) FROM OGRENCIDERS WHERE BLGRUPKODU = %1").arg(tur)));
        int kabul = 0;
        for (const Masa& masa : masalar) {
            masa.grup->close();
            for (const QString& mesaj : masa.mesajlar) {
                if (mesaj.isEmpty())
                    ++kabul;
                else if (!gerekceler.contains(mesaj))
                    ADD_FAILURE() << "round " << tur << ": " << mesaj.toStdString();
                else
                    ++reddedilen;
            }
        }
        ASSERT_LE(yazilan, 2) << "round " << tur;
        ASSERT_EQ(yazilan, kabul) << "round " << tur;
        ASSERT_EQ(ciftKayitlar(), 0) << "round " << tur;
    }
    // Four tries for two places in every round.
    EXPECT_GE(reddedilen, 2 * kTurlar);
}

} // namespace
