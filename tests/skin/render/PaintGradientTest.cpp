/*
 * Checks PaintGradient on gradient arrays parsed from semicolon-separated text, five fields per
 * stage. The fourth field selects vertical (0), horizontal (1) or four-corner (2) painting. The
 * tests cover stage boundaries, overfull percentages, clipping to the bitmap, one-pixel widths,
 * corner interpolation, and whether bottom-up and top-down DIBs give the same pixels.
 */
#include <gtest/gtest.h>

#include "platform/Dib.h"
#include "skin/data/GradientData.h"
#include "skin/render/PaintGradient.h"
#include "support/Bitmaps.h"

using testing_support::SolidDib;
using testing_support::WithOrder;

namespace {
// Parses into a fresh array, so every call starts with no stages.
TsGradArray Parse(const char* text) {
  TsGradArray array;
  ParseGradientData(text, array);
  return array;
}
}  // namespace

TEST(PaintGradient, NothingForEmptyArraysOrUnknownModes) {
  // An empty text yields no stages, and mode 3 is none of the handled modes, so both leave the
  // fill untouched.
  for (const char* text : {"", "255;255;100;3;0"}) {
    Dib dib = SolidDib(6, 6, 0x123456);
    PaintGradient(dib, {0, 0, 6, 6}, Parse(text));
    EXPECT_EQ(dib.PixelColor(3, 3), 0x123456u) << text;
  }
}

TEST(PaintGradient, VerticalStagesShareTheirBoundaryRow) {
  // 50 % then 0 %: the first stage covers rows 0..5, the second 5..9, and
  // row 5 ends in the second stage's start colour.
  Dib dib = SolidDib(3, 10, 0x777777);
  PaintGradient(dib, {0, 0, 3, 10}, Parse("0;16777215;50;0;0;255;65280;0;0;0"));
  EXPECT_EQ(dib.PixelColor(0, 0), 0x000000u);
  // Stage one ramps from 0 to 255 over the five steps to row 5, so row 1 is 0x33.
  EXPECT_EQ(dib.PixelColor(2, 1), 0x333333u);  // 255/5 = 51 per row
  EXPECT_EQ(dib.PixelColor(1, 5), 0x0000FFu);
  EXPECT_EQ(dib.PixelColor(1, 9), 0x00FF00u);
}

TEST(PaintGradient, VerticalOverfullStagesStillEndAtTheBottom) {
  Dib dib = SolidDib(2, 10, 0x777777);
  // The percentages add up to 170. The first stage alone reaches the bottom, so the later stages
  // start and end on the last row and add nothing.
  PaintGradient(dib, {0, 0, 2, 10}, Parse("255;255;100;0;0;65280;65280;60;0;0;16711680;16711680;10;0;0"));
  EXPECT_EQ(dib.PixelColor(0, 8), 0x0000FFu);  // the second stage starts at the last row and paints nothing
  EXPECT_EQ(dib.PixelColor(0, 9), 0x0000FFu);  // nor does the last, from 9 to 9
}

TEST(PaintGradient, VerticalClipsToTheBitmap) {
  Dib dib = SolidDib(4, 4, 0x777777);
  // The rect hangs past the top, left and bottom of the 4x4 bitmap, yet only the columns inside
  // it, x 0..1, are painted.
  PaintGradient(dib, {-2, -2, 2, 9}, Parse("255;255;100;0;0"));
  EXPECT_EQ(dib.PixelColor(1, 3), 0x0000FFu);
  EXPECT_EQ(dib.PixelColor(2, 0), 0x777777u);
}

TEST(PaintGradient, HorizontalRowsAreIdentical) {
  Dib dib = SolidDib(10, 4, 0x777777);
  PaintGradient(dib, {0, 0, 10, 4}, Parse("0;16777215;50;1;0;255;255;0;1;0"));
  // x1 = round(50 * 0.1 + 0) = 5; ramp over columns 0..5, then red to the last column.
  EXPECT_EQ(dib.PixelColor(0, 0), 0x000000u);
  EXPECT_EQ(dib.PixelColor(1, 2), 0x333333u);
  EXPECT_EQ(dib.PixelColor(5, 3), 0x0000FFu);
  EXPECT_EQ(dib.PixelColor(9, 1), 0x0000FFu);
  for (int y = 1; y < 4; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(dib.PixelColor(x, y), dib.PixelColor(x, 0));
    }
  }
}

// One pixel wide, no stage spans a pixel: nothing is painted, and rows below
// the first keep their own colours.
TEST(PaintGradient, HorizontalOverOnePixelWidthLeavesEveryRow) {
  // Each row gets its own grey, so a row painted by mistake would show up.
  Dib dib(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      dib.SetPixelColor(x, y, 0x101010u * static_cast<std::uint32_t>(y + 1));
    }
  }
  PaintGradient(dib, {2, 0, 3, 4}, Parse("0;16777215;50;1;0;255;255;0;1;0"));
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(dib.PixelColor(2, y), 0x101010u * static_cast<std::uint32_t>(y + 1)) << y;
  }
}

TEST(PaintGradient, FourCornersWithOneStageIsOneColour) {
  Dib dib = SolidDib(9, 7, 0x777777);
  // With a single four-corner stage, every pixel takes that stage's first colour.
  PaintGradient(dib, {0, 0, 9, 7}, Parse("4227327;0;0;2;0"));
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 9; ++x) {
      EXPECT_EQ(dib.PixelColor(x, y), 4227327u) << x << "," << y;
    }
  }
}

TEST(PaintGradient, FourCornersInterpolateTowardsEachCorner) {
  Dib dib = SolidDib(40, 40, 0x777777);
  // Five stages give top-left, top-right, bottom-right and bottom-left colours, then the centre
  // colour, as the checks below confirm.
  PaintGradient(dib, {0, 0, 40, 40}, Parse("0;0;0;2;0;16777215;0;0;2;0;255;0;0;2;0;65280;0;0;2;0;16711680;0;0;2;0"));
  EXPECT_LT(dib.PixelColor(0, 0) & 0xFF, 20u);            // top-left: black
  EXPECT_GT(dib.PixelColor(39, 0) & 0xFF, 200u);          // top-right: red
  EXPECT_GT((dib.PixelColor(39, 39) >> 8) & 0xFF, 200u);  // bottom-right: green
  EXPECT_GT((dib.PixelColor(0, 39) >> 16) & 0xFF, 200u);  // bottom-left: blue
  EXPECT_GT(dib.PixelColor(20, 20) & 0xFF, 230u);         // centre: white
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Interpolating between corners must still cover every pixel of the rect.
      ASSERT_NE(dib.PixelColor(x, y), 0x777777u) << "gap at " << x << "," << y;
    }
  }
}

TEST(PaintGradient, RowOrderDoesNotChangeResults) {
  for (const char* text : {"0;16777215;30;0;0;255;65280;70;0;0", "0;16777215;30;1;0;255;65280;70;0;0",
                           "0;0;0;2;0;16777215;0;0;2;0;255;0;0;2;0"}) {
    // The same vertical, horizontal and four-corner texts are painted into a rect inset from the
    // bitmap edges in both row orders, and the results are compared after converting row order.
    Dib bottomUp = SolidDib(13, 9, 0x777777);
    Dib topDown = SolidDib(13, 9, 0x777777, RowOrder::TopDown);
    PaintGradient(bottomUp, {1, 2, 12, 9}, Parse(text));
    PaintGradient(topDown, {1, 2, 12, 9}, Parse(text));
    EXPECT_TRUE(WithOrder(topDown, RowOrder::BottomUp).SamePixels(bottomUp)) << text;
  }
}
