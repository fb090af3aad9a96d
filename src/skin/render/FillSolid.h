#pragma once

#include "framework/Colors.h"
#include "platform/Geometry.h"
#include "platform/Handles.h"

// Fills rect of a device context with a solid colour (system colours
// resolved first), leaving the context's state and objects as they were.
void FillSolid(HDC dc, const RECT& rect, TColor colour);
