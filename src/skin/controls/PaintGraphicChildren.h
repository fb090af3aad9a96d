#pragma once

#include "platform/Geometry.h"
#include "platform/Handles.h"

class TControl;

// Paints the graphic children of a skinned windowed control over its cached
// look: each child paints into one memory bitmap that already holds the
// control's cache under it (or the child's own colour, for an opaque one),
// and the finished children are copied to dc at their place plus offset.
// Nothing is painted while the control has no ready cache; a dc whose clip
// box is empty marks the control as partly painted.
void PaintGraphicChildren(HDC dc, TControl* control, POINT offset);
