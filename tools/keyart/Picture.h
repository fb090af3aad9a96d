#pragma once

#include <cstdint>
#include <vector>

#include "drawing/Canvas.h"

namespace keyart {

// A picture with straight (not premultiplied) alpha, 0xAARRGGBB per pixel,
// rows from the top: the form the icon's true-colour images store.
struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Argb;

  Picture() = default;
  Picture(int width, int height);

  std::uint32_t At(int x, int y) const { return Argb[Index(x, y)]; }
  void Set(int x, int y, std::uint32_t argb) { Argb[Index(x, y)] = argb; }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + x; }
};

// Quantises the layer once, rounding each channel.
Picture FromLayer(const drawing::Layer& layer);

constexpr std::uint32_t AlphaOf(std::uint32_t argb) { return argb >> 24; }
constexpr std::uint32_t RgbOf(std::uint32_t argb) { return argb & 0xFFFFFF; }

}  // namespace keyart
