#pragma once

#include "framework/Colors.h"
#include "platform/Handles.h"
#include "skin/data/CacheRef.h"

class Dib;
class TBitmap;
class TControl;
class TsCommonData;

// The pixels of a cache bitmap, for the composition routines; null for an
// empty bitmap.
Dib* CacheDib(TBitmap& bitmap);

// The parent's cache and where the owner's origin lies in it (command 5);
// not ready when the owner has no parent or the parent has no cache.
CacheRef AskParentCache(const TsCommonData& skinData);
// The same for a window that is not a framework control.
CacheRef AskParentWindowCache(HWND wnd);

// The colour a control shows as background (command 21), as RGB; its own
// colour when it gives no answer.
COLORREF GetControlColor(TControl* control);

// Whether the control may paint now: it exists, has its window if it is a
// windowed one, is not being created, read, loaded or destroyed, and has a
// parent.
bool ControlCanPaint(const TControl* control);

// Tells the children that wait for this control's cache that it is ready
// (command 6): graphic children are passed over, windowed ones only while
// they have a window and show.
void NotifyChildrenReady(TControl* control);
// Command 6 to every child window of wnd.
void NotifyChildWindowsReady(HWND wnd);
