/*
 * Builds 24-bit (or other depth) test bitmaps: seeded random bytes, one solid colour, or a copy in
 * the other row order, plus a read of one raw channel byte.
 */
#pragma once

#include <cstdint>
#include <random>

#include "platform/Dib.h"

// Small helpers for building test bitmaps.
namespace testing_support {

inline Dib RandomDib(int width, int height, std::uint32_t seed, RowOrder order = RowOrder::BottomUp,
                     int bitsPerPixel = 24) {
  Dib dib(width, height, bitsPerPixel, order);
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = dib.ScanLine(y);
    // Only the pixel bytes of each row are filled, so row padding keeps whatever the Dib gave it;
    // the same seed always gives the same pixels.
    for (int i = 0; i < width * dib.BytesPerPixel(); ++i) {
      row[i] = static_cast<std::uint8_t>(rng());
    }
  }
  return dib;
}

inline Dib SolidDib(int width, int height, std::uint32_t colour, RowOrder order = RowOrder::BottomUp) {
  Dib dib(width, height, 24, order);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      dib.SetPixelColor(x, y, colour);
    }
  }
  return dib;
}

// The same pixels stored in the other row order.
inline Dib WithOrder(const Dib& source, RowOrder order) {
  // The copy goes row by row through ScanLine, so pixel (x, y) is the same whatever order each
  // bitmap stores its rows in.
  Dib copy(source.Width(), source.Height(), source.BitsPerPixel(), order);
  for (int y = 0; y < source.Height(); ++y) {
    for (int i = 0; i < source.Width() * source.BytesPerPixel(); ++i) {
      copy.ScanLine(y)[i] = source.ScanLine(y)[i];
    }
  }
  return copy;
}

inline std::uint8_t Channel(const Dib& dib, int x, int y, int channel) {
  return dib.ScanLine(y)[x * dib.BytesPerPixel() + channel];
}

}  // namespace testing_support
