#include "kurs/reports/engine/ReportEngine.h"

#include "kurs/reports/design/DesignPages.h"
#include "kurs/reports/engine/Binding.h"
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
        return prepared;
    }
    const std::vector<const Component*> reports = designPages(design);
    if (prepared.kind == DesignKind::Text) {
        prepared.textBytes = textDesignBytes(reports, binding, host, options.now);
        return prepared;
    }
    for (const Component* report : reports) {
        std::vector<DisplayPage> pages = layOutGraphicReport(*report, binding, host, options);
        std::move(pages.begin(), pages.end(), std::back_inserter(prepared.pages));
    }
    return prepared;
}

} // namespace kurs::reports::engine
