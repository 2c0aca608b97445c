/*
 * Turns the report service's text lines into catalogue rows and parameters, and writes a chosen
 * binding into Hint texts. parseCatalogue yields flat rows, which CatalogueCache keeps;
 * catalogueGroups, catalogueTables and catalogueFields then narrow them step by step from group to
 * table to field. The accepted keys come back through applyBinding, which edits the first item's
 * Hint and copies it over the selection.
 */
#include "kurs/reports/designer/properties/FieldCatalogue.h"

#include <algorithm>

#include "kurs/reports/design/HintLines.h"
#include "platform/text/FieldLine.h"
#include "platform/text/TurkishCase.h"

namespace kurs::reports::designer {
namespace {

// The sort is stable, so entries whose captions compare equal stay in the order of the service's
// lines.
void sortByCaption(std::vector<KeyCaption>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const KeyCaption& a, const KeyCaption& b) {
        return platform::text::turkishCompare(a.caption, b.caption, true) < 0;
    });
}

// Keys are compared exactly, case included, although captions are sorted without regard to it.
bool listed(const std::vector<KeyCaption>& list, const QString& key)
{
    return std::any_of(list.begin(), list.end(), [&](const KeyCaption& k) { return k.key == key; });
}

} // namespace

// For example, "A,B|Ga,Gb|T1,T2|Ta|F|Cap" gives two rows: A, Ga, T1, Ta, F, Cap and B, Gb, T2, an
// empty table caption, F, Cap.
std::vector<CatalogueEntry> parseCatalogue(const QStringList& lines)
{
    std::vector<CatalogueEntry> entries;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("//")))
            continue;
        // The split uses the untrimmed line, and value() gives an empty string past the end, so a
        // line with fewer than five fields falls out at the field test below.
        const QStringList f = platform::text::splitFields(line, u'|');
        const QString field = f.value(4).trimmed();
        if (field.isEmpty())
            continue;
        // Only a comma in the group key makes a line stand for several
        // groups; a comma in a caption of a single group is its own text.
        const bool several = f.value(0).contains(u',');
        // With the single group key "A", a table caption such as "x, y" stays one text; splitting
        // it would leave just "x" at position 0.
        auto parts = [&](int at) { return several ? f.value(at).split(u',') : QStringList{f.value(at)}; };
        const QStringList groups = parts(0), groupCaptions = parts(1), tables = parts(2), tableCaptions = parts(3);
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const QString group = groups[i].trimmed(), table = tables.value(i).trimmed();
            if (group.isEmpty() || table.isEmpty())
                continue;
            // The field caption is entered as written, while the other five texts are trimmed.
            entries.push_back({group, groupCaptions.value(i).trimmed(), table, tableCaptions.value(i).trimmed(),
                               field, f.value(5)});
        }
    }
    return entries;
}

const std::vector<CatalogueEntry>& CatalogueCache::entries(const QStringList& lines)
{
    // An empty result is not held as final: if the lines were still missing at the first call, the
    // next call parses again. Once rows exist, the lines passed in are ignored.
    if (m_entries.empty())
        m_entries = parseCatalogue(lines);
    return m_entries;
}

std::vector<KeyCaption> catalogueGroups(const std::vector<CatalogueEntry>& entries)
{
    std::vector<KeyCaption> groups;
    for (const CatalogueEntry& e : entries)
        if (!listed(groups, e.group))
            groups.push_back({e.group, e.groupCaption});
    sortByCaption(groups);
    return groups;
}

std::vector<KeyCaption> catalogueTables(const std::vector<CatalogueEntry>& entries, const QString& group)
{
    std::vector<KeyCaption> tables;
    for (const CatalogueEntry& e : entries)
        if (e.group == group && !listed(tables, e.table))
            tables.push_back({e.table, e.tableCaption});
    sortByCaption(tables);
    return tables;
}

std::vector<KeyCaption> catalogueFields(const std::vector<CatalogueEntry>& entries, const QString& group,
                                        const QString& table)
{
    // Unlike groups and tables, fields are not checked for duplicates, so a field given twice for
    // the same table is offered twice.
    std::vector<KeyCaption> fields;
    for (const CatalogueEntry& e : entries)
        if (e.group == group && e.table == table)
            fields.push_back({e.field, e.fieldCaption});
    sortByCaption(fields);
    return fields;
}

int indexOfKey(const std::vector<KeyCaption>& list, const QString& key)
{
    if (list.empty())
        return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].key == key)
            return int(i);
    // An unknown key selects the first entry, so a result of 0 does not prove that the key was
    // found.
    return 0;
}

std::vector<KeyCaption> parseParameters(const QStringList& lines)
{
    std::vector<KeyCaption> parameters;
    for (const QString& line : lines) {
        // Only the first bar separates: "P1|Start|x" gives key "P1" and caption "Start|x". Neither
        // part is trimmed.
        const qsizetype bar = line.indexOf(u'|');
        if (bar < 0)
            continue;
        parameters.push_back({line.left(bar), line.mid(bar + 1)});
    }
    return parameters;
}

bool fieldChooserAllowed(const Component& first)
{
    return !hintValue(first.hint(), hintkey::DataSet).isEmpty();
}

QString applyBinding(const std::vector<Component*>& selection, ChooserMode mode, const ChooserResult& result)
{
    // An empty selection, or a first item without a Hint property, changes nothing and returns an
    // empty text.
    if (selection.empty() || !findProperty(selection.front()->componentClass(), "Hint"))
        return {};
    QString hint = selection.front()->hint();
    // The old table must be read before DATASET is overwritten, or the comparison below would
    // never see a change. With T1 and F1 bound, choosing T1 again in table mode keeps F1, while
    // choosing T2 removes it.
    const QString previousTable = hintValue(hint, hintkey::DataSet);
    hint = withHintValue(hint, hintkey::DataSet, result.table);
    if (mode == ChooserMode::Field)
        hint = withHintValue(hint, hintkey::DataField, result.field);
    else if (result.table != previousTable)
        hint = withHintValue(hint, hintkey::DataField, QString());
    hint = withHintValue(hint, hintkey::GroupName, result.group);
    // The whole Hint is copied, so other lines an item had in its own Hint are replaced by the
    // first item's. Items without the property are passed over.
    for (Component* c : selection)
        if (findProperty(c->componentClass(), "Hint"))
            c->setHint(hint);
    setBindingPlaceholders(selection);
    return mode == ChooserMode::Field ? result.field : result.table;
}

} // namespace kurs::reports::designer
