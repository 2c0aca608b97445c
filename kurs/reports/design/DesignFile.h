#pragma once
// The built-in design file (".arp"): one record per top-level component of the
// stage, each the signature "TPF0" and the component in the binary component
// stream form, then one zero byte per record. A reader stops at the first zero
// byte where a signature would start.
//
// A design file chooses classes and properties, so a reader takes only the
// classes and properties of the class catalogue (another class refuses the
// file; another property, or a value of the wrong type, is skipped), and only
// event handlers the engine names.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <stdexcept>

#include "kurs/reports/design/ComponentStream.h"
#include "kurs/reports/design/Design.h"

namespace kurs::reports {

struct DesignReadOptions {
    // Engine handlers a design may name for its events; other names are dropped.
    QStringList handlerNames;
    // Names the reading form holds already (prototypes, its own hidden pages).
    QStringList hostNames;
    StreamLimits limits;
    qint64 maxFileBytes = 64 << 20;
};

// A design file that cannot be read or written; the message names the file.
class DesignFileError : public std::runtime_error {
  public:
    explicit DesignFileError(const QString& message);
    const QString& message() const { return m_message; }

  private:
    QString m_message;
};

// StreamFormatError with a Turkish reason when the bytes are no design.
Design readDesign(QByteArrayView bytes, const DesignReadOptions& options = {});
QByteArray writeDesign(const Design& design);

// DesignFileError "<path> can not be read", then the reason on a line of its own.
Design readDesignFile(const QString& path, const DesignReadOptions& options = {});
// Reads into a fresh design that replaces `target` only when the whole file
// was read; on an error `target` stays as it was.
void loadDesign(Design& target, const QString& path, const DesignReadOptions& options = {});
// Writes the whole file or leaves the old one; DesignFileError when it cannot.
void writeDesignFile(const QString& path, const Design& design);

} // namespace kurs::reports
