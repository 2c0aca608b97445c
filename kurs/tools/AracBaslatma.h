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

} // namespace kurs::tools
