// The vector loops of the pixel routines against plain per-pixel formulas,
// with each instruction level the processor runs.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/Dib.h"
#include "platform/SimdLevel.h"
#include "skin/render/Blending.h"
#include "skin/render/ColourBlend.h"
#include "skin/render/ColourKey.h"
#include "skin/render/PixelMath.h"
#include "support/Bitmaps.h"

using testing_support::Channel;
using testing_support::RandomDib;

namespace {

class VectorPaths : public testing::TestWithParam<SimdLevel> {
 protected:
  void SetUp() override {
    if (!SetSimdLevel(GetParam())) {
      GTEST_SKIP() << "the processor lacks this level";
    }
  }
  void TearDown() override { SetSimdLevel(BestSimdLevel()); }
};

// Widths that end inside a 96-byte run, on one 48-byte run and on a pixel
// tail, with rectangles starting at odd columns.
constexpr int Widths[] = {2, 17, 50, 67, 301};

int KeyChannel(TColor colour, int channel) { return (colour >> (8 * (2 - channel))) & 0xFF; }

TEST_P(VectorPaths, BlendRectWithColorMatchesTheDoubleFormulaForEveryShare) {
  std::mt19937 rng(11);
  for (int percent = 0; percent < 256; ++percent) {
    const TColor colour = static_cast<TColor>(rng() & 0xFFFFFF);
    const RowOrder order = percent % 2 ? RowOrder::TopDown : RowOrder::BottomUp;
    const int width = Widths[percent % std::size(Widths)];
    const Dib before = RandomDib(width, 3, rng(), order);
    Dib after = before;
    const RECT rect = {width > 2 ? 1 : 0, 0, width - 1, 2};
    BlendRectWithColor(after, rect, percent, colour);
    const double p = percent / 100.0;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < width; ++x) {
        for (int ch = 0; ch < 3; ++ch) {
          const int v = Channel(before, x, y, ch);
          const bool inside = x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
          const int expected =
              inside ? ClampByte(static_cast<int>(std::nearbyint(v * p + KeyChannel(colour, ch) * (1 - p)))) : v;
          ASSERT_EQ(Channel(after, x, y, ch), expected) << "percent " << percent << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_P(VectorPaths, CopyWithColourKeySkipsExactlyTheKeyPixels) {
  std::mt19937 rng(12);
  // A key whose bytes also meet across pixel borders and in the wrong order.
  const TColor key = 0x030201;
  const std::uint8_t runs[][3] = {{3, 2, 1}, {1, 2, 3}, {2, 1, 3}, {3, 2, 0}, {3, 3, 1}, {2, 3, 1}};
  for (const int width : Widths) {
    for (const RowOrder order : {RowOrder::BottomUp, RowOrder::TopDown}) {
      Dib src = RandomDib(width, 4, rng(), order);
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < width; ++x) {
          if (rng() % 2) {
            const auto& run = runs[rng() % std::size(runs)];
            std::copy(run, run + 3, src.ScanLine(y) + x * 3);
          }
        }
      }
      const Dib before = RandomDib(width + 3, 5, rng(), order);
      for (const POINT at : {POINT{0, 0}, POINT{-1, 1}, POINT{3, -2}}) {
        Dib dst = before;
        CopyWithColourKey(dst, src, at.x, at.y, key);
        for (int y = 0; y < dst.Height(); ++y) {
          for (int x = 0; x < dst.Width(); ++x) {
            const int sx = x - at.x;
            const int sy = y - at.y;
            const bool covered = sx >= 0 && sy >= 0 && sx < width && sy < src.Height();
            const bool keyed = covered && src.PixelColor(sx, sy) == static_cast<std::uint32_t>(key);
            const std::uint32_t expected = covered && !keyed ? src.PixelColor(sx, sy) : before.PixelColor(x, y);
            ASSERT_EQ(dst.PixelColor(x, y), expected) << "width " << width << " at " << x << "," << y;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, VectorPaths, testing::Values(SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2));

// The shares the program uses must take the vector loops, or the loops above
// would be tested on nothing but the table.
TEST(ColourBlend, CommonSharesAreExactInIntegers) {
  for (const int percent : {0, 40, 50, 60, 100}) {
    for (const TColor colour : {clBlack, clWhite, static_cast<TColor>(0x804020)}) {
      EXPECT_TRUE(ColourBlend(percent, colour).ExactInIntegers()) << percent << " " << colour;
    }
  }
  EXPECT_FALSE(ColourBlend(200, clWhite).ExactInIntegers());
}

}  // namespace
