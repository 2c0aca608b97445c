/*
 * Checks how an error becomes a message and an effect, and how the error log file is written,
 * trimmed and protected. The table tests build ErrorFacts from a bare text or from an exception,
 * pass them with an ErrorContext to errorReaction and compare the result; they open no database.
 * The log tests work on a file in a temporary folder of their own, write through writeErrorLog and
 * read the file back. The tests share only the helpers and constants below and keep no state
 * between them, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kurs/mainform/errors/ErrorLog.h"
#include "platform/db/DataSetError.h"
#include "platform/db/Field.h"
#include "platform/db/DbError.h"
#include "platform/text/testing/QtPrinters.h"

#include <ibase.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>

using kurs::mainform::ErrorContext;
using kurs::mainform::ErrorEffect;
using kurs::mainform::ErrorFacts;
using kurs::mainform::ErrorReaction;
using kurs::mainform::errorReaction;
using kurs::mainform::kErrorLogFile;
using kurs::mainform::readErrorLog;
using kurs::mainform::readErrorLogFile;
using kurs::mainform::writeErrorLog;

namespace {

// Facts with nothing but a text set, so a reaction to them can come only from matching the words
// and not from database codes.
ErrorFacts text(const char* message)
{
    ErrorFacts f;
    f.message = QString::fromUtf8(message);
    return f;
}

// The context of a logged-in user. loginOpen keeps its default here, which the tables below count
// on to be false; userPart is the name that shows up after "Kullanıcı Adı" in the expected
// messages.
ErrorContext working()
{
    ErrorContext c;
    c.sunucuAdresi = QStringLiteral("127.0.0.1");
    c.userPart = QStringLiteral("Ayşe Kaya");
    return c;
}

// Differs from working() in loginOpen alone, so a different reaction to the same error is due to
// the login state.
ErrorContext loggingIn()
{
    ErrorContext c = working();
    c.loginOpen = true;
    return c;
}

// These texts are used by both tables below, so matching by words and matching by code are held to
// the same wording.
const QString kLoggedWrongLogin = QString::fromUtf8("Hatalı Kullanıcı Adı veya Parolası!.");
const QString kLocked =
    QString::fromUtf8("İşlem yapmaya çalıştığınız kayıt başka bir kullanıcı tarafından düzenlenmektedir");
const QString kIo =
    QString::fromUtf8("Veri tabanı dosyası açılamadı... Lütfen yolun doğruluğunu denetleyiniz.");

} // namespace

TEST(ErrorTable, EveryRowByTheTextsOfTheTable)
{
    // Where the login state matters, a text stands here twice. The variant conversion error, for
    // instance, means a wrong login while the login is open, but falls through to the general
    // "Programda bir hatayla karşılaşıldı" message otherwise. The names inside a text count too: a
    // key violation on SINAV has its own message while the same one on OGRENCI gets the general
    // one, and a missing right on OGRENCI is shown during login but kept silent afterwards, with
    // an empty message.
    const struct {
        const char* message;
        bool loginOpen;
        bool shown;
        QString expected;
        ErrorEffect effect;
    } rows[] = {
        {"Unable to complete network request to host \"x\".", true, true,
         QString::fromUtf8("127.0.0.1 isimli bilgisayar bulunamadı."), ErrorEffect::DisconnectBoth},
        {"Unable to complete network request to host \"x\".", false, true,
         QString::fromUtf8("127.0.0.1 isimli bilgisayar bulunamadı."), ErrorEffect::ForceCloseBothAndEnd},
        {"Could not convert variant of type (Null) into type (OleStr)", true, true, kLoggedWrongLogin,
         ErrorEffect::None},
        {"Could not convert variant of type (Null) into type (OleStr)", false, true,
         QString::fromUtf8("Programda bir hatayla karşılaşıldı!..\r\n") +
             QStringLiteral("Could not convert variant of type (Null) into type (OleStr)"),
         ErrorEffect::None},
        {"Connection Failed (Error #10061)", false, true,
         QString::fromUtf8("Aktif Bir İnternet Bağlantısı Bulunamadı..."), ErrorEffect::None},
        {"Connect timed out.", false, true, QString::fromUtf8("Aktif Bir İnternet Bağlantısı Bulunamadı..."),
         ErrorEffect::None},
        {"lock conflict on no wait transaction\ndeadlock", false, true, kLocked, ErrorEffect::None},
        {"Your user name and password are not defined.", true, true, kLoggedWrongLogin, ErrorEffect::None},
        {"connection lost to database", false, true,
         QString::fromUtf8("Veritabanı ile bağlantı kurulamadı!.."), ErrorEffect::ForceCloseMainAndEnd},
        {"I/O error for file \"C:\\KURS.FDB\"", false, true, kIo, ErrorEffect::DisconnectMainAndLogin},
        {"I/O error for file \"C:\\KURS.FDB\"", true, true, kIo, ErrorEffect::DisconnectMain},
        {"attempt to store duplicate value in unique index \"USER_NAME_INDEX\"", false, true,
         QString::fromUtf8(
             "Kullanıcı Adı   : Ayşe Kaya\r\nBilgi Mesajı    : Bu kullanıcı adı daha önce kaydedilmiş. "
             "Lütfen değiştiriniz."),
         ErrorEffect::None},
        {"Cannot insert into dataset", false, true,
         QString::fromUtf8(
             "Kullanıcı Adı   : Ayşe Kaya\r\nBilgi Mesajı    : Kayıt eklemek için yetkiniz yok."),
         ErrorEffect::None},
        {"Cannot update a read-only dataset", false, true,
         QString::fromUtf8(
             "Kullanıcı Adı   : Ayşe Kaya\r\nBilgi Mesajı    : Kayıt düzenleme için yetkiniz yok."),
         ErrorEffect::None},
        {"Cannot modify a read-only dataset", false, true,
         QString::fromUtf8(
             "Kullanıcı Adı   : Ayşe Kaya\r\nBilgi Mesajı    : Kayıt düzenleme için yetkiniz yok."),
         ErrorEffect::None},
        {"Cannot delete from dataset", false, true,
         QString::fromUtf8(
             "Kullanıcı Adı   : Ayşe Kaya\r\nBilgi Mesajı    : Kayıt silmek için yetkiniz yok."),
         ErrorEffect::None},
        {"no permission for read/select access to table SIRKET", false, true,
         QString::fromUtf8("VORTELAN Zefturan programını kullanmak için yetkiniz yok!.."), ErrorEffect::None},
        {"no permission for read/select access to table OGRENCI", true, true,
         QString::fromUtf8("VORTELAN Zefturan programını kullanmak için yetkiniz yok!.."), ErrorEffect::None},
        {"no permission for read/select access to table OGRENCI", false, false, QString(), ErrorEffect::None},
        {"violation of PRIMARY or UNIQUE KEY constraint \"X\" on table \"SINAV\"", false, true,
         QString::fromUtf8("Bu sınav kodu daha önce girilmiş"), ErrorEffect::None},
        {"violation of PRIMARY or UNIQUE KEY constraint \"X\" on table \"OGRENCI\"", false, true,
         QString::fromUtf8("Programda bir hatayla karşılaşıldı!..\r\nviolation of PRIMARY or UNIQUE KEY "
                           "constraint \"X\" on table \"OGRENCI\""),
         ErrorEffect::None},
        {"attempt to store duplicate value (visible to active transactions) in unique index "
         "\"FATURA_FATURANO_TEKIL\"",
         false, true,
         QString::fromUtf8("Bu fatura numarası bu arada başka bir faturaya verildi.\r\n"
                           "Lütfen kaydı yeniden onaylayınız."),
         ErrorEffect::None},
        {"attempt to store duplicate value (visible to active transactions) in unique index "
         "\"OGRENCI_NUMARA_TEKIL\"",
         false, true,
         QString::fromUtf8("Bu öğrenci numarası bu arada başka bir öğrenciye verildi.\r\n"
                           "Lütfen kaydı yeniden onaylayınız."),
         ErrorEffect::None},
        {"Division by zero", false, true,
         QString::fromUtf8("Programda bir hatayla karşılaşıldı!..\r\nDivision by zero"), ErrorEffect::None},
    };
    for (const auto& r : rows) {
        const ErrorReaction got = errorReaction(text(r.message), r.loginOpen ? loggingIn() : working());
        // EXPECT and not ASSERT, so one wrong row does not hide the rows after it; the streamed
        // text tells which row failed.
        EXPECT_EQ(got.showMessage, r.shown) << r.message;
        EXPECT_EQ(got.message, r.expected) << r.message;
        EXPECT_EQ(got.effect, r.effect) << r.message;
    }
}

TEST(ErrorTable, DatabaseErrorsMatchByTheirCodes)
{
    using platform::db::DbError;
    // The codes are the engine's own constants from ibase.h. There is no column for showMessage,
    // as the loop checks only message and effect.
    const struct {
        long code;
        bool loginOpen;
        QString expected;
        ErrorEffect effect;
    } rows[] = {
        {isc_network_error, true, QString::fromUtf8("127.0.0.1 isimli bilgisayar bulunamadı."),
         ErrorEffect::DisconnectBoth},
        {isc_lock_conflict, false, kLocked, ErrorEffect::None},
        {isc_update_conflict, false, kLocked, ErrorEffect::None},
        {isc_login, true, kLoggedWrongLogin, ErrorEffect::None},
        {isc_conn_lost, false, QString::fromUtf8("Veritabanı ile bağlantı kurulamadı!.."),
         ErrorEffect::ForceCloseMainAndEnd},
        {isc_io_error, true, kIo, ErrorEffect::DisconnectMain},
        {isc_io_error, false, kIo, ErrorEffect::DisconnectMainAndLogin},
    };
    for (const auto& r : rows) {
        // Texts worded as a newer server words them, matching no row by text.
        const DbError e(QStringLiteral("worded differently"), {isc_random, r.code});
        const ErrorReaction got = errorReaction(ErrorFacts::of(e), r.loginOpen ? loggingIn() : working());
        EXPECT_EQ(got.message, r.expected) << r.code;
        EXPECT_EQ(got.effect, r.effect) << r.code;
    }
    // The code says only that a right is missing; which table it concerns stands in the text
    // alone. SIRKET must therefore still be found in the wording, here with SELECT and TABLE in
    // capitals, unlike the text in the table above.
    const DbError noPriv(QStringLiteral("no permission for SELECT access to TABLE SIRKET"), {isc_no_priv});
    EXPECT_TRUE(errorReaction(ErrorFacts::of(noPriv), working()).showMessage);
    // Same code and same login state as before, only the table differs, and the error is kept from
    // the user.
    const DbError noPrivOther(QStringLiteral("no permission for SELECT access to TABLE OGRENCI"),
                              {isc_no_priv});
    EXPECT_FALSE(errorReaction(ErrorFacts::of(noPrivOther), working()).showMessage);
    // Here too the code gives the kind of error and the text gives the table, from which the exam
    // code message is chosen.
    const DbError sinav(
        QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"INTEG_5\" on table \"SINAV\""),
        {isc_unique_key_violation});
    EXPECT_EQ(errorReaction(ErrorFacts::of(sinav), working()).message,
              QString::fromUtf8("Bu sınav kodu daha önce girilmiş"));
}

// A save or delete of a row another user deleted says just that, nothing more.
TEST(ErrorTable, ARowDeletedElsewhereIsToldInItsOwnWords)
{
    // The general "Programda bir hatayla karşılaşıldı" line must not stand in front of this
    // message, although the error matches none of the special rows tested above.
    const ErrorReaction got = errorReaction(ErrorFacts::of(platform::db::DataSetError::rowGone()), working());
    EXPECT_TRUE(got.showMessage);
    EXPECT_EQ(got.message, QString::fromUtf8("Kayıt başka bir kullanıcı tarafından silinmiş."));
    EXPECT_EQ(got.effect, ErrorEffect::None);
}

TEST(ErrorTable, ATextThatIsNoValueOfItsFieldIsToldInItsOwnWords)
{
    try {
        // Hour 25 and minute 99 are both out of range, so the conversion has to throw. If it
        // returned, the failure on the next line would be recorded.
        platform::db::convertToFieldType(platform::db::FieldType::Time, QStringLiteral("25:99"));
        ADD_FAILURE() << "25:99 read as a time";
    } catch (const std::exception& e) {
        // Caught as std::exception, so ErrorFacts::of is tried here with the general type and not
        // with DbError. The message has to come through unchanged, with the rejected text in
        // quotes.
        const ErrorReaction got = errorReaction(ErrorFacts::of(e), working());
        EXPECT_TRUE(got.showMessage);
        EXPECT_EQ(got.message, QString::fromUtf8("'25:99' geçerli bir saat değil."));
        EXPECT_EQ(got.effect, ErrorEffect::None);
    }
}

TEST(ErrorLogFile, FirstErrorMakesOneLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kErrorLogFile);
    // Day, month, hour, minute and second are single digits, so the expected 05.03.2026 09:07:01
    // also proves the leading zeros.
    const QDateTime when(QDate(2026, 3, 5), QTime(9, 7, 1));
    // The file does not exist yet, so this write has to create it. The line break inside the
    // message must come back as one space: a log entry takes exactly one line, and a break would
    // make two entries of it.
    ASSERT_TRUE(writeErrorLog(path, kurs::mainform::errorLogLine(when, QStringLiteral("ilk\r\nhata"))));
    EXPECT_EQ(readErrorLog(path), QStringList{QStringLiteral("05.03.2026 09:07:01 - ilk hata")});
}

TEST(ErrorLogFile, EightHundredLinesBecome751NewestLast)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kErrorLogFile);
    QByteArray bytes;
    // The lines are numbered from 1 to 800, so the first line left after trimming shows how many
    // were dropped.
    for (int i = 1; i <= 800; ++i)
        bytes += "01.01.2026 10:00:00 - eski " + QByteArray::number(i) + "\r\n";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    ASSERT_TRUE(writeErrorLog(path, QStringLiteral("yeni")));
    const QStringList lines = readErrorLog(path);
    ASSERT_EQ(lines.size(), 751);
    EXPECT_EQ(lines.front(), QStringLiteral("01.01.2026 10:00:00 - eski 51"));
    EXPECT_EQ(lines.back(), QStringLiteral("yeni"));
    // Now 751 lines are there. Again 750 are kept and one is added, so the size stays at 751 and
    // the log does not grow any further.
    ASSERT_TRUE(writeErrorLog(path, QStringLiteral("daha yeni")));
    EXPECT_EQ(readErrorLog(path).size(), 751);
}

TEST(ErrorLogFile, LogThatCannotBeReadKeepsItsBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kErrorLogFile);
    const QByteArray old = "01.01.2026 10:00:00 - eski\r\n";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old);
    f.close();
    // Takes the place of the function that reads the old log. The empty optional says that the log
    // could not be read, which is not the same as an empty list for a log without lines.
    const auto unreadable = [](const QString&) { return std::optional<QStringList>(); };
    // Writing anyway would leave only the new line in the file and lose the old ones, so the call
    // has to refuse and return false.
    EXPECT_FALSE(writeErrorLog(path, QStringLiteral("yeni"), unreadable));
    // f was closed after its write, so the old bytes were on disk before writeErrorLog ran, and it
    // can be opened again here for reading.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
}

TEST(ErrorLogFile, SomethingInItsPlaceThatCannotBeOpenedIsNotReplaced)
{
    // A socket cannot be opened for reading, not even by the superuser.
    QTemporaryDir dir;
    const QString path = dir.filePath(kErrorLogFile);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // The braces set the whole structure to zero, so the path copied in below is followed by a
    // null byte.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // Strictly less, to leave room for that null byte. A very long temporary folder would stop the
    // test here instead of writing past the array.
    ASSERT_LT(native.size(), qsizetype(sizeof address.sun_path));
    std::memcpy(address.sun_path, native.constData(), native.size());
    // Binding creates the socket's entry in the folder under the log's name. Closing the
    // descriptor afterwards does not remove that entry; it stays until it is deleted.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);

    EXPECT_FALSE(readErrorLogFile(path).has_value());
    // A missing file is no failure: it reads as an empty list. The "-" makes the difference
    // visible, because an empty optional would turn into {"-"} and not equal the expected empty
    // list.
    EXPECT_EQ(readErrorLogFile(dir.filePath(QStringLiteral("yok.ini"))).value_or(QStringList{"-"}),
              QStringList());
    EXPECT_FALSE(writeErrorLog(path, QStringLiteral("yeni")));
    struct stat st {};
    // lstat looks at the entry itself without following a link. If writeErrorLog had put a new
    // file in its place, the entry would no longer be a socket.
    ASSERT_EQ(::lstat(native.constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
}
