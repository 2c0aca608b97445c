#pragma once
// The collection receipt offered after an instalment payment. The report
// service belongs to the main form, which sits above the money forms: it
// installs the routine at start and clears it at its end; until then nothing
// is printed.
#include <functional>
#include <QString>

namespace kurs::accounting {

// The receipt's report place and the place file whose printer it goes to.
inline const QString kMakbuzYeri = QStringLiteral("K_OgrenciF_ToolButtonMakbuz");
inline const QString kMakbuzYaziciAyari = QStringLiteral("K_PrgAyarF_ToolButton3.ini");

// Prints the receipt place's design on the printer of the receipt printer's
// place file (in the ini folder).
inline std::function<void()> TahsilatMakbuzuYazdir;

} // namespace kurs::accounting
