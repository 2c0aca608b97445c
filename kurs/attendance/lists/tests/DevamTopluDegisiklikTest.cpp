/*
 * Runs the bulk change of one attendance field against a real server database and checks the
 * result through a second connection. The fixture seeds and commits four absences, then connects a
 * data module to them and opens its attendance list with the default lesson filter, which leaves
 * three rows. One test changes the date and then the status of the listed rows; the other locks
 * one of them from another transaction and expects the whole change to be undone. Both also look
 * at the module's busy flag afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <QTemporaryDir>

#include "kurs/attendance/lists/DevamListeSorgulari.h"
#include "kurs/attendance/lists/DevamTopluDegisiklik.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"

using kurs::attendance::DevamTopluDegistir;
using kurs::data::D_Genel;
using platform::db::testing::Engine;

namespace {

// Four absences of two students, one of a finished student (not listed by default).
const char* const kSatirlar[] = {
    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) VALUES (1, 'Ayşe', 'Kaya', '0', '0')",
    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) VALUES (2, 'Ali', 'Demir', '0', '0')",
    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) VALUES (3, 'Can', 'Öz', '1', '0')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI) VALUES (11, 1, 'Fizik')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI) VALUES (21, 2, 'Fizik')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI) VALUES (31, 3, 'Fizik')",
    "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, DEVAM_DURUMU) VALUES "
    "(101, 1, 11, '2026-03-02', 0)",
    "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, DEVAM_DURUMU) VALUES "
    "(102, 1, 11, '2026-03-03', 1)",
    "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, DEVAM_DURUMU) VALUES "
    "(201, 2, 21, '2026-03-02', 2)",
    "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, DEVAM_DURUMU) VALUES "
    "(301, 3, 31, '2026-03-02', 0)",
};

// Each test gets its own seeded database and module. Members are destroyed in reverse order, so
// the module would go before the database and the directory it uses, even without TearDown.
class DevamTopluDegisiklik : public ::testing::Test {
  public:
    DevamTopluDegisiklik() : scratch{Engine::Server, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::testing::createTestMainDatabase(scratch);
        {
            // The inner block ends the transaction before the detach below. The commit matters:
            // the module attaches by a connection of its own and would not see uncommitted rows.
            platform::db::Transaction tr(scratch.db());
            for (const char* s : kSatirlar) {
                platform::db::Statement q(tr);
                q.setParamCheck(false);
                q.setSql(QString::fromUtf8(s));
                q.execute();
            }
            tr.commit();
        }
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        D_Genel = modul.get();
        modul->Varsayilan();
        platform::db::DataSet& ds = modul->Devamsizlik_Ds;
        ds.close();
        // The module's base statement is one text with CRLF line ends, while the builder takes
        // lines. The default filter drops 301, whose student has finished, and sorts newest first,
        // so 102 of 3 March stands ahead of 101 and 201 of 2 March.
        ds.setSql(kurs::attendance::DersDevamSorgusu(modul->DevamsizlikSorgusu.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                                   kurs::attendance::DersDevamFiltresi{}));
        ds.open();
    }

    void TearDown() override
    {
        // The global is cleared first, so that it does not point to a destroyed module.
        D_Genel = nullptr;
        modul.reset();
    }

    // "KEY date status" of every absence, as another workstation reads them.
    QStringList kayitlar()
    {
        // A fresh connection and transaction on each call see committed data only, so a change the
        // module had posted but not committed would not show up. Sorting by key keeps the result
        // independent of the list's order.
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db);
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("SELECT BLDEVAMKODU, DERSTARIHI, DEVAM_DURUMU FROM DEVAMSIZLIK ORDER BY 1"));
        q.execute();
        QStringList s;
        while (q.fetch())
            s << QStringLiteral("%1 %2 %3")
                     .arg(q.value(0).toLongLong())
                     .arg(q.value(1).toDate().toString(Qt::ISODate))
                     .arg(q.value(2).toInt());
        return s;
    }

    QTemporaryDir kok;
    platform::db::testing::ScratchDatabase scratch;
    std::unique_ptr<kurs::data::TD_Genel> modul;
};

} // namespace

TEST_F(DevamTopluDegisiklik, EveryListedRowTakesTheDateAndNoOtherRow)
{
    // Four absences less 301. With any other count the expectations below would mean nothing,
    // hence ASSERT.
    ASSERT_EQ(modul->Devamsizlik_Ds.recordCount(), 3);
    DevamTopluDegistir(*modul, QStringLiteral("DERSTARIHI"), QDate(2026, 4, 1));
    // 301 keeps its old date because it is not listed, and the statuses 0, 1 and 2 stay as seeded:
    // only the named field is written.
    EXPECT_EQ(kayitlar(), (QStringList{QStringLiteral("101 2026-04-01 0"), QStringLiteral("102 2026-04-01 1"),
                                       QStringLiteral("201 2026-04-01 2"), QStringLiteral("301 2026-03-02 0")}));
    EXPECT_FALSE(modul->DevamTopluIslem);
    // A second change on the same open list, now with a number. The dates of the first must
    // survive it.
    DevamTopluDegistir(*modul, QStringLiteral("DEVAM_DURUMU"), 3);
    EXPECT_EQ(kayitlar(), (QStringList{QStringLiteral("101 2026-04-01 3"), QStringLiteral("102 2026-04-01 3"),
                                       QStringLiteral("201 2026-04-01 3"), QStringLiteral("301 2026-03-02 0")}));
}

// Another desk holds the last listed row: the change stops there and none of
// the rows before it keeps its new date, in the database or in the list.
TEST_F(DevamTopluDegisiklik, ARowThatFailsLeavesEveryRowAsItWas)
{
    const QStringList once = kayitlar();
    platform::db::Database baska;
    baska.attach(scratch.params());
    platform::db::Transaction tutan(baska);
    platform::db::Statement q(tutan);
    // Left uncommitted, this update keeps row 101 locked. It touches a different column from the
    // bulk change, but the conflict is by row, so the module's update of 101 still fails.
    q.setSql(QStringLiteral("UPDATE DEVAMSIZLIK SET MAZERET = 'baska' WHERE BLDEVAMKODU = 101"));
    q.execute();

    EXPECT_THROW(DevamTopluDegistir(*modul, QStringLiteral("DERSTARIHI"), QDate(2026, 4, 1)),
                 platform::db::DbError);
    // Releases the row before the comparison. It must not come earlier, or the bulk change would
    // meet no conflict.
    tutan.rollback();
    EXPECT_EQ(kayitlar(), once);
    platform::db::DataSet& ds = modul->Devamsizlik_Ds;
    // The failed row must not leave the data set in edit state, and the walk below reads the
    // module's own rows, since the database check above cannot tell whether the list still shows
    // the new date.
    EXPECT_FALSE(ds.isEditing());
    for (ds.first(); !ds.eof(); ds.next())
        EXPECT_NE(ds.fieldValue(QStringLiteral("DERSTARIHI")).toDate(), QDate(2026, 4, 1));
    // The flag has to come down on the way out through the exception too, not just after a
    // successful change.
    EXPECT_FALSE(modul->DevamTopluIslem);
}
