#pragma once
// The custom report settings file "OzelRapor.ini": NAME=VALUE lines in code
// page 1254, like every settings file. The main form reads it at start-up and
// the settings dialog writes it.
#include <QString>
#include <QStringList>

namespace kurs::reports::custom {

inline const QString kOzelRaporAyarDosyasi = QStringLiteral("OzelRapor.ini");

// Reading drops empty lines; a file that cannot be read gives none.
QStringList readOzelRaporValues(const QString& path);
// False when the file could not be written (an old file is then untouched).
bool writeOzelRaporValues(const QString& path, const QStringList& lines);

} // namespace kurs::reports::custom
