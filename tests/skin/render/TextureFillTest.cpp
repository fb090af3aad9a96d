/*
 * Checks both texture fills against a master bitmap whose every pixel holds its own coordinates,
 * so a destination pixel shows which source pixel landed there. Each case paints a solid Back
 * canvas and reads single pixels back. Pixels on or past the rect's right and bottom bounds must
 * stay Back. FillRectWithTexture also writes into its RECT argument the part of the rect it left
 * unpainted.
 */
#include <gtest/gtest.h>

#include "platform/Dib.h"
#include "skin/render/CompositionColours.h"
#include "skin/render/TextureFill.h"
#include "support/Bitmaps.h"

using testing_support::SolidDib;

namespace {

// Canvas colour; it never equals a Code value, whose high byte is fixed at 0x4D.
constexpr std::uint32_t Back = 0x101010;

// x goes in the low byte and y in the next, so Code(4, 2) is master column 4, row 2; this holds
// for coordinates below 256.
std::uint32_t Code(int x, int y) { return 0x4D0000u | (static_cast<std::uint32_t>(y) << 8) | x; }

TsSkinTables CodedSkin(int w, int h) {
  TsSkinTables skin;
  skin.MasterBitmap = std::make_unique<Dib>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      skin.MasterBitmap->SetPixelColor(x, y, Code(x, y));
    }
  }
  return skin;
}

// A one-image texture over r of the master; the masked test below uses maskType 1 with the picture
// in the upper half of r and its mask in the lower half.
TsMaskData Texture(RECT r, int maskType = 0) {
  TsMaskData m;
  m.R = r;
  m.ImageCount = 1;
  m.MaskType = static_cast<std::int16_t>(maskType);
  m.ImgType = itisaTexture;
  return m;
}

}  // namespace

TEST(FillRectWithTexture, DrawModesPaintTheirEdgeAndReturnTheRest) {
  // A 20x10 texture at (4, 2) of the master over the rect (10, 10)-(110, 50).
  const TsSkinTables skin = CodedSkin(30, 20);
  const TsMaskData tex = Texture({4, 2, 24, 12});
  // Modes 0, 1 and 10 fill the whole rect. Modes 2 and 4 take a band as tall as the texture off
  // the top, and 3 and 5 a band as wide as it off the left. Mode 6 takes the bottom band and mode
  // 7 the right one, leaving the rest in remaining.
  struct Case {
    int mode;
    RECT remaining;
    POINT painted, unpainted;
  } cases[] = {
      {0, NoRemainingRect, {109, 49}, {0, 0}},    {10, NoRemainingRect, {109, 49}, {0, 0}},
      {1, NoRemainingRect, {109, 49}, {0, 0}},    {2, {10, 20, 110, 50}, {109, 19}, {10, 20}},
      {3, {30, 10, 110, 50}, {29, 49}, {30, 10}}, {4, {10, 20, 110, 50}, {109, 19}, {10, 20}},
      {5, {30, 10, 110, 50}, {29, 49}, {30, 10}}, {6, {10, 10, 110, 40}, {10, 40}, {109, 39}},
      {7, {10, 10, 90, 50}, {90, 10}, {89, 49}},
  };
  for (const Case& c : cases) {
    Dib dst = SolidDib(120, 60, Back);
    RECT rect{10, 10, 110, 50};
    FillRectWithTexture(skin, dst, rect, nullptr, c.mode, tex);
    EXPECT_EQ(rect, c.remaining) << c.mode;
    EXPECT_NE(dst.PixelColor(c.painted.x, c.painted.y), Back) << c.mode;
    EXPECT_EQ(dst.PixelColor(c.unpainted.x, c.unpainted.y), Back) << c.mode;
    // (110, 50) is the rect's own right and bottom bound, which the fill treats as exclusive.
    EXPECT_EQ(dst.PixelColor(110, 50), Back) << c.mode;
  }
}

// Modes 4 and 5 stretch along the rect at the image's own height (width),
// also when the rect is smaller than the image: nothing is squeezed.
TEST(FillRectWithTexture, StretchedBandsKeepTheImageHeightOrWidth) {
  const TsSkinTables skin = CodedSkin(30, 20);
  const TsMaskData tex = Texture({4, 2, 10, 14});  // 6 wide, 12 high
  Dib dst = SolidDib(40, 40, Back);
  RECT rect{5, 5, 35, 10};  // 30 wide, 5 high
  FillRectWithTexture(skin, dst, rect, nullptr, 4, tex);
  // Top moves down by the 12-pixel image height but stops at the bottom: 5 + 12 clamps to 10, an
  // empty rect.
  EXPECT_EQ(rect, (RECT{5, 10, 35, 10}));
  for (int row = 0; row < 12; ++row) {
    EXPECT_EQ(dst.PixelColor(5, 5 + row), Code(4, 2 + row)) << row;  // the full height, past the rect
  }
  // Column 34, the rect's last, shows the texture's last column 9 = 4 + 6 - 1, on source row 4 = 2
  // + (7 - 5).
  EXPECT_EQ(dst.PixelColor(34, 7), Code(9, 4));  // stretched to the full width
  EXPECT_EQ(dst.PixelColor(5, 17), Back);

  dst = SolidDib(40, 40, Back);
  rect = {5, 5, 8, 35};  // 3 wide, 30 high
  FillRectWithTexture(skin, dst, rect, nullptr, 5, tex);
  EXPECT_EQ(rect, (RECT{8, 5, 8, 35}));
  for (int column = 0; column < 6; ++column) {
    EXPECT_EQ(dst.PixelColor(5 + column, 5), Code(4 + column, 2)) << column;
  }
  // Source column 6 = 4 + (7 - 5) and the last texture row 13 = 2 + 12 - 1: the image is stretched
  // down all 30 rows.
  EXPECT_EQ(dst.PixelColor(7, 34), Code(6, 13));
  EXPECT_EQ(dst.PixelColor(11, 5), Back);
}

TEST(FillRectWithTexture, TilesStartAtTheRectAndCutAtItsEdges) {
  const TsSkinTables skin = CodedSkin(30, 20);
  const TsMaskData tex = Texture({4, 2, 24, 12});
  for (int mode : {0, 2, 6}) {
    Dib dst = SolidDib(60, 30, Back);
    RECT rect{3, 1, 53, 26};  // 50x25: two whole tiles and a 10-pixel cut one per row
    FillRectWithTexture(skin, dst, rect, nullptr, mode, tex);
    // Mode 6 tiles the 10-pixel bottom band, which starts at 26 - 10 = 16.
    const int top = mode == 6 ? 16 : 1;
    EXPECT_EQ(dst.PixelColor(3, top), Code(4, 2)) << mode;
    // Column 52 lies 49 pixels into the rect, and 49 mod 20 = 9, so it shows source column 13;
    // three rows down is source row 5.
    EXPECT_EQ(dst.PixelColor(52, top + 3), Code(4 + 9, 2 + 3)) << mode;
    EXPECT_EQ(dst.PixelColor(53, top), Back) << mode;
  }
  Dib dst = SolidDib(60, 30, Back);
  RECT rect{3, 1, 53, 26};
  FillRectWithTexture(skin, dst, rect, nullptr, 0, tex);
  // Offset (42, 21) from the rect's corner: 42 mod 20 = 2 and 21 mod 10 = 1 give Code(6, 3).
  EXPECT_EQ(dst.PixelColor(45, 22), Code(4 + 2, 2 + 1));  // third column, third (cut) row
}

TEST(FillRectWithTexture, AnImageTilesWhateverTheModeAndNothingLeavesTheRect) {
  const TsSkinTables skin = CodedSkin(30, 20);
  const Dib image = SolidDib(3, 3, 0x0000AA);
  Dib dst = SolidDib(20, 20, Back);
  RECT rect{2, 2, 12, 12};
  // When an image is given, mode 2 tiles that 3x3 image over the whole rect instead of taking a
  // band.
  FillRectWithTexture(skin, dst, rect, &image, 2, Texture({4, 2, 24, 12}));
  EXPECT_EQ(rect, NoRemainingRect);
  EXPECT_EQ(dst.PixelColor(11, 11), 0x0000AAu);
  EXPECT_EQ(dst.PixelColor(12, 11), Back);

  // Without a master bitmap the call changes neither the rect nor the canvas.
  const TsSkinTables none;
  RECT untouched{2, 2, 12, 12};
  Dib clean = SolidDib(20, 20, Back);
  FillRectWithTexture(none, clean, untouched, nullptr, 0, Texture({4, 2, 24, 12}));
  EXPECT_EQ(untouched, (RECT{2, 2, 12, 12}));
  EXPECT_TRUE(clean.SamePixels(SolidDib(20, 20, Back)));

  // Rects far outside the canvas and textures running off the master.
  for (RECT r : {RECT{-1000, -1000, 5, 5}, RECT{15, 15, 5000, 40}}) {
    // Nothing is checked here: each mode from 0 to 11 is called with a texture that runs past the
    // 30x20 master, and the calls only have to return.
    for (int mode = 0; mode <= 11; ++mode) {
      RECT copy = r;
      FillRectWithTexture(skin, clean, copy, nullptr, mode, Texture({25, 15, 45, 25}));
    }
  }
}

TEST(FillRectWithMaskedTexture, WholeTilesThenStripsFromTheParentOrTheHoleColour) {
  // A 4x2 tile over a 4x2 mask: black mask, so tiles show the picture.
  TsSkinTables skin;
  // Rows 0 and 1 hold the picture and rows 2 and 3 the black mask, so each 4x2 tile shows the
  // picture in full.
  skin.MasterBitmap = std::make_unique<Dib>(SolidDib(4, 4, 0x0000C8));
  for (int x = 0; x < 4; ++x) {
    skin.MasterBitmap->SetPixelColor(x, 2, 0);
    skin.MasterBitmap->SetPixelColor(x, 3, 0);
  }
  const TsMaskData tex = Texture({0, 0, 4, 4}, 1);
  const Dib parent = SolidDib(20, 20, 0x00AA00);
  CompositionColours& cells = CompositionColourCells();
  struct Case {
    int mode;
    bool ready;
    // With a ready parent, mode 0 copies the parent into the strips. Without one, mode 10 fills
    // them with the hole colour, except that a 0xFF00FF hole leaves them untouched. Mode 2 paints
    // none of the three points.
    std::uint32_t hole, tile, strip;
  } cases[] = {
      {0, true, 0xFF00FF, 0x0000C8, 0x00AA00},
      {10, false, 0x333333, 0x0000C8, 0x333333},
      {10, false, 0xFF00FF, 0x0000C8, Back},
      {2, true, 0xFF00FF, Back, Back},
  };
  for (const Case& c : cases) {
    cells.Hole = c.hole;
    Dib dst = SolidDib(12, 8, Back);
    FillRectWithMaskedTexture(skin, dst, {1, 1, 11, 6}, {&parent, 2, 2, c.ready}, c.mode, tex);
    EXPECT_EQ(dst.PixelColor(8, 4), c.tile) << c.mode;   // second tile column, second tile row
    EXPECT_EQ(dst.PixelColor(9, 1), c.strip) << c.mode;  // right strip: 10 = 2 * 4 + 2
    EXPECT_EQ(dst.PixelColor(1, 5), c.strip) << c.mode;  // bottom strip: 5 = 2 * 2 + 1
    EXPECT_EQ(dst.PixelColor(11, 1), Back) << c.mode;
  }
  // Every caller of CompositionColourCells shares these cells, so the Hole set above is undone
  // here.
  cells.Reset();
}
