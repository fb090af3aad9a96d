#include "platform/controls/ControlSupport.h"

#include "platform/SysColors.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WindowApi.h"

void NotifyParentOf(HWND control, UINT code) {
  if (HWND parent = GetParent(control))
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), static_cast<WORD>(code)),
                static_cast<LPARAM>(control.Bits()));
}

HBRUSH AskControlColors(HWND control, HDC dc, UINT msg, int backIndex, int textIndex) {
  SetTextColor(dc, GetSysColor(textIndex));
  SetBkColor(dc, GetSysColor(backIndex));
  HBRUSH brush;
  if (HWND parent = GetParent(control))
    brush = HBRUSH::FromBits(static_cast<std::uintptr_t>(
        SendMessage(parent, msg, static_cast<WPARAM>(dc.Bits()), static_cast<LPARAM>(control.Bits()))));
  return brush ? brush : GetSysColorBrush(backIndex);
}

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
  if (IsRectEmpty(r))
    return;
  HBRUSH b = CreateSolidBrush(color);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

void FrameSolid(HDC dc, const RECT& r, COLORREF color) {
  FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, color);
  FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, color);
  FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, color);
}

HFONT ControlFontOr(HFONT font) { return font ? font : HFONT::FromBits(GetStockObject(DEFAULT_GUI_FONT).Bits()); }
