/*
 * Tests conversion between single-byte code pages and UTF-8. Every non-zero byte must round-trip
 * for the Arabic page, and every defined byte for the Western page. Undefined bytes become U+FFFD
 * and are counted, and characters a page cannot hold become a default character. Unsupported pages
 * and malformed UTF-8 must throw CodePageError, and the message must give the offending byte's
 * offset.
 */
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include "TextTestSupport.h"

namespace {

// Bytes 1 through 255; an embedded zero byte is tested on its own further down.
std::string AllBytes() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) {
    bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}

TEST(CodePage, NoticeBytesDecodeToTheArabicText) {
  const std::string notice("\x20\x21\x20\xCA\xE3\xCA\x20\xC7\xE1\xDA\xE3\xE1\xED\xC9\x20\xC8\xE4\xCC\xC7\xCD", 20);
  // Starting at -1 shows whether the call actually wrote the count.
  int replaced = -1;
  EXPECT_EQ(CodePageToUtf8(notice, CP_ARABIC, &replaced), text_test::NoticeText);
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(Utf8ToCodePage(text_test::NoticeText, CP_ARABIC), notice);
}

TEST(CodePage, EveryArabicByteRoundTrips) {
  const std::string bytes = AllBytes();
  int replaced = -1;
  const std::string utf8 = CodePageToUtf8(bytes, CP_ARABIC, &replaced);
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(Utf8ToCodePage(utf8, CP_ARABIC), bytes);
}

TEST(CodePage, WesternBytesRoundTripAndUndefinedOnesAreReplaced) {
  const std::string bytes = AllBytes();
  int replaced = -1;
  const std::string utf8 = CodePageToUtf8(bytes, CP_WESTERN, &replaced);
  // Each of these five bytes is undefined in 1252 and decodes to U+FFFD, as the 0x81 case below
  // shows.
  EXPECT_EQ(replaced, 5);  // 0x81, 0x8D, 0x8F, 0x90, 0x9D
  EXPECT_EQ(CodePageToUtf8("\x80\xE9", CP_WESTERN), "\u20AC\u00E9");
  EXPECT_EQ(CodePageToUtf8("a\x81z", CP_WESTERN), "a\uFFFDz");

  std::string defined;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) {
      defined.push_back(c);
    }
  }
  // With the undefined bytes removed, decoding and re-encoding must give the input back exactly.
  EXPECT_EQ(Utf8ToCodePage(CodePageToUtf8(defined, CP_WESTERN), CP_WESTERN), defined);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeTheDefaultCharacter) {
  int replaced = -1;
  // Arabic has no place in 1252, Latin capital A with macron none in 1256.
  EXPECT_EQ(Utf8ToCodePage("a\u0645b\u0645", CP_WESTERN, &replaced), "a?b?");
  EXPECT_EQ(replaced, 2);
  // The optional last argument replaces the default '?' as the substitute character.
  EXPECT_EQ(Utf8ToCodePage("\u0100\u0645", CP_ARABIC, &replaced, '_'), "_\xE3");
  EXPECT_EQ(replaced, 1);
  // An embedded zero byte passes through instead of ending the string.
  EXPECT_EQ(Utf8ToCodePage(std::string("a\0b", 3), CP_WESTERN), std::string("a\0b", 3));
}

TEST(CodePage, BadInputIsAClearError) {
  EXPECT_THROW(CodePageToUtf8("abc", 437), CodePageError);
  EXPECT_THROW(Utf8ToCodePage("abc", 65001), CodePageError);
  // Malformed UTF-8 must throw rather than be replaced with a default character.
  for (const std::string& bad : {std::string("ab\xC3"), std::string("\xED\xA0\x80"), std::string("\xC0\xAF"),
                                 std::string("\xF4\x90\x80\x80"), std::string("\x80")}) {
    EXPECT_THROW(Utf8ToCodePage(bad, CP_ARABIC), CodePageError) << testing::PrintToString(bad);
  }
  try {
    Utf8ToCodePage("ok\xFF", CP_WESTERN);
    FAIL();
  } catch (const CodePageError& e) {
    // 0xFF never occurs in UTF-8; the message must name its zero-based offset, 2.
    EXPECT_NE(std::string(e.what()).find("byte 2"), std::string::npos) << e.what();
  }
  // Empty input converts to empty output in both directions.
  EXPECT_EQ(CodePageToUtf8("", CP_ARABIC), "");
  EXPECT_EQ(Utf8ToCodePage("", CP_ARABIC), "");
}

}  // namespace
