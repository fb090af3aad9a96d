#pragma once

#include <cstdint>

#include "framework/Colors.h"
#include "platform/Geometry.h"

class Dib;

// A transparent-colour argument whose top byte is 0xFF means "no colour key".
constexpr TColor NoColourKey = static_cast<TColor>(0xFFFFFFFFu);

// Blends all of src into dst, alpha being the weight of dst (0..255). Only
// for equal sizes.
void MixBitmaps(Dib& dst, const Dib& src, std::uint8_t alpha);

// Blends srcRect of src into dst at dstPos, clipped to both bitmaps.
void MixBitmapRect(Dib& dst, const Dib& src, std::uint8_t alpha, POINT dstPos, RECT srcRect);

// Mixes rect (right and bottom edges included) with colour; the low byte of
// percent is the share in percent of each pixel's own value that stays.
void BlendRectWithColor(Dib& bmp, RECT rect, int percent, TColor colour);

// Mixes the inclusive srcRect of src into dst at (x, y); factor is the share
// of dst that stays. Source pixels equal to transColour are skipped.
void BlendBitmapRect(Dib& dst, int x, int y, TColor transColour, double factor, RECT srcRect, const Dib& src);

// Writes the mix of the equal-sized 24-bit bitmaps a and b into the colour
// bytes of the 32-bit dst32, with the weight alpha for a, or per channel the
// weights of mask when it is given.
void MixBitmapsTo32(Dib& dst32, const Dib& a, const Dib& b, std::uint8_t alpha, const Dib* mask);

// Pulls each channel of bmp toward colour by the complement of mask's channel.
void TintThroughMask(Dib& bmp, const Dib& mask, TColor colour);
