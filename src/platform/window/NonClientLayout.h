#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

// Where each part of a window's standard non-client area lies, in window
// coordinates. The same record answers hit-testing (WM_NCHITTEST) and will
// tell the painting of the standard frame where to draw, so the two cannot
// disagree. Absent parts have empty rectangles.
struct NonClientInput {
  DWORD Style = 0;
  DWORD ExStyle = 0;
  SIZE Size;
  bool HasMenu = false;
  int MenuHeight = 0;
};

struct NonClientLayout {
  SIZE Size;
  int FrameX = 0;
  int FrameY = 0;
  bool Sizable = false;
  bool Minimized = false;
  RECT Inner;  // inside the frame and the edges
  RECT Caption;
  RECT SysMenuIcon;
  RECT MinButton;
  RECT MaxButton;
  RECT CloseButton;
  RECT HelpButton;
  RECT MenuBar;
  RECT VScroll;
  RECT HScroll;
  RECT SizeBox;
  RECT Client;
};

// Thickness of the outer frame a style gives (sizing, fixed or thin border).
SIZE FrameThickness(DWORD style, DWORD exStyle);
NonClientLayout ComputeNonClientLayout(const NonClientInput& in);
LRESULT NonClientHitTest(const NonClientLayout& layout, POINT windowPt);
