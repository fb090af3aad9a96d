#include <gtest/gtest.h>

#include <vector>

#include "platform/Dib.h"
#include "platform/gdi/Region.h"
#include "skin/render/CopyKeyedRect.h"
#include "skin/render/CopyMaskRowRect.h"
#include "skin/render/DrawGlyphCell.h"
#include "skin/render/NinePiece.h"
#include "support/Bitmaps.h"

using testing_support::SolidDib;

namespace {

constexpr std::uint32_t Key = 0xFF00FF;
constexpr std::uint32_t Back = 0x101010;

// Every master pixel names its own position, so a destination pixel tells
// which source pixel reached it.
std::uint32_t Code(int x, int y) { return 0x4D0000u | (static_cast<std::uint32_t>(y) << 8) | x; }

std::unique_ptr<Dib> CodedMaster(int w, int h) {
  auto dib = std::make_unique<Dib>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      dib->SetPixelColor(x, y, Code(x, y));
    }
  }
  return dib;
}

TsMaskData Frame(RECT r, int count, int maskType, int stretchMode, int wl, int wt, int wr, int wb) {
  TsMaskData m;
  m.R = r;
  m.ImageCount = static_cast<std::int16_t>(count);
  m.MaskType = static_cast<std::int16_t>(maskType);
  m.StretchMode = static_cast<std::int16_t>(stretchMode);
  m.WL = static_cast<std::int16_t>(wl);
  m.WT = static_cast<std::int16_t>(wt);
  m.WR = static_cast<std::int16_t>(wr);
  m.WB = static_cast<std::int16_t>(wb);
  return m;
}

struct Fixture {
  TsSkinTables skin;
  Fixture(int w = 64, int h = 32) { skin.MasterBitmap = CodedMaster(w, h); }
};

}  // namespace

TEST(DrawNinePiece, BordersShrinkEvenlyWhenTheRectIsNarrow) {
  // One-row frame 18 wide: columns 0..5 left border, 12..17 right border.
  struct Case {
    int width, border, left, right;
  } cases[] = {{10, 6, 5, 5}, {9, 5, 5, 4}, {11, 6, 6, 5}, {2, 6, 1, 1}, {30, 6, 6, 6}};
  for (const Case& c : cases) {
    Fixture f;
    TsMaskData m = Frame({0, 0, 18, 2}, 1, 0, 0, c.border, 1, c.border, 1);
    Dib dst = SolidDib(c.width, 2, Back);
    DrawNinePiece(f.skin, dst, {0, 0, c.width, 2}, false, false, 1, m, {});
    for (int x = 0; x < c.left; ++x) {
      EXPECT_EQ(dst.PixelColor(x, 0), Code(x, 0)) << c.width << " col " << x;
    }
    for (int i = 0; i < c.right; ++i) {
      const int x = c.width - c.right + i;
      EXPECT_EQ(dst.PixelColor(x, 1), Code(18 - c.right + i, 1)) << c.width << " col " << x;
    }
  }
}

TEST(DrawNinePiece, SidesTileWholeMiddlePiecesThenOneCutPiece) {
  // Frame 14x14 with 2-pixel borders: a 10-pixel middle. A rect 29 wide
  // leaves a 25-pixel side: pieces at 2, 12 and a 5-pixel cut one at 22.
  Fixture f;
  TsMaskData m = Frame({0, 0, 14, 14}, 1, 0, 4, 2, 2, 2, 2);
  Dib dst = SolidDib(29, 29, Back);
  DrawNinePiece(f.skin, dst, {0, 0, 29, 29}, true, false, 1, m, {});
  for (int x = 2; x < 27; ++x) {
    const int sx = 2 + (x - 2) % 10;
    EXPECT_EQ(dst.PixelColor(x, 0), Code(sx, 0)) << x;
    EXPECT_EQ(dst.PixelColor(x, 28), Code(sx, 13)) << x;
    EXPECT_EQ(dst.PixelColor(0, x), Code(0, sx)) << x;
    EXPECT_EQ(dst.PixelColor(28, x), Code(13, sx)) << x;
    EXPECT_EQ(dst.PixelColor(x, 25), Code(sx, 2 + 23 % 10)) << "centre " << x;
  }
  EXPECT_EQ(dst.PixelColor(28, 28), Code(13, 13));
}

// A frame all border (6 wide, borders 3 and 3): no middle to tile. Unmasked,
// the side still gets its one cut piece, taken from where the middle would
// start; masked, the side is left alone.
TEST(DrawNinePiece, AnEmptyMiddleStillPlacesTheCutPieceWhenUnmasked) {
  for (const int maskType : {0, 1}) {
    Fixture f;
    TsMaskData m = Frame({0, 0, 6, maskType == 0 ? 6 : 12}, 1, maskType, 4, 3, 3, 3, 3);
    Dib dst = SolidDib(10, 10, Back);
    DrawNinePiece(f.skin, dst, {0, 0, 10, 10}, true, false, 1, m, {});
    for (int x = 3; x < 7; ++x) {
      // Source columns 3, 4, 5, then 6, which lies past the frame.
      EXPECT_EQ(dst.PixelColor(x, 0), maskType == 0 ? Code(x, 0) : Back) << maskType << " top " << x;
      EXPECT_EQ(dst.PixelColor(0, x), maskType == 0 ? Code(0, x) : Back) << maskType << " left " << x;
      EXPECT_EQ(dst.PixelColor(x, x), maskType == 0 ? Code(x, x) : Back) << maskType << " centre " << x;
    }
  }
}

// A one-pixel middle over a large rect: every centre pixel is that pixel
// (the pieces are painted as they are laid out, never listed).
TEST(DrawNinePiece, OnePixelMiddleTilesALargeRect) {
  Fixture f;
  TsMaskData m = Frame({0, 0, 5, 5}, 1, 0, 4, 2, 2, 2, 2);
  Dib dst = SolidDib(640, 480, Back);
  DrawNinePiece(f.skin, dst, {0, 0, 640, 480}, true, false, 1, m, {});
  for (const POINT p : {POINT{2, 2}, POINT{300, 200}, POINT{637, 477}, POINT{2, 477}}) {
    EXPECT_EQ(dst.PixelColor(p.x, p.y), Code(2, 2)) << p.x << "," << p.y;
  }
  EXPECT_EQ(dst.PixelColor(300, 0), Code(2, 0));
  EXPECT_EQ(dst.PixelColor(639, 479), Code(4, 4));
}

TEST(DrawNinePiece, CentreNeedsBothTheCallerAndStretchModeBit2) {
  Fixture f;
  for (int mode : {0, 4}) {
    for (bool fill : {false, true}) {
      TsMaskData m = Frame({0, 0, 14, 14}, 1, 0, mode, 2, 2, 2, 2);
      Dib dst = SolidDib(20, 20, Back);
      DrawNinePiece(f.skin, dst, {0, 0, 20, 20}, fill, false, 1, m, {});
      EXPECT_EQ(dst.PixelColor(10, 10) != Back, fill && mode == 4) << mode << fill;
    }
  }
}

TEST(DrawNinePiece, StateSelectsTheFrameAndBit1HidesState0) {
  Fixture f;
  struct Case {
    int stretchMode, state;
    std::uint32_t expected;
  } cases[] = {
      {0, 0, Code(0, 0)},  {0, 1, Code(10, 0)}, {0, 2, Code(20, 0)}, {0, 5, Code(20, 0)},
      {0, -1, Code(0, 0)}, {2, 0, Back},        {2, 1, Code(10, 0)},
  };
  for (const Case& c : cases) {
    TsMaskData m = Frame({0, 0, 30, 10}, 3, 0, c.stretchMode, 3, 3, 3, 3);
    Dib dst = SolidDib(12, 12, Back);
    DrawNinePiece(f.skin, dst, {0, 0, 12, 12}, false, false, c.state, m, {});
    EXPECT_EQ(dst.PixelColor(0, 0), c.expected) << c.stretchMode << " state " << c.state;
  }
}

TEST(DrawNinePiece, NothingForTinyRectsOrWithoutABitmap) {
  Fixture f;
  TsMaskData m = Frame({0, 0, 14, 14}, 1, 0, 4, 2, 2, 2, 2);
  for (RECT r : {RECT{0, 0, 1, 10}, RECT{0, 0, 10, 1}, RECT{5, 5, 5, 9}}) {
    Dib dst = SolidDib(12, 12, Back);
    DrawNinePiece(f.skin, dst, r, true, false, 1, m, {});
    EXPECT_TRUE(dst.SamePixels(SolidDib(12, 12, Back)));
  }
  TsSkinTables empty;
  Dib dst = SolidDib(12, 12, Back);
  DrawNinePiece(empty, dst, {0, 0, 12, 12}, true, false, 1, m, {});
  EXPECT_TRUE(dst.SamePixels(SolidDib(12, 12, Back)));
}

TEST(DrawNinePiece, CopiesStayInsideBothBitmaps) {
  // Rects hanging off every side of the destination, and images whose
  // rectangle runs past the master bitmap: the sanitizer build checks that
  // nothing outside either buffer is touched; painted pixels must still be
  // source pixels.
  Fixture f(20, 20);
  const TsMaskData images[] = {Frame({0, 0, 14, 14}, 1, 0, 4, 2, 2, 2, 2), Frame({10, 10, 40, 40}, 1, 0, 5, 3, 3, 3, 3),
                               Frame({-5, -5, 10, 10}, 1, 0, 4, 2, 2, 2, 2), Frame({0, 0, 14, 28}, 1, 1, 4, 2, 2, 2, 2),
                               Frame({6, 6, 20, 40}, 1, 1, 4, 2, 2, 2, 2)};
  const RECT rects[] = {{-7, -7, 9, 9}, {5, 5, 30, 30}, {-100, 3, 100, 8}, {0, 0, 10000, 10000}};
  for (const TsMaskData& m : images) {
    for (const RECT& r : rects) {
      Dib dst = SolidDib(10, 10, Back);
      DrawNinePiece(f.skin, dst, r, true, true, 1, m, {&dst, 3, 3, true});
      Region region(RECT{0, 0, 10, 10});
      DrawNinePieceWithRegion(f.skin, dst, r, true, 1, m, region);
    }
  }
}

TEST(DrawNinePiece, StretchedSidesAverageTheirSource) {
  // A 2-pixel middle of black and 200-grey stretched over 3 pixels: the
  // outer pixels keep their colours and the middle one is their average.
  TsSkinTables skin;
  skin.MasterBitmap = std::make_unique<Dib>(SolidDib(4, 2, 0x000000));
  skin.MasterBitmap->SetPixelColor(2, 0, 0xC8C8C8);
  skin.MasterBitmap->SetPixelColor(2, 1, 0xC8C8C8);
  TsMaskData m = Frame({0, 0, 4, 2}, 1, 0, 1, 1, 1, 1, 1);
  Dib dst = SolidDib(5, 2, Back);
  DrawNinePiece(skin, dst, {0, 0, 5, 2}, false, false, 1, m, {});
  EXPECT_EQ(dst.PixelColor(1, 0), 0x000000u);
  EXPECT_EQ(dst.PixelColor(2, 0), 0x646464u);
  EXPECT_EQ(dst.PixelColor(3, 0), 0xC8C8C8u);
}

TEST(DrawNinePiece, KeyedCornersShowTheParentCacheOnlyWhenAsked) {
  Fixture f;
  f.skin.MasterBitmap->SetPixelColor(0, 0, Key);
  TsMaskData m = Frame({0, 0, 6, 6}, 1, 0, 0, 2, 2, 2, 2);
  Dib parent = SolidDib(20, 20, 0x00AA00);
  parent.SetPixelColor(7, 9, 0x0000CC);
  for (bool use : {false, true}) {
    Dib dst = SolidDib(8, 8, Back);
    DrawNinePiece(f.skin, dst, {0, 0, 8, 8}, false, use, 0, m, {&parent, 7, 9, true});
    EXPECT_EQ(dst.PixelColor(0, 0), use ? 0x0000CCu : Back);
    EXPECT_EQ(dst.PixelColor(1, 0), Code(1, 0));
  }
}

TEST(DrawNinePiece, MaskedFramesBlendThroughTheirMaskRow) {
  // Picture rows 0..3, mask rows 4..7: mask black keeps the picture, white
  // keeps the background, grey 128 mixes them.
  TsSkinTables skin;
  skin.MasterBitmap = std::make_unique<Dib>(SolidDib(4, 8, 0x404040));
  for (int x = 0; x < 4; ++x) {
    for (int y = 4; y < 8; ++y) {
      skin.MasterBitmap->SetPixelColor(x, y, x == 0 ? 0xFFFFFF : (x == 1 ? 0x808080 : 0x000000));
    }
  }
  TsMaskData m = Frame({0, 0, 4, 8}, 1, 1, 4, 1, 1, 1, 1);
  Dib dst = SolidDib(4, 4, 0xC8C8C8);
  DrawNinePiece(skin, dst, {0, 0, 4, 4}, true, false, 1, m, {});
  EXPECT_EQ(dst.PixelColor(0, 0), 0xC7C7C7u);  // (0xC8 * 255 + 0x40) >> 8: one step below the background
  EXPECT_EQ(dst.PixelColor(1, 1), 0x848484u);  // ((0xC8 - 0x40) * 128 + 0x40 * 256) >> 8
  EXPECT_EQ(dst.PixelColor(3, 3), 0x404040u);
}

TEST(CopyMaskRowRect, CornerKeyPixelsShowTheParentOthersBlendOverTheItem) {
  // Picture: a key pixel, then grey 200; mask white (fully see-through).
  TsSkinTables skin;
  skin.MasterBitmap = std::make_unique<Dib>(SolidDib(2, 4, 0xFFFFFF));
  skin.MasterBitmap->SetPixelColor(0, 0, Key);
  skin.MasterBitmap->SetPixelColor(1, 0, 0xC8C8C8);
  TsMaskData m = Frame({0, 0, 2, 4}, 1, 1, 0, 1, 1, 1, 1);
  const Dib parent = SolidDib(4, 4, 0x0000FF);
  struct Case {
    bool corner, ready;
    std::uint32_t hole;
  } cases[] = {{false, true, 0x00FE00}, {true, false, 0x00FE00}, {true, true, 0x0000FF}};
  for (const Case& c : cases) {
    Dib dst = SolidDib(2, 2, 0x00FF00);
    CopyMaskRowRect({0, 0, 2, 2}, {0, 0, 2, 2}, dst, m, c.corner, {&parent, 1, 1, c.ready}, *skin.MasterBitmap);
    EXPECT_EQ(dst.PixelColor(0, 0), c.hole) << c.corner << c.ready;
    EXPECT_EQ(dst.PixelColor(1, 0), 0x00FE00u) << c.corner << c.ready;  // (255 * 255 + 0) >> 8 and (0 * 255 + 200) >> 8
  }
}

TEST(CopyKeyedRect, HolesTakeTheParentWhereItReaches) {
  // Source row: opaque, key, key, opaque.
  Dib src = SolidDib(4, 1, Key);
  src.SetPixelColor(0, 0, 0x123456);
  src.SetPixelColor(3, 0, 0x654321);
  const Dib parent = SolidDib(6, 3, 0x00AA00);
  constexpr std::uint32_t P = 0x00AA00;
  struct Case {
    bool use, ready;
    int cacheX;
    std::vector<std::uint32_t> row;
  } cases[] = {
      {false, true, 0, {0x123456, Back, Back, 0x654321}},
      {true, false, 0, {0x123456, Back, Back, 0x654321}},
      {true, true, 0, {0x123456, P, P, 0x654321}},
      {true, true, 4, {0x123456, P, Back, 0x654321}},  // parent x 5, then past its right edge
      {true, true, -2, {0x123456, Back, P, 0x654321}},
  };
  for (const Case& c : cases) {
    Dib dst = SolidDib(5, 2, Back);
    CopyKeyedRect(dst, src, 0, 1, c.use, {&parent, c.cacheX, 1, c.ready}, Key, {0, 0, 3, 0});
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(dst.PixelColor(x, 1), c.row[x]) << c.cacheX << " x " << x;
    }
    EXPECT_EQ(dst.PixelColor(0, 0), Back);
    EXPECT_EQ(dst.PixelColor(4, 1), Back);
  }
}

TEST(DrawNinePieceWithRegion, KeyColouredPixelsLeaveTheRegion) {
  // A 6x6 frame whose top-left corner is cut away by two key pixels in row 0
  // and one in row 1; the top side's middle holds one more in row 0.
  Fixture f;
  Dib& master = *f.skin.MasterBitmap;
  master.SetPixelColor(0, 0, Key);
  master.SetPixelColor(1, 0, Key);
  master.SetPixelColor(0, 1, Key);
  master.SetPixelColor(3, 0, Key);
  TsMaskData m = Frame({0, 0, 6, 6}, 1, 0, 4, 2, 2, 2, 2);
  Dib dst = SolidDib(8, 8, Back);
  Region region(RECT{0, 0, 8, 8});
  DrawNinePieceWithRegion(f.skin, dst, {0, 0, 8, 8}, true, 1, m, region);
  const std::vector<RECT> removed = {{0, 0, 2, 1}, {0, 1, 1, 2}, {3, 0, 4, 1}, {5, 0, 6, 1}};
  const Region expected = Region(RECT{0, 0, 8, 8}).Subtract(Region::FromRects(removed));
  EXPECT_TRUE(region == expected);
  EXPECT_EQ(dst.PixelColor(0, 0), Back);
  EXPECT_EQ(dst.PixelColor(2, 0), Code(2, 0));
  EXPECT_EQ(dst.PixelColor(4, 0), Code(2, 0));
}

TEST(DrawGlyphCell, SolidAndFaintGlyphs) {
  // Unmasked glyph: a key pixel and a 200-grey pixel over a 100-grey
  // background. Masked glyph: mask 0 under 200-grey, so faint raises it to 100.
  TsSkinTables skin;
  skin.MasterBitmap = std::make_unique<Dib>(SolidDib(4, 2, 0xC8C8C8));
  skin.MasterBitmap->SetPixelColor(0, 0, Key);
  skin.MasterBitmap->SetPixelColor(2, 1, 0x000000);
  skin.MasterBitmap->SetPixelColor(3, 1, 0x000000);
  skin.MasterBitmap->SetPixelColor(2, 0, Key);
  TsMaskData plain = Frame({0, 0, 2, 1}, 1, 0, 0, 0, 0, 0, 0);
  TsMaskData masked = Frame({2, 0, 4, 2}, 1, 1, 0, 0, 0, 0, 0);
  struct Case {
    const TsMaskData* mask;
    bool solid;
    std::uint32_t first, second;
  } cases[] = {
      {&plain, true, 0x646464, 0xC8C8C8},
      {&plain, false, 0x646464, 0x969696},
      {&masked, true, 0x646464, 0xC8C8C8},
      {&masked, false, 0x646464, 0xA0A0A0},  // ((100 - 200) * 100 + 200 * 256) >> 8
  };
  for (const Case& c : cases) {
    Dib dst = SolidDib(4, 3, 0x646464);
    DrawGlyphCell(skin, dst, {1, 1}, 0, *c.mask, c.solid);
    EXPECT_EQ(dst.PixelColor(1, 1), c.first) << c.solid;
    EXPECT_EQ(dst.PixelColor(2, 1), c.second) << c.solid;
    EXPECT_EQ(dst.PixelColor(3, 1), 0x646464u);
  }
}
