#pragma once
// The error log "Hata.Ini" and the table that turns an unhandled error into
// the Turkish message the user sees and what the program does next. Plain
// functions; the main form's error handler shows the message and carries out
// the effect.
#include <exception>
#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kurs::mainform {

inline const QString kErrorLogFile = QStringLiteral("Hata.Ini");
// Lines kept before the new one is appended.
inline constexpr int kErrorLogKeep = 750;

// One line of the log: date and time, " - ", the message (on one line).
QString errorLogLine(const QDateTime& when, const QString& message);
// Drops the oldest lines until at most kErrorLogKeep remain, then appends the line.
QStringList appendErrorLogLine(QStringList lines, const QString& line);
// The log's lines: none for a missing file, no list at all for a file that
// is there but cannot be read.
std::optional<QStringList> readErrorLogFile(const QString& path);
using ErrorLogReader = std::function<std::optional<QStringList>(const QString& path)>;
// Reads the log, appends the line and writes it back. A log that is there but
// cannot be read is left as it is (false), so its earlier errors are not lost.
bool writeErrorLog(const QString& path, const QString& line, const ErrorLogReader& read = readErrorLogFile);
// The log's lines for showing; a missing or unreadable file reads empty.
QStringList readErrorLog(const QString& path);

// What is known of an error: its text and, for a database error, the kinds its
// Firebird codes tell. Database errors are matched by kind first, because the
// server words several of them differently from the texts of the table.
struct ErrorFacts {
    QString message;
    bool lockConflict = false;
    bool serverUnreachable = false;
    bool loginFailure = false;
    bool ioError = false;
    bool unreadableDatabase = false; // the file is there but does not read as a database
    bool connectionLost = false;
    bool uniqueViolation = false;
    bool noPermission = false;
    bool rowGone = false; // a save or delete found its row deleted by another user
    bool badInput = false; // a typed text that is no value of its field (a date, a time, a number)

    static ErrorFacts of(const std::exception& error);
    static ErrorFacts of(std::exception_ptr error);
};

struct ErrorContext {
    bool loginOpen = false; // the login dialog is shown
    QString sunucuAdresi;   // address of the database server of the current login
    QString userPart;       // first name, a blank, last name of the logged-in user
    QString applicationTitle = QStringLiteral("VORTELAN Zefturan");
};

enum class ErrorEffect {
    None,
    DisconnectBoth,         // the login dialog stays open for another try
    ForceCloseBothAndEnd,   // the server is gone: close both connections, end the program
    ForceCloseMainAndEnd,   // close the main connection, end the program
    DisconnectMain,         // the login dialog stays open for another try
    DisconnectMainAndLogin, // then show the login again
};

struct ErrorReaction {
    bool showMessage = true;
    QString message;
    ErrorEffect effect = ErrorEffect::None;
};

ErrorReaction errorReaction(const ErrorFacts& error, const ErrorContext& context);

} // namespace kurs::mainform
