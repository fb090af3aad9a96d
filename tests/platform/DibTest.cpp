/*
 * Checks the Dib pixel buffer's layout: row bytes padded to four, stride sign and ScanLine
 * addresses set by row order, size validation, and the byte order of a colour. Last, it checks
 * that WritePng output read back through libpng gives the same pixels.
 */
#include "platform/Dib.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>

#include "platform/PngWriter.h"
#include "support/Bitmaps.h"

using testing_support::RandomDib;

TEST(Dib, RowsArePaddedToFourBytesAndStepByOrder) {
  struct Case {
    int width;
    int bpp;
    int rowBytes;
  };
  // Worked: width 5 at 24 bpp needs 15 bytes, padded to 16; at 32 bpp it needs 20, already a
  // multiple of four; width 1 needs 3, padded to 4.
  for (const Case c : {Case{0, 24, 0}, Case{1, 24, 4}, Case{3, 24, 12}, Case{5, 24, 16}, Case{5, 32, 20}}) {
    Dib bottomUp(c.width, 3, c.bpp);
    Dib topDown(c.width, 3, c.bpp, RowOrder::TopDown);
    EXPECT_EQ(bottomUp.RowBytes(), c.rowBytes) << c.width << "x" << c.bpp;
    EXPECT_EQ(bottomUp.SizeBytes(), static_cast<std::size_t>(c.rowBytes) * 3);
    EXPECT_EQ(bottomUp.Stride(), -c.rowBytes);
    EXPECT_EQ(topDown.Stride(), c.rowBytes);
    if (c.rowBytes > 0) {
      EXPECT_EQ(bottomUp.ScanLine(1) - bottomUp.ScanLine(0), -c.rowBytes);
      // Bottom-up: the top row is the last one in memory.
      EXPECT_EQ(bottomUp.ScanLine(0), bottomUp.Bits() + 2 * c.rowBytes);
      EXPECT_EQ(topDown.ScanLine(0), topDown.Bits());
    }
  }
}

TEST(Dib, EmptyAndInvalidSizes) {
  Dib empty(0, 0);
  EXPECT_TRUE(empty.Empty());
  EXPECT_EQ(empty.SizeBytes(), 0u);
  EXPECT_THROW(Dib(-1, 4), std::invalid_argument);
  // 16 bpp is refused, and 2^20 by 2^20 is refused for its size.
  EXPECT_THROW(Dib(4, 4, 16), std::invalid_argument);
  EXPECT_THROW(Dib(1 << 20, 1 << 20), std::invalid_argument);
}

TEST(Dib, PixelColourIsRedInTheLowByte) {
  for (RowOrder order : {RowOrder::BottomUp, RowOrder::TopDown}) {
    Dib dib(3, 2, 24, order);
    // 0x123456 keeps red in the low byte, 0x56, but memory holds blue, green, red; x=2 at 3 bytes
    // a pixel is offset 6.
    dib.SetPixelColor(2, 1, 0x123456);
    const std::uint8_t* p = dib.ScanLine(1) + 6;
    EXPECT_EQ(p[0], 0x12);  // blue
    EXPECT_EQ(p[1], 0x34);
    EXPECT_EQ(p[2], 0x56);  // red
    EXPECT_EQ(dib.PixelColor(2, 1), 0x123456u);
  }
}

TEST(PngWriter, WritesPixelsThatReadBack) {
  const Dib dib = RandomDib(7, 5, 11);
  std::filesystem::create_directories(VX_TEST_OUTPUT_DIR);
  const std::string path = std::string(VX_TEST_OUTPUT_DIR) + "/dib-roundtrip.png";
  WritePng(dib, path);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  // BGR matches the Dib's byte order, so bytes compare directly; the read rows are unpadded at 7*3
  // = 21 bytes, and only those 21 of each padded Dib row are compared.
  image.format = PNG_FORMAT_BGR;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  ASSERT_EQ(image.width, 7u);
  ASSERT_EQ(image.height, 5u);
  for (int y = 0; y < 5; ++y) {
    for (int i = 0; i < 21; ++i) {
      ASSERT_EQ(pixels[y * 21 + i], dib.ScanLine(y)[i]) << y << "," << i;
    }
  }
}

TEST(PngWriter, ReportsAnUnwritablePath) {
  // A path that cannot be opened must throw rather than fail silently.
  EXPECT_THROW(WritePng(RandomDib(2, 2, 1), "/nonexistent-folder/x.png"), std::runtime_error);
}
