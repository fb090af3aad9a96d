/*
 * Tests the INI reader on mixed input: section headers, keys, comments, blank and malformed lines,
 * and look-ups that ignore case and take the first match. A second test checks the integer parser
 * on decimal, $ and 0x hex forms, on the 32-bit limits and on bad text.
 */
#include "skin/data/TacIniFile.h"

#include <gtest/gtest.h>

TEST(TacIniFile, SectionsKeysCommentsAndBlanks) {
  const TacIniFile ini(
      "KEY=before any section\r\n"
      "[ Button ]\r\n"
      "; a comment=1\r\n"
      "  Color =  123  \r\n"
      "color=456\n"
      "\n"
      "not a key line\n"
      "=no name\n"
      "[PANEL]\n"
      "Empty=\n"
      "[button]\n"
      "COLOR=789\n"
      "EXTRA=x\n");
  ASSERT_EQ(ini.Sections().size(), 3u);
  EXPECT_EQ(ini.Sections()[0].Name, "Button");  // kept as written
  EXPECT_EQ(ini.Sections()[2].Name, "button");
  // Only the two colour lines count as keys. The comment, the blank line, the line without '=' and
  // the line with an empty name add none, and names lose their surrounding spaces.
  ASSERT_EQ(ini.Sections()[0].Keys.size(), 2u);
  EXPECT_EQ(ini.Sections()[0].Keys[0].Name, "Color");

  // Look-ups ignore case; the first occurrence of a key and of a section wins.
  EXPECT_EQ(ini.ReadString("BUTTON", "COLOR", "?"), "123");
  // EXTRA exists only in the second "[button]" section, and the look-up never reaches that section
  // because the first "Button" wins.
  EXPECT_EQ(ini.ReadString("button", "extra", "?"), "?");
  EXPECT_EQ(ini.ReadString("Panel", "EMPTY", "?"), "");
  EXPECT_EQ(ini.ReadString("Panel", "MISSING", "?"), "?");
  EXPECT_EQ(ini.ReadString("NONE", "KEY", "d"), "d");
  EXPECT_EQ(ini.ReadInteger("button", "color", -1), 123);
  EXPECT_TRUE(TacIniFile("").Empty());
}

TEST(TacIniFile, IntegerSyntax) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // Hex is read as 32 bits and may wrap, so 0XFFFFFFFF gives -1. Decimal 2147483648 and hex values
  // above 32 bits fail instead.
  const Case cases[] = {
      {"0", 0},
      {"-16777201", -16777201},
      {"+12", 12},
      {"$1F", 31},
      {"0x1f", 31},
      {"0XFFFFFFFF", -1},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"0x100000000", std::nullopt},
      {"", std::nullopt},
      {"12a", std::nullopt},
      {"1.5", std::nullopt},
      {"--1", std::nullopt},
      {"0x", std::nullopt},
      {"TRUE", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TryParseInteger(c.text), c.value) << c.text;
  }
}
