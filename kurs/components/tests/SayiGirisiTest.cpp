// The keys a number edit takes, and the money edits that type their amounts
// with them: a decimal comma or the keypad's decimal key, never a minus where
// no amount below 0 exists, each refusal told on the control.
#include "kurs/components/edits/SayiTuslari.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "ComponentPrinters.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/ParaEdit.h"
#include "platform/db/MemoryTable.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::components::SayiKurali;
using kurs::components::SayiTusuReddi;
using kurs::components::SayiYaziKurali;
using kurs::components::kEksiDegerMesaji;
using kurs::components::kKusuratMesaji;
using platform::ui::ScriptedDialogPresenter;

namespace {

TEST(SayiTuslari, EachRuleTakesItsKeysAndSaysWhyItRefusesTheOthers)
{
    const SayiKurali tutar{true, false}, tamSayi{false, false}, eksili{true, true};
    const struct {
        Qt::Key tus;
        Qt::KeyboardModifiers degistirici;
        const char* metin;
        SayiKurali kural;
        QString red;
    } cases[] = {
        {Qt::Key_5, Qt::NoModifier, "5", tutar, {}},
        {Qt::Key_Comma, Qt::NoModifier, ",", tutar, {}},
        {Qt::Key_Period, Qt::NoModifier, ".", tutar, {}},
        // the keypad's decimal key, a point or a comma by the keyboard layout
        {Qt::Key_Period, Qt::KeypadModifier, ".", tutar, {}},
        {Qt::Key_Comma, Qt::KeypadModifier, ",", tutar, {}},
        {Qt::Key_Minus, Qt::NoModifier, "-", tutar, kEksiDegerMesaji},
        {Qt::Key_Minus, Qt::KeypadModifier, "-", tutar, kEksiDegerMesaji},
        {Qt::Key_Minus, Qt::NoModifier, "-", eksili, {}},
        {Qt::Key_Comma, Qt::NoModifier, ",", tamSayi, kKusuratMesaji},
        {Qt::Key_Period, Qt::KeypadModifier, ".", tamSayi, kKusuratMesaji},
        {Qt::Key_7, Qt::NoModifier, "7", tamSayi, {}},
        {Qt::Key_A, Qt::NoModifier, "a", tutar, kurs::components::kRakamMesaji},
        {Qt::Key_Space, Qt::NoModifier, " ", tutar, kurs::components::kRakamMesaji},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", tamSayi, {}},
        {Qt::Key_Return, Qt::NoModifier, "\r", tamSayi, {}},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", tamSayi, {}},
        {Qt::Key_Left, Qt::NoModifier, "", tamSayi, {}},
        {Qt::Key_V, Qt::ControlModifier, "\x16", tamSayi, {}},
    };
    for (const auto& c : cases) {
        const QKeyEvent e(QEvent::KeyPress, c.tus, c.degistirici, QString::fromLatin1(c.metin));
        EXPECT_EQ(SayiTusuReddi(e, c.kural), c.red) << c.metin << " with " << int(c.degistirici);
    }
}

// What may be pasted whole follows the same rule.
TEST(SayiTuslari, APastedTextFollowsTheSameRule)
{
    const struct {
        SayiKurali kural;
        int azami;
        const char* metin;
        bool olur;
    } cases[] = {
        {{true, false}, 0, "1.250,50", true}, {{true, false}, 0, "-5", false}, {{true, true}, 0, "-1,5", true},
        {{false, false}, 0, "1,5", false},    {{false, false}, 0, "15", true}, {{true, false}, 3, "1234", false},
        {{true, false}, 3, "1,5", true},      {{true, false}, 0, "5TL", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SayiYaziKurali(c.kural, c.azami).match(QString::fromLatin1(c.metin)).hasMatch(), c.olur) << c.metin;
}

// A money edit bound to a field and one without, on a form, typed into as
// staff type: the decimal comma, the keypad's decimal key, a minus.
class ParaGirisi : public ::testing::Test {
  protected:
    void SetUp() override
    {
        tablo.addField(QStringLiteral("TUTAR"), platform::db::FieldType::Float);
        tablo.open();
        tablo.appendRecord({0.0});
        tablo.first();
        form.resize(300, 140);
        bagli = new kurs::components::TDBCalcEdit(&form);
        bagli->setDataSource(&kaynak);
        bagli->setDataField(QStringLiteral("TUTAR"));
        bagli->setObjectName(QStringLiteral("RxDBCalcEdit1"));
        bagli->setEksiOlur(false);
        serbest = new kurs::components::TParaEdit(&form);
        serbest->move(0, 40);
        diger = new QLineEdit(&form);
        diger->move(0, 80);
        form.show();
        QApplication::setActiveWindow(&form);
    }

    // Types the keys into the edit and leaves it, as Tab does.
    void yaz(QLineEdit* edit, const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>>& tuslar)
    {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        for (const auto& [tus, degistirici] : tuslar)
            QTest::keyClick(edit, tus, degistirici);
        diger->setFocus(Qt::TabFocusReason);
    }

    static QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> tuslar(const char* metin, bool tusTakimi = false)
    {
        QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> l;
        for (const char* p = metin; *p; ++p) {
            const char c = *p;
            if (c >= '0' && c <= '9')
                l.append({Qt::Key(Qt::Key_0 + (c - '0')), tusTakimi ? Qt::KeypadModifier : Qt::NoModifier});
            else if (c == ',')
                l.append({Qt::Key_Comma, Qt::NoModifier});
            else if (c == '.')
                l.append({Qt::Key_Period, tusTakimi ? Qt::KeypadModifier : Qt::NoModifier});
            else if (c == '-')
                l.append({Qt::Key_Minus, Qt::NoModifier});
        }
        return l;
    }

    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter kapsam{presenter};
    platform::db::MemoryTable tablo;
    platform::db::DataSource kaynak{&tablo};
    QWidget form;
    kurs::components::TDBCalcEdit* bagli = nullptr;
    kurs::components::TParaEdit* serbest = nullptr;
    QLineEdit* diger = nullptr;
};

TEST_F(ParaGirisi, AKurusAmountIsTypedWithTheCommaOrTheKeypadAndAMinusIsRefusedWithAWord)
{
    const struct {
        const char* yazilan;
        bool tusTakimi;
        double deger;
        int balonlar;
    } cases[] = {
        {"33,33", false, 33.33, 0},
        {"33.33", true, 33.33, 0},   // the keypad's decimal key
        {"0,5", false, 0.5, 0},
        {"1,005", false, 1.01, 0},   // the half kuruş typed goes up
        {"2,135", false, 2.14, 0},
        {"-2", false, 2, 1},         // the minus is refused and said
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yazilan);
        const int onceki = presenter.count(ScriptedDialogPresenter::Kind::Balloon);
        yaz(bagli, tuslar(c.yazilan, c.tusTakimi));
        EXPECT_DOUBLE_EQ(tablo.field(QStringLiteral("TUTAR"))->asFloat(), c.deger);
        yaz(serbest, tuslar(c.yazilan, c.tusTakimi));
        EXPECT_DOUBLE_EQ(serbest->deger(), c.deger);
        EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Balloon) - onceki, 2 * c.balonlar);
        if (c.balonlar > 0) {
            EXPECT_EQ(presenter.last().text, kEksiDegerMesaji);
        }
    }
}

// A whole number edit says why a decimal sign is not taken, instead of
// rounding 1,5 to 2 behind the user's back.
TEST_F(ParaGirisi, AWholeNumberEditRefusesTheDecimalSignWithAWord)
{
    bagli->setDecimalPlaces(0);
    yaz(bagli, tuslar("1,5"));
    EXPECT_DOUBLE_EQ(tablo.field(QStringLiteral("TUTAR"))->asFloat(), 15);
    EXPECT_EQ(presenter.last().text, kKusuratMesaji);
    EXPECT_EQ(presenter.last().objectName, bagli->objectName());
}

} // namespace
