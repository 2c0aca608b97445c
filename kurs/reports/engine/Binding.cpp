/*
 * Collects, in one walk over a design's components, what the host supplies for the keys in their
 * hints: parameter texts, parameter pictures and data sets, each stored under the component's
 * address. bindDesign hands every component that is not a prototype to both helpers, which fill
 * the same Binding. The design must therefore outlive the result and keep its components in place.
 */
#include "kurs/reports/engine/Binding.h"

#include "kurs/reports/design/DesignPages.h"
#include "kurs/reports/design/HintLines.h"

namespace kurs::reports::engine {
namespace {

using C = ComponentClass;

bool takesParameter(const Component& c)
{
    return c.is(C::QRLabel) || c.is(C::QRImage) || c.is(C::ZRLabel);
}

void bindParameter(const Component& c, ReportHost& host, Binding& binding)
{
    const QString name = hintValue(c.hint(), hintkey::Parameter);
    if (name.isEmpty() || !takesParameter(c))
        return;
    if (c.is(C::QRImage)) {
        binding.parameterPictures.insert(&c, host.parameterPicture(c, name));
        return;
    }
    const QString value = host.parameter(c, name);
    binding.parameterTexts.insert(&c, value.isEmpty() ? QStringLiteral("ERROR") : value);
}

void bindDataSet(const Component& c, ReportHost& host, Binding& binding)
{
    const QString key = hintValue(c.hint(), hintkey::DataSet);
    if (key.isEmpty())
        return;
    if (platform::db::AbstractDataSet* ds = host.dataSet(key)) {
        binding.dataSets.insert(&c, ds);
    } else if (!binding.refused) {
        // Only the first failing key is kept. The walk goes on, so after a refusal the maps still
        // hold whatever other components could bind.
        binding.refused = true;
        binding.refusedKey = key;
    }
}

} // namespace

Binding bindDesign(const Design& design, ReportHost* host)
{
    Binding binding;
    if (!host)
        return binding;
    for (const Component* c : allComponents(design)) {
        if (c->tag() == kPrototypeTag)
            continue;
        bindParameter(*c, *host, binding);
        bindDataSet(*c, *host, binding);
    }
    return binding;
}

} // namespace kurs::reports::engine
