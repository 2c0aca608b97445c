#pragma once
// A refusal said as a control is left must come after the move that left it:
// a balloon shown during the focus change, or before a click's release, is
// taken down by them, and the user sees nothing.
#include <functional>

class QObject;
class QString;

namespace kurs::components {

// Runs `soyle` once the move is over: on the next turn of the event loop
// after a key or the program moved the focus; after a click did, once its
// release and the tooltip's short delay in hiding a balloon have passed.
void ayrilinincaSoyle(QObject* baglam, bool tiklamayla, std::function<void()> soyle);

// The warning balloon a typed text's refusal is said in, on its control.
void reddiBalondaSoyle(QObject* kontrol, const QString& baslik, const QString& metin);

} // namespace kurs::components
