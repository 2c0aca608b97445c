#pragma once
// The engine as the report service calls it: a design is bound to the host's
// data, then laid out into display-list pages (graphic reports, one after the
// other as a composite) or into the byte stream of a dot-matrix printer (text
// reports). Showing, printing and saving work on what this returns.
#include <QByteArray>
#include <QString>

#include <vector>

#include "kurs/reports/design/Design.h"
#include "kurs/reports/engine/DisplayList.h"
#include "kurs/reports/engine/GraphicLayout.h"
#include "kurs/reports/engine/ReportHost.h"

namespace kurs::reports::engine {

inline const QString kRefusedRunMessage = QStringLiteral("Bu raporu yazdirmak icin uygun raporlama formunda degilsiniz");
inline const QString kNoMailForTextMessage = QStringLiteral("Dot Matrix raporlar icin email gonderilemez");

struct PreparedReport {
    // A DATASET key had no data set, or a size or place is out of range:
    // show the message, output nothing.
    bool refused = false;
    QString refusedKey;
    QString message; // kRefusedRunMessage for a key, else what is out of range
    DesignKind kind = DesignKind::Graphic;
    std::vector<DisplayPage> pages; // graphic: every page of every report, in report order
    QByteArray textBytes;           // text: what goes raw to the printer
};

// Binds, checks the ranges of (DesignRanges.h) and lays out the whole design;
// a null host binds nothing.
PreparedReport prepareReport(const Design& design, ReportHost* host, const LayoutOptions& options = {});

} // namespace kurs::reports::engine
