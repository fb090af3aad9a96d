#include "platform/controls/ControlSupport.h"

#include "platform/SysColors.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SolidPaint.h"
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

HFONT ControlFontOr(HFONT font) { return font ? font : HFONT::FromBits(GetStockObject(DEFAULT_GUI_FONT).Bits()); }
