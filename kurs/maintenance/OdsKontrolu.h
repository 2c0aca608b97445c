#pragma once
// The on-disk structure (ODS) a database file must have for this program, and
// what the login does when it has an older one. Firebird 3 opens only its own
// structure (12.0); an older file is refused at the attach with "wrong ODS",
// which the user is told in Turkish together with the way to convert it.
#include <exception>
#include <QString>

namespace kurs::maintenance {

struct OdsSurumu {
    int major = 0;
    int minor = 0;
};

// The structure the program needs.
inline constexpr OdsSurumu kGerekliOds{12, 0};

// Older than the required structure: a lower major, or the same major and a lower minor.
bool odsEskiMi(OdsSurumu surum, OdsSurumu gerekli = kGerekliOds);

// What the login does after the main database connected.
enum class OdsDurumu {
    Uygun,          // nothing to do
    SunucudaBakim,  // the administrator on the server: the maintenance runs now
    IstemcideBakim, // anyone else: told to log in as the administrator on the server
};
OdsDurumu odsDurumu(OdsSurumu surum, bool adminOnServer, OdsSurumu gerekli = kGerekliOds);

// Firebird's code for a file whose structure the server cannot open.
inline constexpr long kIscWrongOds = 335544379;
// Whether the error is the server's refusal of an older (or newer) structure.
bool odsUyumsuzMu(const std::exception& hata);
// The Turkish text for that refusal: which file, and how to convert it.
QString odsUyumsuzMesaji(const QString& dosya);

// The notices of the two maintenance cases.
QString odsIstemciMesaji();
QString odsSunucuMesaji();

} // namespace kurs::maintenance
