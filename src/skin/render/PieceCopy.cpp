/*
 * Moves blocks of pixels between bitmaps. Plain copies first trim the request with ClipCopy, then
 * copy row by row with memmove, touching only the three colour bytes of each pixel. Stretched
 * copies wrap both bitmaps in short-lived device contexts and let StretchBlt do the scaling. Fills
 * paint one row and copy it to the rows below.
 */
#include "skin/render/PieceCopy.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/Dib.h"
#include "platform/gdi/DcTarget.h"
#include "platform/gdi/Gdi.h"

namespace {

// A device context drawing straight on a bitmap, so stretched copies go
// through the platform's StretchBlt.
class BitmapDc {
 public:
  // The surface sits at the origin and its clip region is the whole bitmap, so nothing drawn
  // through this DC lands outside the bitmap.
  explicit BitmapDc(Dib& bmp)
      : dc_(CreateTargetDC(
            std::make_unique<SurfaceTarget>(bmp, POINT{0, 0}, Region(RECT{0, 0, bmp.Width(), bmp.Height()})))) {}
  // The DC is deleted when the wrapper leaves scope; copying is deleted so two wrappers never
  // delete the same DC.
  ~BitmapDc() { DeleteDC(dc_); }
  BitmapDc(const BitmapDc&) = delete;
  BitmapDc& operator=(const BitmapDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

}  // namespace

// A negative source edge moves the destination point the other way, and a negative destination
// point trims the source. For example, srcRect.left = -3 with x = 10 gives x = 13 and left = 0,
// and x = -5 with left = 2 gives left = 7 and x = 0.
bool ClipCopy(const Dib& dst, int& x, int& y, const Dib& src, RECT& srcRect) {
  if (srcRect.left < 0) {
    x -= srcRect.left;
    srcRect.left = 0;
  }
  if (srcRect.top < 0) {
    y -= srcRect.top;
    srcRect.top = 0;
  }
  if (x < 0) {
    srcRect.left -= x;
    x = 0;
  }
  if (y < 0) {
    srcRect.top -= y;
    y = 0;
  }
  // Right is cut to the source width and to the room left in the destination: dst width 100, x =
  // 90 and srcRect {0, 0, 50, ...} give right = 10.
  srcRect.right = std::min({srcRect.right, src.Width(), srcRect.left + (dst.Width() - x)});
  srcRect.bottom = std::min({srcRect.bottom, src.Height(), srcRect.top + (dst.Height() - y)});
  return !IsRectEmpty(srcRect);
}

void CopyOpaqueRect(Dib& dst, int x, int y, const Dib& src, RECT srcRect) {
  if (dst.Empty() || src.Empty() || !ClipCopy(dst, x, y, src, srcRect)) {
    return;
  }
  const int dstBpp = dst.BytesPerPixel();
  const int srcBpp = src.BytesPerPixel();
  const int width = RectWidth(srcRect);
  for (int row = 0; row < RectHeight(srcRect); ++row) {
    std::uint8_t* d = dst.ScanLine(y + row) + x * dstBpp;
    const std::uint8_t* s = src.ScanLine(srcRect.top + row) + srcRect.left * srcBpp;
    // Only when both bitmaps are 24-bit can a whole row move at once; otherwise each pixel moves
    // its three colour bytes and the fourth byte of 32-bit pixels is kept.
    if (dstBpp == srcBpp && dstBpp == 3) {
      std::memmove(d, s, static_cast<std::size_t>(width) * 3);
      continue;
    }
    for (int i = 0; i < width; ++i) {
      std::memmove(d + i * dstBpp, s + i * srcBpp, 3);
    }
  }
}

void StretchRect(Dib& dst, RECT dstRect, const Dib& src, RECT srcRect, bool halftone) {
  if (dst.Empty() || src.Empty() || IsRectEmpty(dstRect) || IsRectEmpty(srcRect)) {
    return;
  }
  // Source coordinates past the source's edge would repeat its edge pixels:
  // keep the request inside the source instead.
  srcRect.left = std::max(srcRect.left, 0);
  srcRect.top = std::max(srcRect.top, 0);
  srcRect.right = std::min(srcRect.right, src.Width());
  srcRect.bottom = std::min(srcRect.bottom, src.Height());
  if (IsRectEmpty(srcRect)) {
    return;
  }
  // dstRect is not clipped here; the target DC's clip region, the whole bitmap, limits what is
  // written.
  BitmapDc target(dst);
  // The source is only read; the DC needs a mutable surface.
  BitmapDc source(const_cast<Dib&>(src));
  SetStretchBltMode(target.Get(), halftone ? HALFTONE : COLORONCOLOR);
  StretchBlt(target.Get(), dstRect.left, dstRect.top, RectWidth(dstRect), RectHeight(dstRect), source.Get(),
             srcRect.left, srcRect.top, RectWidth(srcRect), RectHeight(srcRect), SRCCOPY);
}

void FillRectRgb(Dib& dst, RECT rect, COLORREF colour) {
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  rect.right = std::min(rect.right, dst.Width());
  rect.bottom = std::min(rect.bottom, dst.Height());
  if (IsRectEmpty(rect)) {
    return;
  }
  const int bpp = dst.BytesPerPixel();
  // A COLORREF keeps red in its low byte and blue in bits 16 to 23, while bitmap pixels store blue
  // first: 0x0000FF gives b = 0, g = 0 and r = 255.
  const std::uint8_t b = static_cast<std::uint8_t>(colour >> 16);
  const std::uint8_t g = static_cast<std::uint8_t>(colour >> 8);
  const std::uint8_t r = static_cast<std::uint8_t>(colour);
  // One row is filled pixel by pixel, the others copied from it.
  std::uint8_t* first = dst.ScanLine(rect.top) + rect.left * bpp;
  for (int x = rect.left; x < rect.right; ++x) {
    std::uint8_t* p = first + (x - rect.left) * bpp;
    p[0] = b;
    p[1] = g;
    p[2] = r;
  }
  const std::size_t bytes = static_cast<std::size_t>(RectWidth(rect)) * bpp;
  for (int y = rect.top + 1; y < rect.bottom; ++y) {
    std::uint8_t* row = dst.ScanLine(y) + rect.left * bpp;
    if (bpp == 3) {
      std::memcpy(row, first, bytes);
      continue;
    }
    // Keep the fourth byte of 32-bit pixels.
    for (int x = 0; x < RectWidth(rect); ++x) {
      std::memcpy(row + x * bpp, first + x * bpp, 3);
    }
  }
}
