#pragma once
// The database server's services: user administration, backup and restore
// through the service manager, and the facts of an attached database.
// A service manager is named like a database: "service_mgr" is the embedded
// engine of this process, "host/port:service_mgr" or "host:service_mgr" a server.
#include <atomic>
#include <chrono>
#include <memory>
#include <functional>
#include <optional>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace Firebird {
class IService;
}

namespace platform::db {

class Database;
class DbError;
struct ConnectionParams;

// Watches a running job from another thread: `stop` asks it to end (it ends
// with an error at the server's next answer); `lastAnswerMs` is when the
// server last answered (steady clock, ms), so that a watcher can tell a
// server that no longer answers at all. A watcher that gave work up on a
// server that did not answer in time sets `unanswered`: what else the same
// run has to ask that server is not waited for again.
struct ServiceWatch {
    std::atomic<bool> stop{false};
    std::atomic<qint64> lastAnswerMs{0};
    std::atomic<bool> unanswered{false};
};

// The error a job asked to stop ends with.
QString stoppedJobText();

struct ServiceParams {
    QString serviceManager = QStringLiteral("service_mgr");
    QString user;
    QString password;
    // How long an action waits while the service manager answers that it is
    // busy (with the connection's previous action still ending, or another
    // administrator's) before that answer is reported.
    std::chrono::milliseconds busyPatience{5000};
    // Configuration entries for this attachment alone, as a database
    // connection's ("WireCrypt = Required"); empty: none.
    QString config = {};
    // How long a running job may answer with neither data nor a line (nor,
    // at its end, that it ended) before it is given up as one that hangs.
    std::chrono::milliseconds silencePatience = std::chrono::minutes(10);
    // Shared with whoever may stop the job or watch it; none: nobody does.
    std::shared_ptr<ServiceWatch> watch = {};
};

// The service manager of a server address and port (both may be empty: the embedded engine).
QString serviceManagerName(const QString& host, const QString& port = {});
// The service manager of the server that serves a database name: a bare path
// gives the embedded engine, "host/port:path" and "host:path" that server.
QString serviceManagerOf(const QString& databaseName);
// The service manager, account and configuration entries of a database connection.
ServiceParams serviceParamsOf(const ConnectionParams& params);

class ServiceConnection {
  public:
    ServiceConnection() = default;
    ~ServiceConnection();
    ServiceConnection(const ServiceConnection&) = delete;
    ServiceConnection& operator=(const ServiceConnection&) = delete;

    void attach(const ServiceParams& params);
    void detach();
    bool isAttached() const { return m_service != nullptr; }
    const ServiceParams& params() const { return m_params; }
    Firebird::IService* service() const { return m_service; }

  private:
    Firebird::IService* m_service = nullptr;
    ServiceParams m_params;
};

// --- user administration (the server's security database)

struct ServerUser {
    QString userName; // as the server keeps it (upper case for names given unquoted)
    QString firstName;
    QString middleName;
    QString lastName;
    bool admin = false;
};

// What to change of a server user; a field left unset stays as it is.
struct ServerUserChange {
    QString userName;
    std::optional<QString> password;
    std::optional<QString> firstName;
    std::optional<QString> middleName;
    std::optional<QString> lastName;
};

// Every user of the server, in the server's order.
QList<ServerUser> listUsers(ServiceConnection& service);
// Whether the server has a user of that name, letter case aside.
bool hasUser(ServiceConnection& service, const QString& userName);
void addUser(ServiceConnection& service, const ServerUser& user, const QString& password);
void modifyUser(ServiceConnection& service, const ServerUserChange& change);
void deleteUser(ServiceConnection& service, const QString& userName);

// --- backup and restore. File names are those of the machine the service
// manager runs on.

// Receives each output line of a running job as it arrives (a window shows
// it as progress and keeps itself responsive there).
using ServiceOutput = std::function<void(const QString& line)>;

struct BackupOptions {
    bool verbose = true;
};

struct RestoreOptions {
    bool verbose = true;
    // An existing database file is replaced; otherwise the restore refuses it.
    bool replace = true;
    int pageSize = 0;    // 0: that of the backed-up database
    int pageBuffers = 0; // 0: the server's default
};

// Runs the job to its end; a failure of the job raises DbError after the
// lines that came before it were delivered.
void backupDatabase(ServiceConnection& service, const QString& database, const QString& backupFile,
                    const BackupOptions& options = {}, const ServiceOutput& output = {});
void restoreDatabase(ServiceConnection& service, const QString& backupFile, const QString& database,
                     const RestoreOptions& options = {}, const ServiceOutput& output = {});

// --- a backup that crosses the service connection itself: the server reads
// or writes the database, this program keeps the backup file. For a server
// on another machine, whose disk this program cannot reach.

// Receives the backup's bytes in order as the server sends them; an exception
// thrown here stops the job and passes through.
using BackupSink = std::function<void(QByteArrayView bytes)>;
// Writes up to `max` bytes of the backup's next part into `buffer` and
// returns how many; 0 at its end. An exception thrown here passes through.
using BackupSource = std::function<qint64(char* buffer, qint64 max)>;

// The server sends no progress lines with a streamed backup or restore; it
// tells a failure, a backup cut short among them, as with a file.
void backupDatabaseToStream(ServiceConnection& service, const QString& database, const BackupSink& sink);
void restoreDatabaseFromStream(ServiceConnection& service, const BackupSource& source, const QString& database,
                               const RestoreOptions& options = {}, const ServiceOutput& output = {});

namespace detail {
// Whether the service manager refused an action because it is still busy.
bool isServiceBusy(const DbError& error);
// Runs the start of an action, and again after a short pause while the
// service manager is busy, until `patience` has run out; then the busy answer,
// and at once any other failure, passes through.
void retryWhileBusy(const std::function<void()>& start, std::chrono::milliseconds patience,
                    std::chrono::milliseconds pause = std::chrono::milliseconds(50));
} // namespace detail

// --- facts of an attached database, read from the server at each call

class DatabaseInfo {
  public:
    explicit DatabaseInfo(Database& db) : m_db(db) {}

    Database& database() const { return m_db; }

    // On-disk structure: 12.0 for a database made by this server version.
    int odsMajorVersion();
    int odsMinorVersion();
    int pageSize();
    int numBuffers();
    // Pages the database file holds.
    qint64 allocation();
    bool forcedWrites();
    bool readOnly();
    int sweepInterval();
    // One name per attachment to the database (on a server: every client's).
    QStringList userNames();

  private:
    qint64 number(unsigned char item);

    Database& m_db;
};

} // namespace platform::db
