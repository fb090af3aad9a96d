/*
 * Decodes a BMP file held in memory into a Dib, throwing EInvalidGraphic on any malformed or
 * unsupported input. ReadHeader validates the file and info headers and records where the palette
 * and pixels start. ReadPalette reads up to 256 entries from that region. DecodeBmp then sends the
 * pixels through either the uncompressed path or the run-length path, both of which write BGR
 * bytes via Put.
 */
#include "platform/image/BmpDecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

namespace {

// Compression codes as stored in the info header.
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiRle8 = 1;
constexpr std::uint32_t BiRle4 = 2;
constexpr std::uint32_t BiBitFields = 3;
constexpr std::uint32_t BiAlphaBitFields = 6;

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t LargestHeaderSize = 124;

[[noreturn]] void Fail(const std::string& what) { throw EInvalidGraphic("Bitmap image is not valid: " + what); }

// Fields are little-endian; reads assume the caller has checked that the bytes exist.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Rgb {
  std::uint8_t Blue = 0;
  std::uint8_t Green = 0;
  std::uint8_t Red = 0;
};

// One colour channel described by a bit mask, widened to 8 bits.
struct Channel {
  std::uint32_t Mask = 0;
  int Shift = 0;
  std::uint32_t Max = 0;

  // Shift is the mask's lowest set bit and Max is the mask moved down to bit 0, e.g. mask 0x03E0
  // gives Shift 5 and Max 31.
  explicit Channel(std::uint32_t mask) : Mask(mask) {
    if (mask != 0) {
      Shift = std::countr_zero(mask);
      Max = mask >> Shift;
    }
  }
  // Scales to 0..255 with rounding: with Max 31, value 16 gives (4080 + 15) / 31 = 132 and value
  // 31 gives 255. A zero mask always yields 0.
  std::uint8_t Get(std::uint32_t pixel) const {
    if (Max == 0) {
      return 0;
    }
    const std::uint64_t value = (pixel & Mask) >> Shift;
    return static_cast<std::uint8_t>((value * 255 + Max / 2) / Max);
  }
};

struct Header {
  std::int64_t Width = 0;
  std::int64_t Height = 0;  // positive; TopDown tells the row order
  bool TopDown = false;
  int BitCount = 0;
  std::uint32_t Compression = BiRgb;
  std::uint32_t ColorsUsed = 0;
  std::array<std::uint32_t, 4> Masks{};  // red, green, blue, alpha
  bool CorePalette = false;              // three-byte palette entries
  std::size_t PaletteStart = 0;
  std::size_t PixelStart = 0;
};

Header ReadHeader(std::span<const std::uint8_t> data) {
  // Eighteen bytes cover the file header plus the header-size field read below.
  if (data.size() < FileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M') {
    Fail("no bitmap file header");
  }
  Header h;
  const std::uint32_t offBits = U32(data.data() + 10);
  const std::uint32_t headerSize = U32(data.data() + 14);
  // Accepts the 12-byte core header or any info header from 40 up to 124 bytes.
  if (headerSize != CoreHeaderSize && (headerSize < InfoHeaderSize || headerSize > LargestHeaderSize)) {
    Fail("unknown header size " + std::to_string(headerSize));
  }
  if (data.size() < FileHeaderSize + headerSize) {
    Fail("header is truncated");
  }
  const std::uint8_t* p = data.data() + FileHeaderSize;
  std::size_t masksEnd = FileHeaderSize + headerSize;
  if (headerSize == CoreHeaderSize) {
    h.Width = U16(p + 4);
    h.Height = U16(p + 6);
    h.BitCount = U16(p + 10);
    h.CorePalette = true;
  } else {
    // Width and height are signed 32-bit here, and a negative height marks top-down rows.
    h.Width = static_cast<std::int32_t>(U32(p + 4));
    const std::int64_t height = static_cast<std::int32_t>(U32(p + 8));
    h.TopDown = height < 0;
    h.Height = height < 0 ? -height : height;
    h.BitCount = U16(p + 14);
    h.Compression = U32(p + 16);
    h.ColorsUsed = U32(p + 32);
    if (h.Compression == BiBitFields || h.Compression == BiAlphaBitFields) {
      const std::size_t maskCount = h.Compression == BiAlphaBitFields ? 4 : 3;
      const std::uint8_t* masks = p + 40;
      // The masks sit inside the header only when it is long enough to hold them (52 bytes for
      // three, 56 for four). Otherwise they follow the header, and masksEnd moves past them so the
      // palette starts after them.
      if (headerSize < 40 + 4 * maskCount) {
        // The masks follow a plain info header.
        if (data.size() < masksEnd + 4 * maskCount) {
          Fail("bit field masks are truncated");
        }
        masks = data.data() + masksEnd;
        masksEnd += 4 * maskCount;
      }
      for (std::size_t i = 0; i < maskCount; ++i) {
        h.Masks[i] = U32(masks + 4 * i);
      }
    }
    if (headerSize >= 56) {
      h.Masks[3] = U32(p + 52);  // alpha of a V4/V5 header, used only when keeping 32 bits
    }
  }
  if (h.Width <= 0 || h.Height <= 0) {
    Fail("empty or negative size");
  }
  // Width and height both fit in 32 bits, so their product cannot overflow 64 bits.
  if (h.Width > MaxDecodedSide || h.Height > MaxDecodedSide || h.Width * h.Height > MaxDecodedPixels) {
    Fail("picture of " + std::to_string(h.Width) + " by " + std::to_string(h.Height) + " pixels is too large");
  }
  const bool supported =
      (h.Compression == BiRgb && (h.BitCount == 1 || h.BitCount == 4 || h.BitCount == 8 || h.BitCount == 16 ||
                                  h.BitCount == 24 || h.BitCount == 32)) ||
      (h.Compression == BiRle8 && h.BitCount == 8) || (h.Compression == BiRle4 && h.BitCount == 4) ||
      ((h.Compression == BiBitFields || h.Compression == BiAlphaBitFields) && (h.BitCount == 16 || h.BitCount == 32));
  if (!supported) {
    Fail("unsupported format: " + std::to_string(h.BitCount) + " bits, compression " + std::to_string(h.Compression));
  }
  // Top-down run-length bitmaps are rejected, and DecodeRunLength relies on this.
  if ((h.Compression == BiRle8 || h.Compression == BiRle4) && h.TopDown) {
    Fail("run-length data cannot be stored top-down");
  }
  // Uncompressed 16-bit pixels use fixed 5-5-5 masks.
  if (h.Compression == BiRgb && h.BitCount == 16) {
    h.Masks = {0x7C00, 0x03E0, 0x001F, 0};
  }
  h.PaletteStart = masksEnd;
  // Requiring offBits >= masksEnd keeps the palette region non-negative, and offBits < size leaves
  // at least one pixel byte.
  if (offBits < masksEnd || offBits >= data.size()) {
    Fail("pixel data offset lies outside the file");
  }
  h.PixelStart = offBits;
  return h;
}

// Returns black for every entry when the format has more than 8 bits per pixel.
std::array<Rgb, 256> ReadPalette(std::span<const std::uint8_t> data, const Header& h) {
  std::array<Rgb, 256> palette{};
  if (h.BitCount > 8) {
    return palette;
  }
  const std::size_t entrySize = h.CorePalette ? 3 : 4;
  std::size_t count = std::size_t{1} << h.BitCount;
  // ColorsUsed only shrinks the table: an 8-bit file with ColorsUsed 16 reads 16 entries, while 0
  // or anything above 256 reads all 256.
  if (h.ColorsUsed != 0 && h.ColorsUsed < count) {
    count = h.ColorsUsed;
  }
  // Entries past the start of the pixels are not there; their pixels stay black.
  const std::size_t available = (h.PixelStart - h.PaletteStart) / entrySize;
  count = std::min(count, available);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* e = data.data() + h.PaletteStart + i * entrySize;
    palette[i] = {e[0], e[1], e[2]};
  }
  return palette;
}

void Put(Dib& dib, int x, int y, Rgb c) {
  // Writes only the three colour bytes, so any fourth byte is set separately.
  std::uint8_t* p = dib.ScanLine(y) + static_cast<std::ptrdiff_t>(x) * dib.BytesPerPixel();
  p[0] = c.Blue;
  p[1] = c.Green;
  p[2] = c.Red;
}

void DecodeUncompressed(std::span<const std::uint8_t> data, const Header& h, const std::array<Rgb, 256>& palette,
                        Dib& dib) {
  // Rows are padded to whole 32-bit words, e.g. a 3-pixel 24-bit row is (72 + 31) / 32 * 4 = 12
  // bytes.
  const std::int64_t rowBytes = ((h.Width * h.BitCount + 31) / 32) * 4;
  const std::int64_t available = static_cast<std::int64_t>(data.size() - h.PixelStart);
  // The whole image is checked once up front, so row reads below never go past the data.
  if (rowBytes * h.Height > available) {
    Fail("pixel data is truncated");
  }
  const int width = static_cast<int>(h.Width);
  const int height = static_cast<int>(h.Height);
  const Channel red(h.Masks[0]);
  const Channel green(h.Masks[1]);
  const Channel blue(h.Masks[2]);
  const Channel alpha(h.Masks[3]);
  const bool keep32 = dib.BitsPerPixel() == 32;
  for (int stored = 0; stored < height; ++stored) {
    // Rows are stored bottom-up unless TopDown is set.
    const int y = h.TopDown ? stored : height - 1 - stored;
    const std::uint8_t* row = data.data() + h.PixelStart + static_cast<std::size_t>(stored * rowBytes);
    switch (h.BitCount) {
      case 1:
      case 4:
      case 8: {
        const int perByte = 8 / h.BitCount;
        const int mask = (1 << h.BitCount) - 1;
        for (int x = 0; x < width; ++x) {
          // The leftmost pixel sits in the highest bits, e.g. at 4 bits x = 0 shifts by 4 and x =
          // 1 by 0. The masked index is always below 256.
          const int shift = (perByte - 1 - x % perByte) * h.BitCount;
          Put(dib, x, y, palette[(row[x / perByte] >> shift) & mask]);
        }
        break;
      }
      case 16:
        for (int x = 0; x < width; ++x) {
          const std::uint32_t v = U16(row + 2 * x);
          Put(dib, x, y, {blue.Get(v), green.Get(v), red.Get(v)});
        }
        break;
      case 24:
        for (int x = 0; x < width; ++x) {
          Put(dib, x, y, {row[3 * x], row[3 * x + 1], row[3 * x + 2]});
        }
        break;
      case 32:
        for (int x = 0; x < width; ++x) {
          const std::uint8_t* s = row + 4 * x;
          // Plain 32-bit pixels copy bytes directly, with the fourth byte kept as alpha. Bit-field
          // pixels go through the masks instead.
          if (h.Compression == BiRgb) {
            Put(dib, x, y, {s[0], s[1], s[2]});
            if (keep32) {
              dib.ScanLine(y)[4 * x + 3] = s[3];
            }
          } else {
            const std::uint32_t v = U32(s);
            Put(dib, x, y, {blue.Get(v), green.Get(v), red.Get(v)});
            if (keep32) {
              dib.ScanLine(y)[4 * x + 3] = alpha.Get(v);
            }
          }
        }
        break;
      default:
        Fail("unsupported bit count");
    }
  }
}

// Reads (count, value) byte pairs. A non-zero count repeats value count times, and in RLE4 it
// alternates the high and low nibble. A zero count is an escape: 0 ends the line, 1 ends the
// bitmap, 2 is a delta move, and anything else is a literal run of value indices.
void DecodeRunLength(std::span<const std::uint8_t> data, const Header& h, const std::array<Rgb, 256>& palette,
                     Dib& dib) {
  const bool four = h.Compression == BiRle4;
  const std::int64_t width = h.Width;
  const std::int64_t height = h.Height;
  std::int64_t x = 0;
  std::int64_t row = 0;  // stored row: 0 is the bottom
  // Pixels past the right or top edge are dropped, but x still advances so later pixels keep their
  // places.
  const auto put = [&](int index) {
    if (x < width && row < height) {
      Put(dib, static_cast<int>(x), static_cast<int>(height - 1 - row), palette[index]);
    }
    ++x;
  };
  std::size_t p = h.PixelStart;
  const std::size_t end = data.size();
  while (true) {
    // Running out of bytes before the end-of-bitmap escape is an error, not a silent stop.
    if (end - p < 2) {
      Fail("run-length data ends before its end marker");
    }
    const int count = data[p];
    const int value = data[p + 1];
    p += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) {
        put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
      }
      continue;
    }
    if (value == 0) {
      x = 0;
      ++row;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      if (end - p < 2) {
        Fail("run-length delta is truncated");
      }
      x += data[p];
      row += data[p + 1];
      p += 2;
    } else {
      // Literal runs are padded to an even byte count, e.g. RLE4 with 5 pixels takes 3 bytes
      // padded to 4.
      const std::size_t bytes = four ? (static_cast<std::size_t>(value) + 1) / 2 : static_cast<std::size_t>(value);
      const std::size_t padded = (bytes + 1) & ~std::size_t{1};
      if (end - p < padded) {
        Fail("run-length literal run is truncated");
      }
      for (int i = 0; i < value; ++i) {
        put(four ? (i % 2 == 0 ? data[p + i / 2] >> 4 : data[p + i / 2] & 0x0F) : data[p + i]);
      }
      p += padded;
    }
    if (row > height) {
      return;  // everything further lies above the picture
    }
  }
}

}  // namespace

Dib DecodeBmp(std::span<const std::uint8_t> data, BmpDepth depth) {
  const Header h = ReadHeader(data);
  const std::array<Rgb, 256> palette = ReadPalette(data, h);
  // 32 bits are kept only when the caller asks for Keep and the source is 32-bit. Everything else
  // decodes to 24 bits.
  const int bits = depth == BmpDepth::Keep && h.BitCount == 32 ? 32 : 24;
  Dib dib(static_cast<int>(h.Width), static_cast<int>(h.Height), bits);
  if (h.Compression == BiRle8 || h.Compression == BiRle4) {
    DecodeRunLength(data, h, palette, dib);
  } else {
    DecodeUncompressed(data, h, palette, dib);
  }
  return dib;
}
