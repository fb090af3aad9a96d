/*
 * Checks RestoreNinePieceCorners on a 6x6 frame, with 2-pixel borders, whose four outermost corner
 * pixels carry the key colour. Parent cache pixels must come back only where those key holes land
 * on the destination, for both unmasked and masked frames. Nothing may change when the cache is
 * not ready or is the destination itself.
 */
#include <gtest/gtest.h>

#include "platform/Dib.h"
#include "skin/render/NinePiece.h"
#include "support/Bitmaps.h"

using testing_support::SolidDib;

namespace {

// Master pixels of this colour are the holes to refill from the parent.
constexpr std::uint32_t Key = 0xFF00FF;
constexpr std::uint32_t Frame = 0x0000C8;
constexpr std::uint32_t Item = 0xC80000;
constexpr std::uint32_t Parent = 0x00C800;

// A 6x6 frame with 2-pixel borders whose outermost corner pixels are holes.
struct FrameSkin {
  TsSkinTables tables;
  FrameSkin(int maskType = 0) {
    // A masked frame gets twice the rows, and its rect below covers them all.
    Dib master = SolidDib(6, 6 * (maskType + 1), Frame);
    for (POINT p : {POINT{0, 0}, POINT{5, 0}, POINT{0, 5}, POINT{5, 5}}) {
      master.SetPixelColor(p.x, p.y, Key);
    }
    tables.MasterBitmap = std::make_unique<Dib>(std::move(master));
    TsMaskData m;
    m.R = {0, 0, 6, 6 * (maskType + 1)};
    m.ImageCount = 1;
    m.MaskType = static_cast<std::int16_t>(maskType);
    m.WL = m.WT = m.WR = m.WB = 2;
    tables.Masks.push_back(std::move(m));
  }
};

TEST(RestoreNinePieceCorners, PutsTheParentBackUnderTheHolesOnly) {
  for (int maskType : {0, 1}) {
    FrameSkin skin(maskType);
    Dib dst = SolidDib(10, 8, Item);
    Dib parent = SolidDib(20, 20, Parent);
    // The cache offset (3,4) plus destination corner (9,7) gives parent pixel (12,11), so that
    // corner must show this colour rather than the plain parent.
    parent.SetPixelColor(3 + 9, 4 + 7, 0x123456);
    RestoreNinePieceCorners(skin.tables, dst, {0, 0, 10, 8}, skin.tables.Masks[0], CacheRef{&parent, 3, 4, true});
    EXPECT_EQ(dst.PixelColor(0, 0), Parent) << maskType;
    EXPECT_EQ(dst.PixelColor(9, 0), Parent);
    EXPECT_EQ(dst.PixelColor(0, 7), Parent);
    EXPECT_EQ(dst.PixelColor(9, 7), 0x123456u) << "the parent's pixel at the same place";
    EXPECT_EQ(dst.PixelColor(1, 0), Item);
    EXPECT_EQ(dst.PixelColor(1, 1), Item);
    // Only the outermost corner pixels are holes, so border and side pixels keep the item colour.
    EXPECT_EQ(dst.PixelColor(5, 0), Item) << "sides are left alone";
  }
}

TEST(RestoreNinePieceCorners, NeedsAReadyCacheOtherThanItself) {
  FrameSkin skin;
  Dib dst = SolidDib(10, 8, Item);
  Dib parent = SolidDib(20, 20, Parent);
  // A cache marked not ready is ignored.
  RestoreNinePieceCorners(skin.tables, dst, {0, 0, 10, 8}, skin.tables.Masks[0], CacheRef{&parent, 0, 0, false});
  // A cache that is the destination itself is ignored too, so (0,0) stays the item colour.
  RestoreNinePieceCorners(skin.tables, dst, {0, 0, 10, 8}, skin.tables.Masks[0], CacheRef{&dst, 0, 0, true});
  EXPECT_EQ(dst.PixelColor(0, 0), Item);
}

}  // namespace
