#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Geometry.h"

class Dib;

// Blends a rectangle of one 24-bit bitmap into another:
// dst = (dst * Alpha + src * (255 - Alpha) + 127) >> 8 for every byte.
class TacFastSum24 {
 public:
  // Fails when either bitmap is not 24-bit or is under 2 pixels in either direction.
  bool Attach(const Dib& src, Dib& dst);

  // Blends DstRect (right and bottom exclusive) from the same-sized SrcRect.
  // Rectangles reaching outside either bitmap blend nothing.
  void Blend();

  const Dib* Src = nullptr;
  Dib* Dst = nullptr;
  int Width = 0;
  int Height = 0;
  const std::uint8_t* SrcRow0 = nullptr;
  std::uint8_t* DstRow0 = nullptr;
  std::ptrdiff_t SrcStride = 0;
  std::ptrdiff_t DstStride = 0;
  std::uint8_t Alpha = 0;
  RECT DstRect;
  RECT SrcRect;

 private:
  bool RectsInside() const;
  void BlendOverlapping();
};

// One row of the blend: the byte formula over a flat run of bytes.
void BlendBytes(std::uint8_t* dst, const std::uint8_t* src, int count, std::uint8_t alpha);
