/*
 * Turns a design into output in a fixed order: bind the data, check the ranges, then lay out
 * either printer bytes or pages. A refused binding returns before any layout, and a text design
 * fills textBytes and leaves pages empty. Callers must look at refused before using the result.
 */
#include "kurs/reports/engine/ReportEngine.h"

#include "kurs/reports/design/DesignPages.h"
#include "kurs/reports/engine/Binding.h"
#include "kurs/reports/engine/DesignRanges.h"
#include "kurs/reports/engine/TextReport.h"

namespace kurs::reports::engine {

PreparedReport prepareReport(const Design& design, ReportHost* host, const LayoutOptions& options)
{
    PreparedReport prepared;
    prepared.kind = designKind(design);
    const Binding binding = bindDesign(design, host);
    if (binding.refused) {
        prepared.refused = true;
        prepared.refusedKey = binding.refusedKey;
        prepared.message = kRefusedRunMessage;
        return prepared;
    }
    try {
        checkDesignRanges(design);
        const std::vector<const Component*> reports = designPages(design);
        if (prepared.kind == DesignKind::Text) {
            prepared.textBytes = textDesignBytes(reports, binding, host, options.now);
            return prepared;
        }
        for (const Component* report : reports) {
            std::vector<DisplayPage> pages = layOutGraphicReport(*report, binding, host, options);
            std::move(pages.begin(), pages.end(), std::back_inserter(prepared.pages));
        }
    } catch (const DesignRangeError& error) {
        // A data barcode's code is known only on its row: nothing laid out so far goes out either.
        PreparedReport refused;
        // Starts from a fresh result so that pages already collected from earlier reports are
        // dropped. refusedKey stays empty here, which tells a range error from a missing data set.
        refused.kind = prepared.kind;
        refused.refused = true;
        refused.message = error.message();
        return refused;
    }
    return prepared;
}

} // namespace kurs::reports::engine
