#include "skin/render/CopyMaskRowRect.h"

#include <algorithm>

#include "platform/Dib.h"
#include "skin/data/TsSkinTables.h"
#include "skin/render/PieceCopy.h"
#include "skin/render/PixelMath.h"

void CopyThroughMask(Dib& dst, RECT dstRect, const Dib& src, RECT srcRect, int maskOffset, const Dib* background,
                     POINT backgroundOrigin, bool skipKey, int maskLift) {
  if (dst.Empty() || src.Empty() || maskOffset < 0) {
    return;
  }
  int x = dstRect.left;
  int y = dstRect.top;
  srcRect.right = std::min(srcRect.right, srcRect.left + RectWidth(dstRect));
  srcRect.bottom = std::min(srcRect.bottom, srcRect.top + RectHeight(dstRect));
  // The mask row must lie inside the source as well as the picture row.
  srcRect.bottom = std::min(srcRect.bottom, src.Height() - maskOffset);
  if (!ClipCopy(dst, x, y, src, srcRect)) {
    return;
  }
  const int dstBpp = dst.BytesPerPixel();
  const int srcBpp = src.BytesPerPixel();
  const int lift = std::clamp(maskLift, 0, 255);
  for (int row = 0; row < RectHeight(srcRect); ++row) {
    const int dy = y + row;
    std::uint8_t* d = dst.ScanLine(dy) + x * dstBpp;
    const std::uint8_t* p = src.ScanLine(srcRect.top + row) + srcRect.left * srcBpp;
    const std::uint8_t* m = src.ScanLine(srcRect.top + row + maskOffset) + srcRect.left * srcBpp;
    const int by = backgroundOrigin.y + dy;
    const bool backgroundRow = background != nullptr && by >= 0 && by < background->Height();
    for (int i = 0; i < RectWidth(srcRect); ++i, d += dstBpp, p += srcBpp, m += srcBpp) {
      if (skipKey && PixelAt(p) == SkinTransparentColor) {
        continue;
      }
      const std::uint8_t* b = d;
      if (backgroundRow) {
        const int bx = backgroundOrigin.x + x + i;
        if (bx >= 0 && bx < background->Width()) {
          b = background->ScanLine(by) + bx * background->BytesPerPixel();
        }
      }
      std::uint8_t out[3];
      for (int c = 0; c < 3; ++c) {
        const int mv = std::min(m[c] + lift, 255);
        out[c] = ClampByte(((b[c] - p[c]) * mv + p[c] * 256) >> 8);
      }
      d[0] = out[0];
      d[1] = out[1];
      d[2] = out[2];
    }
  }
}

void CopyMaskRowRect(RECT dstRect, RECT srcRect, Dib& dst, const TsMaskData& mask, bool corner, const CacheRef& cache,
                     const Dib& src) {
  const int maskOffset = std::max(RectHeight(mask.R), 0) / 2;
  const Dib* background = corner && cache.Ready && cache.Bmp != nullptr ? cache.Bmp : nullptr;
  CopyThroughMask(dst, dstRect, src, srcRect, maskOffset, background, POINT{cache.X, cache.Y}, false, 0);
}
