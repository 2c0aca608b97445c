/*
 * Checks the time box and the button edit from the inside out. The free functions that complete,
 * convert and mask a time text or strip line breaks from a paste come first, with plain values;
 * then the widgets are driven by keys, focus changes, the clipboard and sent events, and must give
 * the same results. Times are fractions of a day, with kEmptyTime set apart for a box left blank.
 */
#include "kurs/components/edits/VnEdit.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>

#include "ComponentPrinters.h"

using kurs::components::SingleLinePaste;
using kurs::components::TVnBtnEdit;
using kurs::components::TVnTimeEdit;
using kurs::components::VtfSSDD;
using kurs::components::VtfSSDDSS;
using kurs::components::kEmptyTime;
using kurs::components::normalizeTimeText;
using kurs::components::pasteSingleLine;
using kurs::components::timeEditMask;
using kurs::components::timeTextFromValue;
using kurs::components::timeValueFromText;

namespace {

// The typed text is given as the mask holds it, with a space at each place not filled in, so the
// position of a digit matters.
struct NormalCase {
    const char* typed;
    kurs::components::TVnTimeFormat format;
    const char* normal;
};

class TimeNormalisationTest : public ::testing::TestWithParam<NormalCase> {};

TEST_P(TimeNormalisationTest, CompletesTheParts)
{
    const NormalCase c = GetParam();
    EXPECT_EQ(normalizeTimeText(QString::fromLatin1(c.typed), QLatin1Char(':'), c.format),
              QString::fromLatin1(c.normal));
}

// Each part is completed by itself: a blank beside a digit counts as 0, and a part out of range
// becomes 00 while the others stay. So "7 " is 70 and falls to 00, " 7" is 07, and "24:30" keeps
// its minutes as "00:30".
INSTANTIATE_TEST_SUITE_P(
    Texts, TimeNormalisationTest,
    ::testing::Values(NormalCase{"7 :  ", VtfSSDD, "00:00"}, // 70 is past 23
                      NormalCase{" 7:  ", VtfSSDD, "07:00"}, NormalCase{"1 :  ", VtfSSDD, "10:00"},
                      NormalCase{"09:05", VtfSSDD, "09:05"}, NormalCase{"12:65", VtfSSDD, "12:00"},
                      NormalCase{"24:30", VtfSSDD, "00:30"}, NormalCase{"12:5 ", VtfSSDD, "12:50"},
                      NormalCase{"12: 5", VtfSSDD, "12:05"},
                      NormalCase{"  :30", VtfSSDD, "  :  "}, // blank hours clear the rest
                      NormalCase{"  :  ", VtfSSDD, "  :  "}, NormalCase{"", VtfSSDD, "  :  "},
                      NormalCase{"13:45:30", VtfSSDDSS, "13:45:30"},
                      NormalCase{"13:  :  ", VtfSSDDSS, "13:00:00"},
                      NormalCase{"13:45:99", VtfSSDDSS, "13:45:00"},
                      NormalCase{"  :45:30", VtfSSDDSS, "  :  :  "}));

TEST(TimeValue, BlankHoursAreTheEmptyTime)
{
    EXPECT_EQ(timeValueFromText(QStringLiteral("  :  ")), kEmptyTime);
    EXPECT_EQ(timeValueFromText(QStringLiteral("  :30")), kEmptyTime);
    // Nine hours and five minutes are 32700 seconds, about 0.378 of a day.
    EXPECT_DOUBLE_EQ(timeValueFromText(QStringLiteral("09:05")), (9 * 3600 + 5 * 60) / 86400.0);
    // The parts sit at fixed places whatever the separator.
    EXPECT_DOUBLE_EQ(timeValueFromText(QStringLiteral("13.45.30")), (13 * 3600 + 45 * 60 + 30) / 86400.0);
    // Out-of-range parts count 0 instead of failing.
    EXPECT_DOUBLE_EQ(timeValueFromText(QStringLiteral("25:75")), 0.0);
}

TEST(TimeValue, WritesTwoDigitPartsOrBlanks)
{
    EXPECT_EQ(timeTextFromValue(kEmptyTime, QLatin1Char(':'), VtfSSDD), QStringLiteral("  :  "));
    EXPECT_EQ(timeTextFromValue(kEmptyTime, QLatin1Char(':'), VtfSSDDSS), QStringLiteral("  :  :  "));
    EXPECT_EQ(timeTextFromValue((13 * 3600 + 45 * 60 + 30) / 86400.0, QLatin1Char('.'), VtfSSDDSS),
              QStringLiteral("13.45.30"));
    // Zero is midnight, a real time written in digits; blanks are written for kEmptyTime.
    EXPECT_EQ(timeTextFromValue(0.0, QLatin1Char(':'), VtfSSDD), QStringLiteral("00:00"));
    // A date-time keeps only its time of day.
    EXPECT_EQ(timeTextFromValue(45000.375, QLatin1Char(':'), VtfSSDD), QStringLiteral("09:00"));
}

// The separator stands between pairs of 9s, a third pair appears only with the seconds format, and
// the blank character closes the mask.
TEST(TimeEditMask, FollowsSeparatorAndFormat)
{
    EXPECT_EQ(timeEditMask(QLatin1Char(':'), QLatin1Char('_'), VtfSSDD), QStringLiteral("!99:99;1;_"));
    EXPECT_EQ(timeEditMask(QLatin1Char('.'), QLatin1Char('_'), VtfSSDDSS), QStringLiteral("!99.99.99;1;_"));
}

// The arguments are the text, the start of the selection, its length and the pasted text. The
// caret ends behind what was inserted: in "hello", the three characters from 1 give way to "X", so
// the caret is at 1 + 1 = 2.
TEST(SingleLinePaste, DropsLineBreaksAndPlacesTheCaret)
{
    EXPECT_EQ(pasteSingleLine(QStringLiteral("xy"), 1, 0, QStringLiteral("a\r\nb")),
              (SingleLinePaste{QStringLiteral("xaby"), 3}));
    EXPECT_EQ(pasteSingleLine(QStringLiteral("hello"), 1, 3, QStringLiteral("X\n")),
              (SingleLinePaste{QStringLiteral("hXo"), 2}));
    EXPECT_EQ(pasteSingleLine(QStringLiteral("ab"), 2, 0, QStringLiteral("c")),
              (SingleLinePaste{QStringLiteral("abc"), 3}));
}

TEST(VnTimeEdit, TypedTimeAndEmptyState)
{
    TVnTimeEdit edit;
    EXPECT_EQ(edit.GetTimeValue(), kEmptyTime);
    edit.show();
    edit.setFocus();
    // Typing starts at the first place; the four digits then fill both parts, with no key pressed
    // for the separator.
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("0905"));
    EXPECT_DOUBLE_EQ(edit.GetTimeValue(), (9 * 3600 + 5 * 60) / 86400.0);
    edit.SetTimeValue(kEmptyTime);
    EXPECT_EQ(edit.timeText(), QStringLiteral("  :  "));
    EXPECT_EQ(edit.GetTimeValue(), kEmptyTime);
}

TEST(VnTimeEdit, LettersAreDroppedAndLeavingNormalises)
{
    QWidget form;
    auto* edit = new TVnTimeEdit(&form);
    auto* other = new QLineEdit(&form);
    other->move(0, 40);
    form.show();
    // The window has to be active for the box to get the focus-out event that starts the
    // normalising.
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    edit->setCursorPosition(0);
    // The letter takes up no place, so the 7 lands in the tens of the hours. On leaving, "7 " is
    // completed to 70, which is past 23, and the box shows "00:00".
    QTest::keyClicks(edit, QStringLiteral("a7"));
    EXPECT_EQ(edit->timeText(), QStringLiteral("7 :  "));
    other->setFocus();
    EXPECT_EQ(edit->timeText(), QStringLiteral("00:00"));
}

TEST(VnTimeEdit, SecondsFormatWithPointSeparator)
{
    TVnTimeEdit edit;
    edit.setTimeFormat(VtfSSDDSS);
    edit.setTimeSeperator(QLatin1Char('.'));
    // The mask must reflect both setters: the format adds the third pair and the separator
    // replaces the colon.
    EXPECT_EQ(edit.EditMask(), QStringLiteral("!99.99.99;1;_"));
    edit.SetTimeValue((13 * 3600 + 45 * 60 + 30) / 86400.0);
    EXPECT_EQ(edit.text(), QStringLiteral("13.45.30"));
}

TEST(VnBtnEdit, ButtonWidthHidesAndShowsTheButton)
{
    TVnBtnEdit edit;
    // isVisible() is true only when the parent is shown as well, so without this the checks for a
    // hidden button would prove nothing.
    edit.show();
    QSignalSpy clicks(&edit, &TVnBtnEdit::OnBtnClick);
    edit.VnWinButton()->click();
    EXPECT_EQ(clicks.count(), 1);
    // A width of 1 hides the button just as 0 does; a usable width such as 21 brings it back at
    // exactly that size.
    edit.setButtonWidht(1);
    EXPECT_FALSE(edit.VnWinButton()->isVisible());
    edit.setButtonWidht(0);
    EXPECT_FALSE(edit.VnWinButton()->isVisible());
    edit.setButtonWidht(21);
    EXPECT_TRUE(edit.VnWinButton()->isVisible());
    EXPECT_EQ(edit.VnWinButton()->width(), 21);
    EXPECT_EQ(edit.VnWinButton()->objectName(), QStringLiteral("EditButton"));
}

TEST(VnBtnEdit, PasteKeepsOneLine)
{
    TVnBtnEdit edit;
    edit.show();
    edit.setText(QStringLiteral("xy"));
    // With the caret between x and y this is the first case of the pasteSingleLine test, now
    // through the real paste key, and it must end with the same text and caret.
    edit.setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("a\r\nb"));
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(edit.text(), QStringLiteral("xaby"));
    EXPECT_EQ(edit.cursorPosition(), 3);
}

// Sends one broken text, with both kinds of line break, through six ways into the edit. Each way
// gets a new edit, so nothing is left over from the one before, and each must end in "abc".
TEST(VnBtnEdit, LineBreaksNeverEnterTheText)
{
    const QString broken = QStringLiteral("a\r\nb\nc");
    struct Path {
        const char* name;
        std::function<void(TVnBtnEdit&)> give;
    };
    const Path paths[] = {
        {"setText", [&](TVnBtnEdit& e) { e.setText(broken); }},
        {"text property", [&](TVnBtnEdit& e) { e.setProperty("text", broken); }},
        {"paste key",
         [&](TVnBtnEdit& e) {
             QGuiApplication::clipboard()->setText(broken);
             QTest::keySequence(&e, QKeySequence::Paste);
         }},
        {"context menu paste",
         [&](TVnBtnEdit& e) {
             QGuiApplication::clipboard()->setText(broken);
             e.paste();
         }},
        {"typed",
         [&](TVnBtnEdit& e) {
             // One key event carries the whole text, which separate key clicks would not do, so
             // the filter has to work on the event's text and not on single characters.
             QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, broken);
             QApplication::sendEvent(&e, &key);
         }},
        {"input method",
         [&](TVnBtnEdit& e) {
             QInputMethodEvent input;
             // An input method delivers its text in a commit string and not as key presses, so it
             // is a way in of its own.
             input.setCommitString(broken);
             QApplication::sendEvent(&e, &input);
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        TVnBtnEdit edit;
        edit.show();
        path.give(edit);
        EXPECT_EQ(edit.text(), QStringLiteral("abc"));
    }
}

} // namespace
