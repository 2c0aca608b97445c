#pragma once
// The program's database connections let go and made again around a restore
// under the limits the backup windows wait on the server with
// (kurs/backup/SunucuBeklemesi): what has to wait for the server's answer is
// asked on a worker thread while this thread runs its events, and a server
// given up on (its silence limit, or "İptal" of the watch) never holds the
// window. The connections themselves are only ever touched on this thread.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <QList>
#include <QString>

#include "platform/db/Services.h"

namespace platform::db {
class AttachmentHold;
class Database;
struct ConnectionParams;
}

namespace kurs::data {
class DatabaseConnection;
}

namespace kurs::mainform {

// Lets each connection go as the main form's disconnect does. Each server is
// first asked for one answer through the connection; one that was given up on
// has this program's side of the connection cut, so letting it go waits on
// nothing. The rest is still bounded: a server that stops answering while a
// connection is let go has it cut after the silence limit. False when any
// server was given up on.
bool baglantilariBirak(const QList<kurs::data::DatabaseConnection*>& baglantilar,
                       const platform::db::ServiceParams& servis);

// Whether the server answers an attachment to each database (made and let go
// on a worker thread). False when it was given up on; its other errors pass through.
bool sunucuYanitVeriyor(const QList<platform::db::ConnectionParams>& veritabanlari,
                        const platform::db::ServiceParams& servis);

// Cuts the attachments it holds when the work on this thread that waits on
// them lasts longer than `sinir` (from its making): the waiting call then
// returns with an error instead of holding the window for ever.
class KesmeBekcisi {
  public:
    explicit KesmeBekcisi(std::chrono::milliseconds sinir);
    ~KesmeBekcisi(); // the work ended: nothing is cut any more
    KesmeBekcisi(const KesmeBekcisi&) = delete;
    KesmeBekcisi& operator=(const KesmeBekcisi&) = delete;

    // Watches the attachment of `db` (one through a server; others cannot stop answering).
    void tut(const platform::db::Database& db);
    bool kesti() const;

  private:
    mutable std::mutex m_kilit;
    std::condition_variable m_bitti;
    bool m_son = false;
    bool m_kesti = false;
    std::vector<std::shared_ptr<platform::db::AttachmentHold>> m_tutulanlar;
    std::thread m_bekci;
};

// What the staff are told after connections were given up on.
QString birakilamadiMesaji();
QString kurulamadiMesaji();

} // namespace kurs::mainform
