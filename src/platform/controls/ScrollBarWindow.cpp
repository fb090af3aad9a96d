/*
 * Window procedure for the "ScrollBar" control. Painting, mouse tracking and the SBM_* messages
 * all go through the SB_CTL bar of the scroll functions, so the procedure keeps no numbers of its
 * own. WM_PAINT reads the bar with GetScrollBarData and hands the result to DrawScrollBar, and a
 * press hands control to TrackScrollBar. With a size-box style the window paints a grip instead,
 * and a press becomes a sizing command sent to its top-level window.
 */
#include <algorithm>

#include "platform/SysColors.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/ScrollBarData.h"
#include "platform/gdi/SolidPaint.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"

// The "ScrollBar" control: one bar filling the client area (SBS_VERT or
// SBS_HORZ), whose numbers are the SB_CTL bar of the scroll functions and
// whose requests go to the parent with the control in lParam. With
// SBS_SIZEBOX or SBS_SIZEGRIP it is the corner grip of a sizable window.

namespace {

// True for either grip style; such a window is never painted or tracked as a bar.
bool IsGrip(HWND h) { return (GetWindowLongPtr(h, GWL_STYLE) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0; }

// Three diagonal ridges in the bottom right corner, lit from the top left.
void PaintGrip(HWND h, HDC dc, const RECT& rc) {
  // SBS_SIZEBOX shows only this face fill; only SBS_SIZEGRIP goes on to draw ridges.
  FillSolidRect(dc, rc, GetSysColor(COLOR_3DFACE));
  if (!(GetWindowLongPtr(h, GWL_STYLE) & SBS_SIZEGRIP))
    return;
  const int size = std::min(rc.right - rc.left, rc.bottom - rc.top);
  // Each pass draws one ridge: two shadow lines and one highlight line, each running from the
  // bottom edge to the right edge. The next ridge starts 4 pixels further out, so a 16-pixel
  // square takes k = 1, 5, 9 and 13 and gets four ridges.
  for (int k = 1; k + 1 < size; k += 4) {
    DrawSolidLine(dc, rc.right - k - 1, rc.bottom, rc.right, rc.bottom - k - 1, GetSysColor(COLOR_3DSHADOW));
    DrawSolidLine(dc, rc.right - k - 2, rc.bottom, rc.right, rc.bottom - k - 2, GetSysColor(COLOR_3DSHADOW));
    DrawSolidLine(dc, rc.right - k - 3, rc.bottom, rc.right, rc.bottom - k - 3, GetSysColor(COLOR_3DHIGHLIGHT));
  }
}

}  // namespace

LRESULT ScrollBarWindowProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT rc;
      GetClientRect(h, &rc);
      if (IsGrip(h)) {
        PaintGrip(h, dc, rc);
        EndPaint(h, &ps);
        return 0;
      }
      ScrollBarData d;
      GetScrollBarData(h, SB_CTL, &d);
      DrawScrollBar(dc, rc, (GetWindowLongPtr(h, GWL_STYLE) & SBS_VERT) != 0, d, !IsWindowEnabled(h));
      EndPaint(h, &ps);
      return 0;
    }
    // Reporting the background as erased leaves all drawing to WM_PAINT.
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // Tracking and sizing both take screen coordinates, so the client point is converted first.
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(h, &pt);
      if (IsGrip(h)) {
        // The sizing command goes to the root window only when it has a sizing frame;
        // WMSZ_BOTTOMRIGHT added to SC_SIZE names the corner being dragged, and the screen point
        // is packed into two 16-bit halves.
        if (HWND top = GetAncestor(h, GA_ROOT); top && (GetWindowLongPtr(top, GWL_STYLE) & WS_THICKFRAME))
          SendMessage(top, WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT,
                      MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        return 0;
      }
      TrackScrollBar(h, SB_CTL, pt);
      return 0;
    }
    // The look depends on the enabled state (DrawScrollBar takes windowDisabled), so the whole
    // client area is repainted.
    case WM_ENABLE:
      InvalidateRect(h, nullptr, false);
      return 0;
    case SBM_SETPOS:
      // wParam carries the position and lParam the redraw flag; the answer is the previous
      // position.
      return SetScrollPos(h, SB_CTL, static_cast<int>(wParam), lParam != 0);
    case SBM_GETPOS:
      return GetScrollPos(h, SB_CTL);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
      // Both range messages answer the current position once the range is set; only
      // SBM_SETRANGEREDRAW asks for a redraw.
      SetScrollRange(h, SB_CTL, static_cast<int>(wParam), static_cast<int>(lParam), msg == SBM_SETRANGEREDRAW);
      return GetScrollPos(h, SB_CTL);
    case SBM_GETRANGE:
      // wParam and lParam are the caller's int pointers for the minimum and the maximum.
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
