#pragma once
// Character references of HTML text: "&ouml;", "&#305;", "&#x15F;".
#include <QString>

namespace platform::text {

// The text with every character reference decoded in one pass, as a browser
// reads text between tags: every named reference of HTML (with its ";", and
// the old ones a browser also takes without it, "&copy 2024"), and decimal or
// hexadecimal ones ending in ";" that name a character. Anything else stays as
// it is, and a decoded "&" never starts another reference ("&amp;lt;" gives "&lt;").
QString decodeHtmlReferences(const QString& text);

} // namespace platform::text
