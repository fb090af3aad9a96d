#pragma once

#include <vector>

#include "platform/ColorRef.h"
#include "platform/Dib.h"
#include "platform/Geometry.h"

// Where and how text is drawn, without a device context: the bitmap, the
// position of logical (0, 0) on it, the visible area and the colours.
struct TextTarget {
  Dib* Surface = nullptr;
  // Surface position of logical (0, 0); every coordinate given to the text
  // functions is logical.
  POINT Origin;
  // Visible area in surface coordinates: drawing reaches only pixels inside
  // at least one rectangle (and inside the surface). Rectangles may overlap;
  // a pixel is still drawn once. An empty list draws nothing.
  std::vector<RECT> Clip;
  COLORREF TextColor = 0;
  // Opaque background mode: the cells behind the text are first filled with
  // BkColor (transparent mode leaves them alone).
  bool Opaque = false;
  COLORREF BkColor = 0xFFFFFF;

  // A target that may draw anywhere on the surface.
  static TextTarget WholeSurface(Dib& surface, COLORREF textColor = 0) {
    TextTarget target;
    target.Surface = &surface;
    target.Clip.push_back(RECT{0, 0, surface.Width(), surface.Height()});
    target.TextColor = textColor;
    return target;
  }
};
