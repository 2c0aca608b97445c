#include "kurs/components/edits/DBListComboBox.h"

#include "platform/db/MemoryTable.h"

#include <gtest/gtest.h>
#include <QTest>

#include "ComponentPrinters.h"

using kurs::components::itemIndexOfText;
using platform::db::DataSetState;
using platform::db::FieldType;

namespace {

TEST(DBListComboBoxRules, AStoredTextShowsTheItemEqualToItRegardlessOfCase)
{
    const QStringList items = {QStringLiteral("0 Soluna Sıfır ekleme"), QStringLiteral("5 Basamağa tamamla")};
    const struct {
        const char* stored;
        int index;
    } cases[] = {
        {"5 Basamağa tamamla", 1},
        {"5 Basamağa Tamamla", 1}, // the settings row's default spelling
        {"0 SOLUNA SIFIR EKLEME", 0},
        {"0 SOLUNA SİFİR EKLEME", -1}, // dotted capital İ is not ı {"7 Basamağa tamamla", -1}, {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemIndexOfText(items, QString::fromUtf8(c.stored)), c.index) << c.stored;
}

class DBListComboBoxTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        table.addField(QStringLiteral("KOD"), FieldType::Integer);
        table.addField(QStringLiteral("BASSAYI"), FieldType::String, 20);
        table.open();
        table.appendRecord({1, QStringLiteral("5 Basamağa Tamamla")});
        table.appendRecord({2, QStringLiteral("başka bir metin")});
        table.first();
        box.setItems({QStringLiteral("0 Soluna Sıfır ekleme"), QStringLiteral("3 Basamağa tamamla"),
                      QStringLiteral("5 Basamağa tamamla")});
        box.setDataSource(&source);
        box.setDataField(QStringLiteral("BASSAYI"));
    }

    platform::db::MemoryTable table;
    platform::db::DataSource source{&table};
    kurs::components::TDBListComboBox box;
};

TEST_F(DBListComboBoxTest, ShowsTheMatchingItemAndNoneForAnUnknownText)
{
    EXPECT_FALSE(box.isEditable());
    EXPECT_EQ(box.currentIndex(), 2);
    table.next();
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST_F(DBListComboBoxTest, ChoosingAnItemEditsTheRowAndWritesTheItemText)
{
    box.setCurrentIndex(1);
    emit box.activated(1);
    EXPECT_EQ(table.state(), DataSetState::Edit);
    EXPECT_EQ(table.field(QStringLiteral("BASSAYI"))->asString(), QStringLiteral("3 Basamağa tamamla"));
    EXPECT_EQ(box.currentIndex(), 1);
    table.cancel();
    EXPECT_EQ(box.currentIndex(), 2);
}

TEST_F(DBListComboBoxTest, ARowThatRefusesTheEditKeepsTheStoredItem)
{
    table.beforeEdit = [](platform::db::AbstractDataSet&) { throw std::runtime_error("refused"); };
    box.setCurrentIndex(0);
    EXPECT_THROW(emit box.activated(0), std::runtime_error);
    EXPECT_EQ(table.state(), DataSetState::Browse);
    EXPECT_EQ(table.field(QStringLiteral("BASSAYI"))->asString(), QStringLiteral("5 Basamağa Tamamla"));
}

} // namespace
