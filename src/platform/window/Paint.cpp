/*
 * Keeps paint state for each window and turns it into drawing on each top-level window's
 * off-screen surface. RedrawWindow and its wrappers mark, through Apply, client Update regions,
 * frame NcUpdate regions and erase or internal-paint flags, all in window coordinates. The queue's
 * NextPaint finds windows that need paint, and BeginPaint or UpdateNow send WM_NCPAINT,
 * WM_ERASEBKGND and WM_PAINT. Window DCs draw on the root's surface through WindowDcTarget, which
 * recomputes its clipping whenever the file-wide generation counter changes. ReleaseDC adds the
 * drawable area to the root's Dirty rectangle, and backends collect it with TakeSurfaceDirty.
 */
#include "platform/window/Paint.h"

#include <algorithm>
#include <memory>

#include "platform/SysColors.h"
#include "platform/gdi/DcTarget.h"
#include "platform/window/PaintInternal.h"
#include "platform/window/WindowState.h"

namespace {
// Raised by every change that can move, show, hide or clip a window, or dirty a surface; DC
// targets compare it with the value they last saw to decide whether to recompute. One counter
// serves every state in the process.
std::uint64_t generation = 1;

void OffsetRect(RECT* r, int dx, int dy) {
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
}
bool IsRectEmpty(const RECT* r) { return ::IsRectEmpty(*r); }
void UnionRect(RECT* out, const RECT* a, const RECT* b) {
  *out = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
          std::max(a->bottom, b->bottom)};
}

RECT WholeRect(const Window& w) { return {0, 0, RectWidth(w.Rect), RectHeight(w.Rect)}; }

// Position of a window's top-left corner on its top-level window's surface.
POINT SurfaceOffset(WindowSystem::State& s, HWND h) {
  const RECT r = s.ScreenRect(h);
  const RECT root = s.ScreenRect(s.Root(h));
  return {r.left - root.left, r.top - root.top};
}

// False if the window or any ancestor below the desktop has drawing turned off by WM_SETREDRAW.
bool Redrawing(WindowSystem::State& s, HWND h) {
  for (const Window* w = s.Live(h); w && w->Handle != s.desktop; w = s.Live(w->Parent))
    if (!w->Redraw)
      return false;
  return true;
}

// The part of a window (its client area or the whole window) that shows on
// its top-level window's surface, in surface coordinates: inside every
// ancestor's client area and shape, without siblings stacked above when
// asked to clip them, and without the window's own children when asked.
Region VisibleRegion(WindowSystem::State& s, HWND h, bool client, bool clipChildren, bool clipSiblings) {
  const Window* w = s.Live(h);
  if (!w || h == s.desktop || !s.Visible(h) || !Redrawing(s, h))
    return {};
  // Works in surface coordinates throughout: at is the window's top-left corner on the root's
  // surface, and Shape regions, held in window coordinates, are shifted by it.
  const POINT at = SurfaceOffset(s, h);
  RECT area = client ? w->Client : WholeRect(*w);
  OffsetRect(&area, at.x, at.y);
  Region visible(area);
  if (w->Shape) {
    Region shape = *w->Shape;
    shape.Offset(at.x, at.y);
    visible = visible.Intersect(shape);
  }
  // Each child is cut out by its rectangle, or by its shape alone if it has one; child rectangles
  // are relative to this window's client area.
  if (clipChildren) {
    const POINT clientAt{at.x + w->Client.left, at.y + w->Client.top};
    for (HWND c : w->Children) {
      const Window* cw = s.Live(c);
      if (!cw || !(cw->Style & WS_VISIBLE))
        continue;
      RECT r = cw->Rect;
      OffsetRect(&r, clientAt.x, clientAt.y);
      Region cut(r);
      if (cw->Shape) {
        Region shape = *cw->Shape;
        shape.Offset(r.left, r.top);
        cut = shape;
      }
      visible = visible.Subtract(cut);
    }
  }
  // Up the parent chain: clip to each ancestor's client area and shape, and
  // cut away siblings above where the window (or ancestor) clips siblings.
  HWND cur = h;
  bool clipSib = clipSiblings;
  while (true) {
    const Window* cw = s.Live(cur);
    if (!cw || s.IsTopLevel(*cw))
      break;
    const Window* parent = s.Live(cw->Parent);
    // A child whose parent is gone shows nothing.
    if (!parent)
      return {};
    const POINT pAt = SurfaceOffset(s, cw->Parent);
    // Siblings earlier in the parent's child list lie above, so the loop stops at the window
    // itself: with children [A, B, C], C is clipped by A and B, and A by nothing.
    if (clipSib) {
      for (HWND sib : parent->Children) {
        if (sib == cur)
          break;
        const Window* sw = s.Live(sib);
        if (!sw || !(sw->Style & WS_VISIBLE))
          continue;
        RECT r = sw->Rect;
        OffsetRect(&r, pAt.x + parent->Client.left, pAt.y + parent->Client.top);
        Region cut(r);
        if (sw->Shape) {
          Region shape = *sw->Shape;
          shape.Offset(r.left, r.top);
          cut = shape;
        }
        visible = visible.Subtract(cut);
      }
    }
    RECT pc = parent->Client;
    OffsetRect(&pc, pAt.x, pAt.y);
    visible = visible.Intersect(pc);
    if (parent->Shape) {
      Region shape = *parent->Shape;
      shape.Offset(pAt.x, pAt.y);
      visible = visible.Intersect(shape);
    }
    cur = cw->Parent;
    // Higher up, whether an ancestor cuts its own siblings depends on that ancestor's
    // WS_CLIPSIBLINGS style, not on the caller's flag.
    clipSib = (parent->Style & WS_CLIPSIBLINGS) != 0;
  }
  return visible;
}

// A window DC: draws on the top-level window's surface and follows the
// window as it moves, resizes or is covered, so a DC kept across such a
// change stays right. A destroyed window's DC draws nothing.
class WindowDcTarget : public DcTarget {
 public:
  // Nothing is worked out here; surface, origin and visible region are computed on first use.
  WindowDcTarget(HWND h, DWORD flags, std::optional<Region> extra, bool exclude)
      : hwnd_(h), flags_(flags), extra_(std::move(extra)), exclude_(exclude) {}

  Dib* Surface() override {
    Refresh();
    return surface_;
  }
  POINT Origin() const override {
    // The const accessors refresh through const_cast, so a const target still follows the latest
    // geometry.
    const_cast<WindowDcTarget*>(this)->Refresh();
    return origin_;
  }
  const Region& Visible() const override {
    const_cast<WindowDcTarget*>(this)->Refresh();
    return visible_;
  }
  std::uint64_t Version() const override { return generation; }
  HWND Window() const { return hwnd_; }
  // Narrows the visible area further (BeginPaint: the update region).
  void Restrict(Region r) {
    restrict_ = std::move(r);
    // Clearing seen_ makes the next access recompute with the new restriction, even if the
    // generation has not changed.
    seen_ = 0;
  }
  RECT Bounds() {
    Refresh();
    return visible_.Bounds();
  }

 private:
  // Recomputes only when the generation has changed since the last refresh. It starts from an
  // empty result, so a destroyed window, a missing root or a root without a surface leaves a null
  // surface and an empty visible region.
  void Refresh() {
    if (seen_ == generation)
      return;
    seen_ = generation;
    surface_ = nullptr;
    visible_ = Region();
    origin_ = {};
    WindowSystem::State* s = CurrentState();
    if (!s || !hwnd_)
      return;
    ::Window* w = s->Live(hwnd_);
    if (!w)
      return;
    ::Window* root = s->Live(s->Root(hwnd_));
    if (!root || !root->Surface)
      return;
    surface_ = root->Surface.get();
    // A DCX_WINDOW DC has its origin at the window's corner and covers the frame; any other DC has
    // its origin at the client corner and shows only the client area.
    const bool whole = (flags_ & DCX_WINDOW) != 0;
    origin_ = SurfaceOffset(*s, hwnd_);
    if (!whole) {
      origin_.x += w->Client.left;
      origin_.y += w->Client.top;
    }
    // The window's WS_CLIPCHILDREN style applies only to client DCs, while DCX_CLIPCHILDREN forces
    // child clipping for either kind; sibling clipping follows the flag or the style.
    const bool clipChildren = (flags_ & DCX_CLIPCHILDREN) || (!whole && (w->Style & WS_CLIPCHILDREN));
    const bool clipSiblings = (flags_ & DCX_CLIPSIBLINGS) || (w->Style & WS_CLIPSIBLINGS);
    visible_ = VisibleRegion(*s, hwnd_, !whole, clipChildren, clipSiblings);
    if (extra_) {
      const RECT rootRect = s->ScreenRect(root->Handle);
      Region e = *extra_;
      // The extra region arrives in screen coordinates; shifting it by the root's screen corner
      // puts it on the surface.
      e.Offset(-rootRect.left, -rootRect.top);
      visible_ = exclude_ ? visible_.Subtract(e) : visible_.Intersect(e);
    }
    if (restrict_)
      visible_ = visible_.Intersect(*restrict_);
  }

  HWND hwnd_;
  DWORD flags_;
  std::optional<Region> extra_;  // screen coordinates
  bool exclude_;
  std::optional<Region> restrict_;  // surface coordinates
  std::uint64_t seen_ = 0;
  Dib* surface_ = nullptr;
  POINT origin_;
  Region visible_;
};

// A DC with nothing to draw on (the screen DC): text can still be measured.
class NullTarget : public DcTarget {
 public:
  Dib* Surface() override { return nullptr; }
  POINT Origin() const override { return {}; }
  const Region& Visible() const override { return empty_; }
  std::uint64_t Version() const override { return 1; }

 private:
  Region empty_;
};

WindowDcTarget* WindowTargetOf(HDC dc) { return dynamic_cast<WindowDcTarget*>(GetDcTarget(dc)); }

// Grows the root's Dirty rectangle to take in the given surface rectangle and raises the
// generation. For example, dirty (0,0,10,10) plus (20,5,30,15) becomes (0,0,30,15). An empty
// rectangle changes nothing.
void MarkDirty(WindowSystem::State& s, HWND h, const RECT& surfaceRect) {
  Window* root = s.Live(s.Root(h));
  if (!root || IsRectEmpty(&surfaceRect))
    return;
  if (IsRectEmpty(&root->Dirty))
    root->Dirty = surfaceRect;
  else
    UnionRect(&root->Dirty, &root->Dirty, &surfaceRect);
  ++generation;
}

// Converts a caller's rectangle or region from client to window coordinates. A rectangle takes
// priority over a region, a handle that names no region gives an empty area, and neither gives the
// whole client area.
Region ClientRegionOf(const Window& w, HRGN rgn, const RECT* rect) {
  Region area(w.Client);
  if (rect) {
    RECT r = *rect;
    OffsetRect(&r, w.Client.left, w.Client.top);
    area = Region(r);
  } else if (rgn) {
    Region copy;
    if (const Region* src = GetRegionObject(rgn)) {
      copy = *src;
      copy.Offset(w.Client.left, w.Client.top);
    }
    area = copy;
  }
  return area;
}

// Applies invalidation or validation to one window and, as the flags say,
// to its children. `area` is in the window's coordinates.
void Apply(WindowSystem::State& s, HWND h, const Region& area, UINT flags) {
  Window* w = s.Live(h);
  // A hidden window, or one with drawing off, takes no change, and neither do its children.
  if (!w || !(w->Style & WS_VISIBLE) || !w->Redraw)
    return;
  const RECT whole = WholeRect(*w);
  if (flags & RDW_INVALIDATE) {
    // Invalidation keeps client and frame apart: the client part goes to Update, and the rest goes
    // to NcUpdate only with RDW_FRAME.
    const Region clientPart = area.Intersect(w->Client);
    if (!clientPart.Empty()) {
      w->Update = w->Update.Union(clientPart);
      if (flags & RDW_ERASE)
        w->EraseNeeded = true;
    }
    if (flags & RDW_FRAME) {
      const Region framePart = area.Intersect(whole).Subtract(Region(w->Client));
      if (!framePart.Empty())
        w->NcUpdate = w->NcUpdate.Union(framePart);
    }
  }
  if (flags & RDW_INTERNALPAINT)
    w->InternalPaint = true;
  // Validation subtracts only from the client update. The frame update is cleared as a whole, and
  // only with RDW_NOFRAME. Once no update is left, no erase stays pending.
  if (flags & RDW_VALIDATE) {
    w->Update = w->Update.Subtract(area);
    if (flags & RDW_NOFRAME)
      w->NcUpdate = Region();
    if (w->Update.Empty())
      w->EraseNeeded = false;
  }
  if (flags & RDW_NOERASE)
    w->EraseNeeded = false;
  if (flags & RDW_NOINTERNALPAINT)
    w->InternalPaint = false;
  if (flags & RDW_NOCHILDREN)
    return;
  // Children are reached unless RDW_NOCHILDREN is set, or the window clips its children and
  // RDW_ALLCHILDREN is absent.
  if (!(flags & RDW_ALLCHILDREN) && (w->Style & WS_CLIPCHILDREN))
    return;
  const std::vector<HWND> children = w->Children;
  const POINT clientAt{w->Client.left, w->Client.top};
  // Children's frames in the area are stale as well.
  // Internal paint marks only the window it was asked for.
  const UINT childFlags = (flags & ~(RDW_NOFRAME | RDW_UPDATENOW | RDW_ERASENOW | RDW_INTERNALPAINT)) |
                          ((flags & RDW_INVALIDATE) ? RDW_FRAME : 0);
  for (HWND c : children) {
    const Window* cw = s.Live(c);
    if (!cw)
      continue;
    // The area is clipped to this window's client area and to the child's rectangle shifted by the
    // client origin, then moved into the child's coordinates: with the client at (4,24) and the
    // child at (10,10), a point at (20,40) lands at (6,6) in the child.
    RECT r = cw->Rect;
    OffsetRect(&r, clientAt.x, clientAt.y);
    Region part = area.Intersect(Region(w->Client)).Intersect(r);
    if (part.Empty())
      continue;
    part.Offset(-r.left, -r.top);
    Apply(s, c, part, childFlags);
  }
}

// A frame-only update also counts, so NextPaint finds such a window even when its client area is
// clean.
bool NeedsPaint(const Window& w) { return !w.Update.Empty() || w.InternalPaint || !w.NcUpdate.Empty(); }

// Depth-first search from h for the first shown, redrawing window that needs paint. Once the walk
// reaches the filter window, underFilter carries it to all descendants; windows outside are
// searched through but not returned, and the desktop is never returned. A hidden window hides its
// whole subtree.
HWND FindPaintable(WindowSystem::State& s, HWND h, HWND filter, bool underFilter) {
  const Window* w = s.Live(h);
  if (!w || !(w->Style & WS_VISIBLE) || !w->Redraw)
    return HWND();
  const bool inside = underFilter || !filter || h == filter;
  if (h != s.desktop && inside && NeedsPaint(*w))
    return h;
  // Children after their parent, so they paint over what the parent drew;
  // the bottom of the z-order first.
  const std::vector<HWND> children = w->Children;
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (HWND found = FindPaintable(s, *it, filter, inside))
      return found;
  return HWND();
}

// Sends WM_NCPAINT for the pending frame area: 1 for the whole frame, else
// a region in screen coordinates that lives for the call.
void SendNcPaint(WindowSystem::State& s, HWND h) {
  Window* w = s.Live(h);
  if (!w || w->NcUpdate.Empty())
    return;
  const Region pending = w->NcUpdate;
  // The pending frame area is cleared before the send, so a re-entrant call finds nothing to
  // repeat, and frame area invalidated during the handler waits for the next round.
  w->NcUpdate = Region();
  const Region frame = Region(WholeRect(*w)).Subtract(Region(w->Client));
  // When the pending area is exactly the whole frame, wParam 1 is sent instead of a region.
  if (pending == frame) {
    s.Send(h, WM_NCPAINT, 1, 0);
    return;
  }
  Region screen = pending;
  const RECT r = s.ScreenRect(h);
  // The pending area moves from window to screen coordinates by the window's screen corner.
  screen.Offset(r.left, r.top);
  HRGN rgn = CreateRegionHandle(std::move(screen));
  s.Send(h, WM_NCPAINT, rgn.Bits(), 0);
  DeleteObject(rgn);
}

// Sends WM_ERASEBKGND with a client DC limited to the pending update region, moved onto the
// surface, so erasing covers only what is invalid. The flag is cleared first, and nothing is sent
// when no erase is pending.
void EraseNow(WindowSystem::State& s, HWND h) {
  Window* w = s.Live(h);
  if (!w || !w->EraseNeeded)
    return;
  w->EraseNeeded = false;
  HDC dc = GetDCEx(h, nullptr, 0);
  if (auto* t = WindowTargetOf(dc)) {
    Region update = w->Update;
    const POINT at = SurfaceOffset(s, h);
    update.Offset(at.x, at.y);
    t->Restrict(update);
  }
  s.Send(h, WM_ERASEBKGND, dc.Bits(), 0);
  ReleaseDC(h, dc);
}

// With eraseOnly, sends the pending frame paint and erase. Otherwise it sends WM_PAINT if client
// or internal paint is pending, leaving frame and erase to the handler's BeginPaint, or else only
// the frame paint. Then each child is handled the same way, bottom of the z-order first, after the
// window is looked up again because the messages may have destroyed it.
void UpdateNow(WindowSystem::State& s, HWND h, bool eraseOnly, bool children) {
  Window* w = s.Live(h);
  if (!w || !(w->Style & WS_VISIBLE) || !w->Redraw)
    return;
  WindowPin pin(s, h);
  if (eraseOnly) {
    SendNcPaint(s, h);
    EraseNow(s, h);
  } else if (!w->Update.Empty() || w->InternalPaint) {
    w->InternalPaint = false;
    s.Send(h, WM_PAINT, 0, 0);
  } else if (!w->NcUpdate.Empty()) {
    SendNcPaint(s, h);
  }
  w = s.Live(h);
  if (!w || !children)
    return;
  const std::vector<HWND> list = w->Children;
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    UpdateNow(s, *it, eraseOnly, children);
}

// Taking the message clears only InternalPaint. Update stays until BeginPaint or validation, so a
// window whose WM_PAINT handler validates nothing is found again on the next call.
bool NextPaint(HWND filter, MSG* out, bool remove) {
  WindowSystem::State* s = CurrentState();
  if (!s)
    return false;
  HWND h = FindPaintable(*s, s->desktop, filter, false);
  if (!h)
    return false;
  *out = MSG{};
  out->hwnd = h;
  out->message = WM_PAINT;
  out->time = static_cast<DWORD>(s->clock.NowMs());
  out->pt = s->cursorPos;
  if (remove)
    s->Get(h).InternalPaint = false;
  return true;
}

// Windows without a shape, and unknown handles, contain every point; pt is tested against the
// shape as given, in window coordinates.
bool ContainsPoint(HWND h, POINT pt) {
  WindowSystem::State* s = CurrentState();
  const Window* w = s ? s->Live(h) : nullptr;
  return !w || !w->Shape || w->Shape->Contains(pt.x, pt.y);
}

// found stays false for no brush, a null-style brush or an unknown handle, and the default
// WM_ERASEBKGND then leaves the background alone.
COLORREF BrushColorOf(HBRUSH brush, bool* found) {
  LOGBRUSH lb;
  *found = false;
  if (!brush)
    return 0;
  if (GetObject(brush, lb)) {
    *found = lb.lbStyle != BS_NULL;
    return lb.lbColor;
  }
  // A class brush may be a system colour index plus one.
  const std::uintptr_t bits = brush.Bits();
  // Bits of 6, for example, give GetSysColor(5); any other value that is not a known brush gives
  // no colour.
  if (bits >= 1 && bits <= 31) {
    *found = true;
    return GetSysColor(static_cast<int>(bits - 1));
  }
  return 0;
}
}  // namespace

// --- Hooks from the rest of the window layer ---------------------------------

void PaintInstall(WindowSystem::Extensions& e) {
  // Take calls NextPaint through this slot when it looks for WM_PAINT.
  e.NextPaint = NextPaint;
  e.ContainsPoint = ContainsPoint;
  ++generation;
}

void PaintChanged() { ++generation; }

// For a top-level window, keeps its surface matched to its size and invalidates it whole when it
// appears, resizes or its frame changes. For a child, unless SWP_NOREDRAW is set, invalidates the
// old rectangle in the parent and the whole window at its new place.
void PaintAfterPlacement(WindowSystem::State& s, HWND h, const RECT& oldRect, bool wasVisible, UINT flags, bool sized,
                         bool moved, bool frameChanged) {
  ++generation;
  Window* w = s.Live(h);
  if (!w)
    return;
  const bool visible = (w->Style & WS_VISIBLE) != 0;
  if (s.IsTopLevel(*w)) {
    const int width = RectWidth(w->Rect);
    const int height = RectHeight(w->Rect);
    if (visible && (!w->Surface || w->Surface->Width() != width || w->Surface->Height() != height)) {
      // Surfaces are made only for sizes of 1 to 16384 on each side; a window 20000 pixels wide
      // gets none, and its DCs draw nothing. A new surface is marked dirty in full, and either way
      // sized is set so the window is invalidated.
      if (width > 0 && height > 0 && width <= 16384 && height <= 16384) {
        w->Surface = std::make_unique<Dib>(width, height, 32, RowOrder::TopDown);
        w->Dirty = WholeRect(*w);
      } else {
        w->Surface.reset();
      }
      sized = true;
    }
    if (visible && (!wasVisible || sized || frameChanged))
      Apply(s, h, Region(WholeRect(*w)), RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return;
  }
  if (flags & SWP_NOREDRAW)
    return;
  // A z-order change counts unless SWP_NOZORDER is given.
  const bool changed = sized || moved || frameChanged || (visible != wasVisible) || !(flags & SWP_NOZORDER);
  if (!changed)
    return;
  // What the window uncovered in its parent, and the window itself.
  if (wasVisible) {
    const Window* parent = s.Live(w->Parent);
    if (parent) {
      // The old rectangle is relative to the parent's client area, so it is moved into the
      // parent's window coordinates before invalidating.
      RECT old = oldRect;
      OffsetRect(&old, parent->Client.left, parent->Client.top);
      Apply(s, w->Parent, Region(old), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
  }
  if (visible)
    Apply(s, h, Region(WholeRect(*w)), RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// Invalidates the area a visible child covers in its current parent; it reads w->Parent, so
// calling it after the parent changes would invalidate the new parent instead.
void PaintBeforeReparent(WindowSystem::State& s, HWND h, bool visible) {
  ++generation;
  Window* w = s.Live(h);
  if (!w || !visible || s.IsTopLevel(*w))
    return;
  if (const Window* parent = s.Live(w->Parent)) {
    RECT r = w->Rect;
    OffsetRect(&r, parent->Client.left, parent->Client.top);
    Apply(s, w->Parent, Region(r), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

// A window that became a child gives up its own surface and is invalidated whole. One that became
// top-level is treated as freshly shown and resized, so it gets a surface sized to its rectangle.
void PaintAfterReparent(WindowSystem::State& s, HWND h) {
  ++generation;
  Window* w = s.Live(h);
  if (!w)
    return;
  if (!s.IsTopLevel(*w)) {
    w->Surface.reset();
    Apply(s, h, Region(WholeRect(*w)), RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return;
  }
  PaintAfterPlacement(s, h, w->Rect, false, SWP_NOZORDER, true, false, false);
}

void PaintRedrawCaption(WindowSystem::State& s, HWND h, bool captionOnly) {
  Window* w = s.Live(h);
  if (!w || !s.Visible(h) || (w->Style & WS_CAPTION) != WS_CAPTION)
    return;
  HDC dc;
  if (captionOnly) {
    // Only the caption changes (its text, a button): drawing is confined to
    // it, so a backend uploads that strip and not the whole window.
    RECT caption = s.Layout(*w).Caption;
    // The caption moves to screen coordinates because GetDCEx takes its clipping region in screen
    // coordinates. The region can be deleted straight after, since GetDCEx copies it.
    const RECT r = s.ScreenRect(h);
    OffsetRect(&caption, r.left, r.top);
    HRGN rgn = CreateRectRgn(caption.left, caption.top, caption.right, caption.bottom);
    dc = GetDCEx(h, rgn, DCX_WINDOW | DCX_INTERSECTRGN);
    DeleteObject(rgn);
  } else {
    dc = GetWindowDC(h);
  }
  DrawStandardFrame(h, dc);
  ReleaseDC(h, dc);
}

// --- Invalidation ------------------------------------------------------------

bool RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags) {
  WindowSystem::State* s = CurrentState();
  if (!s)
    return false;
  // A null window means the desktop.
  if (!hwnd)
    hwnd = s->desktop;
  Window* w = s->Live(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  Region area;
  // Only RDW_FRAME with neither a rectangle nor a region covers the whole window, frame included;
  // otherwise the area is given in client terms and converted by ClientRegionOf.
  if (!rect && !rgn && (flags & RDW_FRAME))
    area = Region(WholeRect(*w));
  else
    area = ClientRegionOf(*w, rgn, rect);
  if (hwnd == s->desktop) {
    // The desktop paints nothing of its own: pass it to the top-level windows.
    const std::vector<HWND> tops = w->Children;
    for (HWND t : tops)
      if (const Window* tw = s->Live(t)) {
        // Each top-level window's rectangle cuts out its part and moves it into that window's
        // coordinates. A top-level window is touched only when no rectangle was given or
        // RDW_ALLCHILDREN is set, and always with RDW_FRAME added.
        Region part = area.Intersect(tw->Rect);
        part.Offset(-tw->Rect.left, -tw->Rect.top);
        if ((flags & RDW_ALLCHILDREN) || !rect)
          Apply(*s, t, part, flags | RDW_FRAME);
      }
  } else {
    Apply(*s, hwnd, area, flags);
  }
  // RDW_UPDATENOW paints at once, while RDW_ERASENOW alone only sends the pending frame paint and
  // erase; both bypass the queue.
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    const bool children = !(flags & RDW_NOCHILDREN);
    if (hwnd == s->desktop) {
      const std::vector<HWND> tops = s->Get(hwnd).Children;
      for (HWND t : tops)
        UpdateNow(*s, t, !(flags & RDW_UPDATENOW), children);
    } else {
      UpdateNow(*s, hwnd, !(flags & RDW_UPDATENOW), children);
    }
  }
  return true;
}

bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase) {
  return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// A handle that names no region is refused here; past this point ClientRegionOf would treat it as
// an empty area.
bool InvalidateRgn(HWND hwnd, HRGN rgn, bool erase) {
  if (rgn && !GetRegionObject(rgn))
    return false;
  return RedrawWindow(hwnd, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// Validation carries RDW_NOCHILDREN, so Apply stops at the window it is given.
bool ValidateRect(HWND hwnd, const RECT* rect) {
  return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

bool ValidateRgn(HWND hwnd, HRGN rgn) {
  if (rgn && !GetRegionObject(rgn))
    return false;
  return RedrawWindow(hwnd, nullptr, rgn, RDW_VALIDATE | RDW_NOCHILDREN);
}

// Paints this window and its descendants now by sending messages directly, without going through
// the queue.
bool UpdateWindow(HWND hwnd) {
  WindowSystem::State* s = CurrentState();
  if (!s || !s->Live(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  UpdateNow(*s, hwnd, false, true);
  return true;
}

// rect gets the update bounds in client coordinates, and the result says whether any update is
// pending; with erase set, a pending WM_ERASEBKGND is sent after the bounds are read.
bool GetUpdateRect(HWND hwnd, RECT* rect, bool erase) {
  WindowSystem::State* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w)
    return false;
  RECT b = w->Update.Bounds();
  if (!w->Update.Empty())
    OffsetRect(&b, -w->Client.left, -w->Client.top);
  if (rect)
    *rect = b;
  const bool any = !w->Update.Empty();
  if (any && erase)
    EraseNow(*s, hwnd);
  return any;
}

// Fills the caller's region with a copy of the update region in client coordinates and returns its
// complexity; a handle that names no region gives ERROR.
int GetUpdateRgn(HWND hwnd, HRGN rgn, bool erase) {
  WindowSystem::State* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w || !GetRegionObject(rgn))
    return ERROR;
  Region copy = w->Update;
  copy.Offset(-w->Client.left, -w->Client.top);
  const int complexity = copy.Complexity();
  HRGN temp = CreateRegionHandle(std::move(copy));
  CombineRgn(rgn, temp, temp, RGN_COPY);
  DeleteObject(temp);
  if (erase)
    EraseNow(*s, hwnd);
  return complexity;
}

// --- Paint cycle -------------------------------------------------------------

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  WindowSystem::State* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w || !ps) {
    SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return HDC();
  }
  WindowPin pin(*s, hwnd);
  // Pending frame paint goes first, and the window is then looked up again in case that handler
  // destroyed it.
  SendNcPaint(*s, hwnd);
  w = s->Live(hwnd);
  if (!w)
    return HDC();
  // The update state is taken and cleared before any erase message, so anything invalidated while
  // painting stays pending for the next cycle.
  const Region update = w->Update;
  const bool erase = w->EraseNeeded;
  w->Update = Region();
  w->EraseNeeded = false;
  w->InternalPaint = false;
  HDC dc = GetDCEx(hwnd, nullptr, 0);
  // The DC draws only inside the update region, moved from window to surface coordinates.
  if (auto* t = WindowTargetOf(dc)) {
    Region onSurface = update;
    const POINT at = SurfaceOffset(*s, hwnd);
    onSurface.Offset(at.x, at.y);
    t->Restrict(onSurface);
  }
  *ps = PAINTSTRUCT{};
  ps->hdc = dc;
  // rcPaint is the update's bounds in client coordinates: update bounds (10,30,50,60) with the
  // client at (4,24) give (6,6,46,36).
  ps->rcPaint = update.Bounds();
  if (!update.Empty())
    OffsetRect(&ps->rcPaint, -w->Client.left, -w->Client.top);
  // fErase is true only when an erase was pending and the window's WM_ERASEBKGND returned 0, which
  // tells the painter the background is still to be done.
  ps->fErase = erase && s->Send(hwnd, WM_ERASEBKGND, dc.Bits(), 0) == 0;
  return dc;
}

// Releasing the DC adds its visible bounds to the surface's dirty area.
bool EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps)
    return false;
  return ReleaseDC(hwnd, ps->hdc) != 0;
}

// --- Device contexts ---------------------------------------------------------

HDC GetDCEx(HWND hwnd, HRGN rgn, DWORD flags) {
  // A null window or the desktop gets a DC with nothing to draw on; an unknown window gets a null
  // DC.
  WindowSystem::State* s = CurrentState();
  if (!hwnd || (s && hwnd == s->desktop))
    return CreateTargetDC(std::make_unique<NullTarget>());
  if (!s || !s->Live(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return HDC();
  }
  std::optional<Region> extra;
  // With DCX_INTERSECTRGN, a handle that names no region intersects with nothing, so the DC draws
  // nothing; with DCX_EXCLUDERGN alone it excludes nothing. When both flags are set, intersection
  // wins.
  if (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) {
    if (const Region* r = GetRegionObject(rgn))
      extra = *r;
    else if (flags & DCX_INTERSECTRGN)
      extra = Region();
  }
  return CreateTargetDC(std::make_unique<WindowDcTarget>(hwnd, flags, std::move(extra),
                                                         (flags & DCX_EXCLUDERGN) && !(flags & DCX_INTERSECTRGN)));
}

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, 0); }
HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_WINDOW); }

// hwnd is ignored because the window comes from the DC. The whole visible bounds are marked dirty
// whether or not anything was drawn.
int ReleaseDC(HWND hwnd, HDC dc) {
  (void)hwnd;
  DcTarget* target = GetDcTarget(dc);
  if (!target)
    return 0;
  if (auto* t = dynamic_cast<WindowDcTarget*>(target)) {
    if (WindowSystem::State* s = CurrentState())
      MarkDirty(*s, t->Window(), t->Bounds());
  }
  return DeleteDC(dc) ? 1 : 0;
}

HWND WindowFromDC(HDC dc) {
  auto* t = WindowTargetOf(dc);
  return t ? t->Window() : HWND();
}

// --- Window regions ----------------------------------------------------------

int SetWindowRgn(HWND hwnd, HRGN rgn, bool redraw) {
  // Takes ownership of rgn: its contents are copied into the window's shape, in window
  // coordinates, and the handle is deleted. A null rgn removes the shape.
  WindowSystem::State* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (rgn) {
    const Region* r = GetRegionObject(rgn);
    if (!r) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    w->Shape = *r;
    DeleteObject(rgn);
  } else {
    w->Shape.reset();
  }
  ++generation;
  // A top-level shape change is passed to the backend. With redraw, a top-level window is
  // invalidated whole, and a child's rectangle is invalidated in its parent so that what the old
  // shape covered is repainted too.
  if (s->IsTopLevel(*w))
    s->backend.WindowShapeChanged(hwnd);
  if (redraw && (w->Style & WS_VISIBLE)) {
    if (s->IsTopLevel(*w)) {
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    } else if (const Window* parent = s->Live(w->Parent)) {
      RECT r = w->Rect;
      OffsetRect(&r, parent->Client.left, parent->Client.top);
      Apply(*s, w->Parent, Region(r), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    }
  }
  return 1;
}

// Returns ERROR when there is no shape or the handle names no region; otherwise copies the shape,
// in window coordinates, into the caller's region.
int GetWindowRgn(HWND hwnd, HRGN rgn) {
  WindowSystem::State* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w || !w->Shape || !GetRegionObject(rgn))
    return ERROR;
  HRGN temp = CreateRegionHandle(*w->Shape);
  CombineRgn(rgn, temp, temp, RGN_COPY);
  DeleteObject(temp);
  return w->Shape->Complexity();
}

// --- For backends ------------------------------------------------------------

const Dib* GetWindowSurface(HWND hwnd) {
  WindowSystem::State* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  return w && w->Surface ? w->Surface.get() : nullptr;
}

bool GetWindowShape(HWND hwnd, Region& out) {
  WindowSystem::State* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w || !w->Shape)
    return false;
  out = *w->Shape;
  return true;
}

// Hands the gathered dirty rectangle to the caller and clears it, so each dirty area is reported
// once.
bool TakeSurfaceDirty(HWND hwnd, RECT* dirty) {
  WindowSystem::State* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w || IsRectEmpty(&w->Dirty))
    return false;
  if (dirty)
    *dirty = w->Dirty;
  w->Dirty = RECT{};
  return true;
}

bool SurfaceIsDirty(HWND hwnd) {
  WindowSystem::State* s = CurrentState();
  const Window* w = s ? s->Live(hwnd) : nullptr;
  return w && !IsRectEmpty(&w->Dirty);
}

std::uint64_t PaintGeneration() { return generation; }

// --- Default handling --------------------------------------------------------

LRESULT DefPaintMessage(WindowSystem::State& s, HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Default handling for the paint messages: WM_PAINT only validates through BeginPaint and
  // EndPaint, and WM_NCPAINT draws the standard frame.
  Window* w = s.Live(h);
  if (!w)
    return 0;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_NCPAINT: {
      // wParam 1 means the whole frame; any other value is a region handle in screen coordinates,
      // which the DC intersects with.
      HDC dc = wParam == 1 ? GetWindowDC(h) : GetDCEx(h, HRGN::FromBits(wParam), DCX_WINDOW | DCX_INTERSECTRGN);
      DrawStandardFrame(h, dc);
      ReleaseDC(h, dc);
      return 0;
    }
    // Fills the client area with the class brush's colour and returns 1; with no usable brush it
    // returns 0, which BeginPaint reports as fErase.
    case WM_ERASEBKGND: {
      bool found = false;
      const COLORREF color = BrushColorOf(w->Class->Background, &found);
      if (!found)
        return 0;
      HDC dc = HDC::FromBits(wParam);
      RECT r;
      GetClientRect(h, &r);
      HBRUSH brush = CreateSolidBrush(color);
      FillRect(dc, &r, brush);
      DeleteObject(brush);
      return 1;
    }
    // Prints into the caller's DC: the frame at the DC's origin, then the client parts with the
    // viewport moved to the client corner and clipped to the client size.
    case WM_PRINT: {
      HDC dc = HDC::FromBits(wParam);
      if ((lParam & PRF_CHECKVISIBLE) && !s.Visible(h))
        return 0;
      WindowPin pin(s, h);
      const RECT client = w->Client;
      if (lParam & PRF_NONCLIENT)
        DrawStandardFrame(h, dc);
      if (lParam & (PRF_ERASEBKGND | PRF_CLIENT | PRF_CHILDREN)) {
        const int saved = SaveDC(dc);
        OffsetViewportOrgEx(dc, client.left, client.top, nullptr);
        IntersectClipRect(dc, 0, 0, RectWidth(client), RectHeight(client));
        if (lParam & PRF_ERASEBKGND)
          s.Send(h, WM_ERASEBKGND, wParam, 0);
        if (lParam & PRF_CLIENT)
          s.Send(h, WM_PRINTCLIENT, wParam, lParam);
        if (lParam & PRF_CHILDREN) {
          // Children are read after the erase and client messages, which may change or destroy the
          // window. They print bottom of the z-order first, each at its rectangle relative to the
          // client origin, with frame, client and background forced on.
          const std::vector<HWND> children = s.Live(h) ? s.Get(h).Children : std::vector<HWND>{};
          for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const Window* cw = s.Live(*it);
            if (!cw || !(cw->Style & WS_VISIBLE))
              continue;
            const int inner = SaveDC(dc);
            OffsetViewportOrgEx(dc, cw->Rect.left, cw->Rect.top, nullptr);
            IntersectClipRect(dc, 0, 0, RectWidth(cw->Rect), RectHeight(cw->Rect));
            s.Send(*it, WM_PRINT, wParam, lParam | PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
            RestoreDC(dc, inner);
          }
        }
        RestoreDC(dc, saved);
      }
      return 0;
    }
    case WM_PRINTCLIENT:
      return 0;
    case WM_SETREDRAW:
      // Raising the generation makes every window DC recompute, so turning drawing off empties
      // their visible regions at once through Redrawing.
      w->Redraw = wParam != 0;
      ++generation;
      return 0;
    case WM_NCACTIVATE:
      // Repaints the whole frame in the new caption colours and returns 1.
      w->CaptionActive = wParam != 0;
      PaintRedrawCaption(s, h, false);
      return 1;
  }
  return 0;
}
