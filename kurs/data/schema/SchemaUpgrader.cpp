#include "kurs/data/schema/SchemaUpgrader.h"

#include <memory>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "kurs/data/schema/SchemaUpgrade.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/files/AtomicFile.h"
#include "platform/text/Cp1254.h"

using platform::db::ConnectionParams;
using platform::db::DbError;
using platform::db::Statement;
using platform::db::Transaction;

namespace kurs::data {

// ---------------------------------------------------------------- connection

DatabaseConnection::DatabaseConnection(QString name) : m_name(std::move(name)) {}

// The steps around disconnecting are not run here: the owner's members they
// touch may already be gone. The database detaches on its own.
DatabaseConnection::~DatabaseConnection() = default;

ConnectionParams DatabaseConnection::connectionParams() const
{
    ConnectionParams p;
    p.database = m_databaseName;
    p.charset.clear();
    for (const QString& line : Params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1);
        if (key == QLatin1String("user_name"))
            p.user = value;
        else if (key == QLatin1String("password"))
            p.password = value;
        else if (key == QLatin1String("lc_ctype"))
            p.charset = value.trimmed();
        else if (key == QLatin1String("sql_role_name"))
            p.role = value;
    }
    // A connection over the network logs in with SRP and is encrypted, or is
    // refused: the password and the rows never cross the wire in clear.
    if (platform::db::isRemoteDatabaseName(p.database))
        p.config = QString::fromLatin1(kUzakBaglantiAyari);
    return p;
}

void DatabaseConnection::setConnected(bool on)
{
    if (on == m_db.isAttached())
        return;
    if (on) {
        m_db.attach(connectionParams());
        if (afterConnect)
            afterConnect();
        return;
    }
    if (beforeDisconnect)
        beforeDisconnect();
    m_db.detach();
    if (afterDisconnect)
        afterDisconnect();
}

void DatabaseConnection::openWith(platform::db::Database& attached)
{
    if (m_db.isAttached())
        return;
    m_db.takeOver(attached);
    if (afterConnect)
        afterConnect();
}

void ConnectDatabase(DatabaseConnection& db, const QString& databaseName, bool connect,
                     const DatabaseAccount& account)
{
    db.setConnected(false);
    db.setDatabaseName(databaseName);
    db.Params.clear();
    db.Params << QStringLiteral("user_name=") + account.DatabaseKullaniciAdi
              << QStringLiteral("password=") + account.DatabaseSifresi;
    if (!account.CharSet.isEmpty())
        db.Params << QStringLiteral("lc_ctype=") + account.CharSet;
    db.setConnected(connect);
}

// ------------------------------------------------------------------- upgrade

namespace {

QStringList readLog(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = platform::text::fromCp1254(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the newline that ends the last line
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

void writeLog(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // A log that cannot be written must not stop the connection.
    platform::files::writeFileAtomically(path, platform::text::toCp1254(text));
}

} // namespace

bool isPlainCollationName(const QString& collation)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,62}$"));
    return re.match(collation).hasMatch();
}

bool RunSchemaUpgrade(DatabaseConnection& db, const QString& logFolder, const QString& collation,
                      const SchemaUpgradeOptions& options)
{
    // The window stays painted, but no click or key runs inside the upgrade:
    // the login that runs it is not finished yet.
    const std::function<void()> keepAlive = options.keepAlive ? options.keepAlive : [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const QDateTime now = options.now ? options.now() : QDateTime::currentDateTime();

    const QString logPath = QDir(logFolder).filePath(kSchemaLogFile);
    QStringList log = readLog(logPath);
    log << schemaLogHeader(now);

    // The collation may come from the login server of another machine; only a
    // plain name goes into the statements.
    QString usedCollation = collation;
    if (!isPlainCollationName(collation)) {
        usedCollation = kFallbackCollation;
        log << QStringLiteral("   Hata... : (Geçersiz karşılaştırma adı reddedildi: \"") + collation +
                   QStringLiteral("\") ") + kFallbackCollation + QStringLiteral(" kullanıldı");
    }

    db.setConnected(true);
    std::unique_ptr<Transaction> ownTransaction;
    Transaction* tr = db.defaultTransaction();
    if (!tr) {
        ownTransaction = std::make_unique<Transaction>(db.database());
        tr = ownTransaction.get();
    }
    tr->start();

    const SchemaUpgradeRun run = runSchemaItems(*tr, options.StrUpdateSql, usedCollation, keepAlive);
    log << run.logLines;

    if (run.anyStatementRan) {
        for (const SchemaUpgradeItem& proc : options.StrUpdateProc) {
            QString statement = proc.lines.join(QLatin1Char(' '));
            statement.replace(QLatin1Char('\r'), QLatin1Char(' '));
            statement.replace(QLatin1Char('\n'), QLatin1Char(' '));
            statement = statement.trimmed();
            statement.replace(QLatin1String("PXW_TURK"), usedCollation);
            try {
                Statement q(*tr);
                q.setSql(statement);
                q.execute();
                tr->commitRetaining();
            } catch (const DbError&) {
                // These statements are best effort; their failures are not logged.
            }
        }
    }
    if (tr->isActive())
        tr->commitRetaining();
    if (ownTransaction)
        ownTransaction->commit();

    if (run.anyStatementRan && QFileInfo(logFolder).isDir())
        writeLog(logPath, log);
    return run.anyStatementSucceeded;
}

} // namespace kurs::data
