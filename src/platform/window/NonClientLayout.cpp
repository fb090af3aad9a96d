/*
 * Works out where each standard non-client part of a window lies from its style, extended style,
 * size and menu height, then answers hit tests from those same rectangles. ComputeNonClientLayout
 * goes from the outside in: frame, caption and its buttons, menu bar, client edges, then scroll
 * bars. Each step moves the top down or shrinks what is left, and the remainder is the client
 * area. NonClientHitTest checks the parts in priority order and falls back to the frame's edges
 * and corners.
 */
#include "platform/window/NonClientLayout.h"

#include <algorithm>

#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/SystemMetrics.h"

namespace {
// Half-open: a rectangle holds points on its left and top edges but not on its right and bottom,
// and an empty rectangle holds nothing.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
// Clamps right and bottom so that a window too small for a part gives an empty rectangle rather
// than an inverted one: left 8 and right 2 become 8 and 8.
RECT Normalised(RECT r) {
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}
}  // namespace

// The sizing frame takes priority over the dialog frame, which takes priority over the thin
// border; a style with none of them has no frame.
SIZE FrameThickness(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME)
    return {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    return {GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME)};
  if (style & WS_BORDER)
    return {GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)};
  return {0, 0};
}

NonClientLayout ComputeNonClientLayout(const NonClientInput& in) {
  NonClientLayout l;
  l.Size = in.Size;
  const int w = in.Size.cx;
  const int h = in.Size.cy;
  const SIZE frame = FrameThickness(in.Style, in.ExStyle);
  l.FrameX = frame.cx;
  l.FrameY = frame.cy;
  // A maximized or minimized window cannot be resized from its frame, even when it has a sizing
  // frame.
  l.Sizable = (in.Style & WS_THICKFRAME) && !(in.Style & (WS_MAXIMIZE | WS_MINIMIZE));
  l.Minimized = (in.Style & WS_MINIMIZE) != 0;
  const bool tool = (in.ExStyle & WS_EX_TOOLWINDOW) != 0;

  int top = frame.cy;
  // WS_CAPTION is two style bits, and a caption is laid out only when both are set.
  if ((in.Style & WS_CAPTION) == WS_CAPTION) {
    const int captionHeight = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
    l.Caption = Normalised({frame.cx, top, w - frame.cx, top + captionHeight});
    top = l.Caption.bottom;
    if (in.Style & WS_SYSMENU) {
      // Buttons are two pixels narrower than the metric, inset two pixels from the caption's top,
      // bottom and right, with a two-pixel gap after close, while minimize sits flush against
      // maximize. With caption right 300 and width 16: close 282 to 298, maximize 264 to 280,
      // minimize 248 to 264.
      const int buttonWidth = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
      const int buttonTop = l.Caption.top + 2;
      const int buttonBottom = l.Caption.bottom - 2;
      int right = l.Caption.right - 2;
      l.CloseButton = Normalised({right - buttonWidth, buttonTop, right, buttonBottom});
      right = l.CloseButton.left - 2;
      // Either box style lays out both buttons, and the painter shows the one whose style is
      // missing as disabled. A help button is laid out only when these two are not.
      if (!tool && (in.Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
        l.MaxButton = Normalised({right - buttonWidth, buttonTop, right, buttonBottom});
        l.MinButton = Normalised({l.MaxButton.left - buttonWidth, buttonTop, l.MaxButton.left, buttonBottom});
      } else if (in.ExStyle & WS_EX_CONTEXTHELP) {
        l.HelpButton = Normalised({right - buttonWidth, buttonTop, right, buttonBottom});
      }
      if (!tool && !(in.ExStyle & WS_EX_DLGMODALFRAME)) {
        const int icon = GetSystemMetrics(SM_CXSMICON);
        const int iconTop = l.Caption.top + (RectHeight(l.Caption) - icon) / 2;
        l.SysMenuIcon = Normalised({l.Caption.left + 2, iconTop, l.Caption.left + 2 + icon, iconTop + icon});
      }
    }
  }
  // A minimized window keeps only its frame and caption: client and inner shrink to an empty
  // rectangle at the caption's bottom-left corner, and no menu, edges or scroll bars are laid out.
  if (l.Minimized) {
    l.Inner = l.Client = {frame.cx, top, frame.cx, top};
    return l;
  }
  if (in.HasMenu && !(in.Style & WS_CHILD)) {
    l.MenuBar = Normalised({frame.cx, top, w - frame.cx, top + in.MenuHeight});
    top = l.MenuBar.bottom;
  }
  RECT inner = Normalised({frame.cx, top, w - frame.cx, h - frame.cy});
  int edge = 0;
  if (in.ExStyle & WS_EX_CLIENTEDGE)
    edge += GetSystemMetrics(SM_CXEDGE);
  if (in.ExStyle & WS_EX_STATICEDGE)
    edge += GetSystemMetrics(SM_CXBORDER);
  inner = Normalised({inner.left + edge, inner.top + edge, inner.right - edge, inner.bottom - edge});
  l.Inner = inner;

  RECT client = inner;
  const int vWidth = GetSystemMetrics(SM_CXVSCROLL);
  const int hHeight = GetSystemMetrics(SM_CYHSCROLL);
  // A scroll bar is kept only if the area is at least as wide (or tall) as the bar, and both bars
  // are judged on the area before either is cut from it.
  const bool hasV = (in.Style & WS_VSCROLL) && RectWidth(client) >= vWidth;
  const bool hasH = (in.Style & WS_HSCROLL) && RectHeight(client) >= hHeight;
  // The horizontal bar is cut first at full width. The vertical bar then spans the shortened
  // height, the horizontal bar gives up its end to it, and the size box fills the corner between
  // them.
  if (hasH) {
    l.HScroll = {client.left, client.bottom - hHeight, client.right, client.bottom};
    client.bottom -= hHeight;
  }
  if (hasV) {
    if (in.ExStyle & WS_EX_LEFTSCROLLBAR) {
      l.VScroll = {client.left, client.top, client.left + vWidth, client.bottom};
      client.left += vWidth;
      if (hasH)
        l.HScroll.left += vWidth;
    } else {
      l.VScroll = {client.right - vWidth, client.top, client.right, client.bottom};
      client.right -= vWidth;
      if (hasH)
        l.HScroll.right -= vWidth;
    }
    if (hasH)
      l.SizeBox = {l.VScroll.left, l.HScroll.top, l.VScroll.right, l.HScroll.bottom};
  }
  l.Client = client;
  return l;
}

// Parts are tested most specific first: client, then the caption buttons and system icon before
// the caption that holds them, then menu bar and scroll bars. A minimized window answers HTCAPTION
// anywhere inside it.
LRESULT NonClientHitTest(const NonClientLayout& l, POINT p) {
  const int w = l.Size.cx;
  const int h = l.Size.cy;
  if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h)
    return HTNOWHERE;
  if (l.Minimized)
    return HTCAPTION;
  if (Inside(l.Client, p))
    return HTCLIENT;
  if (Inside(l.CloseButton, p))
    return HTCLOSE;
  if (Inside(l.MaxButton, p))
    return HTMAXBUTTON;
  if (Inside(l.MinButton, p))
    return HTMINBUTTON;
  if (Inside(l.HelpButton, p))
    return HTHELP;
  if (Inside(l.SysMenuIcon, p))
    return HTSYSMENU;
  if (Inside(l.Caption, p))
    return HTCAPTION;
  if (Inside(l.MenuBar, p))
    return HTMENU;
  if (Inside(l.VScroll, p))
    return HTVSCROLL;
  if (Inside(l.HScroll, p))
    return HTHSCROLL;
  if (Inside(l.SizeBox, p))
    return l.Sizable ? HTGROWBOX : HTNOWHERE;
  const bool left = p.x < l.FrameX;
  const bool right = p.x >= w - l.FrameX;
  const bool top = p.y < l.FrameY;
  const bool bottom = p.y >= h - l.FrameY;
  // A point off the frame bands and outside every part gives HTNOWHERE inside Inner and HTBORDER
  // outside it, as on a client edge.
  if (!(left || right || top || bottom))
    return Inside(l.Inner, p) ? HTNOWHERE : HTBORDER;
  if (!l.Sizable)
    return HTBORDER;
  // Corners reach along each edge as far as a caption button is wide, so the
  // diagonal grips are easy to hit.
  const int cornerX = GetSystemMetrics(SM_CXSIZE) + l.FrameX;
  const int cornerY = GetSystemMetrics(SM_CYSIZE) + l.FrameY;
  // With FrameX 4 and a caption-button width of 18, cornerX is 22: a point at (10, 2) lies in the
  // top band within 22 pixels of the left side, so it gives HTTOPLEFT.
  const bool nearLeft = p.x < cornerX;
  const bool nearRight = p.x >= w - cornerX;
  const bool nearTop = p.y < cornerY;
  const bool nearBottom = p.y >= h - cornerY;
  if ((top && nearLeft) || (left && nearTop))
    return HTTOPLEFT;
  if ((top && nearRight) || (right && nearTop))
    return HTTOPRIGHT;
  if ((bottom && nearLeft) || (left && nearBottom))
    return HTBOTTOMLEFT;
  if ((bottom && nearRight) || (right && nearBottom))
    return HTBOTTOMRIGHT;
  if (left)
    return HTLEFT;
  if (right)
    return HTRIGHT;
  if (top)
    return HTTOP;
  return HTBOTTOM;
}
