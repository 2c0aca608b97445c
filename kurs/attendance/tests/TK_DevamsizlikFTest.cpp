/*
 * Exercises the attendance form, where a day is chosen and a student's absences of it are added,
 * changed or replaced. Each test seeds a scratch database, opens the form over the global module
 * D_Genel, and prepares answers for the dialogs in the order they will be asked. What was saved is
 * read back through separate transactions, so a change still pending in the form does not pass for
 * a saved one. A second connection plays another workstation where locks matter. Showing the form
 * chooses today, so tests that show it set their day again.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QtTest/QTest>
#include "kurs/components/buttons/VnWinButton.h"

#include <memory>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>

#include "kurs/attendance/TK_DevamsizlikF.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/testing/IzgaraHucresi.h"
#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::data::D_Genel;
using platform::db::testing::Engine;

namespace {

using platform::text::U;

// The chosen day of every case, and the seeded rows around it:
// student 1 has three lessons that day (and one the next day) and one absence
// of the first; student 2 two lessons and an absence of each; student 3 two
// lessons and none; student 4 no lesson that day but an absence of a lesson
// dated on another day.
const QDate kGun(2026, 3, 2);

// The class names are spelled in three ways for the Turkish filter. Lesson 41 is dated 23 February
// while its absence 401 lies on 2 March, so student 4 has an absence on a day without a lesson.
// The generator stands at 500, which makes 501 the first key the form gives out and keeps it clear
// of the seeded ones.
const char* const kSatirlar[] = {
    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI, ISLEMLERIBITTI, KAYDISILINDI) VALUES "
    "(1, 'Ayşe', 'Kaya', 'İşletme', '0', '0')",
    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI, ISLEMLERIBITTI, KAYDISILINDI) VALUES "
    "(2, 'Ali', 'Demir', 'Muhasebe', '0', '0')",
    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI, ISLEMLERIBITTI, KAYDISILINDI) VALUES "
    "(3, 'Can', 'Öz', 'İŞLETME 2', '0', '0')",
    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI, ISLEMLERIBITTI, KAYDISILINDI) VALUES "
    "(4, 'Ece', 'Ak', 'isletme', '0', '0')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI, BASLAMASAATI, GUNU) VALUES "
    "(11, 1, 'Fizik', '2026-03-02', '09:00', 1)",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI, BASLAMASAATI, GUNU) VALUES "
    "(12, 1, 'Kimya', '2026-03-02', '10:00', 1)",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI, BASLAMASAATI, GUNU) VALUES "
    "(13, 1, 'Biyoloji', '2026-03-02', '11:00', 1)",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI, BASLAMASAATI, GUNU) VALUES "
    "(14, 1, 'Tarih', '2026-03-03', '09:00', 2)",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI, BASLAMASAATI) VALUES "
    "(21, 2, 'Fizik', '2026-03-02', '09:00')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI, BASLAMASAATI) VALUES "
    "(22, 2, 'Kimya', '2026-03-02', '10:00')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI, BASLAMASAATI) VALUES "
    "(31, 3, 'Fizik', '2026-03-02', '09:00')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI, BASLAMASAATI) VALUES "
    "(32, 3, 'Kimya', '2026-03-02', '10:00')",
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI, BASLAMASAATI) VALUES "
    "(41, 4, 'Tarih', '2026-02-23', '09:00')",
    "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, DEVAM_DURUMU) VALUES "
    "(101, 1, 11, '2026-03-02', 0)",
    "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, DEVAM_DURUMU) VALUES "
    "(201, 2, 21, '2026-03-02', 2)",
    "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, DEVAM_DURUMU) VALUES "
    "(202, 2, 22, '2026-03-02', 2)",
    "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, DEVAM_DURUMU) VALUES "
    "(401, 4, 41, '2026-03-02', 3)",
    "SET GENERATOR DEVAMSIZLIK_GEN TO 500",
};

// Holds one database, module and form for each test, with helpers that look at the database from
// outside the form.
class DevamsizlikFormu : public ::testing::Test {
  public:
    DevamsizlikFormu() : scratch{Engine::Embedded, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        platform::ui::testing::testApplication();
        // Clears what an earlier test left in the process-wide context, such as its login.
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::testing::createTestMainDatabase(scratch);
        QStringList komutlar;
        for (const char* s : kSatirlar)
            komutlar << U(s);
        // The seeds are committed on a connection that closes with the call, before the module
        // opens its own.
        calistir(komutlar);
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // Must come before the form is built, since the form shows and edits the module's absence
        // data set.
        D_Genel = modul.get();
        modul->Varsayilan();
        form = std::make_unique<kurs::attendance::TK_DevamsizlikF>();
        // Without this the form would stand on another day than the one the seeds are built
        // around.
        form->setSecilenGun(kGun);
    }

    // The form goes first because it uses the module, and the global pointer is emptied before the
    // module it points to is freed.
    void TearDown() override
    {
        form.reset();
        D_Genel = nullptr;
        modul.reset();
    }

    // Runs the statements on a connection of its own and commits them together; if one throws,
    // none of them is kept. Tests also use it while the form is open, to act from outside.
    void calistir(const QStringList& komutlar)
    {
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db);
        for (const QString& sql : komutlar) {
            platform::db::Statement q(tr);
            // The values are already in the text, so it is not searched for parameters. The colon
            // in '09:00' is then an ordinary character.
            q.setParamCheck(false);
            q.setSql(sql);
            q.execute();
        }
        tr.commit();
    }

    // "KEY/BLOGRDERSKODU/DEVAM_DURUMU/MAZERET" of the student's absences, by lesson.
    QStringList devamsizliklar(qint64 ogrenci)
    {
        // A new transaction sees what has been committed. An excuse still being typed into the
        // form is missing here, which the tests use to tell pending from saved. An absence without
        // an excuse ends in a bare slash, as in "101/11/0/".
        platform::db::Transaction tr(modul->Kurs_DB.database());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("SELECT BLDEVAMKODU, BLOGRDERSKODU, DEVAM_DURUMU, COALESCE(MAZERET, '') FROM "
                                "DEVAMSIZLIK WHERE BLOGRKODU = %1 ORDER BY BLOGRDERSKODU")
                     .arg(ogrenci));
        q.execute();
        QStringList satirlar;
        while (q.fetch())
            satirlar << QStringLiteral("%1/%2/%3/%4")
                            .arg(q.value(0).toLongLong())
                            .arg(q.value(1).toLongLong())
                            .arg(q.value(2).toInt())
                            .arg(q.value(3).toString());
        return satirlar;
    }

    // Gives the first column of the first row, or an invalid QVariant when the query finds no row.
    QVariant deger(const QString& sql)
    {
        platform::db::Transaction tr(modul->Kurs_DB.database());
        platform::db::Statement q(tr);
        q.setSql(sql);
        q.execute();
        return q.fetch() ? q.value(0) : QVariant();
    }

    // Whether another workstation meets a lock when it changes the absence.
    bool satirKilitli(qint64 anahtar)
    {
        // The attempt needs its own connection and transaction, because a transaction does not
        // conflict with its own lock.
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db);
        platform::db::Statement q(tr);
        q.setSql(
            QStringLiteral("UPDATE DEVAMSIZLIK SET MAZERET = 'baska' WHERE BLDEVAMKODU = %1").arg(anahtar));
        try {
            q.execute();
        } catch (const platform::db::DbError& e) {
            // A lock held elsewhere is the one error that answers true.
            return e.isLockConflict();
        }
        return false; // rolled back with the transaction
    }

    // Filters first and then looks for the student, so it also works on a form that has listed
    // nothing yet. The move loads the student's lessons and absences for the chosen day.
    void ogrenciyeGit(qint64 anahtar)
    {
        form->Filtrele();
        ASSERT_TRUE(form->Ogrenci_Q->locate(QStringLiteral("BLOGRKODU"), anahtar));
    }

    // Reads the column as displayed, row by row through the index, so calculated texts such as the
    // day's state are included.
    QStringList sutun(platform::db::DataSet& ds, const char* alan)
    {
        QStringList degerler;
        for (int i = 0; i < ds.displayRowCount(); ++i)
            degerler << ds.displayText(i, ds.field(QLatin1String(alan))->index());
        return degerler;
    }

    // Delivers the key straight to the widget; no focus is needed and the effect is there on
    // return.
    void tus(QWidget* hedef, int tus)
    {
        QKeyEvent olay(QEvent::KeyPress, tus, Qt::NoModifier);
        QCoreApplication::sendEvent(hedef, &olay);
    }

    // The folder and the database are declared first and so outlive the module and the form.
    QTemporaryDir kok;
    platform::db::testing::ScratchDatabase scratch;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    std::unique_ptr<kurs::attendance::TK_DevamsizlikF> form;
};

// Student 1 misses 1 of 3 lessons, so the lesson is named. Student 2 misses 2 of 2, a full day.
// Student 3 misses none. Student 4 has no lesson that day but one absence on it, and it takes its
// name from lesson 41.
TEST_F(DevamsizlikFormu, EachListedStudentShowsTheStateOfTheChosenDay)
{
    form->Filtrele();
    EXPECT_EQ(sutun(*form->Ogrenci_Q, "DEVAM_DURUMU"),
              (QStringList{QStringLiteral("Fizik 1 Saat Gelmedi"), U("Tam Gün Gelmedi"), U("Tam Gün Geldi"),
                           QStringLiteral("Tarih 1 Saat Raporlu")}));

    // The filter button, then "?", as staff press them: every listed student counted.
    form->show();
    QTest::mouseClick(form->BtnFiltrele, Qt::LeftButton);
    QTest::mouseClick(form->BtnKayitSayisi, Qt::LeftButton);
    EXPECT_EQ(form->StatusKayitSayisi->text(), QStringLiteral("4"));
}

// Every listed student needs its state text; the statements that read them
// are prepared once for the list, not once or twice for every student.
TEST_F(DevamsizlikFormu, TheListsStateTextsAreReadByStatementsPreparedOnce)
{
    // Filtering comes before the first count, so that what it prepares itself is left out.
    form->Filtrele();
    const quint64 once = platform::db::Statement::prepareCount();
    EXPECT_EQ(sutun(*form->Ogrenci_Q, "DEVAM_DURUMU").size(), 4);
    // The counter runs for the whole process, hence the difference. Preparing anew for each of the
    // 4 students would give at least 4.
    EXPECT_LE(platform::db::Statement::prepareCount() - once, 2u);
}

// On 3 March student 1 has a lesson and no absence, and the others have neither; all four read as
// present. The texts must follow the day both ways without a new Filtrele.
TEST_F(DevamsizlikFormu, TheStateColumnFollowsTheChosenDay)
{
    form->Filtrele();
    form->setSecilenGun(kGun.addDays(1));
    EXPECT_EQ(sutun(*form->Ogrenci_Q, "DEVAM_DURUMU"),
              (QStringList{U("Tam Gün Geldi"), U("Tam Gün Geldi"), U("Tam Gün Geldi"), U("Tam Gün Geldi")}));
    form->setSecilenGun(kGun);
    EXPECT_EQ(sutun(*form->Ogrenci_Q, "DEVAM_DURUMU").value(1), U("Tam Gün Gelmedi"));
}

// "işletme" becomes "İŞLETME", which is in 'İşletme' and 'İŞLETME 2' once these are folded too.
// 'isletme' becomes "İSLETME" with a plain S and is not found.
TEST_F(DevamsizlikFormu, TheClassFilterComparesInTurkishUpperCase)
{
    form->ComboSINIFI->setEditText(U("işletme"));
    form->Filtrele();
    EXPECT_EQ(sutun(*form->Ogrenci_Q, "BLOGRKODU"), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
}

TEST_F(DevamsizlikFormu, TheDayViewShowsTheDaysLessonsOrAllOfThem)
{
    ogrenciyeGit(1);
    EXPECT_EQ(sutun(*form->Dersler_Q, "DERSADI"),
              (QStringList{QStringLiteral("Fizik"), QStringLiteral("Kimya"), QStringLiteral("Biyoloji")}));
    // GUNU is 1 for these lessons, and 2 March 2026 is a Monday.
    EXPECT_EQ(sutun(*form->Dersler_Q, "GunSTR").value(0), QStringLiteral("Pazartesi"));
    EXPECT_EQ(sutun(D_Genel->Devamsizlik_Ds, "BLDEVAMKODU"), QStringList{QStringLiteral("101")});
    form->CheckBoxTumDersler->setChecked(true);
    // The three lessons of the day and "Tarih" of the next day.
    EXPECT_EQ(form->Dersler_Q->recordCount(), 4);
    // The day moves while all lessons are shown; taking the tick away then has to load the lessons
    // of the new day, not of the old one.
    form->setSecilenGun(kGun.addDays(1));
    form->CheckBoxTumDersler->setChecked(false);
    EXPECT_EQ(sutun(*form->Dersler_Q, "DERSADI"), QStringList{QStringLiteral("Tarih")});
    EXPECT_TRUE(D_Genel->Devamsizlik_Ds.isEmpty());
}

// All three lessons of the day chosen while the first already has an absence:
// "Hayır" keeps it and adds nothing for it, "Evet" replaces it; the two
// others are added with the excuse either way.
struct DegistirmeCevabi {
    // The reply to the question about the absence already there, the third dialog of the action.
    int cevap;
    const char* fizik; // the first lesson's absence afterwards
    // GoogleTest finds this function by the type of its argument and prints the case in words
    // instead of its raw bytes.
    friend void PrintTo(const DegistirmeCevabi& c, std::ostream* os) { *os << c.cevap << ' ' << c.fizik; }
};

class DevamsizlikEkleme : public DevamsizlikFormu, public ::testing::WithParamInterface<DegistirmeCevabi> {};

// The answers are used in order: yes to starting, the excuse, then the reply for "Fizik". The two
// other lessons have no absence and raise no question.
TEST_P(DevamsizlikEkleme, AddingWhereAnAbsenceExistsAsksFirst)
{
    ogrenciyeGit(1);
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    sunucu.answerMessage(platform::ui::mrYes);
    sunucu.answerInput(QStringLiteral("hasta"));
    sunucu.answerMessage(GetParam().cevap);
    // All three lessons are marked, so one press of the button has to deal with each in turn.
    form->VNRXDBGridDersler->SelectAll();
    form->btnDevamsizlikEkleClick();

    const QStringList satirlar = devamsizliklar(1);
    ASSERT_EQ(satirlar.size(), 3) << satirlar.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(satirlar[0], QLatin1String(GetParam().fizik));
    // The key is left out of the comparison, because it depends on whether "Fizik" drew a number
    // from the generator before.
    EXPECT_TRUE(satirlar[1].endsWith(QStringLiteral("/12/0/hasta"))) << satirlar[1].toStdString();
    EXPECT_TRUE(satirlar[2].endsWith(QStringLiteral("/13/0/hasta"))) << satirlar[2].toStdString();
    ASSERT_GE(sunucu.shown().size(), 3);
    // Dialogs 0 and 1 were the starting question and the excuse, so the question about the lesson
    // is number 2.
    EXPECT_TRUE(sunucu.shown()[2].text.startsWith(U("\"Fizik\" Dersine ait devamsızlık kaydı yapılmış !")))
        << sunucu.shown()[2].text.toStdString();
    // With either reply all 3 lessons of the day end up with an absence, which the student's text
    // must show at once.
    EXPECT_EQ(form->Ogrenci_Q->fieldValue(QStringLiteral("DEVAM_DURUMU")).toString(), U("Tam Gün Gelmedi"));
    EXPECT_TRUE(form->VNRXDBGridDersler->SelectedRows().isEmpty());
}

// "Hayır" leaves row 101 with its empty excuse. "Evet" yields key 501: the old row is replaced by
// a new one and not rewritten.
INSTANTIATE_TEST_SUITE_P(HayirVeEvet, DevamsizlikEkleme,
                         ::testing::Values(DegistirmeCevabi{platform::ui::mrNo, "101/11/0/"},
                                           DegistirmeCevabi{platform::ui::mrYes, "501/11/0/hasta"}));

// A weekly lesson (no date of its own) of student 3 with all lessons shown:
// an absence goes to the day chosen on the calendar, and only an absence of
// the same enrolment on that same day counts as recorded already.
struct HaftalikDers {
    // Also becomes part of the test's name, where GoogleTest takes letters, digits and
    // underscores.
    const char* ad;
    QList<int> oncekiGunler; // days of the absences already there, from the chosen day
    int cevap;               // the answer to "recorded already", when it is asked
    // Says whether the question about an existing absence is expected; without it one message is
    // shown instead of two.
    bool sorulur;
    QStringList sonra; // "KEY/day from the chosen day/MAZERET", by day and key
    friend void PrintTo(const HaftalikDers& c, std::ostream* os) { *os << c.ad; }
};

class HaftalikDersDevamsizligi : public DevamsizlikFormu, public ::testing::WithParamInterface<HaftalikDers> {
  protected:
    // Turns dates into days from kGun, so an absence of the week before reads as -7. The order by
    // date and then key keeps the comparison stable.
    QStringList dersinDevamsizliklari()
    {
        platform::db::Transaction tr(modul->Kurs_DB.database());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("SELECT BLDEVAMKODU, DERSTARIHI, COALESCE(MAZERET, '') FROM DEVAMSIZLIK "
                                "WHERE BLOGRDERSKODU = 33 ORDER BY DERSTARIHI, BLDEVAMKODU"));
        q.execute();
        QStringList satirlar;
        while (q.fetch())
            satirlar << QStringLiteral("%1/%2/%3")
                            .arg(q.value(0).toLongLong())
                            .arg(kGun.daysTo(q.value(1).toDate()))
                            .arg(q.value(2).toString());
        return satirlar;
    }
};

// Seeds the lesson and its earlier absences, records one for the chosen day through the form, and
// compares both the questions asked and the rows left.
TEST_P(HaftalikDersDevamsizligi, IsRecordedForTheChosenDayAndMeetsOnlyThatDaysAbsence)
{
    const HaftalikDers& c = GetParam();
    QStringList komutlar{U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, BASLAMASAATI, GUNU) "
                           "VALUES (33, 3, 'Resim', '13:00', 1)")};
    // Raised before use, so the first earlier absence gets 301 and the second 302, below the 501
    // that the form will give out.
    int anahtar = 300;
    for (int gun : c.oncekiGunler)
        komutlar << QStringLiteral(
                        "INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, DERSTARIHI, "
                        "DEVAM_DURUMU, MAZERET) VALUES (%1, 3, 33, '%2', 0, 'eski')")
                        .arg(++anahtar)
                        .arg(kGun.addDays(gun).toString(Qt::ISODate));
    // Runs before the student is listed, so the form loads the added lesson and absences in the
    // ordinary way.
    calistir(komutlar);
    ogrenciyeGit(3);
    // The lesson has no date, so the view of a single day leaves it out and it could not be found
    // below.
    form->CheckBoxTumDersler->setChecked(true);
    ASSERT_TRUE(form->Dersler_Q->locate(QStringLiteral("BLOGRDERSKODU"), 33));

    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    sunucu.answerMessage(platform::ui::mrYes);
    sunucu.answerInput(QStringLiteral("hasta"));
    // Prepared in each case, even where no question should come; a question that appears wrongly
    // is then answered and counted.
    sunucu.answerMessage(c.cevap);
    form->btnDevamsizlikEkleClick();

    QStringList sorular;
    // Messages alone are counted. The box for the excuse is another kind of dialog.
    for (const auto& g : sunucu.shown(platform::ui::ScriptedDialogPresenter::Kind::Message))
        sorular << g.text;
    EXPECT_EQ(sorular.size(), c.sorulur ? 2 : 1) << sorular.join(QLatin1Char('|')).toStdString();
    // The size is tested again because a failed EXPECT above does not stop the test, and index 1
    // might not exist.
    if (c.sorulur && sorular.size() == 2) {
        EXPECT_TRUE(sorular[1].startsWith(U("\"Resim\" Dersine ait devamsızlık kaydı yapılmış !")));
    }
    EXPECT_EQ(dersinDevamsizliklari(), c.sonra);
}

// With an absence a week ago, 301 stays and 501 is added without a question. With one on the same
// day as well, "Hayır" adds nothing, while "Evet" puts 501 in the place of 302 and still leaves
// 301 alone.
INSTANTIATE_TEST_SUITE_P(
    Gunler, HaftalikDersDevamsizligi,
    ::testing::Values(HaftalikDers{"HicYok", {}, platform::ui::mrYes, false, {QStringLiteral("501/0/hasta")}},
                      HaftalikDers{"GecenHafta",
                                   {-7},
                                   platform::ui::mrNo,
                                   false,
                                   {QStringLiteral("301/-7/eski"), QStringLiteral("501/0/hasta")}},
                      HaftalikDers{"AyniGunHayir",
                                   {-7, 0},
                                   platform::ui::mrNo,
                                   true,
                                   {QStringLiteral("301/-7/eski"), QStringLiteral("302/0/eski")}},
                      HaftalikDers{"AyniGunEvet",
                                   {-7, 0},
                                   platform::ui::mrYes,
                                   true,
                                   {QStringLiteral("301/-7/eski"), QStringLiteral("501/0/hasta")}}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// Replacing the first lesson's absence ("Evet") when the new one cannot be
// saved: the old absence stays as it was, and the action stops.
struct YerineKayit {
    // Appended to the test's name as well as printed.
    const char* ad;
    const char* reddedilenYetki; // or empty
    const char* mazeret;         // the check below refuses "yasak"
    // Chooses the exception to expect: DbError from the database, or SilentAbort when a right is
    // refused.
    bool veritabaniHatasi;       // the save fails in the database rather than stopping
    friend void PrintTo(const YerineKayit& c, std::ostream* os) { *os << c.ad; }
};

class DevamsizlikDegistirme : public DevamsizlikFormu, public ::testing::WithParamInterface<YerineKayit> {};

// Replacing removes one row and adds another. Whichever half is stopped, the database must hold
// neither both rows nor none.
TEST_P(DevamsizlikDegistirme, ASaveThatCannotLandLeavesTheOldAbsence)
{
    // Refuses the one right that is named and grants the others, so a case shows the effect of a
    // single refusal.
    struct Yetkiler : kurs::data::RightsChecker {
        QString reddedilen;
        bool YetkiVarMi(const QString& key) override { return key != reddedilen; }
        bool YetkiKontrol(int, const QString& key) override { return key != reddedilen; }
    } yetkiler;
    yetkiler.reddedilen = QLatin1String(GetParam().reddedilenYetki);
    kurs::data::RightsChecker* onceki = kurs::data::setRightsChecker(&yetkiler);
    // The checker is a local object behind a global pointer. The guard puts the former one back
    // even when an ASSERT leaves the test early, and it runs before the checker is destroyed.
    const auto geriVer = qScopeGuard([onceki] { kurs::data::setRightsChecker(onceki); });
    // Makes the database itself refuse a save. IS DISTINCT FROM treats a missing excuse as
    // different from 'yasak', so the rows already there meet the rule.
    calistir({QStringLiteral("ALTER TABLE DEVAMSIZLIK ADD CONSTRAINT DEVAMSIZLIK_YASAK "
                             "CHECK (MAZERET IS DISTINCT FROM 'yasak')")});
    ogrenciyeGit(1);
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    // Agrees to start, gives the excuse, then agrees to replace: the path on which the old absence
    // is at risk.
    sunucu.answerMessage(platform::ui::mrYes);
    sunucu.answerInput(QLatin1String(GetParam().mazeret));
    sunucu.answerMessage(platform::ui::mrYes);
    if (GetParam().veritabaniHatasi)
        EXPECT_THROW(form->btnDevamsizlikEkleClick(), platform::db::DbError);
    else
        EXPECT_THROW(form->btnDevamsizlikEkleClick(), platform::db::SilentAbort);
    EXPECT_EQ(devamsizliklar(1), QStringList{QStringLiteral("101/11/0/")});
    platform::db::DataSet& devam = D_Genel->Devamsizlik_Ds;
    // The failed save may leave the new row open in the data set. Giving it up must not touch the
    // old absence either, which is why the rows are compared a second time.
    if (devam.isEditing())
        devam.cancel();
    EXPECT_EQ(devamsizliklar(1), QStringList{QStringLiteral("101/11/0/")});
}

// The first two cases refuse the right to add and the right to delete. The third passes both
// checks and fails at the save.
INSTANTIATE_TEST_SUITE_P(
    Engeller, DevamsizlikDegistirme,
    ::testing::Values(YerineKayit{"EklemeYetkisiYok", "DEVAMSIZLIK_EKLE", "hasta", false},
                      YerineKayit{"SilmeYetkisiYok", "DEVAMSIZLIK_SILME", "hasta", false},
                      YerineKayit{"KayitBasarisiz", "", "yasak", true}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// Student 1 has a single absence that day, so it is the current row without a search.
TEST_F(DevamsizlikFormu, SpaceOnTheStateColumnCyclesTheStateAndPostsIt)
{
    ogrenciyeGit(1);
    auto* grid = form->VNRXDBGrid1;
    grid->setSelectedIndex(
        grid->Columns().IndexOf(grid->Columns().ColumnByField(QStringLiteral("DEVAM_DURUMU_STR"))));
    for (int beklenen : {1, 2, 3, 0}) {
        tus(grid, Qt::Key_Space);
        // Reading through another transaction shows that each press is already saved, not just
        // displayed. The key stays 101, so the row is changed in place.
        EXPECT_EQ(devamsizliklar(1), QStringList{QStringLiteral("101/11/%1/").arg(beklenen)});
    }
}

// As the hint under the list says: a double click on the state, or Space
// while standing on it, changes it; neither opens the student's card.
TEST_F(DevamsizlikFormu, ADoubleClickOrSpaceOnTheStateChangesItAsTheHintSays)
{
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    form->resize(1100, 700);
    form->show();
    // An active window gives the application a focus widget, which the key press further down is
    // sent to.
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
    form->setSecilenGun(kGun); // showing chose today
    ogrenciyeGit(1);
    QApplication::processEvents();
    auto* grid = form->VNRXDBGrid1;
    // The view may number its columns differently from Columns(), so the index is translated. A
    // negative result would mean that the column is not on view.
    const int durum = grid->viewColumnOf(
        grid->Columns().IndexOf(grid->Columns().ColumnByField(QStringLiteral("DEVAM_DURUMU_STR"))));
    ASSERT_GE(durum, 0);
    ASSERT_GT(grid->model()->rowCount(), 0);
    // The mouse can hit only what lies inside the viewport, so the cell is brought into view
    // before its rectangle is asked for.
    static_cast<QAbstractItemView*>(grid)->scrollTo(grid->model()->index(0, durum));
    QApplication::processEvents();
    const QRect hucre = grid->visualRect(grid->model()->index(0, durum));
    ASSERT_FALSE(hucre.isEmpty());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, hucre.center());
    // The absence goes from 0 to 1 over the single and the double click together, so the single
    // click alone changes nothing.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, hucre.center());
    EXPECT_EQ(devamsizliklar(1), QStringList{QStringLiteral("101/11/1/")});
    // Sent to the focus widget, which proves that the clicks left the focus on the state.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(devamsizliklar(1), QStringList{QStringLiteral("101/11/2/")});
    EXPECT_EQ(sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Modal), 0);
}

// The student list above shows the student's state of the day in its "Devam
// Durumu" column, which the hint names too: a double click on it or Space
// there changes the student's current attendance row and opens no card; a
// double click on the name still opens the card.
TEST_F(DevamsizlikFormu, ADoubleClickOrSpaceOnTheStudentsStateChangesItAndOpensNoCard)
{
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    // Waits for the card that the name opens; if a click on the state opened one, the count below
    // would give it away.
    sunucu.answerModal([](QDialog&) { return platform::ui::mrCancel; });
    kurs::components::testing::FormuEkrandaAc(form.get());
    // Set after the form is on screen, because showing it chooses today.
    form->setSecilenGun(kGun);
    ogrenciyeGit(1);
    QApplication::processEvents();
    auto* grid = form->DBGrid1;
    // The position of student 1 in the displayed order, which is the grid row to click.
    const int satir = form->Ogrenci_Q->displayCurrentRow();
    ASSERT_TRUE(kurs::components::testing::IzgaraHucresineCiftTikla(grid, satir, QStringLiteral("DEVAM_DURUMU")));
    EXPECT_EQ(devamsizliklar(1), QStringList{QStringLiteral("101/11/1/")});
    EXPECT_EQ(sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Modal), 0);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(devamsizliklar(1), QStringList{QStringLiteral("101/11/2/")});
    EXPECT_EQ(sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Modal), 0);
    ASSERT_TRUE(kurs::components::testing::IzgaraHucresineCiftTikla(grid, satir, QStringLiteral("ADI")));
    EXPECT_EQ(sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Modal), 1);
    // The card was cancelled and the second double click was not on the state, so it stays at 2.
    EXPECT_EQ(devamsizliklar(1), QStringList{QStringLiteral("101/11/2/")});
}

// A student present all day (no absence row that day, "Tam Gün Geldi"): a
// double click on his "Devam Durumu" starts his absence of the current lesson
// at "Gelmedi", as the hint promises, without a question or a card; Space
// there then moves it on. On a day without his lessons it tells why nothing
// is started.
TEST_F(DevamsizlikFormu, ADoubleClickOnAPresentStudentsStateStartsHisAbsenceOfTheDay)
{
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    sunucu.answerModal([](QDialog&) { return platform::ui::mrCancel; });
    kurs::components::testing::FormuEkrandaAc(form.get());
    form->setSecilenGun(kGun);
    // Student 3 has two lessons that day and no absence, which the two checks below make sure of
    // before the click.
    ogrenciyeGit(3);
    QApplication::processEvents();
    auto* grid = form->DBGrid1;
    const int satir = form->Ogrenci_Q->displayCurrentRow();
    ASSERT_EQ(form->Ogrenci_Q->fieldValue(QStringLiteral("DEVAM_DURUMU")).toString(), U("Tam Gün Geldi"));
    ASSERT_TRUE(D_Genel->Devamsizlik_Ds.isEmpty());

    ASSERT_TRUE(kurs::components::testing::IzgaraHucresineCiftTikla(grid, satir, QStringLiteral("DEVAM_DURUMU")));
    // The first lesson of the day, 31, is the current one, and the new row takes key 501 and state
    // 0.
    EXPECT_EQ(devamsizliklar(3), QStringList{QStringLiteral("501/31/0/")});
    EXPECT_EQ(deger(QStringLiteral("SELECT DERSTARIHI FROM DEVAMSIZLIK WHERE BLDEVAMKODU = 501")).toDate(), kGun);
    // One of his two lessons is now missed, so the text names the lesson and not the full day.
    EXPECT_EQ(form->Ogrenci_Q->fieldValue(QStringLiteral("DEVAM_DURUMU")).toString(),
              QStringLiteral("Fizik 1 Saat Gelmedi"));
    // What follows << is evaluated when the check fails, and then there is a dialog to quote.
    EXPECT_TRUE(sunucu.shown().isEmpty()) << sunucu.last().text.toStdString();

    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(devamsizliklar(3), QStringList{QStringLiteral("501/31/1/")});

    // Student 3 has no lesson on 3 March. The double click must end in a message, and his absence
    // of the day before must keep state 1.
    form->setSecilenGun(kGun.addDays(1));
    QApplication::processEvents();
    ASSERT_TRUE(kurs::components::testing::IzgaraHucresineCiftTikla(grid, satir, QStringLiteral("DEVAM_DURUMU")));
    ASSERT_EQ(sunucu.shown().size(), 1);
    EXPECT_EQ(sunucu.shown()[0].text, kurs::attendance::kDersYokMesaji);
    EXPECT_EQ(devamsizliklar(3), QStringList{QStringLiteral("501/31/1/")});
}

// Some grids append an empty row when Down is pressed on the last one. That would leave the insert
// state or a third row, so state, count and current key are all checked.
TEST_F(DevamsizlikFormu, DownOnTheLastAbsenceRowAddsNoRow)
{
    ogrenciyeGit(2);
    platform::db::DataSet& devam = D_Genel->Devamsizlik_Ds;
    devam.last();
    tus(form->VNRXDBGrid1, Qt::Key_Down);
    EXPECT_EQ(devam.state(), platform::db::DataSetState::Browse);
    EXPECT_EQ(devam.recordCount(), 2);
    EXPECT_EQ(devam.fieldValue(QStringLiteral("BLDEVAMKODU")).toInt(), 202);
}

// Nothing has been filtered. The action ends by throwing SilentAbort after its one message, before
// the question that would normally start it.
TEST_F(DevamsizlikFormu, AddingOnAnEmptyListStopsWithTheMessage)
{
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    EXPECT_THROW(form->btnDevamsizlikEkleClick(), platform::db::SilentAbort);
    ASSERT_EQ(sunucu.shown().size(), 1);
    EXPECT_EQ(sunucu.shown()[0].text, kurs::lists::kListeBosMesaji);
}

// Student 4 has no lesson on 2 March, so the lesson view is empty although he has an absence that
// day.
TEST_F(DevamsizlikFormu, AddingWithoutListedLessonsTellsSoAndAddsNothing)
{
    ogrenciyeGit(4);
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    sunucu.answerMessage(platform::ui::mrYes);
    // The excuse box returns no text. The action goes on all the same and reaches its third
    // dialog.
    sunucu.answerInput(std::nullopt);
    form->btnDevamsizlikEkleClick();
    ASSERT_EQ(sunucu.shown().size(), 3);
    EXPECT_EQ(sunucu.shown()[2].text, kurs::attendance::kDersYokMesaji);
    // The seeded absence 401 is still the one row.
    EXPECT_EQ(devamsizliklar(4).size(), 1);
}

// No student has been listed, so there is no card to open and the single dialog must be the
// message.
TEST_F(DevamsizlikFormu, TheCardWithoutAListedStudentTellsSo)
{
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    form->KartiAc();
    ASSERT_EQ(sunucu.shown().size(), 1);
    EXPECT_EQ(sunucu.shown()[0].text, QStringLiteral("Listelenmis kayit bulunamadi..."));
}

// Closing with a pending absence change asks; Cancel keeps the form and the change.
TEST_F(DevamsizlikFormu, ClosingWithAPendingChangeAsksAndCancelKeepsTheForm)
{
    ogrenciyeGit(1);
    form->show(); // shows today
    // Brings back the day of absence 101; on the day chosen by showing the form there would be
    // nothing to edit.
    form->setSecilenGun(kGun);
    platform::db::DataSet& devam = D_Genel->Devamsizlik_Ds;
    devam.edit();
    devam.setFieldValue(QStringLiteral("MAZERET"), QStringLiteral("yol"));
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    sunucu.answerMessage(platform::ui::mrCancel);
    form->close();
    EXPECT_EQ(sunucu.shown().size(), 1);
    EXPECT_TRUE(form->isVisible());
    // After Cancel the edit is still open with the typed excuse, not saved and not dropped.
    EXPECT_EQ(devam.state(), platform::db::DataSetState::Edit);
    // The first answer has been used up, so the second attempt to close gets its own. Yes saves
    // the excuse and lets the form go.
    sunucu.answerMessage(platform::ui::mrYes);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(devamsizliklar(1), QStringList{QStringLiteral("101/11/0/yol")});
}

// A half-typed excuse meets the save question before the day view is loaded
// again: "Evet" saves it, "Hayır" drops it and frees the row, "Vazgeç" keeps
// the change and the view as they are.
struct YenidenYukleme {
    const char* ad;
    int cevap;
    bool tumDersler; // the reload comes from the tick box, not from another student
    // The row as the database holds it afterwards, in the form that devamsizliklar gives.
    const char* kayitli;
    // Also tells whether the row is still locked: it is while the data set stays in Edit.
    platform::db::DataSetState durum;
    int gosterilen; // the absence key the grid stands on after
    friend void PrintTo(const YenidenYukleme& c, std::ostream* os) { *os << c.ad; }
};

class YarimKalanDegisiklik : public DevamsizlikFormu, public ::testing::WithParamInterface<YenidenYukleme> {};

TEST_P(YarimKalanDegisiklik, TheDayViewAsksBeforeItReloads)
{
    const YenidenYukleme& c = GetParam();
    ogrenciyeGit(1);
    platform::db::DataSet& devam = D_Genel->Devamsizlik_Ds;
    devam.edit();
    devam.setFieldValue(QStringLiteral("MAZERET"), QStringLiteral("yol"));
    // Opening the edit already locks the row for others. Without this check, finding it free later
    // would prove nothing.
    ASSERT_TRUE(satirKilitli(101));
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    sunucu.answerMessage(c.cevap);
    // Two ways to reload the day view: ticking the box for all lessons, or moving to another
    // student.
    if (c.tumDersler)
        form->CheckBoxTumDersler->setChecked(true);
    else
        ASSERT_TRUE(form->Ogrenci_Q->locate(QStringLiteral("BLOGRKODU"), 2));

    EXPECT_EQ(sunucu.shown().size(), 1);
    EXPECT_EQ(devam.state(), c.durum);
    // Key 201 is the first absence of student 2, so seeing it means that the view was reloaded;
    // 101 means the same student is still shown.
    EXPECT_EQ(devam.fieldValue(QStringLiteral("BLDEVAMKODU")).toInt(), c.gosterilen);
    EXPECT_EQ(devamsizliklar(1), QStringList{QLatin1String(c.kayitli)});
    // The lock must last exactly as long as the edit, or other workstations would stay shut out of
    // a row nobody is changing.
    EXPECT_EQ(satirKilitli(101), c.durum == platform::db::DataSetState::Edit);
    // Ends the edit that "Vazgeç" left open before the fixture takes the form down.
    if (devam.isEditing())
        devam.cancel();
}

// Leaving for student 2 ends on 201 after "Evet" and "Hayır", which differ in the saved excuse.
// With the tick box the student stays the same, so the reloaded view stands on 101 again.
INSTANTIATE_TEST_SUITE_P(
    Cevaplar, YarimKalanDegisiklik,
    ::testing::Values(YenidenYukleme{"Evet", platform::ui::mrYes, false, "101/11/0/yol",
                                     platform::db::DataSetState::Browse, 201},
                      YenidenYukleme{"Hayir", platform::ui::mrNo, false, "101/11/0/",
                                     platform::db::DataSetState::Browse, 201},
                      YenidenYukleme{"HayirTumDersler", platform::ui::mrNo, true, "101/11/0/",
                                     platform::db::DataSetState::Browse, 101},
                      YenidenYukleme{"Vazgec", platform::ui::mrCancel, false, "101/11/0/",
                                     platform::db::DataSetState::Edit, 101}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// The audit page follows whether the login is the administrator, whatever the user's name.
class YetkiliSayfasi : public DevamsizlikFormu,
                       public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(YetkiliSayfasi, FollowsTheAdministratorNotTheUserName)
{
    // The login is a local object that the context points to, so it has to outlive the form.
    kurs::data::TVnKPassword giris;
    giris.IsAdmin = GetParam().second;
    giris.LoginAccepted = true;
    kurs::data::appContext().VnKPassword1 = &giris;
    kurs::data::appContext().GirisKullaniciAdi = QString::fromLatin1(GetParam().first);
    form->show();
    QCoreApplication::processEvents();
    const int sayfa = form->PageControl1->indexOf(form->TabSheetYetkili);
    // A page missing from the tabs, for which indexOf gives -1, counts as not visible, the same as
    // a hidden one.
    EXPECT_EQ(sayfa >= 0 && form->PageControl1->isTabVisible(sayfa), GetParam().second);
    form->hide();
    // The form is freed here and not in TearDown, while the login it can reach still exists;
    // TearDown then finds nothing left to free.
    form.reset();
    kurs::data::appContext().VnKPassword1 = nullptr;
}

// The name and the administrator flag are chosen so that a rule going by the name "Yetkili" would
// fail.
INSTANTIATE_TEST_SUITE_P(Girisler, YetkiliSayfasi,
                         ::testing::Values(std::pair{"Yetkili", false}, std::pair{"SYSDBA", true}));

// A picture of the form with its rows, for a reviewer's eye.
TEST_F(DevamsizlikFormu, RendersToAPicture)
{
    ogrenciyeGit(1);
    form->show();
    // A maximised window would keep the screen's size, so the state is reset before the picture's
    // size is set.
    form->setWindowState(Qt::WindowNoState);
    form->resize(1280, 900);
    QCoreApplication::processEvents();
    // The rows of student 1 lie on this day, and showing the form has moved it to today.
    form->setSecilenGun(kGun);
    form->DateDERSTARIHI->setFocus();
    QCoreApplication::processEvents();
    const QString klasor = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pictures"));
    // Creates the folder next to the test program. It also succeeds when the folder is already
    // there, so repeated runs write over the same picture.
    QDir().mkpath(klasor);
    EXPECT_TRUE(form->grab().save(QDir(klasor).filePath(QStringLiteral("K_DevamsizlikF.png"))));
    form->hide();
}

} // namespace
