#pragma once

#include <cstddef>
#include <cstdint>

// A small generator whose sequence is fixed by its seed on every platform and
// standard library, so a seed names the same script everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1; n must be positive.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
  // lo .. hi inclusive.
  int Between(int lo, int hi) { return lo + static_cast<int>(Below(static_cast<std::size_t>(hi - lo + 1))); }
  // 0 .. 1
  double Unit() { return static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53); }

 private:
  std::uint64_t state_;
};
