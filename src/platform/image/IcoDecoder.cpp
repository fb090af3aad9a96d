/*
 * Parses an icon file's directory and turns each listed image into an IconImage, decoding PNG
 * entries through libpng's simplified reader and the rest as headerless DIBs with a colour part
 * followed by an AND mask. DecodeIco checks each entry's byte range, picks the decoder from the
 * PNG signature and keeps a running pixel total across entries, which it tests against
 * MaxIconFilePixels both before decoding (from the directory's declared size) and after (from the
 * real size). Every failure goes through Fail, which prefixes the message and throws
 * EInvalidGraphic, so a caller gets either all images or none.
 */
#include "platform/image/IcoDecoder.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr std::size_t DirectorySize = 6;
constexpr std::size_t EntrySize = 16;
constexpr std::size_t InfoHeaderSize = 40;
constexpr int MaxSide = 256;
constexpr std::array<std::uint8_t, 8> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Every error message starts with the same prefix, and callers add the entry name held in `where`.
[[noreturn]] void Fail(const std::string& what) { throw EInvalidGraphic("Icon image is not valid: " + what); }

// Little-endian readers; callers must first make sure that 2 or 4 bytes are available at p.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t I32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }

// Reads a PNG entry as 32-bit straight-alpha pixels, top row first, and gives it no palette or AND
// mask.
IconImage DecodePngImage(std::span<const std::uint8_t> data, const std::string& where) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
    Fail(where + ": PNG data cannot be read (" + image.message + ")");
  }
  // The size is checked after the header is read and before any pixel buffer is allocated. The
  // image must be freed here because reading has begun but will not be finished.
  if (image.width < 1 || image.width > MaxSide || image.height < 1 || image.height > MaxSide) {
    const std::string size = std::to_string(image.width) + "x" + std::to_string(image.height);
    png_image_free(&image);
    Fail(where + ": PNG image of " + size + " pixels (1 to 256 a side allowed)");
  }
  // Eight-bit output of the simplified reader is straight (not premultiplied) alpha.
  image.format = PNG_FORMAT_BGRA;
  // With BGRA output and a row stride of 0 passed to finish_read, rows are packed at 4 × width
  // bytes, which is what the loop below indexes.
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    Fail(where + ": PNG data cannot be read (" + image.message + ")");
  }
  IconImage result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.bitsPerPixel = 32;
  result.argb.resize(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height));
  for (std::size_t i = 0; i < result.argb.size(); ++i) {
    const std::uint8_t* p = pixels.data() + i * 4;
    // Byte order B, G, R, A becomes one word of 0xAARRGGBB.
    result.argb[i] = (static_cast<std::uint32_t>(p[3]) << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
  }
  return result;
}

// Decodes an uncompressed DIB entry whose stored height counts both the colour rows and the mask
// rows. Paletted depths give indices into a palette, 24 and 32 bits give ARGB words, and the AND
// mask is one bit per pixel, both parts stored bottom-up.
IconImage DecodeBitmapImage(std::span<const std::uint8_t> data, const std::string& where) {
  if (data.size() < InfoHeaderSize) {
    Fail(where + ": bitmap header is truncated");
  }
  const std::uint32_t headerSize = U32(data.data());
  // The header may be larger than 40 bytes; the extra bytes are skipped, because the palette or
  // pixels start at headerSize.
  if (headerSize < InfoHeaderSize || headerSize > data.size()) {
    Fail(where + ": bitmap header size " + std::to_string(headerSize) + " does not fit");
  }
  const std::int32_t width = I32(data.data() + 4);
  const std::int32_t doubledHeight = I32(data.data() + 8);
  const int bitCount = U16(data.data() + 14);
  const std::uint32_t compression = U32(data.data() + 16);
  const std::uint32_t colorsUsed = U32(data.data() + 32);
  // The stored height counts the colour rows and the mask rows.
  if (width < 1 || width > MaxSide || doubledHeight < 2 || doubledHeight > 2 * MaxSide || doubledHeight % 2 != 0) {
    Fail(where + ": bitmap of " + std::to_string(width) + "x" + std::to_string(doubledHeight) +
         " (width 1 to 256 and twice a height of 1 to 256 expected)");
  }
  // For example, a stored height of 64 gives 32 visible rows.
  const int height = doubledHeight / 2;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) {
    Fail(where + ": " + std::to_string(bitCount) + " bits per pixel are not supported");
  }
  if (compression != 0) {
    Fail(where + ": compressed bitmaps are not supported");
  }

  std::size_t offset = headerSize;
  std::vector<COLORREF> palette;
  if (bitCount <= 8) {
    // A colour count of 0 means the full palette for the depth, so 4 bits gives 16 entries of 4
    // bytes, 64 bytes in all.
    const std::uint32_t maxColors = 1u << bitCount;
    const std::uint32_t colors = colorsUsed == 0 ? maxColors : colorsUsed;
    if (colors > maxColors) {
      Fail(where + ": " + std::to_string(colorsUsed) + " palette colours for " + std::to_string(bitCount) +
           " bits per pixel");
    }
    // Subtracting before comparing cannot wrap, since headerSize was checked against the data
    // size.
    if (data.size() - offset < colors * 4u) {
      Fail(where + ": palette is truncated");
    }
    for (std::uint32_t i = 0; i < colors; ++i) {
      const std::uint8_t* p = data.data() + offset + i * 4;
      // Palette entries are stored as B, G, R, reserved; the COLORREF puts red in the low byte.
      palette.push_back(static_cast<COLORREF>(p[2] | (p[1] << 8) | (p[0] << 16)));
    }
    offset += colors * 4u;
  }

  // Rows round up to a multiple of 32 bits. A width of 10 at 4 bits is 40 bits, so 8 bytes per
  // row; its mask row, 10 bits, takes 4 bytes.
  const std::size_t colorRowBytes = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
  const std::size_t maskRowBytes = (static_cast<std::size_t>(width) + 31) / 32 * 4;
  const std::size_t colorBytes = colorRowBytes * static_cast<std::size_t>(height);
  const std::size_t maskBytes = maskRowBytes * static_cast<std::size_t>(height);
  if (data.size() - offset < colorBytes) {
    Fail(where + ": pixel data is truncated");
  }
  // Only a 32-bit image may go without a mask, since its alpha decides visibility. Every other
  // depth needs the full mask.
  const bool hasMask = data.size() - offset - colorBytes >= maskBytes;
  if (!hasMask && bitCount != 32) {
    Fail(where + ": AND mask is truncated");
  }
  const std::uint8_t* colorRows = data.data() + offset;
  const std::uint8_t* maskRows = colorRows + colorBytes;

  IconImage image;
  image.width = width;
  image.height = height;
  // A 1-bit image is reported as 4-bit with its two-colour palette, and 24-bit is reported as
  // 32-bit.
  image.bitsPerPixel = bitCount <= 8 ? (bitCount == 8 ? 8 : 4) : 32;
  image.palette = std::move(palette);
  const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (bitCount <= 8) {
    image.indices.resize(pixelCount);
  } else {
    image.argb.resize(pixelCount);
  }
  if (hasMask) {
    image.andMask.resize(pixelCount);
  }
  for (int y = 0; y < height; ++y) {
    // Rows are stored from the bottom.
    const std::uint8_t* row = colorRows + static_cast<std::size_t>(height - 1 - y) * colorRowBytes;
    const std::uint8_t* maskRow = maskRows + static_cast<std::size_t>(height - 1 - y) * maskRowBytes;
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      switch (bitCount) {
        case 1:
          // Pixel 0 is the most significant bit of each byte.
          image.indices[i] = (row[x / 8] >> (7 - x % 8)) & 1;
          break;
        case 4:
          // An even x takes the high nibble and an odd x the low one.
          image.indices[i] = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
          break;
        case 8:
          image.indices[i] = row[x];
          break;
        case 24: {
          const std::uint8_t* p = row + x * 3;
          // No alpha: the AND mask decides what shows.
          image.argb[i] = static_cast<std::uint32_t>((p[2] << 16) | (p[1] << 8) | p[0]);
          break;
        }
        default: {
          const std::uint8_t* p = row + x * 4;
          image.argb[i] = (static_cast<std::uint32_t>(p[3]) << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
          break;
        }
      }
      // Each index is checked against the palette actually read, which may be shorter than the
      // depth allows.
      if (bitCount <= 8 && image.indices[i] >= image.palette.size()) {
        Fail(where + ": palette index " + std::to_string(image.indices[i]) + " outside the " +
             std::to_string(image.palette.size()) + " colours");
      }
      if (hasMask) {
        image.andMask[i] = (maskRow[x / 8] >> (7 - x % 8)) & 1;
      }
    }
  }
  return image;
}

}  // namespace

// An icon directory is 6 bytes (reserved 0, type 1, count) followed by one 16-byte entry per
// image. Each entry holds a width and a height byte, a byte size and an offset.
std::vector<IconImage> DecodeIco(std::span<const std::uint8_t> data) {
  if (data.size() < DirectorySize) {
    Fail("the icon directory is truncated");
  }
  const std::uint16_t reserved = U16(data.data());
  const std::uint16_t type = U16(data.data() + 2);
  const std::uint16_t count = U16(data.data() + 4);
  if (reserved != 0 || type != 1) {
    Fail("not an icon file (type " + std::to_string(type) + ")");
  }
  if (count == 0) {
    Fail("the icon holds no images");
  }
  // Dividing the space left by the entry size, instead of multiplying the count, keeps the
  // comparison free of overflow.
  if ((data.size() - DirectorySize) / EntrySize < count) {
    Fail("the directory lists " + std::to_string(count) + " images but is truncated");
  }

  std::vector<IconImage> images;
  std::int64_t pixels = 0;
  for (std::uint16_t index = 0; index < count; ++index) {
    const std::string where = "image " + std::to_string(index + 1);
    const std::uint8_t* entry = data.data() + DirectorySize + index * EntrySize;
    const std::uint32_t size = U32(entry + 8);
    const std::uint32_t offset = U32(entry + 12);
    // offset is compared with the file size first, so that data.size() - offset cannot wrap.
    if (size == 0 || offset > data.size() || size > data.size() - offset) {
      Fail(where + ": " + std::to_string(size) + " bytes at offset " + std::to_string(offset) +
           " lie outside the file of " + std::to_string(data.size()) + " bytes");
    }
    const std::span<const std::uint8_t> bytes = data.subspan(offset, size);
    const bool png =
        bytes.size() >= PngSignature.size() && std::equal(PngSignature.begin(), PngSignature.end(), bytes.begin());
    // Check the declared size against the budget before decoding anything.
    const int declaredWidth = entry[0] == 0 ? MaxSide : entry[0];
    const int declaredHeight = entry[1] == 0 ? MaxSide : entry[1];
    if (pixels + std::int64_t{declaredWidth} * declaredHeight > MaxIconFilePixels) {
      Fail("the images hold more than " + std::to_string(MaxIconFilePixels) + " pixels together");
    }
    // Anything that does not start with the 8-byte PNG signature is read as a bitmap.
    IconImage image = png ? DecodePngImage(bytes, where) : DecodeBitmapImage(bytes, where);
    // The second check uses the decoded size, which may differ from what the directory declared.
    pixels += std::int64_t{image.width} * image.height;
    if (pixels > MaxIconFilePixels) {
      Fail("the images hold more than " + std::to_string(MaxIconFilePixels) + " pixels together");
    }
    images.push_back(std::move(image));
  }
  return images;
}
