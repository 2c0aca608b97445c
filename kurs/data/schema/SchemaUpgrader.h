#pragma once
// Connecting a database with the login's database account, and the schema
// upgrade that follows every connection of the main database, with its log
// "SqlQuery.Log.txt". The login component calls these with its own values.
#include <functional>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/data/schema/SchemaUpgradeItems.h"
#include "platform/db/Database.h"

namespace platform::db {
class Transaction;
}

namespace kurs::data {

// The per-connection settings of a connection over the network: the SRP
// login only, and an encrypted wire or no connection.
inline constexpr const char* kUzakBaglantiAyari = platform::db::kRemoteConnectionConfig;

// A named database connection as the data modules hold it: a database name,
// connection parameters as "name=value" lines, a default transaction and the
// steps that run around connecting and disconnecting.
class DatabaseConnection {
  public:
    explicit DatabaseConnection(QString name = {});
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    const QString& name() const { return m_name; }
    platform::db::Database& database() { return m_db; }

    // bare path, or host[/port]:path
    const QString& databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& databaseName) { m_databaseName = databaseName; }
    // "user_name=...", "password=...", "lc_ctype=...", "sql_role_name=..."
    QStringList Params;

    platform::db::Transaction* defaultTransaction() const { return m_defaultTransaction; }
    void setDefaultTransaction(platform::db::Transaction* tr) { m_defaultTransaction = tr; }

    bool connected() const { return m_db.isAttached(); }
    // Attaches with the parameters (then afterConnect) or detaches (beforeDisconnect
    // ends what runs on the connection first, afterDisconnect follows).
    void setConnected(bool on);
    void open() { setConnected(true); }
    void close() { setConnected(false); }
    // Connects with an attachment to this connection's database made elsewhere
    // (on a worker thread, so that the window need not wait on the server),
    // then afterConnect; `attached` is left detached.
    void openWith(platform::db::Database& attached);

    // The parameters as the platform takes them; no lc_ctype line means no
    // character set. A server's database over the network gets kUzakBaglantiAyari.
    platform::db::ConnectionParams connectionParams() const;

    std::function<void()> afterConnect;
    std::function<void()> beforeDisconnect;
    std::function<void()> afterDisconnect;

  private:
    QString m_name;
    QString m_databaseName;
    platform::db::Database m_db;
    platform::db::Transaction* m_defaultTransaction = nullptr;
};

// The database account of the current login.
struct DatabaseAccount {
    QString DatabaseKullaniciAdi;
    QString DatabaseSifresi;
    QString CharSet = QStringLiteral("WIN1254");
};

// (Re)connects: disconnects, sets the name, replaces the parameters by the
// account's and connects when asked. Errors of the connection propagate.
void ConnectDatabase(DatabaseConnection& db, const QString& databaseName, bool connect,
                     const DatabaseAccount& account);

inline const QString kSchemaLogFile = QStringLiteral("SqlQuery.Log.txt");
inline const QString kFallbackCollation = QStringLiteral("PXW_TURK");

struct SchemaUpgradeOptions {
    QList<SchemaUpgradeItem> StrUpdateSql = schemaUpgradeItems();
    // Whole statements run after a run in which something ran.
    QList<SchemaUpgradeItem> StrUpdateProc;
    // The clock of the log's header line; empty: now.
    std::function<QDateTime()> now;
    // Runs before each probe and statement; empty: pending events of the
    // application other than user input.
    std::function<void()> keepAlive;
};

// Runs every due upgrade item on the connection's default transaction (the
// connection is opened and the transaction started when needed) and appends
// to the log in logFolder when something ran and that folder exists. A
// collation that is no plain name is refused (logged) and "PXW_TURK" used.
// True when at least one statement succeeded.
bool RunSchemaUpgrade(DatabaseConnection& db, const QString& logFolder, const QString& collation,
                      const SchemaUpgradeOptions& options = {});

// Whether a collation name from outside may be spliced into a statement.
bool isPlainCollationName(const QString& collation);

} // namespace kurs::data
