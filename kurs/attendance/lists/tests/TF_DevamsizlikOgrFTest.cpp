/*
 * Drives the two attendance lists, one by student and one by lesson, over rows seeded in a scratch
 * database. Each test fills filter boxes, clicks or presses keys, then reads the outcome from a
 * data set or a label. Both forms take their absence rows from the one data set
 * D_Genel->Devamsizlik_Ds, so the Filtrele that ran last decides what it holds. The global D_Genel
 * is set before a form is built, and the forms go before the module it points to. The last tests
 * follow the Tab key through the filter pages.
 */
#include <gtest/gtest.h>
#include <QPushButton>
#include "kurs/components/buttons/VnWinButton.h"
#include <QTabBar>
#include <QTabWidget>

#include <memory>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QTest>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include "kurs/attendance/lists/TF_DevamsizlikF.h"
#include "kurs/attendance/lists/TF_DevamsizlikOgrF.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/testing/HarfYazimi.h"
#include "kurs/components/testing/IzgaraHucresi.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/enrolments/F_OgrenciDersF.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/lists/testing/SekmeSirasi.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/text/Utf8.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::attendance::TF_DevamsizlikF;
using kurs::attendance::TF_DevamsizlikOgrF;
using kurs::data::D_Genel;
using platform::db::testing::Engine;

namespace {

using platform::text::U;


// The state day, and around it: Ayşe has three lessons that day and two
// "Gelmedi" rows of one of them (and a row a week later); Ali three lessons
// and a row of each; Can one lesson and no row; Ece has finished and is not
// listed by default.
const QDate kGun(2026, 3, 2);

// The statements run in this order: students, their lessons, then the absences. The first digit of
// a lesson or absence key is its student: 21 and 201 belong to student 2. Row 103 carries 9 March
// although its lesson 12 is dated 2 March, so a test can tell the absence's date from the
// lesson's. Ali's three rows hold the states 3, 1 and 2, yet together they cover his three
// lessons.
const char* const kOgrenciSatirlari[] = {
    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) VALUES (1, 'Ayşe', 'Kaya', '0', '0')",
    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) VALUES (2, 'Ali', 'Demir', '0', '0')",
    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) VALUES (3, 'Can', 'Öz', '0', '0')",
    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) VALUES (4, 'Ece', 'Ak', '1', '0')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI) VALUES (11, 1, 'Fizik', '2026-03-02')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI) VALUES (12, 1, 'Kimya', '2026-03-02')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI) VALUES (13, 1, 'Tarih', '2026-03-02')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI) VALUES (21, 2, 'Fizik', '2026-03-02')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI) VALUES (22, 2, 'Kimya', '2026-03-02')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI) VALUES (23, 2, 'Tarih', '2026-03-02')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI) VALUES (31, 3, 'Fizik', '2026-03-02')",
    "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, DEVAM_DURUMU) VALUES "
    "(101, 1, 11, '2026-03-02', 0)",
    "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, DEVAM_DURUMU) VALUES "
    "(102, 1, 11, '2026-03-02', 0)",
    "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, DEVAM_DURUMU) VALUES "
    "(103, 1, 12, '2026-03-09', 1)",
    "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, DEVAM_DURUMU) VALUES "
    "(201, 2, 21, '2026-03-02', 3)",
    "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, DEVAM_DURUMU) VALUES "
    "(202, 2, 22, '2026-03-02', 1)",
    "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, DEVAM_DURUMU) VALUES "
    "(203, 2, 23, '2026-03-02', 2)",
};

// Gives each test a fresh database, module and student list. The state day and the sort choice are
// fixed, so that expected texts and row positions do not hang on today's date or on a default.
class OgrenciDevamFormu : public ::testing::Test {
  public:
    OgrenciDevamFormu() : scratch{Engine::Embedded, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        // Qt needs its application object before the first widget is made.
        platform::ui::testing::testApplication();
        // The application context is shared by the whole process; resetting it drops what an
        // earlier test left before the user name is put in.
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        // The install root becomes a temporary folder that is removed with the fixture, so the
        // tests do not lean on an installed copy.
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::testing::createTestMainDatabase(scratch);
        {
            // The block ends this transaction before the connection under it is detached.
            platform::db::Transaction tr(scratch.db());
            for (const char* s : kOgrenciSatirlari) {
                platform::db::Statement q(tr);
                q.setParamCheck(false);
                // U reads the literal as UTF-8. Taken as Latin-1, the ş of 'Ayşe' would arrive as
                // two wrong characters and the name checks would fail.
                q.setSql(U(s));
                q.execute();
            }
            // The module reads through a connection of its own, which sees the seeds once they are
            // committed.
            tr.commit();
        }
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        // WIN1254 is the Turkish Windows character set, so the Turkish letters of the seeds
        // survive the way to the client.
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // The global pointer borrows the module; modul stays its owner. It is set before the form
        // is built, since the form works on the module's data sets.
        D_Genel = modul.get();
        modul->Varsayilan();
        form = std::make_unique<TF_DevamsizlikOgrF>();
        form->DateDersTarihi->setDate(kGun);
        // Several tests read a student by position, such as value(0) for Ayşe, and need the order
        // 1, 2, 3.
        form->RadioGroupSIRA->setItemIndex(0);
    }

    // Takes things down in the reverse order of SetUp: the form first, because it uses the
    // module's data, then the global pointer, so that it does not point to a freed module, then
    // the module.
    void TearDown() override
    {
        form.reset();
        D_Genel = nullptr;
        modul.reset();
    }

    // Collects one column as the user would see it, one text per displayed row. It asks by row
    // index and does not step the cursor itself. With no row the field is not looked up and the
    // list is empty.
    static QStringList sutun(platform::db::DataSet& ds, const char* alan)
    {
        QStringList degerler;
        for (int i = 0; i < ds.displayRowCount(); ++i)
            degerler << ds.displayText(i, ds.field(QLatin1String(alan))->index());
        return degerler;
    }

    // Moving the student cursor is what loads that student's rows into Devamsizlik_Ds. The list
    // must have been filtered before. A failed ASSERT here ends this helper, not the test that
    // called it.
    void ogrenciyeGit(qint64 anahtar)
    {
        ASSERT_TRUE(form->Ogrenci_Q->locate(QStringLiteral("BLOGRKODU"), anahtar));
    }

    // Hands the widget a key press directly, so it needs neither focus nor an active window.
    // sendEvent returns after the key was handled, and the result can be checked on the next line.
    static void tus(QWidget* hedef, int tus)
    {
        QKeyEvent olay(QEvent::KeyPress, tus, Qt::NoModifier);
        QCoreApplication::sendEvent(hedef, &olay);
    }

    // Members are destroyed from the last to the first: form, module, database, folder. The order
    // keeps what is used alive longer than its user.
    QTemporaryDir kok;
    platform::db::testing::ScratchDatabase scratch;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    std::unique_ptr<TF_DevamsizlikOgrF> form;
};

// Ayşe has 2 absences for 3 lessons, so her lessons are spelled out; her row of 9 March does not
// count. Ali has 3 for 3, which reads as a full day whatever the single states are. Can has none
// and counts as present.
TEST_F(OgrenciDevamFormu, EachStudentShowsTheStateOfTheDayAndNoneWithoutADay)
{
    form->Filtrele();
    EXPECT_EQ(sutun(*form->Ogrenci_Q, "BLOGRKODU"),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(sutun(*form->Ogrenci_Q, "DEVAM_DURUMU"),
              (QStringList{QStringLiteral("Fizik 2 Saat Gelmedi"), U("Tam Gün Gelmedi"), U("Tam Gün Geldi")}));
    // No Filtrele follows. The three students stay listed and their texts must empty themselves
    // through the change of date alone.
    form->DateDersTarihi->setDate(kurs::lists::kBosTarih);
    EXPECT_EQ(sutun(*form->Ogrenci_Q, "DEVAM_DURUMU"), (QStringList{QString(), QString(), QString()}));

    // The filter button, then "?", as staff press them: every listed student counted.
    form->show();
    QTest::mouseClick(form->BtnFiltrele, Qt::LeftButton);
    QTest::mouseClick(form->BtnKayitSayisi, Qt::LeftButton);
    // The state day is still empty at this point, so it does not narrow the list: three students
    // are counted.
    EXPECT_EQ(form->StatusKayitSayisi->text(), QStringLiteral("3"));
}

// Filtrele leaves the first student current, so Ayşe's rows come without a move. Row 103 of 9
// March is among them: these rows obey the lesson date range, which is empty here, and not the
// state day.
TEST_F(OgrenciDevamFormu, TheRowsUnderTheListAreTheCurrentStudentsWithinTheLessonDates)
{
    form->Filtrele();
    EXPECT_EQ(sutun(D_Genel->Devamsizlik_Ds, "BLDEVAMKODU"),
              (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
    ogrenciyeGit(2);
    EXPECT_EQ(D_Genel->Devamsizlik_Ds.recordCount(), 3);
    EXPECT_EQ(sutun(D_Genel->Devamsizlik_Ds, "DEVAM_DURUMU_STR").value(0), QStringLiteral("Raporlu"));
    // DateEdit3 is the lower bound of the lesson dates. From 3 March on, rows 101 and 102 of 2
    // March drop out and 103 stays. Moving to student 1 is enough to apply it, with no new
    // Filtrele.
    form->DateEdit3->setDate(kGun.addDays(1));
    ogrenciyeGit(1);
    EXPECT_EQ(sutun(D_Genel->Devamsizlik_Ds, "BLDEVAMKODU"), QStringList{QStringLiteral("103")});
    // No student listed: no row under the list either.
    form->EditAdi->setText(QStringLiteral("Yok"));
    form->Filtrele();
    EXPECT_TRUE(D_Genel->Devamsizlik_Ds.isEmpty());
}

// Each Space moves the current absence one state on, 0 to 1 to 2 to 3 and back to 0, as long as
// the status column is the selected one.
TEST_F(OgrenciDevamFormu, SpaceOnTheStatusCyclesItAndTheStudentsStateFollows)
{
    form->Filtrele();
    // The column is looked up by its field, so the test holds if the grid's columns are put in
    // another order.
    auto* grid = form->VNRXDBGrid1;
    grid->setSelectedIndex(
        grid->Columns().IndexOf(grid->Columns().ColumnByField(QStringLiteral("DEVAM_DURUMU_STR"))));
    // Space acts on the current row. If 102 were not found, the key would change some other
    // absence, so the test stops here.
    ASSERT_TRUE(D_Genel->Devamsizlik_Ds.locate(QStringLiteral("BLDEVAMKODU"), 102));
    tus(grid, Qt::Key_Space);
    EXPECT_EQ(D_Genel->Devamsizlik_Ds.field(QStringLiteral("DEVAM_DURUMU"))->asInteger(), 1);
    // Row 101 is still "Gelmedi" and 102 is now late. The two Fizik rows therefore fall into two
    // groups of one hour each, where there was one group of two. The student's text has to be
    // worked out again after the change.
    EXPECT_EQ(sutun(*form->Ogrenci_Q, "DEVAM_DURUMU").value(0),
              U("Fizik 1 Saat Gelmedi, Fizik 1 Saat Geç Kaldı"));
    // Another column: nothing changes.
    grid->setSelectedIndex(0);
    tus(grid, Qt::Key_Space);
    EXPECT_EQ(D_Genel->Devamsizlik_Ds.field(QStringLiteral("DEVAM_DURUMU"))->asInteger(), 1);
    // Status 3 wraps to 0.
    ogrenciyeGit(2);
    // Moving to Ali loaded other absence rows, so the row has to be found again before the key.
    ASSERT_TRUE(D_Genel->Devamsizlik_Ds.locate(QStringLiteral("BLDEVAMKODU"), 201));
    grid->setSelectedIndex(
        grid->Columns().IndexOf(grid->Columns().ColumnByField(QStringLiteral("DEVAM_DURUMU_STR"))));
    tus(grid, Qt::Key_Space);
    EXPECT_EQ(D_Genel->Devamsizlik_Ds.field(QStringLiteral("DEVAM_DURUMU"))->asInteger(), 0);
}

// The boxes are filled first, so that clearing has something to do. A QDateEdit has no empty state
// of its own; emptiness is read through tarihDegeri, which gives an invalid date for it.
TEST_F(OgrenciDevamFormu, ClearingEmptiesBothDateRangesAndKeepsTheStateDay)
{
    for (QDateEdit* d : {form->DateEdit1, form->DateEdit2, form->DateEdit3, form->DateEdit4})
        d->setDate(kGun);
    form->Temizle();
    for (QDateEdit* d : {form->DateEdit1, form->DateEdit2, form->DateEdit3, form->DateEdit4})
        EXPECT_FALSE(kurs::lists::tarihDegeri(d).isValid());
    EXPECT_EQ(form->DateDersTarihi->date(), kGun);
}

// The print buttons of both lists drop the print menu of their report places,
// not the custom report menu.
TEST_F(OgrenciDevamFormu, ThePrintButtonsDropThePrintMenu)
{
    QStringList baglananlar;
    // The routine is swapped before the two lists are built, because the buttons are tied to their
    // menus during construction. The fixture's own form was built earlier and leaves no name here.
    const auto onceki = kurs::components::setMenuBaglamaRutini(
        [&baglananlar](kurs::components::PaylasilanMenu menu, QWidget* kontrol) {
            if (menu == kurs::components::PaylasilanMenu::Yazdir)
                baglananlar << kontrol->objectName();
        });
    TF_DevamsizlikOgrF ogrenci;
    TF_DevamsizlikF ders;
    // The routine in place holds a reference to the local list of names, so the former one is put
    // back before this test can end.
    kurs::components::setMenuBaglamaRutini(onceki);
    // The names stand in the order of construction, those of the student list before those of the
    // lesson list.
    EXPECT_EQ(baglananlar, (QStringList{QStringLiteral("ToolButtonYazdir"), QStringLiteral("ToolButton5"),
                                        QStringLiteral("ToolButtonYazdir")}));
}

// The lesson-based list on the same rows.
class DersDevamFormu : public OgrenciDevamFormu {
  public:
    // The base goes first, since the lesson list needs the module it provides. From here on two
    // forms live over the same absence data set.
    void SetUp() override
    {
        OgrenciDevamFormu::SetUp();
        liste = std::make_unique<TF_DevamsizlikF>();
        liste->show();
    }
    // The mirror of SetUp: the lesson list must be gone before the base frees the module.
    void TearDown() override
    {
        liste.reset();
        OgrenciDevamFormu::TearDown();
    }
    std::unique_ptr<TF_DevamsizlikF> liste;
};

// The six rows are Ayşe's three and Ali's three. Row 103 of 9 March is the newest, which puts
// Ayşe's name on top.
TEST_F(DersDevamFormu, TheDefaultListsTheUnfinishedStudentsRowsAndTheQuestionMarkCountsThem)
{
    liste->Filtrele();
    EXPECT_EQ(D_Genel->Devamsizlik_Ds.recordCount(), 6);
    liste->BtnKayitSayisi->click();
    EXPECT_EQ(liste->StatusKayitSayisi->text(), QStringLiteral("6"));
    // Newest lesson date first.
    EXPECT_EQ(sutun(D_Genel->Devamsizlik_Ds, "OGRENCI_ADSOY").value(0), U("Ayşe Kaya"));
}

TEST_F(DersDevamFormu, FiveOpensTheStudentLessonListToTransferIntoAnOpenList)
{
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    QString tur;
    bool acik = false;
    // The callback runs in place of the dialog's own loop and then closes it with Cancel. It notes
    // the list kind and the open data set at that moment, because the list kind is cleared again
    // by the time the click handler returns.
    sunucu.answerModal([&](QDialog&) {
        tur = kurs::data::appContext().ListeTuru;
        acik = D_Genel->Devamsizlik_Ds.isActive();
        return platform::ui::mrCancel;
    });
    // The button is hidden from the user, so the handler is called directly instead of through a
    // click.
    EXPECT_FALSE(liste->ToolButton2->isVisibleTo(liste.get()));
    liste->ToolButton2Click();
    EXPECT_EQ(sunucu.last().className, QStringLiteral("kurs::enrolments::TF_OgrenciDersF"));
    EXPECT_EQ(tur, QStringLiteral("DEVAMSIZLIK_AKTAR"));
    EXPECT_TRUE(acik);
    EXPECT_TRUE(kurs::data::appContext().ListeTuru.isEmpty());
}

// No Filtrele has run, so nothing is listed. Exactly one dialog may appear, the message; a
// question about the new value would make it two.
TEST_F(DersDevamFormu, ABulkChangeOnAnEmptyListOnlyTellsSo)
{
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    liste->ToolButton6Click();
    ASSERT_EQ(sunucu.shown().size(), 1);
    EXPECT_EQ(sunucu.last().text, U("Listelenmiş kayıt bulunamadı !"));
}

TEST_F(DersDevamFormu, SpaceOnTheStatusCyclesIt)
{
    liste->Filtrele();
    auto* grid = liste->DBGrid1;
    grid->setSelectedIndex(
        grid->Columns().IndexOf(grid->Columns().ColumnByField(QStringLiteral("DEVAM_DURUMU_STR"))));
    ASSERT_TRUE(D_Genel->Devamsizlik_Ds.locate(QStringLiteral("BLDEVAMKODU"), 201));
    tus(grid, Qt::Key_Space);
    // The row is found again by its key, so the check does not depend on where the cursor stands
    // after the change. State 3 has wrapped to 0.
    ASSERT_TRUE(D_Genel->Devamsizlik_Ds.locate(QStringLiteral("BLDEVAMKODU"), 201));
    EXPECT_EQ(D_Genel->Devamsizlik_Ds.field(QStringLiteral("DEVAM_DURUMU"))->asInteger(), 0);
}

// Names are folded alike on both sides, as in the student list: "josé" finds
// "José" and "éclair" itself in both attendance lists (the database's plain
// UPPER would fold the é the client leaves alone).
TEST_F(DersDevamFormu, NameFiltersFoldBothSidesByTheTurkishRule)
{
    // The change is written and committed apart from the module, before either list is filtered.
    platform::db::testing::runCommitted(scratch.params(),
                                        {U("UPDATE OGRENCI SET ADI = 'José', SOYADI = 'éclair' WHERE BLOGRKODU = 2")});
    for (const auto& [kutu, yazi] : {std::pair{"EditAdi", "josé"}, {"EditSoyadi", "éclair"}}) {
        SCOPED_TRACE(yazi);
        // Both forms name their boxes alike, so one loop can fill them by object name. The text
        // goes in through the typing helper and not through setText.
        for (QWidget* pencere : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(liste.get())}) {
            auto* edit = pencere->findChild<QLineEdit*>(QLatin1String(kutu));
            ASSERT_TRUE(edit);
            edit->clear();
            kurs::components::testing::harfleriYaz(edit, U(yazi));
        }
        form->Filtrele();
        EXPECT_EQ(sutun(*form->Ogrenci_Q, "BLOGRKODU"), QStringList{QStringLiteral("2")});
        // Each result is checked right after its own Filtrele. Student 2 appears once in the
        // student list and three times here, once for each of his absences.
        liste->Filtrele();
        EXPECT_EQ(sutun(D_Genel->Devamsizlik_Ds, "BLOGRKODU"),
                  (QStringList{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2")}));
        // Emptying the box leaves the surname as the sole filter in the second round.
        for (QWidget* pencere : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(liste.get())})
            pencere->findChild<QLineEdit*>(QLatin1String(kutu))->clear();
    }
}

// As the hint under each list says: a double click on the state, or Space
// while standing on it, changes it, and no card or other window opens. Driven
// on each list's state grid with real mouse and key events.
TEST_F(DersDevamFormu, ADoubleClickOrSpaceOnTheStateChangesItInBothListsAsTheHintSays)
{
    form->resize(1100, 700);
    form->show();
    liste->resize(1100, 700);
    for (QWidget* pencere : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(liste.get())}) {
        auto* grid = pencere == form.get() ? form->VNRXDBGrid1 : liste->DBGrid1;
        SCOPED_TRACE(pencere->objectName().toStdString());
        // A new presenter for each form starts the count of dialogs at zero. No answer is
        // prepared, as none should be asked for.
        platform::ui::ScriptedDialogPresenter sunucu;
        platform::ui::ScopedDialogPresenter kapsam(sunucu);
        pencere->raise();
        QApplication::setActiveWindow(pencere);
        // The two lists fill the same data set. Filtering inside the loop makes it hold the rows
        // of the list under test.
        if (pencere == form.get())
            form->Filtrele();
        else
            liste->Filtrele();
        // Lets the grid lay itself out, so that the cell position asked for below is the real one.
        QApplication::processEvents();
        ASSERT_GT(grid->model()->rowCount(), 0);
        const QPoint hucre = kurs::components::testing::IzgaraHucresininOrtasi(grid, 0, QStringLiteral("DEVAM_DURUMU_STR"));
        ASSERT_FALSE(hucre.isNull());
        // A single click first makes the clicked row current; the key and state read next then
        // belong to it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, hucre);
        platform::db::DataSet& devam = D_Genel->Devamsizlik_Ds;
        const qint64 satir = devam.field(QStringLiteral("BLDEVAMKODU"))->asInteger();
        const int once = devam.field(QStringLiteral("DEVAM_DURUMU"))->asInteger();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, hucre);
        ASSERT_TRUE(devam.locate(QStringLiteral("BLDEVAMKODU"), satir));
        // The remainder closes the circle: a row at 3 goes to (3 + 1) % 4 = 0.
        EXPECT_EQ(devam.field(QStringLiteral("DEVAM_DURUMU"))->asInteger(), (once + 1) % 4);
        // The key goes to whatever has the focus, as from a real keyboard, so this also shows that
        // the double click left the focus where Space works.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        ASSERT_TRUE(devam.locate(QStringLiteral("BLDEVAMKODU"), satir));
        EXPECT_EQ(devam.field(QStringLiteral("DEVAM_DURUMU"))->asInteger(), (once + 2) % 4);
        EXPECT_EQ(sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Modal), 0);
    }
}

// The student list shows each student's state of the day in its "Devam
// Durumu" column. The hint says the active student's state changes with a
// double click on it or Space: there it changes the student's current
// attendance row beneath, and opens no card. Elsewhere a double click still
// opens the card.
TEST_F(OgrenciDevamFormu, ADoubleClickOrSpaceOnTheStudentsStateChangesItAndOpensNoCard)
{
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    // Prepared for the card that the name opens at the end. The steps before it must not use it
    // up.
    sunucu.answerModal([](QDialog&) { return platform::ui::mrCancel; });
    kurs::components::testing::FormuEkrandaAc(form.get());
    form->Filtrele();
    QApplication::processEvents();
    auto* grid = form->DBGrid1;
    platform::db::DataSet& devam = D_Genel->Devamsizlik_Ds;
    ASSERT_FALSE(devam.isEmpty());
    const qint64 satir = devam.field(QStringLiteral("BLDEVAMKODU"))->asInteger();
    const int once = devam.field(QStringLiteral("DEVAM_DURUMU"))->asInteger();
    // DEVAM_DURUMU means two things here: in the student grid it is the text for the day, in the
    // absence data set the number 0 to 3. The click lands on the text and the number moves.
    ASSERT_TRUE(kurs::components::testing::IzgaraHucresineCiftTikla(grid, 0, QStringLiteral("DEVAM_DURUMU")));
    ASSERT_TRUE(devam.locate(QStringLiteral("BLDEVAMKODU"), satir));
    EXPECT_EQ(devam.field(QStringLiteral("DEVAM_DURUMU"))->asInteger(), (once + 1) % 4);
    EXPECT_EQ(sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Modal), 0);
    QTest::keyClick(grid, Qt::Key_Space);
    ASSERT_TRUE(devam.locate(QStringLiteral("BLDEVAMKODU"), satir));
    EXPECT_EQ(devam.field(QStringLiteral("DEVAM_DURUMU"))->asInteger(), (once + 2) % 4);
    EXPECT_EQ(sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Modal), 0);
    // The name still opens the card.
    ASSERT_TRUE(kurs::components::testing::IzgaraHucresineCiftTikla(grid, 0, QStringLiteral("ADI")));
    EXPECT_EQ(sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Modal), 1);
    ASSERT_TRUE(devam.locate(QStringLiteral("BLDEVAMKODU"), satir));
    // Opening and cancelling the card leaves the state two steps on.
    EXPECT_EQ(devam.field(QStringLiteral("DEVAM_DURUMU"))->asInteger(), (once + 2) % 4);
}

} // namespace

// Tab goes down the filter page's three columns.
TEST_F(OgrenciDevamFormu, TabFollowsTheFilterPagesColumns)
{
    // Tab passes over widgets that are not visible, so the form has to be shown first.
    form->show();
    // The helper gets the first box and the number of names to collect, the first included.
    EXPECT_EQ(kurs::lists::testing::sekmeSirasi(form->EditAdi, 12),
              (QStringList{"EditAdi", "EditSoyadi", "EditIsyeri", "EditOzelKod1", "EditVatrapo",
                           "ComboBolumu", "ComboSinifi", "ComboKurs", "EditOzelKod2", "EditBabaAdi",
                           "EditOzelKod3", "DateDersTarihi"}));
}

// Tab goes as the lesson list's pages lay the student's boxes out: the key
// range after "Listeden Seç", the workplace and codes after the lesson states.
TEST_F(DersDevamFormu, TabFollowsBothFilterPages)
{
    EXPECT_EQ(kurs::lists::testing::sekmeSirasi(liste->EditSoyadi, 3),
              (QStringList{"EditSoyadi", "EditVatrapo", "EditBabaAdi"}));
    EXPECT_EQ(kurs::lists::testing::sekmeSirasi(liste->Button1, 3),
              (QStringList{"Button1", "EditBLOGRKODU1", "EditBLOGRKODU2"}));
    QTabBar* sekmeler = liste->PageControl1->tabBar();
    // Boxes on a page that is not in front cannot take the focus, so the second page is brought
    // forward by a click on its tab.
    QTest::mouseClick(sekmeler, Qt::LeftButton, {}, sekmeler->tabRect(1).center());
    EXPECT_EQ(kurs::lists::testing::sekmeSirasi(liste->EditIsyeri, 5),
              (QStringList{"EditIsyeri", "EditOzelKod1", "EditOzelKod2", "EditOzelKod3", "CheckBoxSilinen"}));
}
