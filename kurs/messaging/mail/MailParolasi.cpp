/*
 * Maps a server and user pair to one entry in the platform's key store and passes reads and writes
 * through to it.
 */
#include "kurs/messaging/mail/MailParolasi.h"

#include "platform/keystore/KeyStore.h"

namespace kurs::messaging::mail {

namespace {

const QString kServis = QStringLiteral("Dado Toplu Mail");

QString anahtar(const QString& sunucu, const QString& kullanici)
{
    return kullanici + u'@' + sunucu;
}

} // namespace

QString ParolaOku(const QString& sunucu, const QString& kullanici)
{
    if (sunucu.isEmpty() || kullanici.isEmpty())
        return {};
    return platform::keystore::keyStore().read(kServis, anahtar(sunucu, kullanici));
}

bool ParolaDeposuVar()
{
    return platform::keystore::keyStore().available();
}

bool ParolaYaz(const QString& sunucu, const QString& kullanici, const QString& parola)
{
    // Half a key would mix up accounts, so nothing is written.
    if (sunucu.isEmpty() || kullanici.isEmpty())
        return false;
    return platform::keystore::keyStore().write(kServis, anahtar(sunucu, kullanici), parola);
}

} // namespace kurs::messaging::mail
