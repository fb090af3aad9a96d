#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// How the rows of a device-independent bitmap lie in memory. Bottom-up is the
// platform's default: row 0 is the last row in the buffer, so stepping from
// one row to the next moves backwards.
enum class RowOrder { BottomUp, TopDown };

// A device-independent bitmap of 24 or 32 bits per pixel (blue, green, red
// [, fourth byte]) with rows padded to 4 bytes. Any size is allowed,
// including 0x0. Memory is owned and zero-filled on creation.
class Dib {
 public:
  Dib() = default;
  Dib(int width, int height, int bitsPerPixel = 24, RowOrder order = RowOrder::BottomUp);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bitsPerPixel_; }
  int BytesPerPixel() const { return bitsPerPixel_ / 8; }
  RowOrder Order() const { return order_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Bytes of one row including padding; always positive.
  int RowBytes() const { return rowBytes_; }
  static int RowBytesFor(int width, int bitsPerPixel);

  // Signed distance from row y to row y + 1: negative for bottom-up bitmaps.
  std::ptrdiff_t Stride() const { return order_ == RowOrder::BottomUp ? -rowBytes_ : rowBytes_; }

  // Address of row y (0 is the top row as displayed). y must be in range.
  std::uint8_t* ScanLine(int y) { return bits_.data() + RowOffset(y); }
  const std::uint8_t* ScanLine(int y) const { return bits_.data() + RowOffset(y); }

  // The buffer in storage order, as the platform hands out a DIB section's bits.
  std::uint8_t* Bits() { return bits_.data(); }
  const std::uint8_t* Bits() const { return bits_.data(); }
  std::size_t SizeBytes() const { return bits_.size(); }

  // Reallocates with a new size or depth; the pixels become zero.
  void Reset(int width, int height, int bitsPerPixel, RowOrder order);

  // The pixel at (x, y) as a colour value R + G*256 + B*65536.
  std::uint32_t PixelColor(int x, int y) const;
  void SetPixelColor(int x, int y, std::uint32_t color);

  bool SamePixels(const Dib& other) const;

 private:
  std::size_t RowOffset(int y) const {
    const int storedRow = order_ == RowOrder::BottomUp ? height_ - 1 - y : y;
    return static_cast<std::size_t>(storedRow) * static_cast<std::size_t>(rowBytes_);
  }

  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 24;
  int rowBytes_ = 0;
  RowOrder order_ = RowOrder::BottomUp;
  std::vector<std::uint8_t> bits_;
};
