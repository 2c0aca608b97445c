#pragma once
// One attachment to a Firebird database: a bare path opens the file through
// the embedded engine, "host/port:path" or "host:path" goes through a server.
#include <QString>

namespace Firebird {
class IAttachment;
}

namespace platform::db {

struct ConnectionParams {
    QString database; // bare path, or host[/port]:path
    QString user;
    QString password;
    QString charset = QStringLiteral("WIN1254"); // lc_ctype; empty: none given
    QString role;
    // Configuration entries for this connection alone, in the server
    // configuration's syntax ("WireCrypt = Required"); empty: none.
    QString config;
};

struct CreateParams {
    int pageSize = 16384;
    QString defaultCharset = QStringLiteral("WIN1254");
};

// Whether the server writes each page to disk at once. On for every database
// in use; off only while a new database is being built.
enum class ForcedWrites { Unchanged, On, Off };

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void attach(const ConnectionParams& params, ForcedWrites forcedWrites = ForcedWrites::Unchanged);
    void create(const ConnectionParams& params, const CreateParams& create = {},
                ForcedWrites forcedWrites = ForcedWrites::Unchanged);
    void detach();
    // Takes over the attachment `from` holds (one made on another thread, say);
    // `from` is left detached.
    void takeOver(Database& from);
    // Removes the database file; the database must be attached.
    void drop();

    bool isAttached() const { return m_attachment != nullptr; }
    const ConnectionParams& params() const { return m_params; }
    Firebird::IAttachment* attachment() const { return m_attachment; }
    // The server's number of this attachment (CURRENT_CONNECTION), asked once
    // when it was made, so that telling it never waits on the server; -1 when
    // detached.
    qint64 attachmentId() const { return m_attachmentId; }
    // Changes with every attach, create, detach and drop: statements prepared
    // on an earlier attachment are prepared again.
    quint64 generation() const { return m_generation; }

    // The server's version text ("3.0.11").
    QString engineVersion();

private:
    void askAttachmentId();

    Firebird::IAttachment* m_attachment = nullptr;
    qint64 m_attachmentId = -1;
    ConnectionParams m_params;
    quint64 m_generation = 0;
};

// The configuration entries of a connection over the network (a database or
// a service manager): the SRP login only, and an encrypted wire or none.
inline constexpr const char* kRemoteConnectionConfig = "AuthClient = Srp\nWireCrypt = Required";

// Joins a server address, a port (may be empty) and a path into a database name.
QString remoteDatabaseName(const QString& host, const QString& port, const QString& path);
// Whether a database name goes through the network ("host[/port]:path")
// rather than to a file of this machine.
bool isRemoteDatabaseName(const QString& databaseName);

} // namespace platform::db
