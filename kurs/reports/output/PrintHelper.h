#pragma once
// The optional print helper library for custom paper. It is loaded only from
// the program's own folder, by its absolute path; when it is not there the
// program prints custom paper itself (a paper of that size named for the job).
#include <QByteArray>
#include <QLibrary>
#include <QString>

#include <vector>

#include "kurs/reports/engine/DisplayList.h"

namespace kurs::reports::output {

inline const QString kPrintHelperFile = QStringLiteral("libprinthelper.so");

class PrintHelper {
  public:
    // Printer name and pages in UTF-8; mode 1 previews, 2 prints.
    using Execute = void (*)(const char* printerName, int copies, int mode, double pageWidthMm,
                             double pageLengthMm, const char* pages);

    // Loads the library from the folder (made absolute); nothing when it is
    // missing or has no "Execute" entry point.
    explicit PrintHelper(const QString& programFolder);

    bool isLoaded() const { return m_execute != nullptr; }
    QString path() const { return m_library.fileName(); }
    // Hands the pages over; false when the helper is not loaded.
    bool execute(const QString& printerName, int copies, int mode,
                 const std::vector<engine::DisplayPage>& pages);

  private:
    QLibrary m_library;
    Execute m_execute = nullptr;
};

// The pages as the helper takes them: each page a one-page PDF, Base64
// without line breaks, the pages joined by "|||".
QByteArray helperPagesText(const std::vector<engine::DisplayPage>& pages);

} // namespace kurs::reports::output
