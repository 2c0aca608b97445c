#pragma once
// Starting the designer program on a layout file: "Plandeks" next to the
// running program, the path as its one argument (none for a new report),
// never through a shell; the program is not waited for and a missing
// program file is not reported.
#include <functional>
#include <QString>
#include <QStringList>

namespace kurs::reports::custom {

inline const QString kTasarimProgrami = QStringLiteral("Plandeks");

// The designer's arguments: the path alone, or none for a new report.
QStringList tasarimArgumanlari(const QString& dosya);
// Starts the designer; false when it could not be started.
bool TasarimciyiBaslat(const QString& dosya);

// How programs are started (tests install a recorder); returns the previous one.
using ProgramBaslatici = std::function<bool(const QString& program, const QStringList& argumanlar)>;
ProgramBaslatici setProgramBaslatici(ProgramBaslatici baslatici);

} // namespace kurs::reports::custom
