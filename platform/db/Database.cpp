#include "platform/db/Database.h"

#include <ibase.h>

#include "platform/db/FbApi.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

using Firebird::IAttachment;
using Firebird::IXpbBuilder;
using Firebird::ThrowStatusWrapper;

namespace platform::db {
namespace {

// Every text of the parameter block, the file name included, goes in UTF-8
// and says so: the server then reads Turkish letters of a user name or
// password alike, whatever the attachment's own character set.
std::string dpbText(const QString& s)
{
    return s.toUtf8().toStdString();
}

IXpbBuilder* buildDpb(ThrowStatusWrapper* st, const ConnectionParams& p, const CreateParams* create,
                      ForcedWrites forcedWrites)
{
    IXpbBuilder* dpb = detail::util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertTag(st, isc_dpb_utf8_filename);
    if (!p.user.isEmpty())
        dpb->insertString(st, isc_dpb_user_name, dpbText(p.user).c_str());
    if (!p.password.isEmpty())
        dpb->insertString(st, isc_dpb_password, dpbText(p.password).c_str());
    if (!p.charset.isEmpty())
        dpb->insertString(st, isc_dpb_lc_ctype, p.charset.toLatin1().constData());
    if (!p.role.isEmpty())
        dpb->insertString(st, isc_dpb_sql_role_name, dpbText(p.role).c_str());
    if (!p.config.isEmpty())
        dpb->insertString(st, isc_dpb_config, dpbText(p.config).c_str());
    if (forcedWrites != ForcedWrites::Unchanged)
        dpb->insertInt(st, isc_dpb_force_write, forcedWrites == ForcedWrites::On ? 1 : 0);
    if (create) {
        dpb->insertInt(st, isc_dpb_page_size, create->pageSize);
        dpb->insertInt(st, isc_dpb_sql_dialect, 3);
        if (!create->defaultCharset.isEmpty())
            dpb->insertString(st, isc_dpb_set_db_charset, create->defaultCharset.toLatin1().constData());
    }
    return dpb;
}

} // namespace

Database::~Database()
{
    try {
        detach();
    } catch (...) {
        // A broken connection cannot be detached cleanly; the handle is gone anyway.
    }
}

void Database::attach(const ConnectionParams& params, ForcedWrites forcedWrites)
{
    detach();
    m_attachment = detail::call([&](ThrowStatusWrapper* st) {
        IXpbBuilder* dpb = buildDpb(st, params, nullptr, forcedWrites);
        Firebird::IProvider* prov = detail::master()->getDispatcher();
        IAttachment* att = nullptr;
        try {
            att = prov->attachDatabase(st, params.database.toUtf8().constData(),
                                       dpb->getBufferLength(st), dpb->getBuffer(st));
        } catch (...) {
            dpb->dispose();
            prov->release();
            throw;
        }
        dpb->dispose();
        prov->release();
        return att;
    });
    m_params = params;
    ++m_generation;
    askAttachmentId();
}

void Database::create(const ConnectionParams& params, const CreateParams& create, ForcedWrites forcedWrites)
{
    detach();
    m_attachment = detail::call([&](ThrowStatusWrapper* st) {
        IXpbBuilder* dpb = buildDpb(st, params, &create, forcedWrites);
        Firebird::IProvider* prov = detail::master()->getDispatcher();
        IAttachment* att = nullptr;
        try {
            att = prov->createDatabase(st, params.database.toUtf8().constData(),
                                       dpb->getBufferLength(st), dpb->getBuffer(st));
        } catch (...) {
            dpb->dispose();
            prov->release();
            throw;
        }
        dpb->dispose();
        prov->release();
        return att;
    });
    m_params = params;
    ++m_generation;
    askAttachmentId();
}

void Database::detach()
{
    if (!m_attachment)
        return;
    IAttachment* att = m_attachment;
    m_attachment = nullptr;
    m_attachmentId = -1;
    ++m_generation;
    try {
        detail::call([&](ThrowStatusWrapper* st) { att->detach(st); });
    } catch (const DbError&) {
        // Open transactions or a lost link: drop the handle regardless.
        att->release();
        throw;
    }
}

void Database::askAttachmentId()
{
    const unsigned char items[] = {isc_info_attachment_id, isc_info_end};
    unsigned char answer[32] = {};
    try {
        detail::call([&](ThrowStatusWrapper* st) {
            m_attachment->getInfo(st, sizeof(items), items, sizeof(answer), answer);
        });
    } catch (...) {
        detach(); // an attachment that cannot answer this is of no use
        throw;
    }
    // item, a two-byte length, then the number, all little-endian
    if (answer[0] != isc_info_attachment_id)
        return;
    const auto length = short(isc_portable_integer(answer + 1, 2));
    if (length > 0 && length <= 8)
        m_attachmentId = isc_portable_integer(answer + 3, length);
}

void Database::takeOver(Database& from)
{
    if (&from == this)
        return;
    detach();
    m_attachment = from.m_attachment;
    m_attachmentId = from.m_attachmentId;
    m_params = from.m_params;
    ++m_generation;
    from.m_attachment = nullptr;
    from.m_attachmentId = -1;
    ++from.m_generation;
}

void Database::drop()
{
    if (!m_attachment)
        return;
    IAttachment* att = m_attachment;
    detail::call([&](ThrowStatusWrapper* st) { att->dropDatabase(st); });
    m_attachment = nullptr;
    m_attachmentId = -1;
    ++m_generation;
}

QString Database::engineVersion()
{
    Transaction tr(*this, TransactionParams::forReading());
    Statement q(tr);
    q.setSql(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"));
    q.execute();
    q.fetch();
    return q.value(0).toString();
}

bool isRemoteDatabaseName(const QString& databaseName)
{
    return !databaseName.startsWith(QLatin1Char('/')) && databaseName.contains(QLatin1Char(':'));
}

QString remoteDatabaseName(const QString& host, const QString& port, const QString& path)
{
    if (port.isEmpty())
        return host + QLatin1Char(':') + path;
    return host + QLatin1Char('/') + port + QLatin1Char(':') + path;
}

} // namespace platform::db
