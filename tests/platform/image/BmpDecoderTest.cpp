#include "platform/image/BmpDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/SkinFiles.h"

using testing_support::Bytes;
using testing_support::ReadFileBytes;

namespace {

const std::string Dir = std::string(VX_TEST_DATA_DIR) + "/bmp/";

// The pixels of a plain-text PPM ("P3") source picture.
Dib ReadPpm(const std::string& name) {
  std::ifstream in(Dir + name);
  std::string magic;
  int width = 0;
  int height = 0;
  int max = 0;
  in >> magic >> width >> height >> max;
  Dib dib(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int r = 0;
      int g = 0;
      int b = 0;
      in >> r >> g >> b;
      dib.SetPixelColor(x, y, static_cast<std::uint32_t>(r | (g << 8) | (b << 16)));
    }
  }
  return dib;
}

// Largest difference of any channel of any pixel; -1 when the sizes differ.
int LargestDifference(const Dib& a, const Dib& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) {
    return -1;
  }
  int largest = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const std::uint32_t p = a.PixelColor(x, y);
      const std::uint32_t q = b.PixelColor(x, y);
      for (int shift = 0; shift < 24; shift += 8) {
        largest =
            std::max(largest, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
      }
    }
  }
  return largest;
}

}  // namespace

TEST(BmpDecoder, EveryVariantDecodesToItsSourcePixels) {
  struct Case {
    const char* file;
    const char* source;
    int tolerance;  // 16-bit files cannot hold 128 exactly
  };
  const Case cases[] = {
      {"rgb24.bmp", "src.ppm", 0},     {"rgb32.bmp", "src.ppm", 0},         {"core24.bmp", "src.ppm", 0},
      {"core1.bmp", "src2.ppm", 0},    {"core8.bmp", "src20.ppm", 0},       {"mono1.bmp", "src2.ppm", 0},
      {"pal4.bmp", "src.ppm", 0},      {"pal8.bmp", "src20.ppm", 0},        {"rle8.bmp", "src.ppm", 0},
      {"rgb565i.bmp", "src.ppm", 4},   {"rgb555.bmp", "src.ppm", 4},        {"rgb565.bmp", "src.ppm", 4},
      {"v5rgb24.bmp", "src.ppm", 0},   {"v5bitfields32.bmp", "src.ppm", 0}, {"v4bitfields32.bmp", "src.ppm", 0},
      {"topdown24.bmp", "src.ppm", 0},
  };
  for (const Case& c : cases) {
    const Dib decoded = DecodeBmp(ReadFileBytes(Dir + c.file));
    EXPECT_EQ(decoded.BitsPerPixel(), 24) << c.file;
    EXPECT_EQ(decoded.Order(), RowOrder::BottomUp) << c.file;
    const int difference = LargestDifference(decoded, ReadPpm(c.source));
    EXPECT_GE(difference, 0) << c.file << ": size differs";
    EXPECT_LE(difference, c.tolerance) << c.file;
  }
}

TEST(BmpDecoder, RunLengthFourWithLiteralRunsAndDeltaSkip) {
  Dib expected = ReadPpm("src.ppm");
  // The delta skips the last two pixels of the top row: they stay black.
  expected.SetPixelColor(5, 0, 0);
  expected.SetPixelColor(6, 0, 0);
  EXPECT_EQ(LargestDifference(DecodeBmp(ReadFileBytes(Dir + "rle4.bmp")), expected), 0);
}

TEST(BmpDecoder, ThirtyTwoBitFilesKeepTheirFourthByteWhenAsked) {
  for (const char* file : {"rgb32.bmp", "v5bitfields32.bmp", "v4bitfields32.bmp"}) {
    const Dib kept = DecodeBmp(ReadFileBytes(Dir + file), BmpDepth::Keep);
    ASSERT_EQ(kept.BitsPerPixel(), 32) << file;
    EXPECT_EQ(kept.ScanLine(2)[4 * 3 + 3], 128) << file;  // written with 50 % alpha
    EXPECT_EQ(LargestDifference(kept, ReadPpm("src.ppm")), 0) << file;
  }
  EXPECT_EQ(DecodeBmp(ReadFileBytes(Dir + "rgb24.bmp"), BmpDepth::Keep).BitsPerPixel(), 24);
}

TEST(BmpDecoder, MalformedFilesRaiseAClearError) {
  const Bytes good = ReadFileBytes(Dir + "rgb24.bmp");
  const auto patched = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    Bytes b = good;
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
  };
  struct Case {
    const char* what;
    Bytes data;
  };
  const Case cases[] = {
      {"empty", {}},
      {"not BM", patched(0, {'X', 'M'})},
      {"header size 20", patched(14, {20, 0, 0, 0})},
      {"zero width", patched(18, {0, 0, 0, 0})},
      {"negative width", patched(18, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"40000 wide", patched(18, {0x40, 0x9C, 0, 0})},
      {"too many pixels", patched(18, {0, 0x40, 0, 0, 0, 0x40, 0, 0})},
      {"16 bits with RLE8", patched(28, {16, 0, 1, 0, 0, 0})},
      {"JPEG compression", patched(30, {4, 0, 0, 0})},
      {"pixels beyond the file", patched(10, {0xFF, 0, 0, 0})},
      {"pixels inside the header", patched(10, {20, 0, 0, 0})},
      {"truncated pixels", Bytes(good.begin(), good.end() - 3)},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(DecodeBmp(c.data), EInvalidGraphic) << c.what;
  }
  const Bytes rle = ReadFileBytes(Dir + "rle8.bmp");
  EXPECT_THROW(DecodeBmp(Bytes(rle.begin(), rle.end() - 2)), EInvalidGraphic) << "no end-of-bitmap marker";
  Bytes topDownRle = rle;
  topDownRle[25] = 0xFF;  // negative height
  topDownRle[22] = static_cast<std::uint8_t>(-4);
  topDownRle[23] = topDownRle[24] = 0xFF;
  EXPECT_THROW(DecodeBmp(topDownRle), EInvalidGraphic) << "top-down run-length data";
}

TEST(BmpDecoder, EveryTruncationOfEveryFixtureFailsCleanly) {
  for (const char* file : {"rgb24.bmp", "core1.bmp", "pal4.bmp", "rle8.bmp", "rle4.bmp", "rgb565.bmp", "rgb565i.bmp",
                           "v5bitfields32.bmp", "topdown24.bmp"}) {
    const Bytes whole = ReadFileBytes(Dir + file);
    for (std::size_t length = 0; length < whole.size(); ++length) {
      try {
        DecodeBmp(std::span(whole.data(), length));
      } catch (const EInvalidGraphic&) {
      }
    }
  }
}

TEST(BmpDecoder, PaletteIndexesPastAShortPaletteAreBlack) {
  // An 8-bit picture of 2x1 that uses index 0 and index 200 with a palette of one colour.
  Bytes b = {'B', 'M'};
  testing_support::PutU32(b, 0);
  testing_support::PutU32(b, 0);
  testing_support::PutU32(b, 14 + 40 + 4);
  testing_support::PutU32(b, 40);
  testing_support::PutU32(b, 2);
  testing_support::PutU32(b, 1);
  testing_support::PutU16(b, 1);
  testing_support::PutU16(b, 8);
  for (int i = 0; i < 4; ++i) {
    testing_support::PutU32(b, 0);
  }
  testing_support::PutU32(b, 256);  // claims 256 colours but holds one
  testing_support::PutU32(b, 0);
  b.insert(b.end(), {0x10, 0x20, 0x30, 0});
  b.insert(b.end(), {0, 200, 0, 0});
  const Dib dib = DecodeBmp(b);
  EXPECT_EQ(dib.PixelColor(0, 0), 0x102030u);
  EXPECT_EQ(dib.PixelColor(1, 0), 0u);
}

namespace {

// A 6x4 run-length bitmap with a four-colour palette (index 0 is not black,
// so pixels a delta skips, which stay black, differ from every index).
Bytes RunLengthBmp(int bits, const Bytes& runs) {
  using testing_support::PutU16;
  using testing_support::PutU32;
  const std::uint32_t offset = 14 + 40 + 4 * 4;
  Bytes b = {'B', 'M'};
  PutU32(b, offset + static_cast<std::uint32_t>(runs.size()));
  PutU32(b, 0);
  PutU32(b, offset);
  PutU32(b, 40);
  PutU32(b, 6);
  PutU32(b, 4);
  PutU16(b, 1);
  PutU16(b, static_cast<std::uint16_t>(bits));
  PutU32(b, bits == 8 ? 1 : 2);
  PutU32(b, static_cast<std::uint32_t>(runs.size()));
  PutU32(b, 0);
  PutU32(b, 0);
  PutU32(b, 4);
  PutU32(b, 0);
  b.insert(b.end(), {0x11, 0x11, 0x11, 0, 0x22, 0x22, 0x22, 0, 0x33, 0x33, 0x33, 0, 0x44, 0x44, 0x44, 0});
  b.insert(b.end(), runs.begin(), runs.end());
  return b;
}

}  // namespace

// A delta moves right and up, and the pixels after it land there; everything
// it passes over stays black.
TEST(BmpDecoder, RunLengthDeltaMovesOnAndSkipsWhatItPasses) {
  struct Case {
    const char* what;
    int bits;
    Bytes runs;
    const char* rows[4];  // top row first; palette index per pixel, '.' skipped
  };
  const Case cases[] = {
      {"RLE8",
       8,
       {2, 1,         // bottom row: two pixels of index 1
        0, 2, 3, 2,   // delta: 3 right, 2 up
        1, 2,         // one pixel of index 2
        0, 0,         // end of line
        3, 3, 0, 1},  // three pixels of index 3, end of bitmap
       {"333...", ".....2", "......", "11...."}},
      {"RLE4",
       4,
       {4, 0x12,           // bottom row: 1 2 1 2
        0, 2, 1, 1,        // delta: 1 right, 1 up
        1, 0x30,           // one pixel of index 3
        0, 0,              // end of line
        0, 3, 0x10, 0x20,  // literal run 1 0 2
        0, 1},             // end of bitmap
       {"......", "102...", ".....3", "1212.."}},
  };
  const std::uint32_t palette[] = {0x111111, 0x222222, 0x333333, 0x444444};
  for (const Case& c : cases) {
    const Dib dib = DecodeBmp(RunLengthBmp(c.bits, c.runs));
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) {
        const char cell = c.rows[y][x];
        const std::uint32_t expected = cell == '.' ? 0u : palette[cell - '0'];
        EXPECT_EQ(dib.PixelColor(x, y), expected) << c.what << " at " << x << "," << y;
      }
    }
  }
}
