/*
 * Keeps the one AppContext, built at first use; a reset overwrites it in place.
 */
#include "kurs/data/modules/AppContext.h"

namespace kurs::data {

namespace {
AppContext& instance()
{
    static AppContext ctx;
    return ctx;
}
} // namespace

AppContext& appContext()
{
    return instance();
}

void resetAppContext()
{
    instance() = AppContext{};
}

} // namespace kurs::data
