/*
 * Launches the designer as a detached process, or hands the program path and arguments to an
 * installed starter function instead.
 */
#include "kurs/reports/custom/Plandeks.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace kurs::reports::custom {

namespace {

ProgramBaslatici& baslatici()
{
    // Empty until a starter is installed; an empty one selects the QProcess launch.
    static ProgramBaslatici b;
    return b;
}

} // namespace

QStringList tasarimArgumanlari(const QString& dosya)
{
    return dosya.isEmpty() ? QStringList() : QStringList{QDir::toNativeSeparators(dosya)};
}

bool TasarimciyiBaslat(const QString& dosya)
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(kTasarimProgrami);
    const QStringList argumanlar = tasarimArgumanlari(dosya);
    if (baslatici())
        return baslatici()(program, argumanlar);
    return QProcess::startDetached(program, argumanlar);
}

ProgramBaslatici setProgramBaslatici(ProgramBaslatici yeni)
{
    // Installing an empty function therefore restores the QProcess launch.
    return std::exchange(baslatici(), std::move(yeni));
}

} // namespace kurs::reports::custom
