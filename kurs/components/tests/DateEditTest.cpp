// Dates typed from the keyboard into the date edits the forms are built
// from, the calendar of an empty one, and clearing to null.
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/TarihYazimi.h"
#include "kurs/components/filters/VnFiltreEdit.h"

#include "platform/db/MemoryTable.h"
#include "platform/db/SilentAbort.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

#include "ComponentPrinters.h"

using platform::db::DataSetState;
using platform::db::FieldType;

namespace {

std::string shown(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string("null");
}

// The ways a whole date is typed, each giving the first of February 2010.
const char* const kTypings[] = {"01022010", "01.02.2010", "1.2.2010"};

// Clicks the arrow at the right of a date edit, which drops its calendar down.
QCalendarWidget* openCalendar(QDateEdit* edit)
{
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QCalendarWidget* calendar = edit->calendarWidget();
    return calendar && calendar->isVisible() ? calendar : nullptr;
}

class DbDateEditTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        table.addField(QStringLiteral("KOD"), FieldType::Integer);
        table.addField(QStringLiteral("DOGUM"), FieldType::Date);
        table.open();
        table.appendRecord({1, QVariant()});
        table.appendRecord({2, QDate(2000, 5, 6)});
        table.first();

        form.resize(300, 120);
        edit = new kurs::components::TDBDateEdit(&form);
        edit->setGeometry(0, 0, 140, 26);
        edit->setDataSource(&source);
        edit->setDataField(QStringLiteral("DOGUM"));
        other = new QLineEdit(&form);
        other->move(0, 50);
        form.show();
        QApplication::setActiveWindow(&form);
    }

    QDate stored() const { return table.field(QStringLiteral("DOGUM"))->asDate(); }

    platform::db::MemoryTable table;
    platform::db::DataSource source{&table};
    QWidget form;
    kurs::components::TDBDateEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(DbDateEditTest, DateTypedIntoAnEmptyEditReachesTheField)
{
    for (const char* keys : kTypings) {
        SCOPED_TRACE(keys);
        table.first();
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, QString::fromLatin1(keys));
        EXPECT_EQ(shown(stored()), "null") << "read when the edit is left";
        EXPECT_EQ(edit->text(), QString::fromLatin1(keys));
        other->setFocus();
        EXPECT_EQ(shown(stored()), "2010-02-01");
        EXPECT_EQ(edit->text(), QStringLiteral("01.02.2010"));
        table.cancel();
    }
}

// Every key lands in the text as typed; nothing is judged or taken before
// the edit is left, so a slip is mended and never swallowed.
TEST_F(DbDateEditTest, TheTextIsTheUsersUntilTheEditIsLeft)
{
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("3101"));
    EXPECT_EQ(edit->text(), QStringLiteral("3101"));
    QTest::keyClicks(edit, QStringLiteral("2011"));
    EXPECT_TRUE(table.field(QStringLiteral("DOGUM"))->isNull());
    other->setFocus();
    EXPECT_EQ(shown(stored()), "2011-01-31");

    // A day that does not exist is typed to its end, refused as the edit is
    // left, and stays in view to be mended.
    table.cancel();
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("31022012"));
    EXPECT_EQ(edit->text(), QStringLiteral("31022012"));
    other->setFocus();
    EXPECT_TRUE(table.field(QStringLiteral("DOGUM"))->isNull());
    EXPECT_EQ(edit->text(), QStringLiteral("31022012"));
}

// A date left half typed is never emptied without a word: a two-digit year
// is read by its rule, anything else stays shown with a balloon saying what
// is missing, and can be finished when the focus comes back.
TEST_F(DbDateEditTest, HalfTypedDateIsKeptAndToldOrReadByItsTwoDigitYear)
{
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scope{presenter};
    using Kind = platform::ui::ScriptedDialogPresenter::Kind;
    // The rule itself is tested with a fixed year beside the reading of typed dates.
    const int kisaYil = kurs::components::ikiHaneliYilliTarih(QStringLiteral("1.2.05"), QDate::currentDate().year()).year();

    struct Durum {
        const char* yazi;
        QDate yazilan;  // the field after leaving
        QString gorunen; // the edit's text after leaving
    };
    const Durum durumlar[] = {
        {"1.2.05", QDate(kisaYil, 2, 1), QDate(kisaYil, 2, 1).toString(QStringLiteral("dd.MM.yyyy"))},
        {"010205", QDate(kisaYil, 2, 1), QDate(kisaYil, 2, 1).toString(QStringLiteral("dd.MM.yyyy"))},
        {"1.2.", QDate(), QStringLiteral("1.2.")},
        {"1.2.201", QDate(), QStringLiteral("1.2.201")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yazi);
        presenter.clear();
        table.first();
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, QString::fromLatin1(d.yazi));
        QTest::keyClick(edit, Qt::Key_Tab);
        other->setFocus();
        EXPECT_EQ(shown(stored()), shown(d.yazilan));
        EXPECT_EQ(edit->text(), d.gorunen);
        const QList<platform::ui::ScriptedDialogPresenter::Shown> balonlar = presenter.shown(Kind::Balloon);
        if (d.yazilan.isValid()) {
            EXPECT_TRUE(balonlar.isEmpty());
        } else {
            ASSERT_EQ(balonlar.size(), 1) << "told once, however the focus left";
            EXPECT_EQ(balonlar.first().text, QStringLiteral("Tarih eksik: gg.aa.yyyy"));
        }
        table.cancel();
    }

    // Back in the edit by the mouse, the typing goes on where it stopped.
    presenter.clear();
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("1.2.201"));
    other->setFocus();
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(edit, QStringLiteral("1"));
    other->setFocus();
    EXPECT_EQ(shown(stored()), "2011-02-01") << "the last one left unfinished goes on";
    table.cancel();
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("1.2."));
    other->setFocus();
    edit->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(edit->text(), QStringLiteral("1.2."));
    QTest::keyClicks(edit, QStringLiteral("2010"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(shown(stored()), "2010-02-01");
}

TEST_F(DbDateEditTest, DateTypedOverAShownDateReplacesIt)
{
    table.next();
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("15.03.2011"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(shown(stored()), "2011-03-15");
}

// A real double click on the year selects only the year; the date typed
// then is a new whole date, not a change of the year.
TEST_F(DbDateEditTest, DateTypedAfterADoubleClickOnAPartReplacesTheWholeDate)
{
    table.next(); // 06.05.2000
    QLineEdit* line = edit->findChild<QLineEdit*>();
    ASSERT_TRUE(line);
    for (const char* yazi : {"15032006", "15.03.2006"}) {
        SCOPED_TRACE(yazi);
        int x = 0;
        while (x < line->width() && line->cursorPositionAt(QPoint(x, line->height() / 2)) < 7)
            ++x;
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x + 2, line->height() / 2));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseDClick(line, Qt::LeftButton, {}, QPoint(x + 2, line->height() / 2));
        ASSERT_EQ(line->selectedText(), edit->text().mid(6)) << "the year picked";
        QTest::keyClicks(edit, QString::fromLatin1(yazi));
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(shown(stored()), "2006-03-15");
        EXPECT_EQ(edit->text(), QStringLiteral("15.03.2006"));
        table.cancel();
    }
}

// A date that names no day is refused and told as the edit is left; the
// text stays whole, its last digit too.
TEST_F(DbDateEditTest, ADayThatDoesNotExistIsRefusedAndTold)
{
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scope{presenter};
    using Kind = platform::ui::ScriptedDialogPresenter::Kind;
    for (const char* yazi : {"31.02.2027", "31022027"}) {
        SCOPED_TRACE(yazi);
        presenter.clear();
        table.next();
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, QString::fromLatin1(yazi));
        EXPECT_TRUE(presenter.shown(Kind::Balloon).isEmpty()) << "nothing judged while typing";
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_TRUE(edit->hasFocus()) << "Tab stays on the refused text";
        EXPECT_EQ(edit->text(), QString::fromLatin1(yazi));
        ASSERT_EQ(presenter.shown(Kind::Balloon).size(), 1);
        EXPECT_EQ(presenter.shown(Kind::Balloon).first().text,
                  QStringLiteral("'%1' geçerli bir tarih değil.").arg(QString::fromLatin1(yazi)));
        EXPECT_EQ(shown(stored()), "2000-05-06");
        other->setFocus();
        EXPECT_EQ(shown(stored()), "2000-05-06");
        table.cancel();
        table.first();
    }
}

// Saving a row while its date is half typed stops at the date: the row stays
// unsaved, the text stays to be finished, the focus goes there and a balloon
// says what is missing; once the date is whole the save goes through.
TEST_F(DbDateEditTest, ASaveWithAHalfTypedDateStopsAtTheDate)
{
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scope{presenter};
    using Kind = platform::ui::ScriptedDialogPresenter::Kind;
    table.edit();
    table.field(QStringLiteral("KOD"))->setValue(5); // another field typed on the card
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("1.2."));
    QTest::keyClick(edit, Qt::Key_Tab);
    other->setFocus();
    presenter.clear();
    EXPECT_THROW(table.post(), platform::db::SilentAbort);
    EXPECT_EQ(table.state(), DataSetState::Edit);
    EXPECT_EQ(edit->text(), QStringLiteral("1.2."));
    EXPECT_TRUE(edit->hasFocus());
    ASSERT_EQ(presenter.shown(Kind::Balloon).size(), 1);
    EXPECT_EQ(presenter.shown(Kind::Balloon).first().text, QStringLiteral("Tarih eksik: gg.aa.yyyy"));
    EXPECT_TRUE(table.field(QStringLiteral("DOGUM"))->isNull());

    EXPECT_FALSE(edit->findChild<QLineEdit*>()->hasSelectedText()) << "the caret after it, to be finished";
    QTest::keyClicks(edit, QStringLiteral("2005"));
    table.post();
    EXPECT_EQ(table.state(), DataSetState::Browse);
    EXPECT_EQ(shown(stored()), "2005-02-01");
}

const char* const kYapistirilanlar[] = {"19032006", "2006-03-20", "-2", "1.2.", "abc", "31.02.2027", "17.09.20"};

// Random sequences of edits, as a person who slips and mends would make them:
// digits, dots, letters, Backspace, Ctrl+A, caret keys, double clicks on a
// part, pastes, Tab and a click elsewhere. Whenever the box is left, what is
// stored is the date its whole text reads as, or the date before it with the
// text kept and told; a sequence ending in Ctrl+A and a whole date stores
// exactly that date. Seeded; a failure prints the seed and the sequence.
TEST_F(DbDateEditTest, WhatIsStoredWasTypedWholeOrTheOldDateStaysAndTheUserIsTold)
{
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scope{presenter};
    using Kind = platform::ui::ScriptedDialogPresenter::Kind;
    QLineEdit* line = edit->findChild<QLineEdit*>();
    ASSERT_TRUE(line);
    const auto doubleClickAt = [line](int position) {
        int x = 0;
        while (x < line->width() && line->cursorPositionAt(QPoint(x, line->height() / 2)) < position)
            ++x;
        QTest::mouseDClick(line, Qt::LeftButton, {}, QPoint(x + 2, line->height() / 2));
    };
    const auto stored = [this] {
        const platform::db::Field* f = table.field(QStringLiteral("DOGUM"));
        return f->isNull() ? QDate() : f->asDate();
    };
    const int buYil = QDate::currentDate().year();
    const QDate son(2026, 9, 17);
    for (quint32 tohum = 1; tohum <= 150; ++tohum) {
        QRandomGenerator rastgele(tohum);
        QStringList yapilan; // the sequence, printed when the invariant fails
        QStringList soylenenler; // texts refused aloud since the last date read
        const auto iz = [&] { return QStringLiteral("seed %1: %2").arg(tohum).arg(yapilan.join(u' ')).toStdString(); };
        table.cancel();
        table.first();
        table.next(); // 06.05.2000
        presenter.clear();
        edit->setFocus(Qt::TabFocusReason);
        const int adim = 4 + int(rastgele.bounded(14));
        for (int i = 0; i < adim; ++i) {
            if (!edit->hasFocus())
                edit->setFocus(Qt::MouseFocusReason);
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
                const QDate once = stored();
                const bool tab = rastgele.bounded(2);
                yapilan << (tab ? QStringLiteral("Tab") : QStringLiteral("leave"));
                presenter.clear();
                if (tab)
                    QTest::keyClick(edit, Qt::Key_Tab);
                else
                    other->setFocus();
                QCoreApplication::processEvents(); // a refusal is said once the focus has moved
                const kurs::components::TarihOkumasi okuma = kurs::components::tarihOku(metin, buYil);
                if (okuma.sonuc == kurs::components::YaziSonucu::Tamam && okuma.tarih > kurs::components::kBosTarih) {
                    ASSERT_EQ(stored(), okuma.tarih) << iz();
                    soylenenler.clear();
                } else if (okuma.sonuc == kurs::components::YaziSonucu::Bos) {
                    ASSERT_FALSE(stored().isValid()) << iz();
                } else {
                    ASSERT_EQ(stored(), once) << iz();
                    ASSERT_EQ(line->text(), metin) << "the text is kept: " << iz();
                    // Told now, or when this same text was left before.
                    if (presenter.count(Kind::Balloon) == 1)
                        soylenenler << metin;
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

// A date that reads is asked about before it is taken; the focus the
// question takes away is no leaving: nothing is refused meanwhile, and the
// answer decides. "No" keeps the text, with the focus, to be mended.
TEST_F(DbDateEditTest, AnUnlikelyDateIsAskedAboutAndTheAnswerDecides)
{
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scope{presenter};
    using Kind = platform::ui::ScriptedDialogPresenter::Kind;
    for (const bool evet : {false, true}) {
        SCOPED_TRACE(evet ? "Evet" : "Hayır");
        presenter.clear();
        QList<QDate> sorulan;
        edit->setTarihOnayi([&](const QDate& d) {
            sorulan << d;
            other->setFocus(Qt::ActiveWindowFocusReason); // as the question's window takes the focus
            QCoreApplication::processEvents();
            return evet;
        });
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, QStringLiteral("01.02.2030"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(sorulan, QList<QDate>{QDate(2030, 2, 1)});
        EXPECT_TRUE(presenter.shown(Kind::Balloon).isEmpty()) << "a date that reads is never refused aloud";
        if (evet) {
            EXPECT_EQ(shown(stored()), "2030-02-01");
        } else {
            EXPECT_EQ(shown(stored()), "null");
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_EQ(edit->findChild<QLineEdit*>()->text(), QStringLiteral("01.02.2030"));
        }
        table.cancel();
    }
    edit->setTarihOnayi({});
}

TEST_F(DbDateEditTest, ClearedEditStoresNull)
{
    table.next();
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    other->setFocus();
    EXPECT_EQ(table.state(), DataSetState::Edit);
    table.post();
    EXPECT_TRUE(table.field(QStringLiteral("DOGUM"))->isNull());
    EXPECT_EQ(edit->text().trimmed(), QString());
}

TEST_F(DbDateEditTest, EmptyEditsCalendarOpensOnToday)
{
    const QDate today = QDate::currentDate();
    QCalendarWidget* calendar = openCalendar(edit);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->yearShown(), today.year());
    EXPECT_EQ(calendar->monthShown(), today.month());
    calendar->window()->hide();
    // Opening it wrote nothing.
    EXPECT_EQ(table.state(), DataSetState::Browse);
    EXPECT_TRUE(table.field(QStringLiteral("DOGUM"))->isNull());

    // A date shown opens its own month.
    table.next();
    calendar = openCalendar(edit);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->yearShown(), 2000);
    EXPECT_EQ(calendar->monthShown(), 5);
    calendar->window()->hide();
}

// The filter and plan date edits: the typed date is their date.
TEST(FilterDateEdit, TakesATypedDateAndOpensOnTodayWhenEmpty)
{
    for (const char* keys : kTypings) {
        SCOPED_TRACE(keys);
        QWidget form;
        auto* date = new kurs::components::TVnFiltreDateEdit(&form);
        date->setGeometry(0, 0, 140, 26);
        form.show();
        QApplication::setActiveWindow(&form);
        date->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(date, QString::fromLatin1(keys));
        QTest::keyClick(date, Qt::Key_Return);
        EXPECT_EQ(shown(date->Date()), "2010-02-01");
    }
    QWidget form;
    auto* date = new kurs::components::TVnFiltreDateEdit(&form);
    date->setGeometry(0, 0, 140, 26);
    form.show();
    QCalendarWidget* calendar = openCalendar(date);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->monthShown(), QDate::currentDate().month());
    EXPECT_EQ(calendar->yearShown(), QDate::currentDate().year());
    calendar->window()->hide();
    EXPECT_FALSE(date->Date().isValid());
}

} // namespace
