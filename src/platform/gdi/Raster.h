#pragma once

// Span-level pixel work shared by the drawing calls. Everything here takes
// surface coordinates and a clip that lies inside the surface.

#include <algorithm>
#include <cstdint>

#include "platform/ColorRef.h"
#include "platform/Dib.h"
#include "platform/gdi/Region.h"

namespace raster {

// Coordinates plus offsets, held within +-2^29 so that no later sum or width
// overflows; anything that far out lies off every surface anyway.
constexpr std::int64_t CoordinateLimit = std::int64_t{1} << 29;
inline int Add(std::int64_t a, std::int64_t b) {
  return static_cast<int>(std::clamp(a + b, -CoordinateLimit, CoordinateLimit));
}
inline RECT Moved(const RECT& r, POINT o) {
  return {Add(r.left, o.x), Add(r.top, o.y), Add(r.right, o.x), Add(r.bottom, o.y)};
}

// Calls f(y, x0, x1) for each part of the span [x0, x1) on row y inside clip.
template <class F>
void ClippedSpan(const Region& clip, int y, int x0, int x1, F&& f) {
  if (x0 >= x1) {
    return;
  }
  const Region::Band* band = clip.BandAt(y);
  if (band == nullptr) {
    return;
  }
  const Region::Span* spans = clip.SpansOf(*band);
  for (std::uint32_t i = 0; i < band->spanCount; ++i) {
    if (spans[i].left >= x1) {
      break;
    }
    const int a = std::max(x0, spans[i].left);
    const int b = std::min(x1, spans[i].right);
    if (a < b) {
      f(y, a, b);
    }
  }
}

// Calls f(y, x0, x1) for every clipped row piece of rect.
template <class F>
void ClippedRect(const Region& clip, const RECT& rect, F&& f) {
  if (IsRectEmpty(rect)) {
    return;
  }
  for (const Region::Band& band : clip.Bands()) {
    if (band.bottom <= rect.top) {
      continue;
    }
    if (band.top >= rect.bottom) {
      break;
    }
    const int y0 = std::max(band.top, rect.top);
    const int y1 = std::min(band.bottom, rect.bottom);
    const Region::Span* spans = clip.SpansOf(band);
    for (int y = y0; y < y1; ++y) {
      for (std::uint32_t i = 0; i < band.spanCount; ++i) {
        if (spans[i].left >= rect.right) {
          break;
        }
        const int a = std::max(rect.left, spans[i].left);
        const int b = std::min(rect.right, spans[i].right);
        if (a < b) {
          f(y, a, b);
        }
      }
    }
  }
}

inline std::uint8_t* PixelAt(Dib& dib, int x, int y) { return dib.ScanLine(y) + x * dib.BytesPerPixel(); }

// Fills a span of row y with a colour (the fourth byte of 32-bit pixels is left alone).
void FillSpan(Dib& dib, int y, int x0, int x1, COLORREF color);
// Applies a binary raster operation (R2_*) with the pen colour to a span.
void Rop2Span(Dib& dib, int y, int x0, int x1, int rop2, COLORREF color);
// One byte of a ternary raster operation's truth table over pattern, source, destination.
std::uint8_t Rop3Byte(std::uint8_t table, std::uint8_t p, std::uint8_t s, std::uint8_t d);
std::uint8_t Rop2Byte(int rop2, std::uint8_t p, std::uint8_t d);

}  // namespace raster
