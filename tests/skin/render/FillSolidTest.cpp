/*
 * Checks that FillSolid paints with the system button-face colour through the DC's viewport origin
 * and clip region. It also checks that the DC keeps its selected stock brush and origin
 * afterwards, and that the process ends with the same number of brush objects it started with.
 */
#include "skin/render/FillSolid.h"

#include <gtest/gtest.h>

#include "platform/Dib.h"
#include "platform/SysColors.h"
#include "platform/gdi/Gdi.h"

TEST(FillSolid, FillsThroughTheOriginAndClipAndLeavesTheContextAlone) {
  const int brushes = GdiObjectCount(GdiObjectKind::Brush);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 6);
  const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  SetViewportOrgEx(dc, 2, 1, nullptr);
  IntersectClipRect(dc, 0, 0, 3, 10);  // logical: x 0..2 only

  // The logical rect x 0..5, y 0..2 is shifted by the origin (2,1) to device x 2..6, y 1..2. The
  // clip, logical x 0..2, is device x 2..4, so (4,2) is filled and (5,1) keeps the bitmap's black.
  FillSolid(dc, {0, 0, 5, 2}, clBtnFace);

  const Dib& pixels = *GetBitmapDib(bitmap);
  EXPECT_EQ(pixels.PixelColor(2, 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(pixels.PixelColor(4, 2), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(pixels.PixelColor(5, 1), 0u);  // clipped
  EXPECT_EQ(pixels.PixelColor(1, 1), 0u);  // left of the origin
  EXPECT_EQ(pixels.PixelColor(2, 3), 0u);  // below the rectangle

  EXPECT_EQ(SelectObject(dc, oldBrush), GetStockObject(BLACK_BRUSH));
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  EXPECT_EQ(origin, (POINT{2, 1}));
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  EXPECT_EQ(GdiObjectCount(GdiObjectKind::Brush), brushes);
}
