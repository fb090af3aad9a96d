/*
 * Implements window placement and geometry. SetWindowPos is the core path: it lets the window
 * adjust the request through WM_WINDOWPOSCHANGING and WM_NCCALCSIZE, stores the new rectangle,
 * z-order and visibility, hands repainting to PaintAfterPlacement, then sends WM_WINDOWPOSCHANGED
 * and tells the backend. MoveWindow, BringWindowToTop, ShowWindow and the
 * minimise/maximise/restore logic all go through SetWindowPos. Rect is kept in parent client
 * coordinates and Client in window coordinates; conversions and hit testing build on these. After
 * each message send, the window is looked up again with Live, since a handler may destroy it.
 */
#include <algorithm>

#include "platform/window/PaintInternal.h"
#include "platform/window/WindowState.h"

namespace {
// Records the error for the caller and returns `value`. T is deduced from `value`, or named
// explicitly as in Fail<HWND>.
template <class T>
T Fail(DWORD error, T value = T{}) {
  SetError(error);
  return value;
}

// Half-open test: {0,0,10,10} contains (9,9) but not (10,0).
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The maximised size is the work area, or a child's parent client area at (0,0), grown by the
// frame on every side, so the frame lies just outside it. A 1920x1040 area at (0,0) with an 8x8
// frame gives 1936x1056 at (-8,-8).
MINMAXINFO DefaultMinMax(WindowSystem::State& s, const Window& w) {
  const SIZE frame = FrameThickness(w.Style, w.ExStyle);
  MINMAXINFO mmi;
  RECT area = GetWorkArea();
  if (!s.IsTopLevel(w)) {
    const Window& p = s.Get(w.Parent);
    area = {0, 0, RectWidth(p.Client), RectHeight(p.Client)};
  }
  mmi.ptMaxSize = {RectWidth(area) + 2 * frame.cx, RectHeight(area) + 2 * frame.cy};
  mmi.ptMaxPosition = {area.left - frame.cx, area.top - frame.cy};
  mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  return mmi;
}
}  // namespace

// The defaults are filled first, and WM_GETMINMAXINFO may edit them in place. Callers must
// re-check the window with Live afterwards.
MINMAXINFO QueryMinMax(WindowSystem::State& s, HWND h) {
  MINMAXINFO mmi = DefaultMinMax(s, s.Get(h));
  s.Send(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return mmi;
}

bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  auto* sp = CurrentState();
  if (!sp)
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  auto& s = *sp;
  Window* w = s.Live(hwnd);
  if (!w || hwnd == s.desktop)
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  WindowPin pin(s, hwnd);
  const bool wasVisible = (w->Style & WS_VISIBLE) != 0;
  // Show and hide flags that would not change visibility are dropped, so later steps and
  // PaintAfterPlacement only see real transitions.
  if ((flags & SWP_SHOWWINDOW) && (w->Style & WS_VISIBLE))
    flags &= ~SWP_SHOWWINDOW;
  if ((flags & SWP_HIDEWINDOW) && !(w->Style & WS_VISIBLE))
    flags &= ~SWP_HIDEWINDOW;
  // Child windows are never activated by a placement change.
  if (w->Style & WS_CHILD)
    flags |= SWP_NOACTIVATE;
  // Negative sizes become 0. NOMOVE and NOSIZE are filled with the current values so
  // WM_WINDOWPOSCHANGING sees the full resulting rectangle.
  WINDOWPOS wp{hwnd, insertAfter, x, y, std::max(cx, 0), std::max(cy, 0), flags};
  if (flags & SWP_NOMOVE) {
    wp.x = w->Rect.left;
    wp.y = w->Rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = RectWidth(w->Rect);
    wp.cy = RectHeight(w->Rect);
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    s.Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    // If the handler destroyed the window, the call fails.
    w = s.Live(hwnd);
    if (!w)
      return false;
    // The window may have added flags of its own (no move, no size, ...).
    flags = wp.flags;
    if (flags & SWP_NOMOVE) {
      wp.x = w->Rect.left;
      wp.y = w->Rect.top;
    }
    if (flags & SWP_NOSIZE) {
      wp.cx = RectWidth(w->Rect);
      wp.cy = RectHeight(w->Rect);
    }
  }
  const RECT old = w->Rect;
  // sized and moved compare actual values, so passing the current rectangle without NOMOVE or
  // NOSIZE still counts as neither.
  const RECT next{wp.x, wp.y, wp.x + std::max(wp.cx, 0), wp.y + std::max(wp.cy, 0)};
  const bool sized = RectWidth(next) != RectWidth(old) || RectHeight(next) != RectHeight(old);
  const bool moved = next.left != old.left || next.top != old.top;
  // With wParam 1, rgrc[0] is the proposed window rectangle, rgrc[1] the old one, and rgrc[2] the
  // old client area, all in parent coordinates. The handler returns the new client area in
  // rgrc[0]. Next {100,50,...} with a returned {108,81,...} gives Client.left 8, top 31.
  if (sized || (flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS p;
    p.rgrc[0] = next;
    p.rgrc[1] = old;
    p.rgrc[2] = {old.left + w->Client.left, old.top + w->Client.top, old.left + w->Client.right,
                 old.top + w->Client.bottom};
    p.lppos = &wp;
    s.Send(hwnd, WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&p));
    w = s.Live(hwnd);
    if (!w)
      return false;
    w->Client = {p.rgrc[0].left - next.left, p.rgrc[0].top - next.top, p.rgrc[0].right - next.left,
                 p.rgrc[0].bottom - next.top};
    // Clamped so the client area never inverts when the frame is larger than the window.
    w->Client.right = std::max(w->Client.right, w->Client.left);
    w->Client.bottom = std::max(w->Client.bottom, w->Client.top);
  }
  // Rect changes only after WM_NCCALCSIZE, so the handler still saw the old rectangle through the
  // window.
  w->Rect = next;
  if (!(flags & SWP_NOZORDER))
    s.ZOrderInsert(hwnd, wp.hwndInsertAfter);
  if (flags & SWP_SHOWWINDOW) {
    w->Style |= WS_VISIBLE;
    if (s.IsTopLevel(*w))
      s.backend.WindowShown(hwnd, true);
  }
  if (flags & SWP_HIDEWINDOW) {
    w->Style &= ~WS_VISIBLE;
    if (s.IsTopLevel(*w))
      s.backend.WindowShown(hwnd, false);
    // If the hidden child or one of its descendants has focus, focus moves to its parent. For
    // hidden top-level windows, a new active window is picked after WM_WINDOWPOSCHANGED instead.
    if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus)) && !s.IsTopLevel(*w))
      s.FocusWindow(w->Parent);
  }
  // Painting uses the flags as possibly changed by WM_WINDOWPOSCHANGING, before
  // WM_WINDOWPOSCHANGED goes out.
  PaintAfterPlacement(s, hwnd, old, wasVisible, flags, sized, moved, (flags & SWP_FRAMECHANGED) != 0);
  // The message reports NOSIZE/NOMOVE whenever nothing changed, even if the caller did not pass
  // those flags.
  if (!sized)
    wp.flags |= SWP_NOSIZE;
  if (!moved)
    wp.flags |= SWP_NOMOVE;
  s.Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  w = s.Live(hwnd);
  // The move itself already happened, so destruction during WM_WINDOWPOSCHANGED still returns
  // true.
  if (!w)
    return true;
  if ((sized || moved) && s.IsTopLevel(*w))
    s.backend.WindowMoved(hwnd, s.ScreenRect(hwnd));
  if ((flags & SWP_HIDEWINDOW) && s.active == hwnd)
    s.PickNewActive(hwnd);
  // Activates only when neither NOACTIVATE nor HIDEWINDOW is set and the window ended up visible.
  if (!(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && (w->Style & WS_VISIBLE))
    s.SetActive(hwnd, WA_ACTIVE, false);
  return true;
}

bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
  // repaint false maps to SWP_NOREDRAW; z-order and activation are untouched.
  return SetWindowPos(hwnd, HWND(), x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

// Changes only z-order. Top-level windows are also activated, because NOACTIVATE is not passed.
bool BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

namespace {
enum class Placement { Minimize, Maximize, Restore };

// Does nothing if the window is already in the requested state or a CBT hook vetoes with a nonzero
// result. NormalRect is saved only when leaving the normal state, so minimising a maximised window
// keeps the earlier normal rectangle. Style bits change before SetWindowPos, and FRAMECHANGED
// forces WM_NCCALCSIZE even when the size stays the same.
void ChangePlacement(WindowSystem::State& s, HWND h, Placement kind, int cmd) {
  Window* w = s.Live(h);
  if (!w)
    return;
  const bool minimized = w->Style & WS_MINIMIZE;
  const bool maximized = w->Style & WS_MAXIMIZE;
  if ((kind == Placement::Minimize && minimized) || (kind == Placement::Maximize && maximized) ||
      (kind == Placement::Restore && !minimized && !maximized))
    return;
  if (s.CallHooks(HCBT_MINMAX, static_cast<WPARAM>(h.Bits()), cmd) != 0)
    return;
  w = s.Live(h);
  if (!w)
    return;
  if (!minimized && !maximized) {
    w->NormalRect = w->Rect;
    w->NormalValid = true;
  }
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  switch (kind) {
    case Placement::Minimize:
      // Remembered so that restoring from minimised returns to maximised.
      w->RestoreToMaximized = maximized;
      w->Style = (w->Style & ~WS_MAXIMIZE) | WS_MINIMIZE;
      // Minimised windows are parked at (-32000, -32000) with the system minimised size.
      SetWindowPos(h, HWND(), -32000, -32000, GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED),
                   flags);
      break;
    case Placement::Maximize: {
      const MINMAXINFO mmi = QueryMinMax(s, h);
      if (!(w = s.Live(h)))
        return;
      w->Style = (w->Style & ~WS_MINIMIZE) | WS_MAXIMIZE;
      SetWindowPos(h, HWND(), mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxSize.x, mmi.ptMaxSize.y, flags);
      break;
    }
    case Placement::Restore:
      if (minimized && w->RestoreToMaximized) {
        // Back to maximised; the normal placement stays the one from before.
        w->RestoreToMaximized = false;
        const MINMAXINFO mmi = QueryMinMax(s, h);
        if (!(w = s.Live(h)))
          return;
        w->Style = (w->Style & ~WS_MINIMIZE) | WS_MAXIMIZE;
        SetWindowPos(h, HWND(), mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxSize.x, mmi.ptMaxSize.y, flags);
        return;
      }
      w->Style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
      const RECT r = w->NormalRect;
      SetWindowPos(h, HWND(), r.left, r.top, RectWidth(r), RectHeight(r), flags);
      break;
  }
}
}  // namespace

// Returns the previous visibility, not success; an unknown cmd fails with false. Placement changes
// first. Then WM_SHOWWINDOW is sent and a NOACTIVATE SetWindowPos shows or hides the window.
// Activation for top-level windows comes last. Every command other than SW_HIDE also shows the
// window.
bool ShowWindow(HWND hwnd, int cmd) {
  auto* sp = CurrentState();
  if (!sp)
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  auto& s = *sp;
  Window* w = s.Live(hwnd);
  if (!w || hwnd == s.desktop)
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  WindowPin pin(s, hwnd);
  const bool wasVisible = w->Style & WS_VISIBLE;
  const bool child = w->Style & WS_CHILD;
  bool activate = false;
  bool show = true;
  switch (cmd) {
    case SW_HIDE:
      show = false;
      break;
    case SW_SHOWMINIMIZED:
      ChangePlacement(s, hwnd, Placement::Minimize, cmd);
      activate = true;
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      ChangePlacement(s, hwnd, Placement::Minimize, cmd);
      // Minimising without activation hands activation to another window if this one held it.
      if (s.active == hwnd)
        s.PickNewActive(hwnd);
      break;
    case SW_SHOWMAXIMIZED:
      ChangePlacement(s, hwnd, Placement::Maximize, cmd);
      activate = true;
      break;
    case SW_SHOWNOACTIVATE:
      ChangePlacement(s, hwnd, Placement::Restore, cmd);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      ChangePlacement(s, hwnd, Placement::Restore, cmd);
      activate = true;
      break;
    case SW_SHOW:
      activate = true;
      break;
    case SW_SHOWNA:
      break;
    default:
      return Fail(ERROR_INVALID_PARAMETER, false);
  }
  // If the window was destroyed during the placement change, only the old visibility is reported.
  if (!s.Live(hwnd))
    return wasVisible;
  const bool visible = s.Get(hwnd).Style & WS_VISIBLE;
  if (show && !visible) {
    s.Send(hwnd, WM_SHOWWINDOW, 1, 0);
    SetWindowPos(hwnd, HWND(), 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (!show && visible) {
    s.Send(hwnd, WM_SHOWWINDOW, 0, 0);
    SetWindowPos(hwnd, HWND(), 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (activate && !child && s.Live(hwnd)) {
    s.SetActive(hwnd, WA_ACTIVE, false);
    // A minimised window may be active but holds no focus.
    if (s.Live(hwnd) && (s.Get(hwnd).Style & WS_MINIMIZE) && (s.focus == hwnd || IsChild(hwnd, s.focus)))
      s.FocusWindow(HWND());
  }
  return wasVisible;
}

bool IsWindowVisible(HWND hwnd) {
  auto* s = CurrentState();
  return s && s->Visible(hwnd);
}

// Returns the previous disabled state. `enable != wasDisabled` means the window is already as
// requested, so no messages are sent: enable=true with wasDisabled=false returns at once.
// Disabling sends WM_CANCELMODE first, then drops focus and capture. WM_ENABLE follows either
// change.
bool EnableWindow(HWND hwnd, bool enable) {
  auto* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w || hwnd == s->desktop)
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  const bool wasDisabled = w->Style & WS_DISABLED;
  if (enable != wasDisabled)
    return wasDisabled;
  WindowPin pin(*s, hwnd);
  if (!enable) {
    s->Send(hwnd, WM_CANCELMODE, 0, 0);
    if (!(w = s->Live(hwnd)))
      return wasDisabled;
    w->Style |= WS_DISABLED;
    if (s->focus == hwnd)
      s->FocusWindow(HWND());
    if (s->capture == hwnd)
      s->ReleaseCaptureTo(HWND());
  } else {
    w->Style &= ~WS_DISABLED;
  }
  s->Send(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

bool IsWindowEnabled(HWND hwnd) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  return w && !(w->Style & WS_DISABLED);
}

bool IsIconic(HWND hwnd) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  return w && (w->Style & WS_MINIMIZE);
}

bool IsZoomed(HWND hwnd) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  return w && (w->Style & WS_MAXIMIZE);
}

bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  if (!w)
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  // The caller must set length to sizeof(WINDOWPLACEMENT).
  if (!placement || placement->length != sizeof(WINDOWPLACEMENT))
    return Fail(ERROR_INVALID_PARAMETER, false);
  placement->flags = 0;
  placement->showCmd = (w->Style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                       : (w->Style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                  : SW_SHOWNORMAL;
  placement->ptMinPosition = {-32000, -32000};
  placement->ptMaxPosition = {-1, -1};
  // The saved normal rectangle is reported only while minimised or maximised and once one was
  // saved; otherwise it is the current Rect. The minimised and maximised positions are fixed
  // values.
  placement->rcNormalPosition = ((w->Style & (WS_MINIMIZE | WS_MAXIMIZE)) && w->NormalValid) ? w->NormalRect : w->Rect;
  return true;
}

bool GetWindowRect(HWND hwnd, RECT* rect) {
  auto* s = CurrentState();
  if (!s || !s->Find(hwnd))
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  if (!rect)
    return Fail(ERROR_INVALID_PARAMETER, false);
  *rect = s->ScreenRect(hwnd);
  return true;
}

bool GetClientRect(HWND hwnd, RECT* rect) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  if (!w)
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  if (!rect)
    return Fail(ERROR_INVALID_PARAMETER, false);
  // The desktop reports its screen rectangle. Any other window gets its client size with the
  // origin at (0,0).
  if (hwnd == s->desktop) {
    *rect = s->ScreenRect(hwnd);
    return true;
  }
  *rect = {0, 0, RectWidth(w->Client), RectHeight(w->Client)};
  return true;
}

namespace {

// Moves pt by the window's client origin on the screen, `sign` times.
bool ShiftByClientOrigin(HWND hwnd, POINT* pt, int sign) {
  auto* s = CurrentState();
  if (!s || !s->Find(hwnd))
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  if (!pt)
    return Fail(ERROR_INVALID_PARAMETER, false);
  // sign 1 maps client to screen and -1 maps screen to client.
  const POINT o = s->ClientOrigin(hwnd);
  pt->x += sign * o.x;
  pt->y += sign * o.y;
  return true;
}

}  // namespace

bool ClientToScreen(HWND hwnd, POINT* pt) { return ShiftByClientOrigin(hwnd, pt, 1); }

bool ScreenToClient(HWND hwnd, POINT* pt) { return ShiftByClientOrigin(hwnd, pt, -1); }

// A null from or to means the screen, whose origin is (0,0). The return packs dx in the low word
// and dy in the high word, each cut to 16 bits, so dx -5 gives 0xFFFB. The error is cleared so
// that a zero offset can be told apart from failure.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  auto* s = CurrentState();
  if (!s || (from && !s->Find(from)) || (to && !s->Find(to)))
    return Fail(ERROR_INVALID_WINDOW_HANDLE, 0);
  if (!points && count)
    return Fail(ERROR_INVALID_PARAMETER, 0);
  const POINT a = from ? s->ClientOrigin(from) : POINT{};
  const POINT b = to ? s->ClientOrigin(to) : POINT{};
  const int dx = a.x - b.x;
  const int dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  SetError(ERROR_SUCCESS);
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// --- Windows at points -------------------------------------------------------

HWND WindowSystem::State::ChildFromPoint(HWND h, POINT pt, LRESULT* hit) {
  // Descends depth-first, taking the first matching child in Children order. It enters children
  // only when the point is in this window's client area and the window is enabled. The child list
  // is copied because WM_NCHITTEST handlers may change it. ContainsPoint gets the point relative
  // to the child's top-left corner.
  const Window* w = Live(h);
  if (!w)
    return HWND();
  const POINT origin = ClientOrigin(h);
  const RECT client{origin.x, origin.y, origin.x + RectWidth(w->Client), origin.y + RectHeight(w->Client)};
  if (Inside(client, pt) && !(w->Style & WS_DISABLED)) {
    const std::vector<HWND> children = w->Children;
    for (HWND c : children) {
      const Window* cw = Live(c);
      if (!cw || !(cw->Style & WS_VISIBLE) || (cw->Style & WS_DISABLED))
        continue;
      const RECT r = ScreenRect(c);
      if (!Inside(r, pt))
        continue;
      if (extensions.ContainsPoint && !extensions.ContainsPoint(c, {pt.x - r.left, pt.y - r.top}))
        continue;
      if (HWND found = ChildFromPoint(c, pt, hit))
        return found;
    }
  }
  // A disabled window answers HTERROR without a message. HTTRANSPARENT returns null, so the caller
  // moves on to the next sibling or top-level window.
  if (!Live(h))
    return HWND();
  if (Get(h).Style & WS_DISABLED) {
    *hit = HTERROR;
    return h;
  }
  *hit = Send(h, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
  return *hit == HTTRANSPARENT ? HWND() : h;
}

// Top-level windows are tried in the desktop's child order. Disabled ones are not skipped here;
// ChildFromPoint answers HTERROR for them. A miss reports HTNOWHERE.
HWND WindowSystem::State::HitWindow(POINT pt, LRESULT* hit) {
  const std::vector<HWND> tops = Get(desktop).Children;
  for (HWND t : tops) {
    const Window* w = Live(t);
    if (!w || !(w->Style & WS_VISIBLE))
      continue;
    const RECT r = ScreenRect(t);
    if (!Inside(r, pt))
      continue;
    if (extensions.ContainsPoint && !extensions.ContainsPoint(t, {pt.x - r.left, pt.y - r.top}))
      continue;
    if (HWND found = ChildFromPoint(t, pt, hit))
      return found;
  }
  *hit = HTNOWHERE;
  return HWND();
}

HWND WindowFromPoint(POINT screenPt) {
  auto* s = CurrentState();
  if (!s)
    return HWND();
  LRESULT hit = 0;
  return s->HitWindow(screenPt, &hit);
}

// Checks only direct children, sends no messages and ignores ContainsPoint. Child Rects are in
// parent client coordinates, so they compare directly with clientPt. A point outside the client
// area gives null, except for the desktop, and a point on no child gives the parent itself.
HWND ChildWindowFromPointEx(HWND parent, POINT clientPt, UINT flags) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(parent) : nullptr;
  if (!w)
    return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  const RECT client{0, 0, RectWidth(w->Client), RectHeight(w->Client)};
  if (parent != s->desktop && !Inside(client, clientPt))
    return HWND();
  for (HWND c : w->Children) {
    const Window* cw = s->Find(c);
    if ((flags & CWP_SKIPINVISIBLE) && !(cw->Style & WS_VISIBLE))
      continue;
    if ((flags & CWP_SKIPDISABLED) && (cw->Style & WS_DISABLED))
      continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (cw->ExStyle & WS_EX_TRANSPARENT))
      continue;
    if (Inside(cw->Rect, clientPt))
      return c;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPt) { return ChildWindowFromPointEx(parent, clientPt, CWP_ALL); }

// A 10000x10000 window is laid out, and the rectangle grows by each frame inset. With client
// insets 8, 31, 8 and 8, {0,0,100,100} becomes {-8,-31,108,108}. Scrollbar and minimise/maximise
// bits are masked out, so they never add to the frame.
bool AdjustWindowRectEx(RECT* rect, DWORD style, bool menu, DWORD exStyle) {
  if (!rect)
    return Fail(ERROR_INVALID_PARAMETER, false);
  NonClientInput in;
  in.Style = style & ~(WS_VSCROLL | WS_HSCROLL | WS_MINIMIZE | WS_MAXIMIZE);
  in.ExStyle = exStyle;
  in.Size = {10000, 10000};
  in.HasMenu = menu;
  in.MenuHeight = GetSystemMetrics(SM_CYMENU);
  const NonClientLayout l = ComputeNonClientLayout(in);
  rect->left -= l.Client.left;
  rect->top -= l.Client.top;
  rect->right += in.Size.cx - l.Client.right;
  rect->bottom += in.Size.cy - l.Client.bottom;
  return true;
}
