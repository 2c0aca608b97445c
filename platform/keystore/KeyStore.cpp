#include "platform/keystore/KeyStore.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace platform::keystore {

namespace {

// Runs a keychain job to its end. The windows keep painting meanwhile, but
// take no input: a click must not start other work in the middle of it.
bool run(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}

class DesktopKeyStore : public KeyStore {
  public:
    bool available() override
    {
        // A look-up of a key that is never written: a store that answers says "not found".
        QKeychain::ReadPasswordJob job(QStringLiteral("Dado"));
        job.setKey(QStringLiteral("-"));
        run(job);
        return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
    }

    QString read(const QString& service, const QString& key) override
    {
        QKeychain::ReadPasswordJob job(service);
        job.setKey(key);
        return run(job) ? job.textData() : QString();
    }

    bool write(const QString& service, const QString& key, const QString& password) override
    {
        if (password.isEmpty()) {
            QKeychain::DeletePasswordJob job(service);
            job.setKey(key);
            return run(job) || job.error() == QKeychain::EntryNotFound;
        }
        QKeychain::WritePasswordJob job(service);
        job.setKey(key);
        job.setTextData(password);
        return run(job);
    }
};

KeyStore*& installed()
{
    static KeyStore* store = nullptr;
    return store;
}

} // namespace

KeyStore& keyStore()
{
    if (KeyStore* s = installed())
        return *s;
    static DesktopKeyStore desktop;
    return desktop;
}

KeyStore* setKeyStore(KeyStore* store)
{
    KeyStore* previous = installed();
    installed() = store;
    return previous;
}

} // namespace platform::keystore
