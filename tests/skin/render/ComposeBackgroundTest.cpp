#include <gtest/gtest.h>

#include <climits>

#include "platform/Dib.h"
#include "skin/data/GradientData.h"
#include "skin/render/ComposeBackground.h"
#include "skin/render/CompositionColours.h"
#include "support/Bitmaps.h"

using testing_support::SolidDib;

namespace {

constexpr std::uint32_t Back = 0x101010;
constexpr TColor NoCustom = 0xFF00FF;

// A skin of one section "ITEM" and a master bitmap whose left half is
// texture colour and right half frame material.
struct Skin {
  TsSkinTables tables;
  Skin() {
    TsGeneralData item;
    item.SectionName = "ITEM";
    item.Color = 0x640000;
    item.HotColor = 0x006400;
    tables.GeneralData.push_back(item);
    tables.MasterBitmap = std::make_unique<Dib>(SolidDib(40, 20, 0x0000C8));
  }
  TsGeneralData& Item() { return tables.GeneralData[0]; }
  int AddImage(const char* key, RECT r, int maskType, int stretchMode, int count = 1) {
    TsMaskData m;
    m.SectionName = "ITEM";
    m.PropertyName = key;
    m.R = r;
    m.ImageCount = static_cast<std::int16_t>(count);
    m.MaskType = static_cast<std::int16_t>(maskType);
    m.StretchMode = static_cast<std::int16_t>(stretchMode);
    m.ImgType = std::string_view(key).find("PATTERN") != std::string_view::npos ? itisaTexture : itisaBorder;
    m.WL = m.WT = m.WR = m.WB = 2;
    tables.Masks.push_back(std::move(m));
    return static_cast<int>(tables.Masks.size()) - 1;
  }
};

TsGradArray Solid(TColor c) { return {TsGradStage{c, c, 100, 0, 0}}; }

// One channel of dst * alpha + src * (255 - alpha), as the mixing rounds it.
int Mix(int dst, int src, int alpha) { return (dst * alpha + src * (255 - alpha) + 127) >> 8; }

std::uint32_t Rgb(int r, int g, int b) { return static_cast<std::uint32_t>(r | (g << 8) | (b << 16)); }

Dib Compose(Skin& skin, int state, const CacheRef& cache = {}, TColor custom = NoCustom, int texture = -1) {
  Dib dst = SolidDib(12, 8, Back);
  ComposeBackground(skin.tables, 0, "ITEM", cache, custom, texture, -1, dst, {0, 0}, {1, 1, 11, 7}, state);
  return dst;
}

}  // namespace

TEST(ComposeBackground, GradientShareKeepsItsPartAgainstTheColour) {
  Skin skin;
  skin.Item().GradientArray = Solid(0x0000C8);
  skin.Item().GradientPercent = 100;
  EXPECT_EQ(Compose(skin, 0).PixelColor(5, 5), 0x0000C8u);
  skin.Item().GradientPercent = 60;
  // 60 % of red 200 against 40 % of blue 100.
  EXPECT_EQ(Compose(skin, 0).PixelColor(5, 5), Rgb(120, 0, 40));
  EXPECT_EQ(Compose(skin, 0).PixelColor(0, 0), Back);
}

TEST(ComposeBackground, ImageAndGradientHalvesMixWithAlpha127) {
  Skin skin;
  skin.AddImage("PATTERN", {0, 0, 4, 4}, 0, 0);
  skin.Item().ImagePercent = 50;
  skin.Item().GradientPercent = 50;
  skin.Item().GradientArray = Solid(0xC80000);
  const Dib dst = Compose(skin, 0);
  EXPECT_EQ(dst.PixelColor(5, 5), Rgb(Mix(200, 0, 127), 0, Mix(0, 200, 127)));
  EXPECT_EQ(dst.PixelColor(10, 6), dst.PixelColor(5, 5));
}

TEST(ComposeBackground, TextureModeLeavesTheRestToTheColour) {
  // A mode-2 texture 4 high: one row of tiles at the top, the colour below.
  Skin skin;
  skin.AddImage("PATTERN", {0, 0, 4, 4}, 0, 2);
  skin.Item().ImagePercent = 100;
  const Dib dst = Compose(skin, 0);
  EXPECT_EQ(dst.PixelColor(10, 4), 0x0000C8u);
  EXPECT_EQ(dst.PixelColor(10, 5), 0x640000u);
}

// The image share counts even when the section has no texture: what the rect
// held before keeps that share against the colour (here the destination's
// own pixels; under a control, its parent's image).
TEST(ComposeBackground, AnImageShareWithoutATextureKeepsWhatWasThere) {
  Skin skin;  // no HOTPATTERN
  skin.Item().HotImagePercent = 100;
  EXPECT_EQ(Compose(skin, 1).PixelColor(10, 4), Back);
  skin.Item().HotImagePercent = 30;
  EXPECT_EQ(Compose(skin, 1).PixelColor(10, 4),
            Rgb(Mix(0x10, 0, 30 * 255 / 100), Mix(0x10, 0x64, 30 * 255 / 100), Mix(0x10, 0, 30 * 255 / 100)));
  skin.Item().HotImagePercent = 0;
  EXPECT_EQ(Compose(skin, 1).PixelColor(10, 4), 0x006400u);
}

TEST(ComposeBackground, TransparencyOverTheParentCache) {
  Skin skin;
  skin.Item().Transparency = 30;
  Dib parent = SolidDib(30, 30, 0x00AA00);
  parent.SetPixelColor(7, 9, 0xFFFFFF);  // under the rect's top-left: cache (4, 6) + offset (3, 3)
  const Dib ready = Compose(skin, 0, {&parent, 4, 6, true});
  Dib withOffset = SolidDib(12, 8, Back);
  ComposeBackground(skin.tables, 0, "ITEM", {&parent, 4, 6, true}, NoCustom, -1, -1, withOffset, {3, 3}, {1, 1, 11, 7},
                    0);
  // Alpha 76 keeps 30 % of the parent: (parent * 76 + own * 179 + 127) >> 8.
  EXPECT_EQ(ready.PixelColor(5, 5), Rgb(0, Mix(170, 0, 76), Mix(0, 100, 76)));
  EXPECT_EQ(withOffset.PixelColor(1, 1), Rgb(Mix(255, 0, 76), Mix(255, 0, 76), Mix(255, 100, 76)));
  EXPECT_EQ(withOffset.PixelColor(2, 1), ready.PixelColor(5, 5));
  // Without a ready cache the item is opaque.
  EXPECT_EQ(Compose(skin, 0, {&parent, 4, 6, false}).PixelColor(5, 5), 0x640000u);
}

TEST(ComposeBackground, FullTransparencyShowsOnlyTheParent) {
  Skin skin;
  skin.Item().Transparency = 100;
  skin.Item().GradientPercent = 100;
  skin.Item().GradientArray = Solid(0x0000C8);
  const Dib parent = SolidDib(30, 30, 0x00AA00);
  EXPECT_EQ(Compose(skin, 0, {&parent, 0, 0, true}).PixelColor(5, 5), 0x00AA00u);
  Dib self = SolidDib(12, 8, Back);
  ComposeBackground(skin.tables, 0, "ITEM", {&self, 0, 0, true}, NoCustom, -1, -1, self, {0, 0}, {1, 1, 11, 7}, 0);
  EXPECT_TRUE(self.SamePixels(SolidDib(12, 8, Back)));
}

TEST(ComposeBackground, ParentFillColourStandsInForAMissingParentImage) {
  Skin skin;
  skin.Item().Transparency = 30;
  CompositionColourCells().ParentFill = 0x445566;
  EXPECT_EQ(Compose(skin, 0).PixelColor(5, 5), 0x445566u);
  skin.Item().Transparency = 0;
  EXPECT_EQ(Compose(skin, 0).PixelColor(5, 5), 0x640000u);
  CompositionColourCells().Reset();
}

TEST(ComposeBackground, CustomColourReplacesEverything) {
  Skin skin;
  skin.AddImage("PATTERN", {0, 0, 4, 4}, 0, 0);
  skin.Item().ImagePercent = 50;
  skin.Item().GradientPercent = 50;
  skin.Item().GradientArray = Solid(0xC80000);
  skin.Item().Transparency = 50;
  const Dib parent = SolidDib(30, 30, 0x00AA00);
  const Dib dst = Compose(skin, 0, {&parent, 0, 0, true}, 0x123456);
  EXPECT_EQ(dst.PixelColor(1, 1), 0x123456u);
  EXPECT_EQ(dst.PixelColor(10, 6), 0x123456u);
}

TEST(ComposeBackground, MaskedDrawMode10TextureLiesOverTheNormalStateOnly) {
  // Picture rows 0..1 red, mask rows 2..3 black: the texture covers its tiles.
  Skin skin;
  Dib& master = *skin.tables.MasterBitmap;
  for (int x = 20; x < 24; ++x) {
    master.SetPixelColor(x, 2, 0);
    master.SetPixelColor(x, 3, 0);
  }
  const int texture = skin.AddImage("PATTERN", {20, 0, 24, 4}, 1, 10);
  skin.Item().HotColor = 0x640000;
  for (int state : {0, 1}) {
    const Dib dst = Compose(skin, state, {}, NoCustom, texture);
    EXPECT_EQ(dst.PixelColor(1, 1), state == 0 ? 0x0000C8u : 0x640000u) << state;
    EXPECT_EQ(dst.PixelColor(10, 6), 0x640000u) << state;  // the 2-pixel strip no whole tile fits
  }
}

TEST(ComposeBackground, NothingForInvalidSectionsOrRectsOutsideTheBitmap) {
  Skin skin;
  for (int section : {-1, 1}) {
    Dib dst = SolidDib(12, 8, Back);
    ComposeBackground(skin.tables, section, "ITEM", {}, NoCustom, -1, -1, dst, {0, 0}, {1, 1, 11, 7}, 0);
    ComposeSurfaceByIndex(skin.tables, section, "ITEM", {}, -1, -1, dst, {0, 0}, {1, 1, 11, 7}, 0, true);
    for (RECT outside : {RECT{5, 5, 5, 7}, RECT{-1, 0, 4, 4}, RECT{0, 0, 13, 8}, RECT{0, 0, 12, 100000}}) {
      ComposeSurfaceByIndex(skin.tables, 0, "ITEM", {}, -1, -1, dst, {0, 0}, outside, 0, true);
    }
    EXPECT_TRUE(dst.SamePixels(SolidDib(12, 8, Back)));
  }
}

TEST(ComposeSurfaceByIndex, FrameAndCornerImages) {
  // Frame: a 6x6 green state image per state; StretchMode 2 hides it in the
  // normal state. Corner: a 3x2 white glyph at the bottom right.
  Skin skin;
  Dib& master = *skin.tables.MasterBitmap;
  for (int y = 10; y < 20; ++y) {
    for (int x = 0; x < 12; ++x) {
      master.SetPixelColor(x, y, y < 16 ? 0x00C800 : 0xFFFFFF);
    }
  }
  skin.AddImage("BORDERSMASK", {0, 10, 12, 16}, 0, 2, 2);
  skin.AddImage("IMGBTMRIGHT", {0, 16, 3, 18}, 0, 0);
  for (int state : {0, 1}) {
    Dib dst = SolidDib(12, 8, Back);
    ComposeSurfaceByIndex(skin.tables, 0, "ITEM", {}, -1, -1, dst, {0, 0}, {1, 1, 11, 7}, state, false);
    EXPECT_EQ(dst.PixelColor(1, 1), state == 0 ? 0x640000u : 0x00C800u) << state;
    EXPECT_EQ(dst.PixelColor(5, 4), state == 0 ? 0x640000u : 0x006400u) << state;
    EXPECT_EQ(dst.PixelColor(8, 5), 0xFFFFFFu) << state;
    EXPECT_EQ(dst.PixelColor(7, 5), state == 0 ? 0x640000u : 0x00C800u) << state;
    EXPECT_EQ(dst.PixelColor(11, 7), Back) << state;
  }
}

// Whether a gradient share paints the gradient or the plain colour is decided
// by the text: a text without a complete stage paints nothing (the rect keeps
// what it held), only an empty text falls back to the colour.
TEST(ComposeBackground, AnEmptyGradientTextMeansTheColour) {
  struct Case {
    const char* text;
    std::uint32_t expected;
  } cases[] = {{"", 0x640000u}, {" ", Back}, {"1;2;3", Back}, {"200;200;100;0;0", 0x0000C8u}};
  for (const Case& c : cases) {
    Skin skin;
    skin.Item().GradientPercent = 100;
    skin.Item().GradientData = c.text;
    ParseGradientData(c.text, skin.Item().GradientArray);
    EXPECT_EQ(Compose(skin, 0).PixelColor(5, 5), c.expected) << "'" << c.text << "'";
  }
}

// A composition starts from clear colour cells: a parent colour left over
// from an earlier item does not stand in for this item's background.
TEST(ComposeSurfaceByIndex, StartsWithBothColourCellsReset) {
  Skin skin;
  skin.Item().Transparency = 50;
  CompositionColourCells().ParentFill = 0x00FF00;
  CompositionColourCells().Hole = 0x00FF00;
  Dib dst = SolidDib(12, 8, Back);
  ComposeSurfaceByIndex(skin.tables, 0, "ITEM", {}, -1, -1, dst, {0, 0}, {1, 1, 11, 7}, 0, false);
  EXPECT_EQ(dst.PixelColor(5, 5), 0x640000u);
  EXPECT_FALSE(CompositionColourCells().ParentFillSet());
}

// Values at the ends of int (as a hand-made record or an image rectangle in
// the "#" notation may hold them) paint inside the rect only, with shares
// taken as whole percents; the sanitizer build checks the arithmetic.
TEST(ComposeSurfaceByIndex, ExtremeValuesStayDefined) {
  Skin skin;
  TsGeneralData& item = skin.Item();
  item.ImagePercent = INT_MAX;
  item.GradientPercent = INT_MAX;
  item.Transparency = INT_MIN;
  item.HotImagePercent = INT_MIN;
  item.HotGradientPercent = INT_MAX;
  item.HotTransparency = INT_MAX;
  item.GradientArray = Solid(0xC80000);
  item.GradientData = "x";
  const RECT far{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  skin.AddImage("PATTERN", far, 0, 4);
  skin.AddImage("HOTPATTERN", far, 1, 10);
  skin.AddImage("BORDERSMASK", {INT_MAX - 3, 0, INT_MAX, 12}, 0, 5, 3);
  skin.AddImage("IMGTOPLEFT", far, 1, 0, 2);
  skin.AddImage("IMGBTMRIGHT", {-5, INT_MIN, 4, INT_MAX}, 0, 0, 3);
  Dib parent = SolidDib(30, 30, 0x00AA00);
  for (const int state : {0, 1}) {
    Dib dst = SolidDib(12, 8, Back);
    ComposeSurfaceByIndex(skin.tables, 0, "ITEM", {&parent, 2, 2, true}, -1, -1, dst, {0, 0}, {1, 1, 11, 7}, state,
                          true);
    EXPECT_EQ(dst.PixelColor(0, 0), Back) << state;
    EXPECT_EQ(dst.PixelColor(11, 7), Back) << state;
  }
}
