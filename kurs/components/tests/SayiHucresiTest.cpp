// Amounts and whole numbers typed into the cells of a grid: the text typed is
// read whole as the editor closes ("1.250" is 1250); a text that is no number
// stays in its open editor and is told, never stored, never read as 0.
#include "kurs/components/edits/SayiHucresi.h"
#include "kurs/components/grid/VNRXDBGrid.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ComponentPrinters.h"
#include "TusDizisi.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/SilentAbort.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using platform::db::FieldType;
using Kind = platform::ui::ScriptedDialogPresenter::Kind;

namespace {

// A row of a group's fees: a whole count, an amount and a note.
class SayiHucresiTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        table.addField(QStringLiteral("KONTENJAN"), FieldType::Integer);
        table.addField(QStringLiteral("TUTAR"), FieldType::Float);
        table.addField(QStringLiteral("ACIKLAMA"), FieldType::String, 20);
        table.open();
        table.appendRecord({20, 999.0, QStringLiteral("Haziran")});
        table.appendRecord({});
        // The tests work on the filled row, not on the empty one after it.
        table.first();

        form.resize(420, 200);
        grid = new kurs::components::TVNRXDBGrid(&form);
        grid->setGeometry(10, 10, 400, 160);
        grid->setDataSource(&source);
        kurs::components::TVNRXDBGridColumns& c = grid->Columns();
        c.BeginUpdate();
        c.Add(QStringLiteral("KONTENJAN"), QStringLiteral("Kontenjan"), 90);
        c.Add(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 120);
        c.Add(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 120);
        c.EndUpdate();
        form.show();
        QApplication::setActiveWindow(&form);
        // QApplication::focusWidget() answers only for the active window, so typingInto() depends
        // on this. A failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // The grid takes the focus first, so that the next key goes to it and not to an editor.
    void goToCell(const char* field)
    {
        grid->setFocus();
        grid->setSelectedIndex(grid->Columns().IndexOf(grid->Columns().ColumnByField(QLatin1String(field))));
    }

    // Null when nothing has the focus or when the focused widget is no line edit, the grid itself
    // included.
    static QLineEdit* typingInto() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    // Reads the table's current record, not the text in the cell, so a text still being typed does
    // not pass for a stored value.
    QVariant stored(const char* field) const { return table.field(QLatin1String(field))->value(); }

    platform::db::MemoryTable table;
    // Declared after the table it points to and before the form, so the form and its grid are
    // destroyed while both still exist.
    platform::db::DataSource source{&table};
    QWidget form;
    // Owned by the form, its Qt parent.
    kurs::components::TVNRXDBGrid* grid = nullptr;
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scope{presenter};
};

TEST_F(SayiHucresiTest, TheNumberTypedWholeIsStoredOrTheTextStaysWithAWord)
{
    const QString degil = QStringLiteral("'%1' geçerli bir sayı değil.");
    // An empty message marks a case that is taken; otherwise the value is left unset and the
    // stored one must not change.
    const struct {
        const char* field;
        const char* keys; // after the first key that opens the editor
        QVariant value;   // stored when taken
        QString message;  // when refused
    } cases[] = {
        {"TUTAR", "1.250", 1250.0, {}},
        {"TUTAR", "1.250.000", 1250000.0, {}},
        {"TUTAR", "1.250,50", 1250.5, {}},
        {"TUTAR", "12,5", 12.5, {}},
        {"TUTAR", "12.5", 12.5, {}},
        {"TUTAR", "4{A}{V:-2}", -2.0, {}}, // a cell with no rule of its own takes a minus
        {"TUTAR", "12,5,3{BS}{BS}", 12.5, {}},
        {"TUTAR", "12,5,3", {}, degil.arg(QStringLiteral("12,5,3"))},
        {"TUTAR", "1.250.00", {}, degil.arg(QStringLiteral("1.250.00"))},
        {"KONTENJAN", "1.250", 1250, {}},
        {"KONTENJAN", "25", 25, {}},
        {"KONTENJAN", "Gülşen", {}, degil.arg(QStringLiteral("Gülşen"))},
        {"KONTENJAN", "12,5", {}, kurs::components::kKusuratMesaji},
    };
    for (const auto& c : cases) {
        for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(c.field) + ": " + c.keys + (leave == Qt::Key_Tab ? " Tab" : " Enter"));
            presenter.clear();
            table.first();
            // Read in each round, so the check after a refusal does not depend on what earlier
            // cases left in the row.
            const QVariant before = stored(c.field);
            goToCell(c.field);
            const QString keys = QString::fromUtf8(c.keys);
            // For "1.250" the grid gets the 1 and the editor the rest, ".250". The first character
            // must therefore be a plain Latin-1 key, not a {..} step: the -2 case types a 4,
            // selects it with {A} and pastes over it.
            QTest::keyClick(grid, keys.front().toLatin1()); // the first key opens the editor with it
            QLineEdit* editor = typingInto();
            // Also fails when no editor opened, before the pointer is used.
            ASSERT_TRUE(qobject_cast<kurs::components::TSayiHucresi*>(editor));
            tus_dizisi::tusla(editor, keys.mid(1));
            // Kept before the leaving key, while the editor is sure to be there.
            const QString typed = editor->text();
            QTest::keyClick(editor, leave);
            if (c.message.isEmpty()) {
                EXPECT_EQ(presenter.count(Kind::Balloon), 0) << presenter.last().text.toStdString();
                EXPECT_EQ(stored(c.field), c.value);
                // Only Enter is checked for bringing the focus back to the grid; where Tab takes
                // it is left open.
                if (leave == Qt::Key_Return) {
                    EXPECT_TRUE(grid->hasFocus());
                }
            } else {
                ASSERT_EQ(presenter.count(Kind::Balloon), 1);
                EXPECT_EQ(presenter.last().text, c.message);
                EXPECT_EQ(stored(c.field), before);
                // The same editor object must still have the focus, not a new one opened on the
                // cell.
                ASSERT_EQ(typingInto(), editor) << "the editor stays open with the text";
                EXPECT_EQ(editor->text(), typed);
                // Gives up the refused text, so that the next round starts from the grid and not
                // from this editor.
                QTest::keyClick(editor, Qt::Key_Escape);
            }
            // Drops a record edit still open, after the stored value was checked, so that nothing
            // pending goes into the next round.
            if (table.state() != platform::db::DataSetState::Browse)
                table.cancel();
        }
    }
}

// A save asked for while a cell holds no number stops there, said once.
TEST_F(SayiHucresiTest, ASaveStopsAtACellThatHoldsNoNumber)
{
    goToCell("TUTAR");
    // F2 opens the editor without typing into it, so the {A} below selects what it holds and
    // 12,5,3 replaces that whole.
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit* editor = typingInto();
    ASSERT_TRUE(editor);
    tus_dizisi::tusla(editor, QStringLiteral("{A}12,5,3"));
    EXPECT_THROW(grid->bekleyeniYaz(), platform::db::SilentAbort);
    ASSERT_EQ(presenter.count(Kind::Balloon), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("'12,5,3' geçerli bir sayı değil."));
    EXPECT_EQ(stored("TUTAR").toDouble(), 999.0);
    // The refused save leaves the same editor focused, so the text can be mended in place.
    EXPECT_EQ(typingInto(), editor);
    tus_dizisi::tusla(editor, QStringLiteral("{A}1.250"));
    // With a readable amount the same call no longer throws, and 1.250 reaches the field as 1250
    // without the editor being left by a key.
    grid->bekleyeniYaz();
    EXPECT_EQ(stored("TUTAR").toDouble(), 1250.0);
}

} // namespace
