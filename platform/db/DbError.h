#pragma once
// Errors of the database layer. Callers tell errors apart by the Firebird
// error codes carried here, never by the (English, version-dependent) text.
#include <QList>
#include <QString>
#include <stdexcept>

namespace platform::db {

class DbError : public std::runtime_error {
public:
    DbError(QString message, QList<long> codes = {}, QString sqlState = {});

    const QString& message() const { return m_message; }
    // Every Firebird error code of the status vector, outermost first.
    const QList<long>& codes() const { return m_codes; }
    const QString& sqlState() const { return m_sqlState; }
    bool hasCode(long code) const { return m_codes.contains(code); }

    // Another transaction holds the row (nowait) or changed it first.
    bool isLockConflict() const;
    // A table, column, procedure, function or generator named in the SQL does not exist.
    bool isUnknownObject() const;
    // User name or password refused by the server.
    bool isLoginFailure() const;
    // The server could not be reached at all.
    bool isServerUnreachable() const;
    // An established connection broke.
    bool isConnectionLost() const;
    bool isIoError() const;
    // The file opened but is no database the server can read: cut short,
    // overwritten or damaged (a wrong path is an I/O error at its opening instead).
    bool isUnreadableDatabase() const;
    bool isUniqueViolation() const;
    bool isNoPermission() const;
    // A metadata change refused because another attachment uses the object.
    bool isObjectInUse() const;

private:
    QString m_message;
    QList<long> m_codes;
    QString m_sqlState;
};

} // namespace platform::db
