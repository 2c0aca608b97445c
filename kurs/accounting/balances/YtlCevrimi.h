#pragma once
// The one-off conversion of every stored amount from the old lira to the new
// (1,000,000 to 1). It runs once: the settings row keeps the marker
// YTLCEVRIMI = '1', set in the same unit of work as the amounts, and a
// database that has it is refused. Invoice lines, invoice headers (their
// totals become the sums of their converted lines, as an invoice save keeps
// them), discounts, stock prices, movements and the settings row's currency
// land together in one commit; any error leaves everything as it was.
#include <functional>
#include <QString>

namespace platform::db {
class Database;
}

namespace kurs::accounting::balances {

// "Otomatik Yuvarla", "Aşağı Yuvarla", "Yukarı Yuvarla": the kinds of the
// shared rounding routine, in item order.
enum class YuvarlamaTuru { Otomatik = 0, Asagi = 1, Yukari = 2 };

inline constexpr double kYtlOrani = 1000000.0;
inline constexpr int kYtlOndalik = 2;

// An old amount in the new lira at two decimals; 0 or less gives 0.
double YtlTutari(double eskiTutar, YuvarlamaTuru tur);

enum class CevrimSonucu { Yapildi, DahaOnceYapilmis };

// Called before each row is written and once at the start of each step:
// the step's statement, rows done and rows in the step. An exception thrown
// from it stops the run and rolls it back.
using CevrimIlerlemesi = std::function<void(const QString& aciklama, int yapilan, int toplam)>;

// Runs the whole conversion in a transaction of its own on the database.
CevrimSonucu YtlCevir(platform::db::Database& db, YuvarlamaTuru tur, const CevrimIlerlemesi& ilerleme = {});

} // namespace kurs::accounting::balances
