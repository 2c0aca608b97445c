// Errors produced for real on both engines go through the error table.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "kurs/mainform/errors/ErrorLog.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::mainform::ErrorEffect;
using kurs::mainform::ErrorFacts;
using kurs::mainform::errorReaction;
using platform::db::ConnectionParams;
using platform::db::Database;
using platform::db::DbError;
using platform::db::Statement;
using platform::db::Transaction;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

kurs::mainform::ErrorContext context(bool loginOpen)
{
    kurs::mainform::ErrorContext c;
    c.loginOpen = loginOpen;
    c.sunucuAdresi = QStringLiteral("127.0.0.1");
    return c;
}

// Runs one statement inside the caller's transaction and leaves the commit to the caller, so a
// test can also keep a change pending. A DbError raised here passes through to the caller.
void run(Transaction& tr, const QString& sql)
{
    Statement st(tr);
    st.setSql(sql);
    st.execute();
}

// The error an attach raises, or a failure when it succeeds.
ErrorFacts attachError(const ConnectionParams& params)
{
    Database db;
    try {
        db.attach(params);
    } catch (const DbError& e) {
        // The facts are taken inside the handler, while the exception is still alive, and returned
        // by value. An exception of another type is not caught and fails the test by itself.
        return ErrorFacts::of(e);
    }
    // ADD_FAILURE rather than FAIL, because FAIL returns without a value and this function has to
    // return one. The empty facts then go on into the caller's own checks.
    ADD_FAILURE() << "attached " << params.database.toStdString();
    return {};
}

class RealErrors : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override
    {
        // Only the Server run depends on a running server; the Embedded run goes straight on to
        // the test body.
        if (GetParam() == Engine::Server)
            KURS_REQUIRE_SERVER();
    }
};

} // namespace

TEST_P(RealErrors, SecondEditorOfARowIsTold)
{
    ScratchDatabase scratch(GetParam());
    Database& first = scratch.create();
    {
        Transaction tr(first);
        run(tr, QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));
        // The table has to be committed before the INSERT: the engine lets statements use a new
        // table only after the transaction that created it has committed. The same Transaction
        // object carries on after the commit.
        tr.commit();
        run(tr, QStringLiteral("INSERT INTO T VALUES (1, 0)"));
        tr.commit();
    }
    // This transaction is left uncommitted on purpose. As long as holder lives, row 1 carries a
    // pending change, and the update from the second connection runs into it.
    Transaction holder(first);
    run(holder, QStringLiteral("UPDATE T SET V = 1 WHERE ID = 1"));

    Database second;
    second.attach(scratch.params());
    Transaction other(second);
    try {
        run(other, QStringLiteral("UPDATE T SET V = 2 WHERE ID = 1"));
        // Reached only if the second update went through. FAIL leaves the test at once, so the
        // checks in the handler run for a real conflict only.
        FAIL() << "no lock conflict";
    } catch (const DbError& e) {
        const kurs::mainform::ErrorReaction r = errorReaction(ErrorFacts::of(e), context(false));
        EXPECT_EQ(r.message,
                  QString::fromUtf8("İşlem yapmaya çalıştığınız kayıt başka bir kullanıcı tarafından "
                                    "düzenlenmektedir"));
        EXPECT_EQ(r.effect, ErrorEffect::None);
    }
}

TEST_P(RealErrors, MissingDatabaseFileIsTold)
{
    ConnectionParams p;
    p.user = QStringLiteral("SYSDBA");
    if (GetParam() == Engine::Server) {
        const auto& s = platform::db::testing::testServer();
        // The folder "yok" is never created, so the path fails at its folder and not just at the
        // file name.
        p.database = s.databaseName(QStringLiteral("yok/KURS.FDB"));
        p.password = s.password;
    } else {
        // The temporary folder is removed again at the end of this block, before the attach. That
        // does no harm, since the path is meant to lead nowhere.
        QTemporaryDir dir;
        p.database = dir.filePath(QStringLiteral("yok/KURS.FDB"));
    }
    const ErrorFacts facts = attachError(p);
    const QString expected =
        QString::fromUtf8("Veri tabanı dosyası açılamadı... Lütfen yolun doğruluğunu denetleyiniz.");
    // One set of facts is judged twice: the message is the same whatever the login state, while
    // the effect also takes in the login when no login is open.
    EXPECT_EQ(errorReaction(facts, context(true)).message, expected) << facts.message.toStdString();
    EXPECT_EQ(errorReaction(facts, context(true)).effect, ErrorEffect::DisconnectMain);
    EXPECT_EQ(errorReaction(facts, context(false)).effect, ErrorEffect::DisconnectMainAndLogin);
}

// A file that is there but does not read as a database (cut to half, or
// something else under the database's name) is told as such, never as a
// wrong path.
TEST_P(RealErrors, AFileThatIsNoDatabaseIsToldApartFromAWrongPath)
{
    const QString expected = QString::fromUtf8("Veritabanı dosyası okunamadı: dosya var ama bozuk ya da yarım "
                                               "kalmış. Yönetici veritabanını bir yedekten geri yüklemelidir.");
    // The first round cuts a real database to half its size, the second puts foreign bytes under
    // its name. A fresh scratch database is made for each round, as the file is spoilt afterwards.
    for (const bool yarim : {true, false}) {
        SCOPED_TRACE(yarim);
        ScratchDatabase scratch(GetParam());
        {
            Transaction tr(scratch.create());
            run(tr, QStringLiteral("CREATE TABLE T (A VARCHAR(200))"));
            tr.commit();
        }
        {
            Transaction tr(scratch.db());
            run(tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 5000) DO BEGIN "
                                   "INSERT INTO T VALUES (LPAD('', 200, 'x')); I = I + 1; END END"));
            tr.commit();
        }
        // The connection has to let go of the file before it is changed; otherwise the engine
        // could still hold or write its pages.
        scratch.db().detach();
        QFile f(scratch.filePath());
        if (yarim) {
            ASSERT_TRUE(f.resize(f.size() / 2));
        } else {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 64 * 1024 is 65536 bytes of the letter x, which cannot be read as a database header.
            f.write(QByteArray(64 * 1024, 'x'));
            f.close();
        }
        const ErrorFacts facts = attachError(scratch.params());
        EXPECT_EQ(errorReaction(facts, context(true)).message, expected) << facts.message.toStdString();
        EXPECT_EQ(errorReaction(facts, context(true)).effect, ErrorEffect::DisconnectMain);
        EXPECT_EQ(errorReaction(facts, context(false)).effect, ErrorEffect::DisconnectMainAndLogin);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RealErrors, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& info) {
                             // The returned name becomes the end of the test's name, such as
                             // Engines/RealErrors.MissingDatabaseFileIsTold/Embedded. It must be
                             // unique and hold only letters, digits and underscores.
                             return info.param == Engine::Embedded ? std::string("Embedded")
                                                                   : std::string("Server");
                         });

TEST(RealErrorsOnServer, WrongPasswordIsTold)
{
    KURS_REQUIRE_SERVER();
    ScratchDatabase scratch(Engine::Server);
    scratch.create();
    scratch.db().detach();
    ConnectionParams p = scratch.params();
    // The other parameters are those that scratch itself connects with, so the password is the
    // only thing that can make this attach fail.
    p.password = QStringLiteral("yanlis");
    const ErrorFacts facts = attachError(p);
    EXPECT_EQ(errorReaction(facts, context(true)).message,
              QString::fromUtf8("Hatalı Kullanıcı Adı veya Parolası!."));
}

TEST(RealErrorsOnServer, StoppedServerIsTold)
{
    // Nothing listens on this loopback port: the server is not running.
    ConnectionParams p;
    p.user = QStringLiteral("SYSDBA");
    p.password = QStringLiteral("x");
    p.database = platform::db::remoteDatabaseName(QStringLiteral("127.0.0.1"), QStringLiteral("1"),
                                                  QStringLiteral("/tmp/KURS.FDB"));
    const ErrorFacts facts = attachError(p);
    kurs::mainform::ErrorReaction r = errorReaction(facts, context(true));
    EXPECT_EQ(r.message, QString::fromUtf8("127.0.0.1 isimli bilgisayar bulunamadı."))
        << facts.message.toStdString();
    EXPECT_EQ(r.effect, ErrorEffect::DisconnectBoth);
    // With no login open the same facts end the program instead of only disconnecting.
    EXPECT_EQ(errorReaction(facts, context(false)).effect, ErrorEffect::ForceCloseBothAndEnd);
}
