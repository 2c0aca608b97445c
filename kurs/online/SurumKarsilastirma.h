#pragma once
// The version check's comparison and the service's answer.
#include <QString>

namespace kurs::online {

// Dot-separated numbers compared component by component, a missing component
// counting as 0 (1.10 is newer than 1.9; 1.2 older than 1.2.3). A part that is
// not a number counts as 0. Negative when `a` is older than `b`.
int surumKarsilastir(const QString& a, const QString& b);

// The version in use without its leading letter ("s1.06.07.01" gives
// "1.06.07.01"); a text that starts with a digit stays as it is.
QString kullanilanSurum(const QString& programSurumu);

struct SurumCevabi {
    QString surum;       // SURUM; empty counts as version 0
    QString indirmeLinki; // DOWNLOADLINK, may be empty
};
// "<br>" stands for a line break; then NAME=VALUE lines.
SurumCevabi surumCevabiOku(const QString& cevap);

// True when the service's version is newer than the one in use.
bool guncellemeGerekli(const QString& kullanilan, const SurumCevabi& cevap);

} // namespace kurs::online
