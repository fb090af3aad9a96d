#pragma once

#include <functional>

#include "platform/window/WindowTypes.h"

// A window procedure that is a bound function rather than a free one, so a
// component that is not a control (a timer, a popup menu) can receive
// messages.
using TWndMethod = std::function<LRESULT(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)>;

// Creates a hidden top-level window of its own class whose messages go to
// method, each call inside the dispatch boundary so that an exception is
// reported instead of unwinding through the message loop. The method also
// receives WM_NCDESTROY, so its owner learns when the window system took the
// window away. Null when no window can be made (no window system).
HWND AllocateHWnd(TWndMethod method);

// Detaches the method at once, so it is never called again, and destroys the
// window. Safe on a null or stale handle, and from inside the method itself.
void DeallocateHWnd(HWND hwnd);
