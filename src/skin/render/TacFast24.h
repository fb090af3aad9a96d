#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/Colors.h"

class Dib;

// Whether the pixel-access classes accept the bitmap: the right depth and at
// least 2 pixels in each direction. Routines that only read a bitmap check this
// and then read its rows directly.
bool IsAttachable(const Dib& bitmap, int bitsPerPixel);

// Direct pixel access to a 24-bit bitmap through its row addresses.
class TacFast24 {
 public:
  // Succeeds only for a 24-bit bitmap at least 2 pixels wide and high.
  bool Attach(Dib& bitmap);

  // R + G*256 + B*65536 of the pixel; x and y must lie inside the bitmap.
  TColor Pixel(int x, int y) const {
    const std::uint8_t* p = FirstRow + y * Stride + 3 * x;
    return static_cast<TColor>(p[2] | (p[1] << 8) | (p[0] << 16));
  }

  std::uint8_t* Row(int y) const { return FirstRow + y * Stride; }

  Dib* Bitmap = nullptr;
  int Width = 0;
  int Height = 0;
  std::ptrdiff_t Stride = 0;
  std::uint8_t* FirstRow = nullptr;
};
