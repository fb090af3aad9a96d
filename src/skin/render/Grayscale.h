#pragma once

#include "framework/Colors.h"

class Dib;

// Every pixel becomes (blue + green + red) / 3, truncated, in all three bytes.
void GrayscaleBitmap(Dib& bmp);

// The same, leaving pixels of keyColour as they are.
void GrayscaleBitmapExcept(Dib& bmp, TColor keyColour);
