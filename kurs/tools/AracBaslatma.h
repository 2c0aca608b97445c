#pragma once
// Starting a tool's program: from its absolute path, with an argument list,
// never through a shell, so a name with blanks or shell signs is one program.
#include <QString>
#include <QStringList>

namespace kurs::tools {

// False when the path is not absolute, names no executable file or the
// program cannot be started.
bool aracBaslat(const QString& dosya, const QStringList& argumanlar = {});

// The messages of a tool whose program is missing: a fixed tool of the maker
// tells where to get it.
QString sabitAracBulunamadi(const QString& dosya);
QString aracBulunamadi(const QString& dosya);
// A program file that is there but cannot be run (no program, no right to run it).
QString aracCalistirilamiyor(const QString& dosya);
// What a tool that did not start tells: "cannot be run" when its file is
// there, else the missing-file message of a fixed or a user tool. `ad` names
// a tool without a path.
QString aracBaslamadiMesaji(const QString& dosya, const QString& ad, bool sabit);

} // namespace kurs::tools
