#pragma once
// The write of a grid cell's editor into its field, run so that nothing is
// thrown out of it: an exception leaving a delegate's write leaves Qt's view
// inside that commit for good, and the view then drops every later write of
// every cell without a word until the window is closed.
#include <functional>

class QWidget;

namespace kurs::components {

// Runs the write of the editor. A text the field cannot take (letters in a
// number) is told in an information box over the editor, in the field's own
// words; a rule that stopped the write has told its own; any other failure
// goes to the program's error handler, which shows it. False when the field
// did not take the text.
bool hucreyeYaz(QWidget* editor, const std::function<void()>& yaz);

} // namespace kurs::components
