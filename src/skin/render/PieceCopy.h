#pragma once

#include <cstdint>

#include "framework/Colors.h"
#include "platform/Geometry.h"

class Dib;

// Block copies of skin-image pieces between bitmaps of 24 or 32 bits per
// pixel (only the colour bytes are touched). Every copy is clipped to both
// bitmaps; rectangles exclude their right and bottom edges.

// Copies srcRect of src opaquely to (x, y) of dst.
void CopyOpaqueRect(Dib& dst, int x, int y, const Dib& src, RECT srcRect);

// Stretches srcRect of src over dstRect of dst; halftone averages the
// covered source area, otherwise the nearest source pixel is taken.
void StretchRect(Dib& dst, RECT dstRect, const Dib& src, RECT srcRect, bool halftone);

// Fills rect of dst (clipped) with an RGB colour.
void FillRectRgb(Dib& dst, RECT rect, COLORREF colour);

// Clips a copy of srcRect to (x, y) so that both sides lie inside their
// bitmaps; false when nothing is left.
bool ClipCopy(const Dib& dst, int& x, int& y, const Dib& src, RECT& srcRect);

inline std::uint32_t PixelAt(const std::uint8_t* p) {
  return p[2] | (p[1] << 8) | (static_cast<std::uint32_t>(p[0]) << 16);
}
