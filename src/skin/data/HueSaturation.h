#pragma once

#include "framework/Colors.h"
#include "platform/Dib.h"

struct TsSkinTables;

// Rotates the hue of a colour by offset degrees (a system colour is resolved
// first). Greys stay grey. The result is a plain RGB value.
TColor ChangeHue(int offset, TColor color);

// Moves a colour away from grey (saturation > 0) or towards it (< 0);
// -100 makes it grey. The amount is taken modulo 101.
TColor ChangeSaturation(int saturation, TColor color);

// The same for every pixel of a 24- or 32-bit bitmap, except the transparent
// magenta and grey pixels, which keep their values.
void ChangeBitmapHue(Dib& dib, int offset);
void ChangeBitmapSaturation(Dib& dib, int saturation);

// Applies the hue offset and then the saturation, each when not 0, to the
// master bitmap, every image's own bitmap (made 24-bit first), every section's
// Color, HotColor, font and contour colours (those not -1) and gradient
// colours, and the skin-wide Shadow1Color and BorderColor. Pictures are left alone.
void ApplyHueAndSaturation(TsSkinTables& tables, int hueOffset, int saturation);
