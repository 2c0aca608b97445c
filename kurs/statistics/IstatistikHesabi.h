#pragma once
// The counts of the exam statistics read from the database, without a
// window: the groups of a grouping and the passed and failed enrolments of
// each (or of all, for the overall chart).
#include <QList>
#include <QString>

#include "kurs/statistics/IstatistikSorgulari.h"

namespace platform::db {
class Transaction;
}

namespace kurs::statistics {

struct Grup {
    QString deger;  // what the counting query looks for
    QString etiket; // what the bar and the table row show
};

struct Sayim {
    int basarili = 0;
    int basarisiz = 0;
    friend bool operator==(const Sayim&, const Sayim&) = default;
};

struct TabloSatiri {
    QString deger;
    QString etiket;
    Sayim sayim;
};

QList<Grup> GruplariOku(platform::db::Transaction& tr, Gruplama g);
Sayim Say(platform::db::Transaction& tr, Gruplama g, Sinav s, const SinavOranlari& o, const QString& deger,
          const OgrenciDurumu& d);

// The table of every group, blank ones included, in list order, and the
// largest count in it (the bottom axis's maximum): one grouped query, the
// chart's pages take their bars from it.
struct Tablo {
    QList<TabloSatiri> satirlar;
    int enBuyukSayi = 0;
};
Tablo TabloHesapla(platform::db::Transaction& tr, Gruplama g, Sinav s, const SinavOranlari& o,
                   const OgrenciDurumu& d);

} // namespace kurs::statistics
