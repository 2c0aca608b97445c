#pragma once
// A key store held in memory, for tests: present or absent at will, able to
// refuse what it is given (a locked store), and open to inspection of what it keeps.
#include <QHash>
#include <QString>

#include "platform/keystore/KeyStore.h"

namespace platform::keystore::testing {

class MemoryKeyStore : public KeyStore {
  public:
    explicit MemoryKeyStore(bool present = true) : present(present) {}

    bool available() override { return present; }
    QString read(const QString& service, const QString& key) override
    {
        return present ? entries.value(service + u'\n' + key) : QString();
    }
    bool write(const QString& service, const QString& key, const QString& password) override
    {
        if (!present || refusesWrites)
            return false;
        if (password.isEmpty())
            entries.remove(service + u'\n' + key);
        else
            entries.insert(service + u'\n' + key, password);
        return true;
    }

    bool present;
    bool refusesWrites = false; // answers, but keeps nothing new
    QHash<QString, QString> entries; // "service\nkey" -> password
};

} // namespace platform::keystore::testing
