// The teacher forms' queries and the bulk attendance change on real Firebird,
// over seeded rows.
#include <gtest/gtest.h>

#include "kurs/data/modules/AppContext.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/teachers/OgretmenDevami.h"
#include "kurs/teachers/OgretmenSorgulari.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/uicore/testing/GuiApplication.h"

using kurs::teachers::OgretmenDevaminiYaz;
using platform::db::testing::ScratchDatabase;

namespace {

using platform::text::U;

// Runs the query texts and the bulk change directly on the database without opening a form. The
// scripted presenter takes the messages that would otherwise wait for a user.
class OgretmenVeritabani : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform::ui::testing::guiApplication();
        kurs::data::resetAppContext();
        kurs::data::testing::createTestMainDatabase(scratch);
    }

    void calistir(const QStringList& statements)
    {
        platform::db::testing::runCommitted(scratch.params(), statements);
    }
    // Reads by the connection parameters, apart from the transactions opened on scratch.db(), so
    // it tells what was committed.
    int sayi(const QString& sql) { return platform::db::testing::valueSeen(scratch.params(), sql).toInt(); }

    // Column 0 (and 1 when asked) of every row of the select.
    QStringList satirlar(const QStringList& sql, int sutunlar = 1)
    {
        // Each call has its own transaction, so it sees the rows calistir committed before it.
        platform::db::Transaction tr(scratch.db());
        platform::db::Statement q(tr);
        q.setSql(sql);
        q.execute();
        QStringList out;
        while (q.fetch()) {
            QString s = q.value(0).toString();
            // Further columns are appended with a bar, so lesson 10 of teacher 1 reads "10|1".
            for (int i = 1; i < sutunlar; ++i)
                s += QLatin1Char('|') + q.value(i).toString();
            out << s;
        }
        return out;
    }

    // The names are chosen for the searches: Halil has "ali" in the middle, and O'Neil has an
    // apostrophe, doubled here as SQL asks.
    void ogretmenler()
    {
        calistir({U("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (1, 'Ali', 'Işık')"),
                  U("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (2, 'Alican', 'Demir')"),
                  U("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (3, 'Veli', 'O''Neil')"),
                  U("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (4, 'Halil', 'Can')")});
    }

    ScratchDatabase scratch{platform::db::testing::Engine::Embedded, QStringLiteral("KURS")};
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
};

TEST_F(OgretmenVeritabani, TheSearchFindsByAPartOfTheNameInTurkishCase)
{
    ogretmenler();
    // "ali" also finds Halil, because HALİL contains ALİ; "İL" finds Halil alone. An empty text
    // lists all four by surname: Can, Demir, Işık, O'Neil.
    const struct {
        const char* sutun;
        const char* metin;
        QStringList adlar;
    } cases[] = {{"ADI", "ali", {U("Ali"), U("Alican"), U("Halil")}},
                 {"ADI", "İL", {U("Halil")}},
                 {"SOYADI", "ışı", {U("Ali")}},
                 {"SOYADI", "o'n", {U("Veli")}},
                 {"SOYADI", "", {U("Halil"), U("Alican"), U("Ali"), U("Veli")}}};
    for (const auto& c : cases) {
        kurs::teachers::OgretmenAramaSecimi s;
        s.sutun = QLatin1String(c.sutun);
        s.aramaMetni = U(c.metin);
        QStringList sql = kurs::teachers::OgretmenAramaSorgusu(s);
        // Only the first line, the select list, is replaced, so that column 0 is the name. The
        // conditions and the sorting under test stay as the function wrote them.
        sql[0] = QStringLiteral("SELECT ADI FROM OGRETMEN");
        EXPECT_EQ(satirlar(sql), c.adlar) << c.metin;
    }
}

TEST_F(OgretmenVeritabani, TheStatusListPairsLessonsWithTheTeachersName)
{
    ogretmenler();
    // Lessons 10 to 12 name a teacher in varying letter case; 13 has an empty text and 14 a null,
    // and neither may pair with anyone.
    calistir({U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, OGRETMEN, BASLAMASAATI, BITISSAATI) "
                "VALUES (10, 'ALİ IŞIK', '09:00', '10:30')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, OGRETMEN) VALUES (11, 'ali ışık')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, OGRETMEN) VALUES (12, 'Veli O''Neil')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, OGRETMEN) VALUES (13, '')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU) VALUES (14)")});
    kurs::teachers::OgretmenDersFiltresi f;
    // Choosing a sort makes the last line an ORDER BY, which is replaced below. Without one,
    // last() would be the join condition, and every lesson would pair with every teacher.
    f.sira = 0;
    QStringList sql = kurs::teachers::OgretmenDersSorgusu(f);
    sql[0] = QStringLiteral("SELECT OD.BLOGRDERSKODU, O.BLOGRETKODU FROM OGRETMEN O, OGRENCIDERS OD");
    sql.last() = QStringLiteral("ORDER BY OD.BLOGRDERSKODU");
    EXPECT_EQ(satirlar(sql, 2), QStringList({"10|1", "11|1", "12|3"}));
    // The teacher filter matches the start of the full name, so "veli o'n" is enough for Veli
    // O'Neil. One row remains, so its sort order does not matter.
    f.ogretmen = U("veli o'n");
    sql = kurs::teachers::OgretmenDersSorgusu(f);
    sql[0] = QStringLiteral("SELECT OD.BLOGRDERSKODU FROM OGRETMEN O, OGRENCIDERS OD");
    EXPECT_EQ(satirlar(sql), QStringList({"12"}));
}

TEST_F(OgretmenVeritabani, TheCountListMergesLetterCaseAndLeavesDeletedStudentsOut)
{
    EXPECT_TRUE(satirlar(kurs::teachers::DersDurumSorgusu()).isEmpty()) << "no enrolment, no lesson";
    // Kimya and KİMYA fall together and count 2. Student 3 is marked as deleted, so the second
    // Fizik is not counted, and Tarih, which only that student takes, gets no line at all.
    calistir({U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, KAYDISILINDI) VALUES (1, 'A', 'B', '0')"),
              U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, KAYDISILINDI) VALUES (2, 'C', 'D', '0')"),
              U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, KAYDISILINDI) VALUES (3, 'E', 'F', '1')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI) VALUES (1, 1, 'Kimya')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI) VALUES (2, 2, 'KİMYA')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI) VALUES (3, 2, 'fizik')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI) VALUES (4, 3, 'Fizik')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI) VALUES (5, 3, 'Tarih')")});
    EXPECT_EQ(satirlar(kurs::teachers::DersDurumSorgusu(), 2), QStringList({U("FİZİK|1"), U("KİMYA|2")}));
}

// Adds 3200 lessons whose keys are listed for the change and one, 9999, that is not, all starting
// with mark 0.
class OgretmenDevamiTest : public OgretmenVeritabani {
  protected:
    void SetUp() override
    {
        OgretmenVeritabani::SetUp();
        QStringList sql;
        for (int i = 1; i <= kSatir; ++i)
            sql << QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, DEVAM_OGRETMEN) VALUES (%1, 0)").arg(i);
        sql << QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, DEVAM_OGRETMEN) VALUES (9999, 0)");
        calistir(sql);
        for (qint64 i = 1; i <= kSatir; ++i)
            anahtarlar << i;
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        // OgretmenDevaminiYaz refuses to write without this right; the last test takes it away
        // again.
        kurs::data::appContext().KullaniciYetkileri = {kurs::teachers::kOgretmenDevamYetkisi};
    }
    // Counts over the whole table, lesson 9999 included, so a change that reached too far would
    // give 3201.
    int gelmedi() { return sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCIDERS WHERE DEVAM_OGRETMEN = 1")); }

    static constexpr int kSatir = 3200; // more than two IN lists
    QList<qint64> anahtarlar;
};

TEST_F(OgretmenDevamiTest, EveryListedRowChangesInOneUnitOfWork)
{
    // The number returned is that of the rows changed across all the lists, not of the last one.
    // Writing 0 afterwards shows that the mark goes both ways.
    EXPECT_EQ(OgretmenDevaminiYaz(scratch.db(), anahtarlar, 1), kSatir);
    EXPECT_EQ(gelmedi(), kSatir);
    EXPECT_EQ(sayi(QStringLiteral("SELECT DEVAM_OGRETMEN FROM OGRENCIDERS WHERE BLOGRDERSKODU = 9999")), 0);
    EXPECT_EQ(OgretmenDevaminiYaz(scratch.db(), anahtarlar, 0), kSatir);
    EXPECT_EQ(gelmedi(), 0);
}

TEST_F(OgretmenDevamiTest, AFailureAfterTheWritesLeavesEveryRowAsItWas)
{
    // The function passed last runs after the updates and before they are final. Its exception
    // must reach the caller and take all 3200 changes back, not only those of the last list.
    EXPECT_ANY_THROW(OgretmenDevaminiYaz(scratch.db(), anahtarlar, 1, [] { throw std::runtime_error("x"); }));
    EXPECT_EQ(gelmedi(), 0);
}

TEST_F(OgretmenDevamiTest, AnEmptyListSendsNothingAndTheEditRightIsNeeded)
{
    // An empty list gives 0 and does not even call the function passed in. That differs from the
    // nullopt below, which means the change was refused.
    EXPECT_EQ(OgretmenDevaminiYaz(scratch.db(), {}, 1, [] { ADD_FAILURE() << "nothing to write"; }), 0);
    kurs::data::appContext().KullaniciYetkileri.clear();
    EXPECT_EQ(OgretmenDevaminiYaz(scratch.db(), anahtarlar, 1), std::nullopt);
    // One message in all: the refusal speaks up, the empty list before it stays silent.
    EXPECT_EQ(presenter.count(platform::ui::ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(gelmedi(), 0);
}

} // namespace
