/*
 * Tests the service manager side of the database layer: managing server users, backing up and
 * restoring databases through files or streams, and reading facts about an attached database. An
 * attached ServiceConnection carries the jobs one at a time, and several tests go on using it
 * after a failure to prove that it survived. Results are judged from outside where possible: a
 * password by logging in, a restore by attaching the new database and counting its rows. Helpers
 * at the top build the administrator's parameters, fill databases and feed byte streams. Users and
 * backup files exist on the server beyond a single connection, so the tests give them random names
 * and remove them.
 */
#include <gtest/gtest.h>

#include <ibase.h>
#include <memory>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QUuid>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FbApi.h"
#include "platform/db/Services.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TcpRelay.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"

namespace detail = platform::db::detail;
using platform::db::ConnectionParams;
using platform::db::Database;
using platform::db::DatabaseInfo;
using platform::db::DbError;
using platform::db::ForcedWrites;
using platform::db::ServerUser;
using platform::db::ServerUserChange;
using platform::db::ServiceConnection;
using platform::db::ServiceParams;
using platform::db::addUser;
using platform::db::backupDatabase;
using platform::db::backupDatabaseToStream;
using platform::db::deleteUser;
using platform::db::hasUser;
using platform::db::listUsers;
using platform::db::modifyUser;
using platform::db::restoreDatabase;
using platform::db::restoreDatabaseFromStream;
using platform::db::serviceManagerName;
using platform::db::serviceManagerOf;
using platform::db::serviceParamsOf;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;
using platform::db::testing::TcpRelayThread;
using platform::db::testing::testServer;

namespace {

// Administrator parameters for the configured test server. A new value is returned each time, so a
// test may change its copy.
ServiceParams serverAdmin()
{
    const auto& s = testServer();
    return ServiceParams{serviceManagerName(s.host, s.port), QStringLiteral("SYSDBA"), s.password};
}

// Runs one statement in a transaction of its own and commits it, so that other attachments and the
// service manager's jobs can see the result.
void run(Database& db, const QString& sql)
{
    platform::db::Transaction tr(db);
    platform::db::Statement q(tr);
    q.setSql(sql);
    q.execute();
    tr.commit();
}

// The table name goes into the SQL text as it stands, because a name cannot be a parameter;
// callers pass fixed names.
int rowCount(Database& db, const QString& table)
{
    platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
    platform::db::Statement q(tr);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    q.execute();
    q.fetch();
    return q.value(0).toInt();
}

// Whether the user can open the database with that password.
bool canLogIn(const ConnectionParams& database, const QString& user, const QString& password)
{
    ConnectionParams p = database;
    p.user = user;
    p.password = password;
    Database db;
    try {
        db.attach(p);
    } catch (const DbError& e) {
        // Only a login failure counts as a "no". Any other error, such as an unreachable server,
        // fails the test instead of passing for a wrong password.
        EXPECT_TRUE(e.isLoginFailure()) << e.message().toStdString();
        return false;
    }
    return true;
}

// The pointer leads into the caller's list, so that list must be kept in a variable while the
// result is used. Names are compared exactly, including case.
const ServerUser* findUser(const QList<ServerUser>& users, const QString& name)
{
    for (const ServerUser& u : users)
        if (u.userName == name)
            return &u;
    return nullptr;
}

// Starts a backup without output and leaves it running: nothing need read it
// for it to end.
void startQuietBackup(ServiceConnection& svc, const QString& database, const QString& backupFile)
{
    detail::call([&](Firebird::ThrowStatusWrapper* st) {
        Firebird::IXpbBuilder* spb =
            detail::util()->getXpbBuilder(st, Firebird::IXpbBuilder::SPB_START, nullptr, 0);
        // Frees the parameter builder on each way out of the lambda, including when one of the
        // calls below throws.
        struct Dispose {
            Firebird::IXpbBuilder* b;
            ~Dispose() { b->dispose(); }
        } dispose{spb};
        // The action comes first and its arguments follow. Verbose output is not requested, which
        // is why nobody has to read any.
        spb->insertTag(st, isc_action_svc_backup);
        spb->insertString(st, isc_spb_dbname, database.toUtf8().constData());
        spb->insertString(st, isc_spb_bkp_file, backupFile.toUtf8().constData());
        svc.service()->start(st, spb->getBufferLength(st), spb->getBuffer(st));
    });
}

bool actionRunning(ServiceConnection& svc)
{
    // Asks for a single item. The answer repeats the item's code in the first byte, followed by a
    // four-byte number.
    const unsigned char items[] = {isc_info_svc_running};
    unsigned char buf[16] = {};
    detail::call([&](Firebird::ThrowStatusWrapper* st) {
        svc.service()->query(st, 0, nullptr, sizeof(items), items, sizeof(buf), buf);
    });
    EXPECT_EQ(buf[0], isc_info_svc_running);
    // Any byte of the number that is not zero means running, so the order of the bytes does not
    // matter.
    return buf[1] != 0 || buf[2] != 0 || buf[3] != 0 || buf[4] != 0;
}

// A database of 4000 rows of 150 characters, detached: enough for a backup of
// several hundred KB.
void fillForBackup(ScratchDatabase& database)
{
    // The attachment opened by create() is closed again at the end, so callers must attach anew if
    // they want to query the rows.
    Database& db = database.create();
    run(db, QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(200))"));
    // The loop runs inside the server as one statement, sparing 4000 round trips. 4000 rows of 150
    // characters are 600,000 characters of text.
    run(db, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 4000) DO BEGIN "
                           "INSERT INTO T VALUES (:I, LPAD('', 150, 'ığüşöç ' || :I)); I = I + 1; END END"));
    db.detach();
}

// Hands the first `length` bytes over, at most `part` at a time; `at` counts them.
platform::db::BackupSource bytesOf(const QByteArray& bytes, qint64 length, qint64 part, qint64& at)
{
    // The returned source refers to the caller's bytes and counter, so both must outlive it. Each
    // call gives the smallest of what is asked for, the part size and what is left. With length
    // 1000, part 777 and a larger buffer it returns 777, then 223, then 0 for the end. A length
    // below the real size makes a stream that is cut short.
    return [&bytes, length, part, &at](char* buffer, qint64 max) {
        const qint64 n = std::min({max, part, length - at});
        memcpy(buffer, bytes.constData() + at, size_t(n));
        at += n;
        return n;
    };
}

// The error code is what marks the answer as busy; the words are the same ones the next tests use
// without the code.
DbError busyAnswer()
{
    return DbError(QStringLiteral("Service is currently busy: Display User"), {isc_svc_in_use});
}

} // namespace

TEST(ServiceManagerName, FollowsTheServerOfTheDatabase)
{
    // The part before the database path decides the name. A single drive letter before a colon is
    // not a host, so "C:\Kurs..." stays local, while "sunucu:C:\Kurs..." has a host followed by a
    // drive path. A port given after the host is kept.
    struct Case {
        const char* database;
        const char* serviceManager;
    };
    const Case cases[] = {
        {"/srv/kurs/Data/KURS.FDB", "service_mgr"},
        {"KURS.FDB", "service_mgr"},
        {"C:\\Kurs\\Data\\KURS.FDB", "service_mgr"},
        {"127.0.0.1/3351:/srv/kurs/Data/KURS.FDB", "127.0.0.1/3351:service_mgr"},
        {"sunucu:/srv/kurs/Data/KURS.FDB", "sunucu:service_mgr"},
        {"sunucu:C:\\Kurs\\KURS.FDB", "sunucu:service_mgr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(serviceManagerOf(QString::fromUtf8(c.database)), QString::fromUtf8(c.serviceManager))
            << c.database;

    // An empty host means the local service manager, and a port is joined to the host with a
    // slash.
    EXPECT_EQ(serviceManagerName({}), QStringLiteral("service_mgr"));
    EXPECT_EQ(serviceManagerName(QStringLiteral("sunucu")), QStringLiteral("sunucu:service_mgr"));
    EXPECT_EQ(serviceManagerName(QStringLiteral("10.0.0.5"), QStringLiteral("3050")),
              QStringLiteral("10.0.0.5/3050:service_mgr"));
}

TEST(ServiceBusy, TheStartIsTriedAgainWhileTheServiceManagerIsBusy)
{
    int calls = 0;
    // The action fails as busy on calls 1 and 2 and succeeds on call 3, so it must run exactly
    // three times.
    detail::retryWhileBusy(
        [&] {
            if (++calls < 3)
                throw busyAnswer();
        },
        std::chrono::seconds(5), std::chrono::milliseconds(1));
    EXPECT_EQ(calls, 3);
}

TEST(ServiceBusy, OtherFailuresAndALastingBusyAnswerPassThrough)
{
    struct Case {
        const char* what;
        DbError error;
    };
    // Errors that must come through at the first attempt, without a second call.
    const Case atOnce[] = {
        {"another failure", DbError(QStringLiteral("no permission"), {isc_no_priv})},
        // Told apart by the code alone, never by the words.
        {"busy words without the code", DbError(QStringLiteral("Service is currently busy: Display User"))},
    };
    for (const Case& c : atOnce) {
        int calls = 0;
        EXPECT_THROW(detail::retryWhileBusy(
                         [&] {
                             ++calls;
                             throw c.error;
                         },
                         std::chrono::seconds(5), std::chrono::milliseconds(1)),
                     DbError)
            << c.what;
        // A count above 1 would mean that an error which waiting cannot cure had been tried again.
        EXPECT_EQ(calls, 1) << c.what;
    }

    try {
        // This action never succeeds, so the limit of 20 milliseconds has to end the attempts.
        detail::retryWhileBusy([] { throw busyAnswer(); }, std::chrono::milliseconds(20),
                               std::chrono::milliseconds(1));
        FAIL() << "a lasting busy answer was swallowed";
    } catch (const DbError& e) {
        // The caller gets the busy error itself once the time is up and can still recognise it as
        // such.
        EXPECT_TRUE(detail::isServiceBusy(e));
    }
}

TEST(ServiceConnection, OperationsWithoutAttachingRaise)
{
    // Never attached, so both operations must raise a DbError. The paths are placeholders that
    // need not exist.
    ServiceConnection svc;
    EXPECT_THROW(listUsers(svc), DbError);
    EXPECT_THROW(backupDatabase(svc, QStringLiteral("/tmp/a.fdb"), QStringLiteral("/tmp/a.fbk")), DbError);
}

TEST(ServiceConnection, WrongPasswordIsALoginFailure)
{
    KURS_REQUIRE_SERVER();
    ServiceParams p = serverAdmin();
    p.password += QStringLiteral("x");
    ServiceConnection svc;
    try {
        svc.attach(p);
        FAIL() << "attached with a wrong password";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLoginFailure()) << e.message().toStdString();
    }
    // A failed attach leaves the object as if nothing had been tried.
    EXPECT_FALSE(svc.isAttached());
}

// A service connection whose link broke is let go by the client library as
// its detach fails; letting it go once more freed it twice, and another
// thread's data then stood where the handle was.
TEST(ServiceConnection, AHandleWhoseLinkBrokeIsLetGoOnce)
{
    KURS_REQUIRE_SERVER();
    // QCoreApplication keeps referring to argc and argv for as long as it lives, so they are
    // static and not locals of this test. It is created only if the process has none yet.
    static int argc = 1;
    static char name[] = "platform_services_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    // Stands between the client and the server. It is held by pointer so that it can be ended in
    // the middle of the test.
    auto relay = std::make_unique<TcpRelayThread>(quint16(testServer().port.toUInt()));
    ServiceParams p = serverAdmin();
    // Same server, but reached through the relay's port, so ending the relay breaks the link
    // without touching the server.
    p.serviceManager = serviceManagerName(testServer().host, QString::number(relay->port()));
    ServiceConnection svc;
    svc.attach(p);
    // The raw handle is kept because the connection object forgets it on detach, and the count is
    // read from it afterwards.
    Firebird::IService* handle = svc.service();
    // Two references of the test's own, to count how many the detach let go.
    handle->addRef();
    handle->addRef();
    relay.reset(); // the cable is pulled
    // The server can no longer be told, so the detach raises, yet the object must not keep the
    // handle.
    EXPECT_THROW(svc.detach(), DbError);
    EXPECT_FALSE(svc.isAttached());
    // The connection's reference and the two added make three. One let go by the detach leaves
    // two, and this release leaves one. Had the detach let go twice, the result here would be 0.
    EXPECT_EQ(handle->release(), 1);
    // Gives back the last reference the test holds.
    handle->release();
}

// The configuration entries reach the attachment: a client that offers only a
// login method the server does not take is refused, one that asks for the
// encrypted wire is let in.
TEST(ServiceConnection, TheConfigurationEntriesGoWithTheAttachment)
{
    KURS_REQUIRE_SERVER();
    ServiceParams eski = serverAdmin();
    eski.config = QStringLiteral("AuthClient = Legacy_Auth");
    ServiceConnection reddedilen;
    // The account and password are the ones that work elsewhere, so the refusal comes from the
    // configuration entry.
    EXPECT_THROW(reddedilen.attach(eski), DbError);
    EXPECT_FALSE(reddedilen.isAttached());

    ServiceParams sifreli = serverAdmin();
    sifreli.config = QString::fromLatin1(platform::db::kRemoteConnectionConfig);
    ServiceConnection svc;
    svc.attach(sifreli);
    // Listing the users shows that the connection works after the attach, not just that the attach
    // went through.
    EXPECT_FALSE(listUsers(svc).isEmpty());

    ConnectionParams db;
    // Nothing is attached here; the point is that the entry is carried over from database
    // parameters to service parameters.
    db.database = QStringLiteral("sunucu/3050:/veri/KURS.FDB");
    db.config = QStringLiteral("WireCrypt = Required");
    EXPECT_EQ(serviceParamsOf(db).config, QStringLiteral("WireCrypt = Required"));
}

// A server user made for one test and removed after it, whatever happened.
class ServerUserTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        // "KT_" and 12 random hexadecimal digits, 15 characters in all, so runs do not meet each
        // other's users. Capitals are used because the server returns unquoted names that way and
        // findUser() compares exactly.
        m_name = QStringLiteral("KT_") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
        m_svc.attach(serverAdmin());
    }
    void TearDown() override
    {
        // Also reached when SetUp ended early; then there is no connection and no user to remove.
        if (!m_svc.isAttached())
            return;
        // Deleting a missing user raises, and some tests delete theirs or never add it, so that
        // error is expected here.
        try {
            deleteUser(m_svc, m_name);
        } catch (const DbError&) {
            // already gone
        }
    }

    QString m_name;
    ServiceConnection m_svc;
};

TEST_F(ServerUserTest, AddListModifyDeleteAndLogIn)
{
    // A database on the same server is needed because a password is checked by logging in to one.
    ScratchDatabase scratch(Engine::Server);
    scratch.create();
    const ConnectionParams db = scratch.params();

    // Added in small letters: the server keeps names given unquoted in capitals.
    addUser(m_svc,
            ServerUser{m_name.toLower(), QStringLiteral("Şükrü"), QStringLiteral("Ali"),
                       QStringLiteral("Işıkoğlu")},
            QStringLiteral("ilk_Sifre1"));
    {
        // The block keeps the list alive exactly as long as the pointer into it is used.
        const QList<ServerUser> users = listUsers(m_svc);
        const ServerUser* u = findUser(users, m_name);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->firstName, QStringLiteral("Şükrü"));
        EXPECT_EQ(u->middleName, QStringLiteral("Ali"));
        EXPECT_EQ(u->lastName, QStringLiteral("Işıkoğlu"));
        EXPECT_FALSE(u->admin);
        EXPECT_NE(findUser(users, QStringLiteral("SYSDBA")), nullptr);
    }
    // Looked up in small letters although stored in capitals, so the lookup has to follow the
    // server's treatment of names.
    EXPECT_TRUE(hasUser(m_svc, m_name.toLower()));
    EXPECT_TRUE(canLogIn(db, m_name.toLower(), QStringLiteral("ilk_Sifre1")));
    // The wrong password guards against a canLogIn() that would answer yes to anything.
    EXPECT_FALSE(canLogIn(db, m_name, QStringLiteral("baska")));

    // A second add of the same name fails: the caller must not take it for done.
    ServerUser again;
    // Spelled in capitals while the first add used small letters; to the server it is the same
    // user.
    again.userName = m_name;
    EXPECT_THROW(addUser(m_svc, again, QStringLiteral("x")), DbError);

    // A change carries the fields that are set. Here that is the password alone, and the old one
    // must stop working.
    ServerUserChange pw;
    pw.userName = m_name;
    pw.password = QStringLiteral("yeni_Sifre2");
    modifyUser(m_svc, pw);
    EXPECT_FALSE(canLogIn(db, m_name, QStringLiteral("ilk_Sifre1")));
    EXPECT_TRUE(canLogIn(db, m_name, QStringLiteral("yeni_Sifre2")));

    // Only the names: the password stays.
    ServerUserChange names;
    names.userName = m_name;
    names.lastName = QStringLiteral("Yılmaz");
    modifyUser(m_svc, names);
    {
        // Listed again after the change: the last name is the new one, and the first name, which
        // the change did not mention, is as before.
        const QList<ServerUser> users = listUsers(m_svc);
        const ServerUser* u = findUser(users, m_name);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->firstName, QStringLiteral("Şükrü"));
        EXPECT_EQ(u->lastName, QStringLiteral("Yılmaz"));
    }
    EXPECT_TRUE(canLogIn(db, m_name, QStringLiteral("yeni_Sifre2")));

    // The test removes the user itself, so the deletion in TearDown will find nothing and its
    // error is swallowed.
    deleteUser(m_svc, m_name);
    EXPECT_FALSE(hasUser(m_svc, m_name));
    EXPECT_FALSE(canLogIn(db, m_name, QStringLiteral("yeni_Sifre2")));
}

TEST_F(ServerUserTest, ChangingOrDeletingAMissingUserRaises)
{
    // This test never adds the user whose name SetUp prepared, so both actions are aimed at a
    // missing one.
    ServerUserChange pw;
    pw.userName = m_name;
    pw.password = QStringLiteral("x");
    EXPECT_THROW(modifyUser(m_svc, pw), DbError);
    EXPECT_THROW(deleteUser(m_svc, m_name), DbError);
    // The connection stays usable after a failed action.
    EXPECT_FALSE(hasUser(m_svc, m_name));
}

// The service manager takes one action at a time per connection: the next
// one waits until the running one has ended instead of failing as busy.
TEST_F(ServerUserTest, AnActionWaitsForTheOneStillRunning)
{
    ScratchDatabase scratch(Engine::Server);
    Database& db = scratch.create();
    run(db, QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL, S VARCHAR(200))"));
    // 50,000 rows of 200 characters, about ten million in all, keep the backup busy long enough
    // for the next action to meet it.
    run(db, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                           "WHILE (I < 50000) DO BEGIN INSERT INTO T VALUES (:I, LPAD('', 200, 'x')); "
                           "I = I + 1; END END"));
    db.detach();
    // The server writes the backup file itself, so the path lies in the test server's directory
    // and not in a folder of the client's.
    const QString backupFile =
        QDir(testServer().dir)
            .filePath(QStringLiteral("bekle_") + QUuid::createUuid().toString(QUuid::Id128) +
                      QStringLiteral(".fbk"));

    // Started on the very connection that addUser() uses next, since the limit of one action holds
    // per connection.
    startQuietBackup(m_svc, scratch.filePath(), backupFile);
    // If the backup had already ended, the rest of the test would prove nothing about waiting.
    ASSERT_TRUE(actionRunning(m_svc));
    // Has to return normally once the backup is done; a busy error thrown from here would fail the
    // test.
    addUser(m_svc, ServerUser{m_name, {}, {}, {}}, QStringLiteral("p"));
    EXPECT_TRUE(hasUser(m_svc, m_name));
    QFile::remove(backupFile);
}

TEST_F(ServerUserTest, ALongListArrivesWhole)
{
    // Enough users, with long names, that the list spans several answers of the server.
    const int count = 60;
    // Names added so far. TearDown knows only m_name, so these users have to be deleted here, and
    // after a failed add just the ones that exist.
    QStringList made;
    const QString filler(32, QLatin1Char('x')); // the longest name the server keeps
    try {
        for (int i = 0; i < count; ++i) {
            const QString name = m_name + QLatin1Char('_') + QString::number(i);
            // Each user brings three names of 32 characters, so 60 users make more than 5,700
            // characters of names alone.
            addUser(m_svc, ServerUser{name, filler, filler, filler}, QStringLiteral("p"));
            made << name;
        }
        const QList<ServerUser> users = listUsers(m_svc);
        // Looks for each added user, because a list that lost an answer or broke a record between
        // two answers could still look plausible by its length.
        for (const QString& name : made) {
            const ServerUser* u = findUser(users, name);
            ASSERT_NE(u, nullptr) << name.toStdString();
            EXPECT_EQ(u->lastName, filler);
        }
    } catch (...) {
        // Removes what was added before passing the error on, so that the test still fails with
        // its real cause.
        for (const QString& name : made)
            deleteUser(m_svc, name);
        throw;
    }
    for (const QString& name : made)
        deleteUser(m_svc, name);
}

// Backup and restore through the service manager of either engine.
class BackupRestore : public ::testing::TestWithParam<Engine> {
  protected:
    // Attaches to the service manager of the engine under test and picks a place for the backup
    // file that this engine can write to: the server's own directory, or a temporary folder for
    // the embedded engine.
    void SetUp() override
    {
        if (GetParam() == Engine::Server) {
            KURS_REQUIRE_SERVER();
            m_svc.attach(serverAdmin());
            m_backupFile = QDir(testServer().dir)
                               .filePath(QStringLiteral("yedek_") +
                                         QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".fbk"));
        } else {
            // Without a host the service manager is the local one, and no password is given.
            m_svc.attach(ServiceParams{serviceManagerName({}), QStringLiteral("SYSDBA"), {}});
            m_backupFile = m_tmp.filePath(QStringLiteral("yedek.fbk"));
        }
    }
    // Runs after tests that made no backup file too; removing a missing file merely returns false.
    void TearDown() override { QFile::remove(m_backupFile); }

    QTemporaryDir m_tmp;
    ServiceConnection m_svc;
    QString m_backupFile;
};

TEST_P(BackupRestore, RestoredDatabaseHasTheRows)
{
    ScratchDatabase source(GetParam(), QStringLiteral("kaynak"));
    Database& db = source.create();
    run(db, QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(20))"));
    // At most 250 rows come from a system table, plus one with ID 1000. The exact number depends
    // on the engine's system tables, so it is counted below instead of being written down.
    run(db, QStringLiteral("INSERT INTO T SELECT FIRST 250 RDB$RELATION_ID, 'ığüşöç' FROM RDB$RELATIONS "
                           "UNION ALL SELECT FIRST 1 1000, 'son' FROM RDB$DATABASE"));
    const int rows = rowCount(db, QStringLiteral("T"));
    // More than one row shows that the system table gave some beyond the single fixed row.
    ASSERT_GT(rows, 1);

    // Collects the progress lines of the job, which arrive through the callback one by one.
    QStringList backupLines;
    backupDatabase(m_svc, source.filePath(), m_backupFile, {},
                   [&](const QString& line) { backupLines << line; });
    EXPECT_TRUE(QFile::exists(m_backupFile));
    EXPECT_GT(backupLines.size(), 5);
    // The restore windows recognise the closing line of a job by these words.
    EXPECT_EQ(backupLines.filter(QStringLiteral("writing data for table T")).size(), 1)
        << backupLines.join(QLatin1Char('\n')).toStdString();

    ScratchDatabase target(GetParam(), QStringLiteral("geri"));
    QStringList restoreLines;
    platform::db::RestoreOptions options;
    // Set explicitly so that the check after the restore can tell that the option reached the
    // server.
    options.pageSize = 8192;
    restoreDatabase(m_svc, m_backupFile, target.filePath(), options,
                    [&](const QString& line) { restoreLines << line; });
    EXPECT_GT(restoreLines.size(), 5);
    EXPECT_EQ(restoreLines.filter(QStringLiteral("going home")).size(), 1);

    // create() is never called on the target: its file is made by the restore, and the object is
    // attached to it afterwards.
    Database& restored = target.db();
    restored.attach(target.params());
    EXPECT_EQ(rowCount(restored, QStringLiteral("T")), rows);
    EXPECT_EQ(DatabaseInfo(restored).pageSize(), 8192);
    // The file is about to be replaced, so the test's own attachment must be gone first.
    restored.detach();

    // Without replace an existing file is refused; with it, it is rebuilt.
    options.replace = false;
    EXPECT_THROW(restoreDatabase(m_svc, m_backupFile, target.filePath(), options), DbError);
    // The file refused a moment ago is accepted with replace set. Verbose is switched off as no
    // callback takes the lines this time.
    options.replace = true;
    options.verbose = false;
    restoreDatabase(m_svc, m_backupFile, target.filePath(), options);
    restored.attach(target.params());
    EXPECT_EQ(rowCount(restored, QStringLiteral("T")), rows);
}

TEST_P(BackupRestore, FailedBackupRaisesAndTheConnectionStaysUsable)
{
    // A file that does not exist, in a folder that does, so the missing file is what makes the
    // jobs fail.
    const QString missing = QFileInfo(m_backupFile).dir().filePath(QStringLiteral("yok.fdb"));
    EXPECT_THROW(backupDatabase(m_svc, missing, m_backupFile), DbError);
    EXPECT_THROW(restoreDatabase(m_svc, missing, m_backupFile + QStringLiteral(".fdb")), DbError);

    ScratchDatabase source(GetParam());
    source.create();
    source.db().detach();
    // Runs on the connection that has just seen two failed jobs.
    backupDatabase(m_svc, source.filePath(), m_backupFile, platform::db::BackupOptions{false});
    EXPECT_TRUE(QFile::exists(m_backupFile));
}

// An engine runs a job on after its connection let go. One asked to stop has
// ended by the time the call returns: the file it made can be removed and
// does not come back.
TEST_P(BackupRestore, AJobAskedToStopHasEndedWhenTheCallReturns)
{
    ScratchDatabase source(GetParam(), QStringLiteral("kaynak"));
    Database& db = source.create();
    run(db, QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(200))"));
    // The key is the relation's number times 1000 plus the field's position, so relation 6 with
    // position 3 gives 6003. That keeps keys apart while positions stay below 1000.
    run(db, QStringLiteral("INSERT INTO T SELECT R.RDB$RELATION_ID * 1000 + F.RDB$FIELD_POSITION, "
                           "LPAD('', 200, 'x') FROM RDB$RELATIONS R JOIN RDB$RELATION_FIELDS F "
                           "ON F.RDB$RELATION_NAME = R.RDB$RELATION_NAME"));
    db.detach();
    // The backup is made normally; the restore is the job that gets stopped.
    backupDatabase(m_svc, source.filePath(), m_backupFile);

    // The watch belongs to the connection parameters, so a second connection is opened with it and
    // m_svc is left alone. Stop is set before the job starts, so the test does not depend on
    // timing.
    ServiceParams params = m_svc.params();
    params.watch = std::make_shared<platform::db::ServiceWatch>();
    params.watch->stop = true;
    ServiceConnection stopped;
    stopped.attach(params);
    const QString target = m_backupFile + QStringLiteral(".fdb");
    try {
        restoreDatabase(stopped, m_backupFile, target);
        // Records the failure without leaving the test, so the detach and the removal of the file
        // below still run.
        ADD_FAILURE() << "a job asked to stop ended as done";
    } catch (const DbError& e) {
        // Comparing the text tells a stop from a restore that failed for some other reason.
        EXPECT_EQ(e.message(), platform::db::stoppedJobText());
    }
    stopped.detach();
    // The result is not checked: depending on how far the restore got, there may be no file to
    // remove. What counts is that none appears later.
    QFile::remove(target);
    // Long enough for the restore of this database to end many times over.
    QThread::msleep(2000);
    EXPECT_FALSE(QFile::exists(target));
}

// The backup crosses the service connection: its bytes come here and go back
// the same way, in parts of any size.
TEST_P(BackupRestore, AStreamedBackupRestoresToTheSameRows)
{
    ScratchDatabase source(GetParam(), QStringLiteral("akis"));
    fillForBackup(source);

    QByteArray backup;
    int parts = 0;
    // The bytes are a view that belongs to the caller, so they are copied into the array within
    // the callback.
    backupDatabaseToStream(m_svc, source.filePath(), [&](QByteArrayView bytes) {
        backup.append(bytes);
        ++parts;
    });
    EXPECT_GT(backup.size(), 400000);
    // With a single part the test would not show that several are joined in the right order.
    EXPECT_GT(parts, 1);

    // The first case allows up to 1,048,576 bytes a call, so the size asked for or the data left
    // sets the limit. The second never gives more than 777, which over 400,000 bytes means more
    // than 500 short answers.
    const struct {
        const char* name;
        qint64 part; // the most the source hands over at once
    } cases[] = {{"whole parts", 1 << 20}, {"short reads", 777}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDatabase target(GetParam(), QStringLiteral("akisgeri"));
        // Starts from the first byte for each case, since the source moves this counter on as it
        // is read.
        qint64 at = 0;
        restoreDatabaseFromStream(m_svc, bytesOf(backup, backup.size(), c.part, at), target.filePath());
        Database& restored = target.db();
        restored.attach(target.params());
        EXPECT_EQ(rowCount(restored, QStringLiteral("T")), 4000);
        restored.detach();
    }
}

// A backup cut short is the server's error, never a restore that passes; an
// error of the source or of the receiver passes through and ends the job.
TEST_P(BackupRestore, ACutOrFailingStreamIsNoRestore)
{
    ScratchDatabase source(GetParam(), QStringLiteral("akiskes"));
    fillForBackup(source);
    QByteArray backup;
    backupDatabaseToStream(m_svc, source.filePath(), [&](QByteArrayView bytes) { backup.append(bytes); });
    ASSERT_GT(backup.size(), 400000);

    const struct {
        // One cut loses half the data, the other only the last 2000 bytes, where most of the rows
        // have already gone over.
        const char* name;
        qint64 length;
    } cuts[] = {{"half", backup.size() / 2}, {"end missing", backup.size() - 2000}};
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.name);
        ScratchDatabase target(GetParam(), QStringLiteral("akiskesgeri"));
        qint64 at = 0;
        EXPECT_THROW(restoreDatabaseFromStream(m_svc, bytesOf(backup, c.length, 1 << 20, at), target.filePath()),
                     DbError);
        // The shortened stream was read to its end, so the error came after the last byte given
        // and not from stopping early.
        EXPECT_EQ(at, c.length);
    }

    ScratchDatabase target(GetParam(), QStringLiteral("akishata"));
    // Returns the message of the DbError a job ends with, or "no failure" when it ends normally,
    // so a job that wrongly succeeds shows up as a difference in text. Other kinds of exception
    // pass through.
    const auto failure = [](const std::function<void()>& job) {
        try {
            job();
        } catch (const DbError& e) {
            return e.message();
        }
        return QStringLiteral("no failure");
    };
    // The source throws at its first call. Its own text must come back, not a message of the
    // server about a stream that ended too soon.
    EXPECT_EQ(failure([&] {
                  restoreDatabaseFromStream(
                      m_svc, [](char*, qint64) -> qint64 { throw DbError(QStringLiteral("okunamadı")); },
                      target.filePath());
              }),
              QStringLiteral("okunamadı"));
    // The same for the receiving side: an error thrown while taking the bytes ends the backup and
    // reaches the caller unchanged.
    EXPECT_EQ(failure([&] {
                  backupDatabaseToStream(m_svc, source.filePath(),
                                         [](QByteArrayView) { throw DbError(QStringLiteral("yazılamadı")); });
              }),
              QStringLiteral("yazılamadı"));
    // A missing database is the server's error.
    EXPECT_THROW(backupDatabaseToStream(m_svc, source.filePath() + QStringLiteral(".yok"), [](QByteArrayView) {}),
                 DbError);
    // The jobs given up do not hold the connection.
    qint64 again = 0;
    // After the failed jobs the same connection delivers a whole backup again. The database has
    // not changed, so the size must match the first one.
    backupDatabaseToStream(m_svc, source.filePath(), [&](QByteArrayView bytes) { again += bytes.size(); });
    EXPECT_EQ(again, backup.size());
}

INSTANTIATE_TEST_SUITE_P(Engines, BackupRestore, ::testing::Values(Engine::Embedded, Engine::Server));

// Has no connection of its own; each test makes the scratch database it asks about.
class DatabaseInfoTest : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Server)
            KURS_REQUIRE_SERVER();
    }
};

TEST_P(DatabaseInfoTest, ReadsTheFactsOfTheAttachedDatabase)
{
    ScratchDatabase scratch(GetParam());
    Database& db = scratch.create();
    DatabaseInfo info(db);
    // The on-disk structure is fixed at 12.0 here, so an engine that creates files of another
    // structure fails this test.
    EXPECT_EQ(info.odsMajorVersion(), 12);
    EXPECT_EQ(info.odsMinorVersion(), 0);
    // Compared with the default in CreateParams, so a changed default needs no change here.
    EXPECT_EQ(info.pageSize(), platform::db::CreateParams{}.pageSize);
    EXPECT_GT(info.allocation(), 0);
    EXPECT_GT(info.numBuffers(), 0);
    EXPECT_FALSE(info.readOnly());
    // One entry for each attachment, not for each user: a single connection gives one SYSDBA.
    EXPECT_EQ(info.userNames(), QStringList{QStringLiteral("SYSDBA")});

    Database second;
    second.attach(scratch.params());
    // The same info object now reports two, so it asks the database at each call and does not keep
    // its first answer.
    EXPECT_EQ(info.userNames(), (QStringList{QStringLiteral("SYSDBA"), QStringLiteral("SYSDBA")}));
}

TEST_P(DatabaseInfoTest, ForcedWritesAsTheDatabaseWasMade)
{
    for (ForcedWrites fw : {ForcedWrites::Off, ForcedWrites::On}) {
        ScratchDatabase scratch(GetParam());
        // Takes the unopened database object and creates the file directly, because the forced
        // writes setting has to be passed at creation.
        Database& db = scratch.db();
        db.create(scratch.params(), {}, fw);
        EXPECT_EQ(DatabaseInfo(db).forcedWrites(), fw == ForcedWrites::On);
    }
}

TEST(DatabaseInfo, WithoutAttachmentRaises)
{
    Database db;
    // The raise may come from building the info object or from the question; the test accepts
    // either.
    EXPECT_THROW(DatabaseInfo(db).pageSize(), DbError);
}

// No name function is given, so the runs are told apart by number: 0 for embedded and 1 for the
// server.
INSTANTIATE_TEST_SUITE_P(Engines, DatabaseInfoTest, ::testing::Values(Engine::Embedded, Engine::Server));

TEST_F(ServerUserTest, APasswordWithTurkishLettersLogsIn)
{
    ScratchDatabase scratch(Engine::Server);
    scratch.create();
    // The password has letters outside ASCII, so adding the user and logging in must turn it into
    // the same bytes.
    addUser(m_svc, ServerUser{m_name, {}, {}, {}}, QStringLiteral("Şifre_ığüİ"));
    EXPECT_TRUE(canLogIn(scratch.params(), m_name, QStringLiteral("Şifre_ığüİ")));
    // The same password with its Turkish letters replaced by plain ones must be refused; if it
    // were let in, the letters would have been simplified on the way.
    EXPECT_FALSE(canLogIn(scratch.params(), m_name, QStringLiteral("Sifre_igui")));
}
