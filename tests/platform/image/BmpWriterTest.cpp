/*
 * Checks the 24-bit BMP encoder byte by byte against its source bitmap: header fields, bottom-up
 * row order and zero row padding. It also checks that a top-down source or a 32-bit source with
 * alpha produces the same file, that an empty bitmap gives a header alone, and that writing to
 * disk stores the encoded bytes and throws std::runtime_error for a folder that does not exist.
 */
#include "platform/image/BmpWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Dib.h"
#include "support/Bitmaps.h"

namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Little-endian; the top byte is widened to 32 bits before the shift so it cannot reach the sign
  // bit of an int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Widths 1..5 cover every row padding (3, 2, 1, 0 bytes); both row orders
// and a 32-bit source must give the same file.
TEST(BmpWriterTest, HeaderAndRowsMatchTheBitmapForEveryPaddingAndSource) {
  for (int width = 1; width <= 5; ++width) {
    const Dib source = testing_support::RandomDib(width, 3, 17u + static_cast<std::uint32_t>(width));
    // Rows are padded to a multiple of four bytes: width 5 gives 15 bytes, rounded up to 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::vector<std::uint8_t> bmp = EncodeBmp24(source);
    SCOPED_TRACE(width);
    // 54 is the 14-byte file header plus the 40-byte info header.
    ASSERT_EQ(bmp.size(), 54u + static_cast<std::size_t>(rowBytes) * 3);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Read32(bmp, 2), bmp.size());
    EXPECT_EQ(Read32(bmp, 10), 54u);
    EXPECT_EQ(Read32(bmp, 14), 40u);
    EXPECT_EQ(Read32(bmp, 18), static_cast<std::uint32_t>(width));
    EXPECT_EQ(Read32(bmp, 22), 3u);  // positive height: bottom-up rows
    EXPECT_EQ(bmp[28] | (bmp[29] << 8), 24);
    EXPECT_EQ(Read32(bmp, 30), 0u);
    for (int y = 0; y < 3; ++y) {
      // With a positive height the file stores the bottom row first, so y = 0 is the last row.
      const std::size_t row = 54 + static_cast<std::size_t>(2 - y) * rowBytes;  // the file's last row is the top
      for (int x = 0; x < width; ++x) {
        for (int c = 0; c < 3; ++c) {
          ASSERT_EQ(bmp[row + x * 3 + c], testing_support::Channel(source, x, y, c)) << x << "," << y;
        }
      }
      for (int pad = width * 3; pad < rowBytes; ++pad) {
        EXPECT_EQ(bmp[row + pad], 0);
      }
    }
    EXPECT_EQ(EncodeBmp24(testing_support::WithOrder(source, RowOrder::TopDown)), bmp);
    Dib wide(width, 3, 32);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < width; ++x) {
        wide.SetPixelColor(x, y, source.PixelColor(x, y));
        // The fourth byte is set to 0xAB, which the encoder must drop.
        wide.ScanLine(y)[x * 4 + 3] = 0xAB;
      }
    }
    EXPECT_EQ(EncodeBmp24(wide), bmp);
  }
}

TEST(BmpWriterTest, EmptyBitmapGivesHeaderOnly) {
  const std::vector<std::uint8_t> bmp = EncodeBmp24(Dib(0, 0));
  EXPECT_EQ(bmp.size(), 54u);
  EXPECT_EQ(Read32(bmp, 2), 54u);
}

TEST(BmpWriterTest, WritesTheEncodedBytesAndReportsUnwritablePaths) {
  const Dib source = testing_support::RandomDib(7, 4, 99);
  std::filesystem::create_directories(VX_TEST_OUTPUT_DIR);
  const std::string path = std::string(VX_TEST_OUTPUT_DIR) + "/bmp-writer-test.bmp";
  // Removes any earlier file so the comparison reads only this run's output.
  std::remove(path.c_str());
  WriteBmp24(source, path);
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> onDisk{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(onDisk, EncodeBmp24(source));
  EXPECT_THROW(WriteBmp24(source, std::string(VX_TEST_OUTPUT_DIR) + "/no-such-folder/x.bmp"), std::runtime_error);
}

}  // namespace
