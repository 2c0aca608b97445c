#pragma once
// Colours as layout files store them: 0x00BBGGRR, or a system colour (high
// byte 0x80, the low byte its index) that both programs paint with the same
// fixed defaults so a printout does not depend on the desktop's theme.
#include <QColor>
#include <QtGlobal>

namespace reportlayout {

QColor colourFromStored(qint32 stored);
// Always an RGB value; the system colours are only read.
qint32 storedFromColour(const QColor& colour);

} // namespace reportlayout
