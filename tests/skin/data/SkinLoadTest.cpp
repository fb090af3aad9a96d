#include "skin/data/SkinLoad.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/SysUtils.h"
#include "skin/data/SkinLookup.h"
#include "skin/data/TacWarningSink.h"
#include "support/Bitmaps.h"
#include "support/SkinFiles.h"

using testing_support::Bytes;
using testing_support::MakePackage;
using testing_support::ToBytes;

namespace {

const char* const Options =
    "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\n[BUTTON]\nCOLOR=255\nPATTERN=~0001~0001~0004~0004~01\n";

Bytes GoodPackage() {
  return MakePackage({{"Options.dat", ToBytes(Options)},
                      {"Master.bmp", testing_support::MakeBmp24(testing_support::SolidDib(8, 8, 0x0000FF))}});
}

bool Empty(const TsSkinTables& skin) {
  return skin.GeneralData.empty() && skin.Masks.empty() && skin.Patterns.empty() && !skin.MasterBitmap;
}

}  // namespace

TEST(SkinLoad, PackageStoredAndFolderSkinsLoad) {
  TsSkinLoadSettings settings;
  settings.HueOffset = 120;
  TsStoredSkin stored;
  stored.Name = "Test";
  stored.Data = GoodPackage();
  TsSkinTables skin;
  LoadSkinFromStored(stored, settings, skin);
  ASSERT_EQ(skin.GeneralData.size(), 2u);
  EXPECT_EQ(skin.GeneralData[1].Color, 0x00FF00);
  EXPECT_EQ(skin.MasterBitmap->PixelColor(3, 3), 0x00FF00u);
  EXPECT_EQ(skin.Masks.size(), 1u);
  EXPECT_EQ(skin.SkinData.SkinPath, "");

  const std::filesystem::path folder = std::filesystem::path(VX_TEST_OUTPUT_DIR) / "LoadFolder";
  std::filesystem::create_directories(folder);
  testing_support::WriteFileBytes((folder / "Options.dat").string(), ToBytes(Options));
  testing_support::WriteFileBytes((folder / "Master.bmp").string(),
                                  testing_support::MakeBmp24(testing_support::SolidDib(8, 8, 0x0000FF)));
  LoadSkinFromFolder(folder, {}, skin);
  EXPECT_EQ(skin.GeneralData.size(), 2u);
  ASSERT_TRUE(skin.MasterBitmap);
  EXPECT_EQ(skin.MasterBitmap->PixelColor(0, 0), 0x0000FFu);
  EXPECT_EQ(skin.SkinData.SkinPath, (folder / "").string());
}

TEST(SkinLoad, SkinsWithoutUsableOptionsEndWithNoSkin) {
  TsSkinTables skin;
  TsStoredSkin stored;
  stored.Data = GoodPackage();
  LoadSkinFromStored(stored, {}, skin);
  ASSERT_FALSE(Empty(skin));

  // A package without Options.dat, or without entries at all.
  for (const Bytes& package : {MakePackage({{"Master.bmp", Bytes(10, 1)}}), MakePackage({})}) {
    stored.Data = package;
    EXPECT_THROW(LoadSkinFromStored(stored, {}, skin), ESkinError);
    EXPECT_TRUE(Empty(skin));
  }

  // A wrong magic warns once and then ends the load.
  WarningSink().ClearRecorded();
  stored.Data = GoodPackage();
  stored.Data[0] = 'X';
  EXPECT_THROW(LoadSkinFromStored(stored, {}, skin), ESkinError);
  EXPECT_EQ(WarningSink().Recorded().size(), 1u);
  EXPECT_TRUE(Empty(skin));

  // A broken stream, and an option that should be a number.
  stored.Data = GoodPackage();
  stored.Data[stored.Data.size() - 5] ^= 0xFF;
  EXPECT_THROW(LoadSkinFromStored(stored, {}, skin), ESkinError);
  stored.Data = MakePackage({{"Options.dat", ToBytes("[GLOBALINFO]\nSHADOW1BLUR=soft\n")}});
  EXPECT_THROW(LoadSkinFromStored(stored, {}, skin), EConvertError);
  EXPECT_TRUE(Empty(skin));

  EXPECT_THROW(LoadSkinFromFolder(std::filesystem::path(VX_TEST_OUTPUT_DIR) / "NoSuchSkin", {}, skin), ESkinError);
}

TEST(SkinLoad, StoredSkinWithoutPackageReadsItsCollections) {
  TsStoredSkin stored;
  stored.Name = "Old";
  stored.MasterBitmap = std::make_unique<Dib>(testing_support::SolidDib(4, 4, 0x123456));
  stored.GeneralData.emplace_back().SectionName = "PANEL";
  TsSkinImage& image = stored.Images.emplace_back();
  image.SectionName = "PANEL";
  image.PropertyName = "BORDERSMASK";
  image.Right = 3;
  image.Bottom = 2;
  TsSkinTables skin;
  LoadSkinFromStored(stored, {}, skin);
  EXPECT_EQ(FindSectionIndex(skin, "PANEL"), 0);
  EXPECT_EQ(FindMaskIndex(skin, 0, "PANEL", "BORDERSMASK"), 0);
  ASSERT_TRUE(skin.MasterBitmap);
}
