#pragma once

#include "platform/Geometry.h"
#include "skin/data/GradientData.h"

class Dib;

// Paints the gradient into rect of a 24-bit bitmap, clipped to the bitmap.
// Nothing is painted for an empty array or an unknown mode.
void PaintGradient(Dib& bmp, RECT rect, const TsGradArray& array);
