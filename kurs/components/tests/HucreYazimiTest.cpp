// Dates and times typed into the cells of a grid: whatever selection the
// cell's editor opens with, the text typed is the value read; a time or date
// half typed or impossible is kept in its editor and told, never stored.
#include "kurs/components/edits/SaatHucresi.h"
#include "kurs/components/edits/TarihYazimi.h"
#include "kurs/components/grid/VNRXDBGrid.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ComponentPrinters.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/SilentAbort.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using platform::db::DataSetState;
using platform::db::FieldType;
using Kind = platform::ui::ScriptedDialogPresenter::Kind;

namespace {

// A group-like row: a date, a time and a room, one saved row and one empty.
class HucreYazimiTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        table.addField(QStringLiteral("KOD"), FieldType::Integer);
        table.addField(QStringLiteral("TARIH"), FieldType::Date);
        table.addField(QStringLiteral("SAAT"), FieldType::Time);
        table.addField(QStringLiteral("ODA"), FieldType::String, 15);
        table.open();
        table.appendRecord({1, QDate(2026, 9, 10), QTime(17, 30), QStringLiteral("A1")});
        table.appendRecord({2});
        table.first();

        form.resize(520, 220);
        grid = new kurs::components::TVNRXDBGrid(&form);
        grid->setGeometry(10, 10, 500, 160);
        dateEdit = new kurs::components::TVnDGDateEdit(&form);
        dateEdit->hide();
        grid->setCont_DateEdit(dateEdit);
        dateEdit->setDBGrid(grid);
        grid->setDataSource(&source);
        kurs::components::TVNRXDBGridColumns& c = grid->Columns();
        c.BeginUpdate();
        c.Add(QStringLiteral("KOD"), QStringLiteral("Kod"), 50);
        c.Add(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 110);
        c.Add(QStringLiteral("SAAT"), QStringLiteral("Saat"), 90);
        c.Add(QStringLiteral("ODA"), QStringLiteral("Oda"), 90);
        c.EndUpdate();
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    int viewColumn(const char* field) const
    {
        return grid->viewColumnOf(
            grid->Columns().IndexOf(grid->Columns().ColumnByField(QLatin1String(field))));
    }

    QPoint cellCentre(int row, const char* field) const
    {
        return grid->visualRect(grid->model()->index(row, viewColumn(field))).center();
    }

    void goToCell(const char* field)
    {
        grid->setFocus();
        grid->setSelectedIndex(grid->Columns().IndexOf(grid->Columns().ColumnByField(QLatin1String(field))));
    }

    // The editor the typing goes to.
    static QLineEdit* typingInto()
    {
        QWidget* w = QApplication::focusWidget();
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return line;
        return w ? w->findChild<QLineEdit*>() : nullptr;
    }

    // A real double click (press, release, press, double click, release)
    // on the character at that position of a line edit: it selects the word.
    static void doubleClickAt(QLineEdit* line, int position)
    {
        int x = 0;
        while (x < line->width() && line->cursorPositionAt(QPoint(x, line->height() / 2)) < position)
            ++x;
        QTest::mouseDClick(line, Qt::LeftButton, {}, QPoint(x + 2, line->height() / 2));
    }

    // A person's double click on a cell: a click that makes it current, then
    // the double click that opens its editor.
    void doubleClickCell(int row, const char* field)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(row, field));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(row, field));
    }

    QVariant stored(const char* field) const { return table.field(QLatin1String(field))->value(); }

    QStringList balloons() const
    {
        QStringList out;
        for (const auto& s : presenter.shown(Kind::Balloon))
            out << s.text;
        return out;
    }

    platform::db::MemoryTable table;
    platform::db::DataSource source{&table};
    QWidget form;
    kurs::components::TVNRXDBGrid* grid = nullptr;
    kurs::components::TVnDGDateEdit* dateEdit = nullptr;
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scope{presenter};
};

enum class Acilis { F2, IlkTus, CiftTik, F2veCtrlA, CiftTikParcaya };

const char* adi(Acilis a)
{
    switch (a) {
    case Acilis::F2:
        return "F2";
    case Acilis::IlkTus:
        return "first key typed on the cell";
    case Acilis::CiftTik:
        return "double click on the cell";
    case Acilis::F2veCtrlA:
        return "F2, then Ctrl+A";
    case Acilis::CiftTikParcaya:
        return "F2, then a double click on the minutes";
    }
    return "";
}

TEST_F(HucreYazimiTest, TheTimeTypedIsTheTimeStoredHoweverTheEditorOpened)
{
    const struct {
        const char* yazi;
        QTime saat;
    } yazilar[] = {{"09:15", QTime(9, 15)}, {"12:45", QTime(12, 45)}, {"14:05", QTime(14, 5)},
                   {"1350", QTime(13, 50)}, {"9.15", QTime(9, 15)},   {"18:00", QTime(18, 0)}};
    for (const Acilis acilis :
         {Acilis::F2, Acilis::IlkTus, Acilis::CiftTik, Acilis::F2veCtrlA, Acilis::CiftTikParcaya}) {
        for (const auto& y : yazilar) {
            SCOPED_TRACE(std::string(adi(acilis)) + ": " + y.yazi);
            table.first();
            goToCell("SAAT");
            QString yazi = QString::fromLatin1(y.yazi);
            switch (acilis) {
            case Acilis::F2:
            case Acilis::F2veCtrlA:
            case Acilis::CiftTikParcaya:
                QTest::keyClick(grid, Qt::Key_F2);
                break;
            case Acilis::IlkTus:
                QTest::keyClick(grid, yazi.front().toLatin1());
                yazi = yazi.mid(1);
                break;
            case Acilis::CiftTik:
                doubleClickCell(0, "SAAT");
                break;
            }
            QLineEdit* editor = typingInto();
            ASSERT_TRUE(editor);
            if (acilis == Acilis::F2veCtrlA)
                QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            if (acilis == Acilis::CiftTikParcaya) {
                doubleClickAt(editor, 3);
                ASSERT_EQ(editor->selectedText(), QStringLiteral("30"));
            }
            QTest::keyClicks(editor, yazi);
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_EQ(stored("SAAT").toTime(), y.saat);
            EXPECT_TRUE(grid->hasFocus());
            table.cancel();
        }
    }
    EXPECT_TRUE(balloons().isEmpty());
}

TEST_F(HucreYazimiTest, AHalfTypedOrImpossibleTimeStaysInItsEditorAndIsTold)
{
    const struct {
        const char* yazi;
        const char* mesaj;
    } durumlar[] = {{"18:", "Saat eksik: ss:dd"},
                    {"18", "Saat eksik: ss:dd"},
                    {"25:70", "'25:70' geçerli bir saat değil."},
                    {"2560", "'2560' geçerli bir saat değil."}};
    for (const auto& d : durumlar) {
        for (const Qt::Key tus : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(d.yazi) + (tus == Qt::Key_Tab ? " Tab" : " Enter"));
            presenter.clear();
            table.first();
            goToCell("SAAT");
            QTest::keyClick(grid, Qt::Key_F2);
            QLineEdit* editor = typingInto();
            ASSERT_TRUE(editor);
            QTest::keyClicks(editor, QString::fromLatin1(d.yazi));
            QTest::keyClick(editor, tus);
            EXPECT_EQ(typingInto(), editor) << "the editor stays open with the text";
            EXPECT_EQ(editor->text(), QString::fromLatin1(d.yazi));
            EXPECT_EQ(balloons(), QStringList{QString::fromUtf8(d.mesaj)});
            EXPECT_EQ(stored("SAAT").toTime(), QTime(17, 30));
            // A save asked for now stops at the cell.
            EXPECT_THROW(grid->bekleyeniYaz(), platform::db::SilentAbort);
            EXPECT_EQ(stored("SAAT").toTime(), QTime(17, 30));
            QTest::keyClick(editor, Qt::Key_Escape);
            EXPECT_TRUE(grid->hasFocus());
            EXPECT_EQ(stored("SAAT").toTime(), QTime(17, 30));
            table.cancel();
        }
    }
}

TEST_F(HucreYazimiTest, EmptyingATimeCellStoresNull)
{
    goToCell("SAAT");
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit* editor = typingInto();
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(table.field(QStringLiteral("SAAT"))->isNull());
}

// A date cell is edited in the grid's date editor whichever way it is
// entered, and a double click on a part of the date shown starts a new one.
TEST_F(HucreYazimiTest, TheDateTypedIsTheDateStoredHoweverTheCellIsEntered)
{
    const QDate yeni(2026, 9, 17);
    // A double click on a date cell that was not the current one.
    goToCell("KOD");
    doubleClickCell(0, "TARIH");
    ASSERT_TRUE(dateEdit->hasFocus());
    QTest::keyClicks(dateEdit, QStringLiteral("17.09.2026"));
    QTest::keyClick(dateEdit, Qt::Key_Return);
    EXPECT_EQ(stored("TARIH").toDate(), yeni);
    table.cancel();

    // A double click on the year in the editor standing over the cell.
    goToCell("TARIH");
    ASSERT_TRUE(dateEdit->isVisible());
    doubleClickAt(dateEdit->findChild<QLineEdit*>(), 7);
    ASSERT_EQ(dateEdit->findChild<QLineEdit*>()->selectedText(), QStringLiteral("2026"));
    QTest::keyClicks(dateEdit, QStringLiteral("17.09.2026"));
    QTest::keyClick(dateEdit, Qt::Key_Return);
    EXPECT_EQ(stored("TARIH").toDate(), yeni);
    table.cancel();

    // Ctrl+A in the editor, then digits alone.
    goToCell("TARIH");
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(dateEdit->hasFocus());
    QTest::keyClick(dateEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dateEdit, QStringLiteral("17092026"));
    QTest::keyClick(dateEdit, Qt::Key_Return);
    EXPECT_EQ(stored("TARIH").toDate(), yeni);
    table.cancel();
    EXPECT_TRUE(balloons().isEmpty());
}

TEST_F(HucreYazimiTest, AnImpossibleOrHalfTypedDateCellIsToldAndNotStored)
{
    goToCell("TARIH");
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(dateEdit->hasFocus());
    QTest::keyClicks(dateEdit, QStringLiteral("31.02.2027"));
    QTest::keyClick(dateEdit, Qt::Key_Return);
    EXPECT_TRUE(dateEdit->hasFocus());
    EXPECT_EQ(dateEdit->text(), QStringLiteral("31.02.2027"));
    EXPECT_EQ(balloons(), QStringList{QStringLiteral("'31.02.2027' geçerli bir tarih değil.")});
    EXPECT_EQ(stored("TARIH").toDate(), QDate(2026, 9, 10));

    for (const char* yarim : {"1.2.", "0102", "1.2.202"}) {
        SCOPED_TRACE(yarim);
        presenter.clear();
        table.cancel();
        goToCell("TARIH");
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_TRUE(dateEdit->hasFocus());
        QTest::keyClicks(dateEdit, QString::fromLatin1(yarim));
        QTest::keyClick(dateEdit, Qt::Key_Return);
        EXPECT_TRUE(dateEdit->hasFocus()) << "stays to be finished";
        EXPECT_EQ(dateEdit->text(), QString::fromLatin1(yarim));
        EXPECT_EQ(balloons(), QStringList{QStringLiteral("Tarih eksik: gg.aa.yyyy")});
        EXPECT_EQ(stored("TARIH").toDate(), QDate(2026, 9, 10));
        // A save now stops at the date, which keeps its text.
        EXPECT_THROW(table.post(), platform::db::SilentAbort);
        EXPECT_EQ(dateEdit->text(), QString::fromLatin1(yarim));
    }
    table.cancel();
}

// A click on another row while a date or time is half typed keeps the cell:
// the editor stays with the text, says what is missing, and nothing moves
// or is stored; once mended, the click goes through.
TEST_F(HucreYazimiTest, AClickOnAnotherRowWithAHalfTypedCellKeepsTheCellAndTells)
{
    const struct {
        const char* alan;
        const char* yazi;
        const char* mesaj;
        const char* tamam;
    } durumlar[] = {{"TARIH", "1.2.", "Tarih eksik: gg.aa.yyyy", "1.2.2027"},
                    {"SAAT", "9:", "Saat eksik: ss:dd", "9:15"},
                    {"TARIH", "31.02.2027", "'31.02.2027' geçerli bir tarih değil.", "28.02.2027"},
                    {"SAAT", "25:70", "'25:70' geçerli bir saat değil.", "23:10"}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::string(d.alan) + " " + d.yazi);
        presenter.clear();
        table.first();
        goToCell(d.alan);
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit* editor = typingInto();
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, QString::fromLatin1(d.yazi));
        EXPECT_EQ(table.state(), DataSetState::Edit) << "the first key puts the row into edit: the save stands ready";
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, "KOD"));
        QCoreApplication::processEvents();
        EXPECT_EQ(table.displayCurrentRow(), 0) << "the row is kept";
        EXPECT_EQ(grid->currentIndex().row(), 0);
        EXPECT_EQ(typingInto(), editor) << "the editor keeps the focus";
        EXPECT_EQ(editor->text(), QString::fromLatin1(d.yazi));
        EXPECT_TRUE(editor->isVisible());
        // Said once the click is over: the press and the focus coming back hide a balloon.
        QTest::qWait(600);
        ASSERT_FALSE(balloons().isEmpty());
        for (const QString& b : balloons())
            EXPECT_EQ(b, QString::fromUtf8(d.mesaj));
        EXPECT_EQ(stored("TARIH").toDate(), QDate(2026, 9, 10));
        EXPECT_EQ(stored("SAAT").toTime(), QTime(17, 30));

        // Mended, the click on the other row takes the value along.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromLatin1(d.tamam));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, "KOD"));
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->currentIndex().row(), 1);
        table.first();
        const QString tamam = QString::fromLatin1(d.tamam);
        if (QLatin1String(d.alan) == QLatin1String("TARIH"))
            EXPECT_EQ(stored("TARIH").toDate(), kurs::components::tarihOku(tamam, 2026).tarih);
        else
            EXPECT_EQ(stored("SAAT").toTime(), kurs::components::saatOku(tamam).saat);
        table.edit();
        table.field(QStringLiteral("TARIH"))->setValue(QDate(2026, 9, 10));
        table.field(QStringLiteral("SAAT"))->setValue(QTime(17, 30));
        table.post();
    }
}

// A grid with no date editor over its cells (the promissory-note grid) edits
// its dates in a cell editor read by the same reader as every date box: a
// two-digit year by the same rule, a text that is no date refused aloud,
// and each new row's date shown as typed.
TEST_F(HucreYazimiTest, AGridWithoutADateEditorReadsDatesAsEveryBoxDoes)
{
    grid->setCont_DateEdit(nullptr);
    const int buYil = QDate::currentDate().year();
    const struct {
        const char* yazi;
        QDate tarih;     // stored; invalid: refused, the old date kept
        const char* mesaj;
    } durumlar[] = {
        {"1.2.37", kurs::components::ikiHaneliYilliTarih(QStringLiteral("1.2.37"), buYil), nullptr},
        {"010237", kurs::components::ikiHaneliYilliTarih(QStringLiteral("1.2.37"), buYil), nullptr},
        {"15.03.2027", QDate(2027, 3, 15), nullptr},
        {"31.04.2027", QDate(), "'31.04.2027' geçerli bir tarih değil."},
        {"1.2.", QDate(), "Tarih eksik: gg.aa.yyyy"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.yazi);
        presenter.clear();
        table.last();
        table.append();
        QCoreApplication::processEvents();
        goToCell("TARIH");
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit* editor = typingInto();
        ASSERT_TRUE(editor);
        ASSERT_TRUE(qobject_cast<kurs::components::TVnDateEdit*>(editor->parentWidget()))
            << "the program's date edit, not Qt's line edit";
        QTest::keyClicks(editor, QString::fromLatin1(d.yazi));
        QTest::keyClick(editor, Qt::Key_Return);
        if (d.tarih.isValid()) {
            EXPECT_EQ(stored("TARIH").toDate(), d.tarih);
            EXPECT_TRUE(balloons().isEmpty());
            EXPECT_EQ(grid->model()->index(table.displayCurrentRow(), viewColumn("TARIH")).data().toString(),
                      d.tarih.toString(QStringLiteral("dd.MM.yyyy")));
        } else {
            EXPECT_TRUE(table.field(QStringLiteral("TARIH"))->isNull());
            EXPECT_EQ(typingInto(), editor) << "the text stays to be mended";
            EXPECT_EQ(editor->text(), QString::fromLatin1(d.yazi));
            EXPECT_EQ(balloons(), QStringList{QString::fromUtf8(d.mesaj)});
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        table.cancel();
    }
}

// A new row keeps what is typed into each of its cells, whichever way the
// cell is left: Enter, Tab to the next cell, a click on another cell, or the
// save asked for while the editor is open.
TEST_F(HucreYazimiTest, EveryCellOfANewRowKeepsItsValue)
{
    table.last();
    table.append();
    QCoreApplication::processEvents();
    const int yeniSatir = table.displayCurrentRow();
    goToCell("TARIH");
    ASSERT_TRUE(dateEdit->isVisible());
    QTest::keyClick(grid, Qt::Key_0);
    QTest::keyClicks(dateEdit, QStringLiteral("7092026"));
    QTest::keyClick(dateEdit, Qt::Key_Tab); // as Enter: on to the time
    QCoreApplication::processEvents();
    EXPECT_EQ(stored("TARIH").toDate(), QDate(2026, 9, 7));
    ASSERT_EQ(grid->SelectedField()->fieldName(), QStringLiteral("SAAT"));

    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit* editor = typingInto();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("18:00"));
    QTest::keyClick(editor, Qt::Key_Tab); // Tab opens the next cell's editor
    EXPECT_EQ(stored("SAAT").toTime(), QTime(18, 0));
    editor = typingInto();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("Salon 3"));
    // A click on another cell of the row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(yeniSatir, "KOD"));
    EXPECT_EQ(stored("ODA").toString(), QStringLiteral("Salon 3"));

    QTest::keyClick(grid, Qt::Key_F2);
    editor = typingInto();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("3"));
    grid->bekleyeniYaz(); // as the navigator's save does first
    EXPECT_EQ(table.state(), DataSetState::Insert);
    table.post();
    EXPECT_EQ(table.field(QStringLiteral("KOD"))->asInteger(), 3);
    EXPECT_EQ(stored("TARIH").toDate(), QDate(2026, 9, 7));
    EXPECT_EQ(stored("SAAT").toTime(), QTime(18, 0));
    EXPECT_EQ(stored("ODA").toString(), QStringLiteral("Salon 3"));
    EXPECT_TRUE(balloons().isEmpty());
}

} // namespace
