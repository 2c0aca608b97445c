#pragma once
// The embedded engine opens an installation's database files for one program
// only: a second Dado started there could only fail at its login, with a
// message about the database path. A lock file in the installation's root,
// holding the process id of the Dado that runs there, tells it at once. The
// lock of a Dado that ended without freeing it (killed, a power cut) belongs
// to no running process and is taken over.
#include <QLockFile>
#include <QString>

#include "platform/files/InstallRoot.h"

namespace kurs::mainform {

inline const QString kProgramKilidiDosyasi = QStringLiteral("Dado.kilit");

class ProgramKilidi {
  public:
    explicit ProgramKilidi(const platform::files::InstallRoot& root);

    // True when this program may go on: the installation is not embedded, or
    // this program now holds its lock (a lock file that cannot be made at
    // all checks nothing). False when another running Dado holds it: the
    // user has been told, and the program ends.
    bool al();

  private:
    platform::files::InstallRoot m_root;
    QLockFile m_kilit;
};

} // namespace kurs::mainform
