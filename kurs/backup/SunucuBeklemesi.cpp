/*
 * Runs work that talks to the database server on a thread of its own, while the calling thread
 * keeps its event loop turning and watches for a stop or a silence. Lines and the end of the work
 * come back as queued calls, and an exception is thrown again in the caller. A worker that does
 * not end in time is left behind and counted, and programiBitir uses that count to choose how the
 * program ends.
 */
#include "kurs/backup/SunucuBeklemesi.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace kurs::backup {

namespace {

using platform::db::DbError;
using platform::db::ServiceParams;

// How long work asked to stop may take to end before it is given up.
constexpr qint64 kDurmaSuresiMs = 10000;

// Taken from the steady clock, so setting the system time neither shortens nor lengthens a wait.
qint64 simdiMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the worker and this thread share; the worker may outlive the call.
struct IsDurumu {
    // Once the worker runs, the fields below are read and written only under this lock.
    std::mutex kilit;
    QObject* alici = nullptr; // this thread's receiver of lines; none once the call returned
    std::exception_ptr hata;
    bool bitti = false;
    bool birakildi = false;
};

// Workers given up on that have not ended yet.
std::atomic<int> g_birakilanIsler{0};

} // namespace

bool durduruldu(const ServiceParams& servis)
{
    return servis.watch && servis.watch->stop;
}

bool yanitVermedi(const ServiceParams& servis)
{
    return servis.watch && servis.watch->unanswered;
}

void programiBitir(int kod)
{
    // std::exit destroys static objects, which a worker still running may be using. _Exit skips
    // that, and also the flushing of output, so it is done by hand.
    if (g_birakilanIsler > 0) {
        std::fflush(nullptr);
        std::_Exit(kod);
    }
    std::exit(kod);
}

void kapanisiSinirla(std::chrono::milliseconds sinir)
{
    static std::atomic<bool> kuruldu{false};
    // The first call sets the limit; later ones, even with a shorter time, change nothing.
    if (kuruldu.exchange(true))
        return;
    std::thread([sinir] {
        std::this_thread::sleep_for(sinir);
        std::fflush(nullptr);
        std::_Exit(0);
    }).detach();
}

// Returns only when the work has ended; otherwise it throws. After giving up, `is` may still be
// running, so whatever it refers to must outlive this call.
void sinirliCalistir(const ServiceParams& servis, SunucuIsi is, const SatirAlici& satir)
{
    ServiceParams hesap = servis;
    if (!hesap.watch)
        hesap.watch = std::make_shared<platform::db::ServiceWatch>();
    const std::shared_ptr<platform::db::ServiceWatch> izle = hesap.watch;
    // A watch that once went unanswered refuses further work at once, so a row of steps on one
    // dead server costs a single wait.
    if (izle->unanswered)
        throw DbError(QString::fromUtf8("Veritabanı sunucusu yanıt vermiyor; yeniden beklenmedi."));
    // The silence is counted from this start, not from an answer to earlier work.
    izle->lastAnswerMs = simdiMs();
    auto durum = std::make_shared<IsDurumu>();
    QObject baglam;
    QEventLoop dongu;
    durum->alici = &baglam;
    // satir and dongu are touched only inside calls queued to baglam. Those still waiting are
    // dropped when baglam is destroyed, and none is queued once alici is null.
    std::thread([durum, hesap, is = std::move(is), &satir, &dongu] {
        std::exception_ptr hata;
        try {
            is(hesap, [durum, &satir](const QString& line) {
                std::lock_guard<std::mutex> l(durum->kilit);
                if (durum->alici)
                    QMetaObject::invokeMethod(
                        durum->alici,
                        [&satir, line] {
                            if (satir)
                                satir(line);
                        },
                        Qt::QueuedConnection);
            });
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is kept for
            // the caller.
            hata = std::current_exception();
        }
        std::lock_guard<std::mutex> l(durum->kilit);
        durum->hata = hata;
        durum->bitti = true;
        if (durum->birakildi)
            --g_birakilanIsler;
        // Posted after the last line, so it runs after every line was handed over.
        if (durum->alici)
            QMetaObject::invokeMethod(durum->alici, [&dongu] { dongu.quit(); }, Qt::QueuedConnection);
    }).detach();

    // The embedded engine runs in this process: only a server can stop answering.
    const bool sunucu = platform::db::isRemoteDatabaseName(servis.serviceManager);
    QString birakma;
    qint64 durIstendi = -1;
    QTimer bekci;
    QObject::connect(&bekci, &QTimer::timeout, &dongu, [&] {
        const qint64 simdi = simdiMs();
        if (izle->stop && durIstendi < 0)
            durIstendi = simdi;
        // After a stop seen at 5000 ms the work is given up at the first check past 15000 ms.
        // Silence can end the wait sooner, but only for a server.
        if (durIstendi >= 0 && simdi - durIstendi > kDurmaSuresiMs)
            birakma = platform::db::stoppedJobText();
        else if (sunucu && simdi - izle->lastAnswerMs > servis.silencePatience.count())
            birakma = QString::fromUtf8("Veritabanı sunucusu %1 saniyedir yanıt vermiyor; iş yarım bırakıldı, "
                                        "tamamlanmış sayılmadı.")
                          .arg(servis.silencePatience.count() / 1000);
        if (!birakma.isEmpty())
            dongu.quit();
    });
    bekci.start(200);
    dongu.exec();
    bekci.stop();
    std::exception_ptr hata;
    bool bitti = false;
    {
        // Under one lock either the worker has ended and its result counts, even if the watch had
        // just given up, or it is marked as left behind. So the counter goes up once here and down
        // once in the worker.
        std::lock_guard<std::mutex> l(durum->kilit);
        durum->alici = nullptr;
        hata = durum->hata;
        bitti = durum->bitti;
        if (!bitti) {
            durum->birakildi = true;
            ++g_birakilanIsler;
        }
    }
    if (!bitti) {
        if (birakma.isEmpty()) // the program is quitting
            birakma = platform::db::stoppedJobText();
        // Set before throwing, so the next call with this watch fails at the top.
        izle->unanswered = true;
        throw DbError(birakma);
    }
    if (hata)
        std::rethrow_exception(hata);
}

} // namespace kurs::backup
