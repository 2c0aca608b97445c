#pragma once
// Opening and saving the report being designed.
#include <optional>
#include <QImage>
#include <QString>

#include "plandeks/LayoutDocument.h"

namespace plandeks {

// The background picture of a page: the file itself when it exists, else the
// file of that name in the forms folder, else none. Nothing when a file is
// found but is not a picture.
std::optional<QImage> loadBackgroundPicture(const QString& path, const QString& formsFolder);

// The report of a file, read into a copy of the current document (which keeps
// the settings a file does not hold); nothing when the file cannot be read or
// its picture cannot be loaded, so a failed open leaves the current report whole.
// A file whose sizes pass the designer's limit is refused as well, and then
// `refusal` (when given) gets the text that tells the user why. A file whose
// margins or font sizes would not print opens, so they can be mended, and
// `notice` (when given) gets what must be mended.
// `progress` hears how many items are taken while a long file is read in.
std::optional<LayoutDocument> openDocument(const LayoutDocument& current, const QString& path,
                                           const QString& formsFolder, QString* refusal = nullptr,
                                           QString* notice = nullptr,
                                           const std::function<void(int taken)>& progress = {});

// What is said when a file opens with values that would not print.
QString mendBeforePrintingText(const QString& reasons);

// Clears the item selection, so every item is written with its own colour, and
// writes the file in one step; false, with the old file whole, on failure.
bool saveDocument(LayoutDocument& document, const QString& path);

} // namespace plandeks
