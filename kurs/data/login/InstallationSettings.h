#pragma once
// Settings of one installation that the program keeps apart from the user's
// settings: which database engine it uses, the key of the stored-password
// form and the administrator's password check for the embedded engine. Kept
// in "Kurulum.Ini" in the settings folder, readable by its owner only.
#include <QByteArray>
#include <QString>

namespace kurs::data {

struct InstallationSettings {
    enum class Engine { Embedded, Server };

    // The embedded engine opens the database files itself; a server
    // installation goes through the Firebird server at the login's address.
    Engine engine = Engine::Embedded;
    // Port of the Firebird server; empty: its default.
    QString databasePort;
    // Address the login server of a server installation listens on; empty: every interface.
    QString loginServerAddress;
    // Key of the stored-password form: 17 printable characters and the byte 0x1A.
    QByteArray cipherKey;
    // Salted hash of the administrator password (embedded engine only); empty until the first login.
    QString adminPasswordHash;
    // The installation's databases have been there at a login: from then on a
    // missing one is a loss to tell, never a reason to make a new one.
    bool databasesMade = false;

    // Whether a login may create missing databases: only before the first
    // login that found or made them.
    bool firstLogin() const { return !databasesMade && adminPasswordHash.isEmpty(); }

    // Reads the file; a missing key gets a new random one and the file is written back.
    static InstallationSettings load(const QString& path);
    // Writes the file with mode 0600; false when it could not be written.
    bool save(const QString& path) const;
};

inline const QString kInstallationSettingsFile = QStringLiteral("Kurulum.Ini");

// A new random key of the stored-password form.
QByteArray newCipherKey();

// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" of a password with a new salt.
QString hashAdminPassword(const QString& password, int iterations = 120000);
// Whether the password gives the stored hash; false for a malformed hash.
bool checkAdminPassword(const QString& password, const QString& storedHash);

} // namespace kurs::data
