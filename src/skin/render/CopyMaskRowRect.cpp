/*
 * Blends a rectangle of a masked image's picture into a bitmap through the mask rows that lie
 * maskOffset below it. A flat fast path handles plain 24-bit rows, and a per-pixel path handles
 * key-coloured pixels, a parent image and a mask lift. CopyMaskRowRect works out the offset from
 * the image's height, and the parent from the cache, for corner pieces only.
 */
#include "skin/render/CopyMaskRowRect.h"

#include "skin/render/MaskFrame.h"

#include <algorithm>
#include <cstring>

#include "platform/Dib.h"
#include "skin/data/TsSkinTables.h"
#include "skin/render/PieceCopy.h"
#include "skin/render/PixelMath.h"

namespace {

// d * m + p * (256 - m) equals ((d - p) * m + p * 256) and stays within 16
// bits, so a row runs as flat bytes the compiler vectorises. The picture and
// mask rows never overlap the destination row.
void BlendRowThroughMask(std::uint8_t* __restrict d, const std::uint8_t* __restrict p, const std::uint8_t* __restrict m,
                         int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint16_t mv = m[i];
    d[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(d[i] * mv + p[i] * (256 - mv)) >> 8);
  }
}

}  // namespace

void CopyThroughMask(Dib& dst, RECT dstRect, const Dib& src, RECT srcRect, int maskOffset, const Dib* parent,
                     POINT parentOrigin, bool skipKey, int maskLift) {
  if (dst.Empty() || src.Empty() || maskOffset < 0) {
    return;
  }
  int x = dstRect.left;
  int y = dstRect.top;
  // Limiting the source to dstRect's size makes the copy cover the smaller of the two rectangles.
  srcRect.right = std::min(srcRect.right, srcRect.left + RectWidth(dstRect));
  srcRect.bottom = std::min(srcRect.bottom, srcRect.top + RectHeight(dstRect));
  // The mask row must lie inside the source as well as the picture row.
  srcRect.bottom = std::min(srcRect.bottom, src.Height() - maskOffset);
  if (!ClipCopy(dst, x, y, src, srcRect)) {
    return;
  }
  const int dstBpp = dst.BytesPerPixel();
  const int srcBpp = src.BytesPerPixel();
  // Together with the min(m + lift, 255) below, this keeps every effective mask value in 0..255.
  const int lift = std::clamp(maskLift, 0, 255);
  for (int row = 0; row < RectHeight(srcRect); ++row) {
    const int dy = y + row;
    std::uint8_t* d = dst.ScanLine(dy) + x * dstBpp;
    const std::uint8_t* p = src.ScanLine(srcRect.top + row) + srcRect.left * srcBpp;
    const std::uint8_t* m = src.ScanLine(srcRect.top + row + maskOffset) + srcRect.left * srcBpp;
    const int py = parentOrigin.y + dy;
    const bool parentRow = parent != nullptr && py >= 0 && py < parent->Height();
    // The fast path is taken only when no per-pixel rule applies. Its count is in bytes (width
    // times 3), because the formula acts on each channel alone.
    if (!parentRow && !skipKey && lift == 0 && dstBpp == 3 && srcBpp == 3) {
      BlendRowThroughMask(d, p, m, RectWidth(srcRect) * 3);
      continue;
    }
    for (int i = 0; i < RectWidth(srcRect); ++i, d += dstBpp, p += srcBpp, m += srcBpp) {
      // With no parent pixel here and skipKey clear, a key-coloured pixel falls through and blends
      // like any other.
      if (PixelAt(p) == SkinTransparentColor) {
        if (parentRow) {
          const int px = parentOrigin.x + x + i;
          if (px >= 0 && px < parent->Width()) {
            std::memcpy(d, parent->ScanLine(py) + px * parent->BytesPerPixel(), 3);
            continue;
          }
        }
        if (skipKey) {
          continue;
        }
      }
      for (int c = 0; c < 3; ++c) {
        const int mv = std::min(m[c] + lift, 255);
        // For example, with d 200, p 100 and mask 128: (100 * 128 + 25600) >> 8 = 150.
        d[c] = ClampByte(((d[c] - p[c]) * mv + p[c] * 256) >> 8);
      }
    }
  }
}

void CopyMaskRowRect(RECT dstRect, RECT srcRect, Dib& dst, const TsMaskData& mask, bool corner, const CacheRef& cache,
                     const Dib& src) {
  // The picture fills the upper half of the image rect and the mask the lower half, so a height of
  // 40 gives an offset of 20.
  const int maskOffset = std::max(RectHeight(ImageRect(mask)), 0) / 2;
  // Only corner pieces get the parent image; other pieces blend over the destination alone.
  const Dib* background = corner && cache.Ready && cache.Bmp != nullptr ? cache.Bmp : nullptr;
  CopyThroughMask(dst, dstRect, src, srcRect, maskOffset, background, POINT{cache.X, cache.Y}, false, 0);
}
