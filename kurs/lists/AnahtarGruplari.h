#pragma once
// Key lists for "IN (...)": the server refuses a list of more than 1,500
// values, so every list of keys is cut into groups of at most 1,499 and each
// group becomes its own IN, joined with OR. Keys are whole numbers and enter
// the text as digits.
#include <QList>
#include <QString>

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::lists {

inline constexpr int kInListesiSiniri = 1499;

// The keys in their order, cut into groups of at most `enFazla`; no group for no keys.
QList<QList<qint64>> anahtarGruplari(const QList<qint64>& anahtarlar, int enFazla = kInListesiSiniri);

// "1,2,3".
QString anahtarMetni(const QList<qint64>& grup);

// "(COL IN (1,2) OR COL IN (3))"; "(1=0)" without keys, so nothing is chosen.
QString anahtarKosulu(const QString& sutun, const QList<qint64>& anahtarlar, int enFazla = kInListesiSiniri);

// The key of every row of the list, in its order; the current row stays and
// the row-change work does not run while the rows are read.
QList<qint64> listeAnahtarlari(platform::db::AbstractDataSet& liste, const QString& anahtarAlani);

} // namespace kurs::lists
