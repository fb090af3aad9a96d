/*
 * Checks FillGradientTriangles, which fills triangles of a TRIVERTEX array into a Dib. The tests
 * cover that shared edges are painted once, that colour is interpolated linearly, that the clip
 * and bad indexes are respected, and that the SSE2 and AVX2 paths write the same bytes. Coverage
 * paints each triangle alone into a fresh Dib and counts painted pixels. A pixel painted by two
 * triangles therefore counts 2.
 */
#include "platform/gdi/TriangleGradient.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "platform/Dib.h"
#include "platform/SimdLevel.h"

namespace {

// Channels are 16-bit, so 0xFF00 is full intensity, giving white with zero alpha.
TRIVERTEX White(int x, int y) { return {x, y, 0xFF00, 0xFF00, 0xFF00, 0}; }

// How many of the triangles paint each pixel, each triangle painted alone.
std::vector<int> Coverage(int width, int height, const std::vector<TRIVERTEX>& vertices,
                          const std::vector<GRADIENT_TRIANGLE>& triangles, RECT clip) {
  // A painted pixel is found by being non-zero, so this relies on a fresh Dib being zero and the
  // white vertices painting non-zero pixels.
  std::vector<int> count(static_cast<std::size_t>(width * height), 0);
  for (const GRADIENT_TRIANGLE& t : triangles) {
    Dib dib(width, height);
    FillGradientTriangles(dib, vertices.data(), static_cast<std::uint32_t>(vertices.size()), &t, 1, clip);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        count[static_cast<std::size_t>(y * width + x)] += dib.PixelColor(x, y) != 0 ? 1 : 0;
      }
    }
  }
  return count;
}

}  // namespace

// Four triangles around any inner point tile their rectangle: every pixel is
// painted exactly once, none outside.
TEST(TriangleGradient, FanAroundAnInnerPointPaintsEachPixelOnce) {
  std::mt19937 rng(7);
  const int width = 41;
  const int height = 29;
  for (int round = 0; round < 60; ++round) {
    const int left = static_cast<int>(rng() % 10);
    const int top = static_cast<int>(rng() % 10);
    const int right = left + 1 + static_cast<int>(rng() % 30);
    const int bottom = top + 1 + static_cast<int>(rng() % 18);
    // The range includes the edges, so the centre can land on a side or a corner, making some
    // triangles zero-area; the fan must still cover every pixel once.
    const int cx = left + static_cast<int>(rng() % (right - left + 1));
    const int cy = top + static_cast<int>(rng() % (bottom - top + 1));
    const std::vector<TRIVERTEX> v = {White(left, top), White(cx, cy), White(right, top), White(right, bottom),
                                      White(left, bottom)};
    // Vertex 1 is the centre: top, right, left and bottom triangles share it and meet along its
    // spokes.
    const std::vector<GRADIENT_TRIANGLE> tris = {{0, 1, 2}, {1, 2, 3}, {0, 1, 4}, {4, 1, 3}};
    const std::vector<int> count = Coverage(width, height, v, tris, {0, 0, width, height});
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Half-open bounds: the right and bottom edges are not painted.
        const bool inside = x >= left && x < right && y >= top && y < bottom;
        ASSERT_EQ(count[static_cast<std::size_t>(y * width + x)], inside ? 1 : 0)
            << "pixel " << x << "," << y << " rect " << left << "," << top << "-" << right << "," << bottom
            << " centre " << cx << "," << cy;
      }
    }
  }
}

TEST(TriangleGradient, ColoursAreLinearAcrossTheTriangle) {
  Dib dib(64, 48);
  const std::array<TRIVERTEX, 3> v = {TRIVERTEX{0, 0, 0xFF00, 0, 0, 0}, TRIVERTEX{64, 0, 0, 0xFF00, 0, 0},
                                      TRIVERTEX{0, 48, 0, 0, 0xFF00, 0}};
  const GRADIENT_TRIANGLE t{0, 1, 2};
  FillGradientTriangles(dib, v.data(), 3, &t, 1, {0, 0, 64, 48});
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x + 1 < 64; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      // Stops at the first pixel whose centre reaches the hypotenuse, where edge rounding makes
      // the expected colour uncertain.
      if (px / 64 + py / 48 >= 1) {
        break;
      }
      // Worked: pixel (0,0) has centre (0.5,0.5), giving green ~1.99, blue ~2.66 and red ~250.35;
      // the 0.51 tolerance allows rounding to the nearest byte.
      const double green = 255 * px / 64;
      const double blue = 255 * py / 48;
      const double red = 255 - green - blue;
      const std::uint32_t c = dib.PixelColor(x, y);
      EXPECT_NEAR(c & 0xFF, red, 0.51) << x << "," << y;
      EXPECT_NEAR((c >> 8) & 0xFF, green, 0.51) << x << "," << y;
      EXPECT_NEAR((c >> 16) & 0xFF, blue, 0.51) << x << "," << y;
    }
  }
}

TEST(TriangleGradient, ClipBitmapBoundsAndBadVertexIndexesAreRespected) {
  const std::vector<TRIVERTEX> v = {White(-50, -50), White(200, -50), White(-50, 200)};
  // The triangle covers the whole bitmap, so only the 4-by-2 clip, 8 pixels, may be painted.
  const std::vector<int> clipped = Coverage(20, 10, v, {{0, 1, 2}}, {5, 2, 9, 4});
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      EXPECT_EQ(clipped[static_cast<std::size_t>(y * 20 + x)], (x >= 5 && x < 9 && y >= 2 && y < 4) ? 1 : 0);
    }
  }
  // Index 3 is past the three vertices, so the triangle is skipped and nothing is painted.
  const std::vector<int> none = Coverage(20, 10, v, {{0, 1, 3}}, {0, 0, 20, 10});
  EXPECT_EQ(std::count(none.begin(), none.end(), 1), 0);
  const std::vector<int> flat =
      Coverage(20, 10, {White(0, 0), White(10, 10), White(20, 20)}, {{0, 1, 2}}, {0, 0, 20, 10});
  EXPECT_EQ(std::count(flat.begin(), flat.end(), 1), 0);
}

// The wide span writer gives the same bytes as the one-pixel writer, on every
// span length and alignment.
TEST(TriangleGradient, InstructionLevelsPaintTheSameBytes) {
  if (!SimdSupported(SimdLevel::Avx2)) {
    GTEST_SKIP() << "the processor lacks the wide writer";
  }
  std::mt19937 rng(9);
  for (int round = 0; round < 40; ++round) {
    const int width = 1 + static_cast<int>(rng() % 70);
    std::vector<TRIVERTEX> v;
    for (int i = 0; i < 3; ++i) {
      v.push_back({static_cast<int>(rng() % 90) - 10, static_cast<int>(rng() % 40) - 5,
                   static_cast<COLOR16>(rng() & 0xFF00), static_cast<COLOR16>(rng() & 0xFF00),
                   static_cast<COLOR16>(rng() & 0xFF00), 0});
    }
    const GRADIENT_TRIANGLE t{0, 1, 2};
    // A background of noise shows any byte written past a span's end.
    Dib background(width, 30);
    for (std::size_t i = 0; i < background.SizeBytes(); ++i) {
      background.Bits()[i] = static_cast<std::uint8_t>(rng());
    }
    // Both copies start from identical noise, so only the SIMD level differs between them.
    std::array<Dib, 2> painted = {background, background};
    for (int which = 0; which < 2; ++which) {
      SetSimdLevel(which == 0 ? SimdLevel::Sse2 : SimdLevel::Avx2);
      FillGradientTriangles(painted[which], v.data(), 3, &t, 1, {0, 0, width, 30});
    }
    // Restores the best level so later tests do not run at a forced level.
    SetSimdLevel(BestSimdLevel());
    ASSERT_TRUE(painted[0].SamePixels(painted[1])) << "round " << round;
  }
}
