#pragma once
// The report saved as a PDF file: the given file, or one the user chooses.
#include <QString>

#include <vector>

#include "kurs/reports/engine/DisplayList.h"

class QWidget;

namespace kurs::reports::output {

inline const QString kPdfFilter = QStringLiteral("PDF Dosyalari (*.pdf)");

struct PdfSaveResult {
    QString path;        // the file written; empty when nothing was written
    bool failed = false; // a name was given but the file could not be written
};

// Writes the pages to fileName; when it is empty a save dialog asks for one
// (confirming an overwrite). A cancelled dialog or a blank name writes nothing.
PdfSaveResult saveReportPdf(const std::vector<engine::DisplayPage>& pages, const QString& fileName = {},
                            QWidget* parent = nullptr, const QString& title = {});

} // namespace kurs::reports::output
