#pragma once
// Throw-away databases for tests: on the embedded engine in a temporary
// folder, or through the Firebird server that the test command starts
// (its address, password and folder arrive in KURS_TEST_FB_* variables).
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <ostream>

#include "platform/db/Database.h"

namespace platform::db::testing {

struct TestServer {
    QString host;     // "127.0.0.1"
    QString port;     // "3351"
    QString password; // SYSDBA's password on that server
    QString dir;      // a folder the server may create files in
    bool available() const { return !host.isEmpty(); }
    // host/port:path for a file of that folder.
    QString databaseName(const QString& fileName) const;
};

// The server of this test run, or an unavailable one.
const TestServer& testServer();

enum class Engine { Embedded, Server };

// Readable names in test listings.
inline void PrintTo(Engine engine, std::ostream* os)
{
    *os << (engine == Engine::Embedded ? "Embedded" : "Server");
}

// A database file that is created on demand and dropped with the object.
class ScratchDatabase {
public:
    explicit ScratchDatabase(Engine engine = Engine::Embedded, const QString& baseName = QStringLiteral("test"));
    ~ScratchDatabase();

    Engine engine() const { return m_engine; }
    // Connection parameters of the file (SYSDBA, WIN1254).
    ConnectionParams params() const;
    // Path of the file as the engine that serves it sees it.
    const QString& filePath() const { return m_filePath; }
    // Creates the database (once) and returns an attachment to it.
    Database& create();
    Database& db() { return m_db; }

private:
    Engine m_engine;
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_filePath;
    Database m_db;
};

// The statements on a connection of their own, committed together: what
// another program (or desk) does to the database meanwhile.
void runCommitted(const ConnectionParams& params, const QStringList& statements);
// The first value of the query's first row as another connection sees it; a
// null value when there is no row.
QVariant valueSeen(const ConnectionParams& params, const QString& sql);
// Whether any process of this user holds the file open (Linux: its /proc fd
// links). A server closes a database a moment after its last detach; a test
// that changes the file under it waits for this to end first.
bool fileHeldOpen(const QString& path);

} // namespace platform::db::testing

// Skips the current test when no server was started for this run.
#define KURS_REQUIRE_SERVER()                                                                                \
    do {                                                                                                     \
        if (!::platform::db::testing::testServer().available())                                              \
            GTEST_SKIP() << "Firebird test server not running (use the README test command)";              \
    } while (0)
