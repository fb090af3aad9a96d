/*
 * Checks PaintDisabled on a 4x4 image: greying followed by blending over a parent cache, blending
 * with no cache, and a kind of zero that changes nothing.
 */
#include "skin/render/PaintDisabled.h"

#include <gtest/gtest.h>

#include "platform/Dib.h"
#include "support/Bitmaps.h"

using testing_support::SolidDib;

TEST(PaintDisabled, GrayedThenBlendedOverTheParentCache) {
  Dib parent = SolidDib(10, 10, 0x000000);
  parent.SetPixelColor(3, 2, 0xFFFFFF);
  Dib image = SolidDib(4, 4, 0x0000FF);
  const CacheRef cache{&parent, 0, 0, true};
  // Image pixel (x,y) lies over parent pixel (3+x, 2+y), so (0,0) sits on the one white parent
  // pixel and (1,1) sits on black.
  PaintDisabled(image, dkGrayed | dkBlended, clWhite, 0xFF00FF, {3, 2}, cache);
  // Grey 85, then 40 % of it stays over the parent's pixel under it.
  EXPECT_EQ(image.PixelColor(1, 1), 0x222222u);  // 85*0.4 = 34
  EXPECT_EQ(image.PixelColor(0, 0), 0xBBBBBBu);  // 255 - 0.4*(255-85) = 187
}

TEST(PaintDisabled, WithoutACacheMixesHalfWithTheBackground) {
  struct Case {
    TColor answer;
    TColor parentColour;
    std::uint32_t expected;
  };
  // On a black image, answer 0xFF00FF gives a half mix in every channel, while 0x0000FF gives 0x80
  // in the low byte only.
  for (const Case c : {Case{0xFF00FF, clWhite, 0x808080u}, Case{0x0000FF, clWhite, 0x000080u}}) {
    Dib image = SolidDib(3, 3, 0x000000);
    PaintDisabled(image, dkBlended, c.parentColour, c.answer, {0, 0}, CacheRef{});
    EXPECT_EQ(image.PixelColor(2, 2), c.expected);
  }
}

TEST(PaintDisabled, NoKindLeavesTheImage) {
  Dib image = SolidDib(3, 3, 0x123456);
  // A kind of zero has no flag set, so the image keeps its pixels.
  PaintDisabled(image, 0, clWhite, 0xFF00FF, {0, 0}, CacheRef{});
  EXPECT_EQ(image.PixelColor(1, 1), 0x123456u);
}
