#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/Icon.h"
#include "platform/image/EInvalidGraphic.h"

// All images of an icon file together may hold at most this many pixels, so
// a directory that points many entries at one small compressed image cannot
// make the decoder allocate gigabytes.
constexpr std::int64_t MaxIconFilePixels = std::int64_t{1} << 22;

// Decodes an icon file: the directory and every image it lists, in file
// order. Bitmap images of 1, 4, 8, 24 and 32 bits per pixel with their AND
// masks (a 32-bit image may leave its mask out) and PNG images are read;
// 1-bit images come back as 4-bit ones with two colours and 24-bit ones as
// 32-bit images whose mask decides what shows. Sizes run from 1 to 256.
// Anything malformed raises EInvalidGraphic naming the entry and the fault.
std::vector<IconImage> DecodeIco(std::span<const std::uint8_t> data);
