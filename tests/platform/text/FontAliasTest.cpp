/*
 * Checks how TextEngine maps requested faces to the families it draws with, and what
 * GetTextMetrics and GetTextExtentPoint32 report for a request. Each alias case builds a
 * FontRequest at height -11. It passes ResolvedFamily a sample of the text to be drawn, because an
 * Arabic sample can move a face without Arabic glyphs to another family. The metric tests tie
 * TEXTMETRIC fields to the sign of the requested height, its weight and its style flags. The
 * extent tests tie measured width to text length, weight and malformed UTF-8.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextMetrics.h"

namespace {

// Each case holds a requested face, its charset, a sample of the text (empty for none) and the
// family name expected back.
struct AliasCase {
  const char* face;
  std::uint8_t charSet;
  const char* sample;
  const char* family;
};

TEST(FontAliases, FacesOfTheProgramMapToTheShippedFamilies) {
  // The last cases expect an unknown face name and an empty one to end in the same family as the
  // dialog faces.
  const AliasCase cases[] = {
      {"MS Sans Serif", FontRequest::DefaultCharset, "", "DejaVu Sans"},
      {"Microsoft Sans Serif", FontRequest::DefaultCharset, "", "DejaVu Sans"},
      {"Tahoma", FontRequest::DefaultCharset, "", "DejaVu Sans"},
      {"Segoe UI", FontRequest::DefaultCharset, "", "DejaVu Sans"},
      {"Comic Sans MS", FontRequest::AnsiCharset, "", "Comic Neue"},
      {"Arabic Transparent", FontRequest::ArabicCharset, "", "Noto Naskh Arabic"},
      {"Arabic Transparent", FontRequest::ArabicCharset, "\u0645\u0639", "Noto Naskh Arabic"},
      // Arabic in the dialog face keeps the dialog face's own Arabic, which
      // matches its Latin in size; a face without Arabic falls back to it too.
      {"MS Sans Serif", FontRequest::DefaultCharset, "\u062A\u0645\u062A", "DejaVu Sans"},
      {"Comic Sans MS", FontRequest::AnsiCharset, "\u062A\u0645\u062A", "DejaVu Sans"},
      // A face nobody installed falls to the dialog face, whatever the machine has.
      {"No Such Face 12345", FontRequest::DefaultCharset, "", "DejaVu Sans"},
      {"", FontRequest::DefaultCharset, "", "DejaVu Sans"},
  };
  for (const AliasCase& c : cases) {
    FontRequest font;
    font.FaceName = c.face;
    font.Height = -11;
    font.CharSet = c.charSet;
    // Height is fixed, so only face, charset and sample vary between cases. The failure message
    // names the face and sample of the failing case.
    EXPECT_EQ(TextEngine::Instance().ResolvedFamily(font, c.sample), c.family) << c.face << " / " << c.sample;
  }
}

TEST(TextMetricsTest, NegativeHeightIsTheCharacterHeight) {
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(text_test::DialogFont(), &tm));
  // The dialog font asks for a negative height. The test expects that to fix the character height
  // at 11, so the cell height exceeds it by exactly the internal leading.
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 11);
  EXPECT_GT(tm.tmInternalLeading, 0);
  EXPECT_GE(tm.tmExternalLeading, 0);
  EXPECT_GT(tm.tmAveCharWidth, 2);
  EXPECT_LT(tm.tmAveCharWidth, 11);
  EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
  // Under the usual GDI weight scale, 400 is normal and 700 is bold.
  EXPECT_EQ(tm.tmWeight, 400);
  EXPECT_EQ(tm.tmCharSet, FontRequest::DefaultCharset);
}

TEST(TextMetricsTest, PositiveHeightIsTheCellHeight) {
  for (int height : {13, 16, 24, 40}) {
    FontRequest font = text_test::DialogFont();
    font.Height = height;
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(font, &tm));
    // A positive height asks for the whole cell height, and rounding may miss it by one pixel.
    EXPECT_NEAR(tm.tmHeight, height, 1) << height;
  }
}

TEST(TextMetricsTest, StyleFlagsAndWeightAreReported) {
  FontRequest font = text_test::DialogFont();
  font.Weight = FontRequest::BoldWeight;
  font.Italic = true;
  font.Underline = true;
  font.StrikeOut = true;
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(font, &tm));
  EXPECT_EQ(tm.tmWeight, 700);
  EXPECT_EQ(tm.tmItalic, 1);
  EXPECT_EQ(tm.tmUnderlined, 1);
  EXPECT_EQ(tm.tmStruckOut, 1);
  // A null output pointer makes the call fail instead of writing anything.
  EXPECT_FALSE(GetTextMetrics(font, nullptr));
}

TEST(TextExtent, GrowsWithTextAndWeightAndKeepsTheFontHeight) {
  const FontRequest font = text_test::DialogFont();
  FontRequest bold = font;
  bold.Weight = FontRequest::BoldWeight;
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(font, &tm));
  SIZE one;
  SIZE two;
  SIZE boldTwo;
  SIZE empty;
  ASSERT_TRUE(GetTextExtentPoint32(font, "Save", &one));
  ASSERT_TRUE(GetTextExtentPoint32(font, "SaveSave", &two));
  ASSERT_TRUE(GetTextExtentPoint32(bold, "SaveSave", &boldTwo));
  ASSERT_TRUE(GetTextExtentPoint32(font, "", &empty));
  // Repeating the text doubles the width exactly, so the two halves gain no adjustment where they
  // meet.
  EXPECT_EQ(two.cx, 2 * one.cx);
  EXPECT_GT(boldTwo.cx, two.cx);
  EXPECT_EQ(one.cy, tm.tmHeight);
  // Empty text has no width but still reports a full line's height.
  EXPECT_EQ(empty, (SIZE{0, tm.tmHeight}));
  EXPECT_FALSE(GetTextExtentPoint32(font, "x", nullptr));
}

TEST(TextExtent, InvalidUtf8IsMeasuredWithReplacementCharacters) {
  SIZE bad;
  SIZE replaced;
  // "\xFF" is never valid UTF-8 and "\xC3" is a lead byte with nothing after it. Each measures as
  // one U+FFFD.
  ASSERT_TRUE(GetTextExtentPoint32(text_test::DialogFont(), std::string("a\xFF\xC3", 3), &bad));
  ASSERT_TRUE(GetTextExtentPoint32(text_test::DialogFont(), "a\uFFFD\uFFFD", &replaced));
  EXPECT_EQ(bad, replaced);
}

}  // namespace
