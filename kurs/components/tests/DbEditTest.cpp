/*
 * Drives database-bound line edits, a time edit and a combo box with real key presses, and checks
 * what reaches an in-memory table. A control is tied to the table through a data source and a
 * field name. Typing moves the table from Browse to Edit, and the text goes into the field when
 * the focus leaves or when the row is posted. Focus therefore matters in most cases: the form is
 * shown and made the active window before anything is typed.
 */
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/VnDBEdit.h"

#include "platform/db/MemoryTable.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include "ComponentPrinters.h"

using kurs::components::TDBEdit;
using kurs::components::TVnDBBtnEdit;
using kurs::components::fieldValueForTime;
using kurs::components::kEmptyTime;
using kurs::components::timeValueOfField;
using platform::db::DataSetState;
using platform::db::FieldType;

namespace {

// A time is a fraction of a day, so 0.5 is 12:00 and 0.25 is 06:00. The field type decides the
// form of the value: a Time field gets the clock time alone, a DateTime field gets it on the base
// day 1899-12-30, and a Float field keeps the bare number. The empty time becomes an invalid
// variant, and a missing field reads back as the empty time.
TEST(TimeFieldValues, EmptyTimeIsNull)
{
    EXPECT_FALSE(fieldValueForTime(FieldType::Time, kEmptyTime).isValid());
    EXPECT_EQ(fieldValueForTime(FieldType::Time, 0.5), QVariant(QTime(12, 0)));
    EXPECT_EQ(fieldValueForTime(FieldType::DateTime, 0.25),
              QVariant(QDateTime(QDate(1899, 12, 30), QTime(6, 0))));
    EXPECT_EQ(fieldValueForTime(FieldType::Float, 0.25), QVariant(0.25));
    EXPECT_EQ(timeValueOfField(nullptr), kEmptyTime);
}

class DbTimeEditTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        table.addField(QStringLiteral("KOD"), FieldType::Integer);
        table.addField(QStringLiteral("BASSAAT"), FieldType::Time);
        table.addField(QStringLiteral("SURE"), FieldType::Float);
        table.open();
        table.appendRecord({1, QTime(9, 30), 1.0});
        table.appendRecord({2, QVariant(), 0.5});
        // Row 1 holds 09:30 and 1.0, row 2 a null time and 0.5; the tests start on row 1 and reach
        // the other with next().
        table.first();

        form.resize(300, 120);
        edit = new kurs::components::TVnDBTimeEdit(&form);
        edit->setDataSource(&source);
        edit->setDataField(QStringLiteral("BASSAAT"));
        other = new QLineEdit(&form);
        other->move(0, 50);
        form.show();
        QApplication::setActiveWindow(&form);
    }

    // Members are destroyed in reverse order, so the form deletes its edits while the source and
    // the table they are bound to still exist.
    platform::db::MemoryTable table;
    platform::db::DataSource source{&table};
    QWidget form;
    kurs::components::TVnDBTimeEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(DbTimeEditTest, ShowsTheFieldAndNullAsBlank)
{
    EXPECT_EQ(edit->timeText(), QStringLiteral("09:30"));
    // Read-only is the resting state in Browse and does not block typing: the next test types into
    // the same edit and the table goes into Edit.
    EXPECT_TRUE(edit->isReadOnly());
    table.next();
    EXPECT_EQ(edit->timeText(), QStringLiteral("  :  "));
}

TEST_F(DbTimeEditTest, TypingWritesTheTimeIntoTheField)
{
    edit->setFocus();
    // From the start of 09:30 the four digits replace hours and minutes and pass over the colon,
    // giving 10:15.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, QStringLiteral("1015"));
    EXPECT_EQ(table.state(), DataSetState::Edit);
    other->setFocus(); // leaving writes the value
    EXPECT_EQ(table.field(QStringLiteral("BASSAAT"))->asTime(), QTime(10, 15));
    table.post();
    EXPECT_EQ(table.field(QStringLiteral("BASSAAT"))->asTime(), QTime(10, 15));
    EXPECT_EQ(edit->timeText(), QStringLiteral("10:15"));
}

TEST_F(DbTimeEditTest, ClearedEditStoresNull)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(table.state(), DataSetState::Edit);
    // The focus is still in the edit here, so the field can only become null through the post
    // below.
    EXPECT_EQ(edit->GetTimeValue(), kEmptyTime);
    table.post(); // the pending text is written before the post
    EXPECT_TRUE(table.field(QStringLiteral("BASSAAT"))->isNull());
}

// In a Float field the value 1.0, a whole day, shows as blank just as null does, while 0.5 in the
// second row shows as 12:00.
TEST_F(DbTimeEditTest, OneReadsAsEmpty)
{
    edit->setDataField(QStringLiteral("SURE"));
    EXPECT_EQ(edit->timeText(), QStringLiteral("  :  "));
    table.next();
    EXPECT_EQ(edit->timeText(), QStringLiteral("12:00"));
}

TEST_F(DbTimeEditTest, LettersDoNotStartAnEdit)
{
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    EXPECT_EQ(table.state(), DataSetState::Browse);
}

TEST_F(DbTimeEditTest, ReadOnlyLinkKeepsTheDataSetInBrowse)
{
    edit->setReadOnlyLink(true);
    // The same select and Delete put the table into Edit in ClearedEditStoresNull, so the
    // read-only link alone makes the difference.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(table.state(), DataSetState::Browse);
}

TEST(DbBtnEdit, WritesTypedTextAndFiresTheButton)
{
    platform::db::MemoryTable table;
    table.addField(QStringLiteral("ADI"), FieldType::String, 20);
    table.open();
    table.appendRecord({QStringLiteral("Ali")});
    platform::db::DataSource source(&table);
    QWidget form;
    auto* edit = new TVnDBBtnEdit(&form);
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("ADI"));
    auto* other = new QLineEdit(&form);
    other->move(0, 50);
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(edit->text(), QStringLiteral("Ali"));
    EXPECT_EQ(edit->About(), QStringLiteral("s1.04"));

    edit->setFocus();
    // The caret goes behind "Ali" so that "ye" is appended, giving "Aliye".
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral("ye"));
    EXPECT_EQ(table.state(), DataSetState::Edit);
    other->setFocus();
    EXPECT_EQ(table.fieldValue(QStringLiteral("ADI")).toString(), QStringLiteral("Aliye"));

    QSignalSpy clicks(edit, &TVnDBBtnEdit::OnBtnClick);
    edit->VnWinButton()->click();
    EXPECT_EQ(clicks.count(), 1);
}

// With no data source at all, the link's read-only flag still decides whether a paste is taken.
// When it is, the line break in the clipboard text is dropped and both lines are joined between x
// and y.
TEST(DbBtnEdit, UnboundReadOnlyEditRefusesAPaste)
{
    QWidget form;
    auto* edit = new TVnDBBtnEdit(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("a\r\nb"));
    // Text and caret are set anew on each call, so the second paste does not depend on the first.
    const auto pasteBetweenXAndY = [&] {
        edit->setText(QStringLiteral("xy"));
        edit->setCursorPosition(1);
        QTest::keySequence(edit, QKeySequence::Paste);
        return edit->text();
    };
    edit->setReadOnlyLink(true);
    EXPECT_EQ(pasteBetweenXAndY(), QStringLiteral("xy"));
    edit->setReadOnlyLink(false);
    EXPECT_EQ(pasteBetweenXAndY(), QStringLiteral("xaby"));
}

} // namespace

// A control whose link is read-only takes no typed key, also while another
// control has put the row into edit.
TEST(DBEditReadOnlyLink, TypedKeyIsRefusedWhileTheRowIsInEdit)
{
    platform::db::MemoryTable table;
    table.addField(QStringLiteral("ADI"), FieldType::String, 20);
    table.open();
    table.appendRecord({QStringLiteral("Ayşe")});
    table.first();
    platform::db::DataSource source{&table};
    QWidget form;
    auto* edit = new TDBEdit(&form);
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("ADI"));
    edit->dataLink().setReadOnly(true);
    form.show();
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    // Editing is started on the table itself, so a key refused after this is refused by the link
    // and not by the table's state.
    table.edit();
    ASSERT_EQ(table.state(), DataSetState::Edit);

    // With the caret at the end, an accepted key would show as "Ayşex".
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QString::fromUtf8("Ayşe"));
    table.post();
    EXPECT_EQ(table.fieldByName(QStringLiteral("ADI"))->asString(), QString::fromUtf8("Ayşe"));
}

namespace {

// A string field of 20 on a shown form, for the edits bound to it.
class DBEditMaxLengthTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        table.addField(QStringLiteral("ADI"), FieldType::String, 20);
        table.addField(QStringLiteral("KOD"), FieldType::Integer);
        table.open();
        // The text starts as null, so the length typed is the whole length.
        table.appendRecord({QVariant(), 1});
        table.first();
        form.show();
        QApplication::setActiveWindow(&form);
    }

    // The form owns the control. It is created after the form was shown, so it stays hidden until
    // the caller shows it, which it needs before it can take the focus.
    template <class Control> Control* bound(const QString& field)
    {
        auto* c = new Control(&form);
        c->setDataSource(&source);
        c->setDataField(field);
        return c;
    }

    platform::db::MemoryTable table;
    platform::db::DataSource source{&table};
    QWidget form;
};

// One letter more than the field holds: the final "u" is the one that must not get in.
const QString k21 = QStringLiteral("abcdefghijklmnopqrstu");

// Typing stops at the field's size, in an edit and in a combo box alike, so
// nothing typed is cut off silently when the row is stored.
TEST_F(DBEditMaxLengthTest, TypingStopsAtTheStringFieldsSize)
{
    auto* edit = bound<TDBEdit>(QStringLiteral("ADI"));
    auto* combo = bound<kurs::components::TDBComboBox>(QStringLiteral("ADI"));
    for (QWidget* typed : {static_cast<QWidget*>(edit), static_cast<QWidget*>(combo)}) {
        SCOPED_TRACE(typed->metaObject()->className());
        typed->show();
        typed->setFocus();
        QTest::keyClicks(typed, k21);
        // The edit is itself a line edit, while the combo box keeps its text in an inner one.
        QLineEdit* line = edit == typed ? edit : combo->lineEdit();
        EXPECT_EQ(line->text(), k21.left(20));
        table.post();
        EXPECT_EQ(table.field(QStringLiteral("ADI"))->asString(), k21.left(20));
        // Both controls share the field, so it is set back to null; otherwise the combo box would
        // start with 20 letters and refuse every key.
        table.edit();
        table.field(QStringLiteral("ADI"))->clear();
        table.post();
    }
}

// A length the form gives stays over reopening; a field of no text sets none.
TEST_F(DBEditMaxLengthTest, ALengthTheFormGivesStaysAndANumberFieldSetsNone)
{
    auto* adi = bound<TDBEdit>(QStringLiteral("ADI"));
    // Set after binding, this replaces the limit of 20 taken from the field, and neither reopening
    // the table nor moving to another field may bring a different one back.
    adi->setMaxLength(11);
    auto* kod = bound<TDBEdit>(QStringLiteral("KOD"));
    table.close();
    table.open();
    EXPECT_EQ(adi->maxLength(), 11);
    // A fresh QLineEdit supplies Qt's default length for comparison.
    EXPECT_EQ(kod->maxLength(), QLineEdit().maxLength());
    adi->setDataField(QStringLiteral("KOD"));
    EXPECT_EQ(adi->maxLength(), 11);
}

} // namespace
