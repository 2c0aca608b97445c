#include "platform/db/AttachmentHold.h"

#include <ibase.h>

#include "platform/db/Database.h"
#include "platform/db/FbApi.h"

namespace platform::db {

AttachmentHold::AttachmentHold(const Database& db) : m_attachment(db.attachment())
{
    if (!m_attachment)
        throw DbError(QStringLiteral("no attachment to hold"));
    m_attachment->addRef();
}

AttachmentHold::~AttachmentHold()
{
    m_attachment->release();
}

void AttachmentHold::ping()
{
    detail::call([&](Firebird::ThrowStatusWrapper* st) { m_attachment->ping(st); });
}

void AttachmentHold::cut()
{
    try {
        detail::call([&](Firebird::ThrowStatusWrapper* st) { m_attachment->cancelOperation(st, fb_cancel_abort); });
    } catch (const DbError&) {
        // Closed already: nothing is left to cut.
    }
}

} // namespace platform::db
