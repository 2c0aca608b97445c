// The money edit of the forms: what a typed text is worth, how the amount
// shows at rest and while typed, the typing limit and select-all on focus.
#include "kurs/components/edits/ParaEdit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include "ComponentPrinters.h"

using kurs::components::TParaEdit;

namespace {

class ParaEditTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        form.resize(300, 100);
        edit = new TParaEdit(&form);
        edit->setGeometry(0, 0, 160, 26);
        other = new QLineEdit(&form);
        other->move(0, 50);
        form.show();
        QApplication::setActiveWindow(&form);
        QObject::connect(edit, &TParaEdit::degerDegisti, edit, [this] { ++bildirimler; });
    }

    // Reaches the edit as Tab does, types over what it holds and leaves it.
    void yaz(const QString& metin)
    {
        other->setFocus();
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, metin);
        other->setFocus(Qt::TabFocusReason);
    }

    QWidget form;
    TParaEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int bildirimler = 0;
};

TEST_F(ParaEditTest, TypedTextGivesTheAmountAtTheMoneyDecimals)
{
    struct Durum {
        const char* yazilan;
        double deger;
    };
    const Durum durumlar[] = {
        {"1.250,50", 1250.5},      // grouped, decimal comma
        {"1.250.000,5", 1250000.5}, // more than one group
        {"1250,5", 1250.5},
        {"12.5", 12.5},    // a lone point is the decimal point
        {"1250", 1250},
        {"2,346", 2.35},     // rounded at two decimals
        {"1.250", 1250},     // the grouping point alone
        {"12.05.2024", 999}, // a date is no amount: the amount before it stays
        {"75TL", 999},       // nor is a text with letters
        {"-40", 999},        // nor one with a sign
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yazilan);
        edit->setDeger(999);
        bildirimler = 0;
        yaz(QString::fromUtf8(d.yazilan));
        EXPECT_DOUBLE_EQ(edit->deger(), d.deger);
        if (d.deger != 999) {
            EXPECT_GT(bildirimler, 0);
        }
    }
}

TEST_F(ParaEditTest, ShowsTheAmountGroupedAtRestAndBareWhileTyped)
{
    struct Durum {
        int ondalik;
        double deger;
        const char* dinlenirken;
        const char* yazilirken;
    };
    const Durum durumlar[] = {
        {2, 0, "0,00", "0,00"},
        {2, 1250.5, "1.250,50", "1250,50"},
        {2, 1234567.891, "1.234.567,89", "1234567,89"},
        {0, 0, "0", "0"},
        {0, 1250.4, "1.250", "1250"},
        {0, 1234567, "1.234.567", "1234567"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.ondalik << " " << d.deger);
        other->setFocus();
        edit->setOndalik(d.ondalik);
        edit->setDeger(d.deger);
        EXPECT_EQ(edit->text(), QString::fromUtf8(d.dinlenirken));
        edit->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(edit->text(), QString::fromUtf8(d.yazilirken));
        other->setFocus();
        EXPECT_EQ(edit->text(), QString::fromUtf8(d.dinlenirken));
    }
}

TEST_F(ParaEditTest, NewDecimalsRoundTheAmountAgain)
{
    edit->setDeger(12.346);
    EXPECT_DOUBLE_EQ(edit->deger(), 12.35);
    edit->setOndalik(0);
    EXPECT_DOUBLE_EQ(edit->deger(), 12);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
}

TEST_F(ParaEditTest, TheLimitStopsTypingButNeverCutsTheAmountAtRest)
{
    edit->setAzamiUzunluk(4);
    other->setFocus();
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("123456"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    EXPECT_DOUBLE_EQ(edit->deger(), 1234);
    other->setFocus();
    edit->setDeger(1234567.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1.234.567,50"));
}

TEST_F(ParaEditTest, FocusSelectsTheWholeAmountHoweverItCame)
{
    edit->setDeger(1250.5);
    for (const Qt::FocusReason neden : {Qt::TabFocusReason, Qt::OtherFocusReason}) {
        SCOPED_TRACE(int(neden));
        other->setFocus();
        edit->setFocus(neden);
        EXPECT_EQ(edit->selectedText(), QStringLiteral("1250,50"));
    }
    // A click that brings the focus selects all; the next click places the cursor.
    other->setFocus();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(10, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1250,50"));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(10, edit->height() / 2));
    EXPECT_TRUE(edit->selectedText().isEmpty());
}

} // namespace
