#pragma once
// The group a roll call is taken for. The quick lesson plan makes one GRUP
// row per lesson date, so a group that meets on several dates is several rows
// sharing one lesson, one name and one term (the plan's start and end dates);
// they are found from the picked row's key, never by a name pattern (a pick
// of "G1" must not take in "G10").
#include <QDate>
#include <QList>
#include <QString>

namespace platform::db {
class Transaction;
}

namespace kurs::enrolments {

// The keys of the group's rows, as a sub-select for an IN condition.
QString yoklamaGrubuSatirlari(qint64 grupKodu);

// The dates the group meets on, in order, each once; rows without a date are left out.
QList<QDate> yoklamaTarihleri(platform::db::Transaction& tr, qint64 grupKodu);

} // namespace kurs::enrolments
