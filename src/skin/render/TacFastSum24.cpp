#include "skin/render/TacFastSum24.h"

#include "platform/Dib.h"
#include "skin/render/TacFast24.h"

__attribute__((target_clones("avx2", "default"))) void BlendBytes(std::uint8_t* dst, const std::uint8_t* src, int count,
                                                                  std::uint8_t alpha) {
  // d*a + s*(255-a) + 127 never exceeds 65152, so 16-bit lanes are exact and
  // the compiler can blend sixteen bytes at a time.
  const std::uint16_t a = alpha;
  const std::uint16_t inv = static_cast<std::uint16_t>(255 - alpha);
  for (int i = 0; i < count; ++i) {
    dst[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(dst[i] * a + src[i] * inv + 127) >> 8);
  }
}

bool TacFastSum24::Attach(const Dib& src, Dib& dst) {
  if (!IsAttachable(src, 24) || !IsAttachable(dst, 24)) {
    Src = nullptr;
    Dst = nullptr;
    Width = 0;
    Height = 0;
    return false;
  }
  Src = &src;
  Dst = &dst;
  Width = src.Width() < dst.Width() ? src.Width() : dst.Width();
  Height = src.Height() < dst.Height() ? src.Height() : dst.Height();
  SrcRow0 = src.ScanLine(0);
  DstRow0 = dst.ScanLine(0);
  SrcStride = src.ScanLine(1) - src.ScanLine(0);
  DstStride = dst.ScanLine(1) - dst.ScanLine(0);
  return true;
}

bool TacFastSum24::RectsInside() const {
  if (!Src || !Dst || IsRectEmpty(DstRect)) {
    return false;
  }
  const bool sameSize = RectWidth(DstRect) == RectWidth(SrcRect) && RectHeight(DstRect) == RectHeight(SrcRect);
  const bool dstInside =
      DstRect.left >= 0 && DstRect.top >= 0 && DstRect.right <= Dst->Width() && DstRect.bottom <= Dst->Height();
  const bool srcInside =
      SrcRect.left >= 0 && SrcRect.top >= 0 && SrcRect.right <= Src->Width() && SrcRect.bottom <= Src->Height();
  return sameSize && dstInside && srcInside;
}

void TacFastSum24::Blend() {
  if (!RectsInside()) {
    return;
  }
  if (Src == Dst) {
    BlendOverlapping();
    return;
  }
  const int bytes = RectWidth(DstRect) * 3;
  for (int y = DstRect.top; y < DstRect.bottom; ++y) {
    std::uint8_t* d = DstRow0 + y * DstStride + DstRect.left * 3;
    const std::uint8_t* s = SrcRow0 + (y - DstRect.top + SrcRect.top) * SrcStride + SrcRect.left * 3;
    BlendBytes(d, s, bytes, Alpha);
  }
}

// Blending a bitmap into itself reads bytes that may already be blended; the
// walk goes from the last byte of the bottom row back to the first byte of
// the top row, and results depend on that order.
void TacFastSum24::BlendOverlapping() {
  const unsigned a = Alpha;
  const unsigned inv = 255u - a;
  for (int y = DstRect.bottom - 1; y >= DstRect.top; --y) {
    std::uint8_t* dRow = DstRow0 + y * DstStride;
    const std::uint8_t* sRow = SrcRow0 + (y - DstRect.top + SrcRect.top) * SrcStride;
    for (int i = DstRect.right * 3 - 1; i >= DstRect.left * 3; --i) {
      const int s = sRow[i - DstRect.left * 3 + SrcRect.left * 3];
      dRow[i] = static_cast<std::uint8_t>((dRow[i] * a + s * inv + 127) >> 8);
    }
  }
}
