#pragma once
// The start-up database upgrade: two one-time repairs, each guarded by a
// marker generator in the main database that its probe looks for.
//  - The invoice-key repair restarts FATURA_GEN at the highest invoice key and
//    gives invoice lines without their invoice's key that key.
//  - The picture migration moves the photographs of students and teachers from
//    the old picture database (RESIM.FDB) into the file database.
// Both are retried at every start until their markers exist.
#include <functional>
#include <QString>
#include <QStringList>

namespace platform::db {
class Transaction;
}

namespace kurs::maintenance {

inline const QString kFaturaGuncellemeIsareti = QStringLiteral("GENERATOR_FATURA_UPDATE");
inline const QString kResimGuncellemeIsareti = QStringLiteral("RESIM_SISTEMI_UPDATE");

// Whether the marker's probe fails (the marker is missing).
bool isaretYok(platform::db::Transaction& ana, const QString& isaret);

// The invoice-key repair, when its marker is missing. Each statement is
// committed retaining. On a failure the marker is dropped again only when
// this run created it, so that the repair is tried at the next start; the
// error passes on.
void faturaAnahtariOnar(platform::db::Transaction& ana);

// Cash boxes named by movements but never defined get a cash box row
// ("Onceki Kasa Tanımı"); names are compared with Turkish case folding.
void kasalariTanimla(platform::db::Transaction& ana);

// The safety copies of the three database files into the folder; a copy that
// is there already is never overwritten.
void guvenlikKopyalari(const QString& veritabaniDizini, const QStringList& dosyalar, const QString& hedefDizin);

struct ResimTasimaOrtami {
    platform::db::Transaction* ana = nullptr;   // main database
    platform::db::Transaction* dosya = nullptr; // file database
    platform::db::Transaction* resim = nullptr; // the old picture database
    QString geciciDizin;                        // where the picture passes through as a file
    // The gauge: its maximum for a list, one step after each row (the window
    // keeps itself alive there).
    std::function<void(int)> baslat;
    std::function<void()> ilerle;
};

// Moves the photographs. A student or teacher whose key already names his
// own photograph row in the file database was moved by an earlier run that
// stopped half way, and is skipped: his key is no key of the old database
// any more. The photograph row is committed before the owner's key changes,
// so a stop between the two leaves the owner with his old key and the next run
// moves him again. Creates the marker at the end. Errors pass on.
void resimleriTasi(const ResimTasimaOrtami& ortam);

} // namespace kurs::maintenance
