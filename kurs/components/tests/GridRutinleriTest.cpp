// The data-layer routines that reach a form's data grid, and the multi-select
// filter edit filled from a data set.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelRutinler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/ui/controls/IzgaraRutinleri.h"
#include "kurs/ui/filters/SiralamaAyarlari.h"
#include "kurs/ui/windows/TamEkranGosterimi.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::components::TVNRXDBGrid;
using platform::db::FieldType;

namespace {

// A form with a grid over a small memory table.
class FormGrid : public ::testing::Test {
  protected:
    // Gives the grid two columns over KOD, so that a lookup by field name has a duplicate to
    // choose from, and leaves the ADI column without a title of its own. The form owns the grid,
    // so no test deletes it.
    void SetUp() override
    {
        table.addField(QStringLiteral("KOD"), FieldType::Integer);
        table.addField(QStringLiteral("ADI"), FieldType::String, 20);
        table.open();
        table.appendRecord({1, QStringLiteral("Ali")});
        grid = new TVNRXDBGrid(&form);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->setDataSource(&source);
        grid->Columns().Add(QStringLiteral("KOD"), QStringLiteral("Kod"));
        grid->Columns().Add(QStringLiteral("ADI")); // titled by the field
        grid->Columns().Add(QStringLiteral("KOD"), QStringLiteral("Kod 2"));
    }

    // The order of these members matters: the form goes first at the end of a test and takes the
    // grid with it, then the source, and the table they all read from goes last.
    platform::db::MemoryTable table;
    platform::db::DataSource source{&table};
    QWidget form;
    TVNRXDBGrid* grid = nullptr;
};

} // namespace

TEST_F(FormGrid, ColumnsAreFoundByTheirExactFieldName)
{
    using kurs::ui::SutunIndeksi;
    EXPECT_EQ(kurs::ui::sutunBasliklari(grid),
              (QStringList{QStringLiteral("Kod"), QStringLiteral("ADI"), QStringLiteral("Kod 2")}));
    EXPECT_EQ(SutunIndeksi(grid, QStringLiteral("KOD")), 0); // the first of two
    EXPECT_EQ(SutunIndeksi(grid, QStringLiteral("ADI")), 1);
    EXPECT_EQ(SutunIndeksi(grid, QStringLiteral("adi")), -1);
    EXPECT_EQ(SutunIndeksi(grid, QStringLiteral("YOK")), -1);
    // The form holds the grid as a child and still gives -1: the routine looks at the widget it is
    // handed and does not search below it.
    EXPECT_EQ(SutunIndeksi(&form, QStringLiteral("KOD")), -1); // not a grid

    // With two KOD columns only the first is hidden, in line with the index lookup. An unknown
    // field name, tried further down, has to be passed over quietly.
    kurs::ui::SutunGorunurAyarla(grid, QStringLiteral("KOD"), false);
    EXPECT_FALSE(grid->Columns()[0]->Visible());
    EXPECT_TRUE(grid->Columns()[2]->Visible());
    kurs::ui::SutunGorunurAyarla(grid, QStringLiteral("YOK"), false);
    kurs::ui::SutunGorunurAyarla(grid, QStringLiteral("KOD"), true);
    EXPECT_TRUE(grid->Columns()[0]->Visible());
}

TEST_F(FormGrid, FullScreenViewIsAReadOnlyCopyThatPassesTitleClicksOn)
{
    // An empty handler is enough, since the test only asks whether the copy has one. Without it
    // the check inside the dialog would fail.
    grid->OnGetCellParams = [](TVNRXDBGrid&, kurs::components::TGridCellParams&) {};
    QList<int> titleClicks;
    QObject::connect(grid, &TVNRXDBGrid::OnTitleBtnClick, grid, [&](int column) { titleClicks << column; });
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};
    bool shown = false;
    // The copy is checked while the dialog is being answered. If no dialog came up none of these
    // checks would run, and the flag "shown" is there to catch that.
    presenter.answerModal([&](QDialog& d) {
        shown = true;
        const auto copies = d.findChildren<TVNRXDBGrid*>();
        EXPECT_EQ(copies.size(), 1);
        // Leaves before copies[0] could read past an empty list. An ASSERT would not compile here,
        // because it returns nothing from a lambda that must return an int.
        if (copies.size() != 1)
            return 0;
        TVNRXDBGrid* copy = copies[0];
        EXPECT_NE(copy, grid);
        EXPECT_EQ(copy->DataSource(), &source);
        EXPECT_EQ(copy->ColumnTitles(), grid->ColumnTitles());
        EXPECT_TRUE(copy->ReadOnly());
        EXPECT_TRUE(copy->TitleButtons());
        EXPECT_TRUE(bool(copy->OnGetCellParams));
        EXPECT_TRUE(d.windowFlags().testFlag(Qt::FramelessWindowHint));
        if (QGuiApplication::primaryScreen()) {
            EXPECT_EQ(d.geometry(), QGuiApplication::primaryScreen()->geometry());
        }
        // Only the source grid's signal is connected to titleClicks, so the 1 found there after
        // the call must have been passed on from the copy.
        emit copy->OnTitleBtnClick(1);
        return 0;
    });
    kurs::ui::TamEkranGrid(grid);
    EXPECT_TRUE(shown);
    EXPECT_EQ(titleClicks, QList<int>{1});
    EXPECT_FALSE(grid->ReadOnly()); // the source grid is left as it was

    // The count covers the whole test: it stays at 1, from the first call, because a widget that
    // is not a grid brings up no second dialog.
    kurs::ui::TamEkranGrid(&form); // no grid: nothing shown
    EXPECT_EQ(presenter.count(platform::ui::ScriptedDialogPresenter::Kind::Modal), 1);
}

TEST(SiralamaSecenekleriFromTheGrid, OffersWhatTheGridOfTheListShows)
{
    platform::db::testing::ScratchDatabase scratch(platform::db::testing::Engine::Embedded,
                                                   QStringLiteral("KURS"));
    kurs::data::testing::createTestMainDatabase(scratch);
    // The transaction is declared before the data sets that run in it and so outlives them. The
    // test tables are created earlier still, as both queries need OGRENCI to exist.
    platform::db::Transaction tr(scratch.db());
    platform::db::DataSet liste(tr);
    liste.setSql(QStringLiteral("SELECT BLOGRKODU, ADI, SOYADI FROM OGRENCI"));
    liste.open();
    platform::db::DataSet baska(tr);
    baska.setSql(QStringLiteral("SELECT BLOGRKODU FROM OGRENCI"));
    baska.open();
    platform::db::DataSource listeKaynagi(&liste);
    platform::db::DataSource baskaKaynagi(&baska);

    QWidget form;
    // A grid over another data set comes first and is passed by.
    auto* baskaGrid = new TVNRXDBGrid(&form);
    baskaGrid->setDataSource(&baskaKaynagi);
    // The title marks a wrong choice: if this grid were taken for the list's own, the first box
    // would offer "Yanlış" where "Kod" is expected.
    baskaGrid->Columns().Add(QStringLiteral("BLOGRKODU"), QStringLiteral("Yanlış"));
    auto* grid = new TVNRXDBGrid(&form);
    grid->setDataSource(&listeKaynagi);
    // The columns stand in the opposite order to the query, ADI before BLOGRKODU. The boxes are
    // expected to offer BLOGRKODU first, as the query does.
    grid->Columns().Add(QStringLiteral("ADI"), QString::fromUtf8("Adı"));
    grid->Columns().Add(QStringLiteral("BLOGRKODU"), QStringLiteral("Kod"));
    auto* panel = new QWidget(&form); // the boxes sit deeper than the grid
    QList<QComboBox*> kutular;
    for (int i = 0; i < 5; ++i)
        kutular << new QComboBox(panel);

    kurs::ui::SiralamaSecenekleriDoldur(tr, liste, QStringLiteral("OGRENCI"), kutular);
    EXPECT_EQ(kutular[0]->itemText(1), QStringLiteral("Kod"));
    // The boxes are not all filled alike: the first stops at two entries, while the second also
    // has "Adı" at index 2.
    EXPECT_EQ(kutular[0]->count(), 2);
    // SOYADI is in the list but not in the grid: not offered.
    EXPECT_EQ(kutular[4]->property("FieldList").toStringList(),
              (QStringList{QStringLiteral("Yok"), QStringLiteral("OGRENCI.BLOGRKODU"),
                           QStringLiteral("OGRENCI.ADI")}));
    EXPECT_EQ(kutular[1]->itemText(2), QString::fromUtf8("Adı"));

    grid->setDataSource(nullptr); // no grid shows the list: only "Yok"
    // Filling the same boxes again must replace what they held. If entries were added to the old
    // ones, the count would not drop to 1.
    kurs::ui::SiralamaSecenekleriDoldur(tr, liste, QStringLiteral("OGRENCI"), kutular);
    EXPECT_EQ(kutular[1]->count(), 1);
    EXPECT_EQ(kutular[1]->itemText(0), QStringLiteral("Yok"));
}

TEST(VnFiltreLangEditItems, LoadedFromTheFirstRowOfADataSetToItsEnd)
{
    platform::db::MemoryTable table;
    table.addField(QStringLiteral("ADI"), FieldType::String, 20);
    table.addField(QStringLiteral("KOD"), FieldType::Integer);
    table.open();
    table.appendRecord({QStringLiteral("Ali"), 7});
    table.appendRecord({QStringLiteral("Veli"), 9});
    // The row without a name still takes a place, as an empty string. Skipping it would pair the
    // wrong texts and values: item 2 belongs to value "11".
    table.appendRecord({QVariant(), 11});
    kurs::components::TVnFiltreLangEdit edit;
    // An item from before the load, which must be gone afterwards.
    edit.setVN_Items({QStringLiteral("eski")});
    table.last(); // the position does not matter
    edit.VN_ItemsYukle(table, QStringLiteral("ADI"), QStringLiteral("KOD"));
    EXPECT_EQ(edit.VN_Items(), (QStringList{QStringLiteral("Ali"), QStringLiteral("Veli"), QString()}));
    EXPECT_EQ(edit.VN_Values(),
              (QStringList{QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("11")}));
}
