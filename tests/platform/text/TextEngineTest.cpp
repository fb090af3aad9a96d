/*
 * Tests TextEngine's layout cache, the rotation of glyph masks and the blending of masks onto a
 * Dib. The cache tests compare the objects Shape returns: the same one back is a hit, and a
 * different one is a fresh shaping. The cache belongs to TextEngine::Instance and outlives each
 * test, so TearDown restores the default capacity and byte budget and empties it. The blend tests
 * check exact values at alpha 0 and 255, rounding in between and clipping. They also check that
 * each SIMD path the machine accepts matches a per-pixel formula.
 */
#include "platform/text/TextEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "TextTestSupport.h"
#include "platform/SimdLevel.h"
#include "support/Bitmaps.h"

namespace {

class LayoutCache : public testing::Test {
 protected:
  void TearDown() override {
    engine.SetLayoutCacheCapacity(TextEngine::DefaultLayoutCacheCapacity);
    engine.SetLayoutCacheBudget(TextEngine::DefaultLayoutCacheBudget);
    engine.ClearLayoutCache();
  }
  // A negative width means no wrapping, and any width of 0 or more turns wrapping on.
  static ShapeRequest Request(const std::string& text, int width = -1) {
    ShapeRequest r;
    r.Text = text;
    r.Width = width;
    r.Wrap = width >= 0;
    return r;
  }
  TextEngine& engine = TextEngine::Instance();
};

TEST_F(LayoutCache, RepeatsHitAndAnyKeyPartMisses) {
  engine.ClearLayoutCache();
  const FontRequest font = text_test::DialogFont();
  const auto a = engine.Shape(font, Request("hello world"));
  EXPECT_EQ(engine.Shape(font, Request("hello world")), a);
  EXPECT_NE(engine.Shape(font, Request("hello world", 30)), a);
  FontRequest bold = font;
  bold.Weight = FontRequest::BoldWeight;
  EXPECT_NE(engine.Shape(bold, Request("hello world")), a);
  ShapeRequest rtl = Request("hello world");
  rtl.RightToLeft = true;
  EXPECT_NE(engine.Shape(font, rtl), a);
  // The escapement only turns the drawing; the shaping is shared.
  FontRequest turned = font;
  turned.Escapement = 900;
  EXPECT_EQ(engine.Shape(turned, Request("hello world")), a);
  // Four entries are expected: plain, width 30, bold and right to left. The turned request reused
  // the plain one.
  EXPECT_EQ(engine.LayoutCacheSize(), 4u);
}

TEST_F(LayoutCache, StaysWithinItsCapacityDroppingTheLeastRecent) {
  engine.ClearLayoutCache();
  engine.SetLayoutCacheCapacity(8);
  const FontRequest font = text_test::DialogFont();
  const auto kept = engine.Shape(font, Request("kept"));
  for (int i = 0; i < 30; ++i) {
    engine.Shape(font, Request("entry " + std::to_string(i)));
    // Touching "kept" after each insertion keeps it most recent, so each eviction takes the oldest
    // "entry" layout.
    engine.Shape(font, Request("kept"));  // recently used, so never dropped
  }
  EXPECT_EQ(engine.LayoutCacheSize(), 8u);
  EXPECT_EQ(engine.Shape(font, Request("kept")), kept);
  engine.SetLayoutCacheCapacity(2);
  // Lowering the capacity evicts at once, without waiting for the next insertion.
  EXPECT_EQ(engine.LayoutCacheSize(), 2u);
  engine.SetLayoutCacheCapacity(0);
  EXPECT_EQ(engine.LayoutCacheSize(), 0u);
  // At capacity 0 nothing is kept, so two identical requests give two separate layouts.
  EXPECT_NE(engine.Shape(font, Request("kept")), engine.Shape(font, Request("kept")));
}

TEST_F(LayoutCache, StaysWithinItsByteBudget) {
  engine.ClearLayoutCache();
  const FontRequest font = text_test::DialogFont();
  const std::size_t one = engine.Shape(font, Request("budget probe 00"))->CostBytes();
  engine.ClearLayoutCache();
  // The budget is five and a half times one probe's cost. Later probes have text of the probe's
  // length, so five fit and a sixth would overrun.
  engine.SetLayoutCacheBudget(one * 5 + one / 2);
  for (int i = 10; i < 40; ++i) {
    engine.Shape(font, Request("budget probe " + std::to_string(i)));
    EXPECT_LE(engine.LayoutCacheBytes(), one * 5 + one / 2);
  }
  EXPECT_EQ(engine.LayoutCacheSize(), 5u);
  // A layout dearer than the whole budget is shaped but never kept.
  const auto huge = engine.Shape(font, Request(std::string(2000, 'W')));
  EXPECT_GT(huge->CostBytes(), one * 6);
  // The oversized layout was not kept, and the size stays at 5, so inserting it evicted none of
  // the existing entries.
  EXPECT_NE(engine.Shape(font, Request(std::string(2000, 'W'))), huge);
  EXPECT_EQ(engine.LayoutCacheSize(), 5u);
  engine.ClearLayoutCache();
  EXPECT_EQ(engine.LayoutCacheBytes(), 0u);
}

TEST(TextMaskTest, RotationTurnsCounterClockwiseAboutTheOrigin) {
  // A 3x2 mask at (1, 2): values 1..6 row by row.
  TextMask mask;
  mask.Left = 1;
  mask.Top = 2;
  mask.Width = 3;
  mask.Height = 2;
  mask.Alpha = {1, 2, 3, 4, 5, 6};
  const TextMask q1 = RotateTextMask(mask, 1);
  // Pixel (u, v) goes to (v, -u - 1): the first row becomes the left column, read upwards.
  EXPECT_EQ(q1.Left, 2);
  EXPECT_EQ(q1.Top, -4);
  EXPECT_EQ(q1.Width, 2);
  EXPECT_EQ(q1.Height, 3);
  EXPECT_EQ(q1.Alpha, (std::vector<std::uint8_t>{3, 6, 2, 5, 1, 4}));
  const TextMask q2 = RotateTextMask(mask, 2);
  // After two turns, left is -(1 + 3) and top is -(2 + 2), and the values read in reverse.
  EXPECT_EQ(q2.Left, -4);
  EXPECT_EQ(q2.Top, -4);
  EXPECT_EQ(q2.Alpha, (std::vector<std::uint8_t>{6, 5, 4, 3, 2, 1}));
  TextMask back = mask;
  for (int i = 0; i < 4; ++i) {
    back = RotateTextMask(back, 1);
  }
  EXPECT_EQ(back.Left, mask.Left);
  EXPECT_EQ(back.Top, mask.Top);
  EXPECT_EQ(back.Alpha, mask.Alpha);
  // A turn of -1 is checked as the same as three quarter turns.
  const TextMask q3 = RotateTextMask(mask, -1);
  const TextMask q3b = RotateTextMask(RotateTextMask(q1, 1), 1);
  EXPECT_EQ(q3.Alpha, q3b.Alpha);
  EXPECT_EQ(q3.Left, q3b.Left);
  EXPECT_EQ(q3.Top, q3b.Top);
}

TEST(TextMaskTest, BlendingIsExactAtTheEndsAndRoundsBetween) {
  Dib dib(4, 1, 24);
  for (int x = 0; x < 4; ++x) {
    dib.SetPixelColor(x, 0, RGB(100, 100, 100));
  }
  TextMask mask;
  mask.Width = 4;
  mask.Height = 1;
  mask.Alpha = {0, 255, 128, 64};
  // A mask partly outside the surface and a clip partly outside it must be safe.
  BlendTextMask(dib, mask, 0, 0, RGB(200, 0, 255), {RECT{-5, -5, 50, 50}});
  EXPECT_EQ(dib.PixelColor(0, 0), RGB(100, 100, 100));
  EXPECT_EQ(dib.PixelColor(1, 0), RGB(200, 0, 255));
  EXPECT_EQ(dib.PixelColor(2, 0), RGB(150, 50, 178));
  EXPECT_EQ(dib.PixelColor(3, 0), RGB(125, 75, 139));
  // Shifted left by two: pixels 0 and 1 take alphas 128 and 64, 2 and 3 none.
  BlendTextMask(dib, mask, -2, 0, RGB(0, 0, 0), {RECT{0, 0, 4, 1}});
  // Pixel 0 takes alpha 128 toward black: 100 × 127 / 255 = 49.8, rounded to 50. Pixel 1 takes
  // alpha 64: red 200 × 191 / 255 = 149.8, rounded to 150, and blue 191.
  EXPECT_EQ(dib.PixelColor(0, 0), RGB(50, 50, 50));
  EXPECT_EQ(dib.PixelColor(1, 0), RGB(150, 0, 191));
  EXPECT_EQ(dib.PixelColor(2, 0), RGB(150, 50, 178));
  // Placed at (100, 100) the mask misses the surface entirely, so nothing changes.
  BlendTextMask(dib, mask, 100, 100, RGB(0, 0, 0), {RECT{0, 0, 4, 1}});
  EXPECT_EQ(dib.PixelColor(3, 0), RGB(125, 75, 139));
}

}  // namespace

namespace {

// Blending against a plain per-pixel reference: random masks and surfaces,
// odd widths, both row orders, both depths, random clip rectangles.
TEST(TextMaskTest, EveryBlendPathMatchesAPerPixelReference) {
  int pathsRun = 0;
  for (SimdLevel path : {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2}) {
    if (!SetSimdLevel(path)) {
      continue;
    }
    ++pathsRun;
    // Reseeding for each path gives every path the same surfaces, masks, clips and colours.
    std::mt19937 rng(7);
    for (int round = 0; round < 24; ++round) {
      const int bits = round % 2 == 0 ? 24 : 32;
      const RowOrder order = (round / 2) % 2 == 0 ? RowOrder::BottomUp : RowOrder::TopDown;
      const int width = 5 + static_cast<int>(rng() % 90);
      const int height = 3 + static_cast<int>(rng() % 20);
      Dib surface = testing_support::RandomDib(width, height, rng(), order, bits);
      const Dib before = surface;

      TextMask mask;
      mask.Left = static_cast<int>(rng() % 11) - 5;
      mask.Top = static_cast<int>(rng() % 7) - 3;
      mask.Width = 1 + static_cast<int>(rng() % 100);
      mask.Height = 1 + static_cast<int>(rng() % 25);
      for (int i = 0; i < mask.Width * mask.Height; ++i) {
        // Mostly empty like real glyph masks, with full and partial coverage.
        const unsigned r = rng() % 4;
        mask.Alpha.push_back(r == 0 ? 0 : r == 1 ? 255 : static_cast<std::uint8_t>(rng()));
      }
      std::vector<RECT> clip;
      for (int i = 0; i < 3; ++i) {
        // Clip rectangles may start two pixels outside the surface and run past its far edges.
        const int l = static_cast<int>(rng() % width) - 2;
        const int t = static_cast<int>(rng() % height) - 2;
        clip.push_back(RECT{l, t, l + 1 + static_cast<int>(rng() % width), t + 1 + static_cast<int>(rng() % height)});
      }
      const COLORREF color = rng() & 0xFFFFFF;
      // The offset adds to the mask's own left and top, as the reference computes with mx and my.
      const int dx = static_cast<int>(rng() % 5);
      const int dy = static_cast<int>(rng() % 3);
      BlendTextMask(surface, mask, dx, dy, color, clip);

      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          bool visible = false;
          for (const RECT& c : clip) {
            visible = visible || (x >= c.left && x < c.right && y >= c.top && y < c.bottom);
          }
          const int mx = x - mask.Left - dx;
          const int my = y - mask.Top - dy;
          const bool inMask = mx >= 0 && mx < mask.Width && my >= 0 && my < mask.Height;
          const int a = visible && inMask ? mask.At(mx, my) : 0;
          // The colour is split in blue, green, red order to match the channel index of the pixel
          // bytes. A 32-bit pixel's fourth channel is expected unchanged.
          const std::uint8_t src[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
          for (int ch = 0; ch < surface.BytesPerPixel(); ++ch) {
            const int d = testing_support::Channel(before, x, y, ch);
            // For d = 100, source 200 and a = 128 this gives (12700 + 25600) / 255 = 150.2,
            // rounded to 150.
            const int expected = ch == 3 ? d : static_cast<int>(std::lround((d * (255.0 - a) + src[ch] * a) / 255.0));
            ASSERT_EQ(testing_support::Channel(surface, x, y, ch), expected)
                << "path " << static_cast<int>(path) << " round " << round << " at " << x << "," << y << " channel "
                << ch;
          }
        }
      }
    }
  }
  // The best level is restored so later tests run on the normal path.
  SetSimdLevel(BestSimdLevel());
  // A path whose SetSimdLevel call fails is skipped, so this checks that at least one path was
  // tried.
  EXPECT_GE(pathsRun, 1);
}

}  // namespace
