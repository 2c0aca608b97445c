#pragma once
// Types a key string into one widget of the program: the events go to that
// widget only (no synthetic input for the desktop).
#include <QString>

class QWidget;

namespace kurs::messaging::mail {

void SendKeyString(QWidget* hedef, const QString& dizi);

} // namespace kurs::messaging::mail
