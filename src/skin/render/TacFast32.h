#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/Colors.h"

class Dib;

// Direct pixel access to a 32-bit bitmap through its row addresses.
class TacFast32 {
 public:
  // Succeeds only for a 32-bit bitmap at least 2 pixels wide and high.
  bool Attach(Dib& bitmap);

  // The low 24 bits are R + G*256 + B*65536; the top byte is the fourth byte.
  TColor Pixel(int x, int y) const {
    const std::uint8_t* p = FirstRow + y * Stride + 4 * x;
    return static_cast<TColor>(p[2] | (p[1] << 8) | (p[0] << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
  }

  std::uint8_t* Row(int y) const { return FirstRow + y * Stride; }

  Dib* Bitmap = nullptr;
  int Width = 0;
  int Height = 0;
  std::ptrdiff_t Stride = 0;
  std::uint8_t* FirstRow = nullptr;
};
