/*
 * Draws the message box icons in code. Each kind is a stack of layers, and each layer is a shape
 * test in pixel units paired with a colour. Every pixel is sampled on a 4×4 grid, and the last
 * layer containing a sample gives that sample's colour. Make turns the samples into one 32-bit
 * image and a shared icon. MessageBoxIcon builds each kind at most once and hands out the same
 * handle afterwards.
 */
#include "platform/dialogs/MessageBoxIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/gdi/Icon.h"

namespace {

constexpr int Size = IconSizeLarge;
constexpr int Samples = 4;  // per axis, for smooth edges

using Shape = std::function<bool(double x, double y)>;  // in 0..32 icon units

struct Layer {
  Shape Inside;
  std::uint32_t Rgb;
};

bool InCircle(double x, double y, double cx, double cy, double r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}
bool InBox(double x, double y, double l, double t, double r, double b) { return x >= l && x < r && y >= t && y < b; }
// Within `half` of the segment from (ax, ay) to (bx, by).
bool NearSegment(double x, double y, double ax, double ay, double bx, double by, double half) {
  const double dx = bx - ax, dy = by - ay;
  // t is the projection of the point onto the segment, clamped to 0..1 so the nearest point stays
  // between the ends; a point lying beyond (bx, by) is measured to that end.
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  const double px = ax + t * dx - x, py = ay + t * dy - y;
  return px * px + py * py <= half * half;
}
bool InTriangle(double x, double y) {
  // Rounded-off warning triangle: apex at the top centre.
  const double ax = 16, ay = 2, bx = 30.5, by = 29, cx = 1.5, cy = 29;
  auto side = [](double px, double py, double x1, double y1, double x2, double y2) {
    return (px - x2) * (y1 - y2) - (x1 - x2) * (py - y2);
  };
  const double d1 = side(x, y, ax, ay, bx, by), d2 = side(x, y, bx, by, cx, cy), d3 = side(x, y, cx, cy, ax, ay);
  // A point is inside, or on an edge, when the three edge tests do not disagree in sign.
  return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

std::vector<Layer> LayersOf(MessageBoxModel::Icon kind) {
  using I = MessageBoxModel::Icon;
  // The rim is one unit wider than the disc, so a ring of the rim colour shows around each round
  // icon.
  const auto disc = [](double x, double y) { return InCircle(x, y, 16, 16, 14.5); };
  const auto rim = [](double x, double y) { return InCircle(x, y, 16, 16, 15.5); };
  switch (kind) {
    case I::Hand:
      return {{rim, 0x8C1010},
              {disc, 0xD83030},
              {[](double x, double y) {
                 return NearSegment(x, y, 10.5, 10.5, 21.5, 21.5, 2.2) ||
                        NearSegment(x, y, 21.5, 10.5, 10.5, 21.5, 2.2);
               },
               0xFFFFFF}};
    case I::Asterisk:
      return {{rim, 0x1E4F9A},
              {disc, 0x3A7BD5},
              {[](double x, double y) { return InCircle(x, y, 16, 9, 2.3) || InBox(x, y, 14, 13, 18, 25); }, 0xFFFFFF}};
    case I::Question:
      return {{rim, 0x1E4F9A},
              {disc, 0x3A7BD5},
              {[](double x, double y) {
                 // A hook: the upper part of a ring, its right side coming
                 // down into a stem, and the dot.
                 const double dx = x - 16, dy = y - 12.5;
                 const double d = std::sqrt(dx * dx + dy * dy);
                 // The ring between radii 3.2 and 6.6 is kept only above y 13 or right of the
                 // centre, so its lower-left quarter is cut away to open the hook.
                 const bool ring = d >= 3.2 && d <= 6.6 && (dy <= 0.5 || dx >= 0);
                 return ring || NearSegment(x, y, 17.5, 17.5, 16, 19.5, 1.8) || InBox(x, y, 14.2, 19, 17.8, 21.5) ||
                        InCircle(x, y, 16, 25, 2.2);
               },
               0xFFFFFF}};
    case I::Exclamation:
      // The outline is the triangle with its edges thickened by strokes. The fill above it tests
      // the same triangle with coordinates scaled by 1.09 about (16, 18.5), so the fill reaches
      // only 1/1.09 as far and leaves the outline showing as a border.
      return {{[](double x, double y) {
                 return InTriangle(x, y) || NearSegment(x, y, 16, 3, 29.5, 28, 1.2) ||
                        NearSegment(x, y, 16, 3, 2.5, 28, 1.2) || NearSegment(x, y, 2.5, 28.5, 29.5, 28.5, 1.2);
               },
               0x9A7400},
              {[](double x, double y) { return InTriangle((x - 16) * 1.09 + 16, (y - 18.5) * 1.09 + 18.5); }, 0xF4C430},
              {[](double x, double y) { return InBox(x, y, 14.3, 10, 17.7, 21) || InCircle(x, y, 16, 24.5, 2); },
               0x202020}};
    case I::None:
      break;
  }
  return {};
}

HICON Make(MessageBoxModel::Icon kind) {
  const std::vector<Layer> layers = LayersOf(kind);
  if (layers.empty())
    return HICON();
  IconImage image;
  image.width = Size;
  image.height = Size;
  image.bitsPerPixel = 32;
  image.argb.resize(Size * Size);
  for (int py = 0; py < Size; ++py) {
    for (int px = 0; px < Size; ++px) {
      // Straight alpha: average the colours of the covered samples.
      double r = 0, g = 0, b = 0;
      int covered = 0;
      for (int sy = 0; sy < Samples; ++sy) {
        for (int sx = 0; sx < Samples; ++sx) {
          // Sample centres: with 4 per axis, pixel 3 is sampled at x 3.125, 3.375, 3.625 and
          // 3.875.
          const double x = px + (sx + 0.5) / Samples, y = py + (sy + 0.5) / Samples;
          const Layer* top = nullptr;
          // There is no break, so a later layer overrides an earlier one; list order is paint
          // order.
          for (const Layer& layer : layers)
            if (layer.Inside(x, y))
              top = &layer;
          if (!top)
            continue;
          ++covered;
          r += (top->Rgb >> 16) & 0xFF;
          g += (top->Rgb >> 8) & 0xFF;
          b += top->Rgb & 0xFF;
        }
      }
      // A pixel no layer touches keeps the zero the vector was filled with, which is fully
      // transparent.
      if (covered == 0)
        continue;
      const auto channel = [&](double sum) { return static_cast<std::uint32_t>(std::lround(sum / covered)); };
      // Coverage becomes alpha: 8 of 16 samples gives 8 * 255 / 16 = 127 after integer division.
      const auto alpha = static_cast<std::uint32_t>(covered * 255 / (Samples * Samples));
      image.argb[static_cast<std::size_t>(py) * Size + px] =
          (alpha << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
    }
  }
  std::vector<IconImage> images;
  images.push_back(std::move(image));
  // Made once and kept for every later box.
  return CreateSharedIcon(std::move(images));
}

}  // namespace

HICON MessageBoxIcon(MessageBoxModel::Icon kind) {
  static std::array<HICON, 5> made;
  // tried is kept apart from made, so a kind whose Make returned null, such as None, is not
  // rebuilt on every call.
  static std::array<bool, 5> tried{};
  const auto index = static_cast<std::size_t>(kind);
  // A kind outside the arrays gets a null icon instead of an out-of-range index.
  if (index >= made.size())
    return HICON();
  if (!tried[index]) {
    tried[index] = true;
    made[index] = Make(kind);
  }
  return made[index];
}
