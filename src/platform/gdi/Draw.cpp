// Rectangle fills, regions, pixels, edges and gradients.
#include <algorithm>
#include <array>

#include "platform/SysColors.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Raster.h"

namespace {

// Moves a logical rectangle by the DC's logical-to-surface offset. Every fill below goes through
// it before clipping. With offset (5,3), {0,0,10,10} becomes {5,3,15,13}.
RECT ToSurface(DeviceContext& d, const RECT& r) {
  const POINT o = d.Offset();
  return raster::Moved(r, o);
}

// The colour of a brush handle, accepting the system-colour-index-plus-one
// values that the platform takes in place of a brush.
std::optional<COLORREF> BrushHandleColor(HBRUSH brush) {
  // A handle with generation 0 and slot 1 to SysColorCount is a system colour index plus one, so
  // slot 1 reads GetSysColor(0). It is checked before the object table, because such a handle need
  // not name a live brush object.
  if (brush.Generation() == 0 && brush.Slot() >= 1 && brush.Slot() <= static_cast<std::uint32_t>(SysColorCount)) {
    return GetSysColor(static_cast<int>(brush.Slot()) - 1);
  }
  BrushObject* b = FindBrush(brush);
  // A stale handle and a null-style brush both give nullopt. The public callers reject stale
  // handles first through ValidBrush, so nullopt there means a valid brush that paints nothing.
  if (b == nullptr || b->brush.lbStyle != BS_SOLID) {
    return std::nullopt;
  }
  return b->brush.lbColor;
}

// Repeats the system-colour test of BrushHandleColor so that stale handles fail while null brushes
// still succeed.
bool ValidBrush(HBRUSH brush) {
  return (brush.Generation() == 0 && brush.Slot() >= 1 && brush.Slot() <= static_cast<std::uint32_t>(SysColorCount)) ||
         FindBrush(brush) != nullptr;
}

// A DC without a surface paints nothing. ClippedRect hands back each row span of the rectangle
// that lies inside the effective clip.
void FillSurfaceRect(DeviceContext& d, const RECT& surfaceRect, COLORREF color) {
  Dib* dib = d.Target().Surface();
  if (dib == nullptr) {
    return;
  }
  raster::ClippedRect(d.EffectiveClip(), surfaceRect,
                      [&](int y, int x0, int x1) { raster::FillSpan(*dib, y, x0, x1, color); });
}

void InvertSurfaceRegion(DeviceContext& d, const Region& region) {
  Dib* dib = d.Target().Surface();
  if (dib == nullptr) {
    return;
  }
  // Intersecting first keeps the inversion inside the clip. R2_NOT ignores the pen colour, so 0 is
  // passed.
  const Region area = region.Intersect(d.EffectiveClip());
  for (const RECT& r : area.Rects()) {
    for (int y = r.top; y < r.bottom; ++y) {
      raster::Rop2Span(*dib, y, r.left, r.right, R2_NOT, 0);
    }
  }
}

// The pixels of a frame of the given thickness inside rect, as
// non-overlapping rectangles.
std::vector<RECT> FrameRects(const RECT& r, int thickX, int thickY) {
  // The pieces never overlap, so a self-inverting operation touches each pixel once. For
  // {0,0,10,10} with thickness 1 they are top {0,0,10,1}, bottom {0,9,10,10}, left {0,1,1,9} and
  // right {9,1,10,9}.
  std::vector<RECT> out;
  if (IsRectEmpty(r)) {
    return out;
  }
  const int tx = std::min(thickX, RectWidth(r));
  const int ty = std::min(thickY, RectHeight(r));
  out.push_back({r.left, r.top, r.right, r.top + ty});
  if (RectHeight(r) > ty) {
    // The max keeps the bottom strip below the top strip when the height is less than twice the
    // thickness. With height 3 and ty 2, the bottom strip starts at row 2, not row 1.
    out.push_back({r.left, std::max(r.top + ty, r.bottom - ty), r.right, r.bottom});
  }
  const int midTop = r.top + ty;
  const int midBottom = std::max(midTop, r.bottom - ty);
  // When the top and bottom strips already cover the height, no side strips are added.
  if (midBottom > midTop) {
    out.push_back({r.left, midTop, r.left + tx, midBottom});
    if (RectWidth(r) > tx) {
      out.push_back({std::max(r.left + tx, r.right - tx), midTop, r.right, midBottom});
    }
  }
  return out;
}

}  // namespace

// Returns 0 for an unknown DC, a null rect or a stale brush. A null brush passes the checks,
// paints nothing and still returns 1.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr || rect == nullptr || !ValidBrush(brush)) {
    return 0;
  }
  if (const auto color = BrushHandleColor(brush)) {
    FillSurfaceRect(*d, ToSurface(*d, *rect), *color);
  }
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr || rect == nullptr || !ValidBrush(brush)) {
    return 0;
  }
  if (const auto color = BrushHandleColor(brush)) {
    for (const RECT& r : FrameRects(ToSurface(*d, *rect), 1, 1)) {
      FillSurfaceRect(*d, r, *color);
    }
  }
  return 1;
}

bool InvertRect(HDC dc, const RECT* rect) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr || rect == nullptr) {
    return false;
  }
  InvertSurfaceRegion(*d, Region(ToSurface(*d, *rect)));
  return true;
}

// Returns true without drawing when the DC has no surface, which is not treated as an error.
bool DrawFocusRect(HDC dc, const RECT* rect) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr || rect == nullptr) {
    return false;
  }
  Dib* dib = d->Target().Surface();
  if (dib == nullptr) {
    return true;
  }
  const POINT o = d->Offset();
  const Region& clip = d->EffectiveClip();
  for (const RECT& piece : FrameRects(ToSurface(*d, *rect), 1, 1)) {
    raster::ClippedRect(clip, piece, [&](int y, int x0, int x1) {
      // Each pixel is inverted on its own, so drawing twice restores it. With origin offset (0,0),
      // pixel (3,5) has an even sum and is inverted, while (3,4) is left alone.
      for (int x = x0; x < x1; ++x) {
        // The dots follow logical coordinates, so a moved origin moves them along.
        if (((x - o.x + y - o.y) & 1) == 0) {
          raster::Rop2Span(*dib, y, x, x + 1, R2_NOT, 0);
        }
      }
    });
  }
  return true;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return CLR_INVALID;
  }
  Dib* dib = d->Target().Surface();
  const POINT o = d->Offset();
  const int sx = raster::Add(x, o.x);
  const int sy = raster::Add(y, o.y);
  // A point outside the effective clip, or a DC with no surface, gives CLR_INVALID. SetPixelV
  // turns that into false.
  if (dib == nullptr || !d->EffectiveClip().Contains(sx, sy)) {
    return CLR_INVALID;
  }
  // Clearing the top byte means the value written and returned is the plain RGB colour.
  color &= 0xFFFFFF;
  dib->SetPixelColor(sx, sy, color);
  return color;
}

bool SetPixelV(HDC dc, int x, int y, COLORREF color) { return SetPixel(dc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC dc, int x, int y) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return CLR_INVALID;
  }
  Dib* dib = d->Target().Surface();
  const POINT o = d->Offset();
  const int sx = raster::Add(x, o.x);
  const int sy = raster::Add(y, o.y);
  if (dib == nullptr || !d->EffectiveClip().Contains(sx, sy)) {
    return CLR_INVALID;
  }
  // Reads the surface pixel only where drawing could land. Points outside the clip report
  // CLR_INVALID, like SetPixel.
  return dib->PixelColor(sx, sy);
}

// ---- Regions on a DC ----------------------------------------------------------

namespace {

// A region handle's pixels in surface coordinates (regions are logical here).
std::optional<Region> SurfaceRegion(DeviceContext& d, HRGN region) {
  Region* r = GetRegionObject(region);
  if (r == nullptr) {
    return std::nullopt;
  }
  // Works on a copy, so the region behind the handle keeps its logical coordinates.
  Region moved = *r;
  const POINT o = d.Offset();
  moved.Offset(o.x, o.y);
  return moved;
}

void FillSurfaceRegion(DeviceContext& d, const Region& region, COLORREF color) {
  Dib* dib = d.Target().Surface();
  if (dib == nullptr) {
    return;
  }
  const Region area = region.Intersect(d.EffectiveClip());
  for (const RECT& r : area.Rects()) {
    for (int y = r.top; y < r.bottom; ++y) {
      raster::FillSpan(*dib, y, r.left, r.right, color);
    }
  }
}

}  // namespace

// A stale DC, brush or region gives false. A null brush gives true without painting.
bool FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr || !ValidBrush(brush)) {
    return false;
  }
  const auto area = SurfaceRegion(*d, region);
  if (!area) {
    return false;
  }
  if (const auto color = BrushHandleColor(brush)) {
    FillSurfaceRegion(*d, *area, *color);
  }
  return true;
}

bool PaintRgn(HDC dc, HRGN region) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return false;
  }
  // Passes the DC's stored brush handle, so it goes through the same validation as an explicit
  // brush.
  return FillRgn(dc, region, d->State().brush);
}

bool InvertRgn(HDC dc, HRGN region) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return false;
  }
  const auto area = SurfaceRegion(*d, region);
  if (!area) {
    return false;
  }
  InvertSurfaceRegion(*d, *area);
  return true;
}

// Width and height below 1 are refused before any region work.
bool FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr || !ValidBrush(brush) || width < 1 || height < 1) {
    return false;
  }
  const auto area = SurfaceRegion(*d, region);
  if (!area) {
    return false;
  }
  // The frame is what erosion by the frame size removes from the region;
  // beyond the region's own size every width frames the whole region.
  width = std::min(width, RectWidth(area->Bounds()) + 1);
  height = std::min(height, RectHeight(area->Bounds()) + 1);
  // Intersecting the region with copies shifted by ±1 to ±width horizontally and ±1 to ±height
  // vertically leaves the eroded interior. For a 10x6 rectangle with width 2 and height 1, columns
  // 2 to 7 and rows 1 to 4 remain. Subtracting that leaves a ring two pixels wide at the sides and
  // one pixel high at the top and bottom. The clamp above bounds the number of shifts.
  Region inner = *area;
  for (int k = 1; k <= width; ++k) {
    for (int sign : {-1, 1}) {
      Region moved = *area;
      moved.Offset(sign * k, 0);
      inner = inner.Intersect(moved);
    }
  }
  for (int k = 1; k <= height; ++k) {
    for (int sign : {-1, 1}) {
      Region moved = *area;
      moved.Offset(0, sign * k);
      inner = inner.Intersect(moved);
    }
  }
  if (const auto color = BrushHandleColor(brush)) {
    FillSurfaceRegion(*d, area->Subtract(inner), *color);
  }
  return true;
}

// ---- Edges -----------------------------------------------------------------------

bool DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags) {
  DeviceContext* d = FindDc(dc);
  // Diagonal edges are refused before anything is drawn.
  if (d == nullptr || rect == nullptr || (flags & BF_DIAGONAL) != 0) {
    return false;
  }
  struct Layer {
    bool present;
    int topLeft;
    int bottomRight;
  };
  const bool mono = (flags & BF_MONO) != 0;
  const bool flat = (flags & BF_FLAT) != 0;
  // Value-initialised layers are not present, so edge bits that are absent skip their layer.
  std::array<Layer, 2> layers{};
  // Outer layer, then inner.
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
    const bool raised = (edge & BDR_RAISEDOUTER) != 0;
    layers[0] = {true, raised ? COLOR_3DLIGHT : COLOR_3DSHADOW, raised ? COLOR_3DDKSHADOW : COLOR_3DHIGHLIGHT};
    // BF_MONO is tested before BF_FLAT, so it wins when both are set.
    if (mono) {
      layers[0] = {true, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
    } else if (flat) {
      layers[0] = {true, COLOR_3DSHADOW, COLOR_3DSHADOW};
    }
  }
  if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
    const bool raised = (edge & BDR_RAISEDINNER) != 0;
    layers[1] = {true, raised ? COLOR_3DHIGHLIGHT : COLOR_3DDKSHADOW, raised ? COLOR_3DSHADOW : COLOR_3DLIGHT};
    if (mono) {
      layers[1] = {true, COLOR_WINDOW, COLOR_WINDOW};
    } else if (flat) {
      layers[1] = {true, COLOR_3DFACE, COLOR_3DFACE};
    }
  }
  // Works on a copy that shrinks by one pixel on each drawn side after every layer, so the inner
  // layer lies inside the outer one. With BF_RECT, {0,0,4,4} becomes {1,1,3,3}.
  RECT r = *rect;
  for (const Layer& layer : layers) {
    if (!layer.present || IsRectEmpty(r)) {
      continue;
    }
    const COLORREF tl = GetSysColor(layer.topLeft);
    const COLORREF br = GetSysColor(layer.bottomRight);
    // Light sides stop one short so the dark sides own the far corners.
    if (flags & BF_LEFT) {
      FillSurfaceRect(*d, ToSurface(*d, {r.left, r.top, r.left + 1, r.bottom - 1}), tl);
    }
    if (flags & BF_TOP) {
      FillSurfaceRect(*d, ToSurface(*d, {r.left, r.top, r.right - 1, r.top + 1}), tl);
    }
    if (flags & BF_RIGHT) {
      // The right and bottom sides span the full length, so they own the far corners left open by
      // the light sides.
      FillSurfaceRect(*d, ToSurface(*d, {r.right - 1, r.top, r.right, r.bottom}), br);
    }
    if (flags & BF_BOTTOM) {
      FillSurfaceRect(*d, ToSurface(*d, {r.left, r.bottom - 1, r.right, r.bottom}), br);
    }
    r.left += (flags & BF_LEFT) ? 1 : 0;
    r.top += (flags & BF_TOP) ? 1 : 0;
    r.right -= (flags & BF_RIGHT) ? 1 : 0;
    r.bottom -= (flags & BF_BOTTOM) ? 1 : 0;
  }
  if ((flags & BF_MIDDLE) && !IsRectEmpty(r)) {
    FillSurfaceRect(*d, ToSurface(*d, r), GetSysColor(mono ? COLOR_WINDOW : COLOR_3DFACE));
  }
  // Only with BF_ADJUST does the caller see the rectangle shrunk by the drawn layers.
  if (flags & BF_ADJUST) {
    *rect = r;
  }
  return true;
}

// ---- Gradients -------------------------------------------------------------------

bool GradientFill(HDC dc, const TRIVERTEX* vertices, DWORD vertexCount, const void* mesh, DWORD meshCount, DWORD mode) {
  // A null array is allowed only with a zero count. Modes above GRADIENT_FILL_TRIANGLE fail.
  DeviceContext* d = FindDc(dc);
  if (d == nullptr || (vertices == nullptr && vertexCount > 0) || (mesh == nullptr && meshCount > 0) ||
      mode > GRADIENT_FILL_TRIANGLE) {
    return false;
  }
  Dib* dib = d->Target().Surface();
  if (dib == nullptr) {
    return true;
  }
  const POINT o = d->Offset();
  // Copies the vertices into surface coordinates, leaving the caller's array untouched. Rectangle
  // corners are appended after the originals, so the original indices stay valid.
  std::vector<TRIVERTEX> moved(vertices, vertices + vertexCount);
  for (TRIVERTEX& v : moved) {
    v.x = raster::Add(v.x, o.x);
    v.y = raster::Add(v.y, o.y);
  }
  std::vector<GRADIENT_TRIANGLE> triangles;
  if (mode == GRADIENT_FILL_TRIANGLE) {
    const auto* t = static_cast<const GRADIENT_TRIANGLE*>(mesh);
    triangles.assign(t, t + meshCount);
  } else {
    // Each rectangle becomes two triangles whose corners carry the start
    // colour on the left (top) side and the end colour on the right (bottom).
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    for (DWORD i = 0; i < meshCount; ++i) {
      // A rectangle with an out-of-range vertex index is skipped silently rather than failing the
      // call.
      if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount) {
        continue;
      }
      const TRIVERTEX a = moved[rects[i].UpperLeft];
      const TRIVERTEX b = moved[rects[i].LowerRight];
      // Sorting the coordinates lets either diagonal pair of vertices describe the rectangle.
      const int left = std::min(a.x, b.x);
      const int right = std::max(a.x, b.x);
      const int top = std::min(a.y, b.y);
      const int bottom = std::max(a.y, b.y);
      auto corner = [&](int x, int y, const TRIVERTEX& colour) {
        TRIVERTEX v = colour;
        v.x = x;
        v.y = y;
        moved.push_back(v);
        return static_cast<std::uint32_t>(moved.size() - 1);
      };
      const bool horizontal = mode == GRADIENT_FILL_RECT_H;
      const std::uint32_t tl = corner(left, top, a);
      // In horizontal mode, the right corners take b's colour. In vertical mode, the bottom
      // corners take it. For example, with a red at x=0 and b blue at x=10 in RECT_H, tl and bl
      // are red and tr and br are blue.
      const std::uint32_t tr = corner(right, top, horizontal ? b : a);
      const std::uint32_t br = corner(right, bottom, b);
      const std::uint32_t bl = corner(left, bottom, horizontal ? a : b);
      // Both triangles share the tl–br diagonal, covering the rectangle once.
      triangles.push_back({tl, tr, br});
      triangles.push_back({tl, br, bl});
    }
  }
  const Region& clip = d->EffectiveClip();
  // The whole triangle list is passed once for each rectangle of the effective clip.
  for (const RECT& r : clip.Rects()) {
    FillGradientTriangles(*dib, moved.data(), static_cast<std::uint32_t>(moved.size()), triangles.data(),
                          static_cast<std::uint32_t>(triangles.size()), r);
  }
  return true;
}
