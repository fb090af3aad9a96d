/*
 * Tests PrepareIndexCache, which fills a SkinIndexCache with the section and image indexes that
 * painting asks for. Each skin is a package holding only Options.dat, loaded by
 * LoadSkinFromPackage; every cached entry is then compared with the matching look-up, with -1
 * wherever a section or image is absent. Preparing again with empty tables resets the cache, and a
 * section whose index grows too large is reported as -1.
 */
#include "skin/data/SkinIndexCache.h"

#include <gtest/gtest.h>

#include "skin/data/SkinLoad.h"
#include "skin/data/SkinLookup.h"
#include "support/SkinFiles.h"

namespace {

TsSkinTables Load(const std::string& options) {
  TacSkinConvertor reader;
  // Options.dat is the only file, so image references that need a bitmap find none.
  const auto package = testing_support::MakePackage({{"Options.dat", testing_support::ToBytes(options)}});
  reader.SetPackedData(package);
  EXPECT_TRUE(reader.UnpackSkin());
  TsSkinTables skin;
  // Loads with an empty string and a default-constructed third argument.
  LoadSkinFromPackage(reader, "", {}, skin);
  return skin;
}

TEST(SkinIndexCache, EachPartTakesItsSectionAndTheImagesPaintingAsksFor) {
  const TsSkinTables skin = Load(
      "[GLOBALINFO]\nBOXCHECKED=@0000@0000@0013@0013@1@0\n"
      "[SCROLLBTNTOP]\nBORDERSMASK=^0000^0000^0030^0010^0000^0000^0000^0000^1^0^0^0\n"
      "GLYPHMASK=@0000@0000@0010@0010@1@0\n"
      "[SCROLLBAR1H]\nPATTERN=~0000~0000~0004~0004~00\nGLYPHMASK=@0000@0000@0010@0010@1@0\n"
      "[SCROLLBTNLEFT]\nPARENTCLASS=SCROLLBTNTOP\n"
      "[COMBOBTN]\nPATTERN=@0000@0000@0004@0004@1@0\nHOTPATTERN=~0000~0000~0004~0004~00\n"
      "[COMBOBOX]\nGLYPHMASK=@0000@0000@0010@0010@1@0\n");
  SkinIndexCache cache;
  PrepareIndexCache(skin, cache);
  // GLOBALINFO is the first section, so its index is 0.
  EXPECT_EQ(cache.GlobalInfo, 0);
  EXPECT_EQ(cache.BoxChecked, FindMaskIndexByName(skin, "GLOBALINFO", "BOXCHECKED"));
  EXPECT_EQ(cache.BoxUnchecked, -1);
  EXPECT_EQ(cache.ScrollBtnTop.Section, FindSectionIndex(skin, "SCROLLBTNTOP"));
  EXPECT_EQ(cache.ScrollBtnTop.BordersMask, FindMaskIndexByName(skin, "SCROLLBTNTOP", "BORDERSMASK"));
  EXPECT_EQ(cache.ScrollBtnTop.GlyphMask, FindMaskIndexByName(skin, "SCROLLBTNTOP", "GLYPHMASK"));
  EXPECT_EQ(cache.ScrollBtnTop.Pattern, -1);
  // Inherited along PARENTCLASS, as every image look-up of a section is.
  EXPECT_EQ(cache.ScrollBtnLeft.GlyphMask, cache.ScrollBtnTop.GlyphMask);
  // A section absent from the options leaves both its section and its images at -1.
  EXPECT_EQ(cache.ScrollBtnBottom.Section, -1);
  EXPECT_EQ(cache.ScrollBtnBottom.BordersMask, -1);
  // Bars keep no glyph, even when their section names one.
  EXPECT_GE(cache.ScrollBar1H.Pattern, 0);
  EXPECT_EQ(cache.ScrollBar1H.GlyphMask, -1);
  // The combo button's patterns count only as textures.
  EXPECT_EQ(cache.ComboBtnPattern, -1);
  EXPECT_EQ(cache.ComboBtnHotPattern, FindMaskIndexByName(skin, "COMBOBTN", "HOTPATTERN"));
  EXPECT_EQ(cache.ComboBoxGlyphMask, FindMaskIndexByName(skin, "COMBOBOX", "GLYPHMASK"));
  EXPECT_EQ(cache.TabTop, -1);

  // Preparing again writes every entry afresh, so nothing from the previous skin is kept.
  PrepareIndexCache(TsSkinTables(), cache);
  EXPECT_EQ(cache.GlobalInfo, -1);
  EXPECT_EQ(cache.ScrollBtnTop.GlyphMask, -1);
  EXPECT_EQ(cache.ComboBtnHotPattern, -1);
}

TEST(SkinIndexCache, AnIndexBeyondSixteenBitsIsNoneRatherThanAnotherSection) {
  std::string options;
  // 40,000 empty sections come first, putting GLOBALINFO at index 40,000.
  for (int i = 0; i < 40000; ++i) {
    options += "[S" + std::to_string(i) + "]\n";
  }
  options += "[GLOBALINFO]\n";
  const TsSkinTables skin = Load(options);
  ASSERT_EQ(FindSectionIndex(skin, "GLOBALINFO"), 40000);
  SkinIndexCache cache;
  PrepareIndexCache(skin, cache);
  // The index 40,000 is expected to come back as -1 rather than as some other section's index.
  EXPECT_EQ(cache.GlobalInfo, -1);
}

}  // namespace
