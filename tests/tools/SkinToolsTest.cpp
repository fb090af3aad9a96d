/*
 * Tests the skin generator's pieces by reading their output back with the parsers in
 * PackageReading.h. The template tests expand image and colour placeholders and check both the
 * options byte order and the rejection of inconsistent templates. The atlas test formats
 * references from image definitions, parses them back and checks each field by position, including
 * values too wide for their fields. The writer test round-trips entries through WriteSkinPackage
 * and ReadPackage.
 */
#include <gtest/gtest.h>

#include "Atlas.h"
#include "PackageReading.h"
#include "PackageWriter.h"
#include "Template.h"

namespace {

using skingen::ExpandTemplate;

const std::map<std::string, std::string> OneImage{{"A", "@0001@0002@0003@0004@1@0"}};
// 0x102030 is written red first; the expected options value is 0x302010, with the channels
// reversed.
const std::map<std::string, skingen::Rgb> OneColour{{"sky", skingen::Hex(0x102030)}};

TEST(SkinTemplateTest, ReplacesImagesAndColoursInTheOptionsByteOrder) {
  // Colours are written 0xRRGGBB and come out as the options text's 0x00BBGGRR.
  EXPECT_EQ(ExpandTemplate("[S]\nX={{img A}}\nC={{rgb sky}};{{rgb 0000FF}}\n", OneImage, OneColour),
            "[S]\nX=@0001@0002@0003@0004@1@0\nC=" + std::to_string(0x302010) + ";" + std::to_string(0xFF0000) + "\n");
}

// Each text must throw: a placeholder that cannot be resolved or parsed, one split across lines,
// or a template that never uses the one image given.
TEST(SkinTemplateTest, RejectsWhatWouldLeaveTheOptionsAndImagesOutOfStep) {
  const char* bad[] = {
      "X={{img A}}\nY={{img B}}\n",      // unknown image
      "X={{img A}}\nC={{rgb nope}}\n",   // unknown colour
      "X={{img A}}\nC={{rgb 12345}}\n",  // malformed literal
      "X={{img A}}\nC={{cmyk 1}}\n",     // unknown placeholder
      "X={{img A\n}}\n",                 // placeholder across lines
      "X=1\n",                           // image never named
  };
  for (const char* text : bad) {
    EXPECT_THROW(ExpandTemplate(text, OneImage, OneColour), std::runtime_error) << text;
  }
  try {
    ExpandTemplate("; header\n\nX={{img A}}\nY={{img B}}\n", OneImage, OneColour);
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
  }
}

TEST(SkinAtlasTest, ReferencesKeepTheirFixedFieldPositions) {
  skingen::ImageDef glyph;
  glyph.Kind = skingen::RefKind::Glyph;
  glyph.States = 3;
  glyph.MaskType = 1;
  skingen::ImageDef frame = glyph;
  frame.Kind = skingen::RefKind::Frame;
  frame.Borders[0] = 12;
  frame.Borders[3] = 7;
  frame.StretchMode = 5;
  frame.BorderWidth = 2;
  skingen::ImageDef texture = glyph;
  texture.Kind = skingen::RefKind::Texture;
  texture.StretchMode = 10;
  skingen::ImageDef plainTexture = texture;
  plainTexture.MaskType = 0;
  plainTexture.StretchMode = 1;

  // Values of 1, 2, 3 and 4 digits show that each is zero-padded into its 4-digit field.
  const auto g = tools_test::ParseImageRef(skingen::FormatReference({&glyph, 1, 22, 333, 4444}));
  EXPECT_EQ(std::tie(g.L, g.T, g.R, g.B, g.Count, g.Mask), std::make_tuple(1, 22, 333, 4444, 3, 1));
  const auto f = tools_test::ParseImageRef(skingen::FormatReference({&frame, 5, 6, 7, 8}));
  EXPECT_EQ(std::tie(f.L, f.B, f.Borders[0], f.Borders[3], f.Count, f.Mask, f.Stretch, f.BorderWidth),
            std::make_tuple(5, 8, 12, 7, 3, 1, 5, 2));
  const auto t = tools_test::ParseImageRef(skingen::FormatReference({&texture, 18, 54, 21, 60}));
  EXPECT_EQ(std::tie(t.R, t.Stretch, t.Mask), std::make_tuple(21, 10, 1));
  const std::string plain = skingen::FormatReference({&plainTexture, 0, 0, 45, 42});
  // With mask 0 the texture takes the 23-character form without a mask digit, and stretch 1 is
  // padded to "01".
  EXPECT_EQ(plain, "~0000~0000~0045~0042~01");

  skingen::ImageDef tooManyStates = glyph;
  tooManyStates.States = 10;
  skingen::ImageDef wideStretch = frame;
  wideStretch.StretchMode = 12;
  // Ten states need two digits but the field has one; stretch 12 does not fit a frame's one-digit
  // field; 10000 does not fit four digits.
  EXPECT_THROW(skingen::FormatReference({&tooManyStates, 0, 0, 10, 10}), std::runtime_error);
  EXPECT_THROW(skingen::FormatReference({&wideStretch, 0, 0, 10, 10}), std::runtime_error);
  EXPECT_THROW(skingen::FormatReference({&glyph, 0, 0, 10000, 10}), std::runtime_error);
}

TEST(SkinPackageWriterTest, EntriesRoundTripInOrderIncludingEmptyOnes) {
  const std::vector<skinpack::PackageEntry> entries{
      {"options.DAT", {'[', 'A', ']'}}, {"Empty.bmp", {}}, {"Big.Bmp", std::vector<std::uint8_t>(70000, 0x5A)}};
  const std::vector<std::uint8_t> package = skinpack::WriteSkinPackage(entries);
  const tools_test::Package read = tools_test::ReadPackage(package);
  EXPECT_EQ(read.Count, 3u);
  ASSERT_EQ(read.Entries.size(), 3u);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(read.Entries[i].Name, entries[i].Name);
    EXPECT_EQ(read.Entries[i].Data, entries[i].Data);
  }
  // Reading ends exactly at the package's last byte, so nothing is left over after the final
  // stream.
  EXPECT_EQ(read.BytesRead, package.size());
  // Level 9 makes the repetitive entry small: the streams really are compressed.
  EXPECT_LT(package.size(), 1000u);

  const std::vector<std::uint8_t> none = skinpack::WriteSkinPackage({});
  // Only the magic and a zero count.
  EXPECT_EQ(none, (std::vector<std::uint8_t>{'A', 'S', 'z', 'f', 0, 0, 0, 0}));
}

}  // namespace
