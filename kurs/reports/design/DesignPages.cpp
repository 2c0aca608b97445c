/*
 * Walks the component tree into a flat list of pointers, parent before children, and answers the
 * searches by scanning that list. The marker check box decides the design's kind, the kind decides
 * the page class, and that class filters the pages. The pointers lead into the design's own
 * vectors, so adding or removing components can leave them dangling; collect them again after such
 * a change.
 */
#include "kurs/reports/design/DesignPages.h"

#include "kurs/reports/design/DesignNames.h"

namespace kurs::reports {
namespace {

template <typename C, typename Out> void collect(C& component, Out& out)
{
    out.push_back(&component);
    for (auto& child : component.children())
        collect(child, out);
}

// P is passed separately because the element type must be a const pointer for a const design.
template <typename D, typename P> auto allOf(D& design)
{
    std::vector<P> out;
    for (auto& component : design.components)
        collect(component, out);
    return out;
}

// The return type is spelled out because nullptr and a component pointer would not deduce to one
// type; it follows the constness of the design.
template <typename D>
auto findIn(D& design, QStringView name) -> typename decltype(allComponents(design))::value_type
{
    // Without this an empty name would match the first unnamed item.
    if (name.isEmpty())
        return nullptr;
    for (auto* c : allComponents(design))
        if (c->name().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

template <typename D> auto pagesOf(D& design)
{
    const ComponentClass wanted = pageClass(designKind(design));
    auto pages = allComponents(design);
    // Pages of the other kind are left out as well: a text design yields its ZReport pages and no
    // QuickRep.
    std::erase_if(pages, [&](const Component* c) { return !c->is(wanted) || c->tag() == kPrototypeTag; });
    return pages;
}

} // namespace

std::vector<const Component*> allComponents(const Design& design)
{
    return allOf<const Design, const Component*>(design);
}

std::vector<Component*> allComponents(Design& design)
{
    return allOf<Design, Component*>(design);
}

const Component* findComponent(const Design& design, QStringView name)
{
    return findIn(design, name);
}

Component* findComponent(Design& design, QStringView name)
{
    return findIn(design, name);
}

bool isTextDesign(const Design& design)
{
    // Only the first component of that name is examined; if it is not a check box, the design
    // counts as graphic.
    const Component* marker = findComponent(design, kTextDesignMarkerName);
    return marker && marker->is(ComponentClass::CheckBox) && marker->boolean("Checked");
}

DesignKind designKind(const Design& design)
{
    return isTextDesign(design) ? DesignKind::Text : DesignKind::Graphic;
}

ComponentClass pageClass(DesignKind kind)
{
    return kind == DesignKind::Text ? ComponentClass::ZReport : ComponentClass::QuickRep;
}

std::vector<const Component*> designPages(const Design& design)
{
    return pagesOf(design);
}

std::vector<Component*> designPages(Design& design)
{
    return pagesOf(design);
}

const Component* firstPage(const Design& design, ComponentClass wanted)
{
    // Goes by the class asked for, not the design's kind, so it can find a QuickRep in a text
    // design.
    for (const Component* c : allComponents(design))
        if (c->is(wanted) && c->tag() != kPrototypeTag)
            return c;
    return nullptr;
}

const Component* firstDataPicture(const Design& design)
{
    // A prototype is recognised by its Tag or by its name; either one excludes the picture.
    for (const Component* c : allComponents(design))
        if (c->is(ComponentClass::QRDBImage) && c->tag() != kPrototypeTag && !isPrototypeName(c->name()))
            return c;
    return nullptr;
}

} // namespace kurs::reports
