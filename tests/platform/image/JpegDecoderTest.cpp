/*
 * Checks that DecodeJpeg turns JPEG bytes into a Dib with the right size and close-enough colours.
 * It covers baseline, progressive and greyscale fixtures and a picture encoded by
 * testing_support::MakeJpeg. JPEG is lossy, so colours are compared per channel within a
 * tolerance. The error tests require EInvalidGraphic for empty, junk, truncated, CMYK and
 * oversized input, and for more than 100 scans. The truncation sweep asserts nothing itself: it
 * fails only if some prefix throws another exception or crashes.
 */
#include "platform/image/JpegDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/SkinFiles.h"

using testing_support::Bytes;
using testing_support::ReadFileBytes;

namespace {

const std::string Dir = std::string(VX_TEST_DATA_DIR) + "/jpeg/";

// Compares only the three low bytes (shifts 0, 8, 16), so the top byte is ignored. Each channel
// may differ by at most tolerance: 0x0000F4 against 0x0000FF differs by 11 and passes at 12.
bool Near(std::uint32_t actual, std::uint32_t expected, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) >
        tolerance) {
      return false;
    }
  }
  return true;
}

}  // namespace

TEST(JpegDecoder, BaselineProgressiveAndGreyPictures) {
  for (const char* file : {"twotone.jpg", "progressive.jpg"}) {
    const Dib dib = DecodeJpeg(ReadFileBytes(Dir + file));
    ASSERT_EQ(dib.Width(), 16) << file;
    ASSERT_EQ(dib.Height(), 16) << file;
    EXPECT_EQ(dib.BitsPerPixel(), 24);
    // Red above blue, away from the edge where the two blocks meet.
    EXPECT_TRUE(Near(dib.PixelColor(3, 2), 0x0000FF, 12)) << file << std::hex << dib.PixelColor(3, 2);
    EXPECT_TRUE(Near(dib.PixelColor(12, 13), 0xFF0000, 12)) << file << std::hex << dib.PixelColor(12, 13);
  }
  const Dib grey = DecodeJpeg(ReadFileBytes(Dir + "grey.jpg"));
  EXPECT_TRUE(Near(grey.PixelColor(4, 4), 0x7F7F7F, 3)) << std::hex << grey.PixelColor(4, 4);
}

TEST(JpegDecoder, RoundTripKeepsSizeAndColours) {
  Dib source(37, 23);
  for (int y = 0; y < source.Height(); ++y) {
    for (int x = 0; x < source.Width(); ++x) {
      // Two colour blocks split at x = 18. The samples at x = 2 and x = 33 sit well away from the
      // split, where JPEG blurs the edge.
      source.SetPixelColor(x, y, x < 18 ? 0x30A040u : 0xC02010u);
    }
  }
  const Dib dib = DecodeJpeg(testing_support::MakeJpeg(source));
  ASSERT_EQ(dib.Width(), 37);
  ASSERT_EQ(dib.Height(), 23);
  EXPECT_TRUE(Near(dib.PixelColor(2, 20), 0x30A040, 8));
  EXPECT_TRUE(Near(dib.PixelColor(33, 3), 0xC02010, 8));
}

TEST(JpegDecoder, BadDataRaisesAClearError) {
  const Bytes good = ReadFileBytes(Dir + "twotone.jpg");
  EXPECT_THROW(DecodeJpeg(Bytes{}), EInvalidGraphic);
  // 100 bytes of 0x42 contain no JPEG marker at all.
  EXPECT_THROW(DecodeJpeg(Bytes(100, 0x42)), EInvalidGraphic);
  EXPECT_THROW(DecodeJpeg(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))),
               EInvalidGraphic);
  EXPECT_THROW(DecodeJpeg(ReadFileBytes(Dir + "cmyk.jpg")), EInvalidGraphic);
  // A header that asks for 60000 by 60000 pixels is refused before any memory is taken.
  Bytes huge = good;
  // Looks for FF C0, the baseline start-of-frame marker. After it come a 2-byte length and a
  // 1-byte precision, then big-endian height at i+5 and width at i+7; 0xEA60 is 60000. The bound i
  // + 8 < size keeps every write in range.
  for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {  // start of frame: height and width follow the precision
      huge[i + 5] = 0xEA;
      huge[i + 6] = 0x60;
      huge[i + 7] = 0xEA;
      huge[i + 8] = 0x60;
    }
  }
  EXPECT_THROW(DecodeJpeg(huge), EInvalidGraphic);
}

TEST(JpegDecoder, EveryTruncationFailsCleanly) {
  for (const char* file : {"twotone.jpg", "progressive.jpg", "grey.jpg"}) {
    const Bytes whole = ReadFileBytes(Dir + file);
    // Covers every prefix length from 0 up to one byte short of the whole file. A prefix may
    // decode or throw EInvalidGraphic; anything else fails the test.
    for (std::size_t length = 0; length < whole.size(); ++length) {
      try {
        DecodeJpeg(std::span(whole.data(), length));
      } catch (const EInvalidGraphic&) {
      }
    }
  }
}

// Each scan is a pass over the whole picture: a hundred are decoded, more are
// refused with an error instead of a long stall.
TEST(JpegDecoder, PicturesOfMoreThanAHundredScansAreRefused) {
  // The support helper builds a progressive 24x16 picture with the given number of scans; exactly
  // 100 must still decode.
  const Dib hundred = DecodeJpeg(testing_support::ProgressiveJpeg(24, 16, 100));
  EXPECT_EQ(hundred.Width(), 24);
  EXPECT_TRUE(Near(hundred.PixelColor(5, 3), 0x2C2C2C, 6)) << std::hex << hundred.PixelColor(5, 3);
  // 101 is the first count over the limit; 127 checks a count well past it.
  for (const int scans : {101, 127}) {
    try {
      DecodeJpeg(testing_support::ProgressiveJpeg(24, 16, scans));
      ADD_FAILURE() << scans << " scans decoded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(std::string(e.what()).find("more than 100 scans"), std::string::npos) << e.what();
    }
  }
}
