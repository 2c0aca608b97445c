#pragma once
// The data tables a report can name and, per table, the data fields a data
// field item can show. Each entry is a field name, a hyphen and a caption;
// the main program prints by the field name alone.
#include <QString>
#include <QStringList>

namespace plandeks {

// The twelve table names, in the order they are offered.
QStringList dataTables();
// The entries of a table; empty for a table without a catalogue or an
// unknown name.
QStringList fieldCatalogue(const QString& table);

} // namespace plandeks
