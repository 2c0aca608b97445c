#pragma once
// Passwords the program remembers live in the desktop's key store, never in a
// file of its own: a file could be read, and any key kept beside it with it.
// Without a key store nothing is remembered.
#include <QString>

namespace platform::keystore {

class KeyStore {
  public:
    virtual ~KeyStore() = default;
    // The store answers: a password can be kept.
    virtual bool available() = 0;
    // The password kept under that service and key; "" when none or no store.
    virtual QString read(const QString& service, const QString& key) = 0;
    // Keeps it (an empty password removes the entry); false when no store took it.
    virtual bool write(const QString& service, const QString& key, const QString& password) = 0;
};

// The installed store, else the desktop's (qtkeychain, no insecure fallback).
KeyStore& keyStore();
// Installs a store (nullptr: back to the desktop's); returns the previous one.
KeyStore* setKeyStore(KeyStore* store);

// Installs a store for a scope (tests) and puts the previous one back.
class ScopedKeyStore {
  public:
    explicit ScopedKeyStore(KeyStore& store) : m_previous(setKeyStore(&store)) {}
    ~ScopedKeyStore() { setKeyStore(m_previous); }
    ScopedKeyStore(const ScopedKeyStore&) = delete;
    ScopedKeyStore& operator=(const ScopedKeyStore&) = delete;

  private:
    KeyStore* m_previous;
};

} // namespace platform::keystore
