#include "skin/render/PaintGradient.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/Dib.h"
#include "platform/gdi/TriangleGradient.h"
#include "skin/render/PixelMath.h"

namespace {

// Steps a colour from one stage colour to the other over span steps, rounding
// each channel to nearest (ties to even) when read.
class ColourRamp {
 public:
  ColourRamp(TColor from, TColor to, int span) {
    const COLORREF a = ColorToRGB(from);
    const COLORREF b = ColorToRGB(to);
    const std::array<int, 3> start = {GetBValue(a), GetGValue(a), GetRValue(a)};
    const std::array<int, 3> end = {GetBValue(b), GetGValue(b), GetRValue(b)};
    for (int ch = 0; ch < 3; ++ch) {
      value_[ch] = start[ch];
      step_[ch] = static_cast<double>(end[ch] - start[ch]) / span;
    }
  }

  void Write(std::uint8_t* pixel) const {
    for (int ch = 0; ch < 3; ++ch) {
      pixel[ch] = ClampByte(RoundHalfEven(value_[ch]));
    }
  }

  void Advance() {
    for (int ch = 0; ch < 3; ++ch) {
      value_[ch] += step_[ch];
    }
  }

 private:
  std::array<double, 3> value_{};
  std::array<double, 3> step_{};
};

// Fills pixels [left, right) of a row with the colour of the pixel at left.
void RepeatPixel(std::uint8_t* row, int left, int right) {
  std::uint8_t* start = row + left * 3;
  const std::size_t total = static_cast<std::size_t>(right - left) * 3;
  std::size_t done = 3;
  while (done < total) {
    const std::size_t chunk = std::min(done, total - done);
    std::memcpy(start + done, start, chunk);
    done += chunk;
  }
}

void PaintVertical(Dib& bmp, const RECT& r, const TsGradArray& stages) {
  const int height = r.bottom - r.top;
  const int lastRow = r.bottom - 1;
  int y1 = r.top;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const int y0 = y1;
    y1 = y0 + (height * stages[i].Percent) / 100;
    y1 = (i + 1 == stages.size()) ? lastRow : std::min(y1, lastRow);
    const int span = y1 - y0;
    if (span < 1) {
      continue;
    }
    ColourRamp ramp(stages[i].Color1, stages[i].Color2, span);
    for (int y = y0; y <= y1; ++y) {
      std::uint8_t* row = bmp.ScanLine(y);
      ramp.Write(row + r.left * 3);
      RepeatPixel(row, r.left, r.right);
      ramp.Advance();
    }
  }
}

// Every row of a horizontal gradient is the same, so one row is laid out and
// the pixels its stages painted are copied to the others. A rect one pixel
// wide has no stage wide enough to paint, and stays as it was.
void PaintHorizontal(Dib& bmp, const RECT& r, const TsGradArray& stages) {
  const double step = (r.right - r.left) / 100.0;
  const int lastColumn = r.right - 1;
  std::uint8_t* first = bmp.ScanLine(r.top);
  int paintedFrom = r.right;
  int paintedTo = r.left - 1;
  int x1 = r.left;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const int x0 = x1;
    x1 = RoundHalfEven(stages[i].Percent * step + x0);
    x1 = (i + 1 == stages.size()) ? lastColumn : std::min(x1, lastColumn);
    const int span = x1 - x0;
    if (span <= 0) {
      continue;
    }
    ColourRamp ramp(stages[i].Color1, stages[i].Color2, span);
    for (int x = x0; x <= x1; ++x) {
      ramp.Write(first + x * 3);
      ramp.Advance();
    }
    paintedFrom = std::min(paintedFrom, x0);
    paintedTo = std::max(paintedTo, x1);
  }
  if (paintedTo < paintedFrom) {
    return;
  }
  const std::size_t bytes = static_cast<std::size_t>(paintedTo - paintedFrom + 1) * 3;
  for (int y = r.top + 1; y < r.bottom; ++y) {
    std::memcpy(bmp.ScanLine(y) + paintedFrom * 3, first + paintedFrom * 3, bytes);
  }
}

TRIVERTEX Corner(int x, int y, TColor colour) {
  const COLORREF rgb = ColorToRGB(colour);
  return {x,
          y,
          static_cast<COLOR16>(GetRValue(rgb) << 8),
          static_cast<COLOR16>(GetGValue(rgb) << 8),
          static_cast<COLOR16>(GetBValue(rgb) << 8),
          0};
}

void PaintFourCorners(Dib& bmp, const RECT& r, const TsGradArray& stages) {
  // A corner whose stage is missing repeats the colour of the corner before it.
  std::array<TColor, 5> colour{};
  for (std::size_t i = 0; i < colour.size(); ++i) {
    colour[i] = i < stages.size() ? stages[i].Color1 : (i > 0 ? colour[i - 1] : clBlack);
  }
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  const std::array<TRIVERTEX, 5> vertices = {
      Corner(r.left, r.top, colour[0]),    Corner(r.left + w / 2, r.top + h / 2, colour[1]),
      Corner(r.right, r.top, colour[2]),   Corner(r.right, r.bottom, colour[3]),
      Corner(r.left, r.bottom, colour[4]),
  };
  const std::array<GRADIENT_TRIANGLE, 4> triangles = {{{0, 1, 2}, {1, 2, 3}, {0, 1, 4}, {4, 1, 3}}};
  FillGradientTriangles(bmp, vertices.data(), vertices.size(), triangles.data(), triangles.size(),
                        {0, 0, bmp.Width(), bmp.Height()});
}

}  // namespace

void PaintGradient(Dib& bmp, RECT rect, const TsGradArray& array) {
  if (array.empty() || bmp.BitsPerPixel() != 24) {
    return;
  }
  rect.right = std::min(rect.right, bmp.Width());
  rect.bottom = std::min(rect.bottom, bmp.Height());
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  if (IsRectEmpty(rect)) {
    return;
  }
  switch (array.front().Mode) {
    case 0:
      PaintVertical(bmp, rect, array);
      break;
    case 1:
      PaintHorizontal(bmp, rect, array);
      break;
    case 2:
      PaintFourCorners(bmp, rect, array);
      break;
    default:
      break;
  }
}
