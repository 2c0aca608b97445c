#pragma once
// A small state file that cannot be used (empty, cut, garbage) is set aside
// as "<name>.bad" ("<name>.2.bad", "<name>.3.bad" ... when one is there
// already), so nothing the user entered is lost and it is not read again; the
// user is told once, when it is set aside.
#include <QString>
#include <QStringList>

namespace kurs::desktop {

// Renames the file to the first free "<name>.bad", "<name>.2.bad", ...; the
// new path, empty when it could not be renamed.
QString bozukDosyayiKenaraAl(const QString& yol);

// What the user is told: "<ne> bozuk olduğu için okunamadı ve \"<path>\" adıyla
// kenara alındı.", one line per file; a file that could not be renamed is
// named as it is, and said to be skipped.
struct KenaraAlinan {
    QString yol;     // where it was
    QString yeniYol; // where it is now; empty when the rename failed
};
QString kenaraAlindiMesaji(const QString& ne, const QList<KenaraAlinan>& dosyalar);

} // namespace kurs::desktop
