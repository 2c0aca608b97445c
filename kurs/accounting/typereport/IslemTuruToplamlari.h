#pragma once
// The transaction-type report's two memory tables filled from its sum query:
// one row per type whose sums are not both zero, and the one row of totals,
// which are the sums of the listed rows. Amounts are rounded at the money
// decimals as they are taken.
namespace platform::db {
class AbstractDataSet;
class MemoryTable;
} // namespace platform::db

namespace kurs::accounting::typereport {

// MIslem: ISLEM_TURU, BORC, ALACAK, BAKIYE, BTR; MToplam: BORC, ALACAK,
// BAKIYE, BTR. Both closed.
void IslemTuruTablolariniKur(platform::db::MemoryTable& mIslem, platform::db::MemoryTable& mToplam);

// Both tables opened and emptied, then filled from the rows of `arama`
// (ISLEMTURU, BORC, ALACAK) in their order; MIslem left on its first row.
void IslemTuruToplamlariniDoldur(platform::db::AbstractDataSet& arama, platform::db::MemoryTable& mIslem,
                                 platform::db::MemoryTable& mToplam, int ondalik);

} // namespace kurs::accounting::typereport
