/*
 * Tests how a skin's sections are read into TsGeneralData: defaults for keys not stated,
 * inheritance through PARENTCLASS chains including loops and a depth limit, clamping of percents,
 * parsing of booleans, colours and bevels, skin-wide GLOBALINFO values, sections replaced or added
 * by CommonSections, loading from a stored skin, and look-up by section name. Most tests load
 * through LoadGeneral from options text, with an optional second text for CommonSections. A few
 * build a TsSkinSource by hand to call the lower loaders in a chosen order, or to load from a
 * TsStoredSkin instead of text.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "framework/SysUtils.h"
#include "platform/SysColors.h"
#include "skin/data/SkinLookup.h"
#include "support/SkinLoading.h"

namespace {

// A missing section fails the expectation, and then .at throws because -1 turns into the largest
// size_t, so the test stops instead of reading outside the table.
const TsGeneralData& Section(const TsSkinTables& skin, const char* name) {
  const int index = FindSectionIndex(skin, name);
  EXPECT_GE(index, 0) << name;
  return skin.GeneralData.at(static_cast<std::size_t>(index));
}

}  // namespace

TEST(GeneralData, EmptySectionTakesEveryDefault) {
  const TsSkinTables skin = LoadGeneral("[PLAIN]\n");
  const TsGeneralData& g = Section(skin, "PLAIN");
  const TsGeneralData defaults;
  EXPECT_EQ(g.ParentClass, "");
  EXPECT_EQ(g.Color, 0xFFFFFF);
  EXPECT_EQ(g.Bevel, cbNone);
  EXPECT_EQ(g.FontColor.Color, 0);
  EXPECT_EQ(g.FontColor.Left, -1);
  EXPECT_EQ(g.FontColor.Bottom, -1);
  EXPECT_EQ(g.HotFontColor.Top, -1);
  EXPECT_EQ(g.ShadowBlur, 6);
  EXPECT_EQ(g.ShadowOffset, 3);
  EXPECT_EQ(g.ShadowTransparency, 50);
  EXPECT_FALSE(g.ShadowEnabled);
  // The default GradientData is a single space, while HotGradientData defaults to empty text.
  EXPECT_EQ(g.GradientData, " ");
  EXPECT_TRUE(g.GradientArray.empty());
  EXPECT_EQ(g.HotGradientData, "");
  EXPECT_EQ(g.FadingIntervalIn, 5);
  EXPECT_EQ(g.FadingIntervalOut, 5);
  EXPECT_EQ(g.FadingIterations, 5);
  EXPECT_EQ(g.HotColor, 0xFFFFFF);
  EXPECT_EQ(g.BorderColor2, 0);
  // With no GLOBALINFO section the skin-wide values keep their own defaults.
  EXPECT_EQ(skin.SkinData.Shadow1Blur, -1);
  EXPECT_EQ(skin.SkinData.Version, 0.0);
}

TEST(GeneralData, ValuesAreInheritedAlongTheParentChain) {
  // CHILD inherits through BUTTON from BASE, while ORPHAN names a parent that does not exist and
  // keeps every default.
  const TsSkinTables skin = LoadGeneral(
      "[GLOBALINFO]\nVERSION=5.41\n"
      "[BASE]\nCOLOR=111\nTCLEFT=5\nSHADOWCOLOR=77\nSHOWFOCUS=True\nGRADIENTDATA=1;2;50;0;0\nFADINGITERATIONS=9\n"
      "[BUTTON]\nPARENTCLASS=BASE\nHOTCOLOR=222\n"
      "[CHILD]\nPARENTCLASS=BUTTON\nTCLEFT=-1\nFADINGITERATIONS=abc\n"
      "[ORPHAN]\nPARENTCLASS=NOWHERE\n");
  const TsGeneralData& child = Section(skin, "CHILD");
  EXPECT_EQ(child.ParentClass, "BUTTON");
  EXPECT_EQ(child.Color, 111);           // from the grandparent
  EXPECT_EQ(child.HotColor, 222);        // from the parent
  EXPECT_EQ(child.FontColor.Left, 5);    // a stated -1 is absent
  EXPECT_EQ(child.FadingIterations, 9);  // so is text that is not an integer
  EXPECT_EQ(child.ShadowColor, 0);       // never inherited
  EXPECT_TRUE(child.ShowFocus);
  EXPECT_EQ(child.GradientData, "1;2;50;0;0");
  ASSERT_EQ(child.GradientArray.size(), 1u);
  EXPECT_EQ(child.GradientArray[0].Color2, 2);
  EXPECT_EQ(Section(skin, "BASE").ShadowColor, 77);
  EXPECT_EQ(Section(skin, "ORPHAN").Color, 0xFFFFFF);
  EXPECT_EQ(skin.SkinData.Version, 5.41);
  // Sections keep the order of the text, so GLOBALINFO stays at index 0.
  EXPECT_EQ(skin.GeneralData[0].SectionName, "GLOBALINFO");
}

// Each key that inherits, stated only two levels up, reaches the grandchild;
// those that do not inherit leave the child at its default.
TEST(GeneralData, EveryInheritedKeyComesDownTheChainAndNoOtherDoes) {
  using Field = std::string (*)(const TsGeneralData&);
// Each macro makes a captureless lambda that turns a field back into the text it was stated as, so
// one comparison covers numbers, flags and strings; casting to long long lets enum fields such as
// Bevel print as numbers.
#define VX_NUMBER(expr) [](const TsGeneralData& g) { return std::to_string(static_cast<long long>(g.expr)); }
#define VX_FLAG(expr) [](const TsGeneralData& g) { return std::string(g.expr ? "TRUE" : "FALSE"); }
#define VX_TEXT(expr) [](const TsGeneralData& g) { return g.expr; }
  struct Case {
    const char* key;
    const char* value;  // as stated, and as the field reads back
    bool inherited;
    Field field;
  };
  // Each key is stated only on TOP, two PARENTCLASS steps above CHILD; SHADOWCOLOR is the one key
  // expected not to pass down.
  const Case cases[] = {
      {"COLOR", "101", true, VX_NUMBER(Color)},
      {"BEVEL", "2", true, VX_NUMBER(Bevel)},
      {"FONTCOLOR", "102", true, VX_NUMBER(FontColor.Color)},
      {"TCLEFT", "103", true, VX_NUMBER(FontColor.Left)},
      {"TCTOP", "104", true, VX_NUMBER(FontColor.Top)},
      {"TCRIGHT", "105", true, VX_NUMBER(FontColor.Right)},
      {"TCBOTTOM", "106", true, VX_NUMBER(FontColor.Bottom)},
      {"HOTFONTCOLOR", "107", true, VX_NUMBER(HotFontColor.Color)},
      {"HOTTCLEFT", "108", true, VX_NUMBER(HotFontColor.Left)},
      {"HOTTCTOP", "109", true, VX_NUMBER(HotFontColor.Top)},
      {"HOTTCRIGHT", "110", true, VX_NUMBER(HotFontColor.Right)},
      {"HOTTCBOTTOM", "111", true, VX_NUMBER(HotFontColor.Bottom)},
      {"RESERVEDBOOLEAN", "TRUE", true, VX_FLAG(ReservedBoolean)},
      {"SHADOWBLUR", "12", true, VX_NUMBER(ShadowBlur)},
      {"SHADOWENABLED", "TRUE", true, VX_FLAG(ShadowEnabled)},
      {"SHADOWOFFSET", "13", true, VX_NUMBER(ShadowOffset)},
      {"SHADOWTRANSPARENCY", "14", true, VX_NUMBER(ShadowTransparency)},
      {"TRANSPARENCY", "15", true, VX_NUMBER(Transparency)},
      {"GRADIENTPERCENT", "16", true, VX_NUMBER(GradientPercent)},
      {"GRADIENTDATA", "1;2;50;0;0", true, VX_TEXT(GradientData)},
      {"IMAGEPERCENT", "17", true, VX_NUMBER(ImagePercent)},
      {"SHOWFOCUS", "TRUE", true, VX_FLAG(ShowFocus)},
      {"FADINGENABLED", "TRUE", true, VX_FLAG(FadingEnabled)},
      {"FADINGINTERVALIN", "18", true, VX_NUMBER(FadingIntervalIn)},
      {"FADINGINTERVALOUT", "19", true, VX_NUMBER(FadingIntervalOut)},
      {"FADINGITERATIONS", "20", true, VX_NUMBER(FadingIterations)},
      {"HOTCOLOR", "121", true, VX_NUMBER(HotColor)},
      {"HOTTRANSPARENCY", "22", true, VX_NUMBER(HotTransparency)},
      {"HOTBEVEL", "3", true, VX_NUMBER(HotBevel)},
      {"HOTGRADIENTPERCENT", "23", true, VX_NUMBER(HotGradientPercent)},
      {"HOTGRADIENTDATA", "3;4;60;1;0", true, VX_TEXT(HotGradientData)},
      {"HOTIMAGEPERCENT", "24", true, VX_NUMBER(HotImagePercent)},
      {"BORDERCOLOR1", "125", true, VX_NUMBER(BorderColor1)},
      {"BORDERCOLOR2", "126", true, VX_NUMBER(BorderColor2)},
      {"SHADOWCOLOR", "127", false, VX_NUMBER(ShadowColor)},
  };
#undef VX_NUMBER
#undef VX_FLAG
#undef VX_TEXT
  const TsGeneralData defaults;
  for (const Case& c : cases) {
    // For COLOR this builds
    // "[TOP]\nCOLOR=101\n[MIDDLE]\nPARENTCLASS=TOP\n[CHILD]\nPARENTCLASS=MIDDLE\n".
    const TsSkinTables skin = LoadGeneral(std::string("[TOP]\n") + c.key + "=" + c.value +
                                          "\n[MIDDLE]\nPARENTCLASS=TOP\n[CHILD]\nPARENTCLASS=MIDDLE\n");
    EXPECT_EQ(c.field(Section(skin, "TOP")), c.value) << c.key;
    // A key that does not inherit must leave CHILD at the default object's value.
    EXPECT_EQ(c.field(Section(skin, "CHILD")), c.inherited ? c.value : c.field(defaults)) << c.key;
  }
}

TEST(GeneralData, ParentLoopsOfAnyLengthEnd) {
  // SELF is its own parent; A, B and C form a loop closed by the lowercase name "a", so parent
  // names match regardless of case. D joins the loop at B and collects a value from each of the
  // three sections.
  const TsSkinTables skin = LoadGeneral(
      "[SELF]\nPARENTCLASS=SELF\n"
      "[A]\nPARENTCLASS=B\nCOLOR=1\n"
      "[B]\nPARENTCLASS=C\nHOTCOLOR=2\n"
      "[C]\nPARENTCLASS=a\nBEVEL=3\n"  // back to A, by a name in other letter case
      "[D]\nPARENTCLASS=B\n");
  EXPECT_EQ(Section(skin, "SELF").Color, 0xFFFFFF);
  const TsGeneralData& d = Section(skin, "D");
  EXPECT_EQ(d.HotColor, 2);
  EXPECT_EQ(d.Bevel, cbRaisedHard);
  EXPECT_EQ(d.Color, 1);  // through C back to A
  // No section in the loop states FADINGITERATIONS, so D keeps the default 5 even after following
  // the whole loop.
  EXPECT_EQ(d.FadingIterations, 5);
  // C reaches B's HOTCOLOR only by going around the loop through A.
  EXPECT_EQ(Section(skin, "C").HotColor, 2);
}

// A chain longer than the depth limit: the value stated at its top reaches
// the sections up to MaxInheritanceDepth steps below and no further, in
// whichever order the sections are written. Images follow the same limit.
TEST(GeneralData, InheritanceStopsAtTheDepthLimit) {
  // Builds sections S0 to S(Length-1), each the child of the next, with only the top one stating
  // COLOR and a PATTERN; the text is written once bottom first and once top first.
  constexpr int Length = MaxInheritanceDepth + 50;
  for (const bool topFirst : {false, true}) {
    std::string text;
    for (int n = 0; n < Length; ++n) {
      const int i = topFirst ? Length - 1 - n : n;
      text += "[S" + std::to_string(i) + "]\n";
      text += i + 1 < Length ? "PARENTCLASS=S" + std::to_string(i + 1) + "\n"
                             : "COLOR=7\nPATTERN=~0000~0000~0004~0004~00\n";
    }
    // Masks and patterns are loaded from the same text before the general data, so the PATTERN
    // texture can be looked up per section afterwards.
    const TacIniFile ini(text);
    TsSkinSource source;
    source.Options = &ini;
    TsSkinTables skin;
    LoadMasks(source, skin);
    LoadGeneralData(source, 0, 0, skin);
    // Length is MaxInheritanceDepth + 50, so reached is 49: S49 is exactly MaxInheritanceDepth
    // steps below the top and inherits, while S48 is one step further and does not.
    const int reached = Length - 1 - MaxInheritanceDepth;  // the lowest section that still inherits
    // Checks the top, its direct child, both sides of the limit, and the bottom of the chain.
    for (const int i : {Length - 1, Length - 2, reached, reached - 1, 0}) {
      const std::string name = "S" + std::to_string(i);
      const int index = FindSectionIndex(skin, name);
      ASSERT_GE(index, 0) << name;
      const bool inherits = i >= reached;
      EXPECT_EQ(skin.GeneralData[static_cast<std::size_t>(index)].Color, inherits ? 7 : 0xFFFFFF) << name;
      EXPECT_EQ(FindTextureIndex(skin, index, name, "PATTERN") >= 0, inherits) << name;
    }
  }
}

// Shares and transparencies outside 0..100 load as the nearer end, from the
// options text, the CommonSections and a stored skin alike.
TEST(GeneralData, PercentsAreClampedToAWhole) {
  // Covers both ends of a 32-bit int, a hexadecimal value, and values just or far beyond 100.
  const TsSkinTables skin = LoadGeneral(
      "[X]\nTRANSPARENCY=2147483647\nIMAGEPERCENT=-2\nGRADIENTPERCENT=$7FFFFFFF\nHOTTRANSPARENCY=101\n"
      "HOTIMAGEPERCENT=-2147483648\nHOTGRADIENTPERCENT=100\nSHADOWTRANSPARENCY=250\n",
      "[Y]\nIMAGEPERCENT=999\n");
  const TsGeneralData& x = Section(skin, "X");
  EXPECT_EQ(x.Transparency, 100);
  EXPECT_EQ(x.ImagePercent, 0);
  EXPECT_EQ(x.GradientPercent, 100);
  EXPECT_EQ(x.HotTransparency, 100);
  EXPECT_EQ(x.HotImagePercent, 0);
  EXPECT_EQ(x.HotGradientPercent, 100);
  EXPECT_EQ(x.ShadowTransparency, 100);
  // Y comes from the CommonSections text and is clamped the same way, 999 to 100.
  EXPECT_EQ(Section(skin, "Y").ImagePercent, 100);

  // A stored skin goes through the same clamping: -7 loads as 0.
  TsStoredSkin stored;
  stored.GeneralData.emplace_back().GradientPercent = -7;
  TsSkinTables fromStored;
  TsSkinSource source;
  source.Stored = &stored;
  LoadGeneralData(source, 0, 0, fromStored);
  EXPECT_EQ(fromStored.GeneralData.at(0).GradientPercent, 0);
}

// TRUE and true read as true, while 1 and yes read as false.
TEST(GeneralData, BooleansColoursAndBevels) {
  const TsSkinTables skin = LoadGeneral(
      "[X]\nSHOWFOCUS=TRUE\nFADINGENABLED=1\nSHADOWENABLED=true\nRESERVEDBOOLEAN=yes\n"
      "COLOR=-16777201\nHOTCOLOR=-16777201\nFONTCOLOR=$FF\nBEVEL=7\nHOTBEVEL=4\n");
  const TsGeneralData& x = Section(skin, "X");
  EXPECT_TRUE(x.ShowFocus);
  EXPECT_FALSE(x.FadingEnabled);
  EXPECT_TRUE(x.ShadowEnabled);
  EXPECT_FALSE(x.ReservedBoolean);
  // COLOR is resolved to the current system colour, so the expectation asks GetSysColor rather
  // than using a fixed value.
  EXPECT_EQ(x.Color, static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(x.HotColor, -16777201);  // only COLOR resolves system colours
  EXPECT_EQ(x.FontColor.Color, 0xFF);
  EXPECT_EQ(x.Bevel, cbNone);  // out of range
  EXPECT_EQ(x.HotBevel, cbLoweredHard);
}

TEST(GeneralData, SectionLookUpIsExactAndDuplicatesReadTheFirst) {
  // Both BUTTON sections are kept as separate entries, and a name look-up returns the first.
  const TsSkinTables skin = LoadGeneral("[GLOBALINFO]\n[BUTTON]\nCOLOR=1\n[PANEL]\n[BUTTON]\nCOLOR=2\n");
  ASSERT_EQ(skin.GeneralData.size(), 4u);
  EXPECT_EQ(FindSectionIndex(skin, "GLOBALINFO"), 0);
  EXPECT_EQ(FindSectionIndex(skin, "BUTTON"), 1);
  // Section look-up is case-sensitive, unlike PARENTCLASS matching.
  EXPECT_EQ(FindSectionIndex(skin, "button"), -1);
  EXPECT_EQ(FindSectionIndex(skin, ""), -1);
  // The second BUTTON entry keeps its place at index 3, but its values are read from the first
  // BUTTON section, so COLOR is 1, not 2.
  EXPECT_EQ(skin.GeneralData[3].Color, 1);
  EXPECT_TRUE(SectionIndexValid(skin, 3));
  EXPECT_FALSE(SectionIndexValid(skin, 4));
  EXPECT_FALSE(SectionIndexValid(skin, -1));
  // Empty text gives an empty table, not a table with a default section.
  EXPECT_TRUE(LoadGeneral("").GeneralData.empty());
}

TEST(GeneralData, SkinWideValues) {
  const TsSkinTables skin = LoadGeneral(
      "[GLOBALINFO]\nVERSION=5.41\nAUTHOR=Me\nDESCRIPTION=Blue\nSHADOW1COLOR=$10\nSHADOW1OFFSET=1\n"
      "SHADOW1BLUR=4\nSHADOW1TRANSPARENCY=30\nBISPACE=2\nBORDERCOLOR=0x20\n");
  const TsSkinData& d = skin.SkinData;
  EXPECT_EQ(d.Author, "Me");
  EXPECT_EQ(d.Description, "Blue");
  EXPECT_EQ(d.Shadow1Color, 16);
  EXPECT_EQ(d.Shadow1Offset, 1);
  EXPECT_EQ(d.Shadow1Blur, 4);
  EXPECT_EQ(d.Shadow1Transparency, 30);
  EXPECT_EQ(d.TitleButtonSpacing, 2);
  // $10 and 0x20 both read as hexadecimal, 16 and 32.
  EXPECT_EQ(d.BorderColor, 32);
  // The strict reads take the framework's integer syntax, hexadecimal included.
  const TsSkinTables hex = LoadGeneral("[GLOBALINFO]\nSHADOW1OFFSET=$1F\nSHADOW1BLUR=0x10\nSHADOW1TRANSPARENCY=-$A\n");
  EXPECT_EQ(hex.SkinData.Shadow1Offset, 31);
  EXPECT_EQ(hex.SkinData.Shadow1Blur, 16);
  EXPECT_EQ(hex.SkinData.Shadow1Transparency, -10);
  // A non-number, a bare $, a bad hex digit, an empty value and 2147483648, one past the largest
  // int, must each throw rather than fall back to a default.
  for (const char* bad :
       {"SHADOW1OFFSET=x", "SHADOW1BLUR=$", "SHADOW1BLUR=$4G", "SHADOW1TRANSPARENCY=", "SHADOW1OFFSET=2147483648"}) {
    EXPECT_THROW(LoadGeneral(std::string("[GLOBALINFO]\n") + bad + "\n"), EConvertError) << bad;
  }
  EXPECT_THROW(LoadGeneral("[X]\nGRADIENTDATA=1;2;x;0;0\n"), EConvertError);
  // A comma in VERSION is not a number: Version stays 0 and nothing is thrown.
  EXPECT_EQ(LoadGeneral("[GLOBALINFO]\nVERSION=5,41\n").SkinData.Version, 0.0);
}

TEST(GeneralData, VersionUsesADotWhateverTheLocale) {
  // A comma as decimal separator in the C++ global locale, and in the C locale when one is installed.
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // Installs a comma decimal point in the C++ global locale and keeps the previous one to restore.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
  const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
  // Tries a few comma locales for the C library; if none is installed, only the C++ locale is
  // changed.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      break;
    }
  }
  const double version = LoadGeneral("[GLOBALINFO]\nVERSION=5.41\n").SkinData.Version;
  // Both locales are restored before the expectation, so a failure cannot leave the process locale
  // changed for later tests.
  std::setlocale(LC_NUMERIC, previousC.c_str());
  std::locale::global(previous);
  EXPECT_EQ(version, 5.41);
}

TEST(GeneralData, CommonSectionsReplaceOrAddWithTheirOwnParent) {
  // PANEL from CommonSections replaces the options' PANEL at the same index and takes its parent
  // from there; EXTRA has no match and is added at the end.
  const TsSkinTables skin = LoadGeneral(
      "[BUTTON]\nCOLOR=1\nHOTCOLOR=2\nSHADOWCOLOR=3\nSHOWFOCUS=TRUE\n[PANEL]\nCOLOR=4\nHOTCOLOR=5\n",
      "[PANEL]\nPARENTCLASS=button\nCOLOR=-1\nFADINGITERATIONS=8\n[EXTRA]\nTRANSPARENCY=40\nGRADIENTDATA=1;2;3;0;0\n");
  ASSERT_EQ(skin.GeneralData.size(), 3u);
  const TsGeneralData& panel = skin.GeneralData[1];
  EXPECT_EQ(panel.SectionName, "PANEL");
  EXPECT_EQ(panel.ParentClass, "button");
  EXPECT_EQ(panel.Color, 1);  // -1 is not stated: the common parent's value, not the replaced one
  EXPECT_EQ(panel.HotColor, 2);
  EXPECT_EQ(panel.ShadowColor, 3);
  EXPECT_TRUE(panel.ShowFocus);
  EXPECT_EQ(panel.FadingIterations, 8);
  const TsGeneralData& extra = skin.GeneralData[2];
  EXPECT_EQ(extra.SectionName, "EXTRA");
  EXPECT_EQ(extra.Transparency, 40);
  EXPECT_EQ(extra.Color, 0xFFFFFF);
  // GRADIENTDATA stated in CommonSections is parsed into stages just as in the options text.
  EXPECT_EQ(extra.GradientArray.size(), 1u);
}

TEST(GeneralData, StoredSkinWithoutPackage) {
  TsStoredSkin stored;
  stored.Version = 2.5;
  stored.Author = "A";
  stored.Shadow1Blur = 7;
  TsSkinGeneral& item = stored.GeneralData.emplace_back();
  item.SectionName = "BUTTON";
  item.ParentClass = "BASE";
  item.Color = -16777201;  // copied as it is: no system-colour resolution
  item.Bevel = 2;
  item.FadingIterations = 20;
  // FontColor is stored as five space-separated numbers; the extra spaces are skipped, giving
  // Color 1 through Bottom 5.
  item.FontColor = " 1 2  3 4 5 ";
  item.HotFontColor = "1 2 3";
  item.HotGradientData = "1;2;3;1;0";
  TsSkinTables skin;
  TsSkinSource source;
  source.Stored = &stored;
  LoadGeneralData(source, 0, 0, skin);
  EXPECT_EQ(skin.SkinData.Version, 2.5);
  EXPECT_EQ(skin.SkinData.Author, "A");
  EXPECT_EQ(skin.SkinData.Shadow1Blur, 7);
  EXPECT_EQ(skin.SkinData.BorderColor, 0xFF00FF);
  ASSERT_EQ(skin.GeneralData.size(), 1u);
  const TsGeneralData& g = skin.GeneralData[0];
  EXPECT_EQ(g.ParentClass, "BASE");
  EXPECT_EQ(g.Color, -16777201);
  // The stored bevel number 2 reads as cbLoweredSoft.
  EXPECT_EQ(g.Bevel, cbLoweredSoft);
  EXPECT_EQ(g.FadingIterations, 20);
  EXPECT_EQ(g.FontColor.Color, 1);
  EXPECT_EQ(g.FontColor.Bottom, 5);
  EXPECT_EQ(g.HotFontColor.Color, 0);  // not five words: all five are 0
  EXPECT_EQ(g.HotFontColor.Left, 0);
  ASSERT_EQ(g.HotGradientArray.size(), 1u);
  EXPECT_EQ(g.HotGradientArray[0].Mode, 1);

  // Five words with one that is not a number throw, while a wrong word count only gives zeros.
  stored.GeneralData[0].FontColor = "1 2 x 4 5";
  EXPECT_THROW(LoadGeneralData(source, 0, 0, skin), EConvertError);
}

TEST(GeneralData, GlobalInfoColours) {
  // GlobalInfoHotColor resolves a system colour, unlike a section's HotColor.
  const TsSkinTables skin = LoadGeneral("[GLOBALINFO]\nCOLOR=1\nFONTCOLOR=2\nHOTCOLOR=-16777211\n");
  EXPECT_EQ(GlobalInfoColor(skin), 1u);
  EXPECT_EQ(GlobalInfoFontColor(skin), 2u);
  EXPECT_EQ(GlobalInfoHotColor(skin), GetSysColor(COLOR_WINDOW));
  // Without a GLOBALINFO section, each accessor returns its fixed fallback: the button-face
  // colour, 0xFF00FF, and the window colour.
  const TsSkinTables none = LoadGeneral("[PANEL]\n");
  EXPECT_EQ(GlobalInfoColor(none), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GlobalInfoFontColor(none), 0xFF00FFu);
  EXPECT_EQ(GlobalInfoHotColor(none), GetSysColor(COLOR_WINDOW));
}

// Look-ups go through the loaders' hashed index, and still answer right for
// tables changed after the load.
TEST(GeneralData, LookUpsFollowTablesChangedAfterTheLoad) {
  TsSkinTables skin = LoadGeneral("[A]\n[B]\nPARENTCLASS=A\n[A]\n");
  EXPECT_EQ(FindSectionIndex(skin, "A"), 0);
  EXPECT_EQ(FindSectionIndex(skin, "B"), 1);
  EXPECT_EQ(FindSectionIndex(skin, "C"), -1);
  // After the rename, "A" is still found at 2, the duplicate, which shows that results are checked
  // against the table rather than taken from the index alone.
  skin.GeneralData[0].SectionName = "Z";  // renamed in place: the index no longer fits that entry
  EXPECT_EQ(FindSectionIndex(skin, "A"), 2);
  skin.Index.Rebuild(skin.GeneralData, skin.Masks, skin.Patterns);  // new names are known once rebuilt
  EXPECT_EQ(FindSectionIndex(skin, "Z"), 0);
  skin.GeneralData.emplace_back().SectionName = "C";  // added: the sizes no longer match
  EXPECT_EQ(FindSectionIndex(skin, "C"), 3);
  // A mask added after the load is found too, although the index never saw it.
  skin.Masks.emplace_back().SectionName = "B";
  skin.Masks.back().PropertyName = "BORDERSMASK";
  EXPECT_EQ(FindMaskIndexByName(skin, "B", "BORDERSMASK"), 0);
}
