/*
 * Tests the GDI object table through its public calls. Creating an object raises the count for its
 * kind and deleting it lowers the count again. Stale, made-up or wrong-kind handles are refused by
 * lookups, selection and drawing. Selecting an object into a device context pins it against
 * deletion until something else is selected or the DC is deleted, and a saved DC state is checked
 * again on restore. Further cases check that bitmaps, pens, brushes and fonts report what they
 * were created with, and that null brushes and pens leave the white canvas untouched.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/SysColors.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Icon.h"

using gdi_test::Canvas;

namespace {

// The order of the seven entries is fixed so tests can compare whole arrays and index by kind; the
// icon count is the last entry.
std::array<int, 7> Counts() {
  return {GdiObjectCount(GdiObjectKind::Brush),  GdiObjectCount(GdiObjectKind::Pen),
          GdiObjectCount(GdiObjectKind::Font),   GdiObjectCount(GdiObjectKind::Bitmap),
          GdiObjectCount(GdiObjectKind::Region), GdiObjectCount(GdiObjectKind::DeviceContext),
          GdiObjectCount(GdiObjectKind::Icon)};
}

}  // namespace

TEST(GdiObjects, CountsFollowCreationAndDeletionPerKind) {
  const auto before = Counts();
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_DOT, 1, 0);
  HFONT font = CreateFontIndirect(LOGFONT{});
  HBITMAP bitmap = CreateBitmap(3, 3, 1, 32, nullptr);
  HRGN region = CreateRectRgn(0, 0, 1, 1);
  HDC dc = CreateCompatibleDC(nullptr);
  auto now = Counts();
  // Only the first six kinds are created above, so the icon entry at index 6 is skipped here; the
  // final whole-array comparison still covers it.
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(now[i], before[i] + 1) << "kind " << i;
  }
  // Stock objects are not counted and cannot be deleted.
  GetStockObject(WHITE_PEN);
  // Fetching stock and system-colour objects must not move any count, which the final equality
  // with before confirms.
  GetSysColorBrush(COLOR_BTNFACE);
  EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  EXPECT_FALSE(DeleteObject(GetSysColorBrush(COLOR_WINDOW)));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(region));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(Counts(), before);
}

TEST(GdiObjects, StaleHandlesAreRecognisedEvenAfterTheirSlotIsReused) {
  HBRUSH old = CreateSolidBrush(RGB(9, 9, 9));
  ASSERT_TRUE(DeleteObject(old));
  HBRUSH reused = CreateSolidBrush(RGB(7, 7, 7));  // likely the same slot
  LOGBRUSH lb;
  // The old handle must fail even if its slot now holds reused, so lookups have to tell the two
  // apart by more than the slot.
  EXPECT_FALSE(GetObject(old, lb));
  EXPECT_FALSE(DeleteObject(old));
  EXPECT_EQ(GetObjectType(old), 0u);
  ASSERT_TRUE(GetObject(reused, lb));
  EXPECT_EQ(lb.lbColor, RGB(7, 7, 7));

  Canvas canvas(4, 4);
  // A stale brush cannot be selected, and FillRect with it returns 0 without painting, so pixel
  // (0, 0) keeps the canvas's white.
  EXPECT_FALSE(SelectObject(canvas.Dc(), old));
  RECT r{0, 0, 4, 4};
  EXPECT_EQ(FillRect(canvas.Dc(), &r, old), 0);
  EXPECT_EQ(canvas.Pixels().PixelColor(0, 0), 0xFFFFFFu);
  // A made-up handle value is no object either, nor is a handle of another kind.
  EXPECT_FALSE(GetObject(HGDIOBJ(12345, 1), lb));
  LOGPEN lp;
  // reused is a brush, so asking it for a LOGPEN fails.
  EXPECT_FALSE(GetObject(reused, lp));
  EXPECT_TRUE(DeleteObject(reused));
}

TEST(GdiObjects, SelectedObjectsCannotBeDeletedAndDrawingNeverUsesAStaleOne) {
  Canvas canvas(6, 6);
  HDC dc = canvas.Dc();
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  HGDIOBJ previous = SelectObject(dc, brush);
  // A fresh canvas DC starts with the stock white brush selected, so that is what SelectObject
  // hands back.
  EXPECT_EQ(previous, GetStockObject(WHITE_BRUSH));
  // While the brush is selected it is pinned: DeleteObject fails and the DC still reports it as
  // current.
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  // Selecting something else releases it.
  SelectObject(dc, previous);
  EXPECT_TRUE(DeleteObject(brush));

  // A saved state may name an object that was deleted meanwhile: restoring
  // falls back to the stock object instead of reaching a stranger.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 200, 0));
  SelectObject(dc, pen);
  const int level = SaveDC(dc);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  ASSERT_TRUE(DeleteObject(pen));
  // stranger is created after the delete so it may take the freed slot of pen; a restore that
  // followed the slot would select this red pen.
  HPEN stranger = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  ASSERT_TRUE(RestoreDC(dc, level));
  // Restore selects the stock black pen instead, so the line along row 0 comes out black (0)
  // rather than green or red.
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 5, 0);
  EXPECT_EQ(canvas.Pixels().PixelColor(2, 0), 0u);
  EXPECT_TRUE(DeleteObject(stranger));
}

TEST(GdiObjects, ABitmapLivesInOneMemoryDcAtATime) {
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 24, nullptr);
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(nullptr);
  // Selecting the bitmap returns the DC's default bitmap, which is kept so it can be put back
  // later to release the bitmap before DeleteObject.
  HGDIOBJ stock = SelectObject(a, bitmap);
  ASSERT_TRUE(stock);
  // While a holds the bitmap, b cannot select it and it cannot be deleted.
  EXPECT_FALSE(SelectObject(b, bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));
  // Deleting the DC releases its bitmap.
  DeleteDC(a);
  EXPECT_TRUE(SelectObject(b, bitmap));
  SelectObject(b, stock);
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(b);
}

TEST(GdiObjects, BitmapsReportTheirShapeAndKeepTheirPixels) {
  const std::uint8_t bits[] = {
      1,  2,  3,  4,  5,  6,  7,  8,  9,  0,  // row 0: three pixels, padded to an even byte count
      10, 11, 12, 13, 14, 15, 16, 17, 18, 0,  // row 1
  };
  // Each row is 3 pixels of 3 bytes stored blue, green, red, so pixel 2 of row 0 is bytes 7, 8, 9
  // read as RGB(9, 8, 7); row 1 starts at byte 10, giving RGB(12, 11, 10) for its pixel 0.
  HBITMAP ddb = CreateBitmap(3, 2, 1, 24, bits);
  BITMAP info;
  ASSERT_TRUE(GetObject(ddb, info));
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);
  EXPECT_EQ(info.bmBitsPixel, 24);
  EXPECT_EQ(GetBitmapDib(ddb)->PixelColor(2, 0), RGB(9, 8, 7));
  EXPECT_EQ(GetBitmapDib(ddb)->PixelColor(0, 1), RGB(12, 11, 10));
  DeleteObject(ddb);
  // A depth of 8 and a negative width are both refused with a null handle.
  EXPECT_FALSE(CreateBitmap(2, 2, 1, 8, nullptr));
  EXPECT_FALSE(CreateBitmap(-1, 2, 1, 24, nullptr));

  BITMAPINFO bi;
  bi.bmiHeader.biWidth = 5;
  // A negative height asks for a top-down section, which is checked below through Order().
  bi.bmiHeader.biHeight = -3;
  bi.bmiHeader.biBitCount = 32;
  void* pixels = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pixels, nullptr, 0);
  ASSERT_TRUE(section);
  // The pointer returned through pixels is the section's own pixel memory, the same one the
  // bitmap's Dib exposes.
  EXPECT_EQ(pixels, GetBitmapDib(section)->Bits());
  EXPECT_EQ(GetBitmapDib(section)->Order(), RowOrder::TopDown);
  EXPECT_EQ(GetBitmapDib(section)->BitsPerPixel(), 32);
  DeleteObject(section);
  bi.bmiHeader.biBitCount = 16;
  // A 16-bit section is refused, and pixels is reset to null instead of keeping the earlier
  // section's pointer.
  EXPECT_FALSE(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pixels, nullptr, 0));
  EXPECT_EQ(pixels, nullptr);
  EXPECT_FALSE(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &pixels, nullptr, 0));

  Canvas c32(2, 2, 32);
  // A compatible bitmap takes its depth from the DC's 32-bit canvas.
  HBITMAP compatible = CreateCompatibleBitmap(c32.Dc(), 7, 1);
  ASSERT_TRUE(GetObject(compatible, info));
  EXPECT_EQ(info.bmBitsPixel, 32);
  DeleteObject(compatible);
}

TEST(GdiObjects, ObjectsDescribeThemselves) {
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
  LOGPEN lp;
  ASSERT_TRUE(GetObject(pen, lp));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
  DeleteObject(pen);
  // An unknown pen style is refused.
  EXPECT_FALSE(CreatePen(42, 1, 0));
  EXPECT_FALSE(CreateBrushIndirect(LOGBRUSH{2, 0, 0}));  // hatched brushes are not supported

  LOGBRUSH lb;
  // Stock and system-colour brushes answer GetObject like created ones, while the out-of-range
  // colour index 99 gives no brush at all.
  ASSERT_TRUE(GetObject(GetStockObject(NULL_BRUSH), lb));
  EXPECT_EQ(lb.lbStyle, BS_NULL);
  ASSERT_TRUE(GetObject(GetSysColorBrush(COLOR_BTNFACE), lb));
  EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetSysColorBrush(99), nullptr);

  LOGFONT gui;
  ASSERT_TRUE(GetObject(GetStockObject(DEFAULT_GUI_FONT), gui));
  // The stock GUI font reports a height of -11.
  EXPECT_EQ(gui.lfHeight, -11);
  LOGFONT request;
  request.lfHeight = -13;
  request.lfWeight = FW_BOLD;
  request.lfItalic = 1;
  request.lfFaceName = "Comic Sans MS";
  HFONT font = CreateFontIndirect(request);
  LOGFONT back;
  ASSERT_TRUE(GetObject(font, back));
  // Every field set in request, the face name included, comes back unchanged.
  EXPECT_EQ(back, request);
  EXPECT_EQ(GetObjectType(font), OBJ_FONT);
  DeleteObject(font);
}

TEST(GdiObjects, NullBrushAndNullPenPaintNothing) {
  Canvas c(8, 8);
  HDC dc = c.Dc();
  // With both null objects selected, none of the fills, outlines, the PatBlt or the line may touch
  // a pixel; the loop then checks that all 64 pixels stay white.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 0, 0, 8, 8);
  Ellipse(dc, 0, 0, 8, 8);
  PatBlt(dc, 0, 0, 8, 8, PATCOPY);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 7, 7);
  RECT r{0, 0, 8, 8};
  FillRect(dc, &r, HBRUSH(GetStockObject(HOLLOW_BRUSH)));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      ASSERT_EQ(c.Pixels().PixelColor(x, y), 0xFFFFFFu);
    }
  }
  // A system colour index plus one works as a brush.
  FillRect(dc, &r, HBRUSH::FromBits(COLOR_HIGHLIGHT + 1));
  EXPECT_EQ(c.Pixels().PixelColor(3, 3), GetSysColor(COLOR_HIGHLIGHT));
}
