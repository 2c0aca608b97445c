#include "kurs/reports/engine/DisplayList.h"

namespace kurs::reports::engine {

std::vector<const DisplayItem*> DisplayPage::texts() const
{
    std::vector<const DisplayItem*> result;
    for (const DisplayItem& item : items)
        if (item.kind == DisplayKind::Text)
            result.push_back(&item);
    return result;
}

} // namespace kurs::reports::engine
