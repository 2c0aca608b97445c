#pragma once
// "Listedeki Tüm Derslerin Devamsızlık Durumunu Değiştir": the teacher's
// attendance mark written on every listed lesson row at once. The keys go in
// IN lists of at most 1,499 (the server refuses longer ones), all in one unit
// of work: every listed row changes, or none.
#include <functional>
#include <optional>
#include <QList>
#include <QString>

namespace platform::db {
class Database;
}

namespace kurs::teachers {

// The right the teacher-lesson rows' change needs.
inline const QString kOgretmenDevamYetkisi = QStringLiteral("OGRT_KAYIT_DUZENLE");

// Writes DEVAM_OGRETMEN = durum (0 present, 1 absent) on the enrolments of the
// keys. A user without the edit right is told and nothing is sent (nullopt).
// No keys: nothing is sent. `yazildiktan` runs after the rows were
// written, before the commit (what it throws leaves every row as it was).
// Gives the rows changed.
std::optional<qint64> OgretmenDevaminiYaz(platform::db::Database& db, const QList<qint64>& anahtarlar, int durum,
                           const std::function<void()>& yazildiktan = {});

} // namespace kurs::teachers
