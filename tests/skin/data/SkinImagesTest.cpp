/*
 * Tests the image loaders on skins built in memory: a package of Options.dat, generated bitmaps
 * and JPEGs is unpacked, its options parsed, and LoadMasks, LoadPatterns and LoadGeneralData run
 * in that order into one TsSkinTables. The tests then check the mask and pattern entries each
 * reference notation yields, which values are skipped and which end the load with an error,
 * look-ups along PARENTCLASS chains, state sizes and borders, hue rotation and the pixel budget.
 * Folder skins and stored skins go through the same two loaders with a different TsSkinSource.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/SysUtils.h"
#include "skin/data/SkinLoaders.h"
#include "skin/data/SkinLookup.h"
#include "support/Bitmaps.h"
#include "support/SkinFiles.h"
#include "support/SkinLoading.h"

using testing_support::Bytes;
using testing_support::MakeBmp24;
using testing_support::MakeJpeg;
using testing_support::MakePackage;
using testing_support::ReadFileBytes;
using testing_support::ToBytes;

namespace {

// COLORREF values with red in the low byte, so pure red is 0x0000FF.
constexpr std::uint32_t Red = 0x0000FF;
constexpr std::uint32_t Magenta = 0xFF00FF;
constexpr std::uint32_t Grey = 0x808080;

// A master bitmap whose top-left pixels are red, magenta and grey.
Dib Master() {
  // Marked pixels show whether recolouring touched red while leaving magenta and grey alone.
  Dib dib = testing_support::SolidDib(160, 120, 0x336699);
  dib.SetPixelColor(0, 0, Red);
  dib.SetPixelColor(1, 0, Magenta);
  dib.SetPixelColor(2, 0, Grey);
  return dib;
}

// Covers every reference notation, values that must yield no image, a section that inherits from
// BUTTON, and JPEG pictures on either side of the texture size limit.
const char* const Options =
    "[GLOBALINFO]\n"
    "MASTERBITMAP=MASTER.BMP\n"
    "BOXCHECKED=@0099@0096@0138@0109@3@0\n"
    "[BUTTON]\n"
    "BORDERSMASK=^0000^0000^0072^0048^0000^0000^0000^0000^3^1^5^0\n"
    "PATTERN=~0018~0054~0021~0060~10~1\n"
    "HOTPATTERN=~0000~0000~0045~0042~00\n"
    "GLYPHMASK=!BUTTONHUGE.BMP!3!1!0\n"
    "[PANEL]\n"
    "BORDERSMASK=^0000^0000^0072^0048^0000^0000^0000^0000^3^1^5^5\n"
    "Old=#1 (0,0,72,48) (3,1,2,4)\n"
    "pattern=#1 (10 10 20 20) (1,0)\n"
    "FRAME=!BUTTONHUGE.BMP!3!1!0!1!2!3!4\n"
    "TEX=!TEX32.BMP!1!0!1\n"
    "plainImage=BUTTONHUGE.BMP\n"
    "MISSING=!NOPE.BMP!3!1!0\n"
    "BROKEN=!BROKEN.BMP!3!1!0\n"
    "BADTYPE=!BUTTONHUGE.BMP!3!1!7\n"
    "NOTBMP=!BUTTONHUGE.PNG!3!1!0\n"
    "NUMBER=12\n"
    "GRADIENTDATA=1;2;3;0;0\n"
    "EMPTY=\n"
    "[CHILD]\n"
    "PARENTCLASS=BUTTON\n"
    "[SKY]\n"
    "BIG=BIG.JPG\n"
    "SMALL=small.jpeg\n"
    "GONE=GONE.JPG\n";

// The file names differ in letter case from the names Options.dat uses, yet the images load, so
// lookups in a package ignore case; Big.jpg has 300 * 300 = 90,000 pixels and Small.jpeg 299 * 300
// = 89,700.
Bytes SkinPackage(const std::string& options = Options) {
  return MakePackage({{"Options.dat", ToBytes(options)},
                      {"Master.bmp", MakeBmp24(Master())},
                      {"ButtonHuge.bmp", MakeBmp24(testing_support::SolidDib(72, 48, 0x204060))},
                      {"Tex32.bmp", ReadFileBytes(std::string(VX_TEST_DATA_DIR) + "/bmp/rgb32.bmp")},
                      {"Broken.bmp", ToBytes("BM not really")},
                      {"Big.jpg", MakeJpeg(testing_support::SolidDib(300, 300, Red))},
                      {"Small.jpeg", MakeJpeg(testing_support::SolidDib(299, 300, Red))}});
}

// Unpacks a package and runs the three loaders on it, as the skin manager does.
struct LoadedSkin {
  TacSkinConvertor Reader;
  TacIniFile Ini;
  TacIniFile Common;
  TsSkinTables Skin;

  // LoadGeneralData runs last and alone takes hue and saturation; the hue test sees the master
  // bitmap and own textures, which the earlier loaders fill, recoloured.
  explicit LoadedSkin(const Bytes& package, const std::string& common = "", int hue = 0, int saturation = 0) {
    Reader.SetPackedData(package);
    Reader.UnpackSkin();
    Ini = TacIniFile(std::string(Reader.Options->begin(), Reader.Options->end()));
    Common = TacIniFile(common);
    TsSkinSource source;
    source.Options = &Ini;
    source.Package = &Reader;
    source.CommonSections = &Common;
    LoadMasks(source, Skin);
    LoadPatterns(source, Skin);
    LoadGeneralData(source, hue, saturation, Skin);
  }

  // A missing mask records a failure, and at() then throws on the index -1 instead of reading past
  // the table.
  const TsMaskData& Mask(const char* section, const char* key) const {
    const int i = FindMaskIndexByName(Skin, section, key);
    EXPECT_GE(i, 0) << section << " " << key;
    return Skin.Masks.at(static_cast<std::size_t>(i));
  }
};

void ExpectBorders(const TsMaskData& m, int wl, int wt, int wr, int wb, const char* what) {
  EXPECT_EQ(m.WL, wl) << what;
  EXPECT_EQ(m.WT, wt) << what;
  EXPECT_EQ(m.WR, wr) << what;
  EXPECT_EQ(m.WB, wb) << what;
}

}  // namespace

TEST(SkinImages, EveryReferenceKindMakesItsImage) {
  const LoadedSkin l(SkinPackage());
  ASSERT_TRUE(l.Skin.MasterBitmap);
  EXPECT_EQ(l.Skin.MasterBitmap->BitsPerPixel(), 24);
  EXPECT_EQ(l.Skin.MasterBitmap->PixelColor(1, 0), Magenta);
  // The master bitmap is kept apart and gets no mask entry.
  EXPECT_EQ(FindMaskIndexByName(l.Skin, "GLOBALINFO", "MASTERBITMAP"), -1);

  const TsMaskData& box = l.Mask("GLOBALINFO", "BOXCHECKED");
  // A cut from the master bitmap has no bitmap of its own.
  EXPECT_EQ(box.R, (RECT{99, 96, 138, 109}));
  EXPECT_EQ(box.ImageCount, 3);
  EXPECT_EQ(box.MaskType, 0);
  EXPECT_EQ(box.ImgType, itisaGlyph);
  EXPECT_FALSE(box.Bmp);

  const TsMaskData& frame = l.Mask("BUTTON", "BORDERSMASK");
  EXPECT_EQ(frame.ImgType, itisaBorder);
  EXPECT_EQ(frame.StretchMode, 5);
  EXPECT_EQ(frame.MaskType, 1);
  // With no border width given, each border is a third of one 24 by 24 state: 8.
  ExpectBorders(frame, 8, 8, 8, 8, "^ with border rule");
  ExpectBorders(l.Mask("PANEL", "BORDERSMASK"), 5, 5, 5, 5, "^ with W=5");

  const TsMaskData& pattern = l.Mask("BUTTON", "PATTERN");
  EXPECT_EQ(pattern.ImgType, itisaTexture);
  EXPECT_EQ(pattern.R, (RECT{18, 54, 21, 60}));
  EXPECT_EQ(pattern.StretchMode, 10);
  EXPECT_EQ(pattern.MaskType, 1);
  EXPECT_EQ(pattern.ImageCount, 1);
  EXPECT_EQ(l.Mask("BUTTON", "HOTPATTERN").MaskType, 0);  // 23 characters: no mask field

  // Loads its own 72 by 48 bitmap from the package; the trailing 0 gives a border image.
  const TsMaskData& glyph = l.Mask("BUTTON", "GLYPHMASK");
  ASSERT_TRUE(glyph.Bmp);
  EXPECT_EQ(glyph.Bmp->BitsPerPixel(), 24);
  EXPECT_EQ(glyph.R, (RECT{0, 0, 72, 48}));
  EXPECT_EQ(glyph.StretchMode, 4);
  EXPECT_EQ(glyph.ImgType, itisaBorder);
  ExpectBorders(glyph, 8, 8, 8, 8, "! with border rule");
  // The four extra fields give the left, top, right and bottom borders directly.
  ExpectBorders(l.Mask("PANEL", "FRAME"), 1, 2, 3, 4, "! with border fields");
  const TsMaskData& tex = l.Mask("PANEL", "TEX");
  EXPECT_EQ(tex.ImgType, itisaTexture);
  EXPECT_EQ(tex.Bmp->BitsPerPixel(), 32);  // own textures keep their stored depth

  // The older notation and plain file names are filed under upper-cased names.
  EXPECT_EQ(FindMaskIndexByName(l.Skin, "PANEL", "Old"), -1);
  // In this notation every border takes the BorderWidth value.
  const TsMaskData& old = l.Mask("PANEL", "OLD");
  EXPECT_EQ(old.R, (RECT{0, 0, 72, 48}));
  EXPECT_EQ(old.BorderWidth, 2);
  EXPECT_EQ(old.StretchMode, 4);
  ExpectBorders(old, 2, 2, 2, 2, "# with W=2");
  const TsMaskData& oldPattern = l.Mask("PANEL", "PATTERN");
  EXPECT_EQ(oldPattern.ImgType, itisaTexture);
  EXPECT_EQ(oldPattern.StretchMode, 0);
  EXPECT_EQ(oldPattern.ImageCount, 1);
  // A bare file name gives three states with a mask row and, like the 72 by 48 frame, borders of
  // 8.
  const TsMaskData& plain = l.Mask("PANEL", "PLAINIMAGE");
  EXPECT_EQ(plain.ImageCount, 3);
  EXPECT_EQ(plain.MaskType, 1);
  ExpectBorders(plain, 8, 8, 8, 8, "plain file");

  // None of these values adds a mask, yet none stops the load: a missing file, an unreadable
  // bitmap, an unknown type, a non-BMP name, a number, a gradient list and an empty value.
  for (const char* key : {"MISSING", "BROKEN", "BADTYPE", "NOTBMP", "NUMBER", "GRADIENTDATA", "EMPTY"}) {
    EXPECT_EQ(FindMaskIndexByName(l.Skin, "PANEL", key), -1) << key;
  }

  // Pictures below 90,000 pixels are textures; larger ones stay pictures.
  ASSERT_EQ(l.Skin.Patterns.size(), 1u);
  EXPECT_EQ(l.Skin.Patterns[0].PropertyName, "BIG");
  EXPECT_EQ(l.Skin.Patterns[0].Img->Width(), 300);
  // SMALL, at 89,700 pixels, ends up as a texture mask instead of a picture.
  const TsMaskData& small = l.Mask("SKY", "SMALL");
  EXPECT_EQ(small.ImgType, itisaTexture);
  EXPECT_EQ(small.Bmp->Width(), 299);
  const int sky = FindSectionIndex(l.Skin, "SKY");
  EXPECT_EQ(FindPatternIndex(l.Skin, sky, "SKY", "BIG"), 0);
  // A picture whose file is missing is not added.
  EXPECT_EQ(FindPatternIndex(l.Skin, sky, "SKY", "GONE"), -1);
  for (const TsMaskData& m : l.Skin.Masks) {
    // Loading alone leaves every mask without a manager.
    EXPECT_EQ(m.Manager, nullptr);
  }
}

TEST(SkinImages, LookUpsFollowTheParentChain) {
  const LoadedSkin l(SkinPackage());
  const int child = FindSectionIndex(l.Skin, "CHILD");
  const int button = FindSectionIndex(l.Skin, "BUTTON");
  // CHILD has no masks of its own, so its look-up finds BUTTON's through PARENTCLASS.
  EXPECT_EQ(FindMaskIndex(l.Skin, child, "CHILD", "BORDERSMASK"), FindMaskIndexByName(l.Skin, "BUTTON", "BORDERSMASK"));
  // A look-up by name alone does not follow parents.
  EXPECT_EQ(FindMaskIndexByName(l.Skin, "CHILD", "BORDERSMASK"), -1);
  EXPECT_EQ(FindTextureIndex(l.Skin, child, "CHILD", "PATTERN"), FindMaskIndexByName(l.Skin, "BUTTON", "PATTERN"));
  // Texture look-ups skip masks of any other kind, such as this border.
  EXPECT_EQ(FindTextureIndex(l.Skin, button, "BUTTON", "BORDERSMASK"), -1);
  // A section index of -1 or an empty section name finds nothing.
  EXPECT_EQ(FindMaskIndex(l.Skin, -1, "BUTTON", "BORDERSMASK"), -1);
  EXPECT_EQ(FindMaskIndex(l.Skin, button, "", "BORDERSMASK"), -1);
  EXPECT_EQ(FindMaskIndexByName(l.Skin, "", "BORDERSMASK"), -1);
  // An index past the table finds the section's own images but no parent.
  EXPECT_EQ(FindMaskIndex(l.Skin, 999, "CHILD", "BORDERSMASK"), -1);
}

TEST(SkinImages, LookUpsEndOnParentLoops) {
  TsSkinTables skin;
  // A parent cycle of three sections with no matching image: the look-up has to stop and return
  // -1.
  for (const auto& [name, parent] : {std::pair{"A", "B"}, {"B", "C"}, {"C", "A"}}) {
    TsGeneralData g;
    g.SectionName = name;
    g.ParentClass = parent;
    skin.GeneralData.push_back(g);
  }
  // One unrelated mask, so the table is not empty.
  skin.Masks.emplace_back().SectionName = "Z";
  EXPECT_EQ(FindMaskIndex(skin, 0, "A", "X"), -1);
  // A parent that has images but no section record of its own is not searched.
  TsGeneralData orphan;
  orphan.SectionName = "ORPHAN";
  orphan.ParentClass = "GHOST";
  skin.GeneralData.push_back(orphan);
  TsMaskData& ghost = skin.Masks.emplace_back();
  ghost.SectionName = "GHOST";
  ghost.PropertyName = "X";
  // The GHOST mask sits at index 1 and can still be found by name.
  EXPECT_EQ(FindMaskIndexByName(skin, "GHOST", "X"), 1);
  // ORPHAN is GeneralData index 3.
  EXPECT_EQ(FindMaskIndex(skin, 3, "ORPHAN", "X"), -1);
  // Texture and pattern look-ups also end on the cycle.
  EXPECT_EQ(FindTextureIndex(skin, 1, "B", "X"), -1);
  EXPECT_EQ(FindPatternIndex(skin, 2, "C", "X"), -1);
}

TEST(SkinImages, StateSizesAndBorders) {
  const LoadedSkin l(SkinPackage());
  const int frame = FindMaskIndexByName(l.Skin, "BUTTON", "BORDERSMASK");
  const int glyph = FindMaskIndexByName(l.Skin, "BUTTON", "GLYPHMASK");
  const int box = FindMaskIndexByName(l.Skin, "GLOBALINFO", "BOXCHECKED");
  // The 72 by 48 frame holds three states across and, with its mask row, two rows down: 24 by 24.
  EXPECT_EQ(MaskStateSize(l.Skin, frame), (SIZE{24, 24}));
  EXPECT_EQ(MaskStateSize(l.Skin, glyph), (SIZE{24, 24}));
  // BOXCHECKED is 39 by 13 with three states and no mask row: 13 by 13.
  EXPECT_EQ(MaskStateSize(l.Skin, box), (SIZE{13, 13}));
  EXPECT_EQ(MaskStateSize(l.Skin, -1), (SIZE{0, 0}));
  // The glyph has no border widths: a third of one state's width and height.
  EXPECT_EQ(MaskBorderLeft(l.Skin, box), 39 / 9);
  EXPECT_EQ(MaskBorderRight(l.Skin, box), 39 / 9);
  EXPECT_EQ(MaskBorderTop(l.Skin, box), 13 / 3);
  EXPECT_EQ(MaskBorderBottom(l.Skin, box), 13 / 3);
  const int panelFrame = FindMaskIndexByName(l.Skin, "PANEL", "FRAME");
  EXPECT_EQ(MaskBorderLeft(l.Skin, panelFrame), 1);
  EXPECT_EQ(MaskBorderTop(l.Skin, panelFrame), 2);
  EXPECT_EQ(MaskBorderRight(l.Skin, panelFrame), 3);
  EXPECT_EQ(MaskBorderBottom(l.Skin, panelFrame), 4);
  // An index past the table gives a border of 0.
  EXPECT_EQ(MaskBorderLeft(l.Skin, 12345), 0);
  EXPECT_TRUE(ImageIndexValid(l.Skin, 0));
  EXPECT_FALSE(ImageIndexValid(l.Skin, static_cast<int>(l.Skin.Masks.size())));

  // A record with zero counts does not divide by zero.
  TsSkinTables odd;
  // An ImageCount of 0 and a MaskType of -1 make the state the whole 30 by 30 rectangle, so a
  // third gives borders of 10.
  TsMaskData& m = odd.Masks.emplace_back();
  m.R = {0, 0, 30, 30};
  m.MaskType = -1;
  EXPECT_EQ(MaskStateSize(odd, 0), (SIZE{30, 30}));
  EXPECT_EQ(MaskBorderLeft(odd, 0), 10);
  EXPECT_EQ(MaskBorderTop(odd, 0), 10);
}

TEST(SkinImages, MalformedNumbersEndTheLoadNamingTheKey) {
  // Each value has a non-digit or too few fields; unlike the skipped values above, these throw.
  for (const char* value :
       {"@0099@0096@0138@01x9@3@0", "@0099@0096", "^0030^0048^0102^0096^0000^0000^0000^0000^3^1^5",
        "~0018~0054~0021~0060~1x", "~0018~0054~0021~0060~10~x", "!BUTTONHUGE.BMP!3!1", "!BUTTONHUGE.BMP!3!1!0!1!2",
        "#1 (0,0,72) (3,1)", "#1 (0,0,72,48)", "#1 (0,a,72,48) (3,1)"}) {
    try {
      // The load throws from inside the constructor, so reaching the next line means no error was
      // raised.
      LoadedSkin l(SkinPackage(std::string("[SEC]\nKEY=") + value + "\n"));
      ADD_FAILURE() << value << ": no error";
    } catch (const EConvertError& e) {
      // The message names the section and key, so a bad line can be found in the options.
      EXPECT_NE(std::string(e.what()).find("[SEC] KEY"), std::string::npos) << e.what();
    }
  }
}

TEST(SkinImages, CommonSectionsAddOldNotationAndFileImagesOnly) {
  // Common sections add only old-notation cuts such as B, file images such as C, and pictures such
  // as D; the @ cut A and anything under GLOBALINFO are ignored.
  const std::string common =
      "[EXTRA]\nA=@0001@0001@0002@0002@1@0\nB=#1 (0,0,4,4) (1,0)\nC=BUTTONHUGE.BMP\nD=BIG.JPG\n"
      "[GLOBALINFO]\nE=BUTTONHUGE.BMP\n";
  const LoadedSkin l(SkinPackage(), common);
  EXPECT_EQ(FindMaskIndexByName(l.Skin, "EXTRA", "A"), -1);
  EXPECT_GE(FindMaskIndexByName(l.Skin, "EXTRA", "B"), 0);
  EXPECT_GE(FindMaskIndexByName(l.Skin, "EXTRA", "C"), 0);
  EXPECT_EQ(FindMaskIndexByName(l.Skin, "GLOBALINFO", "E"), -1);
  ASSERT_EQ(l.Skin.Patterns.size(), 2u);
  // D is added as a second picture after BIG.
  EXPECT_EQ(l.Skin.Patterns[1].SectionName, "EXTRA");

  // Without a master bitmap, references into it are not added.
  const LoadedSkin bare(SkinPackage("[X]\n"), common);
  EXPECT_FALSE(bare.Skin.MasterBitmap);
  // With no master bitmap the old-notation cut B is dropped, while the file image C still loads.
  EXPECT_EQ(FindMaskIndexByName(bare.Skin, "EXTRA", "B"), -1);
  EXPECT_GE(FindMaskIndexByName(bare.Skin, "EXTRA", "C"), 0);
}

// Names are relative to SkinPath even with a leading separator, never climb
// out of it, and every part of a path, folders included, is matched ignoring
// letter case: bitmaps and JPEG pictures alike.
TEST(SkinImages, FolderSkinsFindFilesIgnoringLetterCase) {
  const std::filesystem::path folder = std::filesystem::path(VX_TEST_OUTPUT_DIR) / "FolderSkin";
  // Starts from an empty folder, so files left over from an earlier run cannot be found.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "sub");
  std::filesystem::create_directories(folder / "Textures");
  testing_support::WriteFileBytes((folder / "master.bmp").string(), MakeBmp24(Master()));
  testing_support::WriteFileBytes((folder / "sub" / "Glyph.bmp").string(),
                                  MakeBmp24(testing_support::SolidDib(9, 6, Red)));
  testing_support::WriteFileBytes((folder / "Textures" / "Wood.Jpg").string(),
                                  MakeJpeg(testing_support::SolidDib(20, 10, Red)));
  // Placed just outside the skin folder, so J and K can show that names cannot climb out of it.
  testing_support::WriteFileBytes((folder.parent_path() / "outside.bmp").string(),
                                  MakeBmp24(testing_support::SolidDib(9, 6, Red)));
  const TacIniFile ini(
      "[GLOBALINFO]\nMASTERBITMAP=\\MASTER.BMP\n"
      "[B]\nG=!sub\\Glyph.bmp!3!1!2\nH=!NONE.BMP!3!1!2\nI=!/SUB/glyph.BMP!3!1!1\nPATTERN=textures\\wood.jpg\n"
      "J=!..\\outside.bmp!3!1!2\nK=!sub\\..\\..\\outside.bmp!3!1!2\n");
  TsSkinSource source;
  source.Options = &ini;
  // No package is set, so the loaders read files from SkinPath.
  source.SkinPath = folder.string() + "\\";
  TsSkinTables skin;
  LoadMasks(source, skin);
  LoadPatterns(source, skin);
  ASSERT_TRUE(skin.MasterBitmap);
  EXPECT_EQ(skin.MasterBitmap->Width(), 160);
  ASSERT_EQ(skin.Masks.size(), 3u);
  EXPECT_EQ(skin.Masks[0].Bmp->Width(), 9);
  EXPECT_EQ(skin.Masks[0].ImgType, itisaGlyph);
  EXPECT_EQ(skin.Masks[1].PropertyName, "I");
  EXPECT_EQ(skin.Masks[1].Bmp->Width(), 9);
  EXPECT_EQ(skin.Masks[2].PropertyName, "PATTERN");
  EXPECT_EQ(skin.Masks[2].Bmp->Width(), 20);
}

TEST(SkinImages, StoredSkinImagesAndPictures) {
  TsStoredSkin stored;
  stored.MasterBitmap = std::make_unique<Dib>(Master());
  TsSkinImage& own = stored.Images.emplace_back();
  own.Image = std::make_unique<Dib>(testing_support::SolidDib(30, 12, Red));
  own.Name = "own";
  own.SectionName = "button";
  own.PropertyName = "bordersmask";
  // ImageCount 0 on an own image means three states with a mask row.
  own.ImageCount = 0;  // means three states with a mask row
  TsSkinImage& cut = stored.Images.emplace_back();
  cut.SectionName = "PANEL";
  cut.PropertyName = "PATTERN";
  cut.Left = 1;
  cut.Top = 2;
  cut.Right = 31;
  cut.Bottom = 20;
  cut.ImageCount = 1;
  cut.StretchMode = 7;
  // The item's border type and StretchMode 7 are both overridden for a pattern.
  cut.ImgType = itisaBorder;  // a pattern is a texture whatever the item says
  cut.BorderWidth = 3;
  TsSkinPattern& picture = stored.Patterns.emplace_back();
  picture.Image = std::make_unique<Dib>(400, 300);
  picture.SectionName = "Sky";
  picture.PropertyName = "Big";

  TsSkinSource source;
  source.Stored = &stored;
  TsSkinTables skin;
  LoadMasks(source, skin);
  LoadPatterns(source, skin);
  ASSERT_TRUE(skin.MasterBitmap);
  EXPECT_EQ(skin.MasterBitmap->PixelColor(0, 0), Red);
  ASSERT_EQ(skin.Masks.size(), 2u);
  const TsMaskData& a = skin.Masks[0];
  EXPECT_EQ(a.SectionName, "BUTTON");
  EXPECT_EQ(a.PropertyName, "BORDERSMASK");
  // An own image's rectangle is the whole 30 by 12 image.
  EXPECT_EQ(a.R, (RECT{0, 0, 30, 12}));
  EXPECT_EQ(a.ImageCount, 3);
  EXPECT_EQ(a.MaskType, 1);
  // One state is 10 by 6, so the borders are a third of each: 10 / 3 = 3 and 6 / 3 = 2.
  ExpectBorders(a, 3, 2, 3, 2, "stored own image");
  const TsMaskData& b = skin.Masks[1];
  EXPECT_FALSE(b.Bmp);
  EXPECT_EQ(b.R, (RECT{1, 2, 31, 20}));
  EXPECT_EQ(b.ImgType, itisaTexture);
  EXPECT_EQ(b.StretchMode, 0);
  // A cut image's borders all take its BorderWidth of 3.
  ExpectBorders(b, 3, 3, 3, 3, "stored cut image");
  ASSERT_EQ(skin.Patterns.size(), 1u);
  // Section and property names from a stored skin are upper-cased like the others.
  EXPECT_EQ(skin.Patterns[0].SectionName, "SKY");
}

TEST(SkinImages, HueOffsetRotatesColoursButKeepsMagentaAndGrey) {
  struct Case {
    int hue;
    std::uint32_t red;
  };
  // A hue of 120 turns red into green and -120 turns it into blue; 480 acts like 120.
  for (const Case c : {Case{120, 0x00FF00}, Case{-120, 0xFF0000}, Case{480, 0x00FF00}}) {
    // COLOR=255 is red; TCLEFT=-1 must survive, and the negative HOTCOLOR is a system colour.
    const LoadedSkin l(SkinPackage(std::string(Options) + "[COLOURS]\nCOLOR=255\nTCLEFT=-1\nHOTCOLOR=-16777201\n"
                                                          "GRADIENTDATA=255;255;100;0;0\n"),
                       "", c.hue);
    const Dib& master = *l.Skin.MasterBitmap;
    EXPECT_EQ(master.PixelColor(0, 0), c.red) << c.hue;
    EXPECT_EQ(master.PixelColor(1, 0), Magenta) << c.hue;
    EXPECT_EQ(master.PixelColor(2, 0), Grey) << c.hue;
    const TsGeneralData& g = l.Skin.GeneralData[static_cast<std::size_t>(FindSectionIndex(l.Skin, "COLOURS"))];
    EXPECT_EQ(static_cast<std::uint32_t>(g.Color), c.red) << c.hue;
    EXPECT_EQ(static_cast<std::uint32_t>(g.GradientArray[0].Color1), c.red) << c.hue;
    EXPECT_EQ(g.FontColor.Left, -1) << c.hue;
    EXPECT_GE(g.HotColor, 0) << "a system colour is resolved before it is rotated";
    // Own bitmaps are recoloured too, 32-bit ones after becoming 24-bit.
    EXPECT_EQ(l.Mask("PANEL", "TEX").Bmp->BitsPerPixel(), 24);
    // Pictures are not: the large red one stays red.
    const std::uint32_t picture = l.Skin.Patterns[0].Img->PixelColor(150, 150);
    // JPEG loses some precision, so the check allows a little slack instead of demanding exact
    // red.
    EXPECT_GT(picture & 0xFF, 0xF0u) << std::hex << picture;
    EXPECT_LT((picture >> 8) & 0xFF, 0x10u) << std::hex << picture;
  }
}

TEST(SkinImages, ImagesBeyondThePixelLimitEndTheLoad) {
  TacSkinConvertor reader;
  const Bytes package = SkinPackage();
  reader.SetPackedData(package);
  ASSERT_TRUE(reader.UnpackSkin());
  const TacIniFile ini(std::string(reader.Options->begin(), reader.Options->end()));
  TsSkinSource source;
  source.Options = &ini;
  source.Package = &reader;
  TsSkinTables skin;
  // 19,200 pixels for the 160 by 120 master plus 3,456 for one 72 by 48 bitmap, which is not
  // enough for the package's bitmaps.
  source.MaxImagePixels = 160 * 120 + 72 * 48;  // the master and one frame image
  EXPECT_THROW(LoadMasks(source, skin), ESkinError);
  // 19,200 + 6 * 3,456 = 39,936 pixels lets LoadMasks finish, but the 90,000-pixel BIG picture
  // still goes over in LoadPatterns.
  source.MaxImagePixels = 160 * 120 + 6 * 72 * 48;  // every bitmap, but no picture
  LoadMasks(source, skin);
  EXPECT_THROW(LoadPatterns(source, skin), ESkinError);
}
