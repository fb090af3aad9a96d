/*
 * Copies a rectangle of one bitmap into another, leaving source pixels of a key colour out as
 * holes. When the parent's cached image is usable, those holes take its pixels instead. Opaque
 * pixels are copied as their first three bytes.
 */
#include "skin/render/CopyKeyedRect.h"

#include <cstring>

#include "platform/Dib.h"
#include "skin/render/PieceCopy.h"

void CopyKeyedRect(Dib& dst, const Dib& src, int x, int y, bool useParentCache, const CacheRef& cache, TColor keyColour,
                   const RECT& srcRect) {
  // srcRect is inclusive, so adding one to right and bottom gives the half-open rect that ClipCopy
  // and the loops use; for example {0,0,9,9} becomes 10 by 10.
  RECT r{srcRect.left, srcRect.top, srcRect.right + 1, srcRect.bottom + 1};
  if (dst.Empty() || src.Empty() || !ClipCopy(dst, x, y, src, r)) {
    return;
  }
  // The parent only takes part when asked for and its cache bitmap has pixels; otherwise holes
  // keep the destination's own pixels.
  const Dib* parent =
      useParentCache && cache.Ready && cache.Bmp != nullptr && !cache.Bmp->Empty() ? cache.Bmp : nullptr;
  const auto key = static_cast<std::uint32_t>(keyColour);
  const int dstBpp = dst.BytesPerPixel();
  const int srcBpp = src.BytesPerPixel();
  for (int row = 0; row < RectHeight(r); ++row) {
    const int dy = y + row;
    std::uint8_t* d = dst.ScanLine(dy) + x * dstBpp;
    const std::uint8_t* s = src.ScanLine(r.top + row) + r.left * srcBpp;
    // This is tested once per row, because the parent row for destination row dy is cache.Y + dy.
    const int py = cache.Y + dy;
    const bool parentRow = parent != nullptr && py >= 0 && py < parent->Height();
    for (int i = 0; i < RectWidth(r); ++i, d += dstBpp, s += srcBpp) {
      if (PixelAt(s) != key) {
        std::memcpy(d, s, 3);
        continue;
      }
      if (!parentRow) {
        continue;
      }
      // Past the parent's edge the hole stays; opaque pixels further on
      // are still copied.
      const int px = cache.X + x + i;
      if (px >= 0 && px < parent->Width()) {
        std::memcpy(d, parent->ScanLine(py) + px * parent->BytesPerPixel(), 3);
      }
    }
  }
}
