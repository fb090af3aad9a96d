#include "platform/text/TextMask.h"

#include <algorithm>
#include <utility>

namespace {

RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// Calls span(y, x0, x1) for every row of `area` with the merged horizontal
// spans of the clip rectangles on that row, so overlapping rectangles never
// visit a pixel twice.
template <typename SpanFn>
void ForEachClippedSpan(const RECT& area, const std::vector<RECT>& clip, SpanFn span) {
  std::vector<RECT> parts = IntersectClip(clip, area);
  if (parts.empty()) {
    return;
  }
  int top = parts.front().top;
  int bottom = parts.front().bottom;
  for (const RECT& r : parts) {
    top = std::min(top, r.top);
    bottom = std::max(bottom, r.bottom);
  }
  std::vector<std::pair<int, int>> spans;
  for (int y = top; y < bottom; ++y) {
    spans.clear();
    for (const RECT& r : parts) {
      if (y >= r.top && y < r.bottom) {
        spans.emplace_back(r.left, r.right);
      }
    }
    if (spans.empty()) {
      continue;
    }
    std::sort(spans.begin(), spans.end());
    int start = spans.front().first;
    int end = spans.front().second;
    for (std::size_t i = 1; i < spans.size(); ++i) {
      if (spans[i].first <= end) {
        end = std::max(end, spans[i].second);
      } else {
        span(y, start, end);
        start = spans[i].first;
        end = spans[i].second;
      }
    }
    span(y, start, end);
  }
}

inline std::uint8_t Mix(std::uint8_t dst, std::uint8_t src, unsigned alpha) {
  // Rounded dst + (src - dst) * alpha / 255, exact for alpha 0 and 255.
  const int d = dst;
  const int v = d * 255 + (static_cast<int>(src) - d) * static_cast<int>(alpha);
  return static_cast<std::uint8_t>((v + 127) / 255);
}

}  // namespace

std::vector<RECT> IntersectClip(const std::vector<RECT>& clip, const RECT& bounds) {
  std::vector<RECT> result;
  result.reserve(clip.size());
  for (const RECT& r : clip) {
    const RECT part = Intersect(r, bounds);
    if (!IsRectEmpty(part)) {
      result.push_back(part);
    }
  }
  return result;
}

TextMask RotateTextMask(const TextMask& mask, int quarterTurns) {
  const int q = ((quarterTurns % 4) + 4) % 4;
  if (q == 0 || mask.Empty()) {
    return mask;
  }
  TextMask out;
  const int l = mask.Left;
  const int t = mask.Top;
  const int w = mask.Width;
  const int h = mask.Height;
  if (q == 2) {
    out.Left = -(l + w);
    out.Top = -(t + h);
    out.Width = w;
    out.Height = h;
  } else {
    out.Width = h;
    out.Height = w;
    out.Left = q == 1 ? t : -(t + h);
    out.Top = q == 1 ? -(l + w) : l;
  }
  out.Alpha.resize(static_cast<std::size_t>(out.Width) * out.Height);
  for (int y = 0; y < out.Height; ++y) {
    for (int x = 0; x < out.Width; ++x) {
      const int xs = out.Left + x;
      const int ys = out.Top + y;
      int u = 0;
      int v = 0;
      if (q == 1) {
        u = -ys - 1;
        v = xs;
      } else if (q == 2) {
        u = -xs - 1;
        v = -ys - 1;
      } else {
        u = ys;
        v = -xs - 1;
      }
      out.Alpha[static_cast<std::size_t>(y) * out.Width + x] = mask.At(u - l, v - t);
    }
  }
  return out;
}

void BlendTextMask(Dib& surface, const TextMask& mask, int dx, int dy, COLORREF color, const std::vector<RECT>& clip) {
  if (mask.Empty() || surface.Empty()) {
    return;
  }
  const int left = mask.Left + dx;
  const int top = mask.Top + dy;
  const RECT area =
      Intersect(RECT{left, top, left + mask.Width, top + mask.Height}, RECT{0, 0, surface.Width(), surface.Height()});
  if (IsRectEmpty(area)) {
    return;
  }
  const std::uint8_t b = GetBValue(color);
  const std::uint8_t g = GetGValue(color);
  const std::uint8_t r = GetRValue(color);
  const int bpp = surface.BytesPerPixel();
  ForEachClippedSpan(area, clip, [&](int y, int x0, int x1) {
    std::uint8_t* row = surface.ScanLine(y);
    const std::uint8_t* alpha = mask.Alpha.data() + static_cast<std::size_t>(y - top) * mask.Width;
    for (int x = x0; x < x1; ++x) {
      const unsigned a = alpha[x - left];
      if (a == 0) {
        continue;
      }
      std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * bpp;
      p[0] = Mix(p[0], b, a);
      p[1] = Mix(p[1], g, a);
      p[2] = Mix(p[2], r, a);
    }
  });
}

void FillClipped(Dib& surface, const RECT& rect, COLORREF color, const std::vector<RECT>& clip) {
  if (surface.Empty()) {
    return;
  }
  const RECT area = Intersect(rect, RECT{0, 0, surface.Width(), surface.Height()});
  if (IsRectEmpty(area)) {
    return;
  }
  const int bpp = surface.BytesPerPixel();
  ForEachClippedSpan(area, clip, [&](int y, int x0, int x1) {
    std::uint8_t* row = surface.ScanLine(y);
    for (int x = x0; x < x1; ++x) {
      std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * bpp;
      p[0] = GetBValue(color);
      p[1] = GetGValue(color);
      p[2] = GetRValue(color);
    }
  });
}
