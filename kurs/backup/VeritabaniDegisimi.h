#pragma once
// Puts restored, checked copies in place of the live database files of a
// folder on this machine, as one set, by renames that cannot be half done:
// each copy replaces its live file in one rename, so the live name always
// holds a whole database, the old or the new. Before the first rename a note
// in the folder lists the set; a switch cut off between two renames (the
// program killed, the power gone) is finished from that note at the next
// start, so the set is never left half old, half new.
#include <functional>
#include <QString>
#include <QStringList>

namespace kurs::backup {

// Beside each live file while a restore runs: the restored copy, and a second
// name of the live file that keeps the old data until the set has changed.
inline const QString kGeriYuklenenUzanti = QStringLiteral(".geriyukleme");
inline const QString kEskiUzanti = QStringLiteral(".eski");
// A live file that did not open as a database is kept aside under its own
// name with this and the time added ("KURS.FDB.bozuk_20240520_093000"): it is
// the only copy of what it held, and no backup tool can read it.
inline const QString kBozukEki = QStringLiteral(".bozuk_");
// The note of a switch under way, in the databases' folder.
inline const QString kDegisimNotu = QStringLiteral("GeriYukleme.degisim");

struct DegisimSonucu {
    bool basarili = false;
    // Whether the live files are still the old ones, every one of them.
    bool canliDokunulmadi = true;
    QString hata; // what went wrong, naming the file; empty on success
    QStringList kenaraAlinanlar; // full paths of the live files kept aside (see kBozukEki)
};

// The restored copy of a live file; `ek` tells one restore's copies from
// another's (a switch asked for by a client names its copies by its ticket).
QString geriYuklenenKopya(const QString& hedef, const QString& ek = {});

// Replaces every live file of `hedefler` (full paths, one folder) with its
// restored copy. `kullanimda` is asked right before the first rename
// and names a file another connection holds (empty: none); then nothing is
// switched. A rename that fails puts back what was switched; each rename of
// that rollback is checked, and the result says which file holds what when
// one fails. The live files of `kenaraAlinacaklar` keep their data under a
// name of their own (see kBozukEki) once they are switched: that name is
// given before the first rename, so no moment of the switch loses them.
DegisimSonucu degisimiYap(const QStringList& hedefler, const std::function<QString()>& kullanimda = {},
                          const QString& ek = {}, const QStringList& kenaraAlinacaklar = {});

// Finishes a switch the note says was under way, in `klasor`, and tidies what
// an interrupted one left: a leftover old name is removed only when it is the
// live file's own second name, and put back when the live file is missing.
// Returns what it did, for the error log (empty: nothing to do).
QString yarimKalanDegisimiTamamla(const QString& klasor,
                                  const std::function<bool(const QString& bilet)>& canliBilet = {});

} // namespace kurs::backup
