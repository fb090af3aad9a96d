/*
 * Allocation and pixel access for a 24- or 32-bit DIB; every size change goes through Reset, which
 * validates before touching any member.
 */
#include "platform/Dib.h"

#include <cstring>
#include <stdexcept>

namespace {
// Large enough for any screen or skin image, small enough that width * height
// * 4 cannot overflow the arithmetic below.
constexpr int MaxDimension = 1 << 15;
}  // namespace

Dib::Dib(int width, int height, int bitsPerPixel, RowOrder order) { Reset(width, height, bitsPerPixel, order); }

// Rounds bits up to a multiple of 32: width 3 at 24 bits is 72 bits, so 12 bytes with 3 of
// padding.
int Dib::RowBytesFor(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

void Dib::Reset(int width, int height, int bitsPerPixel, RowOrder order) {
  if (bitsPerPixel != 24 && bitsPerPixel != 32) {
    throw std::invalid_argument("Dib: only 24 and 32 bits per pixel are supported");
  }
  if (width < 0 || height < 0 || width > MaxDimension || height > MaxDimension) {
    throw std::invalid_argument("Dib: size out of range");
  }
  width_ = width;
  height_ = height;
  bitsPerPixel_ = bitsPerPixel;
  order_ = order;
  rowBytes_ = RowBytesFor(width, bitsPerPixel);
  // assign zero-fills; with a zero width or height the buffer is empty.
  bits_.assign(static_cast<std::size_t>(rowBytes_) * static_cast<std::size_t>(height), 0);
}

std::uint32_t Dib::PixelColor(int x, int y) const {
  const std::uint8_t* p = ScanLine(y) + x * BytesPerPixel();
  // Storage is blue, green, red; this reorders it into R + G*256 + B*65536 and ignores a fourth
  // byte. x and y are not checked.
  return p[2] | (p[1] << 8) | (static_cast<std::uint32_t>(p[0]) << 16);
}

void Dib::SetPixelColor(int x, int y, std::uint32_t color) {
  std::uint8_t* p = ScanLine(y) + x * BytesPerPixel();
  p[0] = static_cast<std::uint8_t>(color >> 16);
  p[1] = static_cast<std::uint8_t>(color >> 8);
  p[2] = static_cast<std::uint8_t>(color);
}

bool Dib::SamePixels(const Dib& other) const {
  if (width_ != other.width_ || height_ != other.height_ || bitsPerPixel_ != other.bitsPerPixel_) {
    return false;
  }
  // Only each row's pixel bytes are compared, not padding; rows are fetched by displayed position,
  // so bottom-up and top-down copies of one image compare equal.
  const std::size_t used = static_cast<std::size_t>(width_) * BytesPerPixel();
  for (int y = 0; y < height_; ++y) {
    if (std::memcmp(ScanLine(y), other.ScanLine(y), used) != 0) {
      return false;
    }
  }
  return true;
}
