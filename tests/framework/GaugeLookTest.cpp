/*
 * Checks the gauge in three layers: the pure arithmetic (a position's percentage of a range, a
 * bar's filled length), the TGaugeRange holder that clamps progress and guards its two ends, and
 * DrawGaugeLook, whose output is read back from an in-memory 24-bit bitmap. Surface owns a memory
 * DC with a bitmap selected into it and undoes both when destroyed. ExpectedBar rebuilds a plain
 * bar pixel by pixel from the same arithmetic, so the drawing test compares whole images rather
 * than sampled points.
 */
#include "framework/controls/GaugeLook.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/Dib.h"
#include "platform/gdi/Gdi.h"

namespace {

// The percentage is truncated, not rounded: 1 of 0..3 is 33 and 2 of 0..3 is 66. An empty range
// such as 5..5 gives 0 rather than dividing by zero.
TEST(GaugeLook, PercentageTruncatesAndSurvivesEmptyAndWideRanges) {
  struct Case {
    int min, max, progress, expected;
  };
  // The last two ranges span more than INT_MAX values, so an int subtraction of the ends would
  // overflow; the middle of INT_MIN+1..INT_MAX still comes out as 50.
  const Case cases[] = {
      {0, 100, 47, 47},
      {0, 3, 1, 33},
      {0, 3, 2, 66},
      {5, 5, 5, 0},
      {-100, 100, 0, 50},
      {0, 7, 7, 100},
      {INT_MIN + 1, INT_MAX, 0, 50},
      {INT_MIN, INT_MAX, INT_MAX, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GaugePercentage(c.min, c.max, c.progress), c.expected) << c.min << ".." << c.max << " at " << c.progress;
  }
}

// Lengths are truncated too: 33 % of 241 is 79.53, so 79. A length of zero or less fills nothing,
// and percentages are held to 0..100, so 150 % of 10 gives 10 and -20 % gives 0.
TEST(GaugeLook, FilledLengthUsesExtendedPrecisionAndNeverOverflowsTheBar) {
  struct Case {
    int length, percentage, expected;
  };
  // 29 % of 100 is 28.999... in double precision; the bar must still fill 29.
  const Case cases[] = {{241, 33, 79}, {100, 29, 29}, {100, 57, 57}, {241, 100, 241}, {240, 0, 0},
                        {0, 50, 0},    {-4, 50, 0},   {10, 150, 10}, {10, -20, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(GaugeFilledLength(c.length, c.percentage), c.expected) << c.length << " at " << c.percentage << "%";
  }
}

// A default range starts at progress 47 of 0..100. Changed reports whether the stored value moved
// after clamping, which is why -7 after -5 reports nothing.
TEST(GaugeRange, ProgressIsClampedIntoTheRange) {
  TGaugeRange range;
  EXPECT_EQ(range.Progress(), 47);
  EXPECT_TRUE(range.SetProgress(150).Changed);
  EXPECT_EQ(range.Progress(), 100);
  EXPECT_TRUE(range.SetProgress(-5).Changed);
  EXPECT_EQ(range.Progress(), 0);
  EXPECT_FALSE(range.SetProgress(-7).Changed);  // clamps to the value already stored
}

// With a maximum of 1000, 470 and 471 both truncate to 47 %, so the value changes but no repaint
// is asked for; 480 is 48 %.
TEST(GaugeRange, ChangeWithinOnePercentDoesNotAskForARepaint) {
  TGaugeRange range;
  range.SetMaxValue(1000, false);
  range.SetProgress(470);
  const auto same = range.SetProgress(471);
  EXPECT_TRUE(same.Changed);
  EXPECT_FALSE(same.PercentageChanged);
  const auto next = range.SetProgress(480);
  EXPECT_TRUE(next.Changed);
  EXPECT_TRUE(next.PercentageChanged);
}

// Outside loading, the minimum must stay below the maximum and the maximum above the minimum, and
// a refused value leaves both ends as they were. The message's lower bound for the minimum is
// INT_MIN + 1.
TEST(GaugeRange, RangeEndsRefuseToCrossOutsideLoading) {
  TGaugeRange range;
  try {
    range.SetMinValue(101, false);
    FAIL() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Value must be between -2147483647 and 99");
  }
  range.SetMinValue(10, false);
  try {
    range.SetMaxValue(9, false);
    FAIL() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Value must be between 11 and 2147483647");
  }
  EXPECT_EQ(range.MinValue(), 10);
  EXPECT_EQ(range.MaxValue(), 100);

  // A stored definition may set the ends in any order.
  TGaugeRange loading;
  // While loading, a minimum of 200 above the default maximum of 100 is accepted, and progress is
  // pulled up to the new minimum.
  EXPECT_TRUE(loading.SetMinValue(200, true));
  EXPECT_TRUE(loading.SetMaxValue(300, true));
  EXPECT_EQ(loading.MinValue(), 200);
  EXPECT_EQ(loading.Progress(), 200);
}

// Moving an end past the current progress drags the progress with it: 47 rises to 60 with the
// minimum, and 80 falls to 70 with the maximum.
TEST(GaugeRange, ProgressFollowsARangeEndThatPassesIt) {
  TGaugeRange range;
  range.SetMinValue(60, false);
  EXPECT_EQ(range.Progress(), 60);
  range.SetMaxValue(80, false);
  range.SetProgress(80);
  range.SetMaxValue(70, false);
  EXPECT_EQ(range.Progress(), 70);
  EXPECT_EQ(range.Percentage(), 100);
  range.SetMaxValue(60, false);  // an empty range is allowed and shows 0 %
  EXPECT_EQ(range.Percentage(), 0);
}

// A 24-bit memory surface to paint the look on.
class Surface {
 public:
  // The DC is compatible with the screen (null), and the previously selected object is kept so the
  // bitmap can be deselected before it is deleted.
  Surface(int w, int h) : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(w, h, 1, 24, nullptr)) {
    old_ = SelectObject(dc_, static_cast<HGDIOBJ>(bitmap_));
  }
  // Deselect, then delete the bitmap, then the DC.
  ~Surface() {
    SelectObject(dc_, old_);
    DeleteObject(static_cast<HGDIOBJ>(bitmap_));
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  const Dib& Pixels() const { return *GetBitmapDib(bitmap_); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// Navy on yellow, with no text, keeps filled, empty and black rim pixels all distinct from one
// another.
TGaugeLook BarLook(TGaugeKind kind, int percentage) {
  TGaugeLook look;
  look.Width = 40;
  look.Height = 20;
  look.Kind = kind;
  look.ShowText = false;
  look.ForeColor = clNavy;
  look.BackColor = clYellow;
  look.Percentage = percentage;
  return look;
}

// What each pixel of a plain bar should be, from its rectangles.
Dib ExpectedBar(const TGaugeLook& look) {
  // The rim is one pixel wide, so r is the interior. w1 and h1 are one more than r's width and
  // height (39 and 19 for a 40 by 20 bar). Horizontally, 33 % gives GaugeFilledLength(39, 33) =
  // 12, so columns 1 to 11 are navy.
  Dib expected(look.Width, look.Height);
  const RECT r{1, 1, look.Width - 1, look.Height - 1};
  const int w1 = r.right - r.left + 1;
  const int h1 = r.bottom - r.top + 1;
  RECT filled{};
  if (look.Kind == gkHorizontalBar) {
    filled = {r.left, r.top, GaugeFilledLength(w1, look.Percentage), h1};
  } else {
    // Vertically the fill rises from the bottom. At 50 %, h = 9 and rows 10 to 18 are navy. At 100
    // %, h = 19 is capped to 18, so the top is row 1 and never the rim.
    int h = GaugeFilledLength(h1, look.Percentage);
    h = h >= h1 ? h1 - 1 : h;
    filled = {r.left, h1 - h, w1, h1};
  }
  for (int y = 0; y < look.Height; ++y) {
    for (int x = 0; x < look.Width; ++x) {
      const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      const bool full = inside && x >= filled.left && x < filled.right && y >= filled.top && y < filled.bottom;
      expected.SetPixelColor(x, y, !inside ? 0 : full ? ColorToRGB(look.ForeColor) : ColorToRGB(look.BackColor));
    }
  }
  return expected;
}

// Each look gets its own fresh surface and is compared as a whole image.
TEST(GaugeLook, BarsFillTheirShareInsideABlackRim) {
  const TGaugeLook looks[] = {BarLook(gkHorizontalBar, 0), BarLook(gkHorizontalBar, 33), BarLook(gkHorizontalBar, 100),
                              BarLook(gkVerticalBar, 50),  BarLook(gkVerticalBar, 100),  BarLook(gkVerticalBar, 0)};
  for (const TGaugeLook& look : looks) {
    Surface surface(look.Width, look.Height);
    DrawGaugeLook(surface.Dc(), 0, 0, look);
    EXPECT_TRUE(surface.Pixels().SamePixels(ExpectedBar(look))) << look.Kind << " at " << look.Percentage;
  }
}

// The same look is drawn twice, without and with text, so any pixel that differs was made by the
// text.
TEST(GaugeLook, TextIsLaidOverTheFigureByExclusiveOr) {
  TGaugeLook look = BarLook(gkHorizontalBar, 50);
  look.Width = 120;
  look.Height = 30;
  look.ForeColor = clBlack;
  look.BackColor = clWhite;
  look.Font.lfHeight = -11;
  look.Font.lfFaceName = "MS Sans Serif";
  Surface plain(look.Width, look.Height);
  DrawGaugeLook(plain.Dc(), 0, 0, look);
  look.ShowText = true;
  Surface text(look.Width, look.Height);
  DrawGaugeLook(text.Dc(), 0, 0, look);

  // White text inverts what it covers: every changed pixel is the plain one
  // with the same value flipped in all three channels, and the text reaches
  // both the black bar and the white rest.
  int overBar = 0;
  int overBack = 0;
  for (int y = 0; y < look.Height; ++y) {
    for (int x = 0; x < look.Width; ++x) {
      const std::uint32_t before = plain.Pixels().PixelColor(x, y);
      const std::uint32_t after = text.Pixels().PixelColor(x, y);
      if (before == after) {
        continue;
      }
      // XOR of before and after gives the flipped bits. Equal bytes in all three channels means
      // the pixel was inverted uniformly.
      const std::uint32_t flipped = before ^ after;
      ASSERT_EQ(flipped & 0xFF, (flipped >> 8) & 0xFF) << x << "," << y;
      ASSERT_EQ(flipped & 0xFF, (flipped >> 16) & 0xFF) << x << "," << y;
      // The text never reaches the rim.
      ASSERT_TRUE(x >= 1 && x < look.Width - 1 && y >= 1 && y < look.Height - 1);
      (before == 0 ? overBar : overBack)++;
    }
  }
  // At 50 % the caption straddles the fill edge, so both the black and the white side must be
  // touched.
  EXPECT_GT(overBar, 10);
  EXPECT_GT(overBack, 10);
}

// At 25 % only the quadrant clockwise from the top is red. Point (1, 1) lies inside the rim but
// outside the ellipse, so it keeps the background colour.
TEST(GaugeLook, PieFillsItsShareFromTheTop) {
  TGaugeLook look = BarLook(gkPie, 25);
  look.Width = 41;
  look.Height = 41;
  look.BackColor = clWhite;
  look.ForeColor = clRed;
  Surface surface(look.Width, look.Height);
  DrawGaugeLook(surface.Dc(), 0, 0, look);
  const Dib& p = surface.Pixels();
  // A quarter: the upper right quadrant is filled, the other three are not.
  EXPECT_EQ(p.PixelColor(28, 12), ColorToRGB(clRed));
  EXPECT_EQ(p.PixelColor(12, 12), ColorToRGB(clWhite));
  EXPECT_EQ(p.PixelColor(12, 28), ColorToRGB(clWhite));
  EXPECT_EQ(p.PixelColor(28, 28), ColorToRGB(clWhite));
  EXPECT_EQ(p.PixelColor(1, 1), ColorToRGB(clWhite));  // outside the ellipse, inside the rim
  EXPECT_EQ(p.PixelColor(0, 0), 0u);
}

// The surface is whitened first. Zero or negative sizes must then leave all 16 pixels white.
TEST(GaugeLook, DegenerateSizesPaintNothing) {
  Surface surface(4, 4);
  const RECT all{0, 0, 4, 4};
  FillRect(surface.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  TGaugeLook look = BarLook(gkHorizontalBar, 50);
  for (const auto& [w, h] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-3, -3}}) {
    look.Width = w;
    look.Height = h;
    DrawGaugeLook(surface.Dc(), 0, 0, look);
  }
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      ASSERT_EQ(surface.Pixels().PixelColor(x, y), 0xFFFFFFu);
    }
  }
}

}  // namespace
