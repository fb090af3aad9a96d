/*
 * Window procedure for the "Static" class. Font and text messages go first to
 * HandleFontAndTextMessages, which keeps the font in the window's extra bytes at FontSlot; the
 * icon handle sits at IconSlot. Paint chooses its drawing by the SS_TYPEMASK kind: etched lines or
 * frames in fixed colours, an icon at the corner or centred, or the window text through DrawText
 * with flags built from the style. Clicks reach the control only with SS_NOTIFY, because otherwise
 * hit testing reports it as transparent.
 */
#include "platform/SysColors.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ControlSupport.h"
#include "platform/controls/Controls.h"
#include "platform/controls/StaticMessages.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Icon.h"
#include "platform/text/DcText.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"

// The "Static" class: text (left, centred, right), an icon, or an etched
// line. It takes no mouse input unless SS_NOTIFY asks for clicks.

namespace {
// Extra-byte offsets: the icon sits at 0 and the font one pointer width after it, so the two slots
// never overlap.
constexpr int IconSlot = 0;
constexpr int FontSlot = static_cast<int>(sizeof(LONG_PTR));
// The etched kinds use these two colours rather than the brush from WM_CTLCOLORSTATIC.
constexpr COLORREF EtchShadow = RGB(0xA0, 0xA5, 0xAD);
constexpr COLORREF EtchLight = RGB(0xFF, 0xFF, 0xFF);

HICON IconOf(HWND h) { return HICON::FromBits(static_cast<std::uintptr_t>(GetWindowLongPtr(h, IconSlot))); }

void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT rc;
  GetClientRect(h, &rc);
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE));
  const DWORD kind = style & SS_TYPEMASK;
  const bool disabled = !IsWindowEnabled(h);
  // The parent's WM_CTLCOLORSTATIC answer, with the 3D face and window text as defaults; the
  // etched kinds ask for it too but leave the brush unused.
  HBRUSH back = AskControlColors(h, dc, WM_CTLCOLORSTATIC, COLOR_3DFACE, COLOR_WINDOWTEXT);
  switch (kind) {
    case SS_ETCHEDHORZ:
      // A horizontal etch is a 1-pixel shadow line over a 1-pixel light line at the top of the
      // client area; the rest of the client area is not painted.
      FillSolidRect(dc, {rc.left, rc.top, rc.right, rc.top + 1}, EtchShadow);
      FillSolidRect(dc, {rc.left, rc.top + 1, rc.right, rc.top + 2}, EtchLight);
      break;
    case SS_ETCHEDVERT:
      FillSolidRect(dc, {rc.left, rc.top, rc.left + 1, rc.bottom}, EtchShadow);
      FillSolidRect(dc, {rc.left + 1, rc.top, rc.left + 2, rc.bottom}, EtchLight);
      break;
    case SS_ETCHEDFRAME:
      // Each edge is a shadow line beside a light line, offset by one pixel; the shadow frame is
      // drawn second, so it wins wherever the two cross.
      FrameSolidRect(dc, {rc.left + 1, rc.top + 1, rc.right, rc.bottom}, EtchLight);
      FrameSolidRect(dc, {rc.left, rc.top, rc.right - 1, rc.bottom - 1}, EtchShadow);
      break;
    case SS_ICON: {
      FillRect(dc, &rc, back);
      if (HICON icon = IconOf(h)) {
        const int cx = GetSystemMetrics(SM_CXICON);
        const int cy = GetSystemMetrics(SM_CYICON);
        // Centring applies only with SS_CENTERIMAGE. An icon larger than the client area gets a
        // negative offset and overhangs both sides; for example, a 32-pixel icon in a 20-pixel
        // control starts at -6.
        const int x = (style & SS_CENTERIMAGE) ? (RectWidth(rc) - cx) / 2 : 0;
        const int y = (style & SS_CENTERIMAGE) ? (RectHeight(rc) - cy) / 2 : 0;
        DrawIconEx(dc, x, y, icon, cx, cy, 0, nullptr, DI_NORMAL);
      }
      break;
    }
    default: {
      FillRect(dc, &rc, back);
      // Uses the window's stored font, or what ControlFontOr supplies when none is stored; the
      // previous font is selected back before EndPaint.
      HGDIOBJ oldFont = SelectObject(
          dc, HGDIOBJ::FromBits(
                  ControlFontOr(HFONT::FromBits(static_cast<std::uintptr_t>(GetWindowLongPtr(h, FontSlot)))).Bits()));
      // Text kinds default to wrapped, left-aligned text; SS_SIMPLE and SS_LEFTNOWORDWRAP replace
      // the whole format with a single line, so wrapping is dropped.
      UINT format = DT_WORDBREAK;
      if (kind == SS_CENTER)
        format |= DT_CENTER;
      else if (kind == SS_RIGHT)
        format |= DT_RIGHT;
      else if (kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP)
        format = DT_SINGLELINE;
      if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
      // Vertical centring needs a single line, so SS_CENTERIMAGE drops word breaking for every
      // text kind; SS_CENTER, for example, becomes centred, single-line and vertically centred.
      if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
      // A disabled control gets greyed text; the background stays the parent's brush.
      if (disabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      // The brush has already filled rc, so the text is drawn without a background box of its own.
      SetBkMode(dc, TRANSPARENT);
      DrawText(dc, GetWindowTextString(h), &rc, format);
      SelectObject(dc, oldFont);
      break;
    }
  }
  EndPaint(h, &ps);
}
}  // namespace

LRESULT StaticWindowProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; HandleFontAndTextMessages(h, msg, wParam, lParam, FontSlot, &result))
    return result;
  switch (msg) {
    case WM_GETDLGCODE:
      // A label: its mnemonic leads the dialog manager to the next control.
      return DLGC_STATIC;
    // Without SS_NOTIFY the control is transparent to the mouse and clicks fall through to the
    // window beneath it; with it, default hit testing lets the button messages below arrive.
    case WM_NCHITTEST:
      if (!(GetWindowLongPtr(h, GWL_STYLE) & SS_NOTIFY))
        return HTTRANSPARENT;
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
      NotifyParentOf(h, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      NotifyParentOf(h, STN_DBLCLK);
      return 0;
    case WM_PAINT:
      Paint(h);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case STM_SETICON:
    case STM_SETIMAGE: {
      // Only icons are kept; STM_SETIMAGE with any other image type changes nothing and answers 0.
      if (msg == STM_SETIMAGE && wParam != IMAGE_ICON)
        return 0;
      // STM_SETICON carries the icon in wParam and STM_SETIMAGE in lParam; both answer the
      // previous icon and repaint.
      const HICON icon = HICON::FromBits(static_cast<std::uintptr_t>(msg == STM_SETICON ? wParam : lParam));
      const LRESULT previous = GetWindowLongPtr(h, IconSlot);
      SetWindowLongPtr(h, IconSlot, static_cast<LONG_PTR>(icon.Bits()));
      InvalidateRect(h, nullptr, false);
      return previous;
    }
    case STM_GETICON:
      return GetWindowLongPtr(h, IconSlot);
    case STM_GETIMAGE:
      // Matches STM_SETIMAGE: any type other than IMAGE_ICON answers 0.
      return wParam == IMAGE_ICON ? GetWindowLongPtr(h, IconSlot) : 0;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}
