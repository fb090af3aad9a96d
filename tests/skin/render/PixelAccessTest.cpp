/*
 * Checks the TacFast24, TacFast32 and TacFastSum24 pixel accessors over Dib. It covers reading
 * through either row order, the minimum size and bit depth Attach accepts, the byte order Pixel
 * returns, and Blend leaving the destination untouched for unusable rectangles.
 */
#include <gtest/gtest.h>

#include "platform/Dib.h"
#include "skin/render/TacFast24.h"
#include "skin/render/TacFast32.h"
#include "skin/render/TacFastSum24.h"
#include "support/Bitmaps.h"

using testing_support::RandomDib;
using testing_support::WithOrder;

TEST(TacFast24, ReadsTheSameColoursInBothRowOrders) {
  Dib bottomUp = RandomDib(5, 4, 3, RowOrder::BottomUp);
  Dib topDown = WithOrder(bottomUp, RowOrder::TopDown);
  TacFast24 a;
  TacFast24 b;
  ASSERT_TRUE(a.Attach(bottomUp));
  ASSERT_TRUE(b.Attach(topDown));
  // A bottom-up DIB is walked with a negative stride, so the same (x,y) reaches the same colour in
  // both orders.
  EXPECT_LT(a.Stride, 0);
  EXPECT_GT(b.Stride, 0);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(a.Pixel(x, y), b.Pixel(x, y));
      EXPECT_EQ(static_cast<std::uint32_t>(a.Pixel(x, y)), bottomUp.PixelColor(x, y));
    }
  }
}

TEST(TacFast, AttachNeedsTwoByTwoAndTheRightDepth) {
  struct Case {
    int width, height, bpp;
    bool ok24, ok32;
  };
  // The 24-bit accessor needs at least 2x2 at 24 bpp, and the 32-bit one rejects 24 bpp.
  for (const Case c : {Case{2, 2, 24, true, false}, Case{1, 5, 24, false, false}, Case{5, 1, 24, false, false},
                       Case{0, 0, 24, false, false}, Case{3, 3, 32, false, true}}) {
    Dib dib(c.width, c.height, c.bpp);
    TacFast24 f24;
    TacFast32 f32;
    EXPECT_EQ(f24.Attach(dib), c.ok24) << c.width << "x" << c.height << "@" << c.bpp;
    EXPECT_EQ(f32.Attach(dib), c.ok32) << c.width << "x" << c.height << "@" << c.bpp;
    if (!c.ok24) {
      // A rejected Attach leaves Width at zero.
      EXPECT_EQ(f24.Width, 0);
    }
  }
}

TEST(TacFast32, PixelHoldsTheColourInTheLowBytes) {
  Dib dib(2, 2, 32, RowOrder::TopDown);
  // In a top-down 32-bit DIB, ScanLine(1) + 4 is pixel (1,1), stored blue, green, red, then a
  // fourth byte.
  std::uint8_t* p = dib.ScanLine(1) + 4;
  p[0] = 0x30;  // blue
  p[1] = 0x20;
  p[2] = 0x10;  // red
  p[3] = 0x99;
  TacFast32 f;
  ASSERT_TRUE(f.Attach(dib));
  // Pixel puts red in the low byte and blue in bits 16..23, and masking drops the fourth byte
  // 0x99.
  EXPECT_EQ(f.Pixel(1, 1) & 0xFFFFFF, 0x302010);
}

// Each pair either runs past the 4x4 source or the 6x6 destination, or has unequal widths (2
// against 3), and Blend must leave every destination pixel as it was.
TEST(TacFastSum24, RectanglesOutsideEitherBitmapBlendNothing) {
  Dib src = RandomDib(4, 4, 1);
  Dib dst = RandomDib(6, 6, 2);
  const Dib before = dst;
  TacFastSum24 sum;
  ASSERT_TRUE(sum.Attach(src, dst));
  EXPECT_EQ(sum.Width, 4);
  EXPECT_EQ(sum.Height, 4);
  for (const auto& [d, s] :
       {std::pair{RECT{0, 0, 5, 5}, RECT{0, 0, 5, 5}}, std::pair{RECT{2, 2, 7, 4}, RECT{0, 0, 5, 2}},
        std::pair{RECT{-1, 0, 1, 1}, RECT{0, 0, 2, 1}}, std::pair{RECT{0, 0, 2, 2}, RECT{0, 0, 3, 2}}}) {
    sum.DstRect = d;
    sum.SrcRect = s;
    sum.Blend();
    EXPECT_TRUE(dst.SamePixels(before));
  }
}
