/*
 * Mixes 24-bit bitmaps with each other, with a colour or through a mask, returning without
 * painting when a size, format or attach check fails. Whole and rectangular mixes go through
 * TacFastSum24, and colour washes go through ColourBlend. The keyed mix, the 32-bit mix and the
 * mask tint walk scan lines directly, with pixel bytes ordered blue, green, red.
 */
#include "skin/render/Blending.h"

#include <algorithm>
#include <array>

#include "platform/Dib.h"
#include "skin/render/ColourBlend.h"
#include "skin/render/PixelMath.h"
#include "skin/render/TacFast24.h"
#include "skin/render/TacFast32.h"
#include "skin/render/TacFastSum24.h"

namespace {

bool SameSize(const Dib& a, const Dib& b) { return a.Width() == b.Width() && a.Height() == b.Height(); }

// ClampByte(((a - b) * w + b * 256) >> 8): a weighted toward b by 255 - w.
inline std::uint8_t WeightedMix(int a, int b, int w) { return ClampByte(((a - b) * w + b * 256) >> 8); }

// The mask byte is the weight of each byte. A mask of 0 gives the key and a mask of 255 nearly
// keeps p; for example, p 200, mask 128 and key 0 give 100.
void TintBytes(std::uint8_t* p, const std::uint8_t* m, const std::uint16_t* key, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint16_t weight = m[i];
    p[i] = static_cast<std::uint8_t>(
        static_cast<std::uint16_t>(p[i] * weight + key[i] * static_cast<std::uint16_t>(256 - weight)) >> 8);
  }
}

}  // namespace

void MixBitmaps(Dib& dst, const Dib& src, std::uint8_t alpha) {
  if (!SameSize(dst, src)) {
    return;
  }
  TacFastSum24 sum;
  if (!sum.Attach(src, dst)) {
    return;
  }
  sum.Alpha = alpha;
  sum.DstRect = {0, 0, dst.Width(), dst.Height()};
  sum.SrcRect = sum.DstRect;
  sum.Blend();
}

void MixBitmapRect(Dib& dst, const Dib& src, std::uint8_t alpha, POINT dstPos, RECT srcRect) {
  if (dstPos.x < 0) {
    srcRect.left -= dstPos.x;
    dstPos.x = 0;
  }
  if (dstPos.y < 0) {
    srcRect.top -= dstPos.y;
    dstPos.y = 0;
  }
  if (srcRect.left < 0) {
    dstPos.x -= srcRect.left;
    srcRect.left = 0;
  }
  if (srcRect.top < 0) {
    dstPos.y -= srcRect.top;
    srcRect.top = 0;
  }
  srcRect.right = std::min(srcRect.right, src.Width());
  srcRect.bottom = std::min(srcRect.bottom, src.Height());
  // Trims the far edges to dst: a dst width of 100, dstPos.x 90 and a source span of 0..30 set
  // right to 10, a width of 10.
  if (dstPos.x + RectWidth(srcRect) > dst.Width()) {
    srcRect.right = dst.Width() - dstPos.x + srcRect.left;
  }
  if (dstPos.y + RectHeight(srcRect) > dst.Height()) {
    srcRect.bottom = dst.Height() - dstPos.y + srcRect.top;
  }
  const int width = RectWidth(srcRect);
  const int height = RectHeight(srcRect);
  TacFastSum24 sum;
  if (width <= 0 || height <= 0 || !sum.Attach(src, dst)) {
    return;
  }
  sum.Alpha = alpha;
  sum.DstRect = {dstPos.x, dstPos.y, dstPos.x + width, dstPos.y + height};
  sum.SrcRect = {srcRect.left, srcRect.top, srcRect.left + width, srcRect.top + height};
  sum.Blend();
}

void BlendRectWithColor(Dib& bmp, RECT rect, int percent, TColor colour) {
  TacFast24 fast;
  if (!fast.Attach(bmp)) {
    return;
  }
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  rect.right = std::min(rect.right, fast.Width - 1);
  rect.bottom = std::min(rect.bottom, fast.Height - 1);
  if (rect.bottom < rect.top || rect.right < rect.left) {
    return;
  }
  // Only the low byte of percent counts, so 356 becomes 100, which leaves the pixels unchanged; 70
  // keeps 70 % of each channel and takes 30 % from colour.
  const ColourBlend blend(percent & 255, colour);
  for (int y = rect.top; y <= rect.bottom; ++y) {
    blend.Apply(fast.Row(y) + rect.left * 3, rect.right - rect.left + 1);
  }
}

void BlendBitmapRect(Dib& dst, int x, int y, TColor transColour, double factor, RECT srcRect, const Dib& src) {
  TacFast24 d;
  if (!IsAttachable(src, 24) || !d.Attach(dst)) {
    return;
  }
  int rowShift = 0;
  int columnShift = 0;
  // Negative source starts are clamped to 0 and remembered, so the destination shifts by the
  // clipped amount: top -4 with y 10 puts source row 0 at row 14.
  if (srcRect.top < 0) {
    rowShift = srcRect.top;
    srcRect.top = 0;
  }
  if (srcRect.left < 0) {
    columnShift = srcRect.left;
    srcRect.left = 0;
  }
  srcRect.right = std::min(srcRect.right, src.Width() - 1);
  srcRect.bottom = std::min(srcRect.bottom, src.Height() - 1);

  // A top byte of 0xFF, as in NoColourKey, turns keying off; any other value keys on its RGB part.
  const bool keyed = (static_cast<std::uint32_t>(transColour) >> 24) != 0xFF;
  const COLORREF key = keyed ? ColorToRGB(transColour) : 0;
  for (int r = srcRect.top; r <= srcRect.bottom; ++r) {
    const int dy = y + (r - srcRect.top) - rowShift;
    // Destination rows only increase, so the first row past dst ends the loop, while rows above it
    // are skipped.
    if (dy >= d.Height) {
      break;
    }
    if (dy < 0) {
      continue;
    }
    const std::uint8_t* sp = src.ScanLine(r);
    std::uint8_t* dp = d.Row(dy);
    for (int c = srcRect.left; c <= srcRect.right; ++c) {
      const int dx = x + (c - srcRect.left) - columnShift;
      if (dx >= d.Width) {
        break;
      }
      if (dx < 0) {
        continue;
      }
      const std::uint8_t* sPixel = sp + c * 3;
      if (keyed && sPixel[0] == GetBValue(key) && sPixel[1] == GetGValue(key) && sPixel[2] == GetRValue(key)) {
        continue;
      }
      std::uint8_t* dPixel = dp + dx * 3;
      for (int ch = 0; ch < 3; ++ch) {
        // s - (s - d) * factor keeps the factor share of dst: s 200, d 100 and factor 0.25 give
        // 175, rounded half to even and clamped.
        dPixel[ch] = ClampByte(RoundHalfEven(sPixel[ch] - (sPixel[ch] - dPixel[ch]) * factor));
      }
    }
  }
}

void MixBitmapsTo32(Dib& dst32, const Dib& a, const Dib& b, std::uint8_t alpha, const Dib* mask) {
  TacFast32 d;
  if (!SameSize(a, b) || !SameSize(a, dst32) || (mask && !SameSize(a, *mask))) {
    return;
  }
  if (!IsAttachable(a, 24) || !IsAttachable(b, 24) || (mask && !IsAttachable(*mask, 24)) || !d.Attach(dst32)) {
    return;
  }
  for (int y = 0; y < d.Height; ++y) {
    std::uint8_t* dp = d.Row(y);
    const std::uint8_t* ap = a.ScanLine(y);
    const std::uint8_t* bp = b.ScanLine(y);
    const std::uint8_t* mp = mask ? mask->ScanLine(y) : nullptr;
    for (int x = 0; x < d.Width; ++x) {
      for (int ch = 0; ch < 3; ++ch) {
        const int w = mp ? mp[x * 3 + ch] : alpha;
        // Only the first three bytes of each 4-byte destination pixel are written, and the fourth
        // keeps its value; a 200, b 100 and weight 128 give 150.
        dp[x * 4 + ch] = WeightedMix(ap[x * 3 + ch], bp[x * 3 + ch], w);
      }
    }
  }
}

void TintThroughMask(Dib& bmp, const Dib& mask, TColor colour) {
  TacFast24 fb;
  if (!SameSize(bmp, mask) || !IsAttachable(mask, 24) || !fb.Attach(bmp)) {
    return;
  }
  const COLORREF rgb = ColorToRGB(colour);
  // (c - k) * m + k * 256 equals c * m + k * (256 - m), which stays within 16
  // bits and never leaves 0..255 after the shift; rows are walked as flat
  // bytes against a repeating key row so the loop vectorises.
  constexpr int ChunkPixels = 256;
  std::array<std::uint16_t, ChunkPixels * 3> keyRow;
  for (int i = 0; i < ChunkPixels; ++i) {
    keyRow[i * 3 + 0] = GetBValue(rgb);
    keyRow[i * 3 + 1] = GetGValue(rgb);
    keyRow[i * 3 + 2] = GetRValue(rgb);
  }
  const int bytes = fb.Width * 3;
  for (int y = 0; y < fb.Height; ++y) {
    std::uint8_t* p = fb.Row(y);
    const std::uint8_t* m = mask.ScanLine(y);
    // Each chunk is 768 bytes, a whole number of pixels, so every chunk starts on blue like the
    // key row; a 300-pixel row is split into 768 and 132 bytes.
    for (int done = 0; done < bytes; done += ChunkPixels * 3) {
      const int count = std::min(bytes - done, ChunkPixels * 3);
      TintBytes(p + done, m + done, keyRow.data(), count);
    }
  }
}
