#pragma once

#include <cmath>
#include <cstdint>

inline std::uint8_t ClampByte(int value) {
  return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// Rounds to the nearest integer, ties to even, as the floating-point unit does by default.
inline int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }
