/*
 * Turns pictures into icon images and serialises them into an icon file. TrueColourImage,
 * PaletteImage8 and PaletteImage4 each build an IcoImage with an AND mask derived from alpha.
 * EncodeIco checks every image, encodes each one as a bitmap or a PNG, and writes a directory
 * whose offsets run straight into the concatenated image data. EncodePngRgba drives libpng through
 * a write callback that appends to a byte vector and an error callback that longjmps back.
 */
#include "IcoWriter.h"

#include <png.h>

#include <stdexcept>
#include <string>

#include "Quantize.h"

namespace keyart {

namespace {

// The header holds reserved, type and count, 2 bytes each; each directory entry is 16 bytes.
constexpr std::uint32_t DirectoryHeaderSize = 6;
constexpr std::uint32_t DirectoryEntrySize = 16;
constexpr std::uint32_t InfoHeaderSize = 40;
// About the step between neighbouring entries of a median-cut palette in a
// smooth gradient, which hides the bands between them.
constexpr float EightBitDitherSpread = 10.0f;

// Multi-byte values go low byte first; Put8 keeps only the low 8 bits of v.
void Put8(std::vector<std::uint8_t>& out, std::uint32_t v) { out.push_back(static_cast<std::uint8_t>(v)); }
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put8(out, v);
  Put8(out, v >> 8);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::size_t PixelCount(const Picture& picture) {
  // Only square sizes 1 to 256 pass, which lets Width serve as IcoImage::Size.
  if (picture.Width != picture.Height || picture.Width < 1 || picture.Width > 256) {
    throw std::runtime_error("icon pictures must be square, 1 to 256 pixels, not " + std::to_string(picture.Width) +
                             " x " + std::to_string(picture.Height));
  }
  return picture.Argb.size();
}

std::vector<std::uint8_t> MaskFromAlpha(const Picture& picture) {
  std::vector<std::uint8_t> mask(PixelCount(picture));
  for (std::size_t i = 0; i < mask.size(); ++i) {
    // 1 marks a masked (transparent) pixel: any alpha below MaskAlphaThreshold.
    mask[i] = AlphaOf(picture.Argb[i]) < MaskAlphaThreshold ? 1 : 0;
  }
  return mask;
}

std::uint32_t RowBytes(int width, int bitsPerPixel) {
  // Pads to a multiple of 4 bytes. 16 pixels at 4 bits take (64+31)/32*4 = 8 bytes; a 16-pixel
  // mask row takes 4.
  return (static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel) + 31) / 32 * 4;
}

// Throws when the arrays don't match Size and depth, when Png is set below 32 bits, when the
// palette exceeds 1<<bits, or when an index lies past the palette, so the encoders below never
// read out of range.
void Check(const IcoImage& image) {
  const std::size_t pixels = static_cast<std::size_t>(image.Size) * static_cast<std::size_t>(image.Size);
  const bool indexed = image.BitsPerPixel == 4 || image.BitsPerPixel == 8;
  bool ok = image.Size >= 1 && image.Size <= 256 && (indexed || image.BitsPerPixel == 32) &&
            image.AndMask.size() == pixels && (!image.Png || image.BitsPerPixel == 32);
  if (ok && indexed) {
    ok = image.Indices.size() == pixels && image.Palette.size() <= (std::size_t{1} << image.BitsPerPixel);
    for (std::size_t i = 0; ok && i < pixels; ++i) {
      ok = image.Indices[i] < image.Palette.size();
    }
  } else if (ok) {
    ok = image.Argb.size() == pixels;
  }
  if (!ok) {
    throw std::runtime_error("inconsistent icon image of " + std::to_string(image.Size) + " pixels at " +
                             std::to_string(image.BitsPerPixel) + " bits");
  }
}

// Writes the info header, the full palette, colour rows bottom up, then mask rows bottom up: the
// layout DecodeBitmap reads.
std::vector<std::uint8_t> EncodeBitmapImage(const IcoImage& image) {
  const int n = image.Size;
  const std::uint32_t colourRow = RowBytes(n, image.BitsPerPixel);
  const std::uint32_t maskRow = RowBytes(n, 1);
  // The palette is always written at the full 1<<bits length, padded with black, because the
  // colours-used field is 0.
  const std::uint32_t paletteSize = image.BitsPerPixel == 32 ? 0 : 1u << image.BitsPerPixel;
  std::vector<std::uint8_t> out;
  Put32(out, InfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(n));
  Put32(out, static_cast<std::uint32_t>(2 * n));  // colour rows and mask rows
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(image.BitsPerPixel));
  Put32(out, 0);  // uncompressed
  // Image size field: 32 pixels at 8 bits give (32 + 4) * 32 = 1152 bytes.
  Put32(out, (colourRow + maskRow) * static_cast<std::uint32_t>(n));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);  // colours used: all of the depth
  Put32(out, 0);
  for (std::uint32_t i = 0; i < paletteSize; ++i) {
    const std::uint32_t rgb = i < image.Palette.size() ? image.Palette[i] : 0;
    Put8(out, rgb);
    Put8(out, rgb >> 8);
    Put8(out, rgb >> 16);
    Put8(out, 0);
  }
  for (int y = n - 1; y >= 0; --y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(n);
    const std::size_t start = out.size();
    for (int x = 0; x < n; ++x) {
      const std::size_t i = row + static_cast<std::size_t>(x);
      if (image.BitsPerPixel == 32) {
        Put8(out, image.Argb[i]);
        Put8(out, image.Argb[i] >> 8);
        Put8(out, image.Argb[i] >> 16);
        Put8(out, image.Argb[i] >> 24);
      } else if (image.BitsPerPixel == 8) {
        Put8(out, image.Indices[i]);
      } else if (x % 2 == 0) {
        Put8(out, static_cast<std::uint32_t>(image.Indices[i]) << 4);
      } else {
        out.back() = static_cast<std::uint8_t>(out.back() | image.Indices[i]);
      }
    }
    // Pads the row with zeros to its 4-byte length; an odd width leaves the last byte half filled.
    out.resize(start + colourRow, 0);
  }
  for (int y = n - 1; y >= 0; --y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(n);
    std::vector<std::uint8_t> bits(maskRow, 0);
    for (int x = 0; x < n; ++x) {
      if (image.AndMask[row + static_cast<std::size_t>(x)] != 0) {
        bits[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
    out.insert(out.end(), bits.begin(), bits.end());
  }
  return out;
}

// Only Argb is carried over; in a PNG the alpha channel alone gives transparency.
Picture PictureOf(const IcoImage& image) {
  Picture p(image.Size, image.Size);
  p.Argb = image.Argb;
  return p;
}

// Stores libpng's message in the string given as the error pointer, then longjmps to the setjmp in
// EncodePngRgba.
[[noreturn]] void PngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

// Write callback that appends to the vector registered with png_set_write_fn.
void PngAppend(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void PngFlush(png_structp) {}

}  // namespace

// Keeps full alpha in Argb and also records an alpha-derived AND mask.
IcoImage TrueColourImage(const Picture& picture, bool png) {
  IcoImage image;
  image.Size = picture.Width;
  image.BitsPerPixel = 32;
  image.Png = png;
  image.AndMask = MaskFromAlpha(picture);
  image.Argb = picture.Argb;
  return image;
}

IcoImage PaletteImage8(const Picture& picture) {
  IcoImage image;
  image.Size = picture.Width;
  image.BitsPerPixel = 8;
  image.AndMask = MaskFromAlpha(picture);
  std::vector<std::uint32_t> visible;
  for (std::size_t i = 0; i < picture.Argb.size(); ++i) {
    if (image.AndMask[i] == 0) {
      visible.push_back(RgbOf(picture.Argb[i]));
    }
  }
  // Entry 0 is reserved black for masked pixels, and the median-cut palette of visible colours
  // fills entries 1 to 255, so each visible index is offset by 1.
  image.Palette = {0x000000};
  const std::vector<std::uint32_t> cut = MedianCutPalette(visible, 255);
  image.Palette.insert(image.Palette.end(), cut.begin(), cut.end());
  // Entry 0 is left out of the choices, so no visible pixel maps to the reserved black.
  const std::span<const std::uint32_t> choices(cut);
  image.Indices.resize(picture.Argb.size(), 0);
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width) + x;
      if (image.AndMask[i] == 0) {
        image.Indices[i] =
            static_cast<std::uint8_t>(1 + NudgedIndex(choices, RgbOf(picture.Argb[i]), x, y, EightBitDitherSpread));
      }
    }
  }
  return image;
}

IcoImage PaletteImage4(const Picture& picture) {
  IcoImage image;
  image.Size = picture.Width;
  image.BitsPerPixel = 4;
  image.AndMask = MaskFromAlpha(picture);
  // Uses a fixed 16-colour palette and dithers by position; masked pixels keep index 0.
  image.Palette = StandardPalette16();
  image.Indices.resize(picture.Argb.size(), 0);
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width) + x;
      if (image.AndMask[i] == 0) {
        image.Indices[i] = static_cast<std::uint8_t>(DitheredIndex(image.Palette, RgbOf(picture.Argb[i]), x, y));
      }
    }
  }
  return image;
}

std::vector<std::uint8_t> EncodeIco(const std::vector<IcoImage>& images) {
  // The count is stored in 16 bits.
  if (images.empty() || images.size() > 0xFFFF) {
    throw std::runtime_error("an icon holds 1 to 65535 images");
  }
  std::vector<std::vector<std::uint8_t>> encoded;
  for (const IcoImage& image : images) {
    Check(image);
    encoded.push_back(image.Png ? EncodePngRgba(PictureOf(image)) : EncodeBitmapImage(image));
  }
  std::vector<std::uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon, not a cursor
  Put16(out, static_cast<std::uint32_t>(images.size()));
  // Data starts right after the directory: with 3 images the first offset is 6 + 48 = 54.
  std::uint64_t offset = DirectoryHeaderSize + DirectoryEntrySize * images.size();
  for (std::size_t i = 0; i < images.size(); ++i) {
    const IcoImage& image = images[i];
    // 256 doesn't fit in a byte, so it is written as 0.
    Put8(out, image.Size == 256 ? 0 : image.Size);  // 0 stands for 256
    Put8(out, image.Size == 256 ? 0 : image.Size);
    Put8(out, image.BitsPerPixel == 4 ? 16 : 0);  // palette size when below 256
    Put8(out, 0);
    Put16(out, 1);  // planes
    Put16(out, static_cast<std::uint32_t>(image.BitsPerPixel));
    Put32(out, static_cast<std::uint32_t>(encoded[i].size()));
    // The offset is held in 64 bits so a sum past 32 bits is caught before it is truncated.
    if (offset > 0xFFFFFFFFu) {
      throw std::runtime_error("icon file larger than 4 GB");
    }
    Put32(out, static_cast<std::uint32_t>(offset));
    offset += encoded[i].size();
  }
  // Data follows in directory order, matching the offsets written above.
  for (const auto& bytes : encoded) {
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

std::vector<std::uint8_t> EncodePngRgba(const Picture& picture) {
  std::vector<std::uint8_t> out;
  std::string error;
  // The error string receives libpng's message through PngError.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, PngError, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("out of memory encoding a PNG image");
  }
  // One RGBA row of 4 bytes per pixel, reused for every row.
  std::vector<png_byte> row(static_cast<std::size_t>(picture.Width) * 4);
  // libpng reports errors by longjmp; nothing with a destructor is created below this point.
  if (setjmp(png_jmpbuf(png)) != 0) {
    // Reached by longjmp from PngError: both structs are freed and the stored message is thrown.
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode a PNG image: " + error);
  }
  png_set_write_fn(png, &out, PngAppend, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width), static_cast<png_uint_32>(picture.Height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Maximum zlib compression.
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const std::uint32_t p = picture.At(x, y);
      // ARGB is written as bytes R, G, B, A.
      row[static_cast<std::size_t>(x) * 4 + 0] = static_cast<png_byte>(p >> 16);
      row[static_cast<std::size_t>(x) * 4 + 1] = static_cast<png_byte>(p >> 8);
      row[static_cast<std::size_t>(x) * 4 + 2] = static_cast<png_byte>(p);
      row[static_cast<std::size_t>(x) * 4 + 3] = static_cast<png_byte>(p >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace keyart
