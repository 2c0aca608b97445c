#pragma once
// The field catalogue and the parameter list the data and parameter choosers
// offer, read from the report service's lines, and what an accepted choice
// writes into the selected items' Hint lines. No widgets.
#include <QString>
#include <QStringList>

#include <vector>

#include "kurs/reports/design/Design.h"

namespace kurs::reports::designer {

struct CatalogueEntry {
    QString group, groupCaption, table, tableCaption, field, fieldCaption;

    bool operator==(const CatalogueEntry&) const = default;
};

struct KeyCaption {
    QString key, caption;

    bool operator==(const KeyCaption&) const = default;
};

// Catalogue lines: group key, group caption, table key, table caption, field
// name, field caption, separated by "|" (a trailing "|" and further fields are
// ignored). "//" lines and blank lines are skipped. A group key holding commas
// stands for several groups: keys, group captions, table keys and table
// captions are split at the commas and paired by position (a missing caption
// is empty; a group without its table key is left out) and the field is
// entered once per group. Entries without a group, table or field are left out.
// Texts are kept whole, however long.
std::vector<CatalogueEntry> parseCatalogue(const QStringList& lines);

// The catalogue rows a designer window keeps: read from the lines the first
// time a chooser opens while it is empty; later choosers use the rows read.
class CatalogueCache {
  public:
    const std::vector<CatalogueEntry>& entries(const QStringList& lines);

  private:
    std::vector<CatalogueEntry> m_entries;
};

// The groups: one per group key, the first caption met; sorted by caption
// without regard to case.
std::vector<KeyCaption> catalogueGroups(const std::vector<CatalogueEntry>& entries);
// The tables of a group: one per table key, sorted by caption.
std::vector<KeyCaption> catalogueTables(const std::vector<CatalogueEntry>& entries, const QString& group);
// The fields of a group's table (key: field name), sorted by caption.
std::vector<KeyCaption> catalogueFields(const std::vector<CatalogueEntry>& entries, const QString& group,
                                        const QString& table);
// Index of the entry with that key; 0 when none has it (-1 for an empty list).
int indexOfKey(const std::vector<KeyCaption>& list, const QString& key);

// Parameter lines "KEY|Caption"; a line without "|" is skipped.
std::vector<KeyCaption> parseParameters(const QStringList& lines);

enum class ChooserMode { Table, Field };

struct ChooserResult {
    QString group, table, field;
};

// The field chooser needs the first item's DATASET line.
bool fieldChooserAllowed(const Component& first);

// Writes an accepted choice: table mode sets DATASET (dropping DATAFIELD when
// the table changed), field mode DATASET and DATAFIELD; then GRUPADI. An empty
// value removes its line. The first item's resulting Hint goes to every
// selected item and the binding placeholders are set. Returns the text the
// row's button edit shows (the table key or the field name).
QString applyBinding(const std::vector<Component*>& selection, ChooserMode mode, const ChooserResult& result);

} // namespace kurs::reports::designer
