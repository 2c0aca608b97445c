#pragma once
// The SMTP password lives in the desktop's keyring only. Without a keyring it
// is not stored at all and the user types it at each run; never in an ini file.
#include <QString>

namespace kurs::messaging::mail {

// The stored password of that user on that server; "" when none or no keyring.
QString ParolaOku(const QString& sunucu, const QString& kullanici);
// True when the desktop has a keyring that answers (a password can be kept).
bool ParolaDeposuVar();
// Stores it (an empty password removes it); false when no keyring took it.
bool ParolaYaz(const QString& sunucu, const QString& kullanici, const QString& parola);

} // namespace kurs::messaging::mail
