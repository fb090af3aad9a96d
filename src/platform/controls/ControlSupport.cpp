/*
 * Helpers shared by the standard controls: notifying the parent through WM_COMMAND, asking it for
 * colours through WM_CTLCOLOR* messages, choosing the drawing font, and handling the font and text
 * messages that every control treats alike.
 */
#include "platform/controls/ControlSupport.h"

#include "platform/SysColors.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SolidPaint.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"

void NotifyParentOf(HWND control, UINT code) {
  if (HWND parent = GetParent(control))
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), static_cast<WORD>(code)),
                static_cast<LPARAM>(control.Bits()));
}

HBRUSH AskControlColors(HWND control, HDC dc, UINT msg, int backIndex, int textIndex) {
  // The defaults are set before asking, so a parent handler may change them and its choice is the
  // one drawn with.
  SetTextColor(dc, GetSysColor(textIndex));
  SetBkColor(dc, GetSysColor(backIndex));
  HBRUSH brush;
  if (HWND parent = GetParent(control))
    brush = HBRUSH::FromBits(static_cast<std::uintptr_t>(
        SendMessage(parent, msg, static_cast<WPARAM>(dc.Bits()), static_cast<LPARAM>(control.Bits()))));
  // A null reply from the parent falls back to the system brush of backIndex.
  return brush ? brush : GetSysColorBrush(backIndex);
}

HFONT ControlFontOr(HFONT font) { return font ? font : HFONT::FromBits(GetStockObject(DEFAULT_GUI_FONT).Bits()); }

bool HandleFontAndTextMessages(HWND control, UINT msg, WPARAM wParam, LPARAM lParam, int fontSlot, LRESULT* result) {
  switch (msg) {
    case WM_SETFONT:
      SetWindowLongPtr(control, fontSlot, static_cast<LONG_PTR>(wParam));
      // Only a non-zero low word of lParam repaints; the font is stored either way.
      if (LOWORD(static_cast<std::uintptr_t>(lParam)))
        InvalidateRect(control, nullptr, false);
      *result = 0;
      return true;
    case WM_GETFONT:
      *result = GetWindowLongPtr(control, fontSlot);
      return true;
    case WM_SETTEXT:
    case WM_ENABLE:
      *result = DefWindowProc(control, msg, wParam, lParam);
      InvalidateRect(control, nullptr, false);
      return true;
    default:
      return false;
  }
}
