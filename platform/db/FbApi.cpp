#include "platform/db/FbApi.h"

#include <ibase.h>

#include "platform/text/Cp1254.h"

namespace platform::db::detail {

Firebird::IMaster* master()
{
    static Firebird::IMaster* const m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util()
{
    static Firebird::IUtil* const u = master()->getUtilInterface();
    return u;
}

DbError toDbError(const Firebird::IStatus* status)
{
    QList<long> codes;
    QString sqlState;
    const intptr_t* v = status->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t kind = *v++;
        switch (kind) {
        case isc_arg_gds:
            codes.append(static_cast<long>(*v++));
            break;
        case isc_arg_cstring:
            v += 2; // length, pointer
            break;
        case isc_arg_sql_state:
            sqlState = QString::fromLatin1(reinterpret_cast<const char*>(*v++));
            break;
        default: // number, string, interpreted, warning ...: one argument
            ++v;
            break;
        }
    }
    char buf[4096];
    const unsigned len = util()->formatStatus(buf, sizeof(buf), const_cast<Firebird::IStatus*>(status));
    // The server words its messages in ASCII; object names come in the attachment's code page.
    QString message = platform::text::fromCp1254(QByteArrayView(buf, qsizetype(len))).trimmed();
    return DbError(message, codes, sqlState);
}

} // namespace platform::db::detail
