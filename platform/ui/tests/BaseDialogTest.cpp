#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include "platform/db/SilentAbort.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/BaseDialog.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/ui/InputQueryDialog.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/ui/QtDialogPresenter.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/ui/testing/TestApplication.h"

using platform::ui::BaseDialog;
using platform::ui::GuardedApplication;
using platform::ui::MessageIcon;
using platform::ui::MessageRequest;
using platform::ui::OpenFormRegistry;
using platform::ui::messageFromFlags;
using platform::ui::mrCancel;
using platform::ui::mrNo;
using platform::ui::mrOk;
using platform::ui::mrYes;

namespace {

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::ui::testing::testApplication(); }
};

// Runs fn once the dialog's modal loop is running.
void whenShown(const std::function<void()>& fn)
{
    QTimer::singleShot(0, fn);
}

TEST(MessageFromFlags, ButtonsIconsAndDefault)
{
    struct Case {
        unsigned flags;
        QList<int> buttons;
        MessageIcon icon;
        int defaultButton;
    };
    const Case cases[] = {
        {0, {mrOk}, MessageIcon::None, mrOk},
        {36, {mrYes, mrNo}, MessageIcon::Question, mrYes},
        {36 + 256, {mrYes, mrNo}, MessageIcon::Question, mrNo},
        {3 + 48 + 512, {mrYes, mrNo, mrCancel}, MessageIcon::Warning, mrCancel},
        {1 + 16, {mrOk, mrCancel}, MessageIcon::Error, mrOk},
        {64 + 512, {mrOk}, MessageIcon::Information, mrOk}, // no third button: the first
    };
    for (const Case& c : cases) {
        const MessageRequest r = messageFromFlags(QStringLiteral("c"), QStringLiteral("t"), c.flags);
        EXPECT_EQ(r.buttons, c.buttons) << c.flags;
        EXPECT_EQ(r.icon, c.icon) << c.flags;
        EXPECT_EQ(r.defaultButton, c.defaultButton) << c.flags;
    }
}

TEST_F(UiTest, ButtonResultClosesWithIt)
{
    BaseDialog d;
    auto* yes = new QPushButton(QStringLiteral("Evet"), &d);
    d.setButtonResult(yes, mrYes);
    whenShown([&] { yes->click(); });
    EXPECT_EQ(d.exec(), mrYes);
    EXPECT_EQ(d.modalResult(), mrYes);
}

TEST_F(UiTest, EscPressesTheCancelButtonAndTheCloseBoxGivesCancel)
{
    BaseDialog d;
    auto* vazgec = new QPushButton(&d);
    d.setButtonResult(vazgec, platform::ui::mrAbort);
    d.setCancelButton(vazgec);
    whenShown([&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &esc);
    });
    EXPECT_EQ(d.exec(), platform::ui::mrAbort);

    BaseDialog plain;
    whenShown([&] { plain.close(); });
    EXPECT_EQ(plain.exec(), mrCancel);
}

class RefusingDialog : public BaseDialog {
  public:
    int asked = 0;
    bool allow = false;

  protected:
    bool closeQuery(int) override
    {
        ++asked;
        return allow;
    }
};

TEST_F(UiTest, CloseQueryKeepsTheDialogOpen)
{
    RefusingDialog d;
    whenShown([&] {
        d.setModalResult(mrOk);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.modalResult(), platform::ui::mrNone);
        d.allow = true;
        d.setModalResult(mrOk);
    });
    EXPECT_EQ(d.exec(), mrOk);
    EXPECT_EQ(d.asked, 2);
}

// A close query whose save fails, as a card whose row the database refuses.
class FailingSaveDialog : public BaseDialog {
  public:
    int asked = 0;

  protected:
    bool closeQuery(int) override
    {
        ++asked;
        throw std::runtime_error("kaydedilemedi");
    }
};

TEST_F(UiTest, AFailingCloseQueryKeepsTheDialogOpenAndShowsTheErrorOnce)
{
    QStringList reported;
    GuardedApplication::setErrorHandler(
        [&](const std::exception& e) { reported << QString::fromLatin1(e.what()); });
    const auto restore = qScopeGuard([] { GuardedApplication::setErrorHandler({}); });
    const struct {
        const char* how;
        std::function<void(FailingSaveDialog&)> close;
    } ways[] = {
        {"close box", [](FailingSaveDialog& d) { d.close(); }},
        {"Esc",
         [](FailingSaveDialog& d) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&d, &esc);
         }},
        {"setModalResult", [](FailingSaveDialog& d) { d.setModalResult(mrOk); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        reported.clear();
        FailingSaveDialog d;
        bool stillOpen = false;
        whenShown([&] {
            try {
                way.close(d);
            } catch (const std::exception&) {
                ADD_FAILURE() << "the error left the dialog unshown";
            }
            stillOpen = d.isVisible();
            d.hide(); // ends the loop whatever happened
        });
        d.exec();
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(d.asked, 1);
        EXPECT_EQ(reported, QStringList{QStringLiteral("kaydedilemedi")});
    }
}

// A form that asks its own save question in done() before the base's.
class FailingDoneDialog : public BaseDialog {
  protected:
    void done(int) override { throw std::runtime_error("kaydedilemedi"); }
};

TEST_F(UiTest, TheCloseBoxKeepsADialogWhoseOwnDoneFails)
{
    QStringList reported;
    GuardedApplication::setErrorHandler(
        [&](const std::exception& e) { reported << QString::fromLatin1(e.what()); });
    const auto restore = qScopeGuard([] { GuardedApplication::setErrorHandler({}); });
    FailingDoneDialog d;
    bool stillOpen = false;
    whenShown([&] {
        d.close();
        stillOpen = d.isVisible();
        d.hide();
    });
    d.exec();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(reported, QStringList{QStringLiteral("kaydedilemedi")});
}

TEST_F(UiTest, ShowModalGoesThroughThePresenter)
{
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scope(presenter);
    BaseDialog d;
    d.setObjectName(QStringLiteral("K_AyarF"));
    d.setWindowTitle(QStringLiteral("Ayarlar"));
    presenter.answerModal([](QDialog&) { return int(mrYes); });
    EXPECT_EQ(d.showModal(), mrYes);
    const auto shown = presenter.last();
    EXPECT_EQ(shown.kind, platform::ui::ScriptedDialogPresenter::Kind::Modal);
    EXPECT_EQ(shown.objectName, QStringLiteral("K_AyarF"));
    EXPECT_EQ(shown.caption, QStringLiteral("Ayarlar"));
    EXPECT_EQ(shown.result, mrYes);
    EXPECT_EQ(d.showModal(), mrCancel); // nothing queued
    EXPECT_EQ(presenter.pendingAnswers(), 0);
}

TEST_F(UiTest, OpenFormRegistryFollowsTheFormsLife)
{
    EXPECT_FALSE(OpenFormRegistry::isOpen(QStringLiteral("F_OgrenciF")));
    {
        BaseDialog d;
        d.setObjectName(QStringLiteral("F_OgrenciF"));
        EXPECT_TRUE(OpenFormRegistry::isOpen(QStringLiteral("F_OgrenciF")));
        EXPECT_TRUE(OpenFormRegistry::isOpen(QStringLiteral("f_ogrencif")));
        EXPECT_EQ(OpenFormRegistry::find<BaseDialog>(), &d);
        EXPECT_TRUE(OpenFormRegistry::isOpen(QStringLiteral("platform::ui::BaseDialog")));
    }
    EXPECT_FALSE(OpenFormRegistry::isOpen(QStringLiteral("F_OgrenciF")));
}

TEST_F(UiTest, OpenFormRegistryFindsFormsByClassWithoutNamespaceAndByTypeName)
{
    BaseDialog d;
    d.setObjectName(QStringLiteral("F_CariBakiyeF"));
    struct Case {
        const char* name;
        bool byName;
        bool byType;
    };
    const Case cases[] = {
        {"BaseDialog", true, true},
        {"basedialog", true, true},
        {"platform::ui::BaseDialog", true, true},
        {"ui::BaseDialog", false, false},
        {"F_CariBakiyeF", true, true},
        {"TF_CariBakiyeF", false, true},
        {"TF_OgrenciF", false, false},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(OpenFormRegistry::find(name) == &d, c.byName) << c.name;
        EXPECT_EQ(OpenFormRegistry::findOfType(name) == &d, c.byType) << c.name;
    }
}

TEST_F(UiTest, MainFormCaptionFollowsTheMainWindow)
{
    EXPECT_EQ(OpenFormRegistry::mainFormCaption(QStringLiteral("yok")), QStringLiteral("yok"));
    {
        QWidget main;
        main.setWindowTitle(QStringLiteral("Ana"));
        OpenFormRegistry::addMainForm(&main);
        QWidget other;
        other.setWindowTitle(QStringLiteral("Diğer"));
        OpenFormRegistry::add(&other);
        EXPECT_EQ(OpenFormRegistry::mainFormCaption(QStringLiteral("yok")), QStringLiteral("Ana"));
        EXPECT_EQ(OpenFormRegistry::mainForm(), &main);
    }
    EXPECT_EQ(OpenFormRegistry::mainForm(), nullptr);
    EXPECT_EQ(OpenFormRegistry::mainFormCaption(QStringLiteral("yok")), QStringLiteral("yok"));
}

TEST_F(UiTest, InputQueryDialogLayout)
{
    platform::ui::InputRequest r;
    r.caption = QStringLiteral("Başlık");
    r.prompt = QStringLiteral("Değer");
    r.text = QStringLiteral("abc");
    platform::ui::InputQueryDialog d(r);
    const platform::ui::DialogUnits u = platform::ui::DialogUnits::of(d.font());
    EXPECT_EQ(d.width(), u.h(180));
    EXPECT_EQ(d.edit()->text(), QStringLiteral("abc"));
    EXPECT_EQ(d.edit()->selectedText(), QStringLiteral("abc"));
    EXPECT_EQ(d.edit()->maxLength(), 255);
    EXPECT_EQ(d.okButton()->text(), QStringLiteral("Tamam"));
    EXPECT_EQ(d.cancelButton()->text(), QString::fromUtf8("Vazgeç"));
    EXPECT_EQ(d.okButton()->geometry().left(), u.h(38));
    EXPECT_EQ(d.cancelButton()->geometry().left(), u.h(92));
    EXPECT_EQ(d.okButton()->width(), u.h(50));
    EXPECT_EQ(d.okButton()->geometry().top(), d.edit()->geometry().bottom() + 1 + 15);
    EXPECT_EQ(d.height(), d.okButton()->geometry().bottom() + 1 + 13);
    EXPECT_TRUE(d.okButton()->isDefault());
}

TEST_F(UiTest, GuardSwallowsSilentAbortAndReportsOtherErrors)
{
    QString reported;
    GuardedApplication::setErrorHandler(
        [&](const std::exception& e) { reported = QString::fromLatin1(e.what()); });
    QPushButton button;
    int step = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++step;
        if (step == 1)
            throw platform::db::SilentAbort();
        throw std::runtime_error("bozuk");
    });
    // A click delivered as events goes through notify.
    const auto click = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &press);
        QCoreApplication::sendEvent(&button, &release);
    };
    click();
    EXPECT_EQ(step, 1);
    EXPECT_TRUE(reported.isEmpty());
    click();
    EXPECT_EQ(step, 2);
    EXPECT_EQ(reported, QStringLiteral("bozuk"));
    GuardedApplication::setErrorHandler({});
}

} // namespace

namespace {

// Presses the button with that text in the modal box once it is up.
void pressWhenShown(const QString& text)
{
    QTimer::singleShot(0, [text] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == text) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    });
}

TEST_F(UiTest, QtPresenterShowsTurkishButtons)
{
    platform::ui::QtDialogPresenter qt;
    const MessageRequest question =
        messageFromFlags(QStringLiteral("Soru"), QStringLiteral("Silinsin mi?"), 36 + 256);
    pressWhenShown(QString::fromUtf8("Hayır"));
    EXPECT_EQ(qt.message(question), mrNo);
    pressWhenShown(QStringLiteral("Evet"));
    EXPECT_EQ(qt.message(question), mrYes);

    platform::ui::InputRequest input;
    input.caption = QStringLiteral("Not");
    input.text = QStringLiteral("eski");
    pressWhenShown(QStringLiteral("Tamam"));
    EXPECT_EQ(qt.inputText(input), std::optional<QString>(QStringLiteral("eski")));
    pressWhenShown(QString::fromUtf8("Vazgeç"));
    EXPECT_EQ(qt.inputText(input), std::nullopt);
}

TEST_F(UiTest, QtPresenterBreaksLinesAtBareCarriageReturnsToo)
{
    // Messages join their lines with CR LF, or with a lone CR as older texts do.
    platform::ui::QtDialogPresenter qt;
    const MessageRequest request =
        messageFromFlags(QStringLiteral("Bilgi"), QString::fromUtf8("bir\r\niki\rüç"), 0);
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    qt.message(request);
    EXPECT_EQ(shown, QString::fromUtf8("bir\niki\nüç"));
}

} // namespace
