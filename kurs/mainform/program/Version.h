#pragma once
// The program's version text: shown on the splash and in the main form's
// caption, and compared with the login server's as plain text.
#include <QString>

namespace kurs::mainform {

inline const QString kProgramVersion = QStringLiteral("1.0.0");
inline const QString kApplicationTitle = QStringLiteral("VORTELAN Zefturan");
inline const QString kProductName = QStringLiteral("Zefturan");

} // namespace kurs::mainform
