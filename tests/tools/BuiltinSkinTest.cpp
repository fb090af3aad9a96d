/*
 * Reads the embedded built-in skin back with the test's own package, options and 24-bit bitmap
 * readers and checks it without the engine's loader. It checks the file order, the required
 * sections and keys, the geometry of every image reference, key-coloured frame corners,
 * parent-class chains and the gradient format. The package is parsed once per suite into static
 * members that every test reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "BuiltinSkin.h"
#include "PackageReading.h"
#include "skin/data/GradientData.h"

namespace {

using namespace tools_test;

// The see-through colour: pixels of this value count as undrawn in the checks below.
constexpr std::uint32_t Key = 0xFF00FF;

std::string Upper(std::string s) {
  // The cast to unsigned char keeps std::toupper defined for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The embedded package, unpacked once for all tests.
class BuiltinSkinTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Entry 0 is the options text; entries 1 and 2 are bitmaps, stored under upper-case names so
    // that SourceOf can look them up from upper-cased references.
    package_ = new Package(ReadPackage(BuiltinSkinPackage()));
    const auto& e = package_->Entries;
    ASSERT_EQ(e.size(), 3u);
    options_ = new std::vector<Section>(ReadOptions(std::string(e[0].Data.begin(), e[0].Data.end())));
    images_ = new std::map<std::string, Bitmap>{{"BUTTONHUGE.BMP", ReadBmp24(e[1].Data)},
                                                {"MASTER.BMP", ReadBmp24(e[2].Data)}};
  }
  static void TearDownTestSuite() {
    delete package_;
    delete options_;
    delete images_;
  }

  // Returns the first section of that exact name and throws when there is none, which the
  // parent-class test relies on.
  static const Section& Get(const std::string& name) {
    for (const Section& s : *options_) {
      if (s.Name == name) {
        return s;
      }
    }
    throw std::runtime_error("no section " + name);
  }

  // The bitmap an image reference draws from: the master, or its own file.
  static const Bitmap& SourceOf(const ImageRef& r) {
    // A '!' reference names its own file; any other kind draws from the file GLOBALINFO's
    // MASTERBITMAP names, so that key must exist. at throws for an unknown name.
    const std::string name = r.Kind == '!' ? Upper(r.File) : *Get("GLOBALINFO").Find("MASTERBITMAP");
    return images_->at(name);
  }

  // The reference's rectangle; "!" images span their whole file.
  static ImageRef Resolved(const std::string& value) {
    // Only R and B are set, to the file's size; L and T keep their parsed values.
    ImageRef r = ParseImageRef(value);
    if (r.Kind == '!') {
      const Bitmap& b = SourceOf(r);
      r.R = b.Width;
      r.B = b.Height;
    }
    return r;
  }

  static Package* package_;
  static std::vector<Section>* options_;
  static std::map<std::string, Bitmap>* images_;
};

Package* BuiltinSkinTest::package_ = nullptr;
std::vector<Section>* BuiltinSkinTest::options_ = nullptr;
std::map<std::string, Bitmap>* BuiltinSkinTest::images_ = nullptr;

// Generator -> packer -> reader: the embedded package holds exactly the files
// the generator wrote, in the order the loader expects, and nothing after the
// last stream.
TEST_F(BuiltinSkinTest, PackageHoldsTheGeneratedFilesInOrder) {
  EXPECT_EQ(package_->Count, 3u);  // ImageFileCount 2
  const std::vector<std::string> names{"Options.dat", "ButtonHuge.bmp", "Master.bmp"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(package_->Entries[i].Name, names[i]);
    // The unpacked data of each entry must equal the file the generator wrote.
    EXPECT_EQ(package_->Entries[i].Data, ReadFile(std::string(VX_BUILTIN_SKIN_DIR) + "/" + names[i])) << names[i];
  }
  const std::span<const std::uint8_t> embedded = BuiltinSkinPackage();
  // Every embedded byte was consumed, so nothing follows the last stream.
  EXPECT_EQ(package_->BytesRead, embedded.size());
  const std::vector<std::uint8_t> packed = ReadFile(std::string(VX_BUILTIN_SKIN_DIR) + "/BluePlastic.asz");
  // The four-iterator std::equal also fails when the lengths differ.
  EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), packed.begin(), packed.end()));
}

TEST_F(BuiltinSkinTest, OptionsNameTheSectionsAndGlobalImagesTheEngineReads) {
  ASSERT_FALSE(options_->empty());
  EXPECT_EQ(options_->front().Name, "GLOBALINFO");
  const char* sections[] = {"GLOBALINFO",    "FORM",           "FORMTITLE",    "TITLEBAR",        "MENULINE",
                            "MENUITEM",      "MAINMENU",       "ICOLINE",      "EXTRALINE",       "DIVIDERV",
                            "BUTTON",        "PANEL",          "PANEL_LOW",    "GAUGE",           "PROGRESSH",
                            "PROGRESSV",     "EDIT",           "GROUPBOX",     "CHECKBOX",        "RADIOBUTTON",
                            "DIALOG",        "TOOLBAR",        "BAR",          "TRACKBAR",        "SCROLLBAR1H",
                            "SCROLLBAR1V",   "SCROLLBAR2H",    "SCROLLBAR2V",  "SCROLLSLIDERH",   "SCROLLSLIDERV",
                            "SCROLLBTNLEFT", "SCROLLBTNRIGHT", "SCROLLBTNTOP", "SCROLLBTNBOTTOM", "COMBOBOX",
                            "COMBOBTN",      "WEBBUTTON"};
  std::set<std::string> seen;
  for (const Section& s : *options_) {
    // insert returns false in second when the name is already present, which catches a duplicate
    // section.
    EXPECT_TRUE(seen.insert(s.Name).second) << "section twice: " << s.Name;
  }
  for (const char* name : sections) {
    EXPECT_TRUE(seen.count(name)) << name;
  }
  const Section& global = Get("GLOBALINFO");
  const char* globalImages[] = {
      "BICONCLOSE", "BICONMIN",     "BICONMAX",       "BICONNORM",   "BICONHELP",    "SICONCLOSE",     "SICONMIN",
      "SICONMAX",   "SICONHELP",    "TITLEBUTTON",    "GRIPIMAGE",   "CHECK",        "BOXCHECKED",     "BOXUNCHECKED",
      "BOXGRAYED",  "RADIOCHECKED", "RADIOUNCHECKED", "RADIOGRAYED", "SMALLCHECKED", "SMALLUNCHECKED", "SMALLGRAYED"};
  for (const char* key : globalImages) {
    const std::string* v = global.Find(key);
    ASSERT_NE(v, nullptr) << key;
    // Every global image must be a '@' reference.
    EXPECT_EQ(v->front(), '@') << key;
  }
  for (const char* key : {"VERSION", "MASTERBITMAP", "COLOR", "FONTCOLOR", "TCLEFT", "HOTCOLOR", "SHADOW1COLOR",
                          "SHADOW1OFFSET", "SHADOW1BLUR", "SHADOW1TRANSPARENCY", "BISPACE", "BORDERCOLOR"}) {
    EXPECT_NE(global.Find(key), nullptr) << key;
  }
  for (const char* section : {"SCROLLBTNLEFT", "SCROLLBTNRIGHT", "SCROLLBTNTOP", "SCROLLBTNBOTTOM"}) {
    EXPECT_NE(Get(section).Find("GLYPHMASK"), nullptr) << section;
  }
  EXPECT_NE(Get("TRACKBAR").Find("SLIDERCHANNEL"), nullptr);
}

// Values that the window, button and fade code is written against.
TEST_F(BuiltinSkinTest, KeyValuesTheWindowsDependOn) {
  const struct {
    const char* Section;
    const char* Key;
    const char* Value;
  } cases[] = {
      {"GLOBALINFO", "VERSION", "5.41"},    {"GLOBALINFO", "MASTERBITMAP", "MASTER.BMP"},
      {"GLOBALINFO", "SHADOW1OFFSET", "1"}, {"GLOBALINFO", "SHADOW1BLUR", "4"},
      {"FORM", "RESERVEDBOOLEAN", "TRUE"},  {"BUTTON", "BORDERSMASK", "!BUTTONHUGE.BMP!3!1!0"},
      {"BUTTON", "FADINGENABLED", "TRUE"},  {"BUTTON", "FADINGITERATIONS", "20"},
      {"BUTTON", "SHOWFOCUS", "TRUE"},
  };
  for (const auto& c : cases) {
    const std::string* v = Get(c.Section).Find(c.Key);
    ASSERT_NE(v, nullptr) << c.Section << " " << c.Key;
    EXPECT_EQ(*v, c.Value) << c.Section << " " << c.Key;
  }
  TsGradArray hot;
  // HOTGRADIENTDATA is dereferenced unchecked, so BUTTON must carry it.
  ParseGradientData(*Get("BUTTON").Find("HOTGRADIENTDATA"), hot);
  ASSERT_EQ(hot.size(), 3u);
  EXPECT_EQ(hot[0].Mode, 0);
}

// Every rectangle lies inside its bitmap and splits into whole state images
// (and a mask row of the same height); frame borders fit one state; mask
// rows are grey levels and keep key-coloured pictures fully see-through.
TEST_F(BuiltinSkinTest, EveryImageLiesInsideItsBitmapAndMatchesItsStates) {
  int checked = 0;
  for (const Section& s : *options_) {
    for (const auto& [key, value] : s.Keys) {
      if (!IsImageRef(value)) {
        continue;
      }
      SCOPED_TRACE(s.Name + " " + key + "=" + value);
      const ImageRef r = Resolved(value);
      const Bitmap& b = SourceOf(r);
      ++checked;
      // The edges are half-open: L < R and R <= the bitmap width, likewise T < B and B <= its
      // height.
      ASSERT_TRUE(r.L >= 0 && r.T >= 0 && r.L < r.R && r.T < r.B && r.R <= b.Width && r.B <= b.Height);
      ASSERT_GE(r.Count, 1);
      ASSERT_TRUE(r.Mask == 0 || r.Mask == 1);
      const int w = r.R - r.L, h = r.B - r.T;
      // States split the width evenly; a mask doubles the height, with the mask rows below the
      // pictures.
      ASSERT_EQ(w % r.Count, 0);
      ASSERT_EQ(h % (r.Mask + 1), 0);
      const int stateW = w / r.Count, stateH = h / (r.Mask + 1);
      if (r.Kind == '^') {
        int wl = r.Borders[0], wt = r.Borders[1], wr = r.Borders[2], wb = r.Borders[3];
        if (wl + wt + wr + wb == 0) {
          // Without explicit borders, every side is BorderWidth, or a third of a state: for w = 90
          // and Count 3, 90 / 9 = 10, so 10 + 10 fits the 30-pixel state.
          wl = wr = r.BorderWidth != 0 ? r.BorderWidth : w / (r.Count * 3);
          wt = wb = r.BorderWidth != 0 ? r.BorderWidth : h / ((r.Mask + 1) * 3);
        }
        EXPECT_LE(wl + wr, stateW);
        EXPECT_LE(wt + wb, stateH);
      }
      // Each state holds a drawing: a count larger than what was drawn would
      // leave an empty cell.
      for (int state = 0; state < r.Count; ++state) {
        bool visible = false;
        for (int y = r.T; y < r.T + stateH && !visible; ++y) {
          for (int x = r.L + state * stateW; x < r.L + (state + 1) * stateW && !visible; ++x) {
            // A pixel is visible when it is not Key and, for masked images, its mask pixel stateH
            // rows lower is not white.
            visible = b.At(x, y) != Key && (r.Mask == 0 || b.At(x, y + stateH) != 0xFFFFFFu);
          }
        }
        EXPECT_TRUE(visible) << "state " << state << " is empty";
      }
      if (r.Mask == 1) {
        for (int y = r.T; y < r.T + stateH; ++y) {
          for (int x = r.L; x < r.R; ++x) {
            const std::uint32_t m = b.At(x, y + stateH);
            // A grey mask pixel has its three colour bytes equal.
            ASSERT_TRUE((m & 0xFF) == ((m >> 8) & 0xFF) && (m & 0xFF) == (m >> 16)) << "mask not grey at " << x;
            if (b.At(x, y) == Key) {
              // Key-coloured picture pixels must be fully masked out, which takes a white mask.
              ASSERT_EQ(m, 0xFFFFFFu) << "key pixel not masked out at " << x << "," << y;
            }
          }
        }
      }
    }
  }
  // Guards against IsImageRef matching too few values, which would let the loop pass while
  // checking next to nothing.
  EXPECT_GT(checked, 40);
}

TEST_F(BuiltinSkinTest, UsesEveryReferenceKind) {
  std::set<std::string> kinds;
  for (const Section& s : *options_) {
    for (const auto& [key, value] : s.Keys) {
      if (IsImageRef(value)) {
        const ImageRef r = ParseImageRef(value);
        // The kind character, with the mask digit appended for '~' references.
        kinds.insert(std::string(1, r.Kind) + (r.Kind == '~' ? std::to_string(r.Mask) : ""));
      }
    }
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"@", "^", "~0", "~1", "!"}));
}

// The window's and the buttons' shapes come from key-coloured pixels: the
// outer corners must be key coloured, and no key colour may appear across
// the middle, or the window region would get holes.
TEST_F(BuiltinSkinTest, WindowTitleAndButtonFramesHaveKeyedCornersOnly) {
  const struct {
    const char* Section;
    bool BottomCorners;
  } cases[] = {{"FORM", true}, {"FORMTITLE", false}, {"BUTTON", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Section);
    const ImageRef r = Resolved(*Get(c.Section).Find("BORDERSMASK"));
    const Bitmap& b = SourceOf(r);
    const int stateW = (r.R - r.L) / r.Count, stateH = (r.B - r.T) / (r.Mask + 1);
    for (int s = 0; s < r.Count; ++s) {
      // x1 and y1 are the state's last pixels, inclusive.
      const int x0 = r.L + s * stateW, x1 = x0 + stateW - 1, y0 = r.T, y1 = r.T + stateH - 1;
      EXPECT_EQ(b.At(x0, y0), Key);
      EXPECT_EQ(b.At(x1, y0), Key);
      if (c.BottomCorners) {
        EXPECT_EQ(b.At(x0, y1), Key);
        EXPECT_EQ(b.At(x1, y1), Key);
      } else {
        // FORMTITLE's bottom-left corner must not be key coloured.
        EXPECT_NE(b.At(x0, y1), Key);
      }
      for (int x = x0; x <= x1; ++x) {
        // One scan along the middle row and one down the middle column of each state.
        EXPECT_NE(b.At(x, y0 + stateH / 2), Key) << "hole at " << x;
      }
      for (int y = y0; y <= y1; ++y) {
        EXPECT_NE(b.At(x0 + stateW / 2, y), Key) << "hole at row " << y;
      }
    }
  }
}

TEST_F(BuiltinSkinTest, ParentClassesExistAndEndWithoutLoops) {
  for (const Section& s : *options_) {
    // The chain starts with the section's own name, so a section that names itself as parent
    // counts as a loop.
    std::set<std::string> chain{s.Name};
    const Section* at = &s;
    while (const std::string* parent = at->Find("PARENTCLASS")) {
      SCOPED_TRACE(s.Name + " -> " + *parent);
      ASSERT_TRUE(chain.insert(*parent).second) << "loop";
      // Get throws for a parent that does not exist; otherwise the walk moves on to the parent.
      ASSERT_NO_THROW(at = &Get(*parent));
    }
  }
}

TEST_F(BuiltinSkinTest, GradientsAreWholeStagesOfKnownDirections) {
  for (const Section& s : *options_) {
    for (const char* key : {"GRADIENTDATA", "HOTGRADIENTDATA"}) {
      const std::string* v = s.Find(key);
      if (v == nullptr) {
        continue;
      }
      SCOPED_TRACE(s.Name + " " + key);
      TsGradArray stages;
      ASSERT_NO_THROW(ParseGradientData(*v, stages));
      ASSERT_FALSE(stages.empty());
      // Each stage has five ';'-separated fields: two stages make 10 fields and 9 semicolons.
      EXPECT_EQ(std::count(v->begin(), v->end(), ';') + 1, static_cast<long>(stages.size() * 5));
      // The first stage's mode must be 0 or 1.
      EXPECT_TRUE(stages[0].Mode == 0 || stages[0].Mode == 1);
    }
  }
}

}  // namespace
