/*
 * Loads the built-in skin package through the real loader, then paints every image with the
 * painter its type selects and composes every section in both states onto canvases filled with
 * Sentinel. Changed counts the pixels that no longer hold Sentinel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BuiltinSkin.h"
#include "platform/Dib.h"
#include "skin/data/SkinLoad.h"
#include "skin/render/ComposeBackground.h"
#include "skin/render/DrawGlyphCell.h"
#include "skin/render/NinePiece.h"
#include "skin/render/TextureFill.h"
#include "support/Bitmaps.h"

using testing_support::SolidDib;

namespace {

// Fill colour of every canvas; a pixel counts as painted when it differs from this.
constexpr std::uint32_t Sentinel = 0x010203;

TsSkinTables LoadBuiltin() {
  TacSkinConvertor reader;
  reader.SetPackedData(BuiltinSkinPackage());
  // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
  EXPECT_TRUE(reader.UnpackSkin());
  TsSkinTables skin;
  LoadSkinFromPackage(reader, "", TsSkinLoadSettings{}, skin);
  return skin;
}

int Changed(const Dib& dib) {
  int n = 0;
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      n += dib.PixelColor(x, y) != Sentinel ? 1 : 0;
    }
  }
  return n;
}

}  // namespace

// Every image of the built-in skin paints something in every state through
// the painter its type calls for, and every section's composed look covers
// its whole rectangle in both states.
TEST(BuiltinSkinPainting, EveryImageAndSectionPaints) {
  const TsSkinTables skin = LoadBuiltin();
  ASSERT_FALSE(skin.Masks.empty());
  for (const TsMaskData& m : skin.Masks) {
    // At least 1, so an image count of 0 does not divide by zero; h drops the mask rows.
    const int count = std::max<int>(m.ImageCount, 1);
    const int w = RectWidth(m.R) / count;
    const int h = RectHeight(m.R) / (m.MaskType + 1);
    // A texture is painted once; other images once per state.
    for (int state = 0; state < (m.ImgType == itisaTexture ? 1 : count); ++state) {
      // Twice the state size, but at least 40x30 pixels.
      Dib dst = SolidDib(std::max(w * 2, 40), std::max(h * 2, 30), Sentinel);
      const RECT all{0, 0, dst.Width(), dst.Height()};
      if (m.ImgType == itisaGlyph) {
        DrawGlyphCell(skin, dst, {2, 2}, state, m, true);
      } else if (m.ImgType == itisaBorder) {
        DrawNinePiece(skin, dst, all, true, false, std::max(state, (m.StretchMode & 2) != 0 ? 1 : 0), m, {});
      } else if (m.MaskType >= 1) {
        FillRectWithMaskedTexture(skin, dst, all, {}, 0, m);
      } else {
        RECT rest = all;
        FillRectWithTexture(skin, dst, rest, m.Bmp.get(), m.StretchMode, m);
      }
      EXPECT_GT(Changed(dst), 0) << m.SectionName << " " << m.PropertyName << " state " << state;
    }
  }
  for (int section = 0; section < static_cast<int>(skin.GeneralData.size()); ++section) {
    for (int state : {0, 1}) {
      Dib dst = SolidDib(140, 44, Sentinel);
      ComposeSurfaceByIndex(skin, section, skin.GeneralData[section].SectionName, {}, -1, -1, dst, {0, 0},
                            {0, 0, 140, 44}, state, true);
      // Every one of the 140 * 44 pixels must change.
      EXPECT_EQ(Changed(dst), 140 * 44) << skin.GeneralData[section].SectionName << " state " << state;
    }
  }
}
