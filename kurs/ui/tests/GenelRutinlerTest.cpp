#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelRutinler.h"
#include "kurs/ui/windows/BeklemePaneli.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "kurs/ui/windows/TamEkranGosterimi.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/FileOpener.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::data::AmountToWords;
using kurs::data::CheckFirebirdClient;
using kurs::data::DosyaAc;
using kurs::data::GetProductVersion;
using kurs::data::HundredsToWords;
using kurs::data::NumberToWords;
using kurs::data::RecordCountOf;
using kurs::data::ReopenDataSet;
using kurs::data::SqlDegerAl;
using kurs::data::TurkishUpperCase;
using kurs::ui::HideWaitPanel;
using kurs::ui::ShowWaitPanel;
using kurs::ui::TPanelFiltreA;
using platform::ui::ScriptedDialogPresenter;

namespace {

using platform::text::U;

// --- AmountToWords

struct AmountCase {
    // Number of digits in the sub-unit: the half in 12.5 is 5 with one digit, 500 with three, and
    // is left out with none.
    int decimals;
    double amount;
    const char* expected;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of AmountCase.
// Without it, a failing case would be shown as raw bytes.
void PrintTo(const AmountCase& c, std::ostream* os)
{
    *os << c.amount << " at " << c.decimals;
}

class AmountToWordsTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountToWordsTest, ReceiptWords)
{
    const AmountCase& c = GetParam();
    // The unit names are the same in each case, so a case needs just the digits, the amount and
    // the words.
    EXPECT_EQ(AmountToWords(c.decimals, QStringLiteral("TL"), QStringLiteral("Kr"), c.amount), U(c.expected));
}

// 2500.5 with two digits splits into 2500 and 50, hence "İkibinbeşyüz . TL Elli . Kr". A part that
// is zero is left out, but if both are zero "Sıfır" is written. A thousand is plain "Bin" without
// a one before it, whereas a million is "Birmilyon" and 101000 is "Yüzbirbin".
INSTANTIATE_TEST_SUITE_P(Amounts, AmountToWordsTest,
                         ::testing::Values(AmountCase{2, 0, "Sıfır . TL "}, AmountCase{2, 1, "Bir . TL "},
                                           AmountCase{2, 10, "On . TL "}, AmountCase{2, 1000, "Bin . TL "},
                                           AmountCase{2, 3, "Üç . TL "}, AmountCase{2, 2000, "İkibin . TL "},
                                           AmountCase{2, 1000000, "Birmilyon . TL "},
                                           AmountCase{2, 2500000, "İkimilyonbeşyüzbin . TL "},
                                           AmountCase{2, 101000, "Yüzbirbin . TL "},
                                           AmountCase{2, 2500.5, "İkibinbeşyüz . TL Elli . Kr "},
                                           AmountCase{2, 0.75, "Yetmişbeş . Kr "},
                                           // sub-units by the ratio's digits
                                           AmountCase{1, 12.5, "Oniki . TL Beş . Kr "},
                                           AmountCase{3, 12.5, "Oniki . TL Beşyüz . Kr "},
                                           AmountCase{0, 12.5, "Oniki . TL "}));

// The sign in words, and amounts the platform would write with an exponent.
INSTANTIATE_TEST_SUITE_P(
    SignAndSize, AmountToWordsTest,
    ::testing::Values(AmountCase{2, -5.5, "Eksi Beş . TL Elli . Kr "}, AmountCase{2, -3, "Eksi Üç . TL "},
                      AmountCase{2, -0.75, "Eksi Yetmişbeş . Kr "}, AmountCase{2, -0.001, "Sıfır . TL "},
                      AmountCase{2, 1e15, "Birkatrilyon . TL "},
                      AmountCase{2, 1234567890123456,
                                 "Birkatrilyonikiyüzotuzdörttrilyonbeşyüzaltmışyedimilyarsekizyüzdoksanmilyon"
                                 "yüzyirmiüçbindörtyüzellialtı . TL "},
                      AmountCase{2, -2e16, "Eksi Yirmikatrilyon . TL "}, AmountCase{2, 0.000001, "Sıfır . TL "},
                      AmountCase{6, 0.000009, "Dokuz . Kr "}));

TEST(HundredsToWords, LowestDigitFirst)
{
    // The digits are passed in reverse, units first: "532" stands for 235. A hundred is written
    // without a one, so 101 is "yüzbir".
    EXPECT_EQ(HundredsToWords(QStringLiteral("532")), U("ikiyüzotuzbeş"));
    EXPECT_EQ(HundredsToWords(QStringLiteral("101")), U("yüzbir"));
    EXPECT_EQ(HundredsToWords(QStringLiteral("000")), QString());
    // Zero and an empty string both give no words at all; the "Sıfır" of a whole amount is
    // therefore not produced here.
    EXPECT_EQ(NumberToWords(QStringLiteral("0")), QString());
    EXPECT_EQ(NumberToWords(QString()), QString());
}

TEST(TurkishUpperCase, ApostropheBecomesCharacterZero)
{
    const QString s = TurkishUpperCase(U("çiğ ılık d'or"));
    // The apostrophe is replaced one for one, so the length stays at 13 characters.
    EXPECT_EQ(s.size(), 13);
    // Turkish pairs the dotted i with İ and the dotless ı with I. The zero character is added as a
    // QChar of its own because a C string would end at it.
    EXPECT_EQ(s, U("ÇİĞ ILIK D") + QChar(0) + QStringLiteral("OR"));
}

// --- widgets

class WidgetTest : public ::testing::Test {
  protected:
    // Before any widget member of a fixture is built.
    WidgetTest() { platform::ui::testing::testApplication(); }
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scope{presenter};
};

// Points the install folder at an empty temporary directory and swaps in an opener that just
// records, so no outside program starts and a test decides itself whether the note exists.
class CheckFirebirdClientTest : public WidgetTest {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        kurs::data::setKurulumKoku(platform::files::InstallRoot(root.path()));
        // The former opener is kept for TearDown to put back. The recording one is a member of the
        // fixture, and the global setting must not point to it once the fixture is gone.
        previousOpener = platform::ui::setFileOpener(&opener);
    }
    void TearDown() override { platform::ui::setFileOpener(previousOpener); }

    QTemporaryDir root;
    platform::ui::RecordingFileOpener opener;
    platform::ui::FileOpener* previousOpener = nullptr;
};

TEST_F(CheckFirebirdClientTest, LoadedClientFits)
{
    // Without an argument the routine judges the library that is loaded, so the test needs a
    // client of at least 3.0 on the machine; an explicit version such as 4.0 is judged in its
    // place.
    EXPECT_TRUE(platform::db::clientLibraryVersion().atLeast(3, 0));
    EXPECT_TRUE(CheckFirebirdClient());
    EXPECT_TRUE(CheckFirebirdClient({4, 0}));
    EXPECT_TRUE(presenter.shown().isEmpty());
}

TEST_F(CheckFirebirdClientTest, OlderClientIsToldAndTheNoteOpened)
{
    // The note is found whatever the case of its name.
    QFile note(root.filePath(QStringLiteral("Firebird2_1Kurulum.txt")));
    // An empty file is enough, since the routine is checked for finding it and handing its path
    // on, not for its content.
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();

    // 2.5 lies below the required 3.0, so the call returns false, shows one box naming both
    // versions and then asks for the note to be opened.
    EXPECT_FALSE(CheckFirebirdClient({2, 5}));
    ASSERT_EQ(presenter.shown().size(), 1);
    const auto box = presenter.last();
    EXPECT_EQ(box.caption, QStringLiteral("Bilgi"));
    EXPECT_EQ(
        box.text,
        U("Uyumsuz firebird sürümü : \r\nKullanılan Sürüm : 2.5\r\nGerekli Sürüm : 3.0.x.xxxx veya üstü"));
    EXPECT_EQ(box.buttons, QList<int>{platform::ui::mrOk});
    ASSERT_EQ(opener.requests.size(), 1);
    EXPECT_EQ(opener.requests.first().path, note.fileName());
}

TEST_F(CheckFirebirdClientTest, WithoutTheNoteNothingIsOpened)
{
    // Version 0.0 leaves the place for the version in use blank instead of printing zeros. The box
    // still appears, but the folder holds no note to open.
    EXPECT_FALSE(CheckFirebirdClient({0, 0}));
    EXPECT_TRUE(presenter.last().text.contains(U("Kullanılan Sürüm : \r\n")));
    EXPECT_TRUE(opener.requests.isEmpty());
}

// Prepares a form of known size and three actions: one enabled, one disabled, one disabled and
// hidden. They show whether a wait gives back the earlier state of an action instead of simply
// enabling it.
class WaitPanelTest : public WidgetTest {
  protected:
    void SetUp() override
    {
        form.resize(800, 600);
        enabledAction.setObjectName(QStringLiteral("enabled"));
        disabledAction.setEnabled(false);
        hiddenAction.setEnabled(false);
        hiddenAction.setVisible(false);
        actions = {&enabledAction, &disabledAction, &hiddenAction};
    }

    // Looked up afresh on each call, because the panel comes and goes with the wait; null means
    // that none is there.
    QWidget* panel() const { return form.findChild<QWidget*>(QStringLiteral("PanelFILTRE")); }

    QDialog form;
    // The actions have no parent, so the fixture alone destroys them and the form does not try to
    // delete them as well.
    QAction enabledAction{nullptr};
    QAction disabledAction{nullptr};
    QAction hiddenAction{nullptr};
    QList<QAction*> actions;
};

TEST_F(WaitPanelTest, AppearsCentredDisablesAndGoesAway)
{
    ShowWaitPanel(&form, actions);
    QWidget* p = panel();
    ASSERT_NE(p, nullptr);
    // This checked cast is what justifies the plain static_cast to the panel class a few lines
    // below.
    EXPECT_TRUE(qobject_cast<TPanelFiltreA*>(p));
    // Centred in the 800 by 600 form: (800 - 300) / 2 = 250 across and (600 - 74) / 2 = 263 down.
    EXPECT_EQ(p->geometry(), QRect(250, 263, 300, 74));
    EXPECT_FALSE(p->isHidden());
    EXPECT_EQ(static_cast<TPanelFiltreA*>(p)->etiket()->text(), U("Lütfen Bekleyiniz..."));
    EXPECT_FALSE(form.isEnabled());
    EXPECT_FALSE(enabledAction.isEnabled());

    HideWaitPanel(&form, actions);
    // The panel must be gone when the call returns, not merely marked for later deletion;
    // otherwise it would still be found by its name.
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(form.isEnabled());
    // Exactly the actions that were enabled before are enabled again.
    EXPECT_TRUE(enabledAction.isEnabled());
    EXPECT_FALSE(disabledAction.isEnabled());
    EXPECT_FALSE(hiddenAction.isEnabled());
}

TEST_F(WaitPanelTest, SecondShowKeepsOnePanelAndTheFirstText)
{
    ShowWaitPanel(&form, {}, QStringLiteral("Sorgu"));
    ShowWaitPanel(&form, {}, QStringLiteral("Yeniden"));
    EXPECT_EQ(form.findChildren<QWidget*>(QStringLiteral("PanelFILTRE")).size(), 1);
    EXPECT_EQ(static_cast<TPanelFiltreA*>(panel())->etiket()->text(), QStringLiteral("Sorgu"));
    // Shows are not counted: one hide ends the wait even after two of them.
    HideWaitPanel(&form);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(WaitPanelTest, SecondShowWithTheSameActionsStillRestoresThem)
{
    ShowWaitPanel(&form, actions);
    // By now the first show has disabled the actions. Were their states saved again here, the
    // enabled action would be noted as disabled and never come back.
    ShowWaitPanel(&form, actions);
    EXPECT_FALSE(enabledAction.isEnabled());
    HideWaitPanel(&form, actions);
    EXPECT_TRUE(enabledAction.isEnabled());
    EXPECT_FALSE(disabledAction.isEnabled());
    EXPECT_FALSE(hiddenAction.isEnabled());

    // The next panel saves the states afresh.
    enabledAction.setEnabled(false);
    disabledAction.setEnabled(true);
    // The states are now swapped. Values left over from the first wait would bring back the wrong
    // action.
    ShowWaitPanel(&form, actions);
    EXPECT_FALSE(disabledAction.isEnabled());
    HideWaitPanel(&form, actions);
    EXPECT_FALSE(enabledAction.isEnabled());
    EXPECT_TRUE(disabledAction.isEnabled());
}

// The widgets painted while it lives, by name, as often as painted.
class PaintRecorder : public QObject {
  public:
    // A filter on the application object sees the events of the other objects too, so one recorder
    // covers the whole form.
    PaintRecorder() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }
    QStringList painted;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted << o->objectName();
        // False lets the event travel on to its receiver; returning true would suppress the very
        // painting that is being counted.
        return false;
    }
};

// The panel paints at once, while the rest of the form is painted once, when
// the wait is over: not greyed out in between, which cost a list more than its query.
TEST_F(WaitPanelTest, ThePanelPaintsAtOnceAndTheFormOnlyAfterTheWait)
{
    QWidget control(&form);
    control.setObjectName(QStringLiteral("control"));
    // Lies clear of the centred panel, whose area starts at 250, 263, so the panel appearing or
    // vanishing does not by itself uncover the control.
    control.setGeometry(10, 10, 200, 100);
    form.show();
    // The first painting of a new window has to be over before recording starts, or it would be
    // counted as part of the wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();

    auto kayit = std::make_unique<PaintRecorder>();
    ShowWaitPanel(&form, actions);
    // The test runs no event loop between the call and this check, so the panel must have been
    // painted inside ShowWaitPanel itself.
    EXPECT_TRUE(kayit->painted.contains(QStringLiteral("PanelFILTRE"))) << kayit->painted.join(u',').toStdString();
    EXPECT_FALSE(kayit->painted.contains(QStringLiteral("control")));
    EXPECT_FALSE(form.isEnabled());

    // A fresh recorder starts with an empty list, which separates the paints of hiding from those
    // of showing.
    kayit = std::make_unique<PaintRecorder>();
    HideWaitPanel(&form, actions);
    EXPECT_TRUE(form.isEnabled());
    // Exactly one: none would mean the form is still waiting for its repaint when the call
    // returns, and two that it was painted once too often.
    EXPECT_EQ(kayit->painted.count(QStringLiteral("control")), 1);
}

// --- the picture viewer

class ShowPictureTest : public WidgetTest {
  protected:
    // The picture the viewer showed and the viewer's size.
    struct Shown {
        QSize picture;
        QSize viewer;
        QColor bottomRight;
    };

    // Opens the viewer and measures it from within the scripted answer, while its widgets exist,
    // then closes it as cancelled.
    Shown show(const QPixmap& picture)
    {
        Shown shown;
        presenter.answerModal([&](QDialog& d) {
            const QLabel* label = d.findChild<QLabel*>();
            // Without a label the sizes keep their invalid defaults, so the caller's comparisons
            // fail instead of the test crashing.
            if (label) {
                const QPixmap p = label->pixmap();
                shown.picture = p.size();
                shown.bottomRight = p.toImage().pixelColor(p.width() - 1, p.height() - 1);
            }
            shown.viewer = d.size();
            return int(platform::ui::mrCancel);
        });
        kurs::ui::ShowPicture(picture, QStringLiteral("Resim"));
        return shown;
    }

    // A white picture with a red corner at its bottom right.
    static QPixmap picture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        // A tenth of the longer side: 20 pixels for a 200 by 120 picture. The red square has to
        // fit inside the shorter side, so pictures longer than ten to one cannot be built this
        // way.
        const int corner = std::max(width, height) / 10;
        for (int y = height - corner; y < height; ++y)
            for (int x = width - corner; x < width; ++x)
                image.setPixelColor(x, y, Qt::red);
        return QPixmap::fromImage(image);
    }

    // The part of the screen left over by task bars and the like, which is what the viewer has to
    // fit into.
    QSize workArea() const { return QGuiApplication::primaryScreen()->availableGeometry().size(); }
};

TEST_F(ShowPictureTest, ALargePictureIsMadeSmallerWholeAndInProportion)
{
    // The cases are derived from the actual screen, so they hold at whatever resolution the tests
    // run.
    const QSize area = workArea();
    struct Case {
        QSize size;
        QSize expected; // within a pixel
    };
    // For an area of 900 by 600 the first picture is 2700 by 1200 and shrinks by three to 900 by
    // 400; the second is 900 by 2400 and shrinks by four to 225 by 600.
    const Case cases[] = {
        // three times as wide and twice as high as the area: the width decides
        {QSize(area.width() * 3, area.height() * 2), QSize(area.width(), area.height() * 2 / 3)},
        // as wide as the area and four times as high: the height decides
        {QSize(area.width(), area.height() * 4), QSize(area.width() / 4, area.height())},
    };
    for (const Case& c : cases) {
        const Shown shown = show(picture(c.size.width(), c.size.height()));
        // One pixel of leeway, since the expected sizes come from whole-number division while the
        // scaling may round.
        EXPECT_NEAR(shown.picture.width(), c.expected.width(), 1) << c.size.width() << "x" << c.size.height();
        EXPECT_NEAR(shown.picture.height(), c.expected.height(), 1)
            << c.size.width() << "x" << c.size.height();
        // Here there is no leeway: one pixel beyond the area would pass the check above but no
        // longer fit the screen.
        EXPECT_LE(shown.picture.width(), area.width());
        EXPECT_LE(shown.picture.height(), area.height());
        // The corner is still there: nothing was cut off.
        EXPECT_EQ(shown.bottomRight, QColor(Qt::red));
        EXPECT_LE(shown.viewer.width(), area.width());
        EXPECT_LE(shown.viewer.height(), area.height());
    }
}

TEST_F(ShowPictureTest, ASmallPictureKeepsItsSize)
{
    const Shown shown = show(picture(200, 120));
    EXPECT_EQ(shown.picture, QSize(200, 120));
    EXPECT_EQ(shown.bottomRight, QColor(Qt::red));
    // The picture is not enlarged, but the viewer does not shrink to it either: for 200 by 120 it
    // opens at 300 by 300.
    EXPECT_EQ(shown.viewer, QSize(300, 300));
}

TEST_F(WidgetTest, LoadDataSetShortcutsByLowerCaseName)
{
    QAction post(nullptr), refresh(nullptr), other(nullptr);
    post.setObjectName(QStringLiteral("DSPost"));
    refresh.setObjectName(QStringLiteral("dsRefresh"));
    refresh.setShortcut(QKeySequence(Qt::Key_F5));
    other.setObjectName(QStringLiteral("Yazdir"));
    other.setShortcut(QKeySequence(Qt::Key_F9));
    kurs::data::LoadDataSetShortcuts({&post, &refresh, &other});
    // "DSPost" is recognised despite its capitals, because names are compared in lower case.
    EXPECT_EQ(post.shortcut(), QKeySequence(Qt::ALT | Qt::Key_F2));
    // A known action can also lose its key: the F5 set above is removed, while an action with an
    // unknown name keeps its F9.
    EXPECT_TRUE(refresh.shortcut().isEmpty());
    EXPECT_EQ(other.shortcut(), QKeySequence(Qt::Key_F9));
}

// --- SQL on a real database

class RoutinesOnDatabase : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The scratch object owns the database; Db merely points to it and is valid as long as the
        // fixture lives.
        Db = &scratch.create();
        platform::db::Transaction tr(*Db);
        platform::db::Statement st(tr);
        st.setSql(QStringLiteral("CREATE TABLE T (K INTEGER, AD VARCHAR(20), TUTAR NUMERIC(15,2))"));
        st.execute();
        // Firebird makes a new table usable for inserts only after the commit that creates it, so
        // this cannot be merged with the commit below.
        tr.commit();
        st.setSql(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"));
        // The second row has an empty amount, stored as NULL; the tests for default values and for
        // counting rely on it.
        const QList<QVariantList> rows = {
            {1, U("Çınar"), 10.5}, {2, QStringLiteral("Ali"), QVariant()}, {3, QStringLiteral("Veli"), 2.25}};
        for (const QVariantList& r : rows) {
            for (int i = 0; i < 3; ++i)
                st.setParam(i, r.at(i));
            st.execute();
        }
        // Without this commit the rows would stay invisible to the separate transaction that each
        // test opens.
        tr.commit();
    }

    platform::db::testing::ScratchDatabase scratch;
    platform::db::Database* Db = nullptr;
};

TEST_F(RoutinesOnDatabase, SqlDegerAlReadsOneValue)
{
    platform::db::Transaction tr(*Db);
    EXPECT_EQ(SqlDegerAl(tr, QStringLiteral("SELECT AD FROM T WHERE K = 1"), true, false, 0).toString(),
              U("Çınar"));
    // The row exists but its amount is NULL, so the default passed last, 7, is returned.
    EXPECT_EQ(SqlDegerAl(tr, QStringLiteral("SELECT TUTAR FROM T WHERE K = 2"), true, false, 7).toInt(), 7);
    EXPECT_EQ(SqlDegerAl(tr, QStringLiteral("SELECT MAX(K) FROM T"), true, true, 0).toInt(), 3);
    EXPECT_TRUE(tr.isActive()); // committed retaining
    // No matching row also leads to the default, so a caller cannot tell it from a NULL value.
    EXPECT_EQ(SqlDegerAl(tr, QStringLiteral("SELECT K FROM T WHERE K = 99"), true, false, -5).toInt(), -5);
    // A statement that the server rejects throws; the default does not cover up a wrong column
    // name.
    EXPECT_ANY_THROW(SqlDegerAl(tr, QStringLiteral("SELECT NOPE FROM T"), true, false, 0));
}

TEST_F(RoutinesOnDatabase, RecordCountOfWithAndWithoutCondition)
{
    platform::db::Transaction tr(*Db);
    EXPECT_EQ(RecordCountOf(tr, QStringLiteral("T"), QStringLiteral("*")), 3);
    EXPECT_FALSE(tr.isActive()); // started here, so committed here
    // Counting a column skips its NULLs: rows 2 and 3 meet the condition, but only row 3 has an
    // amount.
    EXPECT_EQ(RecordCountOf(tr, QStringLiteral("T"), QStringLiteral("TUTAR"), QStringLiteral("K > 1")), 1);
    // A failing count, here on a missing table, is reported as -1 and not by an exception, which
    // keeps it apart from 0 for an empty table.
    EXPECT_EQ(RecordCountOf(tr, QStringLiteral("YOK"), QStringLiteral("*")), -1);
}

TEST_F(RoutinesOnDatabase, ReopenDataSetOrdersATableByItsFirstFieldUnlessToldOtherwise)
{
    platform::db::Transaction tr(*Db);
    platform::db::DataSet tablo(tr);
    // Having a table name is what makes ReopenDataSet add an order by the first field, K; the data
    // set further down has none and gets no ORDER BY.
    tablo.setTableName(QStringLiteral("T"));
    EXPECT_TRUE(ReopenDataSet(tablo, QStringLiteral("T")));
    EXPECT_EQ(tablo.sql(), (QStringList{QStringLiteral("SELECT * FROM T"), QStringLiteral("ORDER BY K")}));
    EXPECT_EQ(tablo.fieldValue(QStringLiteral("K")).toInt(), 1);

    EXPECT_TRUE(
        ReopenDataSet(tablo, QStringLiteral("T"), QStringLiteral("K > 1"), QStringLiteral("AD DESC")));
    EXPECT_EQ(tablo.sql().last(), QStringLiteral("ORDER BY AD DESC"));
    // Of the two rows with K above 1, "Veli" comes before "Ali" in descending order.
    EXPECT_EQ(tablo.fieldValue(QStringLiteral("AD")).toString(), QStringLiteral("Veli"));
    // False means that no row was found, not that opening failed: the data set is open afterwards.
    EXPECT_FALSE(ReopenDataSet(tablo, QStringLiteral("T"), QStringLiteral("K > 9")));
    EXPECT_TRUE(tablo.isActive());

    platform::db::DataSet sorgu(tr); // a plain query keeps the server's order
    EXPECT_TRUE(ReopenDataSet(sorgu, QStringLiteral("T"), QStringLiteral("K = 2")));
    EXPECT_EQ(sorgu.sql(), (QStringList{QStringLiteral("SELECT * FROM T"), QStringLiteral("WHERE K = 2")}));
}

TEST_F(RoutinesOnDatabase, FillComboBoxesAndServerTime)
{
    // This fixture does not come from the widget one, so the application has to be created here
    // before the combo box.
    platform::ui::testing::testApplication();
    platform::db::Transaction tr(*Db);
    QComboBox combo;
    combo.addItem(QStringLiteral("eski"));
    QStringList keys;
    // The old entry is cleared, the first column supplies the texts and the second the keys. With
    // the flag set, a blank entry goes first in both lists, so an item's index also finds its key:
    // three rows give four entries.
    kurs::ui::FillComboBoxes(tr, QStringLiteral("SELECT AD, K FROM T ORDER BY K"), {&combo}, true, &keys);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), QStringLiteral(" "));
    EXPECT_EQ(combo.itemText(1), U("Çınar"));
    EXPECT_EQ(keys, (QStringList{QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("2"),
                                 QStringLiteral("3")}));

    // A minute on either side allows for clocks that differ a little between server and test.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    const QDateTime t = kurs::data::ServerTime(tr);
    EXPECT_TRUE(t.isValid());
    EXPECT_GT(t, before);
    EXPECT_LT(t, QDateTime::currentDateTime().addSecs(60));
}

} // namespace

namespace {

TEST(GetProductVersion, FromTheLibraryFileName)
{
    const QString client = QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2");
    // Where the library is not at this path the test is skipped, as there is no real file whose
    // version could be read.
    if (!QFileInfo::exists(client))
        GTEST_SKIP() << "no client library at " << client.toStdString();
    EXPECT_TRUE(GetProductVersion(client).startsWith(QStringLiteral("3.0.")));
    // For a file that does not exist the result is an empty string, not an exception.
    EXPECT_EQ(GetProductVersion(QStringLiteral("/yok/libyok.so.1")), QString());
}

// Adds nothing to its base; it borrows the temporary folder and the recording opener under a test
// suite name of its own.
class DosyaAcTest : public CheckFirebirdClientTest {};

TEST_F(DosyaAcTest, OpensAnExistingFileOrTellsWhy)
{
    const QString path = root.filePath(QStringLiteral("rapor.pdf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // For an existing file the path goes to the opener unchanged and no box appears.
    DosyaAc(2, path);
    ASSERT_EQ(opener.requests.size(), 1);
    EXPECT_EQ(opener.requests.first().path, path);
    EXPECT_TRUE(presenter.shown().isEmpty());

    // When the file is missing, the first argument chooses the advice after the common first line:
    // 1 explains where to get the program, 2 asks to check the path, 3 refers to the dealer.
    DosyaAc(1, QStringLiteral("telkavo"));
    EXPECT_EQ(
        presenter.last().text,
        U("telkavo dosyası bulunamadı...\r\nBu programı internet sitemizdeki Araçlar bölümünden veya\r\n"
          "VORTELAN CD sindeki VN_ARAC klasöründen kurabilirsiniz..."));
    DosyaAc(2, QStringLiteral("x"));
    EXPECT_EQ(presenter.last().text,
              U("x dosyası bulunamadı...\r\nYolun doğruluğunu kontrol edip yeniden deneyiniz.."));
    DosyaAc(3, QStringLiteral("x"));
    EXPECT_EQ(presenter.last().text, U("x dosyası bulunamadı...\r\nYetkili satıcınızla irtibat kurunuz..."));
    const auto before = presenter.shown().size();
    // Kind 4 has no text, so a missing file passes without a box.
    DosyaAc(4, QStringLiteral("x"));
    EXPECT_EQ(presenter.shown().size(), before);
    // Still the single request from the existing file: none of the missing ones reached the
    // opener.
    EXPECT_EQ(opener.requests.size(), 1);
}

} // namespace
