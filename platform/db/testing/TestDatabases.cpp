/*
 * Gives tests disposable Firebird databases and a second connection to look at or change them from
 * outside. ScratchDatabase picks a unique path for the chosen engine, creates the file on request
 * and drops it in its destructor; server paths and passwords come from testServer(), which reads
 * the environment once per process. The free functions open their own attachment for each call, so
 * they see and leave behind only committed data.
 */
#include "platform/db/testing/TestDatabases.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace platform::db::testing {

QString TestServer::databaseName(const QString& fileName) const
{
    return remoteDatabaseName(host, port, QDir(dir).filePath(fileName));
}

const TestServer& testServer()
{
    static const TestServer server = [] {
        TestServer s;
        s.host = qEnvironmentVariable("KURS_TEST_FB_HOST");
        s.port = qEnvironmentVariable("KURS_TEST_FB_PORT");
        s.password = qEnvironmentVariable("KURS_TEST_FB_PASSWORD");
        s.dir = qEnvironmentVariable("KURS_TEST_FB_DIR");
        // Clearing the host makes available() false, so a setup without folder or password counts
        // as no server at all.
        if (s.dir.isEmpty() || s.password.isEmpty())
            s.host.clear();
        return s;
    }();
    return server;
}

ScratchDatabase::ScratchDatabase(Engine engine, const QString& baseName) : m_engine(engine)
{
    // Id128 gives 32 hex digits without braces or dashes, so parallel runs sharing a server folder
    // do not collide.
    const QString file = baseName + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128) +
                         QStringLiteral(".fdb");
    if (engine == Engine::Server) {
        m_filePath = QDir(testServer().dir).filePath(file);
    } else {
        m_tmp = std::make_unique<QTemporaryDir>();
        m_filePath = m_tmp->filePath(file);
    }
}

ScratchDatabase::~ScratchDatabase()
{
    try {
        if (!m_db.isAttached()) {
            if (m_engine == Engine::Embedded)
                return; // the temporary folder goes with its files
            // Dropping needs an attachment, so a server database that the test has detached is
            // attached once more.
            m_db.attach(params());
        }
        m_db.drop();
    } catch (...) {
        // Best effort: a file the server no longer knows stays in the scratch folder.
    }
}

ConnectionParams ScratchDatabase::params() const
{
    ConnectionParams p;
    p.user = QStringLiteral("SYSDBA");
    if (m_engine == Engine::Server) {
        const TestServer& s = testServer();
        p.database = remoteDatabaseName(s.host, s.port, m_filePath);
        p.password = s.password;
    } else {
        p.database = m_filePath;
    }
    return p;
}

Database& ScratchDatabase::create()
{
    if (!m_db.isAttached())
        m_db.create(params());
    return m_db;
}

// If a statement throws, the commit is not reached and the transaction's destructor rolls back the
// earlier ones too. A table created in the list is not usable by later statements of the same
// list, since Firebird completes DDL at commit.
void runCommitted(const ConnectionParams& params, const QStringList& statements)
{
    Database db;
    db.attach(params);
    Transaction tr(db);
    for (const QString& sql : statements) {
        Statement q(tr);
        q.setSql(sql);
        q.execute();
    }
    tr.commit();
}

QVariant valueSeen(const ConnectionParams& params, const QString& sql)
{
    Database db;
    db.attach(params);
    Transaction tr(db, TransactionParams::forReading());
    Statement q(tr);
    q.setSql(sql);
    q.execute();
    return q.fetch() ? q.value(0) : QVariant();
}

bool fileHeldOpen(const QString& path)
{
    // The fd links name the real file, so symbolic links in the given path are resolved before
    // comparing.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        // Process folders are named by number: "1234" is searched, "self" is skipped.
        pid.toInt(&number);
        if (!number)
            continue;
        const QDir fd(proc.filePath(pid + QStringLiteral("/fd")));
        for (const QString& f : fd.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
            if (QFileInfo(fd.filePath(f)).symLinkTarget() == target)
                return true;
    }
    return false;
}

} // namespace platform::db::testing
