/*
 * Keeps each device context's state and maps it onto a drawing target. Logical coordinates become
 * device coordinates through DeviceOffset (viewport origin minus window origin), then surface
 * coordinates through Offset, which adds the target's origin. EffectiveClip caches, in surface
 * coordinates, the target's visible region cut to the surface and to the DC's device-coordinate
 * clip. The cache is rebuilt when the target's Version changes or clipValid_ is cleared. Pens,
 * brushes, fonts and bitmaps are reference-counted through selectedCount on non-stock objects:
 * selecting, restoring and destroying a DC adjust those counts.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/Raster.h"

#include <algorithm>

namespace {

// A memory DC draws on its selected bitmap; the stock bitmap stands for
// "nothing selected" and is never drawn on.
class MemoryTarget : public DcTarget {
 public:
  // A stale handle or the stock bitmap gives no surface, so drawing on a memory DC with nothing
  // selected touches no pixels.
  Dib* Surface() override {
    BitmapObject* b = FindBitmap(bitmap_);
    return b != nullptr && !b->stock ? &b->dib : nullptr;
  }
  POINT Origin() const override { return {0, 0}; }
  const Region& Visible() const override { return visible_; }
  std::uint64_t Version() const override { return version_; }

  void SetBitmap(HBITMAP bitmap) {
    bitmap_ = bitmap;
    BitmapObject* b = FindBitmap(bitmap);
    // The visible region is the whole bitmap, or empty when there is nothing to draw on. The
    // version bump makes every DC rebuild its cached effective clip.
    visible_ = b != nullptr && !b->stock ? Region(RECT{0, 0, b->dib.Width(), b->dib.Height()}) : Region();
    ++version_;
  }

 private:
  HBITMAP bitmap_;
  Region visible_;
  std::uint64_t version_ = 1;
};

template <class Handle>
void AdjustSelection(Handle h, int delta) {
  // Lookup by slot and generation makes stale handles a no-op. Stock objects are never counted, so
  // the constructor's stock selections need no increment.
  GdiObject* o = Gdi().objects.Find(h.Slot(), h.Generation());
  if (o != nullptr && !o->stock) {
    o->selectedCount += delta;
  }
}

HDC AddDc(std::unique_ptr<DeviceContext> dc) {
  ++Gdi().counts[static_cast<int>(GdiObjectKind::DeviceContext)];
  const auto [slot, generation] = Gdi().dcs.Add(std::move(dc));
  return HDC(slot, generation);
}

// Swaps corners so left <= right and top <= bottom, e.g. (10, 5, 2, 8) becomes (2, 5, 10, 8).
RECT Normalized(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

}  // namespace

DeviceContext::DeviceContext(std::unique_ptr<DcTarget> target, bool memory)
    : target_(std::move(target)), memory_(memory) {
  state_.pen = HPEN(GetStockObject(BLACK_PEN));
  state_.brush = HBRUSH(GetStockObject(WHITE_BRUSH));
  state_.font = HFONT(GetStockObject(SYSTEM_FONT));
  if (memory_) {
    // A memory DC starts on the stock bitmap, so Surface() stays null until a real bitmap is
    // selected.
    bitmap_ = StockBitmap();
    static_cast<MemoryTarget&>(*target_).SetBitmap(bitmap_);
  }
}

// Releasing the counts lets the bitmap be selected into another DC afterwards, since SelectBitmap
// refuses a bitmap whose count is above zero.
DeviceContext::~DeviceContext() {
  AdjustSelection(state_.pen, -1);
  AdjustSelection(state_.brush, -1);
  AdjustSelection(state_.font, -1);
  AdjustSelection(bitmap_, -1);
}

POINT DeviceContext::DeviceOffset() const {
  // Negating through int64 keeps a window origin of INT_MIN from overflowing before the add.
  // Example: viewport (10, 0) and window (4, -3) give (6, 3).
  return {raster::Add(state_.viewportOrg.x, -std::int64_t{state_.windowOrg.x}),
          raster::Add(state_.viewportOrg.y, -std::int64_t{state_.windowOrg.y})};
}

POINT DeviceContext::Offset() const {
  const POINT d = DeviceOffset();
  const POINT o = target_->Origin();
  // Example: device offset (6, 3) on a target whose origin is (100, 50) gives (106, 53) from
  // logical to surface coordinates.
  return {raster::Add(d.x, o.x), raster::Add(d.y, o.y)};
}

const Region& DeviceContext::EffectiveClip() {
  // Origin changes need no invalidation: the effective clip is in surface coordinates, and the DC
  // clip is kept in device coordinates.
  if (clipValid_ && clipTargetVersion_ == target_->Version()) {
    return effective_;
  }
  Dib* surface = target_->Surface();
  if (surface == nullptr) {
    // With no surface the clip is empty, so every clipped fill paints nothing.
    effective_ = Region();
  } else {
    effective_ = target_->Visible().Intersect(RECT{0, 0, surface->Width(), surface->Height()});
    if (state_.clip) {
      Region clip = *state_.clip;
      const POINT o = target_->Origin();
      // Shifts the device-coordinate clip by the target origin to bring it into surface
      // coordinates before intersecting.
      clip.Offset(o.x, o.y);
      effective_ = effective_.Intersect(clip);
    }
  }
  clipValid_ = true;
  clipTargetVersion_ = target_->Version();
  return effective_;
}

// Everything the DC may touch, in device coordinates and ignoring the DC's own clip region.
// Combining with a missing clip starts from this area.
Region DeviceContext::DeviceArea() {
  Dib* surface = target_->Surface();
  if (surface == nullptr) {
    return {};
  }
  Region area = target_->Visible().Intersect(RECT{0, 0, surface->Width(), surface->Height()});
  const POINT o = target_->Origin();
  area.Offset(-o.x, -o.y);
  return area;
}

LOGPEN DeviceContext::Pen() const {
  PenObject* p = FindPen(state_.pen);
  if (p == nullptr) {
    // A stale pen falls back to the stock black pen; the dereference relies on that stock object
    // being found.
    p = FindPen(GetStockObject(BLACK_PEN));
  }
  return p->pen;
}

std::optional<COLORREF> DeviceContext::BrushColor() const {
  BrushObject* b = FindBrush(state_.brush);
  if (b == nullptr) {
    b = FindBrush(GetStockObject(WHITE_BRUSH));
  }
  // Only solid brushes yield a colour. The blit code treats nullopt as a null brush, so pattern
  // raster operations then paint nothing.
  if (b->brush.lbStyle != BS_SOLID) {
    return std::nullopt;
  }
  return b->brush.lbColor;
}

LOGFONT DeviceContext::Font() const {
  FontObject* f = FindFont(state_.font);
  if (f == nullptr) {
    f = FindFont(GetStockObject(SYSTEM_FONT));
  }
  return f->font;
}

void DeviceContext::Select(HPEN pen) {
  // Decrement before increment, so reselecting the current handle leaves its count unchanged.
  AdjustSelection(state_.pen, -1);
  state_.pen = pen;
  AdjustSelection(pen, 1);
}

void DeviceContext::Select(HBRUSH brush) {
  AdjustSelection(state_.brush, -1);
  state_.brush = brush;
  AdjustSelection(brush, 1);
}

void DeviceContext::Select(HFONT font) {
  AdjustSelection(state_.font, -1);
  state_.font = font;
  AdjustSelection(font, 1);
}

HBITMAP DeviceContext::SelectBitmap(HBITMAP bitmap) {
  BitmapObject* b = FindBitmap(bitmap);
  if (!memory_ || b == nullptr) {
    return nullptr;
  }
  // Reselecting the current bitmap returns it without touching counts. This path also keeps the
  // already-selected check below from refusing it.
  if (bitmap == bitmap_) {
    return bitmap_;
  }
  // The stock bitmap is exempt, so any number of memory DCs may hold it.
  if (!b->stock && b->selectedCount > 0) {
    return nullptr;  // a bitmap lives in one DC at a time
  }
  const HBITMAP old = bitmap_;
  AdjustSelection(old, -1);
  bitmap_ = bitmap;
  AdjustSelection(bitmap, 1);
  static_cast<MemoryTarget&>(*target_).SetBitmap(bitmap);
  clipValid_ = false;
  return old;
}

void DeviceContext::Restore(DcState state) {
  // Saved handles whose objects were deleted since SaveDC are replaced by the stock defaults.
  const HPEN pen = FindPen(state.pen) != nullptr ? state.pen : HPEN(GetStockObject(BLACK_PEN));
  const HBRUSH brush = FindBrush(state.brush) != nullptr ? state.brush : HBRUSH(GetStockObject(WHITE_BRUSH));
  const HFONT font = FindFont(state.font) != nullptr ? state.font : HFONT(GetStockObject(SYSTEM_FONT));
  // Keep the current selections counted until the new ones are in place.
  const HPEN oldPen = state_.pen;
  const HBRUSH oldBrush = state_.brush;
  const HFONT oldFont = state_.font;
  state_ = std::move(state);
  // SaveDC copies the state without counting its handles. Putting the current handles back lets
  // Select decrement them, then count the restored ones.
  state_.pen = oldPen;
  state_.brush = oldBrush;
  state_.font = oldFont;
  Select(pen);
  Select(brush);
  Select(font);
  clipValid_ = false;
}

// The generation check makes a deleted DC's handle return null even after its slot is reused.
DeviceContext* FindDc(HDC dc) { return Gdi().dcs.Find(dc.Slot(), dc.Generation()); }

HDC CreateTargetDC(std::unique_ptr<DcTarget> target) {
  if (!target) {
    return nullptr;
  }
  // Created as a non-memory DC, so SelectBitmap refuses bitmaps on it.
  return AddDc(std::make_unique<DeviceContext>(std::move(target), false));
}

DcTarget* GetDcTarget(HDC dc) {
  DeviceContext* d = FindDc(dc);
  return d != nullptr ? &d->Target() : nullptr;
}

// The argument is ignored: every call makes a memory DC with the stock bitmap selected.
HDC CreateCompatibleDC(HDC) { return AddDc(std::make_unique<DeviceContext>(std::make_unique<MemoryTarget>(), true)); }

bool DeleteDC(HDC dc) {
  if (FindDc(dc) == nullptr) {
    return false;
  }
  --Gdi().counts[static_cast<int>(GdiObjectKind::DeviceContext)];
  Gdi().dcs.Remove(dc.Slot(), dc.Generation());
  return true;
}

// Returns the new stack depth, 1 for the first save, or 0 for a stale handle.
int SaveDC(HDC dc) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return 0;
  }
  d->Saved().push_back(d->State());
  return static_cast<int>(d->Saved().size());
}

bool RestoreDC(HDC dc, int savedDc) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return false;
  }
  auto& saved = d->Saved();
  const int depth = static_cast<int>(saved.size());
  // A negative value counts back from the top. With depth 3, -1 gives level 3, -3 gives level 1,
  // and 2 stays 2.
  const int level = savedDc < 0 ? depth + 1 + savedDc : savedDc;
  if (level < 1 || level > depth) {
    return false;
  }
  DcState state = std::move(saved[static_cast<std::size_t>(level - 1)]);
  // The chosen state and every later save are discarded. Depth 3 restored to level 2 leaves one
  // entry.
  saved.resize(static_cast<std::size_t>(level - 1));
  d->Restore(std::move(state));
  return true;
}

// ---- Origins -----------------------------------------------------------------

namespace {

bool SetOrigin(HDC dc, POINT DcState::*field, int x, int y, POINT* previous, bool relative) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return false;
  }
  // The member pointer picks the viewport or window origin, so one routine serves all Set and
  // Offset calls. The previous value is taken before the change.
  POINT& origin = d->State().*field;
  if (previous != nullptr) {
    *previous = origin;
  }
  origin = relative ? POINT{raster::Add(origin.x, x), raster::Add(origin.y, y)}
                    : POINT{raster::Add(x, 0), raster::Add(y, 0)};
  return true;
}

bool GetOrigin(HDC dc, POINT DcState::*field, POINT* out) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr || out == nullptr) {
    return false;
  }
  *out = d->State().*field;
  return true;
}

}  // namespace

bool SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
  return SetOrigin(dc, &DcState::viewportOrg, x, y, previous, false);
}
bool OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous) {
  return SetOrigin(dc, &DcState::viewportOrg, dx, dy, previous, true);
}
bool GetViewportOrgEx(HDC dc, POINT* origin) { return GetOrigin(dc, &DcState::viewportOrg, origin); }
bool SetWindowOrgEx(HDC dc, int x, int y, POINT* previous) {
  return SetOrigin(dc, &DcState::windowOrg, x, y, previous, false);
}
bool OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous) {
  return SetOrigin(dc, &DcState::windowOrg, dx, dy, previous, true);
}
bool GetWindowOrgEx(HDC dc, POINT* origin) { return GetOrigin(dc, &DcState::windowOrg, origin); }

bool LPtoDP(HDC dc, POINT* points, int count) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr || (points == nullptr && count > 0)) {
    return false;
  }
  // Only the window and viewport origins apply, with no scaling, and the target origin is not
  // added. A null array with count 0 succeeds.
  const POINT o = d->DeviceOffset();
  for (int i = 0; i < count; ++i) {
    points[i] = {raster::Add(points[i].x, o.x), raster::Add(points[i].y, o.y)};
  }
  return true;
}

bool DPtoLP(HDC dc, POINT* points, int count) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr || (points == nullptr && count > 0)) {
    return false;
  }
  const POINT o = d->DeviceOffset();
  for (int i = 0; i < count; ++i) {
    points[i] = {raster::Add(points[i].x, -std::int64_t{o.x}), raster::Add(points[i].y, -std::int64_t{o.y})};
  }
  return true;
}

void SetDisplayMetrics(int width, int height, int bitsPerPixel) {
  Gdi().displayWidth = width;
  Gdi().displayHeight = height;
  Gdi().displayBitsPerPixel = bitsPerPixel;
}

int GetDeviceCaps(HDC dc, int index) {
  if (FindDc(dc) == nullptr) {
    return 0;
  }
  // Values come from SetDisplayMetrics and are the same for every DC. Example: a 1920-pixel-wide
  // display gives 1920 * 254 / 960 = 508 mm.
  const GdiRegistry& g = Gdi();
  switch (index) {
    case HORZRES:
      return g.displayWidth;
    case VERTRES:
      return g.displayHeight;
    case HORZSIZE:
      return g.displayWidth * 254 / 960;  // millimetres at 96 pixels per inch
    case VERTSIZE:
      return g.displayHeight * 254 / 960;
    case BITSPIXEL:
      return g.displayBitsPerPixel;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;
    case RASTERCAPS:
      return RC_BITBLT | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    default:
      return 0;
  }
}

// ---- Clipping ------------------------------------------------------------------

namespace {

int ClipComplexity(DeviceContext& d) {
  // Without a clip region, the complexity reported is that of the whole device area.
  return d.State().clip ? d.State().clip->Complexity() : d.DeviceArea().Complexity();
}

// Combines the clip with a device-coordinate region; a DC without a clip
// region starts from everything it may touch.
int CombineClip(DeviceContext& d, const Region& region, int mode) {
  // RGN_COPY replaces the clip outright. ClipChanged afterwards lets the next EffectiveClip pick
  // up the new region.
  DcState& s = d.State();
  if (mode == RGN_COPY) {
    s.clip = region;
  } else {
    const Region current = s.clip ? *s.clip : d.DeviceArea();
    s.clip = Region::Combine(current, region, mode);
  }
  d.ClipChanged();
  return ClipComplexity(d);
}

Region LogicalRect(DeviceContext& d, int left, int top, int right, int bottom) {
  // Moves by DeviceOffset only: the stored clip is in device coordinates, and EffectiveClip adds
  // the target origin later.
  const POINT o = d.DeviceOffset();
  const RECT r = Normalized(left, top, right, bottom);
  return Region(raster::Moved(r, o));
}

}  // namespace

int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr || mode < RGN_AND || mode > RGN_COPY) {
    return ERROR;
  }
  // A null region only means removing the clip under RGN_COPY; the other modes have nothing to
  // combine with.
  if (!region) {
    if (mode != RGN_COPY) {
      return ERROR;
    }
    d->State().clip.reset();
    d->ClipChanged();
    return ClipComplexity(*d);
  }
  Region* r = GetRegionObject(region);
  if (r == nullptr) {
    return ERROR;
  }
  return CombineClip(*d, *r, mode);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return ERROR;
  }
  return CombineClip(*d, LogicalRect(*d, left, top, right, bottom), RGN_DIFF);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return ERROR;
  }
  return CombineClip(*d, LogicalRect(*d, left, top, right, bottom), RGN_AND);
}

int OffsetClipRgn(HDC dc, int dx, int dy) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return ERROR;
  }
  // Without a clip there is nothing to move, and the device area's complexity is still returned.
  if (d->State().clip) {
    d->State().clip->Offset(dx, dy);
    d->ClipChanged();
  }
  return ClipComplexity(*d);
}

int GetClipBox(HDC dc, RECT* rect) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr || rect == nullptr) {
    return ERROR;
  }
  const Region& clip = d->EffectiveClip();
  const POINT o = d->Offset();
  if (clip.Empty()) {
    *rect = {};
    return NULLREGION;
  }
  const RECT b = clip.Bounds();
  *rect = raster::Moved(b, {-o.x, -o.y});
  return clip.Complexity();
}

int GetClipRgn(HDC dc, HRGN region) {
  DeviceContext* d = FindDc(dc);
  Region* r = GetRegionObject(region);
  if (d == nullptr || r == nullptr) {
    return -1;
  }
  // Returns 0 and leaves the region untouched when no clip is set. Otherwise the region receives
  // the device-coordinate clip.
  if (!d->State().clip) {
    return 0;
  }
  *r = *d->State().clip;
  return 1;
}

bool PtVisible(HDC dc, int x, int y) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return false;
  }
  const POINT o = d->Offset();
  // The logical point is moved to surface coordinates, where the effective clip lives.
  return d->EffectiveClip().Contains(raster::Add(x, o.x), raster::Add(y, o.y));
}

bool RectVisible(HDC dc, const RECT* rect) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr || rect == nullptr) {
    return false;
  }
  const POINT o = d->Offset();
  const RECT r = Normalized(rect->left, rect->top, rect->right, rect->bottom);
  return d->EffectiveClip().Intersects(raster::Moved(r, o));
}

// ---- Text state and modes --------------------------------------------------------

namespace {

template <class T>
T SwapField(HDC dc, T DcState::*field, T value, T failure) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return failure;
  }
  // Returns the old value, or the failure value for a stale DC without changing anything.
  T old = d->State().*field;
  d->State().*field = value;
  return old;
}

template <class T>
T ReadField(HDC dc, T DcState::*field, T failure) {
  DeviceContext* d = FindDc(dc);
  return d != nullptr ? d->State().*field : failure;
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) {
  // Masks the colour to its low 24 bits, so the stored value is always a plain RGB colour.
  return SwapField(dc, &DcState::textColor, color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) { return ReadField(dc, &DcState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF color) { return SwapField(dc, &DcState::bkColor, color & 0xFFFFFF, CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return ReadField(dc, &DcState::bkColor, CLR_INVALID); }
int SetBkMode(HDC dc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) {
    return 0;
  }
  return SwapField(dc, &DcState::bkMode, mode, 0);
}
int GetBkMode(HDC dc) { return ReadField(dc, &DcState::bkMode, 0); }
UINT SetTextAlign(HDC dc, UINT align) { return SwapField(dc, &DcState::textAlign, align, GDI_ERROR); }
UINT GetTextAlign(HDC dc) { return ReadField(dc, &DcState::textAlign, GDI_ERROR); }
int SetROP2(HDC dc, int mode) {
  if (mode < R2_BLACK || mode > R2_WHITE) {
    return 0;
  }
  return SwapField(dc, &DcState::rop2, mode, 0);
}
int GetROP2(HDC dc) { return ReadField(dc, &DcState::rop2, 0); }
int SetStretchBltMode(HDC dc, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) {
    return 0;
  }
  return SwapField(dc, &DcState::stretchMode, mode, 0);
}
int GetStretchBltMode(HDC dc) { return ReadField(dc, &DcState::stretchMode, 0); }
int SetPolyFillMode(HDC dc, int mode) {
  if (mode != ALTERNATE && mode != WINDING) {
    return 0;
  }
  return SwapField(dc, &DcState::polyFillMode, mode, 0);
}

bool GetDcTextState(HDC dc, DcTextState& out) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return false;
  }
  const DcState& s = d->State();
  // The surface may be null. The clip rectangles and logicalToSurface are in surface coordinates,
  // so text drawing can work without the DC.
  out.surface = d->Target().Surface();
  out.logicalToSurface = d->Offset();
  out.clip = d->EffectiveClip().Rects();
  out.textColor = s.textColor;
  out.bkColor = s.bkColor;
  out.bkMode = s.bkMode;
  out.textAlign = s.textAlign;
  out.currentPosition = s.currentPosition;
  out.font = d->Font();
  return true;
}

bool GetDcFont(HDC dc, LOGFONT& out) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return false;
  }
  out = d->Font();
  return true;
}
