#include "platform/db/Services.h"

#include <ibase.h>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <QThread>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/FbApi.h"
#include "platform/text/Cp1254.h"

using Firebird::IService;
using Firebird::IXpbBuilder;
using Firebird::ThrowStatusWrapper;

namespace platform::db {
namespace {

const QString kServiceManager = QStringLiteral("service_mgr");

// Texts of a service connection and its actions.
std::string utf8(const QString& s)
{
    return s.toUtf8().toStdString();
}

// The tools behind the services write their messages in ASCII; file names in
// them come in the server's file system encoding, names of objects as stored.
QString serviceText(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (!decoder.hasError())
        return text;
    return platform::text::fromCp1254(bytes);
}

unsigned readUnsigned16(const unsigned char* p)
{
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}

qint64 readSigned(const unsigned char* p, unsigned length)
{
    quint64 v = 0;
    for (unsigned i = 0; i < length; ++i)
        v |= quint64(p[i]) << (8 * i);
    if (length > 0 && length < 8 && (p[length - 1] & 0x80))
        v |= ~quint64(0) << (8 * length); // sign extension
    return qint64(v);
}

[[noreturn]] void malformedAnswer()
{
    throw DbError(QStringLiteral("Veritabanı sunucusunun servis yanıtı okunamadı."));
}

// The bytes of an item after its tag: a two-byte length and that many bytes;
// `p` moves past them.
QByteArrayView takeLengthAndBytes(const unsigned char*& p, const unsigned char* end)
{
    if (end - p < 2)
        malformedAnswer();
    const unsigned length = readUnsigned16(p);
    p += 2;
    if (unsigned(end - p) < length)
        malformedAnswer();
    const QByteArrayView bytes(p, qsizetype(length));
    p += length;
    return bytes;
}

IService* requireService(const ServiceConnection& conn)
{
    if (!conn.isAttached())
        throw DbError(QStringLiteral("Veritabanı sunucusunun servislerine bağlantı yok."));
    return conn.service();
}

// Starts an action whose parameter block the caller fills after the action tag.
template <typename Fill> void startAction(ServiceConnection& conn, unsigned char action, Fill&& fill)
{
    IService* svc = requireService(conn);
    detail::call([&](ThrowStatusWrapper* st) {
        IXpbBuilder* spb = detail::util()->getXpbBuilder(st, IXpbBuilder::SPB_START, nullptr, 0);
        try {
            spb->insertTag(st, action);
            fill(st, spb);
            const unsigned length = spb->getBufferLength(st);
            const unsigned char* buffer = spb->getBuffer(st);
            detail::retryWhileBusy(
                [&] { detail::call([&](ThrowStatusWrapper* st2) { svc->start(st2, length, buffer); }); },
                conn.params().busyPatience);
        } catch (...) {
            spb->dispose();
            throw;
        }
        spb->dispose();
    });
}

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Keeps the time of the server's last answer for a watcher, and ends the job
// when it was asked to stop or has brought nothing for too long.
class JobClock {
  public:
    explicit JobClock(const ServiceParams& params) : m_params(params), m_lastProgress(steadyMs()) { answered(); }
    void answered()
    {
        if (m_params.watch) {
            m_params.watch->lastAnswerMs = steadyMs();
            if (m_params.watch->stop)
                throw DbError(stoppedJobText());
        }
    }
    void progressed() { m_lastProgress = steadyMs(); }
    void requireProgress() const
    {
        if (steadyMs() - m_lastProgress > m_params.silencePatience.count())
            throw DbError(QString::fromUtf8("Veritabanı sunucusu %1 saniyedir ne veri ne bilgi gönderdi; iş "
                                            "yarım bırakıldı, tamamlanmış sayılmadı.")
                              .arg(m_params.silencePatience.count() / 1000));
    }

  private:
    const ServiceParams& m_params;
    qint64 m_lastProgress;
};

// Whether the service manager still calls the connection's action running;
// a failed action raises its failure here.
bool jobRunning(IService* svc)
{
    const unsigned char running[] = {isc_info_svc_running};
    unsigned char buf[16] = {};
    detail::call([&](ThrowStatusWrapper* st) {
        svc->query(st, 0, nullptr, sizeof(running), running, sizeof(buf), buf);
    });
    return buf[0] == isc_info_svc_running && qFromLittleEndian<qint32>(buf + 1) != 0;
}

// No more output does not yet mean the action is over: on a busy server its
// end, and a failure with it, can come later. Waits until it has ended; a job
// the server still calls running after ten minutes is an error, not a success.
void waitUntilEnded(IService* svc, JobClock& clock)
{
    clock.progressed();
    for (int i = 0; i < 60000; ++i) {
        const bool running = jobRunning(svc);
        clock.answered();
        if (!running)
            return;
        clock.requireProgress();
        QThread::msleep(10);
    }
    throw DbError(QString::fromUtf8("Veritabanı sunucusu işin bittiğini on dakika içinde bildirmedi; "
                                    "işlem tamamlanmış sayılmadı."));
}

// Asks for the next part of the running action's output as `item`; the
// answer fills `buf`, its bytes after the tag and length. Returns their length.
unsigned queryOutput(IService* svc, unsigned char item, std::vector<unsigned char>& buf)
{
    const unsigned char items[] = {item};
    detail::call([&](ThrowStatusWrapper* st) {
        svc->query(st, 0, nullptr, sizeof(items), items, unsigned(buf.size()), buf.data());
    });
    if (buf[0] != item)
        malformedAnswer();
    const unsigned length = readUnsigned16(buf.data() + 1);
    // The server leaves room for the word that follows the part.
    if (length + 4 > buf.size())
        malformedAnswer();
    return length;
}

// Neither engine ends a job when its service connection lets go: the job runs
// on and may create its file only after the caller removed what it left. A
// job asked to stop is therefore read to its end here, its output dropped; the
// caller decides how long it waits for that.
void letStoppedJobEnd(IService* svc)
{
    std::vector<unsigned char> buf(16 * 1024);
    try {
        while (queryOutput(svc, isc_info_svc_line, buf) > 0) {
        }
        while (jobRunning(svc))
            QThread::msleep(50);
    } catch (const DbError&) {
        // The job ended with a failure: it is over all the same.
    }
}

// Reads the running action's output one line at a time until it ends. The
// server reports a failed action with the query that meets its end.
void readLines(ServiceConnection& conn, const ServiceOutput& output)
{
    IService* svc = requireService(conn);
    try {
        JobClock clock(conn.params());
        std::vector<unsigned char> buf(16 * 1024);
        for (;;) {
            const unsigned length = queryOutput(svc, isc_info_svc_line, buf);
            clock.answered();
            if (length == 0)
                break;
            if (output)
                output(serviceText(QByteArrayView(buf.data() + 3, qsizetype(length))));
        }
        waitUntilEnded(svc, clock);
    } catch (const DbError&) {
        if (conn.params().watch && conn.params().watch->stop)
            letStoppedJobEnd(svc);
        throw;
    }
}

// Starts a restore from `backupFile`, a file of the server or the stream.
void startRestore(ServiceConnection& service, const std::string& backupFile, const QString& database,
                  const RestoreOptions& options)
{
    startAction(service, isc_action_svc_restore, [&](ThrowStatusWrapper* st, IXpbBuilder* spb) {
        spb->insertString(st, isc_spb_bkp_file, backupFile.c_str());
        spb->insertString(st, isc_spb_dbname, utf8(database).c_str());
        if (options.verbose)
            spb->insertTag(st, isc_spb_verbose);
        spb->insertInt(st, isc_spb_options, options.replace ? isc_spb_res_replace : isc_spb_res_create);
        if (options.pageSize > 0)
            spb->insertInt(st, isc_spb_res_page_size, options.pageSize);
        if (options.pageBuffers > 0)
            spb->insertInt(st, isc_spb_res_buffers, options.pageBuffers);
    });
}

void insertName(ThrowStatusWrapper* st, IXpbBuilder* spb, unsigned char tag, const std::optional<QString>& v)
{
    if (v)
        spb->insertString(st, tag, utf8(*v).c_str());
}

QList<ServerUser> parseUsers(const QByteArray& data)
{
    QList<ServerUser> users;
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const unsigned char* const end = p + data.size();
    while (p < end) {
        const unsigned char tag = *p++;
        switch (tag) {
        case isc_spb_sec_username:
        case isc_spb_sec_firstname:
        case isc_spb_sec_middlename:
        case isc_spb_sec_lastname: {
            const QString text = QString::fromUtf8(takeLengthAndBytes(p, end));
            if (tag == isc_spb_sec_username) {
                users.append(ServerUser{});
                users.last().userName = text;
            } else if (users.isEmpty()) {
                malformedAnswer();
            } else if (tag == isc_spb_sec_firstname) {
                users.last().firstName = text;
            } else if (tag == isc_spb_sec_middlename) {
                users.last().middleName = text;
            } else {
                users.last().lastName = text;
            }
            break;
        }
        case isc_spb_sec_userid:
        case isc_spb_sec_groupid:
        case isc_spb_sec_admin: {
            if (end - p < 4)
                malformedAnswer();
            if (tag == isc_spb_sec_admin && !users.isEmpty())
                users.last().admin = readSigned(p, 4) != 0;
            p += 4;
            break;
        }
        default:
            malformedAnswer();
        }
    }
    return users;
}

} // namespace

QString stoppedJobText()
{
    return QString::fromUtf8("İşlem iptal edildi.");
}

QString serviceManagerName(const QString& host, const QString& port)
{
    if (host.isEmpty())
        return kServiceManager;
    return remoteDatabaseName(host, port, kServiceManager);
}

QString serviceManagerOf(const QString& databaseName)
{
    const qsizetype colon = databaseName.indexOf(QLatin1Char(':'));
    // A single letter before the colon is a drive, not a server.
    if (colon <= 1)
        return kServiceManager;
    return databaseName.left(colon + 1) + kServiceManager;
}

ServiceParams serviceParamsOf(const ConnectionParams& params)
{
    ServiceParams s{serviceManagerOf(params.database), params.user, params.password};
    s.config = params.config;
    return s;
}

// --- ServiceConnection

ServiceConnection::~ServiceConnection()
{
    try {
        detach();
    } catch (...) {
        // A broken link cannot be detached cleanly; the handle is gone anyway.
    }
}

void ServiceConnection::attach(const ServiceParams& params)
{
    detach();
    m_service = detail::call([&](ThrowStatusWrapper* st) {
        IXpbBuilder* spb = detail::util()->getXpbBuilder(st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        Firebird::IProvider* prov = detail::master()->getDispatcher();
        IService* svc = nullptr;
        try {
            // Every text of this service connection in UTF-8, as the server keeps
            // them; else the client reads them in the process's locale and refuses
            // any letter beyond ASCII.
            spb->insertTag(st, isc_spb_utf8_filename);
            if (!params.user.isEmpty())
                spb->insertString(st, isc_spb_user_name, utf8(params.user).c_str());
            if (!params.password.isEmpty())
                spb->insertString(st, isc_spb_password, utf8(params.password).c_str());
            if (!params.config.isEmpty())
                spb->insertString(st, isc_spb_config, utf8(params.config).c_str());
            svc = prov->attachServiceManager(st, params.serviceManager.toLocal8Bit().constData(),
                                             spb->getBufferLength(st), spb->getBuffer(st));
        } catch (...) {
            spb->dispose();
            prov->release();
            throw;
        }
        spb->dispose();
        prov->release();
        return svc;
    });
    m_params = params;
}

void ServiceConnection::detach()
{
    if (!m_service)
        return;
    IService* svc = m_service;
    m_service = nullptr;
    // The client library lets a service handle go even when its detach fails
    // (a broken link): releasing it again would free it twice.
    detail::call([&](ThrowStatusWrapper* st) { svc->detach(st); });
}

// --- users

QList<ServerUser> listUsers(ServiceConnection& service)
{
    startAction(service, isc_action_svc_display_user, [](ThrowStatusWrapper*, IXpbBuilder*) {});
    IService* svc = service.service();
    const unsigned char items[] = {isc_info_svc_get_users};
    std::vector<unsigned char> buf(4 * 1024);
    // A long list arrives in several answers, split anywhere; an empty one ends it.
    QByteArray data;
    for (;;) {
        detail::call([&](ThrowStatusWrapper* st) {
            svc->query(st, 0, nullptr, sizeof(items), items, unsigned(buf.size()), buf.data());
        });
        const unsigned char* p = buf.data();
        if (*p == isc_info_end)
            break;
        if (*p != isc_info_svc_get_users)
            malformedAnswer();
        const unsigned length = readUnsigned16(p + 1);
        if (length + 3 > buf.size())
            malformedAnswer();
        if (length == 0)
            break;
        data.append(reinterpret_cast<const char*>(p + 3), qsizetype(length));
    }
    return parseUsers(data);
}

bool hasUser(ServiceConnection& service, const QString& userName)
{
    const QString wanted = userName.toLower();
    for (const ServerUser& u : listUsers(service))
        if (u.userName.toLower() == wanted)
            return true;
    return false;
}

void addUser(ServiceConnection& service, const ServerUser& user, const QString& password)
{
    startAction(service, isc_action_svc_add_user, [&](ThrowStatusWrapper* st, IXpbBuilder* spb) {
        spb->insertString(st, isc_spb_sec_username, utf8(user.userName).c_str());
        spb->insertString(st, isc_spb_sec_password, utf8(password).c_str());
        if (!user.firstName.isEmpty())
            spb->insertString(st, isc_spb_sec_firstname, utf8(user.firstName).c_str());
        if (!user.middleName.isEmpty())
            spb->insertString(st, isc_spb_sec_middlename, utf8(user.middleName).c_str());
        if (!user.lastName.isEmpty())
            spb->insertString(st, isc_spb_sec_lastname, utf8(user.lastName).c_str());
        if (user.admin)
            spb->insertInt(st, isc_spb_sec_admin, 1);
    });
    readLines(service, {});
}

void modifyUser(ServiceConnection& service, const ServerUserChange& change)
{
    startAction(service, isc_action_svc_modify_user, [&](ThrowStatusWrapper* st, IXpbBuilder* spb) {
        spb->insertString(st, isc_spb_sec_username, utf8(change.userName).c_str());
        insertName(st, spb, isc_spb_sec_password, change.password);
        insertName(st, spb, isc_spb_sec_firstname, change.firstName);
        insertName(st, spb, isc_spb_sec_middlename, change.middleName);
        insertName(st, spb, isc_spb_sec_lastname, change.lastName);
    });
    readLines(service, {});
}

void deleteUser(ServiceConnection& service, const QString& userName)
{
    startAction(service, isc_action_svc_delete_user, [&](ThrowStatusWrapper* st, IXpbBuilder* spb) {
        spb->insertString(st, isc_spb_sec_username, utf8(userName).c_str());
    });
    readLines(service, {});
}

// --- backup and restore

void backupDatabase(ServiceConnection& service, const QString& database, const QString& backupFile,
                    const BackupOptions& options, const ServiceOutput& output)
{
    startAction(service, isc_action_svc_backup, [&](ThrowStatusWrapper* st, IXpbBuilder* spb) {
        spb->insertString(st, isc_spb_dbname, utf8(database).c_str());
        spb->insertString(st, isc_spb_bkp_file, utf8(backupFile).c_str());
        if (options.verbose)
            spb->insertTag(st, isc_spb_verbose);
    });
    readLines(service, output);
}

void restoreDatabase(ServiceConnection& service, const QString& backupFile, const QString& database,
                     const RestoreOptions& options, const ServiceOutput& output)
{
    startRestore(service, utf8(backupFile), database, options);
    readLines(service, output);
}

// --- a backup through the service connection

namespace {

// The file name that has the backup tool write to, or read from, the service
// connection instead of a file of the server.
constexpr const char* kStreamOut = "stdout";
constexpr const char* kStreamIn = "stdin";
// Answers and sent parts stay below the 64 KiB an item length can tell.
constexpr unsigned kStreamAnswerSize = 60 * 1024;
constexpr qint64 kStreamPartSize = 32 * 1024;
// Times the end of the backup is told to a server that still asks for more
// before the job is given up as one that would wait for ever.
constexpr int kEndsToldAtMost = 3;

// A streamed job given up half-way would wait on its stream for ever and keep
// the connection busy: a new attachment ends it (its stream ends with the old
// one) and leaves the connection usable. The first failure passes through.
template <typename Job> void endingTheJobOnFailure(ServiceConnection& service, Job&& job)
{
    try {
        job();
    } catch (...) {
        try {
            service.attach(ServiceParams(service.params()));
        } catch (const DbError&) {
            // Unreachable now: the failure already told is the one that counts.
        }
        throw;
    }
}

[[noreturn]] void cutBackup()
{
    throw DbError(QString::fromUtf8("Yedek dosyası eksik: sunucu yedeğin sonundan sonra da veri istedi."));
}

void backupToStream(ServiceConnection& service, const QString& database, const BackupSink& sink)
{
    startAction(service, isc_action_svc_backup, [&](ThrowStatusWrapper* st, IXpbBuilder* spb) {
        spb->insertString(st, isc_spb_dbname, utf8(database).c_str());
        spb->insertString(st, isc_spb_bkp_file, kStreamOut);
    });
    IService* svc = service.service();
    JobClock clock(service.params());
    std::vector<unsigned char> buf(kStreamAnswerSize);
    for (;;) {
        const unsigned length = queryOutput(svc, isc_info_svc_to_eof, buf);
        clock.answered();
        if (length > 0) {
            clock.progressed();
            sink(QByteArrayView(buf.data() + 3, qsizetype(length)));
            continue;
        }
        // Nothing yet while the job runs; nothing and no such word once it ended.
        const unsigned char after = buf[3];
        if (after != isc_info_data_not_ready && after != isc_info_svc_timeout)
            break;
        clock.requireProgress();
    }
    waitUntilEnded(svc, clock);
}

void restoreFromStream(ServiceConnection& service, const BackupSource& source, const QString& database,
                       const RestoreOptions& options, const ServiceOutput& output)
{
    startRestore(service, kStreamIn, database, options);
    IService* svc = service.service();
    // Each answer tells how many bytes the server wants next (0: none) and
    // brings an output line; the next query carries those bytes.
    const unsigned char items[] = {isc_info_svc_stdin, isc_info_svc_line};
    std::vector<unsigned char> send;
    std::vector<unsigned char> buf(16 * 1024);
    quint32 wanted = 0;
    bool ended = false;
    int endsTold = 0;
    JobClock clock(service.params());
    for (;;) {
        send.clear();
        if (wanted > 0) {
            if (ended && ++endsTold > kEndsToldAtMost)
                cutBackup();
            const qint64 most = std::min<qint64>(wanted, kStreamPartSize);
            send.resize(size_t(3 + most));
            qint64 got = ended ? 0 : source(reinterpret_cast<char*>(send.data() + 3), most);
            if (got < 0 || got > most)
                throw DbError(QString::fromUtf8("Yedek dosyası okunamadı."));
            if (got == 0)
                ended = true;
            send[0] = isc_info_svc_line;
            send[1] = static_cast<unsigned char>(got & 0xff);
            send[2] = static_cast<unsigned char>((got >> 8) & 0xff);
            send.resize(size_t(3 + got));
        }
        detail::call([&](ThrowStatusWrapper* st) {
            svc->query(st, unsigned(send.size()), send.empty() ? nullptr : send.data(), sizeof(items), items,
                       unsigned(buf.size()), buf.data());
        });
        clock.answered();
        wanted = 0;
        bool lineCame = false;
        bool running = false;
        const unsigned char* p = buf.data();
        const unsigned char* const end = p + buf.size();
        while (p < end && *p != isc_info_end) {
            const unsigned char item = *p++;
            if (item == isc_info_svc_stdin) {
                if (end - p < 4)
                    malformedAnswer();
                wanted = qFromLittleEndian<quint32>(p);
                p += 4;
            } else if (item == isc_info_svc_line) {
                const QByteArrayView line = takeLengthAndBytes(p, end);
                if (!line.isEmpty()) {
                    lineCame = true;
                    if (output)
                        output(serviceText(line));
                }
            } else if (item == isc_info_data_not_ready || item == isc_info_svc_timeout ||
                       item == isc_info_truncated) {
                running = true;
            } else {
                malformedAnswer();
            }
        }
        if (p >= end)
            malformedAnswer();
        if (wanted == 0 && !lineCame && !running)
            break;
        if (wanted > 0 || lineCame)
            clock.progressed();
        else
            clock.requireProgress();
    }
    waitUntilEnded(svc, clock);
}

} // namespace

void backupDatabaseToStream(ServiceConnection& service, const QString& database, const BackupSink& sink)
{
    endingTheJobOnFailure(service, [&] { backupToStream(service, database, sink); });
}

void restoreDatabaseFromStream(ServiceConnection& service, const BackupSource& source, const QString& database,
                               const RestoreOptions& options, const ServiceOutput& output)
{
    endingTheJobOnFailure(service, [&] { restoreFromStream(service, source, database, options, output); });
}

// --- waiting for a busy service manager

bool detail::isServiceBusy(const DbError& error)
{
    return error.hasCode(isc_svc_in_use);
}

void detail::retryWhileBusy(const std::function<void()>& start, std::chrono::milliseconds patience,
                            std::chrono::milliseconds pause)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        try {
            start();
            return;
        } catch (const DbError& e) {
            if (!isServiceBusy(e) || std::chrono::steady_clock::now() >= deadline)
                throw;
        }
        QThread::msleep(static_cast<unsigned long>(pause.count()));
    }
}

// --- DatabaseInfo

namespace {

// The answer to one information item, grown until it fits.
std::vector<unsigned char> databaseInfo(Database& db, unsigned char item)
{
    Firebird::IAttachment* att = db.attachment();
    if (!att)
        throw DbError(QStringLiteral("Veritabanı bağlantısı yok."));
    const unsigned char items[] = {item, isc_info_end};
    std::vector<unsigned char> buf(1024);
    for (;;) {
        detail::call([&](ThrowStatusWrapper* st) {
            att->getInfo(st, sizeof(items), items, unsigned(buf.size()), buf.data());
        });
        if (buf[0] != isc_info_truncated)
            return buf;
        if (buf.size() >= 16 * 1024 * 1024)
            malformedAnswer();
        buf.resize(buf.size() * 4);
    }
}

} // namespace

qint64 DatabaseInfo::number(unsigned char item)
{
    const std::vector<unsigned char> buf = databaseInfo(m_db, item);
    if (buf[0] != item)
        malformedAnswer();
    const unsigned length = readUnsigned16(&buf[1]);
    if (length > 8 || length + 3 > buf.size())
        malformedAnswer();
    return readSigned(&buf[3], length);
}

int DatabaseInfo::odsMajorVersion()
{
    return int(number(isc_info_ods_version));
}

int DatabaseInfo::odsMinorVersion()
{
    return int(number(isc_info_ods_minor_version));
}

int DatabaseInfo::pageSize()
{
    return int(number(isc_info_page_size));
}

int DatabaseInfo::numBuffers()
{
    return int(number(isc_info_num_buffers));
}

qint64 DatabaseInfo::allocation()
{
    return number(isc_info_allocation);
}

bool DatabaseInfo::forcedWrites()
{
    return number(isc_info_forced_writes) != 0;
}

bool DatabaseInfo::readOnly()
{
    return number(isc_info_db_read_only) != 0;
}

int DatabaseInfo::sweepInterval()
{
    return int(number(isc_info_sweep_interval));
}

QStringList DatabaseInfo::userNames()
{
    const std::vector<unsigned char> buf = databaseInfo(m_db, isc_info_user_names);
    QStringList names;
    size_t i = 0;
    // One item per attachment: its length, then the name with a length byte of its own.
    while (i < buf.size() && buf[i] == isc_info_user_names) {
        if (i + 3 > buf.size())
            malformedAnswer();
        const unsigned length = readUnsigned16(&buf[i + 1]);
        i += 3;
        if (length < 1 || i + length > buf.size())
            malformedAnswer();
        const unsigned nameLength = buf[i];
        if (nameLength + 1 > length)
            malformedAnswer();
        names.append(serviceText(QByteArrayView(&buf[i + 1], qsizetype(nameLength))));
        i += length;
    }
    if (i >= buf.size() || buf[i] != isc_info_end)
        malformedAnswer();
    return names;
}

} // namespace platform::db
