#pragma once

#include <cstdint>
#include <span>

#include "platform/Dib.h"
#include "platform/image/EInvalidGraphic.h"

// Decodes a JPEG picture (baseline or progressive; grey, YCbCr or RGB) into a
// 24-bit bottom-up bitmap. Corrupt, truncated or oversized data raises
// EInvalidGraphic; the size limits are those of DecodeBmp, and a picture of
// more than 100 scans is refused too, so that decoding work stays bounded.
Dib DecodeJpeg(std::span<const std::uint8_t> data);
