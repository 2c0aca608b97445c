#pragma once
// Key rules shared by the grid and its cell editors.
class QKeyEvent;

namespace kurs::components {

// A key that types a character (no Ctrl or Alt, not Enter).
bool isPrintableKey(const QKeyEvent* event);

} // namespace kurs::components
