/*
 * Draws anti-aliased skin artwork in floating point. A Shape is a closure that returns the
 * coverage at a pixel centre. Primitives get it from a signed distance to the edge, while the
 * combinators wrap other closures and change their coverage or coordinates. Paint gives a colour
 * by projecting the point onto a direction and interpolating between stops. Layer::Fill evaluates
 * the shape and the paint at each pixel centre and composites the result over the stored
 * premultiplied pixels.
 */
#include "drawing/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace drawing {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float CoverageFromDistance(float d) { return Clamp01(0.5f - d); }

// The radius is limited to the half-sizes. For the square 0..10 with radius 2: at (5, 5) qx = qy =
// -3, giving -3 - 2 = -5, which is 5 pixels inside. At (10, 5) qx = 2 and qy = -3, giving 2 + 0 -
// 2 = 0, exactly on the edge.
float RoundRectDistance(float x, float y, float left, float top, float right, float bottom, float radius) {
  const float cx = (left + right) / 2, cy = (top + bottom) / 2;
  const float hx = (right - left) / 2, hy = (bottom - top) / 2;
  radius = std::min({radius, hx, hy});
  const float qx = std::fabs(x - cx) - hx + radius;
  const float qy = std::fabs(y - cy) - hy + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(float x, float y, std::pair<float, float> a, std::pair<float, float> b) {
  const float dx = b.first - a.first, dy = b.second - a.second;
  const float len2 = dx * dx + dy * dy;
  // Projects the point onto the segment, and clamping t makes the nearest point an end point
  // beyond either end, which gives round caps. A zero-length segment measures to its single point.
  float t = len2 > 0 ? ((x - a.first) * dx + (y - a.second) * dy) / len2 : 0;
  t = Clamp01(t);
  const float px = a.first + t * dx - x, py = a.second + t * dy - y;
  return std::sqrt(px * px + py * py);
}

}  // namespace

// t is not clamped, so values outside 0..1 extrapolate.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t}; }

// A single stop at 0: At returns it both below and above, so the colour is the same everywhere.
Paint::Paint(Rgb solid, float alpha) : stops_{{0.0f, solid}}, alpha_(alpha) {}

// horizontal measures the stops along x; otherwise they are measured along y, as with the
// defaults.
Paint::Paint(std::initializer_list<std::pair<float, Rgb>> stops, float alpha, bool horizontal)
    : stops_(stops), alpha_(alpha), dirX_(horizontal ? 1.0f : 0.0f), dirY_(horizontal ? 0.0f : 1.0f) {}

Paint Paint::Along(float x0, float y0, float x1, float y1, std::initializer_list<std::pair<float, Rgb>> stops,
                   float alpha) {
  Paint p(stops, alpha);
  const float len = std::hypot(x1 - x0, y1 - y0);
  p.originX_ = x0;
  p.originY_ = y0;
  p.dirX_ = len > 0 ? (x1 - x0) / len : 0.0f;
  // A zero-length line falls back to the vertical direction (0, 1).
  p.dirY_ = len > 0 ? (y1 - y0) / len : 1.0f;
  return p;
}

// v is the distance along the direction from the origin, and the stops are taken as ascending.
// With stops (0, black) and (10, white), v = 5 mixes halfway. Two stops at the same position give
// the later colour.
Rgb Paint::At(float x, float y) const {
  const float v = (x - originX_) * dirX_ + (y - originY_) * dirY_;
  if (v <= stops_.front().first) {
    return stops_.front().second;
  }
  for (std::size_t i = 1; i < stops_.size(); ++i) {
    if (v <= stops_[i].first) {
      const float span = stops_[i].first - stops_[i - 1].first;
      return Mix(stops_[i - 1].second, stops_[i].second, span > 0 ? (v - stops_[i - 1].first) / span : 1.0f);
    }
  }
  return stops_.back().second;
}

Shape RoundRect(float left, float top, float right, float bottom, float radius) {
  return
      [=](float x, float y) { return CoverageFromDistance(RoundRectDistance(x, y, left, top, right, bottom, radius)); };
}

Shape RoundRing(float left, float top, float right, float bottom, float radius, float width) {
  // The inner rectangle is inset by width and its radius is reduced to match, so the band keeps an
  // even width around the corners.
  return Subtract(RoundRect(left, top, right, bottom, radius),
                  RoundRect(left + width, top + width, right - width, bottom - width, std::max(0.0f, radius - width)));
}

Shape Circle(float cx, float cy, float radius) {
  return [=](float x, float y) { return CoverageFromDistance(std::hypot(x - cx, y - cy) - radius); };
}

Shape CircleRing(float cx, float cy, float radius, float width) {
  return Subtract(Circle(cx, cy, radius), Circle(cx, cy, radius - width));
}

// With fewer than two points d stays at 1e9, so the coverage is 0 everywhere.
Shape Polyline(std::vector<std::pair<float, float>> points, float width) {
  std::vector<std::pair<float, float>> p(std::move(points));
  return [p, width](float x, float y) {
    float d = 1e9f;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
      d = std::min(d, SegmentDistance(x, y, p[i], p[i + 1]));
    }
    return CoverageFromDistance(d - width / 2);
  };
}

// Each pixel takes 4 x 4 sub-samples and tests them with the even-odd crossing rule, so a
// self-crossing polygon leaves holes. Coverage is the fraction of samples that fall inside.
Shape Polygon(std::vector<std::pair<float, float>> points) {
  std::vector<std::pair<float, float>> p(std::move(points));
  return [p](float x, float y) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy) {
      for (int sx = 0; sx < 4; ++sx) {
        const float px = x - 0.5f + (sx + 0.5f) / 4, py = y - 0.5f + (sy + 0.5f) / 4;
        bool in = false;
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
          if ((p[i].second > py) != (p[j].second > py) &&
              px < (p[j].first - p[i].first) * (py - p[i].second) / (p[j].second - p[i].second) + p[i].first) {
            in = !in;
          }
        }
        inside += in ? 1 : 0;
      }
    }
    return inside / 16.0f;
  };
}

Shape Intersect(Shape a, Shape b) {
  return [a, b](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Union(Shape a, Shape b) {
  return [a, b](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape Subtract(Shape a, Shape b) {
  // Clamped because b may cover more than a, which would give negative coverage.
  return [a, b](float x, float y) { return Clamp01(a(x, y) - b(x, y)); };
}

Shape Rows(Shape a, float top, float bottom) {
  return [a, top, bottom](float x, float y) {
    // The share of the pixel's span [y - 0.5, y + 0.5] that lies within [top, bottom]. With top
    // 10.25, the centre 10.5 keeps 0.75, and the centre 9.5 keeps 0.
    const float rowCover = Clamp01(std::min(y + 0.5f - top, bottom - (y - 0.5f)));
    return a(x, y) * rowCover;
  };
}

Shape Rotate(Shape a, float cx, float cy, float degrees) {
  const float rad = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  // Sample the unturned shape at the point that the turn brings here.
  return [a, cx, cy, c, s](float x, float y) {
    const float dx = x - cx, dy = y - cy;
    // This applies the inverse turn, so drawing at (x, y) shows what the unturned shape has at the
    // point that the turn moves to (x, y).
    return a(cx + dx * c + dy * s, cy - dx * s + dy * c);
  };
}

Shape Offset(Shape a, float dx, float dy) {
  // Sampling at the point shifted backwards moves the shape forwards by (dx, dy).
  return [a, dx, dy](float x, float y) { return a(x - dx, y - dy); };
}

// Every pixel starts fully transparent with zero colour.
Layer::Layer(int width, int height)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void Layer::Fill(const Shape& shape, const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      // Paint alpha scales the coverage, and pixels with no coverage are left untouched.
      const float a = shape(fx, fy) * paint.Alpha();
      if (a <= 0) {
        continue;
      }
      const Rgb c = paint.At(fx, fy);
      Px& p = px_[Index(x, y)];
      // This is "over" in premultiplied form. Red 255 at a = 0.5 on an empty pixel stores R =
      // 127.5 and A = 0.5, which Color turns back into 255.
      p.R = c.R * a + p.R * (1 - a);
      p.G = c.G * a + p.G * (1 - a);
      p.B = c.B * a + p.B * (1 - a);
      p.A = a + p.A * (1 - a);
    }
  }
}

void Layer::FillAll(const Paint& paint) {
  Fill([](float, float) { return 1.0f; }, paint);
}

// Divides out the premultiplied alpha; a transparent pixel returns the default black.
Rgb Layer::Color(int x, int y) const {
  const Px& p = px_[Index(x, y)];
  if (p.A <= 0) {
    return {};
  }
  return {p.R / p.A, p.G / p.A, p.B / p.A};
}

}  // namespace drawing
