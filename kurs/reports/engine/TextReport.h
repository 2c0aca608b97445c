#pragma once
// Text reports for dot-matrix printers: the report laid out in character
// columns and lines, framed by the printer's escape bytes, ready to be sent
// raw to the printer.
#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <vector>

#include "kurs/reports/design/Design.h"
#include "kurs/reports/engine/Binding.h"

namespace kurs::reports::engine {

struct TextEscapes {
    QByteArray reset; // ESC "@"
    QByteArray start; // ESC "C" and the page length in lines; SI (condensed) above 150 columns
    QByteArray end;   // form feed; DC2 (condensed off) first above 150 columns
};
TextEscapes textEscapes(int pageWidthColumns, int pageHeightLines);

// The pages of one text report, each a list of lines without line ends.
std::vector<QStringList> layOutTextReport(const Component& report, const Binding& binding, ReportHost* host,
                                          const QDateTime& now);

// The bytes of all text reports of a design, one after the other: reset and
// start bytes of the first report, pages ended by CR LF lines and separated
// by form feeds, then the end bytes.
QByteArray textDesignBytes(const std::vector<const Component*>& reports, const Binding& binding,
                           ReportHost* host, const QDateTime& now = QDateTime::currentDateTime());

} // namespace kurs::reports::engine
