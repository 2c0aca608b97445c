#pragma once
// Internal to platform/db: the client library's entry points and the
// conversion of its status vectors into DbError.
#include <firebird/Interface.h>

#include <QByteArray>
#include <QString>

#include "platform/db/DbError.h"

namespace platform::db::detail {

Firebird::IMaster* master();
Firebird::IUtil* util();

// Builds a DbError from a status, with the formatted message.
DbError toDbError(const Firebird::IStatus* status);

// Runs fn(wrapper) and turns a Firebird exception into DbError.
template <typename Fn>
auto call(Fn&& fn)
{
    Firebird::ThrowStatusWrapper status(master()->getStatus());
    struct Dispose {
        Firebird::ThrowStatusWrapper& s;
        ~Dispose() { s.dispose(); }
    } dispose{status};
    try {
        return fn(&status);
    } catch (const Firebird::FbException& e) {
        throw toDbError(e.getStatus());
    }
}

} // namespace platform::db::detail
