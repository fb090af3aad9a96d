/*
 * Checks the pixel routines for blending, tinting, greyscale and colour-keyed copying against
 * exact worked values, edge clipping and size checks. Each fast routine is then compared with a
 * per-pixel formula on random images of several widths. A final test runs every routine on the
 * same data stored bottom-up and top-down and requires the same picture. The reference helpers
 * here walk pixels one channel at a time, at three bytes a pixel.
 */
#include "skin/render/Blending.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/Dib.h"
#include "skin/render/ColourKey.h"
#include "skin/render/Grayscale.h"
#include "skin/render/PixelMath.h"
#include "support/Bitmaps.h"

using testing_support::Channel;
using testing_support::RandomDib;
using testing_support::SolidDib;
using testing_support::WithOrder;

namespace {

// Plain per-pixel versions of the routines, written straight from their
// formulas, to hold the fast row loops to.
int RefBlend(int d, int s, int alpha) { return (d * alpha + s * (255 - alpha) + 127) >> 8; }

// Walks the source rectangle and writes each pixel at its offset in dst, skipping any source or
// target position outside its bitmap. Channels are blended one byte at a time at three bytes a
// pixel.
void RefMixRect(Dib& dst, const Dib& src, int alpha, int dx, int dy, RECT s) {
  for (int y = s.top; y < s.bottom; ++y) {
    for (int x = s.left; x < s.right; ++x) {
      const int tx = dx + x - s.left;
      const int ty = dy + y - s.top;
      if (x < 0 || y < 0 || x >= src.Width() || y >= src.Height() || tx < 0 || ty < 0 || tx >= dst.Width() ||
          ty >= dst.Height()) {
        continue;
      }
      for (int ch = 0; ch < 3; ++ch) {
        dst.ScanLine(ty)[tx * 3 + ch] =
            static_cast<std::uint8_t>(RefBlend(Channel(dst, tx, ty, ch), Channel(src, x, y, ch), alpha));
      }
    }
  }
}

}  // namespace

TEST(Blending, ClampByte) {
  // Saturates at both ends of the byte range.
  EXPECT_EQ(ClampByte(-1), 0);
  EXPECT_EQ(ClampByte(0), 0);
  EXPECT_EQ(ClampByte(200), 200);
  EXPECT_EQ(ClampByte(255), 255);
  EXPECT_EQ(ClampByte(256), 255);
}

TEST(Blending, AlphaExtremes) {
  Dib dst = SolidDib(4, 3, 0xFFFFFF);
  const Dib src = SolidDib(4, 3, 0x000000);
  // Alpha 255 should keep the destination, but rounding divides by 256, so full weight never quite
  // reaches the input.
  MixBitmaps(dst, src, 255);
  EXPECT_EQ(dst.PixelColor(2, 1), 0xFEFEFEu);  // 255 drops to 254

  Dib dst2 = SolidDib(4, 3, 0x000000);
  const Dib white = SolidDib(4, 3, 0xFFFFFF);
  MixBitmaps(dst2, white, 0);
  EXPECT_EQ(dst2.PixelColor(0, 0), 0xFEFEFEu);  // (255*255 + 127) >> 8 = 254
}

TEST(Blending, MixBitmapsNeedsEqualSizesOfTwoByTwo) {
  // Heights or widths that differ, and a 1x1 pair below the two-by-two minimum, must leave dst
  // untouched.
  for (const auto& [dw, dh, sw, sh] : {std::array{4, 4, 4, 5}, std::array{4, 4, 5, 4}, std::array{1, 1, 1, 1}}) {
    Dib dst = RandomDib(dw, dh, 1);
    const Dib before = dst;
    MixBitmaps(dst, RandomDib(sw, sh, 2), 100);
    EXPECT_TRUE(dst.SamePixels(before));
  }
}

TEST(Blending, MixBitmapRectClipsAndKeepsCorrespondence) {
  const Dib src = RandomDib(9, 7, 5);
  struct Case {
    POINT pos;
    RECT srcRect;
  };
  // The cases cover a negative destination, a clipped inner rectangle, a destination running off
  // the edge, one wholly outside at x 20, a partly negative source rectangle and a zero-width
  // rectangle.
  for (const Case c : {Case{{-3, 0}, {0, 0, 9, 7}}, Case{{2, -4}, {1, 1, 8, 6}}, Case{{5, 5}, {0, 0, 9, 7}},
                       Case{{1, 1}, {-2, -1, 4, 3}}, Case{{20, 0}, {0, 0, 9, 7}}, Case{{0, 0}, {3, 3, 3, 5}}}) {
    Dib dst = RandomDib(10, 8, 6);
    Dib expected = dst;
    MixBitmapRect(dst, src, 77, c.pos, c.srcRect);
    // The reference walks the unclipped rectangle and drops what falls outside.
    RECT s = c.srcRect;
    int dx = c.pos.x;
    int dy = c.pos.y;
    // A negative source origin moves to 0 and the destination shifts by the same amount, so pixel
    // pairs keep their match. For example, left -2 with dx 1 becomes left 0 with dx 3.
    if (s.left < 0) {
      dx -= s.left;
      s.left = 0;
    }
    if (s.top < 0) {
      dy -= s.top;
      s.top = 0;
    }
    RefMixRect(expected, src, 77, dx, dy, s);
    EXPECT_TRUE(dst.SamePixels(expected)) << c.pos.x << "," << c.pos.y;
  }
}

TEST(Blending, BlendRectWithColorRoundsHalfToEvenAndUsesTheLowByte) {
  Dib white = SolidDib(3, 3, 0xFFFFFF);
  BlendRectWithColor(white, {0, 0, 2, 2}, 50, clBlack);
  EXPECT_EQ(white.PixelColor(2, 2), 0x808080u);  // 127.5 rounds to the even 128; right/bottom included

  // Shares of 100 leave the pixels as they were. 356 is 100 + 256 and also changes nothing,
  // because only the low byte of the share is used.
  for (const int percent : {100, 356}) {
    Dib img = RandomDib(5, 4, 9);
    const Dib before = img;
    BlendRectWithColor(img, {-5, -5, 50, 50}, percent, clRed);
    EXPECT_TRUE(img.SamePixels(before)) << percent;
  }

  Dib part = SolidDib(4, 4, 0x000000);
  // Percent 0 gives the pure colour. Rectangle {1,1,2,2} paints (1,1) through (2,2) inclusive and
  // leaves (0,0) and (3,3) alone.
  BlendRectWithColor(part, {1, 1, 2, 2}, 0, 0x0000FF);
  EXPECT_EQ(part.PixelColor(0, 0), 0u);
  EXPECT_EQ(part.PixelColor(1, 1), 0x0000FFu);
  EXPECT_EQ(part.PixelColor(2, 2), 0x0000FFu);
  EXPECT_EQ(part.PixelColor(3, 3), 0u);
}

TEST(Blending, BlendRectWithColorClampsSharesAboveAHundred) {
  Dib img = SolidDib(2, 2, 0x808080);
  BlendRectWithColor(img, {0, 0, 1, 1}, 200, 0xFFFFFF);  // 128*2 - 255 = 1
  EXPECT_EQ(img.PixelColor(0, 0), 0x010101u);
  // 0xF0 is 240, and 240 * 2 - 0 = 480; the result is held at 255, the opposite end from the case
  // above.
  Dib bright = SolidDib(2, 2, 0xF0F0F0);
  BlendRectWithColor(bright, {0, 0, 1, 1}, 200, 0x000000);  // 480 would wrap
  EXPECT_EQ(bright.PixelColor(0, 0), 0xFFFFFFu);
}

TEST(Blending, BlendBitmapRectSkipsTheKeyAndShiftsNegativeOrigins) {
  Dib src = SolidDib(4, 4, 0xFFFFFF);
  src.SetPixelColor(1, 1, 0xFF00FF);
  Dib dst = SolidDib(4, 4, 0x000000);
  BlendBitmapRect(dst, 0, 0, 0xFF00FF, 0.5, {0, 0, 3, 3}, src);
  EXPECT_EQ(dst.PixelColor(0, 0), 0x808080u);  // 127.5 to even
  EXPECT_EQ(dst.PixelColor(1, 1), 0u);         // keyed out
  EXPECT_EQ(dst.PixelColor(3, 3), 0x808080u);  // inclusive rectangle

  Dib dst2 = SolidDib(4, 4, 0x000000);
  // A weight of 0.0 copies the source whole, so the double is the share kept from the destination.
  BlendBitmapRect(dst2, 0, 0, NoColourKey, 0.0, {0, 0, 3, 3}, src);
  EXPECT_EQ(dst2.PixelColor(1, 1), 0xFF00FFu);  // no key: copied

  // A source rectangle starting at row/column -1 lands one pixel further in.
  Dib dst3 = SolidDib(4, 4, 0x000000);
  BlendBitmapRect(dst3, 0, 0, NoColourKey, 0.0, {-1, -1, 3, 3}, SolidDib(4, 4, 0x0000FF));
  EXPECT_EQ(dst3.PixelColor(0, 0), 0u);
  EXPECT_EQ(dst3.PixelColor(1, 0), 0u);
  EXPECT_EQ(dst3.PixelColor(1, 1), 0x0000FFu);

  Dib dst4 = SolidDib(4, 4, 0x000000);
  // Destination x -2 drops source columns 0 and 1, so columns 2 and 3 land at x 0 and 1. Only row
  // 3 lies inside dst, because the rows run 3 to 6.
  BlendBitmapRect(dst4, -2, 3, NoColourKey, 0.0, {0, 0, 3, 3}, SolidDib(4, 4, 0x00FF00));
  EXPECT_EQ(dst4.PixelColor(0, 3), 0x00FF00u);
  EXPECT_EQ(dst4.PixelColor(1, 3), 0x00FF00u);
  EXPECT_EQ(dst4.PixelColor(2, 3), 0u);
  EXPECT_EQ(dst4.PixelColor(0, 2), 0u);
}

TEST(Blending, MixBitmapsTo32WithWeightOrMask) {
  const Dib a = SolidDib(3, 2, 0x00FF00);
  const Dib b = SolidDib(3, 2, 0x0000FF);
  Dib out(3, 2, 32);
  out.ScanLine(0)[3] = 0x77;
  MixBitmapsTo32(out, a, b, 128, nullptr);
  // red: ((0-255)*128 + 255*256) >> 8 = 127, green: (255*128) >> 8 = 127
  EXPECT_EQ(out.ScanLine(0)[2], 127);
  EXPECT_EQ(out.ScanLine(0)[1], 127);
  EXPECT_EQ(out.ScanLine(0)[3], 0x77);  // fourth byte untouched

  Dib mask = SolidDib(3, 2, 0x0000FF);  // weight 255 on red, 0 on green and blue
  // With a mask, each channel's weight comes from the mask pixel instead of the alpha argument,
  // which is 0 here.
  MixBitmapsTo32(out, a, b, 0, &mask);
  EXPECT_EQ(out.ScanLine(1)[2], 0);  // red from a: ((0-255)*255 + 255*256)>>8 = 0
  EXPECT_EQ(out.ScanLine(1)[1], 0);  // green from b
  EXPECT_EQ(out.ScanLine(1)[0], 0);

  // A 2x2 output does not match the 3x2 inputs, so nothing is written.
  Dib small(2, 2, 32);
  const Dib before = small;
  MixBitmapsTo32(small, a, b, 128, nullptr);
  EXPECT_TRUE(small.SamePixels(before));
}

TEST(Blending, TintThroughMaskEnds) {
  Dib img = SolidDib(2, 2, 0x102030);
  // Mask 0 gives ((c - k) * 0 + k * 256) >> 8 = k: the tint colour, whatever the pixel.
  TintThroughMask(img, SolidDib(2, 2, 0x000000), 0xA0B0C0);
  EXPECT_EQ(img.PixelColor(0, 0), 0xA0B0C0u);  // mask 0 gives the colour
  Dib keep = SolidDib(2, 2, 0x102030);
  TintThroughMask(keep, SolidDib(2, 2, 0xFFFFFF), 0xA0B0C0);
  // ((c - k) * 255 + k * 256) >> 8 = floor(c + (k - c) / 256): the pixel when k - c < 256
  EXPECT_EQ(keep.PixelColor(0, 0), 0x102030u);
  Dib up = SolidDib(2, 2, 0x000000);
  TintThroughMask(up, SolidDib(2, 2, 0x808080), 0xFFFFFF);
  EXPECT_EQ(up.PixelColor(0, 0), 0x7F7F7Fu);  // (-255 * 128 + 255 * 256) >> 8 = 127
}

TEST(Grayscale, AveragesTruncatingAndKeepsTheKey) {
  Dib img(2, 2);
  img.SetPixelColor(0, 0, 31 | (20 << 8) | (10 << 16));
  // 0xFF00FF averages (255 + 0 + 255) / 3 = 170, which is 0xAA, unless GrayscaleBitmapExcept
  // excludes it as the key.
  img.SetPixelColor(1, 0, 0xFF00FF);
  Dib except = img;
  GrayscaleBitmap(img);
  EXPECT_EQ(img.PixelColor(0, 0), 0x141414u);  // (10 + 20 + 31) / 3 = 20
  EXPECT_EQ(img.PixelColor(1, 0), 0xAAAAAAu);
  GrayscaleBitmapExcept(except, 0xFF00FF);
  EXPECT_EQ(except.PixelColor(0, 0), 0x141414u);
  EXPECT_EQ(except.PixelColor(1, 0), 0xFF00FFu);
}

TEST(ColourKey, SkipsOnlyExactKeyPixelsAndClips) {
  Dib src(3, 2);
  src.SetPixelColor(0, 0, 0xFF00FF);
  // Colours one step from the key in a single channel are still copied, so only an exact match is
  // skipped.
  src.SetPixelColor(1, 0, 0xFF01FF);
  src.SetPixelColor(2, 0, 0xFE00FF);
  Dib dst = SolidDib(4, 4, 0x123456);
  CopyWithColourKey(dst, src, 0, 0, 0xFF00FF);
  EXPECT_EQ(dst.PixelColor(0, 0), 0x123456u);
  EXPECT_EQ(dst.PixelColor(1, 0), 0xFF01FFu);
  EXPECT_EQ(dst.PixelColor(2, 0), 0xFE00FFu);

  Dib edge = SolidDib(4, 4, 0x123456);
  // Placed at x 2, y -1, the top source row is cut, source rows 1 and 2 land on rows 0 and 1, and
  // only columns 2 and 3 fit.
  CopyWithColourKey(edge, SolidDib(3, 3, 0x00FF00), 2, -1, 0xFF00FF);
  EXPECT_EQ(edge.PixelColor(3, 0), 0x00FF00u);
  EXPECT_EQ(edge.PixelColor(3, 1), 0x00FF00u);
  EXPECT_EQ(edge.PixelColor(3, 2), 0x123456u);
  EXPECT_EQ(edge.PixelColor(0, 0), 0x123456u);  // never wrapped round to the next row
}

// Every routine against its plain per-pixel formula on random data, odd
// widths and both row orders.
TEST(Blending, FastPathsMatchScalarReferences) {
  for (const RowOrder order : {RowOrder::BottomUp, RowOrder::TopDown}) {
    // Odd widths make a row of width * 3 bytes that is not a multiple of four, and the larger
    // widths give long rows with leftover pixels at the end.
    for (const int width : {2, 3, 17, 33, 101, 301}) {
      const int height = 5;
      const Dib a = RandomDib(width, height, width * 3 + 1, order);
      const Dib b = RandomDib(width, height, width * 3 + 2, order);
      // Alpha follows the width and wraps to a byte: width 301 gives 2107, whose low byte is 59.
      const std::uint8_t alpha = static_cast<std::uint8_t>(width * 7);

      Dib mixed = a;
      MixBitmaps(mixed, b, alpha);
      Dib grey = a;
      GrayscaleBitmap(grey);
      Dib tinted = a;
      TintThroughMask(tinted, b, 0x405060);
      Dib coloured = a;
      // Passing width and height as the right and bottom edges reaches past the image, yet every
      // pixel is expected to match the formula.
      BlendRectWithColor(coloured, {0, 0, width, height}, 37, 0x405060);
      Dib out32(width, height, 32, order);
      MixBitmapsTo32(out32, a, b, alpha, nullptr);

      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const int sum = Channel(a, x, y, 0) + Channel(a, x, y, 1) + Channel(a, x, y, 2);
          for (int ch = 0; ch < 3; ++ch) {
            const int av = Channel(a, x, y, ch);
            const int bv = Channel(b, x, y, ch);
            // Byte 0 of a pixel pairs with the colour's highest byte: for 0x405060, channel 0
            // takes 0x40 and channel 2 takes 0x60.
            const int key = (0x405060 >> (8 * (2 - ch))) & 0xFF;
            ASSERT_EQ(Channel(mixed, x, y, ch), RefBlend(av, bv, alpha));
            ASSERT_EQ(Channel(grey, x, y, ch), sum / 3);
            ASSERT_EQ(Channel(tinted, x, y, ch), ClampByte(((av - key) * bv + key * 256) >> 8));
            // Percent 37 keeps 0.37 of the pixel, and nearbyint rounds halves to even under the
            // default rounding mode, matching the routine's rounding.
            ASSERT_EQ(Channel(coloured, x, y, ch), std::nearbyint(av * 0.37 + key * (1 - 0.37)));
            ASSERT_EQ(Channel(out32, x, y, ch), ClampByte(((av - bv) * alpha + bv * 256) >> 8));
          }
        }
      }
    }
  }
}

// The same input in either row order gives the same picture from every routine.
TEST(Blending, RowOrderDoesNotChangeResults) {
  using Routine = std::function<void(Dib&, const Dib&)>;
  // Fixed arguments with negative origins and rectangles, so clipping also runs under both row
  // orders.
  const std::vector<std::pair<const char*, Routine>> routines = {
      {"MixBitmaps", [](Dib& d, const Dib& s) { MixBitmaps(d, s, 90); }},
      {"MixBitmapRect",
       [](Dib& d, const Dib& s) {
         MixBitmapRect(d, s, 90, {-2, 3}, {1, 0, 9, 6});
       }},
      {"BlendRectWithColor",
       [](Dib& d, const Dib&) {
         BlendRectWithColor(d, {1, 1, 6, 4}, 30, 0x203040);
       }},
      {"BlendBitmapRect",
       [](Dib& d, const Dib& s) {
         BlendBitmapRect(d, 1, -1, 0xFF00FF, 0.3, {-1, 0, 5, 5}, s);
       }},
      {"TintThroughMask", [](Dib& d, const Dib& s) { TintThroughMask(d, s, 0x405060); }},
      {"GrayscaleBitmap", [](Dib& d, const Dib&) { GrayscaleBitmap(d); }},
      {"GrayscaleBitmapExcept",
       [](Dib& d, const Dib& s) { GrayscaleBitmapExcept(d, static_cast<TColor>(s.PixelColor(0, 0))); }},
      {"CopyWithColourKey",
       [](Dib& d, const Dib& s) { CopyWithColourKey(d, s, 2, 1, static_cast<TColor>(s.PixelColor(1, 1))); }},
  };
  for (const auto& [name, routine] : routines) {
    const Dib dst = RandomDib(11, 7, 21);
    const Dib src = RandomDib(11, 7, 22);
    Dib bottomUp = dst;
    routine(bottomUp, src);
    // WithOrder stores the same picture top-down, and the result is turned back to bottom-up
    // before the comparison.
    Dib topDown = WithOrder(dst, RowOrder::TopDown);
    routine(topDown, WithOrder(src, RowOrder::TopDown));
    EXPECT_TRUE(WithOrder(topDown, RowOrder::BottomUp).SamePixels(bottomUp)) << name;
    // Rejects arguments that leave every pixel alone, which would pass the order check without
    // testing anything.
    EXPECT_FALSE(bottomUp.SamePixels(dst)) << name << " changed nothing";
  }
}
