/*
 * Starts, ends and guards Firebird transactions on one Database attachment. A handle is made on
 * demand by start() or handle() and remembers the attachment generation it began on; commits and
 * rollbacks compare the two before they touch it. UnitOfWork builds on this as a scope guard whose
 * destructor undoes the work unless its commit() went through.
 */
#include "platform/db/Transaction.h"

#include <ibase.h>

#include "platform/db/Database.h"
#include "platform/db/FbApi.h"

using Firebird::ITransaction;
using Firebird::ThrowStatusWrapper;

namespace platform::db {

Transaction::Transaction(Database& db, TransactionParams params) : m_db(db), m_params(params) {}

Transaction::~Transaction()
{
    if (!m_handle)
        return;
    try {
        rollback();
    } catch (...) {
        // The connection may already be gone; nothing is left to undo then.
    }
}

void Transaction::start()
{
    if (m_handle)
        return;
    if (!m_db.isAttached())
        throw DbError(QStringLiteral("Veritabanı bağlantısı yok."));
    // The parameters are read here, so setParams() on a running transaction takes effect at the
    // next start.
    m_handle = detail::call([&](ThrowStatusWrapper* st) {
        Firebird::IXpbBuilder* tpb = detail::util()->getXpbBuilder(st, Firebird::IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(st, m_params.readOnly ? isc_tpb_read : isc_tpb_write);
        switch (m_params.isolation) {
        case TransactionParams::Isolation::ReadCommitted:
            tpb->insertTag(st, isc_tpb_read_committed);
            tpb->insertTag(st, m_params.recVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
            break;
        case TransactionParams::Isolation::Snapshot:
            tpb->insertTag(st, isc_tpb_concurrency);
            break;
        case TransactionParams::Isolation::Consistency:
            tpb->insertTag(st, isc_tpb_consistency);
            break;
        }
        if (m_params.wait) {
            tpb->insertTag(st, isc_tpb_wait);
            // Zero adds no timeout tag and the wait has no limit; 5 limits it to five seconds.
            if (m_params.lockTimeoutSeconds > 0)
                tpb->insertInt(st, isc_tpb_lock_timeout, m_params.lockTimeoutSeconds);
        } else {
            tpb->insertTag(st, isc_tpb_nowait);
        }
        ITransaction* t = nullptr;
        try {
            t = m_db.attachment()->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
        } catch (...) {
            tpb->dispose();
            throw;
        }
        tpb->dispose();
        return t;
    });
    m_startedOn = m_db.generation();
}

// A handle started on an attachment that is gone is only released: the client
// library dies inside calls on what it has let go. The server undoes the work
// with the attachment.
bool Transaction::releaseIfAttachmentGone()
{
    // A handle started on generation 3 is stale once the database reports 4.
    if (!m_handle || m_startedOn == m_db.generation())
        return false;
    m_handle->release();
    m_handle = nullptr;
    return true;
}

void Transaction::throwIfAttachmentGone()
{
    if (releaseIfAttachmentGone())
        throw DbError(QStringLiteral("Veritabanı bağlantısı yok."));
}

ITransaction* Transaction::handle()
{
    // The check must come first, because start() returns early on a non-null handle, stale or not.
    // The handle is null by the time this throws, so a later call can begin a new transaction.
    throwIfAttachmentGone();
    start();
    return m_handle;
}

void Transaction::commit()
{
    throwIfAttachmentGone();
    if (!m_handle)
        return;
    detail::call([&](ThrowStatusWrapper* st) { m_handle->commit(st); });
    // Reached only after a successful commit, which also frees the interface. When the commit
    // throws, the handle stays and the caller can still roll back.
    m_handle = nullptr;
}

void Transaction::rollback()
{
    if (releaseIfAttachmentGone() || !m_handle)
        return;
    // Clearing the member first makes the transaction inactive even if the rollback throws; the
    // local pointer is then released by hand.
    ITransaction* t = m_handle;
    m_handle = nullptr;
    try {
        detail::call([&](ThrowStatusWrapper* st) { t->rollback(st); });
    } catch (...) {
        t->release();
        throw;
    }
}

void Transaction::commitRetaining()
{
    throwIfAttachmentGone();
    if (!m_handle)
        return;
    detail::call([&](ThrowStatusWrapper* st) { m_handle->commitRetaining(st); });
}

void Transaction::rollbackRetaining()
{
    throwIfAttachmentGone();
    if (!m_handle)
        return;
    detail::call([&](ThrowStatusWrapper* st) { m_handle->rollbackRetaining(st); });
}

UnitOfWork::UnitOfWork(Transaction& tr, Mode mode) : m_tr(tr), m_mode(mode)
{
    // Does nothing when the transaction already runs, so earlier uncommitted work in it is
    // committed or undone together with this unit.
    m_tr.start();
}

UnitOfWork::~UnitOfWork()
{
    if (m_done)
        return;
    try {
        if (m_mode == Mode::Retaining)
            m_tr.rollbackRetaining();
        else
            m_tr.rollback();
    } catch (...) {
        // Rolling back a broken connection fails; the server undoes the work itself.
    }
}

void UnitOfWork::commit()
{
    if (m_mode == Mode::Retaining)
        m_tr.commitRetaining();
    else
        m_tr.commit();
    // Set last, so that a commit that throws leaves the destructor to roll back.
    m_done = true;
}

} // namespace platform::db
