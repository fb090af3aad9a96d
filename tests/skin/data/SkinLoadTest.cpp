/*
 * Checks how skin tables are filled from a stored skin, from package bytes and from a folder, and
 * that the failed loads leave the tables empty. Packages are built in memory with the testing
 * helpers, and folders are written under the test output directory. A hue offset in the settings
 * shifts both the section colours and the master bitmap. Folder loads also refuse an Options.dat
 * that is a pipe, a directory, a device or larger than MaxOptionsSize.
 */
#include "skin/data/SkinLoad.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "framework/SysUtils.h"
#include "skin/data/SkinLookup.h"
#include "skin/data/TacWarningSink.h"
#include "support/Bitmaps.h"
#include "support/SkinFiles.h"

using testing_support::Bytes;
using testing_support::MakePackage;
using testing_support::ToBytes;

namespace {

// The text has two sections. GLOBALINFO names the master bitmap, and BUTTON has COLOR=255, which
// is 0x0000FF. The package and folder cases share this text.
const char* const Options =
    "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\n[BUTTON]\nCOLOR=255\nPATTERN=~0001~0001~0004~0004~01\n";

Bytes GoodPackage() {
  return MakePackage({{"Options.dat", ToBytes(Options)},
                      {"Master.bmp", testing_support::MakeBmp24(testing_support::SolidDib(8, 8, 0x0000FF))}});
}

// True only when no section, mask, pattern or master bitmap is left, which is the state a failed
// load must leave behind.
bool Empty(const TsSkinTables& skin) {
  return skin.GeneralData.empty() && skin.Masks.empty() && skin.Patterns.empty() && !skin.MasterBitmap;
}

}  // namespace

TEST(SkinLoad, PackageStoredAndFolderSkinsLoad) {
  TsSkinLoadSettings settings;
  // A hue offset of 120 turns 0x0000FF, in both the BUTTON colour and the master bitmap, into the
  // 0x00FF00 the checks below expect.
  settings.HueOffset = 120;
  TsStoredSkin stored;
  stored.Name = "Test";
  stored.Data = GoodPackage();
  TsSkinTables skin;
  LoadSkinFromStored(stored, settings, skin);
  // GLOBALINFO is entry 0 and BUTTON is entry 1.
  ASSERT_EQ(skin.GeneralData.size(), 2u);
  EXPECT_EQ(skin.GeneralData[1].Color, 0x00FF00);
  EXPECT_EQ(skin.MasterBitmap->PixelColor(3, 3), 0x00FF00u);
  EXPECT_EQ(skin.Masks.size(), 1u);
  // Tables read from stored bytes have no folder, so the skin path stays empty.
  EXPECT_EQ(skin.SkinData.SkinPath, "");

  const std::filesystem::path folder = std::filesystem::path(VX_TEST_OUTPUT_DIR) / "LoadFolder";
  std::filesystem::create_directories(folder);
  // Removing and recreating the folder leaves it empty, so files from an earlier run can't take
  // part.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  testing_support::WriteFileBytes((folder / "OPTIONS.DAT").string(), ToBytes(Options));  // any letter case
  testing_support::WriteFileBytes((folder / "Master.bmp").string(),
                                  testing_support::MakeBmp24(testing_support::SolidDib(8, 8, 0x0000FF)));
  // With default settings there is no hue offset, so the pixel keeps 0x0000FF.
  LoadSkinFromFolder(folder, {}, skin);
  EXPECT_EQ(skin.GeneralData.size(), 2u);
  ASSERT_TRUE(skin.MasterBitmap);
  EXPECT_EQ(skin.MasterBitmap->PixelColor(0, 0), 0x0000FFu);
  // The folder path is kept with a trailing separator.
  EXPECT_EQ(skin.SkinData.SkinPath, (folder / "").string());
}

TEST(SkinLoad, SkinsWithoutUsableOptionsEndWithNoSkin) {
  TsSkinTables skin;
  TsStoredSkin stored;
  stored.Data = GoodPackage();
  LoadSkinFromStored(stored, {}, skin);
  // The tables are filled first, so the emptiness checked after each failure shows that a failed
  // load clears earlier contents.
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
  // Changing the first byte breaks the package's magic.
  stored.Data[0] = 'X';
  EXPECT_THROW(LoadSkinFromStored(stored, {}, skin), ESkinError);
  EXPECT_EQ(WarningSink().Recorded().size(), 1u);
  EXPECT_TRUE(Empty(skin));

  // A broken stream, and an option that should be a number.
  stored.Data = GoodPackage();
  stored.Data[stored.Data.size() - 5] ^= 0xFF;
  EXPECT_THROW(LoadSkinFromStored(stored, {}, skin), ESkinError);
  stored.Data = MakePackage({{"Options.dat", ToBytes("[GLOBALINFO]\nSHADOW1BLUR=soft\n")}});
  // A value that is no number surfaces as EConvertError rather than ESkinError.
  EXPECT_THROW(LoadSkinFromStored(stored, {}, skin), EConvertError);
  EXPECT_TRUE(Empty(skin));

  // A folder that doesn't exist fails with ESkinError, like an unusable package.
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
  // The stored GeneralData and Images are used as given. PANEL becomes section 0, and the PANEL
  // and BORDERSMASK mask lookup gives 0.
  EXPECT_EQ(FindSectionIndex(skin, "PANEL"), 0);
  EXPECT_EQ(FindMaskIndex(skin, 0, "PANEL", "BORDERSMASK"), 0);
  ASSERT_TRUE(skin.MasterBitmap);
}

// An Options.dat that is no regular file of bounded size ends a folder load
// with ESkinError at once: it is never read, never waited on.
TEST(SkinLoad, FolderOptionsThatAreNoSmallRegularFileAreRefused) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(VX_TEST_OUTPUT_DIR) / "HostileFolders";
  fs::remove_all(root);
  const auto folder = [&](const char* name) {
    fs::create_directories(root / name);
    return root / name;
  };
  ASSERT_EQ(mkfifo((folder("Fifo") / "Options.dat").c_str(), 0600), 0);
  // The lowercase name options.dat is still picked up as the options file, so this directory is
  // refused as well.
  fs::create_directory(folder("Directory") / "options.dat");
  // A symlink to /dev/zero looks like a file of endless data.
  fs::create_symlink("/dev/zero", folder("Device") / "Options.dat");
  {
    std::ofstream huge(folder("Huge") / "Options.dat", std::ios::binary);
    huge << "[GLOBALINFO]\n";
  }
  fs::resize_file(root / "Huge" / "Options.dat", MaxOptionsSize + 1);  // sparse: takes no room
  for (const char* name : {"Fifo", "Directory", "Device", "Huge"}) {
    TsSkinTables skin;
    EXPECT_THROW(LoadSkinFromFolder(root / name, {}, skin), ESkinError) << name;
    EXPECT_TRUE(Empty(skin)) << name;
  }
  // A file of exactly MaxOptionsSize is still accepted. The header line gives GLOBALINFO, and the
  // zero bytes after it add no section.
  fs::resize_file(root / "Huge" / "Options.dat", MaxOptionsSize);
  TsSkinTables skin;
  LoadSkinFromFolder(root / "Huge", {}, skin);
  EXPECT_EQ(skin.GeneralData.size(), 1u);
  fs::remove_all(root);
}
