/*
 * Keeps the installation's settings in one ini section, and makes and checks the administrator's
 * password hash. Loading can also write: when the stored key does not have 17 characters, load
 * makes a new one and calls save at once. Hashing and checking share one PBKDF2 routine; the
 * iteration count and the salt travel inside the stored text, so the check can repeat the
 * calculation that made it.
 */
#include "kurs/data/login/InstallationSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include "platform/files/IniFile.h"

namespace kurs::data {

namespace {

const QString kInstallationSection = QStringLiteral("Kurulum");
constexpr char kKeyEnd = 0x1A;

// The password is the HMAC key; each round feeds on the previous result and is XORed into the
// output. The first round runs before the loop, so 3 iterations mean two passes of it.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations)
{
    // One block of 32 bytes is all the hash needs.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    // PBKDF2 appends the block number, here 1, to the salt as four bytes, high byte first. The
    // length is given because the literal starts with zero bytes.
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));
    QByteArray u = mac.result();
    QByteArray out = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype j = 0; j < out.size(); ++j)
            out[j] = char(out[j] ^ u[j]);
    }
    return out;
}

// Gathers the differences over the whole length instead of stopping at the first, so the time
// taken does not tell how many leading bytes agree.
bool equalInTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QByteArray newCipherKey()
{
    // Letters and digits only, so the key survives an ini line untouched.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray key;
    // The upper limit of bounded is excluded and sizeof counts the closing zero, so the index runs
    // from 0 to 61.
    for (int i = 0; i < 17; ++i)
        key += alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))];
    key += kKeyEnd;
    return key;
}

InstallationSettings InstallationSettings::load(const QString& path)
{
    const platform::files::IniFile ini(path);
    InstallationSettings s;
    // Any text other than "Sunucu", letter case aside, selects the embedded engine.
    const QString engine = ini.readString(kInstallationSection, QStringLiteral("Motor"), QStringLiteral("Gomulu"));
    s.engine =
        engine.compare(QLatin1String("Sunucu"), Qt::CaseInsensitive) == 0 ? Engine::Server : Engine::Embedded;
    s.databasePort = ini.readString(kInstallationSection, QStringLiteral("VeritabaniPortu"));
    s.loginServerAddress = ini.readString(kInstallationSection, QStringLiteral("GirisSunucusuAdresi"));
    const QByteArray key = ini.readString(kInstallationSection, QStringLiteral("SifreAnahtari")).toLatin1();
    s.adminPasswordHash = ini.readString(kInstallationSection, QStringLiteral("YoneticiParolasi"));
    s.databasesMade = ini.readString(kInstallationSection, QStringLiteral("VeritabaniKuruldu")) == QLatin1String("1");
    // The ini line holds just the 17 characters, so the end byte is put back here. Any other
    // length, such as 0 for a missing entry, counts as no key.
    if (key.size() == 17) {
        s.cipherKey = key + kKeyEnd;
    } else {
        s.cipherKey = newCipherKey();
        s.save(path);
    }
    return s;
}

bool InstallationSettings::save(const QString& path) const
{
    platform::files::IniFile ini(path);
    ini.writeString(kInstallationSection, QStringLiteral("Motor"),
                    engine == Engine::Server ? QStringLiteral("Sunucu") : QStringLiteral("Gomulu"));
    ini.writeString(kInstallationSection, QStringLiteral("VeritabaniPortu"), databasePort);
    ini.writeString(kInstallationSection, QStringLiteral("GirisSunucusuAdresi"), loginServerAddress);
    ini.writeString(kInstallationSection, QStringLiteral("SifreAnahtari"), QString::fromLatin1(cipherKey.left(17)));
    ini.deleteKey(kInstallationSection, QStringLiteral("VarsayilanParola")); // an earlier version's login hint
    ini.writeString(kInstallationSection, QStringLiteral("YoneticiParolasi"), adminPasswordHash);
    ini.writeString(kInstallationSection, QStringLiteral("VeritabaniKuruldu"), databasesMade ? QStringLiteral("1") : QStringLiteral("0"));
    // The settings folder may not exist yet, and it must be there before ini.save runs.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!ini.save())
        return false;
    // True therefore means that the file was written and its permissions were set too.
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString hashAdminPassword(const QString& password, int iterations)
{
    QByteArray salt(16, Qt::Uninitialized);
    for (qsizetype i = 0; i < salt.size(); ++i)
        salt[i] = char(QRandomGenerator::system()->bounded(256));
    const QByteArray hash = pbkdf2Sha256(password.toUtf8(), salt, iterations);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(hash.toHex()));
}

bool checkAdminPassword(const QString& password, const QString& storedHash)
{
    const QStringList parts = storedHash.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    // SHA-256 gives 32 bytes, so a stored hash of another length cannot match and is refused
    // before the iterations are run.
    if (salt.isEmpty() || expected.size() != 32)
        return false;
    return equalInTime(pbkdf2Sha256(password.toUtf8(), salt, iterations), expected);
}

} // namespace kurs::data
