/*
 * Reduces colours to a small palette and chooses a palette index for each pixel. MedianCutPalette
 * splits a weighted colour histogram at weighted medians. NearestColour matches by squared RGB
 * distance. DitheredIndex and NudgedIndex both key a 4x4 Bayer rank on the pixel's position to
 * vary the choice across each tile.
 */
#include "Quantize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace keyart {

namespace {

// Each rank 0..15 appears once per 4x4 tile.
constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Channel 0 is red (bits 16..23), 1 green, 2 blue.
int Ch(std::uint32_t rgb, int channel) { return static_cast<int>((rgb >> (16 - 8 * channel)) & 0xFF); }

struct Weighted {
  std::uint32_t Rgb;
  std::uint64_t Count;
};

// One box of the median cut: a range of the weighted colour list.
struct Box {
  std::size_t Begin;
  std::size_t End;
  int Channel = 0;  // the channel with the widest range
  int Range = 0;
};

// Only a strictly wider span replaces the current channel, so ties keep the lower channel.
Box Measure(const std::vector<Weighted>& colours, std::size_t begin, std::size_t end) {
  Box box{begin, end};
  for (int c = 0; c < 3; ++c) {
    int lo = 255, hi = 0;
    for (std::size_t i = begin; i < end; ++i) {
      lo = std::min(lo, Ch(colours[i].Rgb, c));
      hi = std::max(hi, Ch(colours[i].Rgb, c));
    }
    if (hi - lo > box.Range) {
      box.Range = hi - lo;
      box.Channel = c;
    }
  }
  return box;
}

// Count-weighted mean per channel, rounded half up by adding n/2; the box must hold a colour or n
// is zero.
std::uint32_t Mean(const std::vector<Weighted>& colours, const Box& box) {
  std::array<std::uint64_t, 3> sum{};
  std::uint64_t n = 0;
  for (std::size_t i = box.Begin; i < box.End; ++i) {
    for (int c = 0; c < 3; ++c) {
      sum[c] += static_cast<std::uint64_t>(Ch(colours[i].Rgb, c)) * colours[i].Count;
    }
    n += colours[i].Count;
  }
  std::uint32_t rgb = 0;
  for (int c = 0; c < 3; ++c) {
    rgb = rgb << 8 | static_cast<std::uint32_t>((sum[c] + n / 2) / n);
  }
  return rgb;
}

}  // namespace

std::vector<std::uint32_t> MedianCutPalette(std::span<const std::uint32_t> pixels, std::size_t maxColours) {
  std::map<std::uint32_t, std::uint64_t> histogram;
  for (std::uint32_t p : pixels) {
    // Alpha is dropped, so colours differing only in alpha share one bucket.
    ++histogram[p & 0xFFFFFF];
  }
  std::vector<Weighted> colours;
  for (const auto& [rgb, count] : histogram) {
    colours.push_back({rgb, count});
  }
  if (colours.empty() || maxColours == 0) {
    return {};
  }
  std::vector<Box> boxes{Measure(colours, 0, colours.size())};
  while (boxes.size() < maxColours) {
    // Split the box whose colours lie furthest apart; a box of one colour cannot be split.
    auto widest =
        std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.Range < b.Range; });
    // Range zero on the widest box means every box holds a single distinct colour.
    if (widest->Range == 0) {
      break;
    }
    const Box box = *widest;
    auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.Begin);
    auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.End);
    // Ties on the channel fall back to the full value, so the order and the split are
    // deterministic.
    std::sort(first, last, [c = box.Channel](const Weighted& a, const Weighted& b) {
      return Ch(a.Rgb, c) != Ch(b.Rgb, c) ? Ch(a.Rgb, c) < Ch(b.Rgb, c) : a.Rgb < b.Rgb;
    });
    std::uint64_t total = 0;
    for (auto it = first; it != last; ++it) {
      total += it->Count;
    }
    // The weighted median, kept inside the box so both halves hold a colour.
    std::uint64_t seen = 0;
    // Counts 5, 1, 1 (total 7): after the first colour 10 >= 7, so the halves are {5} and {1, 1}.
    // The loop stops before the last colour, so neither half is empty.
    std::size_t split = box.Begin + 1;
    for (std::size_t i = box.Begin; i + 1 < box.End; ++i) {
      seen += colours[i].Count;
      split = i + 1;
      if (seen * 2 >= total) {
        break;
      }
    }
    *widest = Measure(colours, box.Begin, split);
    boxes.push_back(Measure(colours, split, box.End));
  }
  std::vector<std::uint32_t> palette;
  for (const Box& box : boxes) {
    palette.push_back(Mean(colours, box));
  }
  // Boxes can average to the same colour, so the result may hold fewer than maxColours entries.
  std::sort(palette.begin(), palette.end());
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  return palette;
}

// Ties go to the lowest index; an empty palette gives 0.
std::size_t NearestColour(std::span<const std::uint32_t> palette, std::uint32_t rgb) {
  std::size_t best = 0;
  int bestDistance = 1 << 30;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    int d = 0;
    for (int c = 0; c < 3; ++c) {
      const int diff = Ch(palette[i], c) - Ch(rgb, c);
      d += diff * diff;
    }
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

const std::vector<std::uint32_t>& StandardPalette16() {
  static const std::vector<std::uint32_t> palette{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                  0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  return palette;
}

std::size_t DitheredIndex(std::span<const std::uint32_t> palette, std::uint32_t rgb, int x, int y) {
  // How strongly each pick leans against the error left so far: below 1 the
  // plan stays near the colour's own neighbours instead of overshooting.
  constexpr float Correction = 0.75f;
  // Each pick matches the colour plus three quarters of the error the earlier picks left, so the
  // sixteen picks together average towards the colour.
  std::array<std::size_t, 16> plan{};
  std::array<float, 3> error{};
  for (std::size_t& pick : plan) {
    std::uint32_t attempt = 0;
    for (int c = 0; c < 3; ++c) {
      const float v = static_cast<float>(Ch(rgb, c)) + error[c] * Correction;
      attempt = attempt << 8 | static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    }
    pick = NearestColour(palette, attempt);
    for (int c = 0; c < 3; ++c) {
      error[c] += static_cast<float>(Ch(rgb, c) - Ch(palette[pick], c));
    }
  }
  auto luma = [&](std::size_t i) {
    return 299 * Ch(palette[i], 0) + 587 * Ch(palette[i], 1) + 114 * Ch(palette[i], 2);
  };
  // Ordering by luminance and indexing by Bayer rank spreads the darker and lighter picks evenly
  // over each tile.
  std::stable_sort(plan.begin(), plan.end(), [&](std::size_t a, std::size_t b) { return luma(a) < luma(b); });
  return plan[static_cast<std::size_t>(Bayer[y & 3][x & 3])];
}

std::size_t NudgedIndex(std::span<const std::uint32_t> palette, std::uint32_t rgb, int x, int y, float spread) {
  const std::size_t exact = NearestColour(palette, rgb);
  // Colours already in the palette never dither.
  if (palette[exact] == (rgb & 0xFFFFFF)) {
    return exact;
  }
  // The offset runs from -15/32 to +15/32; rank 0 gives -0.46875, so a spread of 64 lowers each
  // channel by 30.
  const float threshold = (static_cast<float>(Bayer[y & 3][x & 3]) + 0.5f) / 16.0f - 0.5f;
  std::uint32_t nudged = 0;
  for (int c = 0; c < 3; ++c) {
    const float v = static_cast<float>(Ch(rgb, c)) + threshold * spread;
    nudged = nudged << 8 | static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
  }
  return NearestColour(palette, nudged);
}

}  // namespace keyart
