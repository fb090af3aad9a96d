#include "platform/controls/Controls.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/ScrollBarData.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"

// The "ScrollBar" control: one bar filling the client area (SBS_VERT or
// SBS_HORZ), whose numbers are the SB_CTL bar of the scroll functions and
// whose requests go to the parent with the control in lParam.

LRESULT ScrollBarWindowProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT rc;
      GetClientRect(h, &rc);
      ScrollBarData d;
      GetScrollBarData(h, SB_CTL, &d);
      DrawScrollBar(dc, rc, (GetWindowLongPtr(h, GWL_STYLE) & SBS_VERT) != 0, d, !IsWindowEnabled(h));
      EndPaint(h, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(h, &pt);
      TrackScrollBar(h, SB_CTL, pt);
      return 0;
    }
    case WM_ENABLE:
      InvalidateRect(h, nullptr, false);
      return 0;
    case SBM_SETPOS:
      return SetScrollPos(h, SB_CTL, static_cast<int>(wParam), lParam != 0);
    case SBM_GETPOS:
      return GetScrollPos(h, SB_CTL);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
      SetScrollRange(h, SB_CTL, static_cast<int>(wParam), static_cast<int>(lParam), msg == SBM_SETRANGEREDRAW);
      return GetScrollPos(h, SB_CTL);
    case SBM_GETRANGE:
      return GetScrollRange(h, SB_CTL, reinterpret_cast<int*>(wParam), reinterpret_cast<int*>(lParam)) ? 1 : 0;
    case SBM_ENABLE_ARROWS:
      return EnableScrollBar(h, SB_CTL, static_cast<UINT>(wParam)) ? 1 : 0;
    case SBM_SETSCROLLINFO:
      return SetScrollInfo(h, SB_CTL, reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
    case SBM_GETSCROLLINFO:
      return GetScrollInfo(h, SB_CTL, reinterpret_cast<SCROLLINFO*>(lParam)) ? 1 : 0;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}
