/*
 * Converts a floating-point drawing layer into packed 0xAARRGGBB pixels, rounding each channel to
 * 0..255 once; a pixel whose alpha rounds to zero keeps the constructor's zero value.
 */
#include "Picture.h"

#include <algorithm>
#include <cmath>

namespace keyart {

namespace {

std::uint32_t Channel(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

}  // namespace

Picture::Picture(int width, int height)
    : Width(width), Height(height), Argb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

Picture FromLayer(const drawing::Layer& layer) {
  Picture out(layer.Width(), layer.Height());
  for (int y = 0; y < out.Height; ++y) {
    for (int x = 0; x < out.Width; ++x) {
      // Alpha under half a step rounds to zero, e.g. layer alpha 0.001 gives 0.255, so 0.
      const std::uint32_t a = Channel(layer.Alpha(x, y) * 255.0f);
      if (a == 0) {
        continue;  // fully transparent pixels carry no colour, so they compress and compare cleanly
      }
      const drawing::Rgb c = layer.Color(x, y);
      out.Set(x, y, a << 24 | Channel(c.R) << 16 | Channel(c.G) << 8 | Channel(c.B));
    }
  }
  return out;
}

}  // namespace keyart
