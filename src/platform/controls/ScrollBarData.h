#pragma once

#include "platform/Types.h"

// The numbers one scroll bar keeps: its range, page and position, the
// position the thumb is dragged to, the arrows switched off, and the part
// held down while the mouse tracks it (for the pressed look).
struct ScrollBarData {
  int Min = 0;
  int Max = 100;
  UINT Page = 0;
  int Pos = 0;
  int TrackPos = 0;
  bool Tracking = false;  // the thumb is being dragged: it follows TrackPos
  UINT Disabled = 0;      // ESB_DISABLE_* bits
  int Pressed = 0;        // ScrollPart held down, 0 for none
};
