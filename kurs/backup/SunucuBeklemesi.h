#pragma once
// Whatever a backup or restore waits on the database server for (a service
// job, an attachment, a query, dropping a copy) runs on a worker thread that
// holds nothing of the caller's, while the calling thread (a window's) keeps
// its events running. The wait has a limit: work whose server has not
// answered for the account's silence limit, and work still going a few
// seconds after its watch was told to stop ("İptal"), is given up with an
// error; the worker is left to end on its own. Once work was given up so, the
// watch says the server does not answer and the rest of the run does not
// wait on it again.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <QString>

#include "platform/db/Services.h"

namespace kurs::backup {

using SatirAlici = std::function<void(const QString& satir)>;
using SunucuIsi = std::function<void(const platform::db::ServiceParams& hesap, const platform::db::ServiceOutput& cikti)>;

// Runs `is` with the account `servis` (given a watch when it has none); the
// lines it hands to its output reach `satir` on this thread, each after the
// ones before it. Returns when it has ended; its error passes through, and
// giving it up raises a DbError that says why.
void sinirliCalistir(const platform::db::ServiceParams& servis, SunucuIsi is, const SatirAlici& satir = {});

// One question to the server under the same limits; `soru` gets only what it
// captured (by value: it may outlive this call).
template <typename T> T sunucuyaSor(const platform::db::ServiceParams& servis, std::function<T()> soru)
{
    auto cevap = std::make_shared<std::optional<T>>();
    sinirliCalistir(servis, [cevap, soru = std::move(soru)](const platform::db::ServiceParams&,
                                                             const platform::db::ServiceOutput&) { *cevap = soru(); });
    return std::move(**cevap);
}

// Ends the process with `kod` once the program is done. Work given up on a
// server that never answered may still wait inside the database client, and
// the client's own clean-up at exit would wait for it for ever: then the
// process ends without that clean-up (the program has saved what it keeps).
[[noreturn]] void programiBitir(int kod);

// The program is quitting: whatever still waits then (inside the database
// client, on a server that never answers), the process ends `sinir` from the
// first call, as programiBitir ends it. Later calls change nothing.
void kapanisiSinirla(std::chrono::milliseconds sinir);

// Whether the watch was told to stop, or its server was given up as one that does not answer.
bool durduruldu(const platform::db::ServiceParams& servis);
bool yanitVermedi(const platform::db::ServiceParams& servis);

} // namespace kurs::backup
