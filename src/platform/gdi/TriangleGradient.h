#pragma once

#include <cstdint>

#include "platform/Geometry.h"

class Dib;

using COLOR16 = std::uint16_t;

// A corner of a gradient: position and 16-bit colour channels (the 8-bit
// value sits in the high byte).
struct TRIVERTEX {
  int x = 0;
  int y = 0;
  COLOR16 Red = 0;
  COLOR16 Green = 0;
  COLOR16 Blue = 0;
  COLOR16 Alpha = 0;
};

struct GRADIENT_TRIANGLE {
  std::uint32_t Vertex1 = 0;
  std::uint32_t Vertex2 = 0;
  std::uint32_t Vertex3 = 0;
};

// Paints each triangle with the colours of its corners interpolated linearly.
// A pixel belongs to a triangle when its centre lies inside; centres on an
// edge belong to the triangle on the edge's right or lower side only, so
// triangles sharing an edge neither leave gaps nor paint twice. Pixels
// outside clip (and outside the bitmap) are left alone; triangles naming a
// missing vertex are skipped.
void FillGradientTriangles(Dib& bitmap, const TRIVERTEX* vertices, std::uint32_t vertexCount,
                           const GRADIENT_TRIANGLE* triangles, std::uint32_t triangleCount, RECT clip);
