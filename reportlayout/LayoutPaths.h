#pragma once
// Where a layout named in a report list or a merged list is found, the merged
// list file itself, and the designer's command line.
#include <QString>
#include <QStringList>

namespace reportlayout {

// A stored name that starts with this mark is taken from the user report folder.
inline constexpr char16_t kUserFolderMark[] = u"[pf]";
inline constexpr int kMergedListSlots = 4;

// "[pf]" at the very start: the mark is dropped and the user report folder put
// in front. Otherwise a name with no folder goes into the list folder when one
// is given (list mode), else into the user report folder; a path with a folder
// is used unchanged.
QString resolveLayoutPath(const QString& name, const QString& reportFolder, const QString& listFolder = {});

// The designer writes ".brp", the main program has always read ".orb": both
// name a merged list, in any case.
bool isMergedList(const QString& path);
QString layoutDialogFilter();
QString mergedListDialogFilter();
// A file to print: a layout or a merged list, both shown when the dialog opens.
QString printableDialogFilter();

// The four entries of a merged list (code page 1254 lines); a missing line is an
// empty slot. A missing file is a LayoutFileError NotFound.
QStringList readMergedList(const QString& path);
// Exactly four lines ended by CR LF, an empty line for an empty slot; the file
// is replaced in one step, so a failed write leaves the old list whole.
void writeMergedList(const QString& path, const QStringList& entries);
// The layouts a merged list prints, in line order, empty lines skipped, each
// resolved with the list file's own folder as the list folder.
QStringList mergedListLayouts(const QString& listPath, const QString& reportFolder);

// The designer's one path from its arguments (program name excluded): a path
// with blanks passed without quotes arrives split and is joined back.
QString joinCommandLine(const QStringList& arguments);

// The field name of a data field entry "FIELD-Caption": the text before the
// first hyphen; empty when there is none.
QString dataFieldName(const QString& info);

} // namespace reportlayout
