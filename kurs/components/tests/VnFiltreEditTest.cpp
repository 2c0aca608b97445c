// The filter widgets hand their content to the fragment functions; these
// cases check the hand-over and the widgets' own behaviour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/RepresentativeRow.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::components::TVnFiltreEdit;
using kurs::components::TVnFiltreLangEdit;

namespace {

// The widgets need an application object; one for the whole test program.
class QtApplication : public ::testing::Environment {
  public:
    // Qt allows one application object per process. If one already exists it is kept and m_app
    // stays null, so the reset in TearDown then destroys nothing.
    void SetUp() override
    {
        if (!QApplication::instance())
            m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

  private:
    // QApplication keeps references to argc and argv for its whole life, so they are members
    // rather than locals of SetUp. They stand before m_app because members are destroyed in
    // reverse order, which lets the application go first.
    int m_argc = 1;
    char m_name[16] = "kurs_filter";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

// The registration runs during static initialisation, before the tests start. googletest takes
// ownership of the environment and deletes it, so it must come from new and must not be deleted
// here.
[[maybe_unused]] ::testing::Environment* const qtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplication);

// Delivers one key press straight to the widget and returns after it has been handled, so the
// caller can check the text at once. The key code is 0, so the character travels only in the
// event's text. sendEvent does not take ownership, which is why the event can live on the stack.
void typeChar(QWidget* w, char c)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(c)));
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST(VnFiltreEdit, TextAndSyncEdit)
{
    TVnFiltreEdit edit;
    TVnFiltreEdit mirror;
    edit.setF_FieldName(QStringLiteral("ADI"));
    edit.setF_UpperType(kurs::components::sutYok);
    // The mirror is attached before the text is set, because the case checks that a later change
    // is passed on to it.
    edit.setSyncEdit(&mirror);
    edit.setText(QStringLiteral("a"));
    EXPECT_EQ(mirror.text(), QStringLiteral("a"));
    EXPECT_EQ(edit.GetFilterCode(), QStringLiteral(" AND ADI='a'"));
    EXPECT_EQ(edit.About(), QStringLiteral("s1.03"));
    // Writing the property must leave the reported text as it was.
    edit.setProperty("About", QStringLiteral("x"));
    EXPECT_EQ(edit.property("About").toString(), QStringLiteral("s1.03"));
}

TEST(VnFiltreEdit, IntegerKindTakesDigitsOnly)
{
    TVnFiltreEdit edit;
    edit.setF_FieldName(QStringLiteral("F"));
    edit.setF_FieldType(kurs::components::ftInteger);
    // Four characters are typed one by one: 5, a, an apostrophe and 7. The letter and the
    // apostrophe must be dropped, leaving 57, which then stands in the condition without quotes.
    for (char c : std::string("5a'7"))
        typeChar(&edit, c);
    EXPECT_EQ(edit.text(), QStringLiteral("57"));
    EXPECT_EQ(edit.GetFilterCode(), QStringLiteral(" AND F=57"));
}

TEST(VnFiltreLangCombo, GetAndSetValue)
{
    kurs::components::TVnFiltreLangCombo combo;
    combo.addItems({QStringLiteral("Tümü"), QStringLiteral("Bir"), QStringLiteral("On")});
    combo.setValues({QString(), QStringLiteral("1"), QStringLiteral("10")});
    combo.setF_FieldName(QStringLiteral("BLOGRKODU"));
    // The second argument is the index to fall back on when the value is not found. Here "10" is
    // the third value, so index 2 is chosen and the 0 is not used.
    combo.SetValue(QStringLiteral("10"), 0);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.GetValue(), QStringLiteral("10"));
    EXPECT_EQ(combo.GetFilterCode(), QStringLiteral(" AND BLOGRKODU IN(10)"));
    combo.SetValue(QStringLiteral("1 "), 0); // no such value: the default
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.GetFilterCode(), QString()); // blank value line
    // A fallback of -1 leaves the combo with no current item, and its value is then empty.
    combo.SetValue(QStringLiteral("x"), -1);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.GetValue(), QString());
}

TEST(VnFiltreRadioGroup, ItemConditions)
{
    kurs::components::TVnFiltreRadioGroup group;
    group.setItems({QStringLiteral("Evet"), QStringLiteral("Hayır")});
    group.setF_SQLValues({QStringLiteral("A='E'"), QStringLiteral("A='H'")});
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.GetFilterCode(), QString());
    // The index picks the condition at the same place in F_SQLValues, so the items and the
    // conditions must be kept in the same order. Index 1 gives A='H', put after AND unchanged.
    group.setItemIndex(1);
    EXPECT_EQ(group.GetFilterCode(), QStringLiteral(" AND A='H'"));
    group.setItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
}

TEST(VnFiltreDateEdit, PairedTimeEdit)
{
    kurs::components::TVnFiltreDateEdit date;
    kurs::components::TVnFiltreTimeEdit time;
    date.setF_FieldName(QStringLiteral("TARIH"));
    time.setF_FieldName(QStringLiteral("SAAT"));
    // The two edits are linked in both directions. With a date and a time set, the date edit
    // writes one joint timestamp condition and the time edit returns an empty text, so the limit
    // does not enter a query twice.
    date.setF_VnFltTimeEdit(&time);
    time.setF_VnFltDateEdit(&date);
    EXPECT_FALSE(date.Date().isValid());
    EXPECT_EQ(date.GetFilterCode(), QString());
    date.SetDate(QDate(2008, 1, 5));
    EXPECT_EQ(date.GetFilterCode(), QStringLiteral(" AND TARIH='5.Jan.2008'"));
    // The parts of the literal are not padded with zeros: 09:05 becomes 9.5.0, just as 5 January
    // 2008 becomes 5.Jan.2008.
    time.SetTimeValue(kurs::components::timeValueOf(QTime(9, 5)));
    EXPECT_EQ(date.GetFilterCode(),
              QStringLiteral(" AND CAST(TARIH || ' ' || SAAT AS TIMESTAMP)='5.Jan.2008 9.5.0'"));
    EXPECT_EQ(time.GetFilterCode(), QString());
    // Clearing the date removes the whole condition, although the time edit still holds 9:05.
    date.SetDate(QDate());
    EXPECT_EQ(date.GetFilterCode(), QString());
}

TEST(VnFiltreLangEdit, CheckedValuesAreWholeAndQuoted)
{
    TVnFiltreLangEdit edit;
    EXPECT_TRUE(edit.isReadOnly());
    edit.setVN_FieldName(QStringLiteral("BLOGRKODU"));
    edit.setVN_Items({QStringLiteral("Bir"), QStringLiteral("On"), QStringLiteral("Oniki")});
    edit.setVN_Values({QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("12")});
    edit.VN_CheckClearSelection(); // no drop-down yet: nothing happens
    EXPECT_EQ(edit.VN_GetCheckedValue(), QString());
    // Values are matched as whole entries of the comma list. "1" is part of both "10" and "12",
    // yet its item must stay unchecked.
    edit.VN_SetCheckedValue(QStringLiteral("10,12"));
    EXPECT_EQ(edit.VN_GetCheckedValue(), QStringLiteral("10,12"));
    EXPECT_EQ(edit.text(), QStringLiteral("On,Oniki"));
    EXPECT_EQ(edit.GetFilterCode(), QStringLiteral(" AND BLOGRKODU IN('10','12') "));
    EXPECT_EQ(edit.GetFilterCode({}, QStringLiteral("G")), QString());
    // The checked values come back in the order of the items, not of the clicks: 1 is checked last
    // but stands first.
    edit.checkList()->item(0)->setCheckState(Qt::Checked); // a click in the list
    EXPECT_EQ(edit.VN_GetCheckedValue(), QStringLiteral("1,10,12"));
    edit.VN_CheckClearSelection();
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(edit.GetFilterCode(), QString());
}

TEST(VnFiltreLangEdit, ButtonDropsTheCheckListDown)
{
    QWidget form;
    auto* edit = new TVnFiltreLangEdit(&form);
    edit->setVN_FieldName(QStringLiteral("SINIFI"));
    edit->setVN_Items({QStringLiteral("Birinci"), QStringLiteral("İkinci")});
    edit->setVN_Values({QStringLiteral("1"), QStringLiteral("2")});
    form.show();
    int changes = 0;
    QObject::connect(edit, &TVnFiltreLangEdit::OnVN_ValuesChange, [&] { ++changes; });
    // The timer is queued before ButtonClick because the checks after that call rely on this block
    // having run, so the click must process events before it returns. The block checks the second
    // item while the list is down, then closes it.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(edit->dropDown()->isVisible());
        EXPECT_GE(edit->dropDown()->width(), edit->width());
        edit->checkList()->item(1)->setCheckState(Qt::Checked);
        edit->dropDown()->DoClose();
    });
    edit->ButtonClick();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(edit->text(), QString::fromUtf8("İkinci"));
    EXPECT_EQ(edit->GetFilterCode(), QStringLiteral(" AND SINIFI IN('2') "));
}

// A null loaded as an item's value is left out of the IN list: an empty
// literal cannot convert to the numeric column of the other rows.
TEST(VnFiltreLangEdit, CheckedNullValueLeftOutOnANumericColumn)
{
    // Declared before the transaction and the statements, so the database is destroyed after them.
    platform::db::testing::ScratchDatabase scratch;
    kurs::data::testing::createTestMainDatabase(scratch);
    platform::db::Transaction tr(scratch.db());
    using kurs::data::testing::insertRepresentativeRow;
    // The values are given as SQL text: names carry their own quotes, and NULL below is the bare
    // keyword.
    insertRepresentativeRow(tr, QStringLiteral("OGRENCI"),
                            {{QStringLiteral("BLOGRKODU"), QStringLiteral("1")},
                             {QStringLiteral("ADI"), QStringLiteral("'Ali'")},
                             {QStringLiteral("BLRSKODU"), QStringLiteral("10")}});
    insertRepresentativeRow(tr, QStringLiteral("OGRENCI"),
                            {{QStringLiteral("BLOGRKODU"), QStringLiteral("2")},
                             {QStringLiteral("ADI"), QStringLiteral("'Veli'")},
                             {QStringLiteral("BLRSKODU"), QStringLiteral("NULL")}});
    insertRepresentativeRow(tr, QStringLiteral("OGRENCI"),
                            {{QStringLiteral("BLOGRKODU"), QStringLiteral("3")},
                             {QStringLiteral("ADI"), QStringLiteral("'Can'")},
                             {QStringLiteral("BLRSKODU"), QStringLiteral("20")}});

    TVnFiltreLangEdit edit;
    edit.setVN_FieldName(QStringLiteral("BLRSKODU"));
    platform::db::Statement items(tr);
    // The order by key fixes the item positions used below: 0 is Ali with 10, 1 is Veli with the
    // null, 2 is Can with 20.
    items.setSql(QStringLiteral("SELECT ADI, BLRSKODU FROM OGRENCI ORDER BY BLOGRKODU"));
    items.execute();
    edit.VN_ItemsYukle(items, QStringLiteral("ADI"), QStringLiteral("BLRSKODU"));
    // The null keeps its place as an empty text, so names and values still match by index.
    ASSERT_EQ(edit.VN_Values(), (QStringList{QStringLiteral("10"), QString(), QStringLiteral("20")}));
    edit.VN_SetCheckedValue(QStringLiteral("10"));
    edit.checkList()->item(1)->setCheckState(Qt::Checked); // the item with the null value
    EXPECT_EQ(edit.GetFilterCode(), QStringLiteral(" AND BLRSKODU IN('10') "));

    platform::db::Statement q(tr);
    // The filter code begins with AND, so the query needs a condition before it; 1=1 serves as one
    // that holds for every row.
    q.setSql(QStringList{QStringLiteral("SELECT ADI FROM OGRENCI WHERE 1=1"), edit.GetFilterCode()});
    QStringList found;
    ASSERT_NO_THROW({
        for (q.execute(); q.fetch();)
            found << q.value(0).toString();
    });
    EXPECT_EQ(found, QStringList{QStringLiteral("Ali")});

    // With nothing usable checked the whole condition must vanish, since an empty IN list is not
    // valid SQL.
    edit.checkList()->item(0)->setCheckState(Qt::Unchecked); // only the null value left
    EXPECT_EQ(edit.GetFilterCode(), QString());
}
