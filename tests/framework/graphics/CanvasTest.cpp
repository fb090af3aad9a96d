/*
 * Tests the canvas against TSurfaceCanvas, a subclass that on first need makes a memory DC over a
 * white 24-bit DIB section, so each drawing call can be checked pixel by pixel through Dib. It
 * covers shapes, pen modes, GDI objects replaced while selected, the handle made on demand and
 * swapped for another DC, CopyRect with copy modes, change events, text metrics and alignment, and
 * the per-thread lock. ExpectPixels compares the whole surface with a model function, and
 * InkBounds finds the box of non-white pixels to check where text landed.
 */
#include "framework/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "framework/EInvalidOperation.h"
#include "platform/Dib.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/DcText.h"

namespace {

// A canvas that makes its own memory DC over a white 24-bit bitmap the first
// time it is needed, as control and bitmap canvases do.
class TSurfaceCanvas : public TCanvas {
 public:
  TSurfaceCanvas(int width, int height) : width_(width), height_(height) {}
  // The canvas is detached first so it deselects its own objects; the original bitmap then goes
  // back into the DC, so the DIB section is out of it before both are deleted.
  ~TSurfaceCanvas() override {
    if (dc_) {
      SetHandle(nullptr);
      SelectObject(dc_, oldBitmap_);
      DeleteDC(dc_);
      DeleteObject(bitmap_);
    }
  }
  // Counts CreateHandle calls so a test can prove the DC is made only once.
  int Creations = 0;
  const Dib& Pixels() const { return *GetBitmapDib(bitmap_); }
  HDC Dc() const { return dc_; }

 protected:
  // TCanvas calls this when it needs a DC: a DIB section is selected into a new memory DC, painted
  // white with WHITENESS, and handed to the canvas through SetHandle.
  void CreateHandle() override {
    ++Creations;
    BITMAPINFO info;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = height_;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, width_, height_, WHITENESS);
    SetHandle(dc_);
  }

 private:
  int width_;
  int height_;
  HBITMAP bitmap_;
  HDC dc_;
  HBITMAP oldBitmap_;
};

// Every pixel of the canvas against a model; reports the first few misses.
void ExpectPixels(const TSurfaceCanvas& canvas, const std::function<std::uint32_t(int, int)>& model) {
  // Every mismatch is counted, but only the first five are reported, so one broken shape does not
  // flood the log.
  int misses = 0;
  const Dib& dib = canvas.Pixels();
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      if (dib.PixelColor(x, y) != model(x, y) && ++misses <= 5) {
        ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << dib.PixelColor(x, y) << " expected "
                      << model(x, y);
      }
    }
  }
  EXPECT_EQ(misses, 0);
}

bool Inside(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

// The bounding box of pixels that differ from white.
RECT InkBounds(const Dib& dib) {
  // The box starts inverted, left at the width and right at -1, so the first ink pixel sets it;
  // with no ink it stays inverted.
  RECT box{dib.Width(), dib.Height(), -1, -1};
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      if (dib.PixelColor(x, y) != 0xFFFFFF) {
        // Right and bottom take x+1 and y+1, so the box excludes them as RECT does.
        box = {std::min(box.left, x), std::min(box.top, y), std::max<int>(box.right, x + 1),
               std::max<int>(box.bottom, y + 1)};
      }
    }
  }
  return box;
}

}  // namespace

TEST(Canvas, ShapesUseThePenAndBrushOfTheMoment) {
  TSurfaceCanvas canvas(24, 16);
  canvas.Pen().SetColor(clRed);
  canvas.Brush().SetColor(clBlue);
  // With a 1-pixel pen the red outline is the outer ring of x 1 to 6 and y 1 to 5, and blue fills
  // x 2 to 5 and y 2 to 4.
  canvas.Rectangle(1, 1, 7, 6);  // red outline, blue inside
  canvas.Pen().SetWidth(2);
  canvas.Brush().SetColor(clLime);
  // The 2-pixel pen stays inside the box, leaving lime only at x 10 to 11 and y 3 to 4.
  canvas.Rectangle(RECT{8, 1, 14, 7});  // two-pixel red outline inside the box
  canvas.Brush().SetColor(clYellow);
  canvas.FillRect(RECT{15, 1, 18, 3});  // the pen plays no part
  canvas.Brush().SetColor(clBlack);
  // FrameRect draws the outline with the brush, black here, and leaves the inside white.
  canvas.FrameRect(RECT{18, 4, 22, 8});
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(clGreen);
  canvas.MoveTo(1, 10);
  // Pixels x 1 to 8 are drawn, and the pen ends at (9,10).
  canvas.LineTo(9, 10);  // the last pixel is left out
  EXPECT_EQ(canvas.PenPos(), (POINT{9, 10}));
  canvas.SetPixel(20, 12, clFuchsia);
  canvas.SetPixel(99, 99, clFuchsia);  // outside: nothing

  ExpectPixels(canvas, [](int x, int y) -> std::uint32_t {
    if (Inside(x, y, 1, 1, 7, 6)) {
      return Inside(x, y, 2, 2, 6, 5) ? 0xFF0000 : 0x0000FF;
    }
    if (Inside(x, y, 8, 1, 14, 7)) {
      return Inside(x, y, 10, 3, 12, 5) ? 0x00FF00 : 0x0000FF;
    }
    if (Inside(x, y, 15, 1, 18, 3)) {
      return 0x00FFFF;
    }
    if (Inside(x, y, 18, 4, 22, 8)) {
      return Inside(x, y, 19, 5, 21, 7) ? 0xFFFFFF : 0x000000;
    }
    if (y == 10 && x >= 1 && x < 9) {
      return 0x008000;
    }
    return x == 20 && y == 12 ? 0xFF00FF : 0xFFFFFF;
  });
  EXPECT_EQ(canvas.Pixel(20, 12), clFuchsia);
  EXPECT_EQ(canvas.Pixel(2, 2), clBlue);
  // A point outside the surface reads as CLR_INVALID.
  EXPECT_EQ(canvas.Pixel(-1, 0), static_cast<TColor>(CLR_INVALID));
  // With no clip region set, the clip rectangle is the whole 24x16 surface.
  EXPECT_EQ(canvas.ClipRect(), (RECT{0, 0, 24, 16}));
}

TEST(Canvas, PenModeAndClearStylesReachTheDc) {
  TSurfaceCanvas canvas(8, 4);
  // pmNot inverts what is already there, so white becomes black along the line.
  canvas.Pen().SetMode(pmNot);
  canvas.MoveTo(0, 1);
  canvas.LineTo(8, 1);
  EXPECT_EQ(canvas.Pixel(3, 1), clBlack);
  canvas.MoveTo(0, 1);
  canvas.LineTo(8, 1);  // inverting twice restores
  canvas.Pen().SetMode(pmCopy);
  canvas.Pen().SetStyle(psClear);
  canvas.Brush().SetStyle(bsClear);
  canvas.Rectangle(0, 0, 8, 4);  // nothing to draw with
  ExpectPixels(canvas, [](int, int) { return 0xFFFFFFu; });
}

TEST(Canvas, ObjectsChangedWhileSelectedAreNotLeaked) {
  // Inside the loop each kind must stay exactly one above its starting count, which shows a font,
  // brush or pen changed while selected replaces its old handle instead of adding to it.
  const int fonts = GdiObjectCount(GdiObjectKind::Font);
  const int brushes = GdiObjectCount(GdiObjectKind::Brush);
  const int pens = GdiObjectCount(GdiObjectKind::Pen);
  {
    TSurfaceCanvas canvas(8, 8);
    // The program's own handler does not keep the canvas from hearing of changes.
    int fontChanges = 0;
    canvas.Font().OnChange = [&](TPersistent*) { ++fontChanges; };
    for (int i = 0; i < 5; ++i) {
      canvas.Font().SetHeight(-10 - i);
      canvas.Brush().SetColor(0x10 * i);
      canvas.Pen().SetColor(0x20 * i);
      canvas.Rectangle(0, 0, 4, 4);
      canvas.TextWidth("W");
      EXPECT_EQ(GdiObjectCount(GdiObjectKind::Font), fonts + 1);
      EXPECT_EQ(GdiObjectCount(GdiObjectKind::Brush), brushes + 1);
      EXPECT_EQ(GdiObjectCount(GdiObjectKind::Pen), pens + 1);
    }
    // The program's handler saw all five height changes.
    EXPECT_EQ(fontChanges, 5);
    LOGFONT selected;
    ASSERT_TRUE(GetDcFont(canvas.Dc(), selected));
    // The last height set, -10 - 4 = -14, is the one selected in the DC.
    EXPECT_EQ(selected.lfHeight, -14);
    // The last brush colour, 0x10 * 4 = 0x40, fills the inside pixel (1,1).
    EXPECT_EQ(canvas.Pixel(1, 1), static_cast<TColor>(0x40));
  }
  EXPECT_EQ(GdiObjectCount(GdiObjectKind::Font), fonts);
  EXPECT_EQ(GdiObjectCount(GdiObjectKind::Brush), brushes);
  EXPECT_EQ(GdiObjectCount(GdiObjectKind::Pen), pens);
}

TEST(Canvas, HandleIsMadeOnDemandAndCanBeSwapped) {
  // A plain TCanvas gets no DC of its own, so asking for the handle or drawing throws.
  TCanvas bare;
  EXPECT_FALSE(bare.HandleAllocated());
  EXPECT_THROW(bare.Handle(), EInvalidOperation);
  EXPECT_THROW(bare.FillRect(RECT{0, 0, 1, 1}), EInvalidOperation);

  TSurfaceCanvas canvas(4, 4);
  EXPECT_FALSE(canvas.HandleAllocated());
  canvas.Brush().SetColor(clRed);
  canvas.FillRect(RECT{0, 0, 2, 2});
  canvas.FillRect(RECT{2, 2, 4, 4});
  EXPECT_EQ(canvas.Creations, 1);
  // Only the handle and the brush are marked valid, since nothing used the pen or the font.
  EXPECT_EQ(canvas.State(), csHandleValid | csBrushValid);

  // Another DC: the canvas's brush leaves the old one and is selected into the new one when used.
  const HBRUSH brush = canvas.Brush().Handle();
  EXPECT_EQ(GetCurrentObject(canvas.Dc(), OBJ_BRUSH), brush);
  HDC other = CreateCompatibleDC(nullptr);
  const HDC own = canvas.Dc();
  // Moving to another DC deselects the brush from the old one and leaves only csHandleValid.
  canvas.SetHandle(other);
  EXPECT_NE(GetCurrentObject(own, OBJ_BRUSH), brush);
  EXPECT_EQ(canvas.State(), csHandleValid);
  // The next fill selects the brush into the new DC.
  canvas.FillRect(RECT{0, 0, 1, 1});
  EXPECT_EQ(GetCurrentObject(other, OBJ_BRUSH), brush);
  // Refresh deselects the canvas's objects from the current DC.
  canvas.Refresh();
  EXPECT_NE(GetCurrentObject(other, OBJ_BRUSH), brush);
  // The own DC is restored before the other is deleted, so the canvas never holds a deleted DC.
  canvas.SetHandle(own);
  DeleteDC(other);

  // Platform calls on Handle() draw with what the canvas stands for.
  canvas.Font().SetHeight(-23);
  canvas.Font().SetColor(clRed);
  canvas.Brush().SetStyle(bsClear);
  // Handle() selects the font, text colour, background mode and pen, so raw platform calls draw
  // with the canvas's settings; a clear brush gives TRANSPARENT.
  const HDC dc = canvas.Handle();
  LOGFONT selected;
  ASSERT_TRUE(GetDcFont(dc, selected));
  EXPECT_EQ(selected.lfHeight, -23);
  EXPECT_EQ(GetTextColor(dc), 0x0000FFu);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), canvas.Pen().Handle());
}

TEST(Canvas, CopyRectStretchesWithTheCopyMode) {
  TSurfaceCanvas source(2, 1);
  source.SetPixel(0, 0, clRed);
  source.SetPixel(1, 0, clBlue);
  TSurfaceCanvas dest(4, 2);
  // The 2x1 source stretched to 4x2 makes each source pixel a 2x2 block.
  dest.CopyRect(RECT{0, 0, 4, 2}, source, RECT{0, 0, 2, 1});
  ExpectPixels(dest, [](int x, int) { return x < 2 ? 0x0000FFu : 0xFF0000u; });
  // cmSrcInvert XORs the same colours onto themselves, so every pixel becomes 0.
  dest.SetCopyMode(cmSrcInvert);
  dest.CopyRect(RECT{0, 0, 4, 2}, source, RECT{0, 0, 2, 1});
  ExpectPixels(dest, [](int, int) { return 0u; });
}

TEST(Canvas, EventsSurroundEveryDrawing) {
  TSurfaceCanvas canvas(4, 4);
  std::string log;
  canvas.OnChanging = [&](TPersistent* sender) {
    EXPECT_EQ(sender, &canvas);
    log += "<";
  };
  canvas.OnChange = [&](TPersistent*) { log += ">"; };
  canvas.FillRect(RECT{0, 0, 1, 1});
  canvas.LineTo(2, 2);
  canvas.TextOut(0, 0, "x");
  canvas.TextWidth("x");  // measuring changes nothing
  canvas.Pixel(0, 0);
  // FillRect, LineTo and TextOut each give one "<" and ">" pair, while TextWidth and Pixel give
  // none.
  EXPECT_EQ(log, "<><><>");
}

TEST(Canvas, TextIsPlacedByTheFontsMetrics) {
  TSurfaceCanvas canvas(200, 40);
  canvas.Font().SetName("MS Sans Serif");
  canvas.Font().SetHeight(-11);
  canvas.Font().SetColor(clBlack);
  const SIZE extent = canvas.TextExtent("Hello, canvas");
  TEXTMETRIC metrics;
  ASSERT_TRUE(GetTextMetrics(canvas.Handle(), &metrics));
  // The extent's height is the font's full tmHeight, not just the ink height.
  EXPECT_EQ(extent.cy, metrics.tmHeight);
  EXPECT_EQ(canvas.TextHeight("Hello, canvas"), extent.cy);
  EXPECT_GT(extent.cx, 40);

  // TextOut moves the pen to the end of the text and draws inside its cell.
  canvas.Brush().SetStyle(bsClear);
  canvas.TextOut(5, 3, "Hello, canvas");
  // The pen moves to the end of the text on the same row.
  EXPECT_EQ(canvas.PenPos(), (POINT{5 + extent.cx, 3}));
  const RECT ink = InkBounds(canvas.Pixels());
  EXPECT_GE(ink.left, 5);
  // One pixel past the cell's width is allowed for ink that overhangs it.
  EXPECT_LE(ink.right, 5 + extent.cx + 1);
  EXPECT_GE(ink.top, 3);
  EXPECT_LE(ink.bottom, 3 + extent.cy);

  // Measuring through TextRect agrees with TextExtent.
  RECT calc{10, 10, 10, 10};
  // tfCalcRect only measures: the rectangle grows from (10,10) to the text size and nothing is
  // drawn.
  canvas.TextRect(calc, "Hello, canvas", tfCalcRect | tfSingleLine);
  EXPECT_EQ(calc, (RECT{10, 10, 10 + extent.cx, 10 + extent.cy}));
}

TEST(Canvas, TextRectAlignsAndFillsWithASolidBrush) {
  struct Case {
    TTextFormat format;
    int expectedLeft;  // where the text cell starts in a 100-pixel rectangle at x = 20
  };
  TSurfaceCanvas probe(10, 10);
  // The width comes from a separate probe with the default font; for example, centred text starts
  // at 20 + (100 - width) / 2 and right-aligned text at 120 - width.
  const int width = probe.TextWidth("Mid");
  const Case cases[] = {{tfLeft, 20}, {tfCenter, 20 + (100 - width) / 2}, {tfRight, 120 - width}};
  for (const Case& c : cases) {
    TSurfaceCanvas canvas(140, 30);
    canvas.Brush().SetColor(clYellow);
    RECT rect{20, 5, 120, 25};
    // Vertical centring in rows 5 to 25 puts row 15 inside the text cell.
    canvas.TextRect(rect, "Mid", c.format | tfSingleLine | tfVerticalCenter);
    // The opaque background is the text cell: yellow from the cell's left edge.
    EXPECT_EQ(canvas.Pixel(c.expectedLeft, 15), clYellow) << c.format;
    // The pixels just before and just after the cell are white, so the opaque background covers
    // only the text cell, not the whole rectangle.
    EXPECT_EQ(canvas.Pixel(c.expectedLeft - 1, 15), clWhite) << c.format;
    EXPECT_EQ(canvas.Pixel(c.expectedLeft + width, 15), clWhite) << c.format;
  }

  // The clipped form: a solid brush fills the whole rectangle, and text stays inside it.
  TSurfaceCanvas canvas(60, 20);
  canvas.Brush().SetColor(clAqua);
  // In the form with a position, the ink box is exactly the rectangle: the brush fills all of it
  // and no text escapes it.
  canvas.TextRect(RECT{4, 4, 20, 16}, 4, 4, "Clipped text");
  const RECT ink = InkBounds(canvas.Pixels());
  EXPECT_EQ(ink, (RECT{4, 4, 20, 16}));
  EXPECT_EQ(canvas.Pixel(4, 15), clAqua);
}

TEST(Canvas, LockIsHeldAgainstOtherThreadsOnly) {
  TCanvas canvas;
  canvas.Lock();
  // The lock counts re-entry by the same thread, so TryLock succeeds and the count becomes 2.
  EXPECT_TRUE(canvas.TryLock());  // the same thread may take it again
  EXPECT_EQ(canvas.LockCount(), 2);
  bool otherGotIt = true;
  // A second thread is refused while the first thread holds the lock.
  std::thread([&] { otherGotIt = canvas.TryLock(); }).join();
  EXPECT_FALSE(otherGotIt);
  // Two Unlocks balance the two takes.
  canvas.Unlock();
  canvas.Unlock();
  EXPECT_EQ(canvas.LockCount(), 0);
  // Once the lock is free another thread can take it; it unlocks again so the canvas is not left
  // locked when destroyed.
  std::thread([&] {
    otherGotIt = canvas.TryLock();
    if (otherGotIt) {
      canvas.Unlock();
    }
  }).join();
  EXPECT_TRUE(otherGotIt);
}
