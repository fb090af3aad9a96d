#pragma once

#include <array>
#include <cstdint>

#include "framework/Colors.h"

// Mixes runs of 24-bit pixels with one colour: every channel becomes
// round(channel * p + colourChannel * (1 - p)) with p = percent / 100 in
// double precision, ties to even, clamped to a byte.
class ColourBlend {
 public:
  // percent is the share of the pixel that stays, 0..255.
  ColourBlend(int percent, TColor colour);

  // pixels whole pixels starting at a pixel's blue byte.
  void Apply(std::uint8_t* row, int pixels) const;

  // Whether the vector loops can give exactly the double-precision result.
  bool ExactInIntegers() const { return exactInIntegers_; }

 private:
  void ApplyScalar(std::uint8_t* bytes, int count) const;

  int percent_;
  std::array<std::array<std::uint8_t, 256>, 3> table_;
  // key * (100 - percent) + 49 for each byte of a 96-byte run (32 pixels),
  // added by the vector loops after they multiply by percent.
  alignas(32) std::array<std::int16_t, 96> keyTerms_;
  bool exactInIntegers_ = false;
};
