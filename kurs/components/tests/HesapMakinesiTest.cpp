// The calculator's key sequences, written from the user's point of view.
#include <gtest/gtest.h>

#include "kurs/components/calc/HesapDurumu.h"

using kurs::components::calc::HesapDurumu;
using kurs::components::calc::HesapTusu;
using kurs::components::calc::StringFormat;
using kurs::components::calc::sayiDegeri;
using kurs::components::calc::tusaBas;
using kurs::components::calc::tuslariBas;

namespace {

// Every call starts from a fresh HesapDurumu, so no memory, tape or pending operator leaks from
// one sequence into the next. Tests that carry a state on call tuslariBas with that state
// themselves.
HesapDurumu bas(const QString& dizi)
{
    return tuslariBas(HesapDurumu{}, dizi);
}

} // namespace

TEST(HesapMakinesi, KeySequencesGiveTheDisplay)
{
    // "%" finishes the sum without "=": 30 % of 12 is 3,6, and 12 + 3,6 gives 15,6. For "/" the
    // percentage stands alone: 10 % is 0,1, and 50 / 0,1 gives 500. After a refused division the
    // operator stays pending, so "2=" then gives 7 / 2 = 3,5, while "+1=" replaces the "/" and
    // gives 8.
    struct Durum {
        const char* dizi;
        const char* ekran;
    } const durumlar[] = {
        {"12+30%", "15,6"},            // 30 % of 12 added
        {"200*15%", "30"},             // 15 % of 200
        {"100-10%", "90"},
        {"50/10%", "500"},             // divided by 0,1
        {"7/0=", "7"},                 // told; the dividend waits for another divisor
        {"7/0,0=", "7"},
        {"7/0,0=2=", "3,5"},
        {"7/0,0=+1=", "8"},
        {"1234567", "1.234.567"},
        {"1234+1=", "1.235"},
        {"2++3=", "5"},                // the second "+" only keeps "+" pending
        {"5+3=+2=", "10"},
        {"1234567890123456789", "123.456.789.012.345"}, // the first 15 characters
        {"1,5,5", "1,55"},             // one "," only
        {",5", "0,5"},
        {"123<", "12"},
        {"1<", "0"},
        {"9@", "3"},
        {"9-10=", "-1"},
        {"0-1234,5=", "-1.234,5"},
        {"9-132=", "-123"},
        {"00", "0"},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(bas(QString::fromLatin1(d.dizi)).ekran, QString::fromLatin1(d.ekran)) << d.dizi;
}

TEST(HesapMakinesi, ErrorStateLeftOnlyByEsc)
{
    // Both sequences take the root of a negative result, -1 and -9, which is what brings up the
    // error.
    for (const char* dizi : {"4-5=@", "0-9=@"}) {
        HesapDurumu d = bas(QString::fromLatin1(dizi));
        ASSERT_EQ(d.ekran, QStringLiteral("Hata")) << dizi;
        EXPECT_EQ(d.girisDurumu, 2) << dizi;
        // Digits, an operator and "=" must all be ignored here; were one accepted, the display
        // would no longer read "Hata".
        d = tuslariBas(d, QStringLiteral("12+3="));
        EXPECT_EQ(d.ekran, QStringLiteral("Hata")) << dizi;
        d = tuslariBas(d, QStringLiteral("E"));
        EXPECT_EQ(d.ekran, QStringLiteral("0")) << dizi;
        // Esc in the error state only clears; it doesn't ask to close. The sum that follows shows
        // that keys are accepted again.
        EXPECT_FALSE(d.kapat);
        EXPECT_TRUE(d.serit.isEmpty());
        EXPECT_EQ(tuslariBas(d, QStringLiteral("2+2=")).ekran, QStringLiteral("4"));
    }
}

// Division by zero, whatever way the zero is written, is told and leaves a
// number on the display; nothing ever shows "inf" or "nan".
TEST(HesapMakinesi, DivisionByZeroIsToldAndTheDisplayKeepsANumber)
{
    // The zero is tried with a bare comma, with repeated zeros, and with "+" or "%" instead of "="
    // setting off the division.
    for (const char* dizi : {"7/0=", "7/0,0=", "7/0,=", "7/00,00+", "50/0%"}) {
        const HesapDurumu d = bas(QString::fromLatin1(dizi));
        EXPECT_EQ(d.uyari, QString::fromUtf8("Sıfıra bölünemez")) << dizi;
        EXPECT_NE(d.girisDurumu, 2) << dizi;
        // The dividend must stay on the display. Only the "50/0%" row begins with 5, so the first
        // character is enough to choose the expected number.
        EXPECT_EQ(d.ekran, QString::fromLatin1(dizi).startsWith(QLatin1Char('5')) ? QStringLiteral("50")
                                                                                 : QStringLiteral("7"))
            << dizi;
        EXPECT_TRUE(d.serit.isEmpty()) << dizi;
        // The next key tells nothing more.
        EXPECT_TRUE(tuslariBas(d, QStringLiteral("1")).uyari.isEmpty()) << dizi;
    }
    EXPECT_TRUE(bas(QStringLiteral("7/2=")).uyari.isEmpty());
}

TEST(HesapMakinesi, AResultBeyondWhatANumberHoldsIsAnError)
{
    HesapDurumu d = bas(QStringLiteral("999999999999999"));
    // After n passes the value is about 10^(15(n+1)), so the twentieth pass would reach about
    // 1E315, beyond a double's limit near 1,8E308. The count of 25 only keeps the loop finite
    // should the error never come.
    for (int i = 0; i < 25 && d.girisDurumu != 2; ++i) {
        d = tuslariBas(d, QStringLiteral("*999999999999999="));
        EXPECT_FALSE(d.ekran.contains(QLatin1String("inf"), Qt::CaseInsensitive)) << i;
        EXPECT_FALSE(d.ekran.contains(QLatin1String("nan"), Qt::CaseInsensitive)) << i;
    }
    EXPECT_EQ(d.ekran, QStringLiteral("Hata"));
    EXPECT_EQ(d.girisDurumu, 2);
}

TEST(HesapMakinesi, EscClearsThenCloses)
{
    HesapDurumu d = bas(QStringLiteral("5+3="));
    ASSERT_EQ(d.serit, QStringList{QStringLiteral("5 + 3 = 8")});
    d = tuslariBas(d, QStringLiteral("E"));
    EXPECT_EQ(d.ekran, QStringLiteral("0"));
    EXPECT_TRUE(d.serit.isEmpty());
    EXPECT_FALSE(d.kapat);
    // On a display and tape already cleared, the second Esc sets kapat; the state only carries the
    // request.
    d = tuslariBas(d, QStringLiteral("E"));
    EXPECT_TRUE(d.kapat);
}

TEST(HesapMakinesi, TapeAndClipboard)
{
    const HesapDurumu d = bas(QStringLiteral("1000*2,5="));
    EXPECT_EQ(d.serit, QStringList{QStringLiteral("1.000 * 2,5 = 2.500")});
    // The clipboard gets the number without grouping points, unlike the display and the tape.
    EXPECT_EQ(d.panoya, QStringLiteral("2500"));
    // The third argument switches the copying off for the same keys.
    EXPECT_TRUE(tuslariBas(HesapDurumu{}, QStringLiteral("1000*2,5="), false).panoya.isEmpty());
}

TEST(HesapMakinesi, Memory)
{
    HesapDurumu d = bas(QStringLiteral("12"));
    d = tusaBas(d, {HesapTusu::HafizaEkle, {}});
    d = tusaBas(d, {HesapTusu::HafizaEkle, {}});
    // Memory holds 12 + 12 = 24 by now. The subtraction takes the 5 on the display, not the
    // unfinished 12 + 5, hence 24 - 5 = 19; taking 17 would leave 7.
    d = tuslariBas(d, QStringLiteral("+5"));
    d = tusaBas(d, {HesapTusu::HafizaCikar, {}});
    EXPECT_TRUE(d.hafizaDegisti);
    d = tusaBas(d, {HesapTusu::HafizaGoster, {}});
    EXPECT_EQ(d.ekran, QStringLiteral("19"));
    d = tusaBas(d, {HesapTusu::HafizaSifirla, {}});
    // Clearing the memory resets the flag as well as the stored number.
    EXPECT_FALSE(d.hafizaDegisti);
    EXPECT_EQ(tusaBas(d, {HesapTusu::HafizaGoster, {}}).ekran, QStringLiteral("0"));
}

TEST(HesapMakinesi, DeleteKeys)
{
    HesapDurumu d = bas(QStringLiteral("5+3=7"));
    // Sil drops only the entry 7 and leaves the tape line of 5 + 3; HepsiniSil, further down,
    // empties the tape too.
    d = tusaBas(d, {HesapTusu::Sil, {}});
    EXPECT_EQ(d.ekran, QStringLiteral("0"));
    EXPECT_EQ(d.serit.size(), 1);
    d = tuslariBas(d, QStringLiteral("4"));
    EXPECT_EQ(d.ekran, QStringLiteral("4"));
    d = tusaBas(d, {HesapTusu::HepsiniSil, {}});
    EXPECT_EQ(d.ekran, QStringLiteral("0"));
    EXPECT_TRUE(d.serit.isEmpty());
}

TEST(HesapMakinesi, Grouping)
{
    // Points go only into the whole part, counted from the comma leftwards. The sign isn't counted
    // as a digit, so "-123" gets no point after the minus, and decimals stay ungrouped.
    const struct {
        const char* sayi;
        const char* ekran;
    } durumlar[] = {{"1234567", "1.234.567"}, {"-1234,5", "-1.234,5"}, {"-123", "-123"}, {"0", "0"},
                    {"123", "123"},           {"1234,5678", "1.234,5678"}, {"-123456", "-123.456"}};
    for (const auto& d : durumlar)
        EXPECT_EQ(StringFormat(QString::fromLatin1(d.sayi)), QString::fromLatin1(d.ekran)) << d.sayi;
}

// 999999999999999 x 10 showed "9,9999999999999" (the exponent cut away) and
// +1 then "10,9999999999999": results beyond fifteen digits are shown in
// exponent form, whole, and reckon on at their size.
TEST(HesapMakinesi, LargeAndTinyResultsAreShownInExponentForm)
{
    // Fifteen nines times 10 has sixteen digits, so it goes to exponent form. Adding 1 changes
    // only the sixteenth digit, which is lost in rounding, and the display stays the same.
    // Dividing by 10 brings it back to fifteen digits and the grouped form.
    const struct {
        const char* dizi;
        const char* ekran;
        double deger;
    } durumlar[] = {
        {"999999999999999*10=", "9,99999999999999E15", 9.99999999999999e15},
        {"999999999999999*10=+1=", "9,99999999999999E15", 9.99999999999999e15},
        {"999999999999999+1=", "1E15", 1e15},
        {"999999999999999*10=/10=", "999.999.999.999.999", 999999999999999},
        {"0-999999999999999=", "-999.999.999.999.999", -999999999999999}, // the sign is no digit
        {"0-999999999999999*1000=", "-9,99999999999999E17", -9.99999999999999e17},
        {"123456789*123456789*123456789=", "1,88167637178915E24", 1.88167637178915e24},
        {"1/100000=", "0,00001", 0.00001},
        {"1/100000000000000=", "1E-14", 1e-14},
        {"2/3=", "0,6666666666667", 0.6666666666667}, // rounded to fit, not cut
        {"999999999999999*10=5", "5", 5}, // typing after a result starts anew
        {"999999999999999*10=<", "0", 0},
    };
    for (const auto& d : durumlar) {
        const HesapDurumu h = bas(QString::fromLatin1(d.dizi));
        EXPECT_EQ(h.ekran, QString::fromLatin1(d.ekran)) << d.dizi;
        // The longest rows, "-999.999.999.999.999" and "-9,99999999999999E17", fill exactly 20
        // characters.
        EXPECT_LE(h.ekran.size(), 20) << d.dizi;
        // The value kept for further reckoning is the rounded one shown: 2/3 must give
        // 0.6666666666667, as the unrounded quotient lies outside this comparison's tolerance.
        EXPECT_DOUBLE_EQ(sayiDegeri(h.gecerli), d.deger) << d.dizi;
    }
    EXPECT_EQ(bas(QStringLiteral("999999999999999*10=")).serit,
              QStringList{QStringLiteral("999.999.999.999.999 * 10 = 9,99999999999999E15")});
    // Only the mantissa's whole part is grouped; the exponent passes through unchanged.
    EXPECT_EQ(StringFormat(QStringLiteral("-1234,5E20")), QStringLiteral("-1.234,5E20"));
}

#include <QLabel>
#include <QTest>

#include "kurs/components/calc/VnCalc.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

TEST(HesapMakinesiPenceresi, KeysReachTheDisplayAndASecondExecuteKeepsOneWindow)
{
    kurs::components::calc::TVnCalc calc;
    calc.CalcCaption = QStringLiteral("VORTELAN");
    calc.Execute();
    // A QPointer turns null when its window is destroyed, which is how the last check can tell
    // that closing really deleted it.
    QPointer<kurs::components::calc::TVnCalcMainF> pencere = calc.window();
    ASSERT_TRUE(pencere);
    calc.Execute();
    EXPECT_EQ(calc.window(), pencere.data());
    EXPECT_EQ(pencere->Baslik->text(), QStringLiteral("VORTELAN"));
    QTest::keyClicks(pencere, QStringLiteral("12+30%"));
    EXPECT_EQ(pencere->Ekran->text(), QStringLiteral("15,6"));
    QTest::keyClick(pencere, Qt::Key_Escape);
    EXPECT_EQ(pencere->Ekran->text(), QStringLiteral("0"));
    QTest::keyClick(pencere, Qt::Key_Escape);
    // Deferred deletion waits for the event loop, which this test doesn't run, so the pending
    // delete is delivered by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pencere);
}

TEST(HesapMakinesiPenceresi, DivisionByZeroIsToldInABox)
{
    platform::ui::ScriptedDialogPresenter sunucu;
    // The scope must stand before the keys are sent, so that the message reaches the scripted
    // presenter, which records it for the checks below. Declared after the presenter, it is also
    // destroyed first.
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    kurs::components::calc::TVnCalc calc;
    calc.Execute();
    QPointer<kurs::components::calc::TVnCalcMainF> pencere = calc.window();
    ASSERT_TRUE(pencere);
    QTest::keyClicks(pencere, QStringLiteral("7/0,0"));
    // Return does the work of "=" here: it sets off the division, and exactly one message must
    // follow.
    QTest::keyClick(pencere, Qt::Key_Return);
    ASSERT_EQ(sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(sunucu.last().text, QString::fromUtf8("Sıfıra bölünemez"));
    EXPECT_EQ(pencere->Ekran->text(), QStringLiteral("7"));
    pencere->close();
}
