#include "skin/render/Grayscale.h"

#include "platform/Dib.h"
#include "skin/render/TacFast24.h"

namespace {

// floor(sum / 3) for every channel sum up to 765, as a multiply and shift.
inline std::uint8_t GreyOf(unsigned sum) { return static_cast<std::uint8_t>((sum * 43691u) >> 17); }

// Plain loops over whole pixels: the compiler turns the three-byte groups
// into vector shuffles where the processor has them.
__attribute__((target_clones("avx2", "default"))) void GreyRow(std::uint8_t* p, int width) {
  for (int x = 0; x < width; ++x) {
    const std::uint8_t g = GreyOf(p[3 * x] + p[3 * x + 1] + p[3 * x + 2]);
    p[3 * x] = g;
    p[3 * x + 1] = g;
    p[3 * x + 2] = g;
  }
}

void GreyRowExcept(std::uint8_t* p, int width, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  for (int x = 0; x < width; ++x, p += 3) {
    if (p[0] == b && p[1] == g && p[2] == r) {
      continue;
    }
    const std::uint8_t grey = GreyOf(p[0] + p[1] + p[2]);
    p[0] = grey;
    p[1] = grey;
    p[2] = grey;
  }
}

}  // namespace

void GrayscaleBitmap(Dib& bmp) {
  TacFast24 fast;
  if (!fast.Attach(bmp)) {
    return;
  }
  for (int y = 0; y < fast.Height; ++y) {
    GreyRow(fast.Row(y), fast.Width);
  }
}

void GrayscaleBitmapExcept(Dib& bmp, TColor keyColour) {
  TacFast24 fast;
  if (!fast.Attach(bmp)) {
    return;
  }
  const COLORREF key = ColorToRGB(keyColour);
  for (int y = 0; y < fast.Height; ++y) {
    GreyRowExcept(fast.Row(y), fast.Width, GetBValue(key), GetGValue(key), GetRValue(key));
  }
}
