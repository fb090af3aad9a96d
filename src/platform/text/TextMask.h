#pragma once

#include <cstdint>
#include <vector>

#include "platform/ColorRef.h"
#include "platform/Dib.h"
#include "platform/Geometry.h"

// Coverage of rendered glyphs (0 = none, 255 = full), placed by its top-left
// pixel in some coordinate space chosen by its user.
struct TextMask {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Alpha;  // Width * Height, rows top to bottom

  bool Empty() const { return Width <= 0 || Height <= 0; }
  std::uint8_t At(int x, int y) const { return Alpha[static_cast<std::size_t>(y) * Width + x]; }

  // Alpha repeated for each colour byte of a 3- or 4-byte pixel (0 for the
  // fourth byte), made on first use. Blending then runs byte by byte, which
  // vectorises; a cached mask pays for the expansion once.
  const std::vector<std::uint8_t>& ByteCoverage(int bytesPerPixel) const;

 private:
  mutable std::vector<std::uint8_t> coverage3_;
  mutable std::vector<std::uint8_t> coverage4_;
};

// The mask turned counter-clockwise by `quarterTurns` quarter turns about the
// point (0, 0) of its coordinate space: the pixel covering [u, u+1) x [v, v+1)
// ends on the pixel covering the turned square.
TextMask RotateTextMask(const TextMask& mask, int quarterTurns);

// The parts of `clip` that lie inside `bounds`, dropping empty ones.
std::vector<RECT> IntersectClip(const std::vector<RECT>& clip, const RECT& bounds);

// Blends `color` into the 24- or 32-bit surface through the mask, whose
// coordinates plus (dx, dy) are surface coordinates, touching only pixels
// inside the clip rectangles. Each pixel is blended once even where
// rectangles overlap. The fourth byte of 32-bit pixels is left alone.
void BlendTextMask(Dib& surface, const TextMask& mask, int dx, int dy, COLORREF color, const std::vector<RECT>& clip);

// Fills `rect` (surface coordinates) with `color` inside the clip rectangles.
void FillClipped(Dib& surface, const RECT& rect, COLORREF color, const std::vector<RECT>& clip);
