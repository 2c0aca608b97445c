/*
 * Checks the message, question, input and modal-form routines without a user, by letting a
 * scripted presenter stand in for the real dialogs. A test queues an answer, calls the routine,
 * then reads from the presenter what would have appeared on screen: kind, caption, text, buttons,
 * default. The answer has to be queued before the call, because the routine comes back with the
 * result of the dialog. Besides the return value, the last answer is kept in the shared
 * application context, which is reset before each test. Routines that stop an action do so by
 * throwing SilentAbort, and the later fixture adds an in-memory table to test the save question on
 * a data set.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "kurs/data/modules/AppContext.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/GenelRutinler.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/SilentAbort.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/BaseDialog.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::data::BilgiBalonu;
using kurs::data::BilgiVerVeDur;
using kurs::data::DataSetStateIs;
using kurs::data::DegisiklikKaydetSor;
using kurs::data::GirisKutusu;
using kurs::data::KisayolIsaretiSil;
using kurs::data::MesajCevir;
using kurs::data::OnayMesaji;
using kurs::data::OnaySor;
using kurs::data::SatirSonuCoz;
using kurs::data::SatirSonuKodla;
using kurs::data::SoruSor;
using kurs::data::UyarVeDur;
using kurs::data::appContext;
using kurs::ui::DegerSorDialog;
using kurs::ui::FormuModalGoster;
using platform::ui::BaseDialog;
using platform::ui::OpenFormRegistry;
using platform::ui::buttonText;
using platform::ui::mrCancel;
using platform::ui::mrNo;
using platform::ui::mrOk;
using platform::ui::mrYes;
using Kind = platform::ui::ScriptedDialogPresenter::Kind;

namespace {

using platform::text::U;

// Caption of plain information boxes and of the boxes that stop an action; balloons carry the
// shorter "Bilgi" instead.
const QString kBilgiBasligi = QStringLiteral("VORTELAN Zefturan - Bilgi");

class MesajTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Qt needs an application object before a test body builds its first widget. The context
        // reset that follows keeps SonCevap of one test from satisfying a check in the next.
        testApplication();
        kurs::data::resetAppContext();
    }
    static void testApplication() { platform::ui::testing::testApplication(); }

    platform::ui::ScriptedDialogPresenter presenter;
    // Declared after the presenter it refers to, so it is built later and destroyed first;
    // swapping the two would leave it holding a presenter that does not exist yet.
    platform::ui::ScopedDialogPresenter scope{presenter};
};

TEST_F(MesajTest, BilgiMesajiIsAnInformationBox)
{
    kurs::data::BilgiMesaji(QStringLiteral("Kayıt tamam^M"));
    ASSERT_EQ(presenter.count(Kind::Message), 1);
    const auto box = presenter.last();
    EXPECT_EQ(box.caption, kBilgiBasligi);
    // The ^M stays as typed: BilgiMesaji does not turn it into a line break, while BilgiBalonu
    // does.
    EXPECT_EQ(box.text, QStringLiteral("Kayıt tamam^M"));
    EXPECT_EQ(box.icon, platform::ui::MessageIcon::Information);
    EXPECT_EQ(box.buttons, QList<int>{mrOk});
}

TEST_F(MesajTest, SoruSorReturnsTheAnswerAndKeepsIt)
{
    struct Case {
        int answer;
        unsigned flags;
        int expectedDefault;
    };
    // A flags value of 256 moves the default button from Yes to No. The middle case answers No
    // with flags 0, which shows that the default follows the flags and not the answer given.
    for (const Case c : {Case{mrYes, 0, mrYes}, Case{mrNo, 0, mrYes}, Case{mrNo, 256, mrNo}}) {
        presenter.clear();
        presenter.answerMessage(c.answer);
        EXPECT_EQ(SoruSor(QStringLiteral("Silinsin mi?"), c.flags), c.answer);
        EXPECT_EQ(appContext().SonCevap, c.answer);
        const auto box = presenter.last();
        EXPECT_EQ(box.caption, QStringLiteral("VORTELAN Zefturan Soru"));
        EXPECT_EQ(box.icon, platform::ui::MessageIcon::Question);
        // The extra parentheses keep the preprocessor from splitting the macro argument at the
        // comma inside the braces.
        EXPECT_EQ(box.buttons, (QList<int>{mrYes, mrNo}));
        EXPECT_EQ(box.defaultButton, c.expectedDefault);
    }
}

TEST_F(MesajTest, QuestionButtonsReadEvetAndHayir)
{
    EXPECT_EQ(buttonText(mrYes), QStringLiteral("Evet"));
    EXPECT_EQ(buttonText(mrNo), U("Hayır"));
    EXPECT_EQ(buttonText(mrOk), QStringLiteral("Tamam"));
    EXPECT_EQ(buttonText(mrCancel), U("İptal"));
}

TEST_F(MesajTest, OnaySorKinds)
{
    presenter.answerMessage(mrYes);
    EXPECT_EQ(OnaySor(1), mrYes);
    auto box = presenter.last();
    EXPECT_EQ(box.caption, QStringLiteral("Soru"));
    EXPECT_EQ(box.text, U("Bu kaydı silmek istediğinizden emin misiniz?"));
    EXPECT_EQ(box.buttons, (QList<int>{mrYes, mrNo}));
    // Deleting defaults to No, so a hasty Enter keeps the record.
    EXPECT_EQ(box.defaultButton, mrNo);

    presenter.answerMessage(mrNo);
    // A text of the caller's own replaces the standard sentence, and the question whether to go on
    // is added after a line break.
    EXPECT_EQ(OnaySor(1, QStringLiteral("Grup silinecek")), mrNo);
    EXPECT_EQ(presenter.last().text, U("Grup silinecek\r\nDevam Etmek İstiyormusunuz ?"));

    presenter.answerMessage(mrCancel);
    // Kind 2 asks about unsaved changes and so needs a third button: Cancel means neither save nor
    // drop them.
    EXPECT_EQ(OnaySor(2), mrCancel);
    box = presenter.last();
    EXPECT_EQ(box.text, U("Kart üzerindeki değişiklikleri kaydetmek ister misiniz?"));
    EXPECT_EQ(box.buttons, (QList<int>{mrYes, mrNo, mrCancel}));

    // A kind without a question returns 0 and shows nothing. The number of boxes is compared with
    // the one before, since the earlier boxes are still on record.
    const auto before = presenter.shown().size();
    EXPECT_EQ(OnaySor(3), 0);
    EXPECT_EQ(presenter.shown().size(), before);

    EXPECT_EQ(OnayMesaji(), mrNo); // unanswered: the default button
    EXPECT_EQ(presenter.last().text, U("Bu kaydi silmek istediğinizden emin misiniz?"));
}

TEST_F(MesajTest, BilgiBalonuBalloonOrBox)
{
    QLineEdit edit;
    edit.setObjectName(QStringLiteral("EditADI"));
    // With a control given, mode 2 produces a balloon tied to that control, and ^M in the text
    // becomes a carriage return and line feed.
    BilgiBalonu(QStringLiteral("Bir^Miki"), 2, &edit);
    auto shown = presenter.last();
    EXPECT_EQ(shown.kind, Kind::Balloon);
    EXPECT_EQ(shown.caption, QStringLiteral("Bilgi"));
    EXPECT_EQ(shown.text, QStringLiteral("Bir\r\niki"));
    EXPECT_EQ(shown.objectName, QStringLiteral("EditADI"));

    // MesajModu gives a box even though a control is there to point at; the line break is
    // converted just the same.
    BilgiBalonu(QStringLiteral("Bir^Miki"), kurs::data::MesajModu, &edit);
    EXPECT_EQ(presenter.last().kind, Kind::Message);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Bir\r\niki"));
    // Without a control a balloon has nothing to point at, so the same mode 2 falls back to a box.
    BilgiBalonu(QStringLiteral("x"), 2, nullptr);
    EXPECT_EQ(presenter.last().kind, Kind::Message);
}

TEST_F(MesajTest, UyarVeDurShowsThePageTellsAndStopsSilently)
{
    QWidget form;
    auto* tabs = new QTabWidget(&form);
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs->addTab(first, QStringLiteral("Genel"));
    tabs->addTab(second, QStringLiteral("Adres"));
    auto* edit = new QLineEdit(second);
    edit->setObjectName(QStringLiteral("EditADRES"));
    // A layout built with a widget as its parent installs itself there, which is why
    // second->layout() is valid on the next line.
    new QVBoxLayout(second);
    second->layout()->addWidget(edit);
    form.show();
    // The field lies on the hidden second page. Unless the first page is current now, finding page
    // 1 current later would prove nothing.
    ASSERT_EQ(tabs->currentIndex(), 0);

    // The first argument is the condition to stop on: when false, the call returns normally and
    // shows nothing.
    EXPECT_NO_THROW(UyarVeDur(false, QStringLiteral("Adres boş"), 2, edit));
    EXPECT_TRUE(presenter.shown().isEmpty());

    // When the condition holds, the page with the field comes to the front, the balloon is shown,
    // and the exception then keeps the caller's next statements from running.
    EXPECT_THROW(UyarVeDur(true, QStringLiteral("Adres^Mboş"), 2, edit), platform::db::SilentAbort);
    EXPECT_EQ(tabs->currentIndex(), 1);
    ASSERT_EQ(presenter.shown().size(), 1);
    EXPECT_EQ(presenter.last().kind, Kind::Balloon);
    EXPECT_EQ(presenter.last().text, U("Adres\r\nboş"));
    EXPECT_EQ(presenter.last().objectName, QStringLiteral("EditADRES"));

    EXPECT_THROW(UyarVeDur(true, QStringLiteral("Kutu"), kurs::data::MesajModu, edit), platform::db::SilentAbort);
    EXPECT_EQ(presenter.last().kind, Kind::Message);
    EXPECT_EQ(presenter.last().caption, kBilgiBasligi);
}

TEST_F(MesajTest, BilgiVerVeDurShowsTheTextAsItIsAndEndsTheActionSilently)
{
    EXPECT_NO_THROW(BilgiVerVeDur(false, QStringLiteral("x")));
    EXPECT_TRUE(presenter.shown().isEmpty());

    // An action run by a button: the stop ends it after the box, and the guard
    // swallows the abort so nothing else is shown and the program goes on.
    QPushButton button;
    // Stays false if the exception leaves the click handler before its last statement.
    bool reachedEnd = false;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        BilgiVerVeDur(true, QStringLiteral("Tutar^Mgiriniz"), 2, &button);
        reachedEnd = true;
    });
    // click() runs the connected handler before it returns, so the exception travels through it
    // into runGuarded, which reports the broken-off action by returning false.
    const bool ranToEnd = platform::ui::runGuarded([&] { button.click(); });
    EXPECT_FALSE(ranToEnd);
    EXPECT_FALSE(reachedEnd);
    ASSERT_EQ(presenter.shown().size(), 1);
    // Mode 2 and a control are passed here too, yet the result is a box with ^M left in the text.
    // In both points this differs from UyarVeDur, so the two are not interchangeable.
    EXPECT_EQ(presenter.last().kind, Kind::Message);
    EXPECT_EQ(presenter.last().caption, kBilgiBasligi);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Tutar^Mgiriniz"));
}

TEST_F(MesajTest, DegisiklikKaydetSorSavesCancelsOrKeepsTheForm)
{
    int saved = 0, cancelled = 0;
    const auto save = [&] { ++saved; };
    const auto cancel = [&] { ++cancelled; };
    // With no change pending the form may close at once: true comes back, no question appears and
    // neither callback runs.
    EXPECT_TRUE(DegisiklikKaydetSor(false, save, cancel));
    EXPECT_TRUE(presenter.shown().isEmpty());

    // Yes runs save and No runs cancel, and both return true, meaning the caller may go on. Cancel
    // returns false and runs neither, which is why both counters end at 1 after three questions.
    presenter.answerMessage(mrYes);
    EXPECT_TRUE(DegisiklikKaydetSor(true, save, cancel));
    presenter.answerMessage(mrNo);
    EXPECT_TRUE(DegisiklikKaydetSor(true, save, cancel));
    EXPECT_EQ(appContext().SonCevap, mrNo);
    presenter.answerMessage(mrCancel);
    EXPECT_FALSE(DegisiklikKaydetSor(true, save, cancel));
    EXPECT_EQ(appContext().SonCevap, mrCancel);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(MesajTest, GirisKutusuChangesTheValueOnlyOnTamam)
{
    // The variable serves both ways: its content is offered as the starting text and is replaced
    // when the input is accepted.
    QString value = QStringLiteral("eski");
    presenter.answerInput(QStringLiteral("yeni"));
    EXPECT_TRUE(GirisKutusu(QStringLiteral("Not"), QStringLiteral("Not giriniz"), value));
    EXPECT_EQ(value, QStringLiteral("yeni"));
    // The presenter recorded the text offered on opening, so this is still the old value although
    // the variable already holds the new one.
    EXPECT_EQ(presenter.last().inputText, QStringLiteral("eski"));
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Not"));

    // An empty optional plays the user who cancels: the call returns false and the value from the
    // first round survives.
    presenter.answerInput(std::nullopt);
    EXPECT_FALSE(GirisKutusu(QStringLiteral("Not"), QStringLiteral("Not giriniz"), value));
    EXPECT_EQ(value, QStringLiteral("yeni"));
}

TEST_F(MesajTest, DegerSorDialogFollowsTheTemplate)
{
    // The template has no items of its own; the choices come from the list argument. What the
    // template settles is the kind of editor, a combo box here and a date field further down.
    QComboBox comboTemplate;
    QString result;
    presenter.answerModal([](QDialog& d) {
        auto* combo = d.findChild<QComboBox*>();
        // EXPECT with an if is used because ASSERT expands to a bare return, which does not
        // compile in a lambda that returns an int.
        EXPECT_NE(combo, nullptr);
        if (combo)
            combo->setCurrentIndex(2);
        const auto buttons = d.findChildren<QPushButton*>();
        EXPECT_EQ(buttons.size(), 2);
        EXPECT_EQ(buttons.value(1)->text(), U("İptal"));
        return int(mrOk);
    });
    EXPECT_TRUE(DegerSorDialog(QStringLiteral("Seç"), QStringLiteral("Grup"), &comboTemplate,
                               {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, true,
                               result));
    // The answer is the position in the list, not the text: choosing "C", the third of three,
    // gives "2".
    EXPECT_EQ(result, QStringLiteral("2"));

    presenter.answerModal([](QDialog&) { return int(mrCancel); });
    EXPECT_FALSE(
        DegerSorDialog(QStringLiteral("Seç"), QStringLiteral("Grup"), &comboTemplate, {}, true, result));
    // Cancelling overwrites the result too, with "-1" for a list. A caller that wants to keep its
    // earlier value has to look at the return value first.
    EXPECT_EQ(result, QStringLiteral("-1"));

    QDateEdit dateTemplate;
    presenter.answerModal([](QDialog& d) {
        d.findChild<QDateEdit*>()->setDate(QDate(2024, 3, 9));
        return int(mrOk);
    });
    EXPECT_TRUE(
        DegerSorDialog(QStringLiteral("Tarih"), QStringLiteral("Tarih"), &dateTemplate, {}, false, result));
    // A date comes back as text, day first with two digits: 9 March 2024 is "09.03.2024".
    EXPECT_EQ(result, QStringLiteral("09.03.2024"));

    presenter.answerModal([](QDialog&) { return int(mrCancel); });
    DegerSorDialog(QStringLiteral("Tarih"), QStringLiteral("Tarih"), &dateTemplate, {}, false, result);
    // A cancelled date gives "0", not the "-1" of a cancelled list.
    EXPECT_EQ(result, QStringLiteral("0"));

    // A typed text that is no date asks again with the text kept, never
    // answering with the date shown before it.
    QString ikinciAcilis;
    presenter.answerModal([](QDialog& d) {
        QDateEdit* tarih = d.findChild<QDateEdit*>();
        // Selecting the whole text first makes the typed characters replace the old date instead
        // of being mixed into it.
        QTest::keyClick(tarih, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(tarih, QStringLiteral("31.02.2027"));
        return int(mrOk);
    });
    // A second answer is queued because the first OK does not end the call: February has no 31st,
    // so the dialog comes up again and takes this one.
    presenter.answerModal([&ikinciAcilis](QDialog& d) {
        QDateEdit* tarih = d.findChild<QDateEdit*>();
        // The inner line edit is read because it holds the raw typed text; date() could give only
        // a valid date and would hide whether the text was kept.
        ikinciAcilis = tarih->findChild<QLineEdit*>()->text();
        QTest::keyClick(tarih, Qt::Key_A, Qt::ControlModifier);
        // Eight digits without dots are accepted as well and read as 09.03.2024.
        QTest::keyClicks(tarih, QStringLiteral("09032024"));
        return int(mrOk);
    });
    EXPECT_TRUE(
        DegerSorDialog(QStringLiteral("Tarih"), QStringLiteral("Tarih"), &dateTemplate, {}, false, result));
    EXPECT_EQ(ikinciAcilis, QStringLiteral("31.02.2027"));
    EXPECT_EQ(result, QStringLiteral("09.03.2024"));
}

// A modally shown form that records what it saw of itself.
class TK_DenemeF : public BaseDialog {
  public:
    // The log belongs to the test, not to the form, so it can still be read after the form has
    // been freed.
    explicit TK_DenemeF(QString* log) : m_log(log)
    {
        setObjectName(QStringLiteral("K_DenemeF"));
        // Deliberately another position than the one expected during the show, so the test can see
        // that FormuModalGoster changes it.
        setPosition(Position::DesktopCenter);
        *m_log += QStringLiteral("created;");
    }
    ~TK_DenemeF() override { *m_log += QStringLiteral("freed;"); }

  private:
    QString* m_log;
};

// Passed by reference to FormuModalGoster, which points it at the form while the form is shown and
// sets it back to null afterwards.
TK_DenemeF* K_DenemeF = nullptr;

TEST_F(MesajTest, FormuModalGosterFreesTheFormAndClearsItsPointer)
{
    QString log;
    // These checks run in the middle of the modal show, the one moment when the pointer is set and
    // the registry lists the form.
    presenter.answerModal([&](QDialog& d) {
        EXPECT_EQ(&d, K_DenemeF);
        EXPECT_TRUE(OpenFormRegistry::isOpen(QStringLiteral("K_DenemeF")));
        EXPECT_EQ(static_cast<BaseDialog&>(d).position(), BaseDialog::Position::ScreenCenter);
        return int(mrOk);
    });
    // The argument after the pointer reaches the form's constructor; the return value is the modal
    // result.
    EXPECT_EQ(FormuModalGoster(K_DenemeF, &log), mrOk);
    EXPECT_EQ(K_DenemeF, nullptr);
    EXPECT_EQ(log, QStringLiteral("created;freed;"));
    EXPECT_FALSE(OpenFormRegistry::isOpen(QStringLiteral("K_DenemeF")));
    EXPECT_EQ(presenter.last().objectName, QStringLiteral("K_DenemeF"));

    // Also when the show ends with a stop.
    presenter.answerModal([](QDialog&) -> int { throw platform::db::SilentAbort(); });
    // The exception passes through to the caller, but the form is freed and the pointer cleared on
    // the way. The log grows by a second pair, so each creation has its matching release.
    EXPECT_THROW(FormuModalGoster(K_DenemeF, &log), platform::db::SilentAbort);
    EXPECT_EQ(K_DenemeF, nullptr);
    EXPECT_EQ(log, QStringLiteral("created;freed;created;freed;"));
}

TEST_F(MesajTest, PaneliFormdaGosterGivesThePanelBack)
{
    QWidget owner;
    // Owned by its parent widget, so it has to be given back after the show; left inside the
    // dialog, it would be deleted together with it.
    auto* panel = new QWidget(&owner);
    panel->resize(200, 120);
    presenter.answerModal([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("PanelForm"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Panel"));
        // For the time of the show the panel is a child of the dialog, which takes over the
        // panel's size of 200 by 120.
        EXPECT_EQ(panel->parentWidget(), &d);
        EXPECT_EQ(d.size(), QSize(200, 120));
        return int(mrCancel);
    });
    kurs::ui::PaneliFormdaGoster(panel, QStringLiteral("Panel"));
    EXPECT_EQ(panel->parentWidget(), &owner);
    EXPECT_TRUE(panel->isHidden());
}

// A panel narrower than its title widens to show it whole in the title bar,
// beside the window's icon and close box; its controls take the new width.
TEST_F(MesajTest, PaneliFormdaGosterShowsALongTitleWhole)
{
    QWidget owner;
    auto* panel = new QWidget(&owner);
    panel->resize(120, 80);
    const QString title = U("\"DADO TÜRÜ KAYITLARI\"");
    // Sizes are copied out inside the callback, while the dialog certainly exists, and compared
    // after the call.
    QSize shown, panelShown;
    presenter.answerModal([&](QDialog& d) {
        shown = d.size();
        panelShown = panel->size();
        return int(mrCancel);
    });
    kurs::ui::PaneliFormdaGoster(panel, title);
    QFont bold = owner.font();
    bold.setBold(true);
    const int barHeight = owner.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The icon and the close box are each counted as wide as the bar is high. With a title of 150
    // pixels and a bar of 20, the dialog must be at least 190 wide, although the panel asked for
    // 120.
    EXPECT_GE(shown.width(), QFontMetrics(bold).horizontalAdvance(title) + 2 * barHeight);
    EXPECT_EQ(shown.height(), 80);
    EXPECT_EQ(panelShown, shown);
}

TEST(SatirSonu, EncodingAndDecoding)
{
    EXPECT_EQ(SatirSonuCoz(QStringLiteral("a^Mb^M")), QStringLiteral("a\r\nb\r\n"));
    // A single & is dropped and a doubled one kept. The pair \r\n counts as one break and gives
    // one ^M, as do a lone \n and a lone \r; handling the characters one by one would double the
    // first break.
    EXPECT_EQ(SatirSonuKodla(QStringLiteral("&Kaydet && Çık\r\nx\ny\rz")), U("Kaydet && Çık^Mx^My^Mz"));
    EXPECT_EQ(KisayolIsaretiSil(QStringLiteral("&Dosya")), QStringLiteral("Dosya"));
    EXPECT_EQ(MesajCevir(QStringLiteral("Bir^Miki")), QStringLiteral("Bir\r\niki"));
}

} // namespace

namespace {

// Adds a table with one stored record, "Ali", to the message fixture. The base SetUp runs first,
// and the final post leaves no edit pending, so a test starts from a table without unsaved
// changes.
class KartTest : public MesajTest {
  protected:
    void SetUp() override
    {
        MesajTest::SetUp();
        table.addField(QStringLiteral("ADI"), platform::db::FieldType::String, 20);
        table.open();
        table.append();
        table.setFieldValue(QStringLiteral("ADI"), QStringLiteral("Ali"));
        table.post();
    }
    platform::db::MemoryTable table;
};

TEST_F(KartTest, DegisiklikKaydetSorOnADataSet)
{
    EXPECT_TRUE(DegisiklikKaydetSor(table));
    EXPECT_TRUE(presenter.shown().isEmpty());

    table.edit();
    table.setFieldValue(QStringLiteral("ADI"), QStringLiteral("Veli"));
    // While an existing record is being edited, kinds 1 and 2 match and 3 does not; kind 3 matches
    // after an append.
    EXPECT_TRUE(DataSetStateIs(table, 1));
    EXPECT_TRUE(DataSetStateIs(table, 2));
    EXPECT_FALSE(DataSetStateIs(table, 3));
    presenter.answerMessage(mrCancel);
    // Cancel leaves the table in edit state with "Veli" still pending, so the next call has
    // something to ask about again.
    EXPECT_FALSE(DegisiklikKaydetSor(table));
    EXPECT_EQ(table.state(), platform::db::DataSetState::Edit);

    presenter.answerMessage(mrYes);
    // Yes posts the record, which brings the table back to browsing with the new name stored.
    EXPECT_TRUE(DegisiklikKaydetSor(table));
    EXPECT_EQ(table.state(), platform::db::DataSetState::Browse);
    EXPECT_EQ(table.fieldValue(QStringLiteral("ADI")).toString(), QStringLiteral("Veli"));

    table.append();
    EXPECT_TRUE(DataSetStateIs(table, 3));
    presenter.answerMessage(mrNo);
    EXPECT_TRUE(DegisiklikKaydetSor(table));
    // No drops the appended record: the count is still the one record from SetUp.
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(appContext().SonCevap, mrNo);
}

} // namespace
