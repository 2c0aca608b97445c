/*
 * Checks the text conversions and the message boxes that use them. The conversions are compared as
 * plain strings. The boxes go to a scripted presenter, which records each dialog and returns
 * prepared answers, so no window waits for a user. Hooks come in as arguments: a message or
 * question hook takes the place of the box, while a translation hook changes the words and the box
 * still appears.
 */
#include "kurs/components/services/MessageRoutines.h"

#include "platform/uicore/ScriptedDialogPresenter.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ComponentPrinters.h"

using kurs::components::AskQuestion;
using kurs::components::MarkersToAzeriLetters;
using kurs::components::ShowInfoMessage;
using kurs::components::TranslateFormCaptions;
using kurs::components::TranslateText;
using kurs::components::TurkishToAscii;
using platform::ui::ScriptedDialogPresenter;

namespace {

TEST(TurkishToAscii, TwelveLettersOnly)
{
    EXPECT_EQ(TurkishToAscii(QStringLiteral("Şükrü Işık")), QStringLiteral("Sukru Isik"));
    // Six capitals and their six small letters. Letters with other accents, such as "Â" and "é",
    // pass unchanged.
    EXPECT_EQ(TurkishToAscii(QStringLiteral("ÇĞÖÜİŞçğöüış")), QStringLiteral("CGOUIScgouis"));
    EXPECT_EQ(TurkishToAscii(QStringLiteral("Âli 12 é")), QStringLiteral("Âli 12 é"));
}

TEST(TranslateText, WithoutHookOnlyLineBreaks)
{
    // "^M" is two characters in the text and becomes CR LF. Without a hook the Turkish letters
    // stay; with one, the result has lost them too.
    EXPECT_EQ(TranslateText(QStringLiteral("Öğrenci^MKaydı"), {}), QStringLiteral("Öğrenci\r\nKaydı"));
    const auto hook = [](const QString& text) { return QStringLiteral("[") + text + QStringLiteral("]"); };
    EXPECT_EQ(TranslateText(QStringLiteral("Öğrenci"), hook), QStringLiteral("[Ogrenci]"));
}

TEST(MarkersToAzeriLetters, Schwas)
{
    // "~" stands for the capital schwa and "!" for the small one.
    EXPECT_EQ(MarkersToAzeriLetters(QStringLiteral("~li m!kt!b")),
              QString(QChar(0x018F)) + QStringLiteral("li m") + QChar(0x0259) + QStringLiteral("kt") +
                  QChar(0x0259) + QStringLiteral("b"));
}

class MessageBoxesTest : public ::testing::Test {
  protected:
    // Has to be declared before the scope that refers to it: members are destroyed in reverse
    // order, so the scope ends while the presenter still exists.
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scope{presenter};
};

TEST_F(MessageBoxesTest, InfoMessageChoosesHookOrBox)
{
    ShowInfoMessage(QStringLiteral("Yedek alındı"), {}, {});
    ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Bilgi"));
    EXPECT_EQ(presenter.last().text, QStringLiteral("Yedek alındı"));
    EXPECT_EQ(presenter.last().icon, platform::ui::MessageIcon::Information);

    QString hosted;
    ShowInfoMessage(QStringLiteral("Yedek alındı"), [&](const QString& text) { hosted = text; }, {});
    EXPECT_EQ(hosted, QStringLiteral("Yedek alındı"));
    // The count is still 1, because the hook took the message and no second box was shown.
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);

    // The translation reaches the caption as well as the text. toUpper() does not follow the
    // Turkish locale, so "Bilgi" gives "BILGI" with a dotless I.
    ShowInfoMessage(QStringLiteral("Yedek alındı"), {}, [](const QString& text) { return text.toUpper(); });
    EXPECT_EQ(presenter.last().caption, QStringLiteral("BILGI"));
    EXPECT_EQ(presenter.last().text, QStringLiteral("YEDEK ALINDI"));
}

TEST_F(MessageBoxesTest, QuestionDefaultsToNoForKindTwo)
{
    // The answer is Yes although the default button is No, which shows that the result is the
    // button chosen and not the default.
    presenter.answerMessage(platform::ui::mrYes);
    EXPECT_EQ(AskQuestion(QStringLiteral("Silinsin mi?"), QStringLiteral("Soru"), 2, {}),
              platform::ui::mrYes);
    EXPECT_EQ(presenter.last().defaultButton, platform::ui::mrNo);
    EXPECT_EQ(presenter.last().buttons, (QList<int>{platform::ui::mrYes, platform::ui::mrNo}));
    AskQuestion(QStringLiteral("Devam?"), QStringLiteral("Soru"), 1, {});
    EXPECT_EQ(presenter.last().defaultButton, platform::ui::mrYes);

    int hookKind = 0;
    // The hook receives the kind unchanged, and what it returns is the answer. The count stays at
    // the two boxes asked before.
    const int answer = AskQuestion(QStringLiteral("Devam?"), QStringLiteral("Soru"), 2,
                                   [&](const QString&, const QString&, int kind, const QList<int>&, int) {
                                       hookKind = kind;
                                       return int(platform::ui::mrNo);
                                   });
    EXPECT_EQ(answer, platform::ui::mrNo);
    EXPECT_EQ(hookKind, 2);
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 2);
}

TEST(TranslateFormCaptions, RewritesCaptionsButNotTypedText)
{
    QWidget form;
    form.setWindowTitle(QStringLiteral("Veritabanı Bakımı"));
    auto* label = new QLabel(QStringLiteral("Şifre"), &form);
    auto* button = new QPushButton(QStringLiteral("İptal"), &form);
    button->setToolTip(QStringLiteral("Çıkış"));
    auto* edit = new QLineEdit(QStringLiteral("Işık"), &form);
    // No hook is passed, yet the window title, texts and tooltip lose their Turkish letters. The
    // content of a line edit is the user's data and must stay as typed.
    TranslateFormCaptions(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Veritabani Bakimi"));
    EXPECT_EQ(label->text(), QStringLiteral("Sifre"));
    EXPECT_EQ(button->text(), QStringLiteral("Iptal"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Cikis"));
    EXPECT_EQ(edit->text(), QStringLiteral("Işık"));
}

} // namespace
