#pragma once
// Errors that the data sets raise themselves (as opposed to errors of the
// server, which arrive as plain DbError). Callers tell them apart by kind,
// never by the Turkish message text.
#include "platform/db/DbError.h"

namespace platform::db {

class DataSetError : public DbError {
  public:
    enum class Kind {
        NotOpen,         // the operation needs an open data set
        NotEditing,      // post or a field write outside edit, insert or set-key state
        EmptyDataSet,    // delete (or a row operation) on a data set without rows
        CannotInsert,    // no insert statement can be made (no table name, or read-only)
        CannotModify,    // no modify statement can be made / the data set or field is read-only
        CannotDelete,    // no delete statement can be made
        FieldNotFound,   // fieldByName of an unknown name; a persistent field missing in the result
        FieldRequired,   // a required field is null when the row is posted
        Conversion,      // a text that is not a number or date of the field's type
        InvalidBookmark, // the bookmarked row is gone (deleted, or the data set reopened)
        Structure,       // fields added or removed while open, duplicate names, bad filter text
        RowGone,         // an update or delete found no row: another user deleted it meanwhile
    };

    DataSetError(Kind kind, const QString& message) : DbError(message), m_kind(kind) {}
    Kind kind() const { return m_kind; }

    // The row being written or deleted is no longer in the table.
    static DataSetError rowGone()
    {
        return DataSetError(Kind::RowGone, QStringLiteral("Kayıt başka bir kullanıcı tarafından silinmiş."));
    }

  private:
    Kind m_kind;
};

} // namespace platform::db
