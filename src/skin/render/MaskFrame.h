#pragma once

#include "skin/data/TsSkinTables.h"

// Where one state image of a skin image lies: its bitmap (the image's own, or
// the skin's master bitmap), the frame origin and size, and the row offset of
// its mask picture. Source is null when there is nothing to paint from.
struct MaskFrame {
  const Dib* Source = nullptr;
  int X = 0;
  int Y = 0;
  int Width = 0;       // one state's width: width of R div ImageCount
  int Height = 0;      // picture height: height of R div (MaskType + 1)
  int MaskOffset = 0;  // rows from a picture pixel down to its mask pixel
};

const Dib* MaskSourceBitmap(const TsSkinTables& skin, const TsMaskData& mask);

// The image's rectangle with every coordinate limited to +-2^24. Options may
// state any number; so far out no bitmap reaches, so nothing visible changes,
// while widths and sums stay inside int.
RECT ImageRect(const TsMaskData& mask);

// State indexes past the last frame use the last frame; negative ones the first.
MaskFrame MaskFrameFor(const TsSkinTables& skin, const TsMaskData& mask, int state);
