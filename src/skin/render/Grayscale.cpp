#include "skin/render/Grayscale.h"

#include <array>

#include "platform/Dib.h"
#include "skin/render/TacFast24.h"

namespace {

// The grey of every possible channel sum, so the division leaves the pixel loop.
constexpr std::array<std::uint8_t, 766> GreyOfSum = [] {
  std::array<std::uint8_t, 766> table{};
  for (int sum = 0; sum < 766; ++sum) {
    table[static_cast<std::size_t>(sum)] = static_cast<std::uint8_t>(sum / 3);
  }
  return table;
}();

template <class KeepPixel>
void Grayscale(Dib& bmp, KeepPixel keep) {
  TacFast24 fast;
  if (!fast.Attach(bmp)) {
    return;
  }
  for (int y = 0; y < fast.Height; ++y) {
    std::uint8_t* p = fast.Row(y);
    for (int x = 0; x < fast.Width; ++x, p += 3) {
      if (keep(p)) {
        continue;
      }
      const std::uint8_t g = GreyOfSum[p[0] + p[1] + p[2]];
      p[0] = g;
      p[1] = g;
      p[2] = g;
    }
  }
}

}  // namespace

void GrayscaleBitmap(Dib& bmp) {
  Grayscale(bmp, [](const std::uint8_t*) { return false; });
}

void GrayscaleBitmapExcept(Dib& bmp, TColor keyColour) {
  const COLORREF key = ColorToRGB(keyColour);
  const std::uint8_t b = GetBValue(key);
  const std::uint8_t g = GetGValue(key);
  const std::uint8_t r = GetRValue(key);
  Grayscale(bmp, [=](const std::uint8_t* p) { return p[0] == b && p[1] == g && p[2] == r; });
}
