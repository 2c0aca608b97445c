/*
 * Keeps the error log as a list of single-line entries and decides how an unhandled error is
 * presented. An exception is first reduced to ErrorFacts, which errorReaction matches against an
 * ordered table to get a message and an effect; it carries out neither itself. For the log,
 * writeErrorLog reads the old lines, trims and extends them, and replaces the whole file. Reading
 * and writing both use code page 1254, so Turkish letters survive the round trip.
 */
#include "kurs/mainform/errors/ErrorLog.h"

#include <QFile>
#include <QFileInfo>

#include "platform/db/DataSetError.h"
#include "platform/db/DbError.h"
#include "platform/files/AtomicFile.h"
#include "platform/text/Cp1254.h"

namespace kurs::mainform {

QString errorLogLine(const QDateTime& when, const QString& message)
{
    QString oneLine = message;
    // The pair is replaced before the single characters, so "a\r\nb" becomes "a b" with one blank
    // rather than two. A break left in the message would be read back as an extra log entry.
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QStringLiteral(" - ") + oneLine;
}

QStringList appendErrorLogLine(QStringList lines, const QString& line)
{
    // Trimming comes before the append, so the result can hold kErrorLogKeep + 1 lines: of 760 old
    // lines the first 10 go, 750 stay, and the new one makes 751.
    if (lines.size() > kErrorLogKeep)
        lines.erase(lines.begin(), lines.begin() + (lines.size() - kErrorLogKeep));
    lines << line;
    return lines;
}

std::optional<QStringList> readErrorLogFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // A file that fails to open but exists gives nullopt, which stops writeErrorLog from
        // overwriting it; a missing one gives an empty list, so the first error can create the
        // log.
        if (QFileInfo::exists(path))
            return std::nullopt;
        return QStringList();
    }
    const QByteArray bytes = f.readAll();
    // readAll returns whatever it got before a failure, so the error state must be checked; a
    // partial text taken as the whole log would lose the remaining lines at the next write.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    QString text = platform::text::fromCp1254(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line end after the last entry makes split yield an empty final element. Kept, it would
    // be written back as a blank line before each new entry. An empty file splits into one empty
    // string and so ends as an empty list.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList readErrorLog(const QString& path)
{
    return readErrorLogFile(path).value_or(QStringList());
}

bool writeErrorLog(const QString& path, const QString& line, const ErrorLogReader& read)
{
    const std::optional<QStringList> old = read(path);
    if (!old)
        return false;
    QByteArray bytes;
    for (const QString& l : appendErrorLogLine(*old, line))
        bytes += platform::text::toCp1254(l) + "\r\n";
    return platform::files::writeFileAtomically(path, bytes);
}

ErrorFacts ErrorFacts::of(const std::exception& error)
{
    ErrorFacts f;
    if (const auto* db = dynamic_cast<const platform::db::DbError*>(&error)) {
        f.message = db->message();
        f.lockConflict = db->isLockConflict();
        f.serverUnreachable = db->isServerUnreachable();
        f.loginFailure = db->isLoginFailure();
        f.ioError = db->isIoError();
        f.unreadableDatabase = db->isUnreadableDatabase();
        f.connectionLost = db->isConnectionLost();
        f.uniqueViolation = db->isUniqueViolation();
        f.noPermission = db->isNoPermission();
        // A null result is normal here: a database error that is no DataSetError leaves rowGone
        // and badInput false.
        const auto* ds = dynamic_cast<const platform::db::DataSetError*>(db);
        f.rowGone = ds && ds->kind() == platform::db::DataSetError::Kind::RowGone;
        f.badInput = ds && ds->kind() == platform::db::DataSetError::Kind::Conversion;
    } else {
        f.message = QString::fromUtf8(error.what());
    }
    return f;
}

ErrorFacts ErrorFacts::of(std::exception_ptr error)
{
    // Rethrowing is the way to look inside an exception_ptr; the pointer must not be null, as
    // std::rethrow_exception requires. Anything not derived from std::exception gets a fixed text.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return of(e);
    } catch (...) {
        ErrorFacts f;
        f.message = QStringLiteral("Bilinmeyen hata");
        return f;
    }
}

// The first matching test decides, so the order is part of the behaviour: a row deleted by another
// user keeps its own text even if that text also contains "deadlock". The text matches are
// case-sensitive and look anywhere in the message.
ErrorReaction errorReaction(const ErrorFacts& e, const ErrorContext& ctx)
{
    const QString& m = e.message;
    auto has = [&m](const char* text) { return m.contains(QString::fromUtf8(text)); };
    auto forUser = [&ctx](const QString& info) {
        return QString::fromUtf8("Kullanıcı Adı   : ") + ctx.userPart + QStringLiteral("\r\n") +
               QString::fromUtf8("Bilgi Mesajı    : ") + info;
    };
    const QString wrongLogin = QString::fromUtf8("Hatalı Kullanıcı Adı veya Parolası!.");

    // While the login dialog is open the user can try again, so the connections are merely
    // dropped; later the program has to end.
    if (e.serverUnreachable || has("Unable to complete network request to host"))
        return {true, ctx.sunucuAdresi + QString::fromUtf8(" isimli bilgisayar bulunamadı."),
                ctx.loginOpen ? ErrorEffect::DisconnectBoth : ErrorEffect::ForceCloseBothAndEnd};
    if (ctx.loginOpen && has("Could not convert variant of type"))
        return {true, wrongLogin, ErrorEffect::None};
    // Both phrases are exactly 17 characters long, so this compares the start of the message; the
    // same words further in do not count.
    const QString head = m.left(17);
    if (head == QLatin1String("Connection Failed") || head == QLatin1String("Connect timed out"))
        return {true, QString::fromUtf8("Aktif Bir İnternet Bağlantısı Bulunamadı..."), ErrorEffect::None};
    // What the user typed or another desk did is told in its own words, not as a fault of the program.
    if (e.rowGone || e.badInput)
        return {true, m, ErrorEffect::None};
    if (e.lockConflict || has("deadlock"))
        return {true,
                QString::fromUtf8(
                    "İşlem yapmaya çalıştığınız kayıt başka bir kullanıcı tarafından düzenlenmektedir"),
                ErrorEffect::None};
    if (e.loginFailure || has("Your user name and password"))
        return {true, wrongLogin, ErrorEffect::None};
    if (e.connectionLost || has("connection lost to database"))
        return {true, QString::fromUtf8("Veritabanı ile bağlantı kurulamadı!.."),
                ErrorEffect::ForceCloseMainAndEnd};
    // A file that is there but does not read as a database is no wrong path.
    if (e.unreadableDatabase)
        return {true,
                QString::fromUtf8("Veritabanı dosyası okunamadı: dosya var ama bozuk ya da yarım kalmış. "
                                  "Yönetici veritabanını bir yedekten geri yüklemelidir."),
                ctx.loginOpen ? ErrorEffect::DisconnectMain : ErrorEffect::DisconnectMainAndLogin};
    if (e.ioError || has("I/O error for file"))
        return {true,
                QString::fromUtf8("Veri tabanı dosyası açılamadı... Lütfen yolun doğruluğunu denetleyiniz."),
                ctx.loginOpen ? ErrorEffect::DisconnectMain : ErrorEffect::DisconnectMainAndLogin};
    if (has("USER_NAME_INDEX"))
        return {true,
                forUser(QString::fromUtf8("Bu kullanıcı adı daha önce kaydedilmiş. Lütfen değiştiriniz.")),
                ErrorEffect::None};
    if (has("Cannot insert into dataset"))
        return {true, forUser(QString::fromUtf8("Kayıt eklemek için yetkiniz yok.")), ErrorEffect::None};
    if (has("Cannot update") || has("modify a read-only dataset"))
        return {true, forUser(QString::fromUtf8("Kayıt düzenleme için yetkiniz yok.")), ErrorEffect::None};
    if (has("Cannot delete from dataset"))
        return {true, forUser(QString::fromUtf8("Kayıt silmek için yetkiniz yok.")), ErrorEffect::None};
    // The newer server words the read refusal "no permission for SELECT access".
    if ((e.noPermission && has("SELECT")) || has("no permission for read/select")) {
        // A refused read is explained if it concerns SIRKET or happens during login. Any other one
        // falls to the return below, which shows nothing and has no effect.
        if (has("SIRKET") || ctx.loginOpen)
            return {true,
                    ctx.applicationTitle + QString::fromUtf8(" programını kullanmak için yetkiniz yok!.."),
                    ErrorEffect::None};
        return {false, QString(), ErrorEffect::None};
    }
    // The quotes belong to the match, so a table whose name merely begins with SINAV is not
    // caught. A duplicate in another table goes on to the tests below.
    if ((e.uniqueViolation || has("UNIQUE KEY")) && has("table \"SINAV\""))
        return {true, QString::fromUtf8("Bu sınav kodu daha önce girilmiş"), ErrorEffect::None};
    // Another desk stored the number between this save's check and its write:
    // saved again, the check draws a new number or asks for another.
    if (has("FATURA_FATURANO_TEKIL"))
        return {true,
                QString::fromUtf8("Bu fatura numarası bu arada başka bir faturaya verildi.\r\n"
                                  "Lütfen kaydı yeniden onaylayınız."),
                ErrorEffect::None};
    if (has("OGRENCI_NUMARA_TEKIL"))
        return {true,
                QString::fromUtf8("Bu öğrenci numarası bu arada başka bir öğrenciye verildi.\r\n"
                                  "Lütfen kaydı yeniden onaylayınız."),
                ErrorEffect::None};
    // Whatever matched nothing above is shown with its original text, so an unknown error is not
    // swallowed.
    return {true, QString::fromUtf8("Programda bir hatayla karşılaşıldı!..\r\n") + m, ErrorEffect::None};
}

} // namespace kurs::mainform
