/*
 * Exercises the rules that fire when class codes, lessons, groups, enrolments, absences and
 * teachers are opened, edited, posted and deleted, against a scratch embedded database. Tests seed
 * rows with committed SQL, drive the data module's own data sets, then compare the stored rows,
 * the calculated fields and the messages collected by a scripted presenter. A refused post or
 * delete shows up as SilentAbort, which leaves the database as it was. Some rules depend on a form
 * being registered as open or on flags of the shared module, so tests create those forms and set
 * or clear those flags themselves. A few plain tests call the score, duration and name functions
 * directly.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QDate>
#include <QTime>

#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/rules/DevamsizlikKurallari.h"
#include "kurs/data/rules/GrupKurallari.h"
#include "kurs/data/rules/OgrenciDersKurallari.h"
#include "kurs/data/rules/OgretmenKurallari.h"
#include "kurs/data/rules/ZamanAraliklari.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/SahteForm.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/data/tests/SaatCakismaOrnekleri.h"
#include "platform/db/DbError.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/uicore/testing/GuiApplication.h"

namespace ornek = kurs::data::ornek;
using kurs::data::DersDakikasi;
using kurs::data::DevamDurumuAdi;
using kurs::data::SinavAgirliklari;
using kurs::data::SinavSonucu;
using kurs::data::ToplamSaat;
using platform::db::DataSet;
using platform::db::DataSetState;
using platform::db::SilentAbort;
using platform::db::testing::ScratchDatabase;
using platform::ui::ScriptedDialogPresenter;
using Kind = platform::ui::ScriptedDialogPresenter::Kind;

namespace {

using platform::text::U;

// Empty text gives a null QTime, which stands for no hour at all. "00:00" gives a valid midnight,
// and the tests depend on that difference, because a lesson may end at midnight but may not lack
// an end.
QTime saat(const char* hhmm)
{
    return *hhmm ? QTime::fromString(QLatin1String(hhmm), QStringLiteral("hh:mm")) : QTime();
}

// A form registered as open under its name, answering the rules as the real
// form would.
using AcikForm = kurs::data::testing::SahteForm;

// Gives each test its own database, presenter and connected module. The members are destroyed in
// reverse order of declaration, so the scratch database, declared first, outlives what is
// connected to it.
class DersKurallari : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Comes first, so that a GUI application exists before any module or form is built.
        platform::ui::testing::guiApplication();
        // The reset has to precede the user name, or it would wipe it. The name "ahmet" is what
        // the absence tests later expect in KAYDEDEN and DUZENLEYEN.
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        kurs::data::testing::createTestMainDatabase(scratch);
        // The connection that created the schema is let go here. The module then attaches through
        // its own Kurs_DB with the same parameters.
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                        kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    }
    // Drops the module while the presenter and the scratch database still exist.
    void TearDown() override { modul.reset(); }

    // Commits the statements through the scratch parameters, not through the module. A data set
    // that is already open does not show the new rows until it is opened again, so tests seed
    // first and open afterwards.
    void calistir(const QStringList& statements)
    {
        platform::db::testing::runCommitted(scratch.params(), statements);
    }

    // Asks the database itself instead of a data set, so a value that merely sits in an unposted
    // row does not count as stored.
    QVariant deger(const QString& sql)
    {
        return platform::db::testing::valueSeen(scratch.params(), sql);
    }

    // A NULL or a value that is no number turns into 0 through toInt, so an expected 0 does not
    // tell a stored zero from a NULL.
    int sayi(const QString& sql) { return deger(sql).toInt(); }

    // Posts the row; false when a rule stopped it (the row is then dropped).
    static bool kaydet(DataSet& ds)
    {
        // Only a rule's SilentAbort counts as a refusal. A database error is not caught here, so
        // it fails the test instead of looking like a rule that worked.
        try {
            ds.post();
            return true;
        } catch (const SilentAbort&) {
            // A rule may leave the refused row in editing or drop it itself, so the cancel is made
            // only when there is still something to cancel. Without it the next append of a
            // table-driven test would meet the old row.
            if (ds.isEditing())
                ds.cancel();
            return false;
        }
    }

    // Returns the message texts in the order shown since the last presenter.clear(). Tests that
    // loop over cases clear the presenter first, or earlier messages would be compared again.
    QStringList mesajlar() const
    {
        QStringList out;
        for (const auto& s : presenter.shown(Kind::Message))
            out << s.text;
        return out;
    }

    ScratchDatabase scratch{platform::db::testing::Engine::Embedded, QStringLiteral("KURS")};
    ScriptedDialogPresenter presenter;
    // Declared after presenter because it is built from it, and for the same reason it is
    // destroyed before it.
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<kurs::data::TD_Genel> modul;
};

// ------------------------------------------------------------ time overlap on stored rows

TEST_F(DersKurallari, TheOverlapConditionOnStoredRowsAgreesWithTheRule)
{
    DataSet& q = modul->Genel_Q;
    // The shared samples pair one lesson's hours with another's and say whether they overlap. Here
    // the second pair goes into a row and the first pair into the parameters, so the SQL form of
    // the rule is held to the same table.
    for (const auto& c : ornek::kSaatCakismaOrnekleri) {
        SCOPED_TRACE(c.neden);
        // Each round empties GRUP and stores one row, so the query can find that row or nothing.
        // An empty sample hour is written as an unquoted NULL. The two-argument arg() fills both
        // places in one pass, so inserted text is not searched for markers again.
        calistir(
            {QStringLiteral("DELETE FROM GRUP"),
             QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, BASLAMASAATI, BITISSAATI) VALUES (1, %1, %2)")
                 .arg(*c.bas2 ? QStringLiteral("'%1'").arg(QLatin1String(c.bas2)) : QStringLiteral("NULL"),
                      *c.bit2 ? QStringLiteral("'%1'").arg(QLatin1String(c.bit2)) : QStringLiteral("NULL"))});
        q.close();
        // SaatCakismaKosulu supplies a condition to append, not a whole WHERE clause. The always
        // true 1=1 gives it something to follow.
        q.setSql(QStringList{QStringLiteral("SELECT * FROM GRUP WHERE 1=1"),
                             kurs::data::SaatCakismaKosulu(QStringLiteral("BASLAMASAATI"), QStringLiteral("BITISSAATI"),
                                               QStringLiteral("BAS"), QStringLiteral("BIT"))});
        q.setParam(QStringLiteral("BAS"), kurs::data::SaatParametresi(saat(c.bas1)));
        q.setParam(QStringLiteral("BIT"), kurs::data::SaatParametresi(saat(c.bit1)));
        q.open();
        EXPECT_EQ(!q.isEmpty(), c.cakisir);
    }
}

// ------------------------------------------------------------ group clash check

TEST_F(DersKurallari, GroupClashCheckNamesTheSameGroupTheTeacherAndTheClass)
{
    calistir(
        {U("INSERT INTO GRUP (BLGRUPKODU, GRUPADI, DERSADI, OGRETMEN, SINIFADI, DERS_TARIHI, BASLAMASAATI, "
           "BITISSAATI) VALUES (7, 'G1', 'Fizik', 'Ali Işık', '9-A', '2026-12-16', '10:00', '11:00')")});
    // The three sentences are joined in a fixed order: same group, teacher, class. The first two
    // end in a line break and the class sentence, coming last, does not, so the exact text also
    // checks the order.
    const QString ayniGrup = U(" Aynı şartlarda Ders Grubu daha önceden oluşturulmuştur. BLKodu : 7\r\n");
    const QString ogretmen =
        U(" İlgili Eğitmenin aynı Gün ve Saatde girdiği ders bulunmaktadır. Eğitmen Adı : Ali Işık\r\n");
    const QString sinif =
        U(" İlgili Sınıfda aynı Gün ve Saatde bir ders kaydı zaten mevcut. Sınıf Adı : 9-A");
    const QDate gun(2026, 12, 16);
    // Hours that only touch do not clash: 09:00-10:00 ends as the stored 10:00-11:00 begins, while
    // 09:30-10:30 shares half an hour. The key tells a group from itself, which is why key 7 finds
    // nothing with identical data. The start given as 1.0 is a number and not a time, so that row
    // counts as having no hours, and a missing date likewise rules out a clash.
    const struct {
        const char *grup, *ogretmen, *sinif;
        qint64 anahtar;
        QVariant bas, bit, tarih;
        QString mesaj;
    } cases[] = {
        // The same class right before and overlapping.
        {"G2", "Veli", "9-a", 8, QTime(9, 0), QTime(10, 0), gun, {}},
        {"G2", "Veli", "9-A", 8, QTime(9, 30), QTime(10, 30), gun, sinif},
        // The same teacher, in Turkish upper case.
        {"G2", "ALİ IŞIK", "9-B", 8, QTime(10, 30), QTime(12, 0), gun, ogretmen},
        // Everything the same, also as typed in lower case.
        {"g1", "ali ışık", "9-a", 8, QTime(10, 0), QTime(11, 0), gun, ayniGrup + ogretmen + sinif},
        // Another day, the group itself, and a group without hours.
        {"G1", "Ali Işık", "9-A", 8, QTime(10, 0), QTime(11, 0), gun.addDays(7), {}},
        {"G1", "Ali Işık", "9-A", 7, QTime(10, 0), QTime(11, 0), gun, {}},
        {"G1", "Ali Işık", "9-A", 8, 1.0, QTime(11, 0), gun, {}},
        {"G1", "Ali Işık", "9-A", 8, QTime(10, 0), QTime(11, 0), QVariant(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesaj.toStdString());
        // Old text is put in first, so a check that finds no clash must also empty the message and
        // not merely leave it alone.
        modul->CakismaMesaji = QStringLiteral("eski");
        // The argument order is easy to mix up: the class comes before the teacher, and the end
        // before the start.
        const bool cakisiyor = kurs::data::GrupCakismaKontrol(*modul, U(c.grup), U("Fizik"), U(c.sinif), U(c.ogretmen),
                                                  c.anahtar, c.bit, c.bas, c.tarih);
        EXPECT_EQ(cakisiyor, !c.mesaj.isEmpty());
        EXPECT_EQ(modul->CakismaMesaji, c.mesaj);
    }
}

TEST_F(DersKurallari, ALessonNameWithAnApostropheIsComparedAsItIs)
{
    calistir(
        {U("INSERT INTO GRUP (BLGRUPKODU, GRUPADI, DERSADI, OGRETMEN, SINIFADI, DERS_TARIHI, BASLAMASAATI, "
           "BITISSAATI) VALUES (7, 'G1', 'Kur''an', 'Ali', '9-A', '2026-12-16', '10:00', '11:00')")});
    // The name is compared as a whole, with case ignored and the apostrophe as an ordinary
    // character. "kur'an" therefore equals the stored name, "Kuran" does not, and the last entry
    // is just one long name that matches nothing.
    const struct {
        const char* ders;
        bool ayniGrup;
    } cases[] = {{"Kur'an", true}, {"kur'an", true}, {"Kuran", false}, {"Kur'an' OR ''='", false}};
    for (const auto& c : cases) {
        // The teacher, class and hours clash in all four cases, since 10:30-11:00 lies inside
        // 10:00-11:00. The message is therefore never empty, and the test has to look for the
        // same-group sentence in particular.
        kurs::data::GrupCakismaKontrol(*modul, QStringLiteral("G1"), U(c.ders), QStringLiteral("9-A"),
                           QStringLiteral("Ali"), 8, QTime(11, 0), QTime(10, 30), QDate(2026, 12, 16));
        EXPECT_EQ(modul->CakismaMesaji.contains(U("Aynı şartlarda")), c.ayniGrup) << c.ders;
    }
}

// ------------------------------------------------------------ exam result

TEST(SinavSonucu, WeightedScoreAgainstThePassMark)
{
    using N = std::optional<double>;
    // The order is first exam, second exam, final, pass mark. The three weights add up to 150
    // here, so the score is a plain weighted sum that is not scaled back to 100.
    const SinavAgirliklari agirlik{30, 50, 70, 50};
    // A final of 0 counts as not taken, so there is no result until a make-up mark replaces it.
    // With a final weight of 0 there is no make-up to offer: 40 and 10 under {30, 50, 0, 50} give
    // 12 + 5 = 17, which is "Kaldı" at once and not "Bütünleme", while 40 and 90 give 12 + 45 = 57
    // and pass.
    const struct {
        SinavAgirliklari agirlik;
        N ara, ara2, fin, but;
        const char* sonuc;
    } cases[] = {
        {agirlik, 40, 40, 30, {}, "Geçti"},     // 12 + 20 + 21 = 53
        {agirlik, 20, 20, 20, {}, "Bütünleme"}, // 6 + 10 + 14 = 30
        {agirlik, 20, 20, 20, 60, "Geçti"},     // 30 - 14 + 42 = 58
        {agirlik, 20, 20, 20, 30, "Kaldı"},     // 30 - 14 + 21 = 37
        {agirlik, 20, 20, 0, {}, ""},           // no final mark, no make-up
        {agirlik, 20, 20, 0, 90, "Geçti"},      // 16 + 63 = 79
        {agirlik, {}, 90, 90, {}, ""},          // a weighted exam without a mark
        {agirlik, 90, 90, {}, {}, ""},
        {{50, 0, 0, 50}, 99, {}, {}, {}, "Geçti"}, // 49.5 rounds to 50
        {{50, 0, 0, 49}, 97, {}, {}, {}, "Kaldı"}, // 48.5 rounds to 48; no final weight
        {{30, 50, 0, 50}, 40, 10, {}, {}, "Kaldı"},
        {{30, 50, 0, 50}, 40, 90, {}, {}, "Geçti"},
    };
    for (const auto& c : cases) {
        // A missing mark is printed as -1, so a failure report tells it from a real 0.
        EXPECT_EQ(SinavSonucu(c.agirlik, {c.ara, c.ara2, c.fin, c.but}), U(c.sonuc))
            << c.ara.value_or(-1) << " " << c.ara2.value_or(-1) << " " << c.fin.value_or(-1) << " "
            << c.but.value_or(-1);
    }
}

// Every whole-mark pair and triple under the usual weights, against the score
// worked out in whole hundredths: no mark is decided by a binary rounding error.
TEST(SinavSonucu, EveryWholeMarkAgreesWithExactArithmetic)
{
    // The score in hundredths of a point, rounded to whole points, a half to the even one.
    const auto yuvarla = [](long yuzdelik) {
        // The conditional applies to the whole of the || expression. 4950 splits into 49 and 50,
        // and the odd 49 goes up to 50; 4850 splits into 48 and 50, and the even 48 stays; 4851
        // goes up to 49.
        const long tam = yuzdelik / 100, kalan = yuzdelik % 100;
        return kalan > 50 || (kalan == 50 && tam % 2 == 1) ? tam + 1 : tam;
    };
    // Each set of weights adds up to 100, so marks up to 100 give at most 10000 hundredths, far
    // within a long.
    const SinavAgirliklari agirliklar[] = {{30, 0, 70, 50}, {40, 0, 60, 50}, {45, 0, 55, 45},
                                           {20, 30, 50, 50}, {25, 25, 50, 60}, {35, 35, 30, 50}};
    int yanlis = 0;
    for (const SinavAgirliklari& a : agirliklar) {
        // Without a weight the second exam cannot change the score, so one pass is enough. That
        // keeps such a set at 10,000 combinations, against 1,000,000 for a set with two exams
        // before the final. Marks start at 1 because a final of 0 would mean no mark.
        const int ikinciSon = a.vize2 > 0 ? 100 : 1;
        for (int m1 = 1; m1 <= 100; ++m1)
            for (int m2 = 1; m2 <= ikinciSon; ++m2)
                for (int m3 = 1; m3 <= 100; ++m3) {
                    // Weight times mark is already in hundredths, so no fraction arises. Under
                    // 30/70 the marks 25 and 60 give 750 + 4200 = 4950, rounded to 50, a pass at
                    // 50. Under 45/55 the marks 94 and 4 give 4230 + 220 = 4450, rounded to the
                    // even 44, which misses a pass mark of 45.
                    const long puan = long(a.vize) * m1 + (a.vize2 > 0 ? long(a.vize2) * m2 : 0) + long(a.final) * m3;
                    const QString beklenen = yuvarla(puan) >= a.gecmeNotu ? U("Geçti") : U("Bütünleme");
                    // An unweighted second exam is passed as missing, not as 0, which also checks
                    // that it does not hold back the result. No make-up mark is given either, so a
                    // score below the pass mark must read "Bütünleme" and not "Kaldı".
                    const std::optional<double> ikinci =
                        a.vize2 > 0 ? std::optional<double>(m2) : std::optional<double>();
                    const QString sonuc = SinavSonucu(a, {double(m1), ikinci, double(m3), {}});
                    // The counter goes up only on a mismatch, because && skips its right side
                    // otherwise. The first five mismatches are reported in detail, and the total
                    // is checked after the loops, so a broken rule does not flood the log.
                    if (sonuc != beklenen && ++yanlis <= 5)
                        ADD_FAILURE() << a.vize << "/" << a.vize2 << "/" << a.final << " marks " << m1 << " " << m2
                                      << " " << m3 << ": " << sonuc.toStdString();
                }
    }
    EXPECT_EQ(yanlis, 0);
}

TEST_F(DersKurallari, AnEnrolmentStoresItsResultAndBelongsToTheCurrentStudent)
{
    // The same weights as in the table of exam results, but read from the AYAR row, since a post
    // has no other source for them here.
    calistir({QStringLiteral("INSERT INTO AYAR (BLAYARKODU, VIZEORAN, VIZEORAN_2, FINALORAN, GECMENOTU) "
                             "VALUES (1, 30, 50, 70, 50)"),
              QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (4, 'A', 'B')")});
    // The student's other detail sets are not under test; the enrolments are opened by hand.
    modul->Ogrenci_Ds.afterScroll = nullptr;
    modul->Ogrenci_Ds.open();
    DataSet& ds = modul->OgrenciDers_Ds;
    ds.setSql(QStringLiteral("SELECT * FROM OGRENCIDERS WHERE BLOGRKODU=4"));
    ds.open();
    // The test never sets BLOGRKODU. The new row has to take 4 from the student on whom Ogrenci_Ds
    // stands, or the queries below, which filter on that key, find nothing.
    ds.append();
    ds.setFieldValue(QStringLiteral("GUNU"), 2);
    // 20 in each exam gives 6 + 10 + 14 = 30, below 50 and without a make-up mark, so the post
    // itself must store "Bütünleme" in SONUC.
    for (const auto& [alan, not_] : {std::pair{"ARASINAV", 20}, {"ARASINAV_2", 20}, {"FINAL", 20}})
        ds.setFieldValue(QLatin1String(alan), not_);
    ds.post();
    EXPECT_EQ(deger(QStringLiteral("SELECT SONUC FROM OGRENCIDERS WHERE BLOGRKODU=4")).toString(),
              U("Bütünleme"));
    EXPECT_EQ(ds.field(QStringLiteral("GUNSTR"))->asString(), U("Salı"));
    ds.edit();
    // The make-up takes the place of the final: 6 + 10 + 42 = 58. Posting the edit has to work the
    // stored result out again, not keep the earlier one.
    ds.setFieldValue(QStringLiteral("BUTUNLEME"), 60);
    ds.post();
    EXPECT_EQ(deger(QStringLiteral("SELECT SONUC FROM OGRENCIDERS WHERE BLOGRKODU=4")).toString(),
              U("Geçti"));
}

// ------------------------------------------------------------ class code -> lesson -> group

TEST_F(DersKurallari, LessonsFollowTheClassCodeAndGroupsTheLesson)
{
    // Class code 1 has lessons 10 and 11, with two groups and one group. Class code 2 has no
    // lessons, which gives the case of an empty detail set.
    calistir({QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (1, 'A')"),
              QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (2, 'B')"),
              QStringLiteral("INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU) VALUES (10, 'Fizik', 1)"),
              QStringLiteral("INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU) VALUES (11, 'Kimya', 1)"),
              QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, GRUPADI, BLDERSKODU) VALUES (100, 'G1', 10)"),
              QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, GRUPADI, BLDERSKODU) VALUES (101, 'G2', 10)"),
              QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, GRUPADI, BLDERSKODU) VALUES (110, 'G3', 11)")});
    DataSet& sinif = modul->SinifKodu_Ds;
    DataSet& ders = modul->Dersler_Ds;
    DataSet& grup = modul->Grup_Ds;
    sinif.open();
    // Only the class codes were opened by hand. Opening them opens the lessons of the first code,
    // and those open the groups of the first lesson, 100 and 101.
    EXPECT_EQ(ders.recordCount(), 2);
    EXPECT_EQ(grup.recordCount(), 2);
    ders.next();
    EXPECT_EQ(grup.recordCount(), 1);
    // A class code without lessons shows no groups of another one.
    sinif.next();
    // With a saved master but no lessons, the lesson set stays open and empty, ready for a first
    // lesson. The groups have no lesson to hang on, so their set is closed.
    EXPECT_TRUE(ders.isActive());
    EXPECT_EQ(ders.recordCount(), 0);
    EXPECT_FALSE(grup.isActive());
    // A new class code or lesson has no details yet.
    sinif.first();
    sinif.append();
    // An unsaved class code closes the whole chain below it, so no lesson can be added to a master
    // that is not stored yet.
    EXPECT_FALSE(ders.isActive());
    EXPECT_FALSE(grup.isActive());
    sinif.cancel();
    // Cancelling returns to the stored class code and must open its details again; otherwise the
    // user would be left with closed lists.
    EXPECT_EQ(ders.recordCount(), 2);
    ders.append();
    EXPECT_FALSE(grup.isActive());
    ders.cancel();
    EXPECT_TRUE(grup.isActive());
}

TEST_F(DersKurallari, ClassCodesNeedAFreeCodeAndLessonsANameAndTheirMaster)
{
    // The generator starts above the seeded key, so a key over 40 proves that it was drawn from
    // the generator and did not collide.
    calistir({QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (1, 'A-1')"),
              QStringLiteral("SET GENERATOR SINIFKODU_GEN TO 40"),
              QStringLiteral("SET GENERATOR DERSLER_GEN TO 70")});
    DataSet& sinif = modul->SinifKodu_Ds;
    sinif.open();
    const struct {
        const char* kod;
        QStringList mesajlar;
        bool kaydedilir;
    } cases[] = {
        {"", {U("Sınıf kodunu girmediniz")}, false},
        {"A-1", {U("Aynı sınıf kodu daha önce kullanılmış, lütfen yeni bir kod verin.")}, false},
        {"B-1", {}, true},
    };
    for (const auto& c : cases) {
        presenter.clear();
        // The order of the cases matters: refused rows are cancelled by kaydet, while the last one
        // is saved and stays current. The edit and the lessons further down work on that row.
        sinif.append();
        sinif.setFieldValue(QStringLiteral("SKODU"), U(c.kod));
        EXPECT_EQ(kaydet(sinif), c.kaydedilir) << c.kod;
        EXPECT_EQ(mesajlar(), c.mesajlar) << c.kod;
    }
    EXPECT_GT(sayi(QStringLiteral("SELECT BLSKKODU FROM SINIFKODU WHERE SKODU='B-1'")), 40);
    // Editing a class code keeps its own code.
    sinif.edit();
    sinif.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("x"));
    EXPECT_TRUE(kaydet(sinif));

    DataSet& ders = modul->Dersler_Ds;
    ASSERT_TRUE(ders.isActive());
    presenter.clear();
    ders.append();
    // A lesson appended with nothing filled in is stopped for its missing name, with exactly one
    // message.
    EXPECT_FALSE(kaydet(ders));
    EXPECT_EQ(mesajlar(), QStringList{U("Ders adını girmediniz.")});
    ders.append();
    ders.setFieldValue(QStringLiteral("DERSADI"), QStringLiteral("Fizik"));
    EXPECT_TRUE(kaydet(ders));
    // The test set only the lesson's name. The join finds B-1 because the lesson took the key of
    // the current class code.
    EXPECT_EQ(
        deger(QStringLiteral("SELECT S.SKODU FROM DERSLER D JOIN SINIFKODU S ON S.BLSKKODU = D.BLSKKODU"))
            .toString(),
        QStringLiteral("B-1"));
}

// Codes are stored as typed; a code is taken whatever case either side was typed in,
// folded the Turkish way (i with İ, ı with I).
TEST_F(DersKurallari, AClassCodeIsTakenWhateverItsCase)
{
    calistir({QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (1, 'a1')"),
              U("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (2, 'İz')"),
              U("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (3, 'ık')"),
              QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (4, ' b1')"), // saved before trimming
              QStringLiteral("SET GENERATOR SINIFKODU_GEN TO 40")});
    DataSet& sinif = modul->SinifKodu_Ds;
    sinif.open();
    const QStringList kullanilmis{U("Aynı sınıf kodu daha önce kullanılmış, lütfen yeni bir kod verin.")};
    // Cases build on each other: "A2" is refused because "a2" was saved just before it, and "A3"
    // because " a3 " was. In Turkish folding "iz" becomes İZ and meets the stored "İz", while "Iz"
    // becomes IZ and is free. In the same way "IK" meets "ık", and "ik" becomes İK and is free.
    // "b1" is refused by the stored " b1", so blanks are ignored on the stored side too.
    const struct {
        const char* kod;
        bool kaydedilir;
    } cases[] = {
        {"a1", false}, {"A1", false}, {"iz", false}, {"İZ", false}, {"IK", false},
        {"Iz", true},  {"ik", true},  {"a2", true},  {"A2", false},
        // Blanks around a code make no other code.
        {" a1", false}, {"a2 ", false}, {"b1", false}, {" a3 ", true}, {"A3", false},
    };
    for (const auto& c : cases) {
        presenter.clear();
        sinif.append();
        sinif.setFieldValue(QStringLiteral("SKODU"), U(c.kod));
        EXPECT_EQ(kaydet(sinif), c.kaydedilir) << c.kod;
        EXPECT_EQ(mesajlar(), c.kaydedilir ? QStringList() : kullanilmis) << c.kod;
    }
    // Four seeded codes and the four accepted ones: "Iz", "ik", "a2" and "a3".
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM SINIFKODU")), 8);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM SINIFKODU WHERE SKODU = 'a3'")), 1) << "kept trimmed";
    // A code's own row is no other code, whatever case it is saved in.
    ASSERT_TRUE(sinif.locate(QStringLiteral("BLSKKODU"), 1));
    sinif.edit();
    sinif.setFieldValue(QStringLiteral("SKODU"), QStringLiteral("A1"));
    EXPECT_TRUE(kaydet(sinif));
    EXPECT_EQ(deger(QStringLiteral("SELECT SKODU FROM SINIFKODU WHERE BLSKKODU=1")).toString(),
              QStringLiteral("A1"));
}

TEST_F(DersKurallari, DeletingAClassCodeTakesItsLessonsAndGroupsUnlessEnrolmentsUseThem)
{
    QStringList satirlar;
    // Keys carry their parent: class code 1 owns lessons 10 and 11, and lesson 10 owns groups 100
    // and 101. Each class code thus makes 1 + 2 + 4 = 7 rows, the number kalan() starts from.
    for (int s : {1, 2}) {
        satirlar << QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (%1, 'S%1')").arg(s);
        for (int d : {0, 1}) {
            const int ders = s * 10 + d;
            satirlar << QStringLiteral(
                            "INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU) VALUES (%1, 'D', %2)")
                            .arg(ders)
                            .arg(s);
            for (int g : {0, 1})
                satirlar << QStringLiteral(
                                "INSERT INTO GRUP (BLGRUPKODU, GRUPADI, BLDERSKODU) VALUES (%1, 'G', %2)")
                                .arg(ders * 10 + g)
                                .arg(ders);
        }
    }
    calistir(satirlar);
    // Groups are counted by the range of lesson keys and not through a join, so groups left behind
    // after their lessons were deleted would still be counted.
    const auto kalan = [this](int s) {
        return sayi(QStringLiteral("SELECT COUNT(*) FROM SINIFKODU WHERE BLSKKODU=%1").arg(s)) +
               sayi(QStringLiteral("SELECT COUNT(*) FROM DERSLER WHERE BLSKKODU=%1").arg(s)) +
               sayi(QStringLiteral("SELECT COUNT(*) FROM GRUP WHERE BLDERSKODU BETWEEN %1 AND %2")
                        .arg(s * 10)
                        .arg(s * 10 + 9));
    };
    // Counts lessons without a class code and groups without a lesson, so a delete that goes only
    // part of the way down shows up whichever level it missed.
    const auto orphans = [this] {
        return sayi(QStringLiteral("SELECT COUNT(*) FROM DERSLER D WHERE NOT EXISTS "
                                   "(SELECT 1 FROM SINIFKODU S WHERE S.BLSKKODU = D.BLSKKODU)")) +
               sayi(QStringLiteral("SELECT COUNT(*) FROM GRUP G WHERE NOT EXISTS "
                                   "(SELECT 1 FROM DERSLER D WHERE D.BLDERSKODU = G.BLDERSKODU)"));
    };
    DataSet& sinif = modul->SinifKodu_Ds;
    sinif.open();
    const QString kullanimda = U("Silmek istediğinize kayıta ait hareketler bulunmaktadır.");

    // An enrolment of the class code refuses before any question.
    calistir(
        {QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLSKKODU, BLDERSKODU) VALUES (1, 1, 99)")});
    // The enrolment names lesson 99, which does not exist, so only its class code key can cause
    // the refusal. No answer is scripted either, and the single message is the refusal itself.
    EXPECT_THROW(sinif.deleteRecord(), SilentAbort);
    EXPECT_EQ(mesajlar(), QStringList{kullanimda});
    calistir({QStringLiteral("DELETE FROM OGRENCIDERS")});

    presenter.clear();
    presenter.answerMessage(platform::ui::mrNo);
    // Answering no aborts the delete before any level is touched, so all seven rows remain.
    EXPECT_THROW(sinif.deleteRecord(), SilentAbort);
    EXPECT_EQ(kalan(1), 7);

    presenter.clear();
    presenter.answerMessage(platform::ui::mrYes);
    sinif.deleteRecord();
    EXPECT_EQ(presenter.count(Kind::Message), 1) << "one question for the whole class code";
    EXPECT_EQ(kalan(1), 0);
    EXPECT_EQ(kalan(2), 7);
    EXPECT_EQ(orphans(), 0);
    // Both flags silence delete questions, as later tests show by setting them by hand. They must
    // be off again after the cascade, or the next delete would go through without asking.
    EXPECT_FALSE(modul->SilmeOnayiSorma);
    EXPECT_FALSE(modul->DersSiliniyor);

    // A lesson whose group has an enrolment is refused by the lesson's own count.
    ASSERT_EQ(sinif.fieldValue(QStringLiteral("BLSKKODU")).toInt(), 2);
    // The row carries no class code key, so it is found through the lesson and group keys.
    calistir({QStringLiteral(
        "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLDERSKODU, BLGRUPKODU) VALUES (2, 20, 200)")});
    DataSet& ders = modul->Dersler_Ds;
    presenter.clear();
    EXPECT_THROW(ders.deleteRecord(), SilentAbort);
    EXPECT_EQ(mesajlar(), QStringList{kullanimda});
    // The other lesson goes with its groups after one question.
    ders.next();
    presenter.clear();
    presenter.answerMessage(platform::ui::mrYes);
    ders.deleteRecord();
    EXPECT_EQ(presenter.count(Kind::Message), 1);
    EXPECT_EQ(kalan(2), 4);
    EXPECT_EQ(orphans(), 0);

    // A group with an enrolment cannot go; one without asks.
    DataSet& grup = modul->Grup_Ds;
    // Group 200 can be found only if the delete of lesson 21 left the lessons on 20 and the groups
    // followed.
    ASSERT_TRUE(grup.locate(QStringLiteral("BLGRUPKODU"), 200));
    presenter.clear();
    EXPECT_THROW(grup.deleteRecord(), SilentAbort);
    EXPECT_EQ(mesajlar(), QStringList{kullanimda});
    ASSERT_TRUE(grup.locate(QStringLiteral("BLGRUPKODU"), 201));
    presenter.clear();
    presenter.answerMessage(platform::ui::mrYes);
    grup.deleteRecord();
    EXPECT_EQ(presenter.count(Kind::Message), 1);
    // What is left is the class code, lesson 20 and the group held by its enrolment.
    EXPECT_EQ(kalan(2), 3);
}

// ------------------------------------------------------------ group post

class GrupKaydi : public DersKurallari {
  protected:
    // The base set-up must run first, since it creates the module used below. Group 7 takes class
    // 9-A from 10:00 to 11:00, and tests choose their hours to touch or overlap that lesson.
    // Opening the class codes brings up the lessons and groups in turn, leaving lesson 10 current.
    void SetUp() override
    {
        DersKurallari::SetUp();
        calistir(
            {QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (1, '9-A')"),
             U("INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU, YEDEK_OGRETMEN) VALUES (10, 'Fizik', 1, "
               "'Yedek Hoca')"),
             U("INSERT INTO GRUP (BLGRUPKODU, GRUPADI, DERSADI, OGRETMEN, SINIFADI, DERS_TARIHI, "
               "BASLAMASAATI, BITISSAATI, BLDERSKODU) VALUES (7, 'G1', 'Fizik', 'Ali', '9-A', '2026-12-16', "
               "'10:00', '11:00', 10)"),
             QStringLiteral("SET GENERATOR GRUP_GEN TO 50")});
        modul->SinifKodu_Ds.open();
        ASSERT_TRUE(modul->Grup_Ds.isActive());
    }

    // A complete new group; the values override.
    void yeniGrup(const QList<std::pair<const char*, QVariant>>& degerler)
    {
        // Leaves the new row unposted, so the caller decides whether to post it directly or
        // through kaydet.
        DataSet& ds = modul->Grup_Ds;
        ds.append();
        // The default 09:00-10:00 only touches group 7 in the same class, and the teacher is
        // another one, so an unchanged default row is no clash.
        const QList<std::pair<const char*, QVariant>> tam = {
            {"GRUPADI", QStringLiteral("G2")},    {"DERSADI", QStringLiteral("Fizik")},
            {"DERS_TARIHI", QDate(2026, 12, 16)}, {"KONTENJAN", 20},
            {"BASLAMASAATI", QTime(9, 0)},        {"BITISSAATI", QTime(10, 0)},
            {"OGRETMEN", QStringLiteral("Veli")}, {"SINIFADI", QStringLiteral("9-A")}};
        // The overrides are appended after the defaults, so a field that occurs twice is set twice
        // and the later value stays. A null override thus empties a field that the default had
        // filled.
        for (const auto& [alan, v] : tam + degerler)
            ds.setFieldValue(QLatin1String(alan), v);
    }
};

TEST_F(GrupKaydi, TheGroupFormChecksTheRowAndRefusesAClash)
{
    // While this object lives, the group form counts as open, and the rules also check the fields
    // that form makes compulsory.
    AcikForm form(QStringLiteral("K_GrupF"));
    // A null name and a blank one give different messages: the blank " " gets past the check that
    // reports "Grup adını girmediniz" and is stopped by the form's own check. The last case breaks
    // no field rule and runs from 09:30 to 10:30, into group 7's hour in the same class.
    const struct {
        const char* alan;
        QVariant deger;
        const char* mesaj;
    } cases[] = {
        {"DERS_TARIHI", QVariant(), " Ders Tarihi boş geçilemez."},
        {"GRUPADI", QStringLiteral(" "), " Grup Adı boş geçilemez."},
        {"KONTENJAN", 0, " Kontenjan girişi boş geçilemez."},
        {"BASLAMASAATI", QVariant(), " Başlama Saati boş geçilemez."},
        {"BITISSAATI", QVariant(), " Bitiş Saati boş geçilemez."},
        {"OGRETMEN", QStringLiteral(" "), " Öğretmen bilgisi boş geçilemez."},
        {"SINIFADI", QVariant(), " Sınıf Adı boş geçilemez."},
        {"GRUPADI", QVariant(), "Grup adını girmediniz"},
        {"BASLAMASAATI", QTime(9, 30),
         " İlgili Sınıfda aynı Gün ve Saatde bir ders kaydı zaten mevcut. Sınıf "
         "Adı : 9-A"},
    };
    DataSet& ds = modul->Grup_Ds;
    for (const auto& c : cases) {
        presenter.clear();
        // The end is moved to 10:30, which overlaps group 7. A row with a missing field must still
        // show just that one message, so the field checks have to stop the post before the clash
        // check. The std::string makes this a comparison of text; two char pointers would be
        // compared by address.
        yeniGrup({{c.alan, c.deger},
                  {"BITISSAATI", c.alan == std::string("BITISSAATI") ? c.deger : QVariant(QTime(10, 30))}});
        EXPECT_THROW(ds.post(), SilentAbort) << c.mesaj;
        // The refused row stays in editing, so a user can correct it and post again. The test has
        // to cancel it before the next append.
        EXPECT_TRUE(ds.isEditing());
        ds.cancel();
        EXPECT_EQ(mesajlar(), QStringList{U(c.mesaj)});
    }
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM GRUP")), 1);

    // Touching the existing group is no clash; the row takes its lesson, class and weekday.
    presenter.clear();
    // The typed weekday 1 must give way to the date: 16 December 2026 is a Wednesday, so 3 is
    // stored. The keys and the substitute teacher come from the current lesson and class code, as
    // nothing here sets them.
    yeniGrup({{"GUNU", 1}});
    ds.post();
    EXPECT_TRUE(mesajlar().isEmpty());
    const QString yeni = QStringLiteral("SELECT %1 FROM GRUP WHERE GRUPADI='G2'");
    EXPECT_EQ(sayi(yeni.arg(QStringLiteral("BLDERSKODU"))), 10);
    EXPECT_EQ(sayi(yeni.arg(QStringLiteral("BLSINIFKODU"))), 1);
    EXPECT_EQ(sayi(yeni.arg(QStringLiteral("GUNU"))), 3);
    EXPECT_EQ(deger(yeni.arg(QStringLiteral("YEDEK_OGRETMEN"))).toString(), QStringLiteral("Yedek Hoca"));
    EXPECT_EQ(ds.field(QStringLiteral("GunSTR"))->asString(), U("Çarşamba"));
}

// An end at 00:00 is the midnight that closes the lesson's day; equal times
// are no lesson. With the form open or not, a group is saved only with an end
// after its start.
TEST_F(GrupKaydi, AGroupIsSavedOnlyWithItsEndAfterItsStart)
{
    const QString sira = U(" Bitiş Saati Başlangıç Saatinden sonra olmalıdır.");
    // Saved rows stay for the cases after them and share date, class and teacher. The accepted
    // hours were therefore chosen not to overlap: 00:00-01:00, 23:00-00:00, 09:00-10:00 and
    // 13:00-14:00, beside group 7 at 10:00-11:00.
    const struct {
        const char *bas, *bit;
        bool formAcik;
        QString mesaj; // empty: saved
    } cases[] = {
        {"12:00", "10:30", true, sira},
        {"10:15", "10:15", true, sira},
        {"00:00", "00:00", true, sira},
        {"12:00", "10:30", false, sira},
        {"10:15", "10:15", false, sira},
        {"09:00", "", true, U(" Bitiş Saati boş geçilemez.")},
        {"00:00", "01:00", true, {}},
        {"23:00", "00:00", true, {}},
        {"09:00", "10:00", true, {}},
        {"13:00", "14:00", false, {}},
    };
    DataSet& ds = modul->Grup_Ds;
    // Starts at 1 for the seeded group 7.
    int kayitli = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bas) + "-" + c.bit + (c.formAcik ? " form" : ""));
        // The form is registered for one round only; it goes with the end of the loop body, so the
        // next case starts without it unless it asks for one.
        std::optional<AcikForm> form;
        if (c.formAcik)
            form.emplace(QStringLiteral("K_GrupF"));
        presenter.clear();
        // A missing end is passed as a null value, while "00:00" is passed as a time. The first is
        // refused as empty, the second is the end of the day.
        yeniGrup({{"BASLAMASAATI", saat(c.bas)}, {"BITISSAATI", *c.bit ? QVariant(saat(c.bit)) : QVariant()}});
        EXPECT_EQ(kaydet(ds), c.mesaj.isEmpty());
        EXPECT_EQ(mesajlar(), c.mesaj.isEmpty() ? QStringList() : QStringList{c.mesaj});
        kayitli += c.mesaj.isEmpty() ? 1 : 0;
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM GRUP")), kayitli);
    }
    // Midnight must be stored as the time 00:00 and not turned into NULL on its way to the table.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM GRUP WHERE BASLAMASAATI = '23:00' AND BITISSAATI = '00:00'")),
              1);
}

// The class typed on the form is the class stored, and the clash check asks
// about that one: a group in another room at the same hours is no clash, a
// second one in that room is.
TEST_F(GrupKaydi, TheTypedClassIsStoredAndCheckedForClashes)
{
    AcikForm form(QStringLiteral("K_GrupF"));
    DataSet& ds = modul->Grup_Ds;
    presenter.clear();
    // 09:30-10:30 overlaps group 7, but that one meets in 9-A under another teacher. The post can
    // succeed only if the check asks about the typed class and not about the lesson's.
    yeniGrup({{"SINIFADI", QStringLiteral("Salon 3")},
              {"BASLAMASAATI", QTime(9, 30)},
              {"BITISSAATI", QTime(10, 30)}});
    ASSERT_TRUE(kaydet(ds)) << mesajlar().join(u'|').toStdString();
    EXPECT_EQ(deger(QStringLiteral("SELECT SINIFADI FROM GRUP WHERE BLGRUPKODU <> 7")).toString(),
              QStringLiteral("Salon 3"));
    // The typed class changes the stored name only. The key still points to the class code that
    // the lesson belongs to.
    EXPECT_EQ(sayi(QStringLiteral("SELECT BLSINIFKODU FROM GRUP WHERE BLGRUPKODU <> 7")), 1);

    presenter.clear();
    // Another teacher and another group name leave the class as the one possible reason.
    // 10:00-10:45 overlaps the 09:30-10:30 just saved in the same room.
    yeniGrup({{"GRUPADI", QStringLiteral("G3")},
              {"OGRETMEN", QStringLiteral("Ayşe")},
              {"SINIFADI", QStringLiteral("Salon 3")},
              {"BASLAMASAATI", QTime(10, 0)},
              {"BITISSAATI", QTime(10, 45)}});
    EXPECT_FALSE(kaydet(ds));
    EXPECT_EQ(mesajlar(),
              QStringList{U(" İlgili Sınıfda aynı Gün ve Saatde bir ders kaydı zaten mevcut. Sınıf "
                            "Adı : Salon 3")});
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM GRUP")), 2);
}

TEST_F(GrupKaydi, WithoutTheGroupFormOnlyTheNameAndTheTimeOrderAreChecked)
{
    DataSet& ds = modul->Grup_Ds;
    // A capacity of 0 and a missing date would each stop the post with the form open. The name is
    // filled and the end follows the start, so nothing is left to refuse.
    yeniGrup({{"BASLAMASAATI", QTime(10, 0)},
              {"BITISSAATI", QTime(11, 0)},
              {"KONTENJAN", 0},
              {"DERS_TARIHI", QVariant()}});
    ds.post();
    EXPECT_TRUE(mesajlar().isEmpty());
    // Group 7 and the new one, which took its key from the current lesson.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM GRUP WHERE BLDERSKODU=10")), 2);
}

// A new group needs a saved lesson to belong to; a stored group keeps its own.
TEST_F(GrupKaydi, WithoutASavedLessonANewGroupIsRefused)
{
    DataSet& ds = modul->Grup_Ds;
    // Only the lessons are closed and the groups stay open, so a new row can be started but finds
    // no lesson to belong to.
    modul->Dersler_Ds.close();
    yeniGrup({});
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(mesajlar(), QStringList{U("Grup kaydı için önce ders seçilmelidir.")});
    ds.cancel();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM GRUP")), 1);

    presenter.clear();
    ASSERT_TRUE(ds.locate(QStringLiteral("BLGRUPKODU"), 7));
    ds.edit();
    ds.setFieldValue(QStringLiteral("DERSLIK"), QStringLiteral("D2"));
    ds.post();
    EXPECT_TRUE(mesajlar().isEmpty());
    // The post with the lessons closed must not clear or replace the key that the row already
    // holds.
    EXPECT_EQ(sayi(QStringLiteral("SELECT BLDERSKODU FROM GRUP WHERE BLGRUPKODU=7 AND DERSLIK='D2'")), 10);
}

// A group carries its lesson's name (its enrolments copy it, the roll call
// and the lists look for it): a new group takes the chosen lesson's, and a
// group saved with a lesson but no name takes the name of its lesson.
TEST_F(GrupKaydi, AGroupTakesItsLessonsName)
{
    DataSet& ds = modul->Grup_Ds;
    ds.append();
    // The lesson's name is there as soon as the row is appended, before anything is typed or
    // posted.
    EXPECT_EQ(ds.field(QStringLiteral("DERSADI"))->asString(), QStringLiteral("Fizik"));
    ds.cancel();

    // The two new groups share class, teacher and hours, so they lie on different dates, or the
    // second could clash with the first. The stored group comes last because it closes the
    // lessons, without which a new group is refused.
    const struct {
        const char* neden;
        bool grupFormu;
        QVariant tarih; // a new group on that date; none: the stored group 7, its lesson not current
    } cases[] = {
        {"new, the group form open", true, QDate(2026, 12, 17)},
        {"new, no group form", false, QDate(2026, 12, 18)},
        {"stored, only the lesson's key on the row", false, QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.neden);
        std::optional<AcikForm> form;
        if (c.grupFormu)
            form.emplace(QStringLiteral("K_GrupF"));
        if (c.tarih.isValid()) {
            // A name of blanks counts as no name, so the post must replace it with the lesson's.
            yeniGrup({{"DERSADI", QStringLiteral(" ")}, {"DERS_TARIHI", c.tarih}});
        } else {
            // With the lessons closed there is no current lesson to copy from. The name has to be
            // looked up through the key 10 that the row holds.
            modul->Dersler_Ds.close();
            ASSERT_TRUE(ds.locate(QStringLiteral("BLGRUPKODU"), 7));
            ds.edit();
            ds.setFieldValue(QStringLiteral("DERSADI"), QVariant());
        }
        ASSERT_TRUE(kaydet(ds)) << mesajlar().join(QLatin1Char('|')).toStdString();
        const QString sql = QStringLiteral("SELECT DERSADI FROM GRUP WHERE BLGRUPKODU = %1");
        EXPECT_EQ(deger(sql.arg(ds.field(QStringLiteral("BLGRUPKODU"))->asLargeInt())).toString(),
                  QStringLiteral("Fizik"));
    }
}

TEST_F(GrupKaydi, AWeekdayOutside0To7IsSetBackToNoDay)
{
    DataSet& ds = modul->Grup_Ds;
    ds.edit();
    // A date decides the weekday of its group, so it is emptied to let the typed numbers stand.
    ds.setFieldValue(QStringLiteral("DERS_TARIHI"), QVariant());
    const struct {
        int gunu, kalan;
        const char* ad;
        bool mesaj;
    } cases[] = {{5, 5, "Cuma", false}, {7, 7, "Pazar", false}, {0, 0, "", false}, {9, 0, "", true},
                 {8, 0, "", true},      {-1, 0, "", true},      {-9, 0, "", true}};
    for (const auto& c : cases) {
        presenter.clear();
        // The correction happens when the field is set, without a post, so the value can be read
        // back at once. 0 is accepted quietly as no day; 9 and -1 both fall back to 0 with the
        // same message.
        ds.setFieldValue(QStringLiteral("GUNU"), c.gunu);
        EXPECT_EQ(ds.field(QStringLiteral("GUNU"))->asInteger(), c.kalan);
        EXPECT_EQ(ds.field(QStringLiteral("GunSTR"))->asString(), U(c.ad));
        EXPECT_EQ(mesajlar(), c.mesaj
                                  ? QStringList{U(" Günün sayisal karşılığı 7 den büyük olamaz.\r\n Lütfen "
                                                  "1-7 arası bir rakam giriniz.")}
                                  : QStringList());
    }
    ds.cancel();
}

TEST_F(DersKurallari, EnrolmentDayNamesAndTheirDeleteQuestion)
{
    // Day 6 has a name and day 8 has none, so the second row must show an empty text and not fail.
    calistir({QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, GUNU) VALUES (1, 3, 6)"),
              QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, GUNU) VALUES (2, 3, 8)")});
    DataSet& sinav = modul->SinavBil_Q;
    sinav.open();
    EXPECT_EQ(sinav.fieldValue(QStringLiteral("GUNU_STR")).toString(), QStringLiteral("Cumartesi"));
    sinav.next();
    EXPECT_EQ(sinav.fieldValue(QStringLiteral("GUNU_STR")).toString(), QString());

    DataSet& ds = modul->OgrenciDers_Ds;
    ds.open();
    presenter.answerMessage(platform::ui::mrNo);
    EXPECT_THROW(ds.deleteRecord(), SilentAbort);
    EXPECT_EQ(presenter.last().text,
              U("Aktif öğrenciye ait seçili ders kaydı silinecektir !\r\nDevam Etmek İstiyormusunuz ?"));
    presenter.clear();
    // With this flag on, the delete goes through without a question. No code resets it after a
    // single delete, so the test puts it back itself.
    modul->SilmeOnayiSorma = true;
    ds.deleteRecord();
    modul->SilmeOnayiSorma = false;
    EXPECT_EQ(presenter.count(Kind::Message), 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCIDERS")), 1);
}

TEST_F(DersKurallari, TeachersAreDeletedAfterAQuestionUnlessALessonIsBeingDeleted)
{
    calistir({QStringLiteral("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (1, 'A', 'B')"),
              QStringLiteral("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (2, 'C', 'D')")});
    DataSet& ds = modul->Ogretmen_Ds;
    ds.open();
    presenter.answerMessage(platform::ui::mrNo);
    EXPECT_THROW(ds.deleteRecord(), SilentAbort);
    presenter.clear();
    modul->SilmeOnayiSorma = true; // not the teacher's flag
    // The answer is used up by a real question: the count of one message shows that the teacher
    // was asked about although SilmeOnayiSorma was on.
    presenter.answerMessage(platform::ui::mrYes);
    ds.deleteRecord();
    modul->SilmeOnayiSorma = false;
    EXPECT_EQ(presenter.count(Kind::Message), 1);
    presenter.clear();
    modul->DersSiliniyor = true;
    ds.deleteRecord();
    modul->DersSiliniyor = false;
    EXPECT_EQ(presenter.count(Kind::Message), 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRETMEN")), 0);
}

TEST_F(DersKurallari, TheTeacherCardsFilesAndPhotographFollowTheTeacher)
{
    ScratchDatabase dosyaDb{platform::db::testing::Engine::Embedded, QStringLiteral("DOSYA")};
    kurs::data::createFileDatabase(dosyaDb.db(), dosyaDb.params());
    {
        platform::db::Transaction tr(dosyaDb.db());
        int kod = 0;
        // The text before the number tells the kind and the number tells the owner. Teacher 1 has
        // two files under OGRT_1 and a photograph under OGRETMEN_1. The OGRN_1 and OGRENCI_1 rows
        // carry the same number under other prefixes and must not show up for the teacher.
        for (const char* bag : {"OGRT_1", "OGRT_1", "OGRETMEN_1", "OGRT_2", "OGRN_1", "OGRENCI_1"}) {
            platform::db::Statement q(tr);
            q.setSql(QStringLiteral("INSERT INTO DOSYA (BLKODU, BAGKODU, DOSYAADI) VALUES (?, ?, 'a.txt')"));
            q.setParam(0, double(++kod));
            q.setParam(1, QLatin1String(bag));
            q.execute();
        }
        // The block ends after the commit, so the transaction is gone before the connection is
        // detached.
        tr.commit();
    }
    dosyaDb.db().detach();
    // The file module is never handed to modul. The teacher rules have to find it by themselves
    // and move its two data sets along with the teacher.
    kurs::data::TD_Dosya dosya;
    const platform::db::ConnectionParams p = dosyaDb.params();
    kurs::data::ConnectDatabase(dosya.Dosya_DB, p.database, true,
                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    calistir({QStringLiteral("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (1, 'A', 'B')"),
              QStringLiteral("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (2, 'C', 'D')")});
    AcikForm kart(QStringLiteral("K_OgretmenF"));
    auto* onizleme = kart.onizleme;
    // Old text is put into both previews, so the empty texts checked after opening show that they
    // were cleared and not merely never filled.
    onizleme->setText(QStringLiteral("eski dosya"));
    auto* foto = kart.fotografi;
    foto->setText(QStringLiteral("eski foto"));

    DataSet& ds = modul->Ogretmen_Ds;
    ds.open();
    EXPECT_EQ(dosya.Dosya_Ds.recordCount(), 2);
    EXPECT_EQ(dosya.Dosya2_Ds.recordCount(), 1);
    EXPECT_EQ(dosya.Dosya2_Ds.fieldValue(QStringLiteral("BAGKODU")).toString(), QStringLiteral("OGRETMEN_1"));
    EXPECT_TRUE(onizleme->text().isEmpty());
    EXPECT_TRUE(foto->text().isEmpty());
    // Teacher 2 has one file and no photograph, so both sets must have been asked again with the
    // new key.
    ds.next();
    EXPECT_EQ(dosya.Dosya_Ds.recordCount(), 1);
    EXPECT_EQ(dosya.Dosya2_Ds.recordCount(), 0);
}

// ------------------------------------------------------------ absences

// The attendance form as the absence rules see it.
class DevamsizlikFormu : public kurs::data::testing::SahteForm {
  public:
    DevamsizlikFormu() : SahteForm(QStringLiteral("K_DevamsizlikF"))
    {
        // Each request for the attendance state gives a new text, "durum 1", then "durum 2". The
        // list of written states thus shows both that the form was updated and how often it was
        // asked.
        devamDurumu = [this] { return QStringLiteral("durum %1").arg(++sorulan); };
    }
    int sorulan = 0;
    // Refers to the list of the base class and is no copy of it, so it shows what the rules write
    // later on.
    const QStringList& yazilan = yazilanDurumlar;
};

class Devamsizlik : public DersKurallari {
  protected:
    // The enrolment starts with its flag at 0 although absence 9 exists, so a flag of 1 after a
    // post must come from that post. Student and absence differ in the columns they share, which
    // makes it visible from which table a joined value came.
    void SetUp() override
    {
        DersKurallari::SetUp();
        calistir(
            {U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, KAYITTARIHI, KAYDEDEN, DUZENLEYEN, ACIKLAMA) "
               "VALUES (1, 'Ayşe', 'Kaya', '2026-01-05', 'k1', 'k2', 'öğrenci notu')"),
             U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DEVAM_OGRENCI) "
               "VALUES (5, 1, 'Fizik', 0)"),
             U("INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRDERSKODU, BLOGRKODU, DEVAM_DURUMU, KAYITTARIHI, "
               "KAYDEDEN, DUZENLEYEN, ACIKLAMA) VALUES (9, 5, 1, 2, '2026-02-01', 'd1', 'd2', 'devam notu')"),
             QStringLiteral("SET GENERATOR DEVAMSIZLIK_GEN TO 20")});
        modul->Devamsizlik_Ds.open();
    }
    int devamIsareti()
    {
        return sayi(QStringLiteral("SELECT DEVAM_OGRENCI FROM OGRENCIDERS WHERE BLOGRDERSKODU=5"));
    }
};

TEST_F(Devamsizlik, JoinedColumnsCarryTheirNumberedNamesAndOnlyTheAbsenceIsWritten)
{
    DataSet& ds = modul->Devamsizlik_Ds;
    // Columns that occur in more than one joined table are numbered from the second one on. The
    // plain names belong to the absence; BLOGRKODU occurs three times and so reaches 2, while
    // KAYITTARIHI1, KAYDEDEN1 and ACIKLAMA1 come from the student.
    const struct {
        const char* alan;
        QVariant deger;
    } cases[] = {
        {"BLDEVAMKODU", 9},
        {"BLOGRDERSKODU", 5},
        {"BLOGRKODU", 1},
        {"BLOGRDERSKODU1", 5},
        {"BLOGRKODU1", 1},
        {"BLOGRKODU2", 1},
        {"KAYITTARIHI", QDate(2026, 2, 1)},
        {"KAYITTARIHI1", QDate(2026, 1, 5)},
        {"KAYDEDEN", "d1"},
        {"KAYDEDEN1", "k1"},
        {"DUZENLEYEN", "d2"},
        {"DUZENLEYEN1", "k2"},
        {"ACIKLAMA", "devam notu"},
        {"ACIKLAMA1", U("öğrenci notu")},
        {"DERSADI", "Fizik"},
        {"DEVAM_DURUMU_STR", U("İzinli")},
        {"OGRENCI_ADSOY", U("Ayşe Kaya")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ds.fieldValue(QLatin1String(c.alan)).toString(), c.deger.toString()) << c.alan;

    ds.edit();
    ds.setFieldValue(QStringLiteral("MAZERET"), QStringLiteral("hasta"));
    ds.post();
    // The edit stamps the logged-in user on the absence. The student's own DUZENLEYEN, present in
    // the same joined row, must keep its old value.
    EXPECT_EQ(deger(QStringLiteral("SELECT MAZERET || '/' || DUZENLEYEN FROM DEVAMSIZLIK")).toString(),
              QStringLiteral("hasta/ahmet"));
    EXPECT_EQ(deger(QStringLiteral("SELECT DUZENLEYEN FROM OGRENCI")).toString(), QStringLiteral("k2"));
    EXPECT_EQ(devamIsareti(), 1);
}

TEST_F(Devamsizlik, ANewAbsenceTakesTodayAndNeedsItsEnrolment)
{
    DataSet& ds = modul->Devamsizlik_Ds;
    ds.append();
    EXPECT_EQ(ds.fieldValue(QStringLiteral("KAYITTARIHI")).toDate(), QDate::currentDate());
    EXPECT_EQ(ds.fieldValue(QStringLiteral("DERSTARIHI")).toDate(), QDate::currentDate());
    EXPECT_EQ(ds.fieldValue(QStringLiteral("DEVAM_DURUMU")).toInt(), 0);
    EXPECT_EQ(ds.fieldValue(QStringLiteral("KAYDEDEN")).toString(), QStringLiteral("ahmet"));
    EXPECT_EQ(ds.fieldValue(QStringLiteral("DEVAM_DURUMU_STR")).toString(), QStringLiteral("Gelmedi"));
    // Without an enrolment the row goes quietly.
    EXPECT_THROW(ds.post(), SilentAbort);
    // Unlike a refused group, this row is dropped by the rule itself: after the abort the set is
    // no longer editing and there is nothing to cancel.
    EXPECT_FALSE(ds.isEditing());
    EXPECT_EQ(presenter.shown().size(), 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM DEVAMSIZLIK")), 1);
}

TEST_F(Devamsizlik, TheEnrolmentFlagAndTheAttendanceFormFollowPostAndDelete)
{
    DevamsizlikFormu form;
    DataSet& ds = modul->Devamsizlik_Ds;
    ds.append();
    ds.setFieldValue(QStringLiteral("BLOGRDERSKODU"), 5);
    ds.setFieldValue(QStringLiteral("BLOGRKODU"), 1);
    ds.post();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM DEVAMSIZLIK WHERE BLDEVAMKODU > 20")), 1);
    EXPECT_EQ(devamIsareti(), 1);
    // One post makes one request for the state and one write to the form.
    EXPECT_EQ(form.yazilan, QStringList{QStringLiteral("durum 1")});

    presenter.answerMessage(platform::ui::mrNo);
    EXPECT_THROW(ds.deleteRecord(), SilentAbort);
    // A declined delete changes neither the flag nor the form; the next state written is still
    // "durum 2".
    EXPECT_EQ(devamIsareti(), 1);
    presenter.answerMessage(platform::ui::mrYes);
    // The row just posted is the current one, so it is deleted and absence 9 stays.
    ds.deleteRecord();
    EXPECT_EQ(devamIsareti(), 1) << "the first absence remains";
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM DEVAMSIZLIK")), 1);
    EXPECT_EQ(form.yazilan, (QStringList{QStringLiteral("durum 1"), QStringLiteral("durum 2")}));
}

TEST_F(Devamsizlik, AnAbsenceWhoseEnrolmentIsLockedElsewhereStaysBeingPostedUntilItLandsWhole)
{
    DataSet& ds = modul->Devamsizlik_Ds;
    const struct {
        DataSetState state;
        const char* mazeret;
    } cases[] = {{DataSetState::Insert, "hasta"}, {DataSetState::Edit, "yolda"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mazeret);
        const QString mazeret = QLatin1String(c.mazeret);
        // The previous round ends with the flag at 1, so it is put back to 0. This has to come
        // before the lock, which would otherwise block this update as well.
        calistir({QStringLiteral("UPDATE OGRENCIDERS SET DEVAM_OGRENCI = 0")});
        // Another workstation holds the enrolment whose flag the post writes.
        platform::db::Database baska;
        baska.attach(scratch.params());
        platform::db::Transaction kilit(baska);
        platform::db::Statement q(kilit);
        // Sets the column to its own value. Nothing changes, but the row stays locked until this
        // transaction ends.
        q.setSql(QStringLiteral("UPDATE OGRENCIDERS SET DERSADI = DERSADI WHERE BLOGRDERSKODU = 5"));
        q.execute();

        if (c.state == DataSetState::Insert) {
            ds.append();
            ds.setFieldValue(QStringLiteral("BLOGRDERSKODU"), 5);
            ds.setFieldValue(QStringLiteral("BLOGRKODU"), 1);
        } else {
            ds.locate(QStringLiteral("BLDEVAMKODU"), 9);
            ds.edit();
        }
        ds.setFieldValue(QStringLiteral("MAZERET"), mazeret);
        const QString kayitli =
            QStringLiteral("SELECT COUNT(*) FROM DEVAMSIZLIK WHERE MAZERET = '%1'").arg(mazeret);
        try {
            ds.post();
            ADD_FAILURE() << "the locked enrolment let the post through";
        } catch (const platform::db::DbError& e) {
            EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
        }
        // The absence and the enrolment's flag must be written together or not at all. The failed
        // flag update leaves the row in its old state with the typed text intact, and the table
        // holds no trace of it.
        EXPECT_EQ(ds.state(), c.state);
        EXPECT_EQ(ds.fieldValue(QStringLiteral("MAZERET")).toString(), mazeret);
        EXPECT_EQ(sayi(kayitli), 0);
        EXPECT_EQ(devamIsareti(), 0);

        // Ends the lock. The same row is posted again without any retyping, which works only
        // because the failed post left it in editing.
        kilit.rollback();
        ds.post();
        EXPECT_EQ(ds.state(), DataSetState::Browse);
        EXPECT_EQ(sayi(kayitli), 1);
        EXPECT_EQ(devamIsareti(), 1);
    }
    // Absence 9, changed in the second round, and the one inserted in the first.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM DEVAMSIZLIK")), 2);
}

TEST_F(Devamsizlik, TheEnrolmentFlagTellsWhetherAnyAbsenceRemains)
{
    calistir(
        {QStringLiteral("INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRDERSKODU, BLOGRKODU) VALUES (10, 5, 1)"),
         QStringLiteral("UPDATE OGRENCIDERS SET DEVAM_OGRENCI = 1")});
    DataSet& ds = modul->Devamsizlik_Ds;
    // The set was opened by the set-up, before absence 10 was added, so it is opened again to see
    // both rows.
    ds.close();
    ds.open();
    modul->SilmeOnayiSorma = true;
    ds.deleteRecord();
    // The flag is not simply cleared by a delete: it stays at 1 while another absence of the
    // enrolment is left, and falls to 0 with the last.
    EXPECT_EQ(devamIsareti(), 1) << "one absence remains";
    ds.deleteRecord();
    EXPECT_EQ(devamIsareti(), 0);
    modul->SilmeOnayiSorma = false;
}

TEST_F(Devamsizlik, AnAbsenceThatCannotBeDeletedKeepsTheFlag)
{
    calistir({QStringLiteral("CREATE EXCEPTION KORUNAN 'korunan'"),
              QStringLiteral("UPDATE OGRENCIDERS SET DEVAM_OGRENCI = 1")});
    // Goes in a separate call, so the exception it names is already committed. The trigger then
    // makes the database refuse each delete of an absence.
    calistir({QStringLiteral("CREATE TRIGGER DEVAMSIZLIK_KORU FOR DEVAMSIZLIK BEFORE DELETE AS "
                             "BEGIN EXCEPTION KORUNAN; END")});
    DataSet& ds = modul->Devamsizlik_Ds;
    modul->SilmeOnayiSorma = true;
    EXPECT_ANY_THROW(ds.deleteRecord());
    modul->SilmeOnayiSorma = false;
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM DEVAMSIZLIK")), 1);
    // The flag must not be changed on behalf of a delete that failed.
    EXPECT_EQ(devamIsareti(), 1);
}

TEST(DevamDurumu, NamesByStateNumber)
{
    const char* const adlar[] = {"", "Gelmedi", "Geç Kaldı", "İzinli", "Raporlu", ""};
    // The table starts one below the first state, so state -1 reads entry 0 and state 4 reads
    // entry 5. Both ends are empty, as numbers outside 0 to 3 have no name.
    for (int durum = -1; durum <= 4; ++durum)
        EXPECT_EQ(DevamDurumuAdi(durum), U(adlar[durum + 1])) << durum;
}

// ------------------------------------------------------------ teachers

TEST_F(DersKurallari, TheTimetableHoldsTheLessonsGivenUnderTheTeachersName)
{
    // Lessons are matched by the teacher's full name with Turkish case ignored, so "ALİ IŞIK" and
    // "ali ışık" both belong to Ali Işık. The bare "Ali" of lesson 4 and the missing name of
    // lesson 5 belong to no one here.
    calistir({U("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (1, 'Ali', 'Işık')"),
              U("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (2, 'Veli', 'Can')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, OGRETMEN, GUNU, BASLAMASAATI, BITISSAATI, "
                "DEVAM_OGRETMEN, "
                "DERS_TARIHI) VALUES (1, 'ALİ IŞIK', 3, '09:00', '11:30', 0, '2026-12-16')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, OGRETMEN, GUNU, BASLAMASAATI, BITISSAATI, "
                "DEVAM_OGRETMEN, "
                "DERS_TARIHI) VALUES (2, 'ali ışık', 9, '13:00', '14:00', 1, '2026-12-14')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, OGRETMEN, GUNU) VALUES (3, 'Veli Can', 2)"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, OGRETMEN) VALUES (4, 'Ali')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU) VALUES (5)")});
    DataSet& ogretmen = modul->Ogretmen_Ds;
    DataSet& program = modul->DersProg_Q;
    ogretmen.open();
    EXPECT_EQ(ogretmen.fieldValue(QStringLiteral("ADISOYADI")).toString(), U("Ali Işık"));
    // Lesson 2 comes first: it has the earlier date, although its key, day number and start are
    // all higher. Day 9 has no name, and 09:00-11:30 counts as 2 because only whole hours are
    // shown. A mark of 1 reads as absent and 0 as present.
    const struct {
        int anahtar;
        const char* gun;
        int saat;
        const char* devam;
    } beklenen[] = {{2, "", 1, "Gelmedi"}, {1, "Çarşamba", 2, "Geldi"}};
    ASSERT_EQ(program.recordCount(), 2);
    for (const auto& b : beklenen) {
        EXPECT_EQ(program.fieldValue(QStringLiteral("BLOGRDERSKODU")).toInt(), b.anahtar);
        EXPECT_EQ(program.fieldValue(QStringLiteral("GUNSTR")).toString(), U(b.gun));
        EXPECT_EQ(program.fieldValue(QStringLiteral("ToplamSaat")).toInt(), b.saat);
        EXPECT_EQ(program.fieldValue(QStringLiteral("DevamDrmSTR")).toString(), U(b.devam));
        program.next();
    }
    ogretmen.next();
    EXPECT_EQ(program.recordCount(), 1);
    // A lesson without the teacher's mark reads as present.
    EXPECT_EQ(program.fieldValue(QStringLiteral("DevamDrmSTR")).toString(), QStringLiteral("Geldi"));
    ogretmen.append();
    // A teacher not yet saved has no timetable, so the set is closed and does not go on showing
    // the previous teacher's lessons.
    EXPECT_FALSE(program.isActive());
    ogretmen.cancel();

    modul->OgretmenAra_Ds.open();
    EXPECT_EQ(modul->OgretmenAra_Ds.fieldValue(QStringLiteral("ADISOYADI")).toString(), U("Ali Işık"));
}

TEST_F(DersKurallari, ATeacherNeedsANameAndASurname)
{
    AcikForm kart(QStringLiteral("K_OgretmenF"));
    // Bound by reference, so the test both sets the card's page and sees the rules change it.
    int& sayfa = kart.sayfa;
    DataSet& ds = modul->Ogretmen_Ds;
    ds.open();
    const struct {
        const char *adi, *soyadi;
        const char* mesaj;
    } cases[] = {{"", "Işık", "Öğretmenin adını girmediniz"},
                 {"Ali", "", "Öğretmenin soyadını girmediniz"},
                 {"Ali", "Işık", nullptr}};
    for (const auto& c : cases) {
        presenter.clear();
        sayfa = 1;
        ds.append();
        EXPECT_EQ(sayfa, 0) << "a new teacher starts on the first page";
        // The page is moved away again after the append, so the value checked after the post comes
        // from the post alone: 0 when it was refused, still 1 when it went through.
        sayfa = 1;
        ds.setFieldValue(QStringLiteral("ADI"), U(c.adi));
        ds.setFieldValue(QStringLiteral("SOYADI"), U(c.soyadi));
        EXPECT_EQ(kaydet(ds), c.mesaj == nullptr);
        EXPECT_EQ(mesajlar(), c.mesaj ? QStringList{U(c.mesaj)} : QStringList());
        EXPECT_EQ(sayfa, c.mesaj ? 0 : 1) << "the card's first page comes forward";
    }
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRETMEN")), 1);
}

// A lesson lives on one date: a range across midnight (an end before the
// start) is refused and counts nothing, as an empty lesson does.
TEST(ToplamSaat, WholeHoursAndMinutesOfTheLesson)
{
    // Minutes come first and hours are their whole part: 09:00-11:59 is 179 minutes, so 2 hours. A
    // missing start counts from midnight, which makes 10:00 give 600 minutes. An end at 00:00
    // counts as the close of the day: 21:00 leaves 1440 - 1260 = 180 minutes.
    const struct {
        QVariant bas, bit;
        int saat, dakika;
    } cases[] = {{QTime(9, 0), QTime(11, 59), 2, 179},
                 {QTime(9, 0), QTime(10, 0), 1, 60},
                 {QTime(9, 0), QTime(10, 30), 1, 90},
                 {QTime(9, 30), QTime(10, 0), 0, 30},
                 {QVariant(), QTime(10, 0), 10, 600},
                 {QTime(12, 0), QTime(9, 0), 0, 0},
                 {QTime(22, 0), QTime(1, 0), 0, 0},
                 {QTime(9, 0), QTime(9, 0), 0, 0},
                 {QTime(23, 0), QTime(0, 0), 1, 60},
                 {QTime(21, 0), QTime(0, 0), 3, 180}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToplamSaat(c.bas, c.bit), c.saat) << c.bas.toString().toStdString();
        EXPECT_EQ(DersDakikasi(c.bas, c.bit), c.dakika) << c.bas.toString().toStdString();
    }
}

} // namespace

