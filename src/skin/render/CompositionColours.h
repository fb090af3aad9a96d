#pragma once

#include "platform/ColorRef.h"

// The two colours a composition falls back to when the parent has no cached
// image: the parent's colour, painted instead of the parent's image, and the
// colour of the strips a masked texture cannot cover. SkinTransparentColor
// (0xFF00FF) means unset. One pair for the whole process; only the GUI
// thread touches it.
struct CompositionColours {
  COLORREF ParentFill = 0xFF00FF;
  COLORREF Hole = 0xFF00FF;
  void Reset() {
    ParentFill = 0xFF00FF;
    Hole = 0xFF00FF;
  }
  bool ParentFillSet() const { return ParentFill != 0xFF00FF; }
  bool HoleSet() const { return Hole != 0xFF00FF; }
};

CompositionColours& CompositionColourCells();
