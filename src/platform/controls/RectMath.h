#pragma once

#include "platform/Geometry.h"

// Rectangle arithmetic the controls share.
namespace rectmath {
inline bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
inline RECT Offset(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
inline RECT Inflate(const RECT& r, int dx, int dy) {
  return RECT{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}
// The overlap; empty rectangles come back as all zeros.
inline RECT Intersect(const RECT& a, const RECT& b) {
  const RECT i{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
               a.bottom < b.bottom ? a.bottom : b.bottom};
  return IsRectEmpty(i) ? RECT{} : i;
}
}  // namespace rectmath
