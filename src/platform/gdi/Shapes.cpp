// Lines and filled shapes with the DC's pen, brush and binary raster operation.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numbers>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Raster.h"

namespace {

constexpr int MaxShapeSize = 1 << 15;

// Pen and brush of a drawing call, resolved once.
struct Tools {
  DeviceContext* dc = nullptr;
  Dib* dib = nullptr;
  const Region* clip = nullptr;
  POINT offset;
  int rop2 = R2_COPYPEN;
  bool pen = false;
  COLORREF penColor = 0;
  int penWidth = 1;
  bool dotted = false;
  std::optional<COLORREF> brush;
};

std::optional<Tools> Prepare(HDC dc) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return std::nullopt;
  }
  Tools t;
  t.dc = d;
  t.dib = d->Target().Surface();
  t.clip = &d->EffectiveClip();
  t.offset = d->Offset();
  t.rop2 = d->State().rop2;
  const LOGPEN pen = d->Pen();
  t.pen = pen.lopnStyle != PS_NULL;
  t.penColor = pen.lopnColor;
  t.penWidth = std::max(1, pen.lopnWidth.x);
  t.dotted = pen.lopnStyle == PS_DOT && t.penWidth == 1;
  t.brush = d->BrushColor();
  return t;
}

void PaintSpan(const Tools& t, int y, int x0, int x1, COLORREF color) {
  raster::ClippedSpan(*t.clip, y, x0, x1,
                      [&](int yy, int a, int b) { raster::Rop2Span(*t.dib, yy, a, b, t.rop2, color); });
}

void PaintRegion(const Tools& t, const Region& region, COLORREF color) {
  for (const Region::Band& band : region.Bands()) {
    const Region::Span* spans = region.SpansOf(band);
    for (int y = band.top; y < band.bottom; ++y) {
      for (std::uint32_t i = 0; i < band.spanCount; ++i) {
        PaintSpan(t, y, spans[i].left, spans[i].right, color);
      }
    }
  }
}

// The pixels of a line from a to b (surface coordinates), leaving out b,
// limited to the steps whose major coordinate lies in [lo, hi) so that a
// line reaching far off the surface costs no more than its visible part.
// Step i along the major axis lands on minor = a + round-half-up(i * d / n),
// the pixels of the classic integer line algorithm.
void LinePixels(POINT a, POINT b, int lo, int hi, const std::function<void(int, int)>& plot) {
  const std::int64_t dx = static_cast<std::int64_t>(b.x) - a.x;
  const std::int64_t dy = static_cast<std::int64_t>(b.y) - a.y;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const std::int64_t n = xMajor ? std::abs(dx) : std::abs(dy);
  if (n == 0) {
    return;
  }
  const std::int64_t m = xMajor ? std::abs(dy) : std::abs(dx);
  const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const int minorStep = (xMajor ? dy : dx) > 0 ? 1 : -1;
  const std::int64_t majorStart = xMajor ? a.x : a.y;
  const std::int64_t minorStart = xMajor ? a.y : a.x;
  // Steps i with lo <= majorStart + i * majorStep < hi.
  std::int64_t first = 0;
  std::int64_t last = n - 1;
  if (majorStep > 0) {
    first = std::max<std::int64_t>(first, lo - majorStart);
    last = std::min<std::int64_t>(last, hi - 1 - majorStart);
  } else {
    first = std::max<std::int64_t>(first, majorStart - (hi - 1));
    last = std::min<std::int64_t>(last, majorStart - lo);
  }
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t major = majorStart + i * majorStep;
    const std::int64_t minor = minorStart + minorStep * ((2 * i * m + n) / (2 * n));
    if (minor < INT32_MIN || minor > INT32_MAX) {
      continue;
    }
    plot(static_cast<int>(xMajor ? major : minor), static_cast<int>(xMajor ? minor : major));
  }
}

// Draws connected segments through surface points; every pixel at most once.
void DrawSegments(const Tools& t, const std::vector<POINT>& points) {
  if (!t.pen || t.dib == nullptr || points.size() < 2) {
    return;
  }
  std::vector<RECT> stamps;
  const RECT bounds = t.clip->Bounds();
  int step = 0;
  const int half = (t.penWidth - 1) / 2;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const POINT a = points[i];
    const POINT b = points[i + 1];
    const bool xMajor =
        std::abs(static_cast<std::int64_t>(b.x) - a.x) >= std::abs(static_cast<std::int64_t>(b.y) - a.y);
    const int lo = (xMajor ? bounds.left : bounds.top) - t.penWidth;
    const int hi = (xMajor ? bounds.right : bounds.bottom) + t.penWidth;
    LinePixels(a, b, lo, hi, [&](int x, int y) {
      if (t.dotted && (step++ & 1) != 0) {
        return;
      }
      stamps.push_back({x - half, y - half, x - half + t.penWidth, y - half + t.penWidth});
    });
  }
  // One region, so that crossing lines and wide stamps do not apply the
  // raster operation twice.
  PaintRegion(t, Region::FromRects(stamps), t.penColor);
}

std::vector<POINT> ToSurface(const Tools& t, const POINT* points, int count) {
  std::vector<POINT> out(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    out[static_cast<std::size_t>(i)] = {raster::Add(points[i].x, t.offset.x), raster::Add(points[i].y, t.offset.y)};
  }
  return out;
}

// A closed shape given by which pixel centres of its box lie inside. The pen
// takes the outermost layers (pen width deep) of the inside pixels, the brush
// the rest, so nothing is ever drawn outside the box.
void DrawShape(const Tools& t, RECT box, const std::function<bool(int, int)>& inside) {
  if (t.dib == nullptr || IsRectEmpty(box)) {
    return;
  }
  // Work only where the clip lets pixels land, plus a margin for the pen's
  // look at neighbours.
  const RECT cb = t.clip->Bounds();
  const int margin = t.penWidth + 1;
  const RECT work{std::max(box.left, cb.left - margin), std::max(box.top, cb.top - margin),
                  std::min(box.right, cb.right + margin), std::min(box.bottom, cb.bottom + margin)};
  if (IsRectEmpty(work)) {
    return;
  }
  const int w = RectWidth(work);
  const int h = RectHeight(work);
  // 0 outside, 1 brush, 2 pen.
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      mask[static_cast<std::size_t>(y) * w + x] = inside(work.left + x, work.top + y) ? 1 : 0;
    }
  }
  // Neighbours outside the work area are asked of the shape itself; the
  // margin keeps any pixel whose answer could differ out of the clip.
  auto at = [&](int x, int y) -> bool {
    if (x >= 0 && x < w && y >= 0 && y < h) {
      return mask[static_cast<std::size_t>(y) * w + x] == 1;
    }
    const int px = work.left + x;
    const int py = work.top + y;
    return px >= box.left && px < box.right && py >= box.top && py < box.bottom && inside(px, py);
  };
  if (t.pen) {
    // Peel the shape one 4-connected boundary ring per pen pixel of width.
    std::vector<std::size_t> ring;
    for (int layer = 0; layer < t.penWidth; ++layer) {
      ring.clear();
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * w + x;
          if (mask[i] == 1 && (!at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1))) {
            ring.push_back(i);
          }
        }
      }
      for (std::size_t i : ring) {
        mask[i] = 2;
      }
    }
  }
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = mask.data() + static_cast<std::size_t>(y) * w;
    int x = 0;
    while (x < w) {
      const std::uint8_t v = row[x];
      int end = x + 1;
      while (end < w && row[end] == v) {
        ++end;
      }
      if (v == 1 && t.brush) {
        PaintSpan(t, work.top + y, work.left + x, work.left + end, *t.brush);
      } else if (v == 2) {
        PaintSpan(t, work.top + y, work.left + x, work.left + end, t.penColor);
      }
      x = end;
    }
  }
}

bool ShapeBox(const Tools& t, int left, int top, int right, int bottom, RECT& box) {
  box = raster::Moved({std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)},
                      t.offset);
  if (!t.pen) {
    // Without an outline the platform fills one pixel less to the right and bottom.
    box.right -= 1;
    box.bottom -= 1;
  }
  return RectWidth(box) <= MaxShapeSize && RectHeight(box) <= MaxShapeSize;
}

// Doubled coordinates of a pixel centre relative to the box centre, so that
// every test stays in integers.
struct Centred {
  std::int64_t x;
  std::int64_t y;
};
Centred FromCentre(const RECT& box, int px, int py) {
  return {2 * static_cast<std::int64_t>(px) + 1 - box.left - box.right,
          2 * static_cast<std::int64_t>(py) + 1 - box.top - box.bottom};
}

// Pixel centres inside the ellipse, plus the middle pixels of every row and
// column, so that thin ellipses still reach all four sides of their box.
bool InEllipse(const RECT& box, int px, int py) {
  const std::int64_t a = RectWidth(box);
  const std::int64_t b = RectHeight(box);
  const Centred c = FromCentre(box, px, py);
  return c.x * c.x * b * b + c.y * c.y * a * a <= a * a * b * b || (c.x >= -1 && c.x <= 1) || (c.y >= -1 && c.y <= 1);
}

// Doubled coordinates of a point (not a pixel centre) relative to the box centre.
Centred PointFromCentre(const RECT& box, int x, int y) {
  return {2 * static_cast<std::int64_t>(x) - box.left - box.right,
          2 * static_cast<std::int64_t>(y) - box.top - box.bottom};
}

}  // namespace

bool MoveToEx(HDC dc, int x, int y, POINT* previous) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return false;
  }
  if (previous != nullptr) {
    *previous = d->State().currentPosition;
  }
  d->State().currentPosition = {x, y};
  return true;
}

bool GetCurrentPositionEx(HDC dc, POINT* position) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr || position == nullptr) {
    return false;
  }
  *position = d->State().currentPosition;
  return true;
}

bool LineTo(HDC dc, int x, int y) {
  const auto t = Prepare(dc);
  if (!t) {
    return false;
  }
  const POINT from = t->dc->State().currentPosition;
  const POINT to{x, y};
  DrawSegments(*t, ToSurface(*t, std::vector<POINT>{from, to}.data(), 2));
  t->dc->State().currentPosition = to;
  return true;
}

bool Polyline(HDC dc, const POINT* points, int count) {
  const auto t = Prepare(dc);
  if (!t || points == nullptr || count < 2) {
    return false;
  }
  DrawSegments(*t, ToSurface(*t, points, count));
  return true;
}

bool PolylineTo(HDC dc, const POINT* points, int count) {
  const auto t = Prepare(dc);
  if (!t || points == nullptr || count < 1) {
    return false;
  }
  std::vector<POINT> all{t->dc->State().currentPosition};
  all.insert(all.end(), points, points + count);
  DrawSegments(*t, ToSurface(*t, all.data(), static_cast<int>(all.size())));
  t->dc->State().currentPosition = points[count - 1];
  return true;
}

bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
  const auto t = Prepare(dc);
  RECT box;
  if (!t || !ShapeBox(*t, left, top, right, bottom, box)) {
    return false;
  }
  if (t->dib == nullptr || IsRectEmpty(box)) {
    return true;
  }
  // Straight to spans: a rectangle is a pen frame around a brush interior.
  auto paint = [&](const RECT& r, COLORREF color) {
    raster::ClippedRect(*t->clip, r,
                        [&](int y, int x0, int x1) { raster::Rop2Span(*t->dib, y, x0, x1, t->rop2, color); });
  };
  const int pw = t->pen ? std::min({t->penWidth, RectWidth(box), RectHeight(box)}) : 0;
  const RECT inner{box.left + pw, box.top + pw, box.right - pw, box.bottom - pw};
  if (t->brush && !IsRectEmpty(inner)) {
    paint(inner, *t->brush);
  }
  if (pw > 0) {
    const int midTop = std::min(box.top + pw, box.bottom);
    const int midBottom = std::max(box.bottom - pw, midTop);
    paint({box.left, box.top, box.right, midTop}, t->penColor);
    paint({box.left, midBottom, box.right, box.bottom}, t->penColor);
    paint({box.left, midTop, std::min(box.left + pw, box.right), midBottom}, t->penColor);
    paint({std::max(box.right - pw, box.left + pw), midTop, box.right, midBottom}, t->penColor);
  }
  return true;
}

bool Ellipse(HDC dc, int left, int top, int right, int bottom) {
  const auto t = Prepare(dc);
  RECT box;
  if (!t || !ShapeBox(*t, left, top, right, bottom, box)) {
    return false;
  }
  DrawShape(*t, box, [&](int x, int y) { return InEllipse(box, x, y); });
  return true;
}

bool RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  const auto t = Prepare(dc);
  RECT box;
  if (!t || !ShapeBox(*t, left, top, right, bottom, box)) {
    return false;
  }
  const int ew = std::clamp(std::abs(ellipseWidth), 0, RectWidth(box));
  const int eh = std::clamp(std::abs(ellipseHeight), 0, RectHeight(box));
  DrawShape(*t, box, [&](int x, int y) {
    if (ew < 2 || eh < 2) {
      return true;
    }
    // Inside the corner quarter of the box, test against that corner's ellipse.
    const bool leftSide = x < box.left + ew / 2;
    const bool rightSide = x >= box.right - ew / 2;
    const bool topSide = y < box.top + eh / 2;
    const bool bottomSide = y >= box.bottom - eh / 2;
    if ((leftSide || rightSide) && (topSide || bottomSide)) {
      const int cl = leftSide ? box.left : box.right - ew;
      const int ct = topSide ? box.top : box.bottom - eh;
      return InEllipse({cl, ct, cl + ew, ct + eh}, x, y);
    }
    return true;
  });
  return true;
}

bool Pie(HDC dc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2) {
  const auto t = Prepare(dc);
  RECT box;
  if (!t || !ShapeBox(*t, left, top, right, bottom, box)) {
    return false;
  }
  // Directions from the centre with y pointing up, in doubled coordinates.
  const Centred r1 = PointFromCentre(box, raster::Add(xr1, t->offset.x), raster::Add(yr1, t->offset.y));
  const Centred r2 = PointFromCentre(box, raster::Add(xr2, t->offset.x), raster::Add(yr2, t->offset.y));
  auto angleFromStart = [&](double x, double y) {
    const double sx = static_cast<double>(r1.x);
    const double sy = -static_cast<double>(r1.y);
    double a = std::atan2(sx * y - sy * x, sx * x + sy * y);
    if (a < 0) {
      a += 2 * std::numbers::pi;
    }
    return a;
  };
  double sweep = angleFromStart(static_cast<double>(r2.x), -static_cast<double>(r2.y));
  if (sweep == 0.0) {
    sweep = 2 * std::numbers::pi;
  }
  DrawShape(*t, box, [&](int x, int y) {
    if (!InEllipse(box, x, y)) {
      return false;
    }
    const Centred c = FromCentre(box, x, y);
    if (c.x == 0 && c.y == 0) {
      return true;
    }
    return angleFromStart(static_cast<double>(c.x), -static_cast<double>(c.y)) <= sweep;
  });
  return true;
}

bool Polygon(HDC dc, const POINT* points, int count) {
  const auto t = Prepare(dc);
  if (!t || points == nullptr || count < 2) {
    return false;
  }
  const std::vector<POINT> p = ToSurface(*t, points, count);
  if (t->brush && t->dib != nullptr && count >= 3) {
    int top = p[0].y;
    int bottom = p[0].y;
    for (const POINT& q : p) {
      top = std::min(top, q.y);
      bottom = std::max(bottom, q.y);
    }
    const RECT cb = t->clip->Bounds();
    top = std::max(top, cb.top);
    bottom = std::min(bottom, cb.bottom);
    const bool winding = t->dc->State().polyFillMode == WINDING;
    std::vector<std::pair<double, int>> crossings;
    for (int y = top; y < bottom; ++y) {
      const double yc = y + 0.5;
      crossings.clear();
      for (std::size_t i = 0; i < p.size(); ++i) {
        const POINT a = p[i];
        const POINT b = p[(i + 1) % p.size()];
        if ((a.y <= yc) == (b.y <= yc)) {
          continue;
        }
        const double x = a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
        crossings.push_back({x, b.y > a.y ? 1 : -1});
      }
      std::sort(crossings.begin(), crossings.end());
      int wind = 0;
      for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        wind = winding ? wind + crossings[i].second : wind ^ 1;
        if (wind == 0) {
          continue;
        }
        // Pixels whose centres lie between the two crossings.
        // Clamped into the clip first, so far-away vertices convert safely.
        const double lo = cb.left - 1.0;
        const double hi = cb.right + 1.0;
        const int x0 = static_cast<int>(std::ceil(std::clamp(crossings[i].first, lo, hi) - 0.5));
        const int x1 = static_cast<int>(std::ceil(std::clamp(crossings[i + 1].first, lo, hi) - 0.5));
        PaintSpan(*t, y, x0, x1, *t->brush);
      }
    }
  }
  std::vector<POINT> closed = p;
  closed.push_back(p[0]);
  DrawSegments(*t, closed);
  return true;
}
