#pragma once
// Finding things in a design: components in component order (each component,
// then its children), pages of the design's kind, the page a reader starts
// with, the data picture whose size the report service asks for.
#include <QByteArrayView>
#include <QStringView>

#include <vector>

#include "kurs/reports/design/Design.h"

namespace kurs::reports {

// The Tag of a prototype; it never occurs in a design.
constexpr int kPrototypeTag = -100;
// The check box whose presence, checked, makes a design a text design.
inline constexpr char16_t kTextDesignMarkerName[] = u"CheckZReport";

std::vector<const Component*> allComponents(const Design& design);
std::vector<Component*> allComponents(Design& design);

// The first component of that name, compared without regard to case; null
// for an empty name or none.
const Component* findComponent(const Design& design, QStringView name);
Component* findComponent(Design& design, QStringView name);

bool isTextDesign(const Design& design);
DesignKind designKind(const Design& design);
ComponentClass pageClass(DesignKind kind);

// The pages of the design's kind whose Tag is not -100, in component order;
// the first is the report, the others print after it.
std::vector<const Component*> designPages(const Design& design);
std::vector<Component*> designPages(Design& design);

// The first page of that class whose Tag is not -100, as the output engine
// takes its graphic and its text report; null when there is none.
const Component* firstPage(const Design& design, ComponentClass pageClass);
// The first data picture that is not a prototype; null when there is none.
const Component* firstDataPicture(const Design& design);

} // namespace kurs::reports
