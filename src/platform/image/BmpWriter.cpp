/*
 * Serialises a Dib as a complete BMP file in memory and optionally writes it to disk. EncodeBmp24
 * emits the 14-byte file header and the 40-byte info header through the little-endian Put16 and
 * Put32 helpers, then appends the pixel rows from the last scan line to the first. WriteBmp24
 * encodes first and only then opens the file, so encoding never leaves a partial file behind.
 */
#include "platform/image/BmpWriter.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/Dib.h"

namespace {

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
// 96 dots per inch, the resolution a 100 % screen is drawn for.
constexpr std::uint32_t PixelsPerMetre = 3780;

// Appends the low 16 bits of v, low byte first, as the BMP format's little-endian layout requires.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const Dib& bitmap) {
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const auto rowBytes = static_cast<std::uint32_t>(Dib::RowBytesFor(width, 24));
  // Whole pixel array size: one padded row per scan line. The file size and the info header's
  // image size both derive from it.
  const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(height);
  const std::uint32_t offset = FileHeaderSize + InfoHeaderSize;

  std::vector<std::uint8_t> out;
  out.reserve(offset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageSize);
  Put32(out, 0);  // two reserved 16-bit fields
  Put32(out, offset);

  Put32(out, InfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));  // positive: bottom-up
  Put16(out, 1);                                   // planes
  Put16(out, 24);
  Put32(out, 0);  // no compression
  Put32(out, imageSize);
  Put32(out, PixelsPerMetre);
  Put32(out, PixelsPerMetre);
  Put32(out, 0);  // colours used
  Put32(out, 0);  // important colours

  const int bpp = bitmap.BytesPerPixel();
  // The height written is positive, so the first stored row must be the bitmap's bottom scan line.
  for (int y = height - 1; y >= 0; --y) {
    const std::uint8_t* src = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      // Only the first three bytes of each pixel are copied, so a 32-bit source drops its fourth
      // byte here.
      out.insert(out.end(), src + x * bpp, src + x * bpp + 3);
    }
    // Zero bytes fill each row from 3 × width up to RowBytesFor's size; a row of 5 pixels is 15
    // bytes, and a 16-byte row gets one padding byte.
    for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < rowBytes; ++pad) {
      out.push_back(0);
    }
  }
  return out;
}

void WriteBmp24(const Dib& bitmap, const std::string& path) {
  const std::vector<std::uint8_t> bytes = EncodeBmp24(bitmap);
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    throw std::runtime_error("Cannot create " + path);
  }
  // The flush is checked too, so data still sitting in the stdio buffer that fails to reach the
  // file is also reported.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fflush(file.get()) != 0) {
    throw std::runtime_error("Cannot write " + path);
  }
}
