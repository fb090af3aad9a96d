/*
 * Checks that the skin package built into the program unpacks into the same files found in
 * VX_BUILTIN_SKIN_DIR and then loads into usable skin tables. The entry count in the package
 * header is 3, covering Options.dat, which the reader keeps in Options, and the two images kept in
 * Files. After loading, the expected sections and masks must be found, and every mask rectangle
 * must be non-empty and lie inside the bitmap it refers to.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "BuiltinSkin.h"
#include "skin/data/SkinLoad.h"
#include "skin/data/SkinLookup.h"
#include "skin/data/TacSkinConvertor.h"

namespace {

// Copies 4 bytes with memcpy, so an unaligned position is fine; the bytes are read in host order
// and nothing checks that pos + 4 is within the span.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t pos) {
  std::uint32_t v = 0;
  std::memcpy(&v, bytes.data() + pos, 4);
  return v;
}

// The name of a package's first entry; the reader keeps the order of the
// others in Files.
std::string FirstEntryName(std::span<const std::uint8_t> package) {
  // The first entry's name length sits at offset 8 and its characters follow from offset 12, with
  // no terminator.
  const std::uint32_t length = ReadU32(package, 8);
  return {reinterpret_cast<const char*>(package.data() + 12), length};
}

}  // namespace

TEST(BuiltinSkin, PackageUnpacksIntoTheGeneratedFilesAndLoads) {
  const std::span<const std::uint8_t> package = BuiltinSkinPackage();
  TacSkinConvertor reader;
  reader.SetPackedData(package);
  ASSERT_TRUE(reader.UnpackSkin());
  // Reading must stop at the very end of the package: no bytes left over after the last entry.
  EXPECT_EQ(reader.PackedPosition(), package.size());
  EXPECT_EQ(ReadU32(package, 4), 3u);
  EXPECT_EQ(FirstEntryName(package), "Options.dat");
  ASSERT_EQ(reader.ImageFileCount, 2);
  ASSERT_EQ(reader.Files.size(), 2u);
  EXPECT_EQ(reader.Files[0].FileName, "ButtonHuge.bmp");
  EXPECT_EQ(reader.Files[1].FileName, "Master.bmp");

  const std::filesystem::path dir = VX_BUILTIN_SKIN_DIR;
  ASSERT_TRUE(reader.Options.has_value());
  EXPECT_EQ(reader.Options->size(), std::filesystem::file_size(dir / "Options.dat"));
  EXPECT_EQ(reader.Files[0].Data.size(), std::filesystem::file_size(dir / "ButtonHuge.bmp"));
  EXPECT_EQ(reader.Files[1].Data.size(), std::filesystem::file_size(dir / "Master.bmp"));

  TsSkinTables skin;
  LoadSkinFromPackage(reader, "", TsSkinLoadSettings{}, skin);
  ASSERT_TRUE(skin.MasterBitmap);
  for (const char* section :
       {"GLOBALINFO",    "FORM",          "FORMTITLE",     "TITLEBAR",       "MENULINE",     "MENUITEM",
        "MAINMENU",      "BUTTON",        "PANEL",         "GAUGE",          "PROGRESSH",    "EDIT",
        "GROUPBOX",      "CHECKBOX",      "RADIOBUTTON",   "DIALOG",         "SCROLLBAR1H",  "SCROLLBAR1V",
        "SCROLLSLIDERH", "SCROLLSLIDERV", "SCROLLBTNLEFT", "SCROLLBTNRIGHT", "SCROLLBTNTOP", "SCROLLBTNBOTTOM"}) {
    EXPECT_GE(FindSectionIndex(skin, section), 0) << section;
  }
  const int button = FindSectionIndex(skin, "BUTTON");
  EXPECT_GE(FindMaskIndex(skin, button, "BUTTON", "BORDERSMASK"), 0);
  EXPECT_GE(FindMaskIndexByName(skin, "GLOBALINFO", "BOXCHECKED"), 0);

  ASSERT_FALSE(skin.Masks.empty());
  for (const TsMaskData& m : skin.Masks) {
    // A mask with no bitmap of its own is cut from the master bitmap, so its bounds are checked
    // against that.
    const Dib& bitmap = m.Bmp ? *m.Bmp : *skin.MasterBitmap;
    const std::string name = m.SectionName + " " + m.PropertyName;
    EXPECT_GE(m.R.left, 0) << name;
    EXPECT_GE(m.R.top, 0) << name;
    EXPECT_LE(m.R.right, bitmap.Width()) << name;
    EXPECT_LE(m.R.bottom, bitmap.Height()) << name;
    EXPECT_FALSE(IsRectEmpty(m.R)) << name;
  }
}
