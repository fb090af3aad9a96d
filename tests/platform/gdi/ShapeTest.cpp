/*
 * Draws shapes with the GDI calls on small in-memory canvases and checks every resulting pixel,
 * either against geometric bounds or against hand-drawn character grids. A Tools object selects an
 * Ink pen of a chosen width and a solid Fill brush into a device context, and its destructor
 * restores the previous objects. Most tests therefore draw inside an inner block and read pixels
 * only after it closes. Dx, Dy, EllipseValue and NearestValue place pixels relative to a box
 * centre and evaluate the normalised ellipse equation. The randomised Ellipse and Pie tests use
 * them to bound which pixels may or must be painted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "platform/SysColors.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Gdi.h"

using gdi_test::Canvas;

namespace {

// Canvases start in Paper, so any other colour counts as painted; the three colours differ, which
// lets pen, brush and background pixels be told apart.
constexpr COLORREF Paper = RGB(255, 255, 255);
constexpr COLORREF Ink = RGB(200, 0, 0);
constexpr COLORREF Fill = RGB(0, 0, 200);

// The destructor reselects the saved objects before deleting its own, because DeleteObject does
// not delete a pen or brush still selected into a DC.
struct Tools {
  Tools(HDC dc, int penWidth) : dc_(dc) {
    pen_ = CreatePen(PS_SOLID, penWidth, Ink);
    brush_ = CreateSolidBrush(Fill);
    oldPen_ = SelectObject(dc, pen_);
    oldBrush_ = SelectObject(dc, brush_);
  }
  ~Tools() {
    SelectObject(dc_, oldPen_);
    SelectObject(dc_, oldBrush_);
    DeleteObject(pen_);
    DeleteObject(brush_);
  }
  HDC dc_;
  HPEN pen_;
  HBRUSH brush_;
  HGDIOBJ oldPen_;
  HGDIOBJ oldBrush_;
};

// Centre of pixel (x, y) relative to the box centre, in pixels.
double Dx(const RECT& b, int x) { return x + 0.5 - (b.left + b.right) / 2.0; }
// For a box from 4 to 9 the centre is 6.5, so column or row 6 gives 0.0 and 4 gives -2.0.
double Dy(const RECT& b, int y) { return y + 0.5 - (b.top + b.bottom) / 2.0; }

// Semi-axes are half the box size; for a 10x10 box a pixel with Dx 3.5 on the centre row gives
// (3.5/5)^2 = 0.49, inside.
double EllipseValue(const RECT& b, int x, int y) {
  const double a = RectWidth(b) / 2.0;
  const double c = RectHeight(b) / 2.0;
  return (Dx(b, x) / a) * (Dx(b, x) / a) + (Dy(b, y) / c) * (Dy(b, y) / c);
}

// The same for the point of the pixel's square nearest the centre: above 1
// means the square does not meet the ellipse at all.
double NearestValue(const RECT& b, int x, int y) {
  const double a = RectWidth(b) / 2.0;
  const double c = RectHeight(b) / 2.0;
  // Half a pixel is taken off each offset to reach the square's nearest edge, clamped at zero, so
  // Dx -2.0 becomes 1.5 and the centre row contributes nothing.
  const double dx = std::max(0.0, std::abs(Dx(b, x)) - 0.5);
  const double dy = std::max(0.0, std::abs(Dy(b, y)) - 0.5);
  return (dx / a) * (dx / a) + (dy / c) * (dy / c);
}

// Counter-clockwise angle (y up) from direction 1 to direction 2, in [0, 2 pi).
double Ccw(double x1, double y1, double x2, double y2) {
  // y is negated because rows grow downward; e.g. from (1,0) to (0,-1), screen up, gives pi/2, and
  // equal directions give 0.
  double a = std::atan2(-y2, x2) - std::atan2(-y1, x1);
  while (a < 0) {
    a += 2 * std::numbers::pi;
  }
  return a;
}

}  // namespace

// Fence images: every painted pixel lies in the ellipse's box and has its
// centre inside the ellipse; the shape touches all four sides, is
// symmetric, and its outline is drawn in the pen over a brush interior.
TEST(Shapes, EllipseStaysInsideItsFence) {
  // A fixed seed makes the 120 random sizes the same on every run.
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> size(1, 60);
  for (int round = 0; round < 120; ++round) {
    const int w = size(rng);
    const int h = size(rng);
    const int penWidth = 1 + round % 3;
    // A four-pixel paper margin around the box exposes stray pixels and keeps the pen-width probes
    // below, which reach at most 3 pixels, on the canvas.
    Canvas c(w + 8, h + 8, 24, false, Paper);
    const RECT box{4, 4, 4 + w, 4 + h};
    {
      // Scoped so the pen and brush are released before the pixels are read.
      Tools t(c.Dc(), penWidth);
      ASSERT_TRUE(Ellipse(c.Dc(), box.left, box.top, box.right, box.bottom));
    }
    const Dib& p = c.Pixels();
    bool touches[4] = {false, false, false, false};
    for (int y = 0; y < p.Height(); ++y) {
      for (int x = 0; x < p.Width(); ++x) {
        const COLORREF v = p.PixelColor(x, y);
        if (v == Paper) {
          continue;
        }
        ASSERT_TRUE(x >= box.left && x < box.right && y >= box.top && y < box.bottom)
            << "outside the box at " << x << "," << y;
        // Only the pixel's square has to meet the ellipse, so boundary pixels whose centre falls
        // just outside still pass.
        ASSERT_LT(NearestValue(box, x, y), 1.0) << w << "x" << h << " at " << x << "," << y;
        // Mirror images about the box centre are painted alike.
        ASSERT_EQ(v, p.PixelColor(box.left + box.right - 1 - x, y));
        ASSERT_EQ(v, p.PixelColor(x, box.top + box.bottom - 1 - y));
        // Records whether painted pixels reach the left, right, top and bottom edge lines of the
        // box.
        touches[0] |= x == box.left;
        touches[1] |= x == box.right - 1;
        touches[2] |= y == box.top;
        touches[3] |= y == box.bottom - 1;
        if (v == Fill) {
          // The interior lies at least a pen width from the outside.
          for (int k = 1; k <= penWidth; ++k) {
            ASSERT_NE(p.PixelColor(x - k, y), Paper);
            ASSERT_NE(p.PixelColor(x + k, y), Paper);
            ASSERT_NE(p.PixelColor(x, y - k), Paper);
            ASSERT_NE(p.PixelColor(x, y + k), Paper);
          }
        }
      }
    }
    EXPECT_TRUE(touches[0] && touches[1] && touches[2] && touches[3]) << w << "x" << h;
    // The centre pixel of a roomy ellipse is brush-coloured.
    if (w > 2 * penWidth + 2 && h > 2 * penWidth + 2) {
      EXPECT_EQ(p.PixelColor((box.left + box.right) / 2, (box.top + box.bottom) / 2), Fill);
    }
  }
}

TEST(Shapes, PieCoversItsSectorAndNothingElse) {
  std::mt19937 rng(23);
  std::uniform_int_distribution<int> size(8, 70);
  std::uniform_int_distribution<int> far(-100, 100);
  for (int round = 0; round < 120; ++round) {
    const int w = size(rng);
    const int h = size(rng);
    Canvas c(w + 8, h + 8, 24, false, Paper);
    const RECT box{4, 4, 4 + w, 4 + h};
    const POINT r1{far(rng), far(rng)};
    const POINT r2{far(rng), far(rng)};
    {
      Tools t(c.Dc(), 1);
      // The test measures the sector counter-clockwise from the r1 direction to the r2 direction;
      // r1 and r2 may lie far outside the box because only their direction from the centre counts.
      ASSERT_TRUE(Pie(c.Dc(), box.left, box.top, box.right, box.bottom, r1.x, r1.y, r2.x, r2.y));
    }
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    double sweep = Ccw(r1.x - cx, r1.y - cy, r2.x - cx, r2.y - cy);
    // Identical directions give a sweep of 0, which is taken as the whole ellipse.
    if (sweep == 0) {
      sweep = 2 * std::numbers::pi;
    }
    const Dib& p = c.Pixels();
    for (int y = 0; y < p.Height(); ++y) {
      for (int x = 0; x < p.Width(); ++x) {
        const bool painted = p.PixelColor(x, y) != Paper;
        const double dx = Dx(box, x);
        const double dy = Dy(box, y);
        const double e = EllipseValue(box, x, y);
        // Only possible when width and height are both odd; that pixel is given angle 0 so it
        // always passes the sector check.
        const bool atCentre = std::abs(dx) < 1e-9 && std::abs(dy) < 1e-9;
        const double angle = atCentre ? 0 : Ccw(r1.x - cx, r1.y - cy, dx, dy);
        if (painted) {
          ASSERT_LT(NearestValue(box, x, y), 1.0) << "outside the ellipse at " << x << "," << y;
          // Angles just below 2 pi are accepted so that pixels on the r1 ray, which may wrap
          // around, still pass.
          ASSERT_TRUE(atCentre || angle <= sweep + 1e-9 || angle >= 2 * std::numbers::pi - 1e-9)
              << "outside the sector at " << x << "," << y << " round " << round;
        } else {
          // Clearly inside both ellipse and sector: must be painted.
          const double slack = 1.5 / std::hypot(dx, dy);
          // A gap fails only well inside: ellipse value under 0.8, more than 2 pixels from the
          // centre, and more than 1.5 pixels of arc from either edge ray, e.g. 0.15 rad at
          // distance 10.
          const bool clearlyInside = e < 0.8 && std::hypot(dx, dy) > 2 && angle > slack && angle < sweep - slack;
          ASSERT_FALSE(clearlyInside) << "unpainted at " << x << "," << y << " round " << round;
        }
      }
    }
  }
}

TEST(Shapes, RectangleOutlineFillAndNullPen) {
  Canvas c(10, 8, 24, false, Paper);
  {
    Tools t(c.Dc(), 1);
    // Right and bottom are exclusive, so the outline runs from (1,1) to (5,4) as the grid shows.
    Rectangle(c.Dc(), 1, 1, 6, 5);
    // With the null pen nothing is outlined and the brush fills only columns 6-8 of rows 5-6.
    HGDIOBJ old = SelectObject(c.Dc(), GetStockObject(NULL_PEN));
    Rectangle(c.Dc(), 6, 5, 10, 8);  // fills (6,5)-(9,7) only
    // The old pen goes back before Tools deletes the Ink pen.
    SelectObject(c.Dc(), old);
  }
  const char* expected[] = {
      "..........",  //
      ".#####....",  //
      ".#ooo#....",  //
      ".#ooo#....",  //
      ".#####....",  //
      "......ooo.",  //
      "......ooo.",  //
      "..........",  //
  };
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 10; ++x) {
      const char e = expected[y][x];
      const COLORREF want = e == '#' ? Ink : e == 'o' ? Fill : Paper;
      ASSERT_EQ(c.Pixels().PixelColor(x, y), want) << x << "," << y;
    }
  }
}

TEST(Shapes, LinesLeaveOutTheirLastPixelAndMoveTheCurrentPosition) {
  Canvas c(8, 8, 24, false, Paper);
  // Tools lives to the end of the test here, so the pen stays selected while pixels are read.
  Tools t(c.Dc(), 1);
  MoveToEx(c.Dc(), 1, 1, nullptr);
  // Each LineTo paints up to but not including its end point, so the start (1,1) is painted, the
  // final (1,5) stays paper, and each corner is painted once.
  LineTo(c.Dc(), 5, 1);
  LineTo(c.Dc(), 5, 5);
  LineTo(c.Dc(), 1, 5);
  POINT pos;
  GetCurrentPositionEx(c.Dc(), &pos);
  EXPECT_EQ(pos, (POINT{1, 5}));
  const POINT diagonal[] = {{0, 7}, {3, 4}, {7, 7}};
  // Polyline also leaves out its last point: (0,7) is painted and (7,7) is not.
  Polyline(c.Dc(), diagonal, 3);
  const char* expected[] = {
      "........",  //
      ".#####..",  //
      ".....#..",  //
      ".....#..",  //
      "...#.#..",  //
      "..####..",  //
      ".#...##.",  //
      "#.......",  //
  };
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      ASSERT_EQ(c.Pixels().PixelColor(x, y), expected[y][x] == '#' ? Ink : Paper) << x << "," << y;
    }
  }
}

TEST(Shapes, InvertingDrawingsUndoThemselves) {
  Canvas c(40, 30, 32);
  c.Pixels() = Dib(40, 30, 32);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      // x*6 reaches at most 234 and y*8 at most 232, so each value stays within a byte.
      c.Pixels().SetPixelColor(x, y, RGB(x * 6, y * 8, 100));
    }
  }
  const Dib before = c.Pixels();
  HDC dc = c.Dc();
  // Every call either XORs or inverts, so a second identical pass must restore each pixel; this
  // holds only if each pixel is changed exactly once per pass, even at line crossings and under
  // the 3-pixel pen.
  auto drawAll = [&] {
    RECT r{3, 2, 33, 25};
    DrawFocusRect(dc, &r);
    RECT one{10, 10, 11, 20};  // one pixel wide: each pixel once
    DrawFocusRect(dc, &one);
    SetROP2(dc, R2_NOT);
    const POINT star[] = {{2, 2}, {35, 20}, {30, 3}, {5, 27}, {38, 28}};
    Polyline(dc, star, 5);  // the lines cross: crossings still invert once
    HGDIOBJ old = SelectObject(dc, CreatePen(PS_SOLID, 3, 0));
    MoveToEx(dc, 0, 15, nullptr);
    LineTo(dc, 39, 16);
    // SelectObject returns the temporary pen, which is deleted here.
    DeleteObject(SelectObject(dc, old));
    // Resets the mix mode so the second pass starts in the same state.
    SetROP2(dc, R2_COPYPEN);
  };
  drawAll();
  EXPECT_FALSE(c.Pixels().SamePixels(before));
  drawAll();
  EXPECT_TRUE(c.Pixels().SamePixels(before));
}

TEST(Shapes, DrawEdgeLaysOuterThenInnerLinesWithTheDarkSidesOwningTheCorners) {
  Canvas c(6, 6, 24, false, Paper);
  RECT r{1, 1, 5, 5};
  ASSERT_TRUE(DrawEdge(c.Dc(), &r, EDGE_RAISED, BF_RECT | BF_ADJUST));
  // BF_ADJUST moves each side in by the two lines drawn: {1,1,5,5} becomes {3,3,3,3}.
  EXPECT_EQ(r, (RECT{3, 3, 3, 3}));
  // L light, D dark shadow, H highlight, S shadow.
  const char* expected[] = {
      "......",  //
      ".LLLD.",  //
      ".LHSD.",  //
      ".LSSD.",  //
      ".DDDD.",  //
      "......",  //
  };
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      COLORREF want = Paper;
      switch (expected[y][x]) {
        case 'L':
          want = GetSysColor(COLOR_3DLIGHT);
          break;
        case 'D':
          want = GetSysColor(COLOR_3DDKSHADOW);
          break;
        case 'H':
          want = GetSysColor(COLOR_3DHIGHLIGHT);
          break;
        case 'S':
          want = GetSysColor(COLOR_3DSHADOW);
          break;
      }
      ASSERT_EQ(c.Pixels().PixelColor(x, y), want) << x << "," << y;
    }
  }
  RECT sunken{0, 0, 6, 6};
  DrawEdge(c.Dc(), &sunken, EDGE_SUNKEN, BF_TOP | BF_ADJUST);
  EXPECT_EQ(sunken, (RECT{0, 2, 6, 6}));
  EXPECT_EQ(c.Pixels().PixelColor(2, 0), GetSysColor(COLOR_3DSHADOW));
  // Sunken puts the shadow outside and the dark shadow inside, and the top moves down by 2.
  EXPECT_EQ(c.Pixels().PixelColor(2, 1), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_FALSE(DrawEdge(c.Dc(), &sunken, EDGE_SUNKEN, BF_DIAGONAL | BF_TOPLEFT));
}

TEST(Shapes, RectangleGradientsRunAlongTheirAxisOnly) {
  Canvas c(20, 12, 24, false, Paper);
  // Red rises from 0 to 0xFF00 while blue falls; green is 0x1000 at both ends, so only its high
  // byte, 0x10, shows.
  TRIVERTEX v[2] = {{2, 1, 0, 0x1000, 0xFF00, 0}, {18, 11, 0xFF00, 0x1000, 0, 0}};
  GRADIENT_RECT g{0, 1};
  ASSERT_TRUE(GradientFill(c.Dc(), v, 2, &g, 1, GRADIENT_FILL_RECT_H));
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 20; ++x) {
      const COLORREF p = c.Pixels().PixelColor(x, y);
      if (x < 2 || x >= 18 || y < 1 || y >= 11) {
        ASSERT_EQ(p, Paper);
        continue;
      }
      // t is taken at the pixel centre over 16 columns; x = 2 gives t = 1/32, so red is about 8.
      const double t = (x - 2 + 0.5) / 16.0;
      ASSERT_NEAR(GetRValue(p), 255 * t, 0.5 + 1e-6) << x;
      ASSERT_NEAR(GetBValue(p), 255 * (1 - t), 0.5 + 1e-6) << x;
      ASSERT_EQ(GetGValue(p), 0x10);
      ASSERT_EQ(p, c.Pixels().PixelColor(x, 1)) << "columns are uniform";
    }
  }
  GRADIENT_RECT bad{0, 5};
  EXPECT_TRUE(GradientFill(c.Dc(), v, 2, &bad, 1, GRADIENT_FILL_RECT_V));  // skipped, nothing drawn
  // 7 is not a fill mode, so the call fails.
  EXPECT_FALSE(GradientFill(c.Dc(), v, 2, &g, 1, 7));
  EXPECT_FALSE(GradientFill(c.Dc(), nullptr, 2, &g, 1, GRADIENT_FILL_RECT_V));
}

TEST(Shapes, FarAwayCoordinatesCostOnlyTheVisiblePart) {
  Canvas c(16, 16, 24, false, Paper);
  Tools t(c.Dc(), 1);
  // Lines across the whole coordinate range: the visible pixels only.
  MoveToEx(c.Dc(), -2000000000, 3, nullptr);
  // The span of 4e9 exceeds a 32-bit int, yet only the 16 visible pixels of row 3 are expected to
  // change.
  LineTo(c.Dc(), 2000000000, 3);
  MoveToEx(c.Dc(), 9, 2000000000, nullptr);
  LineTo(c.Dc(), 9, -2000000000);
  const POINT far[] = {{-1000000000, 12}, {1000000000, 12}, {1000000000, 14}, {-1000000000, 14}};
  HGDIOBJ old = SelectObject(c.Dc(), GetStockObject(NULL_PEN));
  Polygon(c.Dc(), far, 4);
  SelectObject(c.Dc(), old);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      COLORREF want = Paper;
      // The polygon is drawn last, so at column 9 rows 12 and 13 are Fill rather than Ink.
      if (y == 12 || y == 13) {
        want = Fill;
      } else if (y == 3 || x == 9) {
        want = Ink;
      }
      ASSERT_EQ(c.Pixels().PixelColor(x, y), want) << x << "," << y;
    }
  }
}

// Rectangle has its own span path; a square-cornered RoundRect goes through
// the general shape painter. Both must agree for every pen width.
TEST(Shapes, RectangleMatchesASquareCorneredRoundRect) {
  std::mt19937 rng(31);
  std::uniform_int_distribution<int> size(1, 20);
  for (int round = 0; round < 60; ++round) {
    const int w = size(rng);
    const int h = size(rng);
    // Pen widths cycle through 1 to 4.
    const int penWidth = 1 + round % 4;
    Canvas a(24, 24, 24, false, Paper);
    Canvas b(24, 24, 24, false, Paper);
    {
      Tools ta(a.Dc(), penWidth);
      Rectangle(a.Dc(), 2, 2, 2 + w, 2 + h);
      Tools tb(b.Dc(), penWidth);
      RoundRect(b.Dc(), 2, 2, 2 + w, 2 + h, 0, 0);
    }
    ASSERT_TRUE(a.Pixels().SamePixels(b.Pixels())) << w << "x" << h << " pen " << penWidth;
  }
}
