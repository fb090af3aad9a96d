#pragma once

#include "platform/ColorRef.h"
#include "platform/Geometry.h"
#include "platform/Handles.h"
#include "platform/Types.h"
#include "platform/gdi/SolidPaint.h"

// What the standard controls share: telling the parent, asking it for
// colours, and the font they draw with (fills come from SolidPaint.h).

// WM_COMMAND(id, code) to the parent, the control in lParam.
void NotifyParentOf(HWND control, UINT code);
// Sets the default colours on dc (text: system colour `textIndex`,
// background: `backIndex`), then asks the parent with `msg`
// (WM_CTLCOLOR*); the brush to fill with: the parent's, else the default.
HBRUSH AskControlColors(HWND control, HDC dc, UINT msg, int backIndex, int textIndex);
// The font a control draws with: the one WM_SETFONT gave, else the dialog font.
HFONT ControlFontOr(HFONT font);

// WM_SETFONT, WM_GETFONT, WM_SETTEXT and WM_ENABLE for a control that keeps
// its font in window-data slot `fontSlot` and repaints whole on a change.
// Answers whether msg was one of them, with its result in *result.
bool HandleFontAndTextMessages(HWND control, UINT msg, WPARAM wParam, LPARAM lParam, int fontSlot, LRESULT* result);
