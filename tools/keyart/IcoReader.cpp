/*
 * Parses an icon file's directory and decodes its images back into pictures. ReadIcoDirectory
 * reads the 6-byte header and the 16-byte entries, rejecting any entry whose bytes fall outside
 * the file. DecodeIcoImage picks PNG or bitmap decoding by the PNG signature at the entry's
 * offset, then checks the decoded size against the entry. Get16 and Get32 read little-endian
 * values, and every failure throws std::runtime_error starting "icon file: ".
 */
#include "IcoReader.h"

#include <png.h>

#include <cstring>
#include <memory>
#include <string>

namespace keyart {

namespace {

constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("icon file: " + what); }

// Span indexing is unchecked, so callers must already know that at+1 (or at+3 for Get32) lies in
// the data.
std::uint32_t Get16(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8;
}
std::uint32_t Get32(std::span<const std::uint8_t> d, std::size_t at) { return Get16(d, at) | Get16(d, at + 2) << 16; }

std::span<const std::uint8_t> ImageBytes(std::span<const std::uint8_t> file, const IcoDirEntry& entry) {
  // Comparing Size with size - Offset avoids overflowing Offset + Size; the first test keeps that
  // subtraction from wrapping.
  if (entry.Offset > file.size() || entry.Size > file.size() - entry.Offset) {
    Fail("image data outside the file");
  }
  return file.subspan(entry.Offset, entry.Size);
}

// Uses libpng's simplified API. The format is set after begin_read so that finish_read delivers 4
// bytes per pixel in B, G, R, A order.
Picture DecodePng(std::span<const std::uint8_t> data) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
    Fail(std::string("PNG image: ") + image.message);
  }
  // Frees the png_image on every later exit, including the throws from Fail.
  std::unique_ptr<png_image, void (*)(png_imagep)> guard(&image, png_image_free);
  image.format = PNG_FORMAT_BGRA;
  if (image.width < 1 || image.width > 256 || image.height < 1 || image.height > 256) {
    Fail("PNG image larger than 256 pixels");
  }
  Picture out(static_cast<int>(image.width), static_cast<int>(image.height));
  // With the BGRA format and a row stride of 0 (packed rows), the buffer holds width*height*4
  // bytes, four per entry of out.Argb.
  std::vector<std::uint8_t> bgra(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bgra.data(), 0, nullptr)) {
    Fail(std::string("PNG image: ") + image.message);
  }
  for (std::size_t i = 0; i < out.Argb.size(); ++i) {
    // Bytes B, G, R, A become 0xAARRGGBB.
    out.Argb[i] = static_cast<std::uint32_t>(bgra[i * 4]) | static_cast<std::uint32_t>(bgra[i * 4 + 1]) << 8 |
                  static_cast<std::uint32_t>(bgra[i * 4 + 2]) << 16 | static_cast<std::uint32_t>(bgra[i * 4 + 3]) << 24;
  }
  return out;
}

// Layout: a 40-byte info header, the palette, colour rows bottom up, then the 1-bit AND mask rows
// bottom up. The header height counts both sets of rows, so it must be even.
Picture DecodeBitmap(std::span<const std::uint8_t> data) {
  if (data.size() < 40 || Get32(data, 0) != 40) {
    Fail("bitmap image without a 40-byte info header");
  }
  const auto width = static_cast<std::int32_t>(Get32(data, 4));
  const auto doubleHeight = static_cast<std::int32_t>(Get32(data, 8));
  const std::uint32_t bits = Get16(data, 14);
  if (width < 1 || width > 256 || doubleHeight < 2 || doubleHeight > 512 || doubleHeight % 2 != 0) {
    Fail("bitmap image of impossible size");
  }
  // Requires one plane and compression 0 (uncompressed).
  if (Get16(data, 12) != 1 || Get32(data, 16) != 0 || (bits != 4 && bits != 8 && bits != 32)) {
    Fail("bitmap image of an unsupported kind (" + std::to_string(bits) + " bits)");
  }
  const int height = doubleHeight / 2;
  const std::uint32_t used = Get32(data, 32);
  // For indexed depths a zero "colours used" field means the full 1<<bits entries: 4 bits with 0
  // gives 16 entries, 64 bytes.
  const std::size_t paletteSize = bits == 32 ? 0 : used != 0 ? used : std::size_t{1} << bits;
  if (paletteSize > (std::size_t{1} << bits)) {
    Fail("palette larger than the depth allows");
  }
  // Rows pad to 4 bytes. Width 20 at 4 bits gives (80+31)/32*4 = 12 bytes, and its mask row is
  // (20+31)/32*4 = 4 bytes.
  const std::size_t colourRow = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  const std::size_t maskRow = (static_cast<std::size_t>(width) + 31) / 32 * 4;
  const std::size_t paletteAt = 40;
  const std::size_t colourAt = paletteAt + paletteSize * 4;
  const std::size_t maskAt = colourAt + colourRow * static_cast<std::size_t>(height);
  // This one bound covers every later read, since palette, colour rows and mask all lie before its
  // end.
  if (maskAt + maskRow * static_cast<std::size_t>(height) > data.size()) {
    Fail("bitmap image shorter than its header says");
  }
  Picture out(width, height);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // Picture row y is stored height-1-y rows in, because bitmap rows run bottom up.
    const std::size_t row = colourAt + colourRow * static_cast<std::size_t>(height - 1 - y);
    const std::size_t mrow = maskAt + maskRow * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t argb;
      if (bits == 32) {
        argb = Get32(data, row + static_cast<std::size_t>(x) * 4);
        anyAlpha = anyAlpha || AlphaOf(argb) != 0;
      } else {
        std::size_t index = bits == 8 ? data[row + static_cast<std::size_t>(x)]
                                      : (data[row + static_cast<std::size_t>(x / 2)] >> (x % 2 == 0 ? 4 : 0)) & 0xF;
        if (index >= paletteSize) {
          Fail("pixel outside the palette");
        }
        // Palette entries are B, G, R and a reserved byte; the reserved byte is replaced by opaque
        // alpha.
        argb = 0xFF000000 | (Get32(data, paletteAt + index * 4) & 0xFFFFFF);
      }
      // Mask bits run most significant first: x = 9 tests 0x40 of byte 1.
      const bool masked = (data[mrow + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8))) != 0;
      // The mask is ignored for 32-bit pixels here, because their own alpha decides, unless no
      // pixel has any alpha.
      out.Set(x, y, masked && bits != 32 ? 0 : argb);
    }
  }
  if (bits == 32 && !anyAlpha) {
    // A true-colour image without alpha is shaped by its mask alone.
    for (int y = 0; y < height; ++y) {
      const std::size_t mrow = maskAt + maskRow * static_cast<std::size_t>(height - 1 - y);
      for (int x = 0; x < width; ++x) {
        const bool masked = (data[mrow + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8))) != 0;
        out.Set(x, y, masked ? 0 : 0xFF000000 | RgbOf(out.At(x, y)));
      }
    }
  }
  return out;
}

}  // namespace

std::vector<IcoDirEntry> ReadIcoDirectory(std::span<const std::uint8_t> file) {
  if (file.size() < 6 || Get16(file, 0) != 0 || Get16(file, 2) != 1) {
    Fail("no icon directory");
  }
  const std::uint32_t count = Get16(file, 4);
  if (count == 0) {
    Fail("no images");
  }
  if (file.size() < 6 + 16 * static_cast<std::size_t>(count)) {
    Fail("directory cut short");
  }
  std::vector<IcoDirEntry> entries;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = 6 + 16 * static_cast<std::size_t>(i);
    IcoDirEntry e;
    e.Width = file[at] == 0 ? 256 : file[at];
    e.Height = file[at + 1] == 0 ? 256 : file[at + 1];
    e.ColourCount = file[at + 2];
    e.Planes = static_cast<int>(Get16(file, at + 4));
    e.BitCount = static_cast<int>(Get16(file, at + 6));
    e.Size = Get32(file, at + 8);
    e.Offset = Get32(file, at + 12);
    // Called only for its bounds check, which throws when the entry's bytes lie outside the file.
    ImageBytes(file, e);
    entries.push_back(e);
  }
  return entries;
}

bool IsPngImage(std::span<const std::uint8_t> file, const IcoDirEntry& entry) {
  const auto data = ImageBytes(file, entry);
  // Data shorter than the 8-byte signature, or not starting with it, counts as a bitmap.
  return data.size() >= sizeof PngSignature && std::memcmp(data.data(), PngSignature, sizeof PngSignature) == 0;
}

Picture DecodeIcoImage(std::span<const std::uint8_t> file, const IcoDirEntry& entry) {
  const auto data = ImageBytes(file, entry);
  Picture picture = IsPngImage(file, entry) ? DecodePng(data) : DecodeBitmap(data);
  // After this check callers can take the picture's size from the entry, as the contact sheet
  // does.
  if (picture.Width != entry.Width || picture.Height != entry.Height) {
    Fail("image size differs from its directory entry");
  }
  return picture;
}

}  // namespace keyart
