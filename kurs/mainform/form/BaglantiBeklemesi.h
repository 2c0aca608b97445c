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
    // Cuts what it holds now (work given up on before its limit).
    void hepsiniKes();
    bool kesti() const; // the limit passed

  private:
    mutable std::mutex m_kilit;
    std::condition_variable m_bitti;
    bool m_son = false;
    bool m_kesti = false;
    std::vector<std::shared_ptr<platform::db::AttachmentHold>> m_tutulanlar;
    std::thread m_bekci;
};

// Connects `c` to its database. Through a server the attachment is made on a
// worker under the limits of `servis` (this thread runs its events meanwhile),
// held by `bekci` and handed over here; then `c`'s afterConnect runs. False
// when the server was given up on; its other errors pass through.
bool bekleyerekBaglan(kurs::data::DatabaseConnection& c, const platform::db::ServiceParams& servis,
                      KesmeBekcisi& bekci);

// How long a call on this thread that cannot leave its wait (closing a
// connection, opening the data sets) may wait on the server before the
// connection is cut: the window is held meanwhile, and no "İptal" reaches it.
std::chrono::milliseconds pencereBeklemeSiniri(const platform::db::ServiceParams& servis);

// How a wait on the server that did not end well ended: the staff pressed
// "İptal", or the server did not answer.
enum class BeklemeSonu { IptalEdildi, YanitYok };
BeklemeSonu beklemeSonu(const platform::db::ServiceParams& servis);

// What the staff are told after connections were given up on.
QString birakilamadiMesaji(BeklemeSonu sonu);
QString kurulamadiMesaji(BeklemeSonu sonu);
QString oturumKapatildiMesaji(BeklemeSonu sonu); // at a logout
QString girisYapilamadiMesaji(BeklemeSonu sonu);  // at a login

// How long a login waits for a silent server before it stops, and a quit
// before it cuts the connections (nobody may be there to press "İptal").
inline constexpr std::chrono::milliseconds kGirisBeklemesi = std::chrono::seconds(30);
inline constexpr std::chrono::milliseconds kKapanisBeklemesi = std::chrono::seconds(3);

} // namespace kurs::mainform
