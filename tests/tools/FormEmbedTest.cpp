/*
 * Tests formembed::EmbedBinaryValues, which replaces "@name ...@" placeholders in a form template
 * with hex blocks of the named bytes, by reading the result back with ParseFormDefinition. Find
 * and BinaryOf pull one property's bytes out of a parsed object, while Count and Concat build the
 * bytes expected. Further tests check that text other than placeholders is kept as it is, and that
 * each mistake is reported with its line. The last test compares a definition embedded at build
 * time against the files on disk.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "FormEmbed.h"
#include "PackageReading.h"
#include "framework/FormParser.h"

// The text returned here must equal ArtSample.txt byte for byte.
std::string_view EmbeddedArtSample();

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fills n bytes counting up from 0xF0 and wrapping past 0xFF, so Count(26) runs F0 to FF and then
// 00 to 09.
Bytes Count(std::size_t n) {
  Bytes b(n);
  std::iota(b.begin(), b.end(), std::uint8_t{0xF0});
  return b;
}

// Throws with the object's name when the property is absent, so a missing property fails the test
// with a readable message.
const TFormProperty& Find(const TFormObject& object, const std::string& path) {
  for (const TFormProperty& p : object.Properties) {
    if (p.Path == path) {
      return p;
    }
  }
  throw std::runtime_error("no property " + path + " in " + object.Name);
}

Bytes BinaryOf(const TFormObject& object, const std::string& path) {
  // std::get throws if the property's value is not binary data.
  return std::get<TBinaryData>(Find(object, path).Value).Bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) {
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}

TEST(FormEmbedTest, PlaceholdersBecomeBinaryValuesThatTheParserReadsBack) {
  const std::string templ =
      "object Form1: TForm1\n"
      "  Caption = 'mail@home'\n"  // an "@" inside a string is text
      "  Empty.Data = @empty@\n"
      "  Plain.Data = @plain@\n"
      "  object Image1: TImage\n"
      "    Picture.Data = @line graphic TIcon@\n"
      "    Glyph.Data=@long sized@\n"
      "  end\n"
      "end\n";
  // "@line graphic TIcon@" prefixes the bytes with 5 and "TIcon", making 6 + 26 = 32 bytes. "@long
  // sized@" prefixes a four-byte little-endian length, so 70 becomes 46 00 00 00.
  const std::map<std::string, Bytes> values{
      {"empty", {}}, {"plain", Count(1)}, {"line", Count(32 - 6)}, {"long", Count(70)}};
  const std::string text = formembed::EmbedBinaryValues(templ, values);
  const TFormObject root = ParseFormDefinition(text, "embedded");
  EXPECT_EQ(std::get<std::string>(Find(root, "Caption").Value), "mail@home");
  EXPECT_EQ(BinaryOf(root, "Empty.Data"), Bytes{});
  EXPECT_EQ(BinaryOf(root, "Plain.Data"), Count(1));
  ASSERT_EQ(root.Children.size(), 1u);
  EXPECT_EQ(BinaryOf(root.Children[0], "Picture.Data"), Concat({{5, 'T', 'I', 'c', 'o', 'n'}, Count(26)}));
  EXPECT_EQ(BinaryOf(root.Children[0], "Glyph.Data"), Concat({{70, 0, 0, 0}, Count(70)}));

  // Hex lines carry at most 64 digits, two blanks deeper than their property;
  // the graphic value (32 bytes) fills exactly one line.
  EXPECT_NE(text.find("    Picture.Data = {\n      05544963"), std::string::npos) << text;
  // The graphic's last bytes are Count's 08 09, and the Glyph block opens with the length 70
  // written as 46000000.
  EXPECT_NE(text.find("0809}\n    Glyph.Data={\n      46000000F0"), std::string::npos) << text;
  std::size_t pos = 0;
  // Treats every line made only of spaces, hex digits and "}" as a hex line, and counts its digits
  // from the first non-space to the last character that is not "}".
  while ((pos = text.find("\n", pos)) != std::string::npos) {
    const std::size_t end = text.find('\n', pos + 1);
    const std::string line = text.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
    if (line.find_first_not_of(" ") != std::string::npos &&
        line.find_first_not_of(" 0123456789ABCDEF}") == std::string::npos) {
      const std::size_t digits = line.find_last_not_of("}") - line.find_first_not_of(" ") + 1;
      EXPECT_LE(digits, 64u) << line;
    }
    ++pos;
  }
}

TEST(FormEmbedTest, KeepsLineEndingsAndEverythingElseAsItStands) {
  // The CRLF endings and the "@" inside the // comment are kept. The hex goes on its own line,
  // indented two deeper than "D".
  const std::string templ = "object A: TA\r\n  X = 1 // @ in a comment\r\n  D = @d@\r\nend";
  EXPECT_EQ(formembed::EmbedBinaryValues(templ, {{"d", {0xAB, 0xCD}}}),
            "object A: TA\r\n  X = 1 // @ in a comment\r\n  D = {\r\n    ABCD}\r\nend");
}

TEST(FormEmbedTest, ReportsTheLineOfEveryMistake) {
  const std::map<std::string, Bytes> one{{"a", {1}}};
  struct Case {
    std::string Template;
    std::string Message;
  };
  // Line numbers count from 1, and blank lines are included. A value supplied with no placeholder
  // to receive it is also an error.
  const Case cases[] = {
      {"x\n  D = @b@\n", "line 2: no file given for 'b'"},
      {"  D = @a\n", "line 1: placeholder without its closing '@'"},
      {"  D = @a@ x\n", "line 1: text after the placeholder"},
      {"  D = @@\n", "line 1: empty placeholder"},
      {"\n\n  D = @a packed@\n", "line 3: expected"},
      {"  D = @a graphic@\n", "line 1: expected"},
      {"  D = @a graphic T-Icon@\n", "line 1: 'T-Icon' is not a class name"},
      {"  D = @a graphic " + std::string(256, 'T') + "@\n", "is not a class name"},
      {"  D = 1\n", "'a' is given but the template has no placeholder for it"},
  };
  for (const Case& c : cases) {
    try {
      formembed::EmbedBinaryValues(c.Template, one);
      // Reaching this point means no exception was thrown, which fails the case. Otherwise the
      // message only has to contain the expected fragment.
      ADD_FAILURE() << "accepted: " << c.Template;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
    }
  }
}

// The sample went through vx_draw_key_art, vx_embed_definition and the
// generated source at build time, as the program's definitions do.
TEST(FormEmbedTest, BuildEmbedsTheArtAndCompilesTheDefinitionIn) {
  // The embedded string must have kept quotes, backslashes and UTF-8 unchanged through the
  // generated C++ source.
  const Bytes onDisk = tools_test::ReadFile(VX_KEYART_DIR "/ArtSample.txt");
  ASSERT_EQ(std::string(EmbeddedArtSample()), std::string(onDisk.begin(), onDisk.end()))
      << "quotes, backslashes and UTF-8 survive the C++ source";
  const TFormObject root = ParseFormDefinition(EmbeddedArtSample(), "ArtSample");
  EXPECT_EQ(std::get<std::string>(Find(root, "Caption").Value), "It's \"art\" \\ at @ home?");
  ASSERT_EQ(root.Children.size(), 1u);
  const TFormObject& box = root.Children[0];
  ASSERT_EQ(box.Children.size(), 3u);
  const Bytes ico = tools_test::ReadFile(VX_KEYART_DIR "/Vexlor.ico");
  const Bytes open = tools_test::ReadFile(VX_KEYART_DIR "/OpenGlyph.bmp");
  const Bytes save = tools_test::ReadFile(VX_KEYART_DIR "/SaveGlyph.bmp");
  // Gives n as four little-endian bytes, matching the length prefix of a sized glyph value.
  auto le32 = [](std::size_t n) {
    return Bytes{static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
                 static_cast<std::uint8_t>(n >> 24)};
  };
  EXPECT_EQ(BinaryOf(box.Children[0], "Picture.Data"), Concat({{5, 'T', 'I', 'c', 'o', 'n'}, ico}));
  EXPECT_EQ(BinaryOf(box.Children[1], "Glyph.Data"), Concat({le32(open.size()), open}));
  EXPECT_EQ(BinaryOf(box.Children[2], "Glyph.Data"), Concat({le32(save.size()), save}));
}

}  // namespace
