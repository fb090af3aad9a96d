#pragma once

#include <cstdint>
#include <vector>

#include "Picture.h"

namespace keyart {

// One image of an icon file before encoding. Pixels run in rows from the top.
struct IcoImage {
  int Size = 0;                        // square, 1..256
  int BitsPerPixel = 32;               // 4, 8 or 32
  bool Png = false;                    // 32 bits only: stored as a PNG file instead of a bitmap
  std::vector<std::uint32_t> Palette;  // 4 and 8 bits: 0x00RRGGBB, at most 2^depth entries
  std::vector<std::uint8_t> Indices;   // 4 and 8 bits: one entry per pixel
  std::vector<std::uint32_t> Argb;     // 32 bits: straight alpha
  std::vector<std::uint8_t> AndMask;   // one entry per pixel, 1 where the background shows through
};

// Pixels below half opacity show the background in the images that have
// only the AND mask to say so.
constexpr std::uint32_t MaskAlphaThreshold = 128;

// The picture at 32 bits with its AND mask.
IcoImage TrueColourImage(const Picture& picture, bool png);
// 8 bits: index 0 is black for the masked pixels, the other 255 entries a
// median-cut palette of the visible ones.
IcoImage PaletteImage8(const Picture& picture);
// 4 bits: the standard sixteen colours with ordered dithering.
IcoImage PaletteImage4(const Picture& picture);

// An icon file: the directory (entries in the given order) followed by each
// image: a PNG file, or an info header, palette, colour rows and AND-mask
// rows, both bottom-up. Throws std::runtime_error for an inconsistent image.
std::vector<std::uint8_t> EncodeIco(const std::vector<IcoImage>& images);

// An 8-bit RGBA PNG file of the picture. Throws std::runtime_error when
// libpng fails.
std::vector<std::uint8_t> EncodePngRgba(const Picture& picture);

}  // namespace keyart
