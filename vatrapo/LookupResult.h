#pragma once
// Reading the registry's answer page: the person's data sits in the query of
// a link, after "px?", as key=value pairs joined by "&".
#include <optional>
#include <QString>

namespace vatrapo {

struct LookupResult {
    QString message; // the whole answer, eleven lines joined by CR LF
    QString idNumber;
    QString volumeNo;
    QString familyRowNo;
    QString personRowNo;
};

// The answer of the page's HTML; none unless it carries an 11-character ID number.
std::optional<LookupResult> ParseLookupResult(const QString& html);

} // namespace vatrapo
