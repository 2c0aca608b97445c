#include "platform/db/DbError.h"

#include <ibase.h>

namespace platform::db {

DbError::DbError(QString message, QList<long> codes, QString sqlState)
    : std::runtime_error(message.toStdString()), m_message(std::move(message)), m_codes(std::move(codes)),
      m_sqlState(std::move(sqlState))
{
}

namespace {
bool anyOf(const DbError& e, std::initializer_list<long> codes)
{
    for (long c : codes)
        if (e.hasCode(c))
            return true;
    return false;
}
} // namespace

bool DbError::isLockConflict() const
{
    return anyOf(*this, {isc_deadlock, isc_lock_conflict, isc_update_conflict, isc_lock_timeout,
                         isc_concurrent_transaction});
}

bool DbError::isUnknownObject() const
{
    return anyOf(*this, {isc_dsql_relation_err, isc_dsql_field_err, isc_dsql_procedure_err,
                         isc_dsql_function_err, isc_gennotdef});
}

bool DbError::isLoginFailure() const
{
    return anyOf(*this, {isc_login});
}

bool DbError::isServerUnreachable() const
{
    return anyOf(*this, {isc_network_error, isc_net_connect_err, isc_net_connect_listen_err});
}

bool DbError::isConnectionLost() const
{
    return anyOf(*this, {isc_conn_lost, isc_lost_db_connection, isc_att_shutdown, isc_shutdown,
                         isc_net_read_err, isc_net_write_err});
}

bool DbError::isIoError() const
{
    return anyOf(*this, {isc_io_error, isc_io_open_err});
}

bool DbError::isUnreadableDatabase() const
{
    if (anyOf(*this, {isc_bad_db_format, isc_db_corrupt, isc_io_read_err, isc_bad_checksum, isc_badpagtyp}))
        return true;
    // An I/O error names its reason next: a file shorter than its pages say
    // is given in words of the engine's own (isc_random), never as one of opening.
    const qsizetype io = m_codes.indexOf(isc_io_error);
    return io >= 0 && io + 1 < m_codes.size() && m_codes[io + 1] == isc_random;
}

bool DbError::isUniqueViolation() const
{
    return anyOf(*this, {isc_unique_key_violation, isc_no_dup});
}

bool DbError::isNoPermission() const
{
    return anyOf(*this, {isc_no_priv});
}

bool DbError::isObjectInUse() const
{
    return anyOf(*this, {isc_obj_in_use});
}

} // namespace platform::db
