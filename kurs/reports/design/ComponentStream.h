#pragma once
// The binary component stream: a component is its class name and name (short
// strings), its properties (name, kind byte, value) up to a zero byte, then
// its child components in the same form up to a zero byte. A component may
// start with a flags byte (0xF0 | flags); with the child-position flag an
// integer value follows it.
#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <vector>

#include "kurs/reports/design/StreamValue.h"

namespace kurs::reports {

enum FilerFlag : std::uint8_t { FilerInherited = 1, FilerChildPosition = 2, FilerInline = 4 };

struct StreamComponent {
    std::uint8_t filerFlags = 0;
    StreamValue childPosition; // only with FilerChildPosition
    QByteArray className;
    QByteArray name;
    std::vector<StreamProperty> properties;
    std::vector<StreamComponent> children;

    bool operator==(const StreamComponent&) const = default;
};

// What a reader accepts before it calls a stream hostile. Every count is
// checked before anything is allocated for it.
struct StreamLimits {
    int maxComponentDepth = 8; // a design nests page, band, item
    int maxValueDepth = 8;     // lists and collections inside each other
    qsizetype maxComponents = 20000;
    qsizetype maxListItems = 100000;
    // Values of the whole stream, set elements included: a value in memory is
    // far larger than its byte in the file.
    qsizetype maxValues = 250000;
    qsizetype maxTextBytes = 1 << 20;
    qsizetype maxBinaryBytes = 16 << 20; // pictures
};

// A stream that cannot be read; the text says why in Turkish and where.
class StreamFormatError : public std::runtime_error {
  public:
    explicit StreamFormatError(const QString& reason);
    const QString& reason() const { return m_reason; }

  private:
    QString m_reason;
};

} // namespace kurs::reports
