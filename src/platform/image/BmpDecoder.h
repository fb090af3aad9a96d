#pragma once

#include <cstdint>
#include <span>

#include "platform/Dib.h"
#include "platform/image/EInvalidGraphic.h"

// What depth a decoded bitmap gets.
enum class BmpDepth {
  Rgb24,  // always 24 bits per pixel
  Keep,   // 32-bit files stay 32-bit (fourth byte as stored); everything else becomes 24-bit
};

// The largest picture the decoders accept, in pixels. Skin images are a few
// hundred pixels wide; this only keeps hostile headers from asking for gigabytes.
constexpr std::int64_t MaxDecodedPixels = std::int64_t{1} << 24;
constexpr std::int64_t MaxDecodedSide = 1 << 15;

// Decodes a Windows bitmap file (file header "BM" followed by a core, info,
// V4 or V5 header) of 1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed,
// RLE4, RLE8 or with bit fields, stored bottom-up or top-down. The result is
// bottom-up. Anything malformed raises EInvalidGraphic.
Dib DecodeBmp(std::span<const std::uint8_t> data, BmpDepth depth = BmpDepth::Rgb24);
