/*
 * Draws, hit-tests and drives scroll bars, both the standard bars in a window's frame and the
 * scroll-bar control. ComputeScrollBarGeometry splits a bar rectangle into arrows, track and thumb
 * from a ScrollBarData, and painting, hit testing and thumb-to-position mapping all work from that
 * geometry. The Set/Get functions edit the ScrollBarData held on the Window and redraw it; the
 * control keeps its data in VScroll. TrackScrollBar captures the mouse and runs its own message
 * loop, sending WM_VSCROLL or WM_HSCROLL notifications until release or Escape. It uses a timer
 * for auto-repeat and the Tracking, TrackPos and Pressed fields to show the drag.
 */
#include "platform/controls/ScrollBar.h"
#include "platform/controls/RectMath.h"

#include <algorithm>

#include "platform/controls/ScrollBarData.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SolidPaint.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowState.h"

namespace {
// Palette for track, outline, thumb and arrows; the Pressed variants paint a part while the mouse
// holds it down.
constexpr COLORREF TrackColor = RGB(0xEE, 0xEF, 0xF1);
constexpr COLORREF LineColor = RGB(0xD2, 0xD5, 0xDA);
constexpr COLORREF ThumbColor = RGB(0xC2, 0xC6, 0xCC);
constexpr COLORREF ThumbPressed = RGB(0x9A, 0xA0, 0xA8);
constexpr COLORREF ArrowColor = RGB(0x50, 0x56, 0x5E);
constexpr COLORREF ArrowDisabled = RGB(0xB8, 0xBC, 0xC2);
constexpr COLORREF ArrowPressed = RGB(0xD6, 0xD9, 0xDE);
constexpr COLORREF PagePressed = RGB(0xD9, 0xDC, 0xE0);

// Auto-repeat of arrows and track: a pause after the press, then steady.
constexpr UINT RepeatDelayMs = 350;
constexpr UINT RepeatIntervalMs = 50;
// Timer id set on the tracked window; the tracking loop picks out its WM_TIMER by this id and
// kills it when tracking ends.
constexpr std::uintptr_t RepeatTimerId = 0xFFF5;
// Smallest thumb length in pixels; a track shorter than this gets no thumb at all.
constexpr int MinThumb = 8;

// A filled triangle from rows of pixels, pointing in `direction` (0 up,
// 1 down, 2 left, 3 right).
void Arrow(HDC dc, const RECT& r, int direction, COLORREF color) {
  // Triangle depth is a quarter of the shorter side, at least 2: a 16x16 arrow box gives size 4,
  // drawn as rows 1, 3, 5 and 7 pixels wide centred on (cx, cy).
  const int size = std::max(2, std::min(RectWidth(r), RectHeight(r)) / 4);
  const int cx = r.left + RectWidth(r) / 2;
  const int cy = r.top + RectHeight(r) / 2;
  for (int i = 0; i < size; ++i) {
    const int half = i;
    switch (direction) {
      case 0:
        // Rows move down from the tip as they widen, so the point is at the top; the other cases
        // mirror or transpose this.
        FillSolidRect(dc, {cx - half - 1, cy - size / 2 + i, cx + half, cy - size / 2 + i + 1}, color);
        break;
      case 1:
        FillSolidRect(dc, {cx - half - 1, cy + size / 2 - i, cx + half, cy + size / 2 - i + 1}, color);
        break;
      case 2:
        FillSolidRect(dc, {cx - size / 2 + i, cy - half - 1, cx - size / 2 + i + 1, cy + half}, color);
        break;
      default:
        FillSolidRect(dc, {cx + size / 2 - i, cy - half - 1, cx + size / 2 - i + 1, cy + half}, color);
        break;
    }
  }
}

// Inclusive count of positions: Min 0, Max 99 gives 100.
int Range(const ScrollBarData& d) { return d.Max - d.Min + 1; }
// Largest position that still shows a full page: Min 0, Max 99, Page 10 gives 90; never below Min.
int MaxPos(const ScrollBarData& d) { return std::max(d.Min, d.Max - std::max(static_cast<int>(d.Page) - 1, 0)); }

// Picks the data for a bar. SB_CTL shares VScroll storage and takes its orientation from SBS_VERT.
// Records error 1400 for a handle that is not live and 87 for an unknown bar.
ScrollBarData* BarOf(WindowSystem::State& s, HWND h, int bar, bool* vertical = nullptr) {
  Window* w = s.Live(h);
  if (!w) {
    SetError(1400);
    return nullptr;
  }
  switch (bar) {
    case SB_VERT:
      if (vertical)
        *vertical = true;
      return &w->VScroll;
    case SB_HORZ:
      if (vertical)
        *vertical = false;
      return &w->HScroll;
    case SB_CTL:
      if (vertical)
        *vertical = (w->Style & SBS_VERT) != 0;
      return &w->VScroll;
    default:
      SetError(87);
      return nullptr;
  }
}

// Redraws one bar now: the standard ones straight into the frame, the
// control through its client area.
void RedrawBar(WindowSystem::State& s, HWND h, int bar) {
  Window* w = s.Live(h);
  if (!w)
    return;
  if (bar == SB_CTL) {
    InvalidateRect(h, nullptr, false);
    return;
  }
  const NonClientLayout l = s.Layout(*w);
  const RECT& r = bar == SB_VERT ? l.VScroll : l.HScroll;
  // An empty layout rectangle means the frame has no such bar, so there is nothing to paint.
  if (IsRectEmpty(r) || !s.Visible(h))
    return;
  HDC dc = GetWindowDC(h);
  // A disabled window paints its bar as fully disabled whatever its own flags say.
  DrawScrollBar(dc, r, bar == SB_VERT, bar == SB_VERT ? w->VScroll : w->HScroll, !s.Enabled(h));
  ReleaseDC(h, dc);
}

// Where a bar lies in screen coordinates.
bool BarScreenRect(WindowSystem::State& s, HWND h, int bar, RECT* out) {
  // Control: client rectangle shifted by the client origin on screen. Frame bars: layout
  // rectangles are window-relative and get shifted by the window's screen origin. Fails when the
  // result is empty.
  Window* w = s.Live(h);
  if (!w)
    return false;
  if (bar == SB_CTL) {
    GetClientRect(h, out);
    POINT o{0, 0};
    ClientToScreen(h, &o);
    *out = rectmath::Offset(*out, o.x, o.y);
    return true;
  }
  const NonClientLayout l = s.Layout(*w);
  *out = bar == SB_VERT ? l.VScroll : l.HScroll;
  const RECT win = s.ScreenRect(h);
  *out = rectmath::Offset(*out, win.left, win.top);
  return !IsRectEmpty(*out);
}
}  // namespace

ScrollBarGeometry ComputeScrollBarGeometry(const RECT& r, bool vertical, const ScrollBarData& data) {
  ScrollBarGeometry g;
  g.Vertical = vertical;
  g.Whole = r;
  const int length = vertical ? RectHeight(r) : RectWidth(r);
  const int thickness = vertical ? RectWidth(r) : RectHeight(r);
  // Arrows are square, as thick as the bar, but each takes at most half the length so they never
  // overlap.
  const int arrow = std::min(thickness, length / 2);
  const int trackLength = length - 2 * arrow;
  auto span = [&](int from, int to) {
    return vertical ? RECT{r.left, r.top + from, r.right, r.top + to}
                    : RECT{r.left + from, r.top, r.left + to, r.bottom};
  };
  g.LineUp = span(0, arrow);
  g.LineDown = span(length - arrow, length);
  g.Track = span(arrow, arrow + std::max(trackLength, 0));
  // Scrolling needs a page smaller than the range, more than one position, and not both arrows
  // disabled; otherwise the function returns before Thumb is set.
  const bool scrollable =
      Range(data) > static_cast<int>(data.Page) && data.Max > data.Min && data.Disabled != ESB_DISABLE_BOTH;
  if (!scrollable || trackLength < MinThumb)
    return g;
  // Thumb is proportional to Page/Range, or arrow-sized when Page is 0. 64-bit math keeps the
  // product from overflowing. Example, vertical 16x100: arrow 16, track 68, Page 10 of 100 gives
  // 6, clamped up to 8.
  int thumb = data.Page > 0 ? static_cast<int>(static_cast<long long>(trackLength) * data.Page / Range(data)) : arrow;
  thumb = std::clamp(thumb, MinThumb, trackLength);
  g.ThumbLength = thumb;
  // TrackLength becomes the thumb's free travel, 60 in the example.
  g.TrackLength = trackLength - thumb;
  // During a drag the thumb follows TrackPos rather than Pos.
  const int pos = data.Tracking ? data.TrackPos : data.Pos;
  const int span0 = MaxPos(data) - data.Min;
  // Maps the position clamped to [Min, MaxPos] linearly onto the travel: Pos 45 of MaxPos 90 gives
  // offset 60*45/90 = 30.
  const int offset = span0 > 0 ? static_cast<int>(static_cast<long long>(g.TrackLength) *
                                                  (std::clamp(pos, data.Min, MaxPos(data)) - data.Min) / span0)
                               : 0;
  g.Thumb = span(arrow + offset, arrow + offset + thumb);
  return g;
}

// Arrows are tested before the track. With no thumb the track reports None; otherwise the track
// before the thumb is PageUp and the track after it is PageDown.
ScrollPart ScrollBarHitTest(const ScrollBarGeometry& g, POINT pt) {
  if (!rectmath::Contains(g.Whole, pt))
    return ScrollPart::None;
  if (rectmath::Contains(g.LineUp, pt))
    return ScrollPart::LineUp;
  if (rectmath::Contains(g.LineDown, pt))
    return ScrollPart::LineDown;
  if (IsRectEmpty(g.Thumb))
    return ScrollPart::None;
  if (rectmath::Contains(g.Thumb, pt))
    return ScrollPart::Thumb;
  const int at = g.Vertical ? pt.y : pt.x;
  const int thumbStart = g.Vertical ? g.Thumb.top : g.Thumb.left;
  return at < thumbStart ? ScrollPart::PageUp : ScrollPart::PageDown;
}

// Inverse of the offset mapping in ComputeScrollBarGeometry. Example: travel 60, span 90, offset
// 30 gives (2700+30)/60 = 45. No travel gives Min.
int ScrollPosFromThumbOffset(const ScrollBarGeometry& g, const ScrollBarData& data, int offset) {
  if (g.TrackLength <= 0)
    return data.Min;
  offset = std::clamp(offset, 0, g.TrackLength);
  const long long span = MaxPos(data) - data.Min;
  // Rounded, so that the thumb put back where it was gives the same position.
  return data.Min + static_cast<int>((span * offset + g.TrackLength / 2) / g.TrackLength);
}

// Paints the track, the pressed page area, both arrows, the thumb, then the outline, in that order
// so later parts cover earlier ones.
void DrawScrollBar(HDC dc, const RECT& r, bool vertical, const ScrollBarData& data, bool windowDisabled) {
  if (IsRectEmpty(r))
    return;
  ScrollBarData shown = data;
  if (windowDisabled)
    shown.Disabled = ESB_DISABLE_BOTH;
  const ScrollBarGeometry g = ComputeScrollBarGeometry(r, vertical, shown);
  FillSolidRect(dc, r, TrackColor);
  // Pressed is read from the caller's data; only the Disabled flags are overridden in the copy.
  const auto pressed = static_cast<ScrollPart>(data.Pressed);
  if (pressed == ScrollPart::PageUp || pressed == ScrollPart::PageDown) {
    // The pressed page area runs from the track end to the thumb's near edge.
    RECT page = g.Track;
    if (vertical)
      (pressed == ScrollPart::PageUp ? page.bottom : page.top) =
          pressed == ScrollPart::PageUp ? g.Thumb.top : g.Thumb.bottom;
    else
      (pressed == ScrollPart::PageUp ? page.right : page.left) =
          pressed == ScrollPart::PageUp ? g.Thumb.left : g.Thumb.right;
    FillSolidRect(dc, page, PagePressed);
  }
  const bool noScroll = IsRectEmpty(g.Thumb);
  for (int i = 0; i < 2; ++i) {
    const RECT& a = i == 0 ? g.LineUp : g.LineDown;
    // An arrow is greyed when nothing can scroll or its own disable flag is set; only an enabled
    // arrow shows the pressed fill.
    const bool off = noScroll || (shown.Disabled & (i == 0 ? ESB_DISABLE_LTUP : ESB_DISABLE_RTDN)) != 0;
    if (!off && pressed == (i == 0 ? ScrollPart::LineUp : ScrollPart::LineDown))
      FillSolidRect(dc, a, ArrowPressed);
    // Arrow direction: 0 up and 1 down for vertical bars, 2 left and 3 right for horizontal ones.
    Arrow(dc, a, vertical ? i : 2 + i, off ? ArrowDisabled : ArrowColor);
  }
  if (!noScroll) {
    // Thumb is inset 2 pixels on both long sides so the track shows around it.
    RECT t = g.Thumb;
    if (vertical)
      t = rectmath::Inflate(t, -2, 0);
    else
      t = rectmath::Inflate(t, 0, -2);
    FillSolidRect(dc, t, pressed == ScrollPart::Thumb ? ThumbPressed : ThumbColor);
  }
  FrameSolidRect(dc, r, LineColor);
}

// Max is raised to Min if lower and Page is capped to Range. Pos is clamped to [Min, MaxPos] after
// every call, even without SIF_POS. Example: Min 0, Max 99, Page 150 leaves Page 100 and Pos 0.
// Returns the resulting position, or 0 on failure.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, bool redraw) {
  WindowSystem::State* s = CurrentState();
  ScrollBarData* d = s ? BarOf(*s, hwnd, bar) : nullptr;
  if (!d || !info)
    return 0;
  if (info->fMask & SIF_RANGE) {
    d->Min = info->nMin;
    d->Max = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE)
    d->Page = std::min<UINT>(info->nPage, static_cast<UINT>(Range(*d)));
  if (info->fMask & SIF_POS)
    d->Pos = info->nPos;
  d->Pos = std::clamp(d->Pos, d->Min, MaxPos(*d));
  const int pos = d->Pos;
  if (redraw)
    RedrawBar(*s, hwnd, bar);
  return pos;
}

// Copies the whole record, including the drag state.
bool GetScrollBarData(HWND hwnd, int bar, ScrollBarData* out) {
  WindowSystem::State* s = CurrentState();
  ScrollBarData* d = s ? BarOf(*s, hwnd, bar) : nullptr;
  if (!d || !out)
    return false;
  *out = *d;
  return true;
}

// Fills only the fields named in fMask; the track position reports Pos when no drag is active.
bool GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  WindowSystem::State* s = CurrentState();
  ScrollBarData* d = s ? BarOf(*s, hwnd, bar) : nullptr;
  if (!d || !info)
    return false;
  if (info->fMask & SIF_RANGE) {
    info->nMin = d->Min;
    info->nMax = d->Max;
  }
  if (info->fMask & SIF_PAGE)
    info->nPage = d->Page;
  if (info->fMask & SIF_POS)
    info->nPos = d->Pos;
  if (info->fMask & SIF_TRACKPOS)
    info->nTrackPos = d->Tracking ? d->TrackPos : d->Pos;
  return true;
}

// Returns the position before the change, not the clamped new one.
int SetScrollPos(HWND hwnd, int bar, int pos, bool redraw) {
  WindowSystem::State* s = CurrentState();
  ScrollBarData* d = s ? BarOf(*s, hwnd, bar) : nullptr;
  if (!d)
    return 0;
  const int previous = d->Pos;
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = pos;
  SetScrollInfo(hwnd, bar, &si, redraw);
  return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO si;
  si.fMask = SIF_POS;
  return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

// An inverted range is rejected before anything changes; the bar is checked first so a bad handle
// yields false.
bool SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, bool redraw) {
  if (minPos > maxPos) {
    SetError(87);
    return false;
  }
  SCROLLINFO si;
  si.fMask = SIF_RANGE;
  si.nMin = minPos;
  si.nMax = maxPos;
  WindowSystem::State* s = CurrentState();
  if (!s || !BarOf(*s, hwnd, bar))
    return false;
  SetScrollInfo(hwnd, bar, &si, redraw);
  return true;
}

bool GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  SCROLLINFO si;
  si.fMask = SIF_RANGE;
  if (!minPos || !maxPos || !GetScrollInfo(hwnd, bar, &si))
    return false;
  *minPos = si.nMin;
  *maxPos = si.nMax;
  return true;
}

// SB_BOTH covers the frame bars but not SB_CTL. Every matching bar is redrawn even if unchanged.
// The result is true only if some flag changed. A missing bar returns false after earlier bars
// were already updated.
bool EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  WindowSystem::State* s = CurrentState();
  if (!s || arrows > ESB_DISABLE_BOTH)
    return false;
  bool changed = false;
  for (int b : {SB_HORZ, SB_VERT, SB_CTL}) {
    if (!(static_cast<int>(bar) == b || (bar == SB_BOTH && b != SB_CTL)))
      continue;
    ScrollBarData* d = BarOf(*s, hwnd, b);
    if (!d)
      return false;
    changed = changed || d->Disabled != arrows;
    d->Disabled = arrows;
    RedrawBar(*s, hwnd, b);
  }
  return changed;
}

// The control is shown or hidden as a window. Frame bars toggle WS_VSCROLL/WS_HSCROLL, and
// SWP_FRAMECHANGED makes the non-client layout be recomputed. An unchanged style makes no calls
// and still returns true.
bool ShowScrollBar(HWND hwnd, int bar, bool show) {
  WindowSystem::State* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w) {
    SetError(1400);
    return false;
  }
  if (bar == SB_CTL)
    return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), true;
  DWORD bits = 0;
  if (bar == SB_VERT || bar == SB_BOTH)
    bits |= WS_VSCROLL;
  if (bar == SB_HORZ || bar == SB_BOTH)
    bits |= WS_HSCROLL;
  if (!bits) {
    SetError(87);
    return false;
  }
  const DWORD style = show ? (w->Style | bits) : (w->Style & ~bits);
  if (style != w->Style) {
    SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
    SetWindowPos(hwnd, HWND(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return true;
}

namespace {
// Thumb and None fall to the default; callers only pass arrow and page parts.
WORD PartCode(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineUp:
      return SB_LINEUP;
    case ScrollPart::LineDown:
      return SB_LINEDOWN;
    case ScrollPart::PageUp:
      return SB_PAGEUP;
    default:
      return SB_PAGEDOWN;
  }
}
}  // namespace

// Tracks a press on bar `bar` of `h` (SB_VERT/SB_HORZ in the frame, SB_CTL
// for the control) until the button is released.
void TrackScrollBar(HWND h, int bar, POINT screenPt) {
  WindowSystem::State* s = CurrentState();
  bool vertical = true;
  if (!s || !BarOf(*s, h, bar, &vertical))
    return;
  RECT screen;
  if (!BarScreenRect(*s, h, bar, &screen))
    return;
  // The control notifies its parent and passes its own handle as lParam; frame bars notify their
  // window with 0.
  const HWND target = bar == SB_CTL ? GetParent(h) : h;
  const LPARAM source = bar == SB_CTL ? static_cast<LPARAM>(h.Bits()) : 0;
  const UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
  // Position goes in the high word, truncated to 16 bits.
  auto notify = [&](WORD code, int pos) { SendMessage(target, msg, MAKEWPARAM(code, static_cast<WORD>(pos)), source); };
  // Data is fetched anew each time because messages dispatched in the loop may destroy the window;
  // it is null then.
  auto data = [&]() -> ScrollBarData* { return BarOf(*s, h, bar); };
  ScrollBarData* d = data();
  if (!d || !s->Enabled(h))
    return;
  // Geometry is taken once, at the press, in screen coordinates; the whole thumb drag maps through
  // this snapshot.
  const ScrollBarGeometry g = ComputeScrollBarGeometry(screen, vertical, *d);
  const ScrollPart part = ScrollBarHitTest(g, screenPt);
  if (part == ScrollPart::None)
    return;
  if ((part == ScrollPart::LineUp && (d->Disabled & ESB_DISABLE_LTUP)) ||
      (part == ScrollPart::LineDown && (d->Disabled & ESB_DISABLE_RTDN)))
    return;
  // Distance from the thumb's start to the cursor, kept constant so the thumb moves with the same
  // spot under the mouse.
  const int grab = vertical ? screenPt.y - g.Thumb.top : screenPt.x - g.Thumb.left;
  const int trackStart = vertical ? g.Track.top : g.Track.left;
  auto setPressed = [&](ScrollPart p) {
    if (ScrollBarData* dd = data(); dd && dd->Pressed != static_cast<int>(p)) {
      dd->Pressed = static_cast<int>(p);
      RedrawBar(*s, h, bar);
    }
  };
  // Whether the repeating part is still under the mouse: the track halves
  // follow the thumb, which moves while the page repeats.
  auto under = [&](POINT pt) {
    ScrollBarData* dd = data();
    if (!dd)
      return false;
    RECT now;
    if (!BarScreenRect(*s, h, bar, &now))
      return false;
    return ScrollBarHitTest(ComputeScrollBarGeometry(now, vertical, *dd), pt) == part;
  };

  SetCapture(h);
  bool released = false;
  POINT mouse = screenPt;
  // A thumb press only starts tracking, with TrackPos at Pos and no notification until it moves.
  // Other parts send the first step at once, then wait out the repeat delay.
  if (part == ScrollPart::Thumb) {
    d->Tracking = true;
    d->TrackPos = d->Pos;
    setPressed(part);
  } else {
    setPressed(part);
    notify(PartCode(part), 0);
    SetTimer(h, RepeatTimerId, RepeatDelayMs, nullptr);
  }
  MSG m;
  // The loop also stops if the window dies or loses capture.
  while (!released && s->Live(h) && s->capture == h) {
    const int got = GetMessage(&m, HWND(), 0, 0);
    // A quit message is posted again so the outer loop also ends.
    if (got == 0) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (got < 0)
      break;
    if (m.hwnd == h && m.message == WM_TIMER && m.wParam == RepeatTimerId) {
      // After the first tick the timer switches from the delay to the steady interval.
      SetTimer(h, RepeatTimerId, RepeatIntervalMs, nullptr);
      const bool over = under(mouse);
      // Steps repeat only while the part is under the mouse, and the pressed look follows.
      setPressed(over ? part : ScrollPart::None);
      if (over)
        notify(PartCode(part), 0);
      continue;
    }
    // Mouse moves and release are consumed here, not dispatched; m.pt is in screen coordinates.
    if (m.hwnd == h && (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)) {
      mouse = m.pt;
      released = m.message == WM_LBUTTONUP;
      ScrollBarData* dd = data();
      if (part == ScrollPart::Thumb && dd) {
        const int offset = (vertical ? mouse.y : mouse.x) - grab - trackStart;
        // Only TrackPos moves during the drag; Pos stays as is.
        const int pos = ScrollPosFromThumbOffset(g, *dd, offset);
        if (pos != dd->TrackPos) {
          dd->TrackPos = pos;
          RedrawBar(*s, h, bar);
          notify(SB_THUMBTRACK, pos);
        }
      } else if (part != ScrollPart::Thumb && !released) {
        setPressed(under(mouse) ? part : ScrollPart::None);
      }
      continue;
    }
    // Escape ends tracking; a thumb drag still reports its last TrackPos below.
    if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE)
      break;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  // Cleanup runs however the loop ended.
  KillTimer(h, RepeatTimerId);
  if (s->capture == h)
    ReleaseCapture();
  ScrollBarData* dd = data();
  if (!dd)
    return;
  // The last drag position is sent as SB_THUMBPOSITION.
  const int trackPos = dd->TrackPos;
  const bool thumb = part == ScrollPart::Thumb;
  if (thumb)
    notify(SB_THUMBPOSITION, trackPos);
  // Fetched again since the notification may have destroyed the window; SB_ENDSCROLL is sent
  // either way.
  if ((dd = data())) {
    dd->Tracking = false;
    setPressed(ScrollPart::None);
  }
  notify(SB_ENDSCROLL, 0);
}

// Frame bars only; maps the orientation to SB_VERT or SB_HORZ.
void TrackStandardScrollBar(HWND hwnd, bool vertical, POINT screenPt) {
  TrackScrollBar(hwnd, vertical ? SB_VERT : SB_HORZ, screenPt);
}
