#pragma once

#include <vector>

#include "framework/Colors.h"
#include "framework/controls/TextAlignment.h"
#include "platform/Geometry.h"
#include "platform/Handles.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

// One band of a panel's frame: `Width` rings inside `Outer`, each lit from
// the top left in TopLeft and shaded at the bottom right in BottomRight.
struct TPanelFrameBand {
  RECT Outer;
  int Width = 0;
  TColor TopLeft = clBtnHighlight;
  TColor BottomRight = clBtnShadow;
};

// The panel's frame from the outside in: the outer bevel, the border in the
// panel's colour, the inner bevel; what is left is the caption's area.
struct TPanelFramePlan {
  std::vector<TPanelFrameBand> Bands;
  RECT Interior;
};

TPanelFramePlan PlanPanelFrame(const RECT& client, TPanelBevel outer, TPanelBevel inner, int bevelWidth,
                               int borderWidth, TColor color);

// Paints the bands of plan (the interior is the caller's).
void DrawPanelFrame(HDC dc, const TPanelFramePlan& plan);

// Draw flags for a panel caption: one line, vertically centred, placed by
// alignment; the ampersand marks an accelerator as on buttons.
unsigned PanelCaptionFlags(TAlignment alignment);
