#include "kurs/components/grid/DBGCustomize.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "platform/db/MemoryTable.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace colors = kurs::components::colors;
using kurs::components::ShowGridCustomizeForm;
using kurs::components::TCustomizeForm;
using kurs::components::TVNRXDBGrid;
using kurs::components::TVNRXDBGridColumn;
using platform::db::FieldType;
using platform::ui::ScriptedDialogPresenter;

namespace {

// A grid of four columns, the second hidden, with distinct looks per column.
class CustomizeFormTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        for (const char* name : {"ADI", "GIZLI", "TUTAR", "TIP"})
            table.addField(QString::fromLatin1(name), FieldType::String, 10);
        table.open();
        table.appendRecord(
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        grid.setDataSource(&source);
        grid.Columns().Clear();
        TVNRXDBGridColumn* adi = grid.Columns().Add(QStringLiteral("ADI"), QStringLiteral("Adı"), 120);
        adi->setColor(colors::clYellow);
        adi->setTitleColor(colors::clRed);
        adi->setFont(kurs::components::GridFont{QStringLiteral("Arial"), colors::clNavy, 10, true});
        grid.Columns().Add(QStringLiteral("GIZLI"), QStringLiteral("Gizli"), 50)->setVisible(false);
        grid.Columns().Add(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 70);
        grid.Columns().Add(QStringLiteral("TIP"), QStringLiteral("Tıp"), 40);
        grid.setFixedCols(1);
    }

    QStringList lines(const TCustomizeForm& form) const
    {
        QStringList out;
        for (int i = 0; i < form.CheckListBox1->count(); ++i)
            out << form.CheckListBox1->item(i)->text() +
                       (form.CheckListBox1->item(i)->checkState() == Qt::Checked ? "+" : "");
        return out;
    }

    platform::db::MemoryTable table;
    platform::db::DataSource source{&table};
    TVNRXDBGrid grid;
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scope{presenter};
};

TEST_F(CustomizeFormTest, ShowsTheColumnsOfTheGrid)
{
    TCustomizeForm form(&grid);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tablo Özelleştirme"));
    EXPECT_EQ(lines(form), (QStringList{"Adı-ADI+", "Gizli-GIZLI", "Tutar-TUTAR+", "Tıp-TIP+"}));
    EXPECT_EQ(form.StatusPanel2->text(), QStringLiteral("4"));
    EXPECT_EQ(form.RxCalcEdit1->value(), 1);
    EXPECT_FALSE(form.BitBtn3->isEnabled());
    form.CheckListBox1->setCurrentRow(0);
    EXPECT_TRUE(form.BitBtn3->isEnabled() && form.BitBtn4->isEnabled() && form.BitBtn5->isEnabled() &&
                form.BitBtn6->isEnabled());
}

TEST_F(CustomizeFormTest, MovingTheFirstColumnDownTakesAllItHasAndTamamAppliesTheOrder)
{
    TCustomizeForm form(&grid);
    form.CheckListBox1->setCurrentRow(0);
    form.BitBtn4->click();

    EXPECT_EQ(lines(form), (QStringList{"Gizli-GIZLI", "Adı-ADI+", "Tutar-TUTAR+", "Tıp-TIP+"}));
    EXPECT_EQ(form.CheckListBox1->currentRow(), 1);
    form.RxCalcEdit1->setValue(2);
    form.BitBtn1->click();

    EXPECT_EQ(form.result(), QDialog::Accepted);
    const TVNRXDBGridColumn* second = grid.Columns()[1];
    EXPECT_EQ(grid.Columns()[0]->FieldName(), QStringLiteral("GIZLI"));
    EXPECT_FALSE(grid.Columns()[0]->Visible());
    EXPECT_EQ(grid.Columns()[0]->Width(), 50);
    EXPECT_EQ(second->FieldName(), QStringLiteral("ADI"));
    EXPECT_EQ(second->TitleCaption(), QStringLiteral("Adı"));
    EXPECT_EQ(second->Width(), 120);
    EXPECT_EQ(second->Color(), colors::clYellow);
    EXPECT_EQ(second->TitleColor(), colors::clRed);
    EXPECT_EQ(second->Font().name, QStringLiteral("Arial"));
    EXPECT_TRUE(second->Font().bold);
    EXPECT_EQ(grid.FixedCols(), 2);
}

// Columns the grid made from the fields: a move is the user's order, it
// stays in the form and "Tamam" gives it to the grid.
TEST(CustomizeFormGeneratedColumns, AMoveStaysAndTamamAppliesIt)
{
    platform::db::MemoryTable table;
    for (const char* name : {"ADI", "SOYADI", "TEL"})
        table.addField(QString::fromLatin1(name), FieldType::String, 10);
    table.open();
    table.appendRecord({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    platform::db::DataSource source{&table};
    TVNRXDBGrid grid;
    grid.setDataSource(&source);
    ASSERT_TRUE(grid.Columns().isDefault());
    ASSERT_EQ(grid.ColumnFieldNames(), (QStringList{"ADI", "SOYADI", "TEL"}));

    TCustomizeForm form(&grid);
    form.CheckListBox1->setCurrentRow(0);
    form.BitBtn4->click();
    EXPECT_EQ(form.RxDBGrid1->ColumnFieldNames(), (QStringList{"SOYADI", "ADI", "TEL"}));
    form.CheckListBox1->item(2)->setCheckState(Qt::Unchecked);
    form.BitBtn1->click();

    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(grid.Columns().Count(), 3);
    EXPECT_EQ(grid.Columns()[0]->FieldName(), QStringLiteral("SOYADI"));
    EXPECT_EQ(grid.Columns()[1]->FieldName(), QStringLiteral("ADI"));
    EXPECT_FALSE(grid.Columns()[2]->Visible());
}

TEST_F(CustomizeFormTest, NothingCheckedKeepsTheFormOpen)
{
    TCustomizeForm form(&grid);
    form.CheckBox1->click();
    EXPECT_EQ(form.CheckBox1->text(), QStringLiteral("Hepsini İşaretle"));
    EXPECT_EQ(lines(form), (QStringList{"Adı-ADI", "Gizli-GIZLI", "Tutar-TUTAR", "Tıp-TIP"}));

    form.BitBtn1->click();

    ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("En az bir tane alan seçmelisiniz"));
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Bilgi"));
    EXPECT_EQ(presenter.last().icon, platform::ui::MessageIcon::Information);
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(grid.Columns()[0]->Visible());
    form.CheckBox1->click();
    EXPECT_EQ(form.CheckBox1->text(), QStringLiteral("Hepsini Kaldır"));
    EXPECT_EQ(lines(form), (QStringList{"Adı-ADI+", "Gizli-GIZLI+", "Tutar-TUTAR+", "Tıp-TIP+"}));
}

TEST_F(CustomizeFormTest, SearchSelectsTheLastLineStartingWithTheTextInTurkishCase)
{
    struct Case {
        const char* text;
        int row;
    };
    // "ti" is "Tİ" in Turkish upper case, which "Tıp" (TIP) does not start with.
    const Case cases[] = {{"t", 3}, {"ad", 0}, {"gi", 1}, {"GİZ", 1}, {"ti", -1}, {"tı", 3}, {"x", -1}};
    for (const Case& c : cases) {
        TCustomizeForm form(&grid);
        form.Edit1->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(form.CheckListBox1->currentRow(), c.row) << c.text;
    }
}

TEST_F(CustomizeFormTest, FontAndColourOfTheSelectedColumn)
{
    TCustomizeForm form(&grid);
    form.CheckListBox1->setCurrentRow(2);
    QFont chosen(QStringLiteral("Tahoma"));
    chosen.setPointSize(12);
    chosen.setItalic(true);
    presenter.answerFont(chosen);
    presenter.answerColor(QColor(0x11, 0x22, 0x33));
    form.BitBtn5->click();
    form.BitBtn6->click();
    form.BitBtn1->click();

    const TVNRXDBGridColumn* tutar = grid.Columns()[2];
    EXPECT_EQ(tutar->Font().name, QStringLiteral("Tahoma"));
    EXPECT_EQ(tutar->Font().size, 12);
    EXPECT_TRUE(tutar->Font().italic);
    EXPECT_EQ(tutar->Color(), kurs::components::TColor(0x332211)); // $00BBGGRR
    EXPECT_EQ(grid.Columns()[0]->Font().name, QStringLiteral("Arial"));
}

TEST_F(CustomizeFormTest, FormHookTranslatesTheTextsOnShow)
{
    TCustomizeForm form(&grid);
    int calls = 0;
    form.FormTranslate = [&calls](QWidget*) { ++calls; };
    form.show();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(form.BitBtn2->text(), QStringLiteral("Vazgec"));
    form.hide();
}

TEST_F(CustomizeFormTest, GridOpensTheFormAndTellsOfTheChangeOnTamamOnly)
{
    QSignalSpy customized(&grid, &TVNRXDBGrid::OnCustomize);
    presenter.answerModal([](QDialog& dialog) {
        static_cast<TCustomizeForm&>(dialog).BitBtn2->click();
        return dialog.result();
    });
    presenter.answerModal([](QDialog& dialog) {
        static_cast<TCustomizeForm&>(dialog).BitBtn1->click();
        return dialog.result();
    });
    ShowGridCustomizeForm(grid);
    EXPECT_EQ(customized.count(), 0);
    ShowGridCustomizeForm(grid);
    EXPECT_EQ(customized.count(), 1);
    table.close();
    ShowGridCustomizeForm(grid);
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 2);
}

} // namespace
