// Random sequences of edits in a bound date box, as a person who slips and
// mends would make them: digits, dots, letters, Backspace, Delete, Ctrl+A,
// caret keys, double clicks on a part, pastes, Tab and a click elsewhere.
// Whenever the box is left, what is stored is the date its whole text reads
// as, or the date before it with the text kept and told; a sequence ending
// in Ctrl+A and a whole date stores exactly that date.
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/TarihYazimi.h"

#include "platform/db/MemoryTable.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

using platform::db::FieldType;
using Kind = platform::ui::ScriptedDialogPresenter::Kind;

namespace {

// A form with the bound date box and a plain line edit that can take the focus from it, over a
// table with one record. The scripted presenter stands in for real dialogs, so a test can count
// the balloons shown.
class TarihYaziOzellikTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        table.addField(QStringLiteral("KOD"), FieldType::Integer);
        table.addField(QStringLiteral("DOGUM"), FieldType::Date);
        table.open();
        // The record starts with a valid date, so a refused text has an old date to fall back on.
        table.appendRecord({1, QDate(2000, 5, 6)});
        table.first();
        form.resize(300, 120);
        edit = new kurs::components::TDBDateEdit(&form);
        edit->setGeometry(0, 0, 160, 26);
        edit->setDataSource(&source);
        edit->setDataField(QStringLiteral("DOGUM"));
        other = new QLineEdit(&form);
        other->move(0, 50);
        form.show();
        QApplication::setActiveWindow(&form);
        // Focus events reach widgets only in an active window, and the tests depend on the box
        // noticing that it is left.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // The line edit inside the box gives the text and the caret positions; the keys are sent
        // to the box itself.
        line = edit->findChild<QLineEdit*>();
    }

    // A null field comes back as an invalid QDate, so an emptied box can be told from a stored
    // date.
    QDate stored() const
    {
        const platform::db::Field* f = table.field(QStringLiteral("DOGUM"));
        return f->isNull() ? QDate() : f->asDate();
    }

    // Finds the pixel by walking right along the middle of the line until the caret position there
    // reaches the wanted one, then clicks two pixels further, inside the character. The width ends
    // the walk if the position is not reached.
    void doubleClickAt(int position)
    {
        int x = 0;
        while (x < line->width() && line->cursorPositionAt(QPoint(x, line->height() / 2)) < position)
            ++x;
        QTest::mouseDClick(line, Qt::LeftButton, {}, QPoint(x + 2, line->height() / 2));
    }

    // Members are destroyed in reverse order: the form and its box go before the source and the
    // table they are bound to, and the scope goes before its presenter.
    platform::db::MemoryTable table;
    platform::db::DataSource source{&table};
    QWidget form;
    kurs::components::TDBDateEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    QLineEdit* line = nullptr;
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scope{presenter};
};

// A mix of texts that read as a date on their own (19032006, 2006-03-20), that stop half way
// (1.2.) and that are refused (31.02.2027, abc). Pasted into text already there, they can make
// other combinations.
const char* const kYapistirilanlar[] = {"19032006", "2006-03-20", "-2", "1.2.", "abc", "31.02.2027", "17.09.20"};

TEST_F(TarihYaziOzellikTest, WhatIsStoredWasTypedWholeOrTheOldDateStaysAndTheUserIsTold)
{
    // Two-digit years are read relative to the current year, so the expected reading needs it too.
    const int buYil = QDate::currentDate().year();
    const QDate son(2026, 9, 17);
    for (quint32 tohum = 1; tohum <= 150; ++tohum) {
        // The seed is the loop counter, so a failing sequence can be repeated from the number in
        // the message.
        QRandomGenerator rastgele(tohum);
        QStringList yapilan; // the sequence, printed when the invariant fails
        QStringList soylenenler; // texts refused aloud since the last date read
        // Captures by reference, so the message lists the steps taken up to the moment of failure.
        const auto iz = [&] { return QStringLiteral("seed %1: %2").arg(tohum).arg(yapilan.join(u' ')).toStdString(); };
        // All rounds share one fixture, so the record, the presenter and the focus are set again
        // before each.
        table.cancel();
        table.first();
        presenter.clear();
        edit->setFocus(Qt::TabFocusReason);
        // Between 4 and 17 steps.
        const int adim = 4 + int(rastgele.bounded(14));
        for (int i = 0; i < adim; ++i) {
            // An earlier step may have left the box; the next one needs it focused again.
            if (!edit->hasFocus())
                edit->setFocus(Qt::MouseFocusReason);
            // Digits take three of the eleven numbers, so they come up most often; the default
            // case is number 10 alone.
            switch (rastgele.bounded(11)) {
            case 0:
            case 1:
            case 2: {
                const QString rakamlar = QString::number(rastgele.bounded(100000));
                yapilan << rakamlar;
                QTest::keyClicks(edit, rakamlar);
                break;
            }
            case 3:
                yapilan << QStringLiteral(".");
                QTest::keyClick(edit, Qt::Key_Period);
                break;
            case 4:
                yapilan << QStringLiteral("x");
                QTest::keyClick(edit, Qt::Key_X);
                break;
            case 5:
                yapilan << QStringLiteral("BS");
                QTest::keyClick(edit, Qt::Key_Backspace);
                break;
            case 6:
                yapilan << QStringLiteral("^A");
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                break;
            case 7: {
                // An empty text has size 0; the bound is then raised to 1, which gives position 0.
                const int yer = int(rastgele.bounded(qMax(1, int(line->text().size()))));
                yapilan << QStringLiteral("dclick@%1").arg(yer);
                doubleClickAt(yer);
                break;
            }
            case 8: {
                const char* metin = kYapistirilanlar[rastgele.bounded(int(std::size(kYapistirilanlar)))];
                yapilan << QStringLiteral("paste:%1").arg(QLatin1String(metin));
                QGuiApplication::clipboard()->setText(QLatin1String(metin));
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                break;
            }
            case 9:
                yapilan << QStringLiteral("Home");
                QTest::keyClick(edit, rastgele.bounded(2) ? Qt::Key_Home : Qt::Key_Left);
                break;
            default: {
                // Leaving: the whole text is read.
                const QString metin = line->text();
                // The text and the stored date are taken before the focus moves, because leaving
                // is what may change them.
                const QDate once = stored();
                const bool tab = rastgele.bounded(2);
                yapilan << (tab ? QStringLiteral("Tab") : QStringLiteral("leave"));
                // Cleared so that the count below covers this leaving alone.
                presenter.clear();
                if (tab)
                    QTest::keyClick(edit, Qt::Key_Tab);
                else
                    other->setFocus();
                // The expected result comes from tarihOku itself, so this test checks what the box
                // does with a reading, not the reading.
                const kurs::components::TarihOkumasi okuma = kurs::components::tarihOku(metin, buYil);
                if (okuma.sonuc == kurs::components::YaziSonucu::Tamam && okuma.tarih > kurs::components::kBosTarih) {
                    ASSERT_EQ(stored(), okuma.tarih) << iz();
                    // Once a date is accepted, earlier refusals no longer count, and a bad text
                    // left after it must be told anew.
                    soylenenler.clear();
                } else if (okuma.sonuc == kurs::components::YaziSonucu::Bos) {
                    ASSERT_FALSE(stored().isValid()) << iz();
                } else {
                    ASSERT_EQ(stored(), once) << iz();
                    ASSERT_EQ(line->text(), metin) << "the text is kept: " << iz();
                    // Told now, or when this same text was left before.
                    if (presenter.count(Kind::Balloon) == 1)
                        soylenenler << metin;
                    // Leaving "abc" twice in a row may show a balloon only the first time; the
                    // second leaving passes because the text is already in the list.
                    ASSERT_TRUE(soylenenler.contains(metin)) << "refused without a word: " << iz();
                }
                break;
            }
            }
        }
        // Ctrl+A and a whole date, then Tab: that date, whatever came before.
        if (!edit->hasFocus())
            edit->setFocus(Qt::MouseFocusReason);
        yapilan << QStringLiteral("^A 17.09.2026 Tab");
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("17.09.2026"));
        QTest::keyClick(edit, Qt::Key_Tab);
        ASSERT_EQ(stored(), son) << iz();
        ASSERT_EQ(line->text(), QStringLiteral("17.09.2026")) << iz();
    }
}

} // namespace
