#pragma once

#include "platform/Geometry.h"
#include "platform/Handles.h"
#include "skin/data/CacheRef.h"

class TControl;
class TsCommonData;

// Copies a control's cache to dc at destRect, from srcPoint of the cache.
// Graphic children and opaque children are clipped out (moved by offsetX,
// offsetY) so that they can be painted over it without flicker; windowed
// children clip themselves. With updateCorners, the parent's image is first
// put back under the see-through corners of the section's frame.
void BlitControlCache(TControl* control, TsCommonData& skinData, POINT srcPoint, int offsetY, int offsetX,
                      bool updateCorners, HDC dc, RECT destRect);

// The same for a window that is not a framework control: every visible
// child window is clipped out, except that of a group box only its frame is.
void BlitWindowCache(HWND wnd, TsCommonData& skinData, POINT srcPoint, int offsetY, int offsetX, bool updateCorners,
                     HDC dc, RECT destRect);

// Puts the parent's image (parent, the answer of AskParentCache) back into
// the cache under the see-through corners of the section's frame in its
// normal state.
void RestoreParentCorners(TsCommonData& skinData, const CacheRef& parent);
