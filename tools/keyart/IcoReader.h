#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "Picture.h"

namespace keyart {

// Reading back what the generator wrote, for its contact sheet and tests.
// The program's own icon reader lives in the framework.

struct IcoDirEntry {
  int Width = 0;  // 1..256 (a stored 0 means 256)
  int Height = 0;
  int ColourCount = 0;
  int Planes = 0;
  int BitCount = 0;
  std::uint32_t Size = 0;
  std::uint32_t Offset = 0;
};

// The directory; every entry's bytes are checked to lie inside the file.
// Throws std::runtime_error for a malformed or truncated file.
std::vector<IcoDirEntry> ReadIcoDirectory(std::span<const std::uint8_t> file);

// True when the entry's image is a PNG file rather than a bitmap.
bool IsPngImage(std::span<const std::uint8_t> file, const IcoDirEntry& entry);

// The image as a picture: PNG images as stored, bitmap images of 4, 8 or 32
// bits with the AND mask applied (masked pixels get alpha 0; 4- and 8-bit
// pixels are otherwise opaque). Throws std::runtime_error for anything else.
Picture DecodeIcoImage(std::span<const std::uint8_t> file, const IcoDirEntry& entry);

}  // namespace keyart
