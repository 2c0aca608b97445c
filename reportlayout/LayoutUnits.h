#pragma once
// One fixed scale for millimetres and pixels in both programs, whatever the
// screen: layout files keep pixel values, and a design must print as drawn.
namespace reportlayout {

inline constexpr double kDotsPerInch = 96.0;
inline constexpr double kPixelsPerMillimetre = kDotsPerInch / 25.4; // 3.7795...

// Rounded to the nearest pixel, a half to the even neighbour.
int millimetresToPixels(double millimetres);
double pixelsToMillimetres(int pixels);

} // namespace reportlayout
