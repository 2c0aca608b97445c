#include "kurs/messaging/mail/MailParolasi.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace kurs::messaging::mail {

namespace {

const QString kServis = QStringLiteral("Dado Toplu Mail");

QString anahtar(const QString& sunucu, const QString& kullanici)
{
    return kullanici + u'@' + sunucu;
}

// Runs a keychain job to its end (the window keeps working meanwhile).
bool calistir(QKeychain::Job& is)
{
    is.setAutoDelete(false);
    QEventLoop dongu;
    QObject::connect(&is, &QKeychain::Job::finished, &dongu, &QEventLoop::quit);
    is.start();
    dongu.exec();
    return is.error() == QKeychain::NoError;
}

} // namespace

QString ParolaOku(const QString& sunucu, const QString& kullanici)
{
    if (sunucu.isEmpty() || kullanici.isEmpty())
        return {};
    QKeychain::ReadPasswordJob is(kServis);
    is.setInsecureFallback(false);
    is.setKey(anahtar(sunucu, kullanici));
    return calistir(is) ? is.textData() : QString();
}

bool ParolaDeposuVar()
{
    // A look-up of a name that is never stored: a keyring that answers says "not found".
    QKeychain::ReadPasswordJob is(kServis);
    is.setInsecureFallback(false);
    is.setKey(QStringLiteral("-"));
    calistir(is);
    return is.error() == QKeychain::NoError || is.error() == QKeychain::EntryNotFound;
}

bool ParolaYaz(const QString& sunucu, const QString& kullanici, const QString& parola)
{
    if (sunucu.isEmpty() || kullanici.isEmpty())
        return false;
    if (parola.isEmpty()) {
        QKeychain::DeletePasswordJob is(kServis);
        is.setInsecureFallback(false);
        is.setKey(anahtar(sunucu, kullanici));
        return calistir(is);
    }
    QKeychain::WritePasswordJob is(kServis);
    is.setInsecureFallback(false);
    is.setKey(anahtar(sunucu, kullanici));
    is.setTextData(parola);
    return calistir(is);
}

} // namespace kurs::messaging::mail
