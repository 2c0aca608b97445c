// The right checks and the comparison part of hand-built conditions.
#include <gtest/gtest.h>

#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/routines/KosulMetinleri.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/RepresentativeRow.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::data::KosulOlustur;
using kurs::data::YetkiKontrol;
using kurs::data::YetkiVarMi;
using kurs::data::appContext;
using kurs::data::resetAppContext;
using kurs::data::rightsChecker;
using platform::ui::ScriptedDialogPresenter;

namespace {

// Puts a logged-in user who is not an administrator, with two held keys, into the application
// context that the right checks read. Tests change login directly, and the checks see it at once
// because the context holds its address.
class Rights : public ::testing::Test {
  protected:
    void SetUp() override
    {
        resetAppContext();
        login.IsAdmin = false;
        login.LoginAccepted = true;
        login.UserFirstName = QString::fromUtf8("Ayşe");
        login.UserLastName = QString::fromUtf8("Yılmaz");
        appContext().VnKPassword1 = &login;
        appContext().KullaniciYetkileri = {QStringLiteral("OGRENCIEKLE"), QStringLiteral("CARISIL")};
    }
    // The context points at the login member, so it is reset before the fixture and that member
    // are destroyed.
    void TearDown() override { resetAppContext(); }

    kurs::data::TVnKPassword login;
    // Declared before scope, which refers to it; members are destroyed in reverse order, so scope
    // ends while boxes still exists.
    ScriptedDialogPresenter boxes;
    platform::ui::ScopedDialogPresenter scope{boxes};
};

} // namespace

TEST_F(Rights, KeysAreWholeLinesInAnyCase)
{
    // Case is ignored, but the key must match in full: neither the shorter OGRENCI nor the longer
    // OGRENCIEKLE2 is taken for OGRENCIEKLE.
    EXPECT_TRUE(YetkiVarMi(QStringLiteral("ogrenciekle")));
    EXPECT_FALSE(YetkiVarMi(QStringLiteral("OGRENCI")));
    EXPECT_FALSE(YetkiVarMi(QStringLiteral("OGRENCIEKLE2")));
    // An administrator holds keys that are not in the list.
    login.IsAdmin = true;
    EXPECT_TRUE(YetkiVarMi(QStringLiteral("HERHANGI")));
    appContext().VnKPassword1 = nullptr; // no login: only the listed keys
    EXPECT_FALSE(YetkiVarMi(QStringLiteral("HERHANGI")));
}

TEST_F(Rights, AdministratorPassesWithoutABox)
{
    login.IsAdmin = true;
    EXPECT_TRUE(YetkiKontrol(kurs::data::YetkiSil, QStringLiteral("OGRENCISIL")));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(Rights, AdministratorFlagWithoutAnAcceptedLoginGrantsNothing)
{
    login.IsAdmin = true; // the login component's value before any login
    login.LoginAccepted = false;
    // With the list empty, a pass can come only from the login itself. The flag counts once the
    // login is accepted or a login handler is attached in LoginData.
    appContext().KullaniciYetkileri.clear();
    EXPECT_FALSE(YetkiVarMi(QStringLiteral("OGRENCISIL")));
    kurs::data::TKPasswordVarsayilan kabulEdilen;
    login.LoginData = &kabulEdilen; // the login handler runs
    EXPECT_TRUE(YetkiVarMi(QStringLiteral("OGRENCISIL")));
    // The handler is a local variable, so login must let go of it before the test body ends.
    login.LoginData = nullptr;
}

TEST_F(Rights, HeldKeyPassesWithoutABox)
{
    EXPECT_TRUE(YetkiKontrol(kurs::data::YetkiEkle, QStringLiteral("OgrenciEkle")));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(Rights, RefusalShowsTheKindsTextAndStops)
{
    // The same missing key is used for each row, so the kind alone selects the sentence: 1 for
    // adding, 2 for deleting, 3 for editing.
    const struct {
        int kind;
        const char* text;
    } cases[] = {
        {1, "Kullanıcı : Ayşe Yılmaz\r\nKayıt eklemek için yetkiniz yok."},
        {2, "Kullanıcı : Ayşe Yılmaz\r\nKayıt silmek için yetkiniz yok."},
        {3, "Kullanıcı : Ayşe Yılmaz\r\nKayıt düzenlemek için yetkiniz yok."},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so that the count of 1 belongs to this call alone.
        boxes.clear();
        EXPECT_FALSE(YetkiKontrol(c.kind, QStringLiteral("OGRENCISIL"))) << c.kind;
        ASSERT_EQ(boxes.count(ScriptedDialogPresenter::Kind::Message), 1) << c.kind;
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes.last().caption, QStringLiteral("VORTELAN Zefturan - Bilgi"));
    }
    boxes.clear();
    // A kind without a text is still refused, but silently.
    EXPECT_FALSE(YetkiKontrol(4, QStringLiteral("OGRENCISIL")));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(Rights, DataSetRulesAskThroughTheChecker)
{
    // Installs the user's checker behind rightsChecker(), the way data set rules reach it. CARISIL
    // is held and passes quietly; CARIDUZENLE is not, and accounts for the one box.
    kurs::data::kullaniciYetkiKontrolunuKur();
    EXPECT_TRUE(rightsChecker().YetkiKontrol(kurs::data::YetkiSil, QStringLiteral("CARISIL")));
    EXPECT_FALSE(rightsChecker().YetkiKontrol(kurs::data::YetkiDuzenle, QStringLiteral("CARIDUZENLE")));
    EXPECT_EQ(boxes.count(ScriptedDialogPresenter::Kind::Message), 1);
    // Takes the installed checker out again. A failed EXPECT does not end the test, so this line
    // is still reached.
    kurs::data::setRightsChecker(nullptr);
}

// --- KosulOlustur

namespace {

// One comparison kind with the text expected for the value Ali, with a collation and without. The
// text starts at the operator; the left side is up to whoever builds the condition.
struct KosulCase {
    int kind;
    const char* withCollation;
    const char* without;
};

// Shared by the text test and the SQL test, so a row added here is also run on a database. Kinds 6
// and 7 match the start of a value and 8 and 9 any part of it; 10 and 11 use neither value nor
// collation. Spacing counts in the comparison, including the ||'%' of kind 9.
const KosulCase kKosulCases[] = {
    {0, "=UPPER('Ali' COLLATE PXW_TURK)", "=UPPER('Ali')"},
    {1, "<UPPER('Ali' COLLATE PXW_TURK)", "<UPPER('Ali')"},
    {2, ">UPPER('Ali' COLLATE PXW_TURK)", ">UPPER('Ali')"},
    {3, "<>UPPER('Ali' COLLATE PXW_TURK)", "<>UPPER('Ali')"},
    {4, "<=UPPER('Ali' COLLATE PXW_TURK)", "<=UPPER('Ali')"},
    {5, ">=UPPER('Ali' COLLATE PXW_TURK)", ">=UPPER('Ali')"},
    {6, "LIKE UPPER('Ali' COLLATE PXW_TURK) || '%'", "LIKE UPPER('Ali') || '%'"},
    {7, "NOT LIKE UPPER('Ali' COLLATE PXW_TURK) || '%'", "NOT LIKE UPPER('Ali') || '%'"},
    {8, "LIKE '%' || UPPER('Ali' COLLATE PXW_TURK) || '%'", "LIKE '%' || UPPER('Ali') || '%'"},
    {9, "NOT LIKE '%' || UPPER('Ali' COLLATE PXW_TURK) ||'%'", "NOT LIKE '%' || UPPER('Ali') ||'%'"},
    {10, "IS NULL", "IS NULL"},
    {11, "IS NOT NULL", "IS NOT NULL"},
};

} // namespace

TEST(KosulOlustur, EveryKindWithAndWithoutCollation)
{
    for (const KosulCase& c : kKosulCases) {
        EXPECT_EQ(KosulOlustur(QStringLiteral("Ali"), c.kind, QStringLiteral("PXW_TURK")),
                  QString::fromUtf8(c.withCollation))
            << c.kind;
        // A collation of blanks alone counts as none, so no COLLATE clause is written.
        EXPECT_EQ(KosulOlustur(QStringLiteral("Ali"), c.kind, QStringLiteral("  ")),
                  QString::fromUtf8(c.without))
            << c.kind;
    }
    // 12 is the first number after the known kinds and gives an empty text.
    EXPECT_EQ(KosulOlustur(QStringLiteral("Ali"), 12, QString()), QString());
}

TEST(KosulOlustur, ApostropheAndUnsafeCollation)
{
    // The value is written into the SQL as a literal, so its apostrophe is doubled: D'Ali becomes
    // 'D''Ali'.
    EXPECT_EQ(KosulOlustur(QStringLiteral("D'Ali"), 8, QStringLiteral("PXW_TURK")),
              QStringLiteral("LIKE '%' || UPPER('D''Ali' COLLATE PXW_TURK) || '%'"));
    // A collation stands in the SQL as a bare name and cannot be quoted like a value. A name with
    // a bracket, a dollar sign, a space or a leading digit is therefore dropped whole, not trimmed
    // to its valid part, and the condition is built without it.
    for (const char* bad : {"PXW_TURK) OR (1=1", "PXW$TURK", "1PXW", "PXW TURK"})
        EXPECT_EQ(KosulOlustur(QStringLiteral("x"), 0, QString::fromLatin1(bad)),
                  QStringLiteral("=UPPER('x')"))
            << bad;
}

TEST(KosulOlustur, TakesTheLoginsCollation)
{
    // This test has no fixture, so it clears the context itself; with no login there is no
    // collation to take.
    resetAppContext();
    EXPECT_EQ(KosulOlustur(QStringLiteral("x"), 0), QStringLiteral("=UPPER('x')"));
    kurs::data::TVnKPassword login;
    appContext().VnKPassword1 = &login;
    login.Collation = QStringLiteral("PXW_TURK");
    EXPECT_EQ(KosulOlustur(QStringLiteral("x"), 0), QStringLiteral("=UPPER('x' COLLATE PXW_TURK)"));
    // The collation read from the login passes the same name check as one given by the caller.
    login.Collation = QStringLiteral("PXW_TURK;DROP");
    EXPECT_EQ(KosulOlustur(QStringLiteral("x"), 0), QStringLiteral("=UPPER('x')"));
    // login is a local variable, so the context must drop its address before the function returns.
    resetAppContext();
}

// Carries just the engine to test on; the database is made in the test body.
class KosulSql : public ::testing::TestWithParam<platform::db::testing::Engine> {};

TEST_P(KosulSql, EveryKindRunsOnARow)
{
    using platform::db::testing::Engine;
    // Comes before the scratch database is made, since making one on the server engine needs that
    // server.
    if (GetParam() == Engine::Server)
        KURS_REQUIRE_SERVER();
    platform::db::testing::ScratchDatabase scratch(GetParam(), QStringLiteral("KURS"));
    kurs::data::testing::createTestMainDatabase(scratch);
    platform::db::Transaction tr(scratch.db());
    // With a row in the table the conditions have data to be evaluated on; over an empty table an
    // error in evaluation could go unnoticed.
    kurs::data::testing::insertRepresentativeRow(tr, QStringLiteral("OGRENCI"));
    for (const KosulCase& c : kKosulCases) {
        // Twelve kinds with two collations make 24 statements for each engine.
        for (const char* collation : {"PXW_TURK", ""}) {
            platform::db::Statement q(tr);
            // The 1=1 lets the condition be added as a line starting with AND. The value Ş'a
            // brings a letter outside ASCII and an apostrophe into each kind that uses a value.
            q.setSql(
                QStringList{QStringLiteral("SELECT * FROM OGRENCI WHERE 1=1"),
                            QStringLiteral(" AND UPPER(ADI) ") +
                                KosulOlustur(QStringLiteral("Ş'a"), c.kind, QString::fromLatin1(collation))});
            // Fetching matters as well as executing, since an error in a condition may appear only
            // when a row is read. Whether the row matches is not checked, only that the SQL is
            // accepted and runs.
            EXPECT_NO_THROW({
                q.execute();
                q.fetch();
                q.close();
            }) << c.kind
               << collation;
        }
    }
}

// KosulSql takes its engine from here; a further engine is added to this list.
INSTANTIATE_TEST_SUITE_P(Engines, KosulSql,
                         ::testing::Values(platform::db::testing::Engine::Embedded,
                                           platform::db::testing::Engine::Server));
