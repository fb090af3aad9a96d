#pragma once

#include "platform/ColorRef.h"
#include "platform/Geometry.h"
#include "platform/Handles.h"

// One-colour painting for the plain looks of frames, menus and controls; each
// call creates and frees its own brush or pen, so the DC is left as it was.
void FillSolidRect(HDC dc, const RECT& rect, COLORREF color);
// A one-pixel outline just inside rect.
void FrameSolidRect(HDC dc, const RECT& rect, COLORREF color);
// A one-pixel line from (x0, y0) up to, not including, (x1, y1).
void DrawSolidLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF color);
