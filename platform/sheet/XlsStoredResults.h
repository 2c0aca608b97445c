#pragma once
// What the .xls reader library leaves out of a BIFF8 workbook stream: the
// results a formula cell stores beside its formula (a number, a date, a
// text in the STRING record that follows, a truth value, an error) and the
// truth-value and error cells.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/sheet/Workbook.h"

namespace platform::sheet::detail {

struct StoredCell {
    int row = 1; // counted from 1
    int column = 1;
    Cell value;
};

struct StoredSheet {
    QString name;
    std::vector<StoredCell> cells;
    QStringList unreadable; // names of cells whose result cannot be read ("B3")
};

// The worksheets of the stream in order; none for a stream older than BIFF8.
// Raises SheetError when the records run past the end of the stream.
std::vector<StoredSheet> readStoredResults(const QByteArray& workbookStream);

} // namespace platform::sheet::detail
