// The list routines of the data layer on a real data grid: columns found by
// field and visibility, the document-name titles, the user-defined captions
// and the audit columns.
#include <gtest/gtest.h>

#include <QWidget>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/ui/controls/IzgaraRutinleri.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::components::TVNRXDBGrid;
using platform::db::FieldType;

namespace {

// A grid with the named columns over a memory table of those fields.
class ListeGrid : public ::testing::Test {
  protected:
    // A name given twice adds one field but two columns: {"KOD", "ADI", "KOD"} gives two fields
    // and three columns. Meant for one call per test, since each call makes a new grid and the
    // pointer then follows the newest.
    void sutunlar(const QStringList& alanlar)
    {
        for (const QString& alan : alanlar)
            if (!table.findField(alan))
                table.addField(alan, FieldType::String, 20);
        table.open();
        grid = new TVNRXDBGrid(&form);
        grid->setDataSource(&source);
        for (const QString& alan : alanlar)
            grid->Columns().Add(alan, alan);
    }
    QStringList basliklar() const { return kurs::ui::sutunBasliklari(grid); }

    // Members are destroyed in reverse order: the form goes first and deletes the grid, its child,
    // while the source and the table still exist.
    platform::db::MemoryTable table;
    platform::db::DataSource source{&table};
    QWidget form;
    TVNRXDBGrid* grid = nullptr;
};

} // namespace

TEST_F(ListeGrid, ColumnIsFoundByFieldAndVisibility)
{
    sutunlar({"KOD", "ADI", "KOD"});
    // With the first KOD hidden, the last argument decides the result: false takes hidden columns
    // too and finds index 0, true skips them and finds index 2.
    grid->Columns()[0]->setVisible(false);
    EXPECT_EQ(kurs::ui::GridSutunBul(grid, QStringLiteral("KOD"), false), 0);
    EXPECT_EQ(kurs::ui::GridSutunBul(grid, QStringLiteral("KOD"), true), 2);
    EXPECT_EQ(kurs::ui::GridSutunBul(grid, QStringLiteral("ADI"), true), 1);
    EXPECT_EQ(kurs::ui::GridSutunBul(grid, QStringLiteral("YOK"), false), -1);
    // A widget that is not a grid gives -1, the same as an unknown field.
    EXPECT_EQ(kurs::ui::GridSutunBul(&form, QStringLiteral("KOD"), false), -1);
    grid->Columns()[2]->setVisible(false);
    EXPECT_EQ(kurs::ui::GridSutunBul(grid, QStringLiteral("KOD"), true), -1);
}

TEST_F(ListeGrid, ClassificationColumnsTakeTheUserCaptions)
{
    // SINIFI and SKODU share one user caption, so both become "Şube". BOLUMU and KURSTURU have no
    // caption set in this test and show the defaults, and ADI, which is no classification column,
    // keeps its title.
    sutunlar({"SINIFI", "SKODU", "ADI", "BOLUMU", "KURSTURU", "OZELKODU"});
    kurs::data::KullaniciBasliklari b;
    b.CAPT_SINIFI = QStringLiteral("Şube");
    b.CAPT_OZELKODU = QStringLiteral("Etiket");
    kurs::ui::BaslikAyarla({nullptr, nullptr, nullptr, nullptr}, grid, b);
    EXPECT_EQ(basliklar(),
              (QStringList{QStringLiteral("Şube"), QStringLiteral("Şube"), "ADI", QString::fromUtf8("Bölümü"),
                           QString::fromUtf8("Dado Türü"), "Etiket"}));
}

TEST_F(ListeGrid, OthersThanTheAdministratorLoseTheAuditColumns)
{
    sutunlar({"ADI", "KAYDEDEN", "DUZENLEYEN", "ONAY_KODU"});
    // The last argument says whether the user is the administrator. The columns are hidden, not
    // deleted, so their indexes stay valid for the checks below.
    kurs::ui::YetkiliAlanlariAyarla(nullptr, nullptr, nullptr, grid, false);
    EXPECT_TRUE(grid->Columns()[0]->Visible());
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(grid->Columns()[i]->Visible()) << i;
}

TEST_F(ListeGrid, DocumentColumnsAreTitledOrDeletedByTheSettingsRow)
{
    using namespace platform::db;
    platform::db::testing::ScratchDatabase scratch{platform::db::testing::Engine::Embedded,
                                                   QStringLiteral("KURS")};
    kurs::data::resetAppContext();
    kurs::data::testing::createTestMainDatabase(scratch);
    {
        // The inner block ends the statement and the transaction before the database is detached.
        Transaction tr(scratch.db());
        Statement q(tr);
        q.setSql(QStringLiteral("INSERT INTO AYAR (BLAYARKODU, EVRAK1, EVRAK2, EVRAK3) "
                                "VALUES (1, 'Kimlik', NULL, 'Diploma')"));
        q.execute();
        // The module reads through its own connection, which sees the row only once it is
        // committed.
        tr.commit();
    }
    scratch.db().detach();
    kurs::data::TD_Genel modul;
    const ConnectionParams p = scratch.params();
    kurs::data::ConnectDatabase(modul.Kurs_DB, p.database, true,
                                kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    // The titles come from this row, so the table has to be open before the columns are titled.
    kurs::data::TabloAc(modul.Ayar_Ds, QStringLiteral("AYAR"));

    sutunlar({"ADI", "EVRAK1_STR", "EVRAK2_STR", "EVRAK3_STR", "EVRAK4_STR"});
    // EVRAK1 and EVRAK3 have a name in the row and take it as title; EVRAK2 is NULL, so its column
    // is deleted. EVRAK99_STR matches no column of this grid and stands before EVRAK4_STR on
    // purpose: EVRAK4 is not filled either, yet its column survives with its field name because it
    // is never reached.
    kurs::ui::AyarSutunBasliklari(grid,
                                    {"EVRAK1_STR", "EVRAK2_STR", "EVRAK3_STR", "EVRAK99_STR", "EVRAK4_STR"});
    EXPECT_EQ(kurs::ui::sutunAlanlari(grid),
              (QStringList{"ADI", "EVRAK1_STR", "EVRAK3_STR", "EVRAK4_STR"}));
    EXPECT_EQ(basliklar(), (QStringList{"ADI", "Kimlik", "Diploma", "EVRAK4_STR"})); // EVRAK99 ended the loop
}
