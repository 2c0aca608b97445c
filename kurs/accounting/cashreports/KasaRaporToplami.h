#pragma once
// The cash report's totals: income ("0" side) and expense ("1" side) summed
// over the rows of a data set, the balance's amount and sign, and the one
// row of the report table that the prints read.
#include <QString>

namespace platform::db {
class AbstractDataSet;
class MemoryTable;
} // namespace platform::db

namespace kurs::accounting {

struct KasaToplami {
    double gelir = 0; // TUTARTURU "0"
    double gider = 0; // TUTARTURU "1"
    bool operator==(const KasaToplami&) const = default;
    KasaToplami& operator+=(const KasaToplami& b);
};

// Every row from the first to the last: each amount rounded at the money
// decimals, added to its side; rows of any other side count nowhere. The
// data set stays on its last row.
KasaToplami KasaToplaminiAl(platform::db::AbstractDataSet& ds, int ondalik);

// The absolute difference, and "-" when the expense is larger, "+" when the
// income is larger, "SIFIR" when they are equal at the money decimals.
double KasaBakiyesi(const KasaToplami& t, int ondalik);
QString KasaBakiyeIsareti(const KasaToplami& t, int ondalik);

// The report table emptied and one row appended: the report's totals
// (ALTTOPLAM*) and the carried-over ones (USTTOPLAM*) with the carried-over
// sign as given.
void KasaToplamlariniYaz(platform::db::MemoryTable& rx, const KasaToplami& alt, const KasaToplami& ust,
                         const QString& ustIsaret, int ondalik);

} // namespace kurs::accounting
