/*
 * Draws the plain gauge picture with GDI and holds the range arithmetic behind it. DrawGaugeLook
 * starts from a black scratch image. It XOR-copies onto it a figure drawn on a second surface,
 * then white percentage text drawn the same way, and finally copies the result to the target DC.
 * GaugePercentage and GaugeFilledLength turn progress into whole percent and bar pixels.
 * TGaugeRange keeps min, max and progress consistent and reports which changes need a repaint.
 */
#include "framework/controls/GaugeLook.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "platform/Geometry.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/DcText.h"

namespace {

// The bounds arrive as long long so that max-1 or min+1 cannot overflow int at the extremes.
std::string RangeError(long long low, long long high) {
  return "Value must be between " + std::to_string(low) + " and " + std::to_string(high);
}

// A memory DC holding a fresh 24-bit bitmap, black, freed with the object.
class ScratchSurface {
 public:
  // The old object is kept so the destructor can select it back before deleting the bitmap. The
  // black fill matters because black is the identity for SRCINVERT: XOR-copying an untouched
  // surface leaves the image unchanged.
  ScratchSurface(int width, int height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateBitmap(width, height, 1, 24, nullptr);
    old_ = SelectObject(dc_, static_cast<HGDIOBJ>(bitmap_));
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  ~ScratchSurface() {
    SelectObject(dc_, old_);
    DeleteObject(static_cast<HGDIOBJ>(bitmap_));
    DeleteDC(dc_);
  }
  ScratchSurface(const ScratchSurface&) = delete;
  ScratchSurface& operator=(const ScratchSurface&) = delete;

  HDC Dc() const { return dc_; }

 private:
  HDC dc_{};
  HBITMAP bitmap_{};
  HGDIOBJ old_{};
};

void Fill(HDC dc, const RECT& rect, COLORREF color) {
  if (IsRectEmpty(rect)) {
    return;
  }
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(static_cast<HGDIOBJ>(brush));
}

// Selects a pen and a brush for the duration of one figure.
class ShapeTools {
 public:
  // With ownBrush true the destructor deletes the brush, so stock brushes must be passed with
  // false.
  ShapeTools(HDC dc, COLORREF penColor, HBRUSH brush, bool ownBrush) : dc_(dc), brush_(brush), ownBrush_(ownBrush) {
    pen_ = CreatePen(PS_SOLID, 1, penColor);
    oldPen_ = SelectObject(dc_, static_cast<HGDIOBJ>(pen_));
    oldBrush_ = SelectObject(dc_, static_cast<HGDIOBJ>(brush_));
  }
  // The previous pen and brush are selected back before deleting, because GDI objects are not
  // deleted while still selected into a DC.
  ~ShapeTools() {
    SelectObject(dc_, oldPen_);
    SelectObject(dc_, oldBrush_);
    DeleteObject(static_cast<HGDIOBJ>(pen_));
    if (ownBrush_) {
      DeleteObject(static_cast<HGDIOBJ>(brush_));
    }
  }
  ShapeTools(const ShapeTools&) = delete;
  ShapeTools& operator=(const ShapeTools&) = delete;

 private:
  HDC dc_;
  HPEN pen_{};
  HBRUSH brush_;
  bool ownBrush_;
  HGDIOBJ oldPen_{};
  HGDIOBJ oldBrush_{};
};

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// The angle starts at the top (pi/2) and grows by 2 pi per 100 percent. At 25 percent the angle is
// pi, so the start point is (right, middle). Pie runs counterclockwise from there to the top
// centre and fills the top-right quarter.
void DrawGaugePie(HDC dc, const RECT& r, const TGaugeLook& look, COLORREF fore, COLORREF back) {
  {
    ShapeTools tools(dc, fore, CreateSolidBrush(back), true);
    Ellipse(dc, r.left, r.top, r.right, r.bottom);
  }
  // At zero percent the start point would equal the end point, and Pie would then fill the whole
  // ellipse.
  if (look.Percentage <= 0) {
    return;
  }
  const int halfW = RectWidth(r) / 2;
  const int halfH = RectHeight(r) / 2;
  const double angle = (look.Percentage / 50.0 + 0.5) * std::numbers::pi;
  const int x = r.left + RoundHalfEven((1 - std::cos(angle)) * halfW);
  const int y = r.top + RoundHalfEven((1 - std::sin(angle)) * halfH);
  ShapeTools tools(dc, fore, CreateSolidBrush(fore), true);
  Pie(dc, r.left, r.top, r.right, r.bottom, x, y, r.left + halfW, r.top);
}

void DrawGaugeNeedle(HDC dc, const RECT& r, const TGaugeLook& look, COLORREF fore) {
  // The dial is the upper half of an ellipse standing on the bottom edge.
  const int dialBottom = r.top + 2 * RectHeight(r);
  {
    ShapeTools tools(dc, fore, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), false);
    // Running from the right end to the left end along r.bottom traces the upper arc. NULL_BRUSH
    // leaves it unfilled.
    Pie(dc, r.left, r.top, r.right, dialBottom, r.right, r.bottom, r.left, r.bottom);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.right, r.bottom - 1);
  }
  if (look.Percentage <= 0) {
    return;
  }
  // The angle spans a half turn. At 50 percent it is pi/2, so the tip lands at (half, 0), straight
  // up. The position is taken from look.Width, not from r.
  const double angle = look.Percentage / 100.0 * std::numbers::pi;
  const int half = look.Width / 2;
  ShapeTools tools(dc, fore, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), false);
  MoveToEx(dc, half, r.bottom - 1, nullptr);
  LineTo(dc, RoundHalfEven((1 - std::cos(angle)) * half), RoundHalfEven((1 - std::sin(angle)) * (r.bottom - 1)));
}

// An empty range returns 0 instead of dividing by zero. Doubles keep max-min from overflowing int.
// For example, range 0..1000 with progress 471 gives 47.
int GaugePercentage(int minValue, int maxValue, int progress) {
  if (maxValue == minValue) {
    return 0;
  }
  const double share = (static_cast<double>(progress) - minValue) * 100.0 / (static_cast<double>(maxValue) - minValue);
  return static_cast<int>(std::trunc(share));
}

int GaugeFilledLength(int length, int percentage) {
  if (length <= 0) {
    return 0;
  }
  // The result is clamped to 0..length, so negative or above-100 percentages still give a drawable
  // length.
  const long double filled = static_cast<long double>(length) * (static_cast<long double>(percentage) * 0.01L);
  const long double truncated = std::trunc(filled);
  if (truncated <= 0) {
    return 0;
  }
  return truncated >= length ? length : static_cast<int>(truncated);
}

// A true result covers a Progress that was pulled along. The caller only repaints and does not
// fire OnChange.
bool TGaugeRange::SetMinValue(int value, bool loading) {
  if (value == min_) {
    return false;
  }
  if (value > max_ && !loading) {
    throw EInvalidOperation(RangeError(-2147483647LL, static_cast<long long>(max_) - 1));
  }
  min_ = value;
  if (progress_ < min_) {
    progress_ = min_;
  }
  return true;
}

bool TGaugeRange::SetMaxValue(int value, bool loading) {
  if (value == max_) {
    return false;
  }
  if (value < min_ && !loading) {
    throw EInvalidOperation(RangeError(static_cast<long long>(min_) + 1, 2147483647LL));
  }
  max_ = value;
  if (progress_ > max_) {
    progress_ = max_;
  }
  return true;
}

// Because max is applied first and min second, a crossed range gives min. With min 50 and max 10,
// the value 30 becomes 10 and then 50.
TGaugeRange::ProgressChange TGaugeRange::SetProgress(int value) {
  // While a definition is read the range may be crossed; the lower end wins.
  int v = value;
  if (v > max_) {
    v = max_;
  }
  if (v < min_) {
    v = min_;
  }
  ProgressChange change;
  if (v == progress_) {
    return change;
  }
  // Percentage is taken before and after the store, so a progress step inside the same whole
  // percent skips the repaint.
  const int before = Percentage();
  progress_ = v;
  change.Changed = true;
  change.PercentageChanged = Percentage() != before;
  return change;
}

void DrawGaugeLook(HDC dc, int x, int y, const TGaugeLook& look) {
  if (look.Width < 1 || look.Height < 1) {
    return;
  }
  const COLORREF fore = ColorToRGB(look.ForeColor);
  const COLORREF back = ColorToRGB(look.BackColor);
  // With a single border the figure shrinks by one pixel on each side. That ring is never drawn
  // into the overlay, so it stays black and forms the border.
  RECT r{0, 0, look.Width, look.Height};
  if (look.SingleBorder) {
    r = {1, 1, look.Width - 1, look.Height - 1};
  }

  ScratchSurface image(look.Width, look.Height);
  {
    ScratchSurface overlay(look.Width, look.Height);
    HDC o = overlay.Dc();
    const int w1 = r.right - r.left + 1;
    const int h1 = r.bottom - r.top + 1;
    switch (look.Kind) {
      case gkText:
        Fill(o, r, back);
        break;
      case gkHorizontalBar: {
        Fill(o, r, back);
        const int w = GaugeFilledLength(w1, look.Percentage);
        if (w > 0) {
          Fill(o, RECT{r.left, r.top, w, h1}, fore);
        }
        break;
      }
      case gkVerticalBar: {
        Fill(o, r, back);
        int h = GaugeFilledLength(h1, look.Percentage);
        // The cap keeps the bar's top at y=1 or lower. For example, h1 119 at 100 percent gives h
        // 118 and a top of 1.
        if (h >= h1) {
          h = h1 - 1;
        }
        Fill(o, RECT{r.left, h1 - h, w1, h1}, fore);
        break;
      }
      case gkPie:
        Fill(o, r, back);
        DrawGaugePie(o, r, look, fore, back);
        break;
      case gkNeedle:
        Fill(o, r, back);
        DrawGaugeNeedle(o, r, look, fore);
        break;
    }
    // XOR onto the black image copies the figure unchanged.
    BitBlt(image.Dc(), 0, 0, look.Width, look.Height, o, 0, 0, SRCINVERT);
  }

  if (look.ShowText) {
    ScratchSurface overlay(look.Width, look.Height);
    HDC o = overlay.Dc();
    // White text XORed over the image inverts every pixel it covers, both over the background and
    // over the bar, so it stays readable on either.
    HFONT font = CreateFontIndirect(look.Font);
    const HGDIOBJ oldFont = SelectObject(o, static_cast<HGDIOBJ>(font));
    SetBkMode(o, TRANSPARENT);
    SetTextColor(o, RGB(255, 255, 255));
    RECT textRect = r;
    DrawText(o, std::to_string(look.Percentage) + "%", &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(o, oldFont);
    DeleteObject(static_cast<HGDIOBJ>(font));
    BitBlt(image.Dc(), 0, 0, look.Width, look.Height, o, 0, 0, SRCINVERT);
  }

  // Only the finished image reaches dc, in a single copy.
  BitBlt(dc, x, y, look.Width, look.Height, image.Dc(), 0, 0, SRCCOPY);
}
