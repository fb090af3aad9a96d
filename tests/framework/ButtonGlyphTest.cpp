/*
 * Tests the helpers that treat a bitmap as a strip of equal cells side by side, one per button
 * state. They check counting and sizing cells, cutting one cell out, reading the see-through
 * colour from a corner pixel, and drawing the cell a state selects onto a device context. Strip
 * builds small synthetic strips, and Surface supplies a grey target whose pixels can be read back,
 * so any pixel still grey was not painted.
 */
#include "framework/controls/ButtonGlyph.h"

#include <gtest/gtest.h>

#include "framework/Colors.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr std::uint32_t Red = 0x0000FF;
constexpr std::uint32_t Green = 0x00FF00;
constexpr std::uint32_t Blue = 0xFF0000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Grey = 0x808080;

// A strip of `cells` cells of 3x3, cell i filled with colours[i], each with
// its bottom-left pixel in the see-through colour (blue).
Dib Strip(int cells, const std::uint32_t* colours, RowOrder order = RowOrder::BottomUp) {
  Dib strip(3 * cells, 3, 24, order);
  for (int c = 0; c < cells; ++c) {
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        strip.SetPixelColor(c * 3 + x, y, colours[c]);
      }
    }
    // Row 2 is the bottom row whichever RowOrder stores it; GlyphTransparentColor reads this pixel
    // in both orders.
    strip.SetPixelColor(c * 3, 2, Blue);
  }
  return strip;
}

TEST(ButtonGlyph, CellsAreCountedWithinTheStrip) {
  const Dib strip(36, 14);
  EXPECT_EQ(GlyphCellCount(strip, 2), 2);
  // 36 columns split into 2 cells give 18-wide cells of the full 14-row height.
  EXPECT_EQ(GlyphCellSize(strip, 2), (SIZE{18, 14}));
  EXPECT_EQ(GlyphCellCount(strip, 0), 1);
  // Requests are clamped: 0 cells reads as 1, and 9 cells as 4.
  EXPECT_EQ(GlyphCellCount(strip, 9), 4);
  EXPECT_EQ(GlyphCellCount(Dib(2, 2), 4), 2);  // never more cells than columns
  EXPECT_EQ(GlyphCellSize(Dib(), 3), (SIZE{0, 0}));
}

TEST(ButtonGlyph, CellImageAndSeeThroughColourInBothRowOrders) {
  const std::uint32_t colours[] = {Red, Green, White, Grey};
  for (RowOrder order : {RowOrder::BottomUp, RowOrder::TopDown}) {
    const Dib strip = Strip(4, colours, order);
    EXPECT_EQ(GlyphTransparentColor(strip), Blue);
    for (int cell = 0; cell < 4; ++cell) {
      const Dib image = GlyphCellImage(strip, 4, cell);
      ASSERT_EQ(image.Width(), 3);
      EXPECT_EQ(image.PixelColor(1, 1), colours[cell]) << cell;
    }
  }
}

class Surface {
 public:
  Surface(int w, int h) : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(w, h, 1, 24, nullptr)) {
    // The bitmap stays selected for the Surface's life and is deselected in the destructor before
    // deletion, since a GDI object selected into a DC should not be deleted.
    old_ = SelectObject(dc_, static_cast<HGDIOBJ>(bitmap_));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        GetBitmapDib(bitmap_)->SetPixelColor(x, y, Grey);
      }
    }
  }
  ~Surface() {
    SelectObject(dc_, old_);
    DeleteObject(static_cast<HGDIOBJ>(bitmap_));
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  std::uint32_t At(int x, int y) const { return GetBitmapDib(bitmap_)->PixelColor(x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

TEST(ButtonGlyph, DrawsTheStatesCellAndLeavesSeeThroughPixels) {
  const std::uint32_t colours[] = {Red, Green, White};
  struct Case {
    TButtonState state;
    int cells;
    std::uint32_t shown;
  };
  // With three cells, up, disabled and down pick cells 0, 1 and 2, and exclusive falls back to
  // cell 0; with only two cells, down also shows cell 0.
  const Case cases[] = {
      {bsUp, 3, Red}, {bsDisabled, 3, Green}, {bsDown, 3, White}, {bsExclusive, 3, Red}, {bsDown, 2, Red}};
  for (const Case& c : cases) {
    Surface s(5, 5);
    // The 3x3 glyph drawn at (1,1) covers (1..3,1..3): its centre is (2,2), and its see-through
    // corner (0,2) lands at (1,3).
    DrawButtonGlyph(s.Dc(), 1, 1, Strip(c.cells, colours), c.cells, c.state);
    EXPECT_EQ(s.At(2, 2), c.shown) << c.state;
    EXPECT_EQ(s.At(1, 3), Grey) << "the bottom-left pixel lets the face show";
    EXPECT_EQ(s.At(0, 0), Grey) << "nothing outside the glyph";
    EXPECT_EQ(s.At(4, 4), Grey);
  }
}

TEST(ButtonGlyph, DisabledWithoutItsOwnCellIsEmbossed) {
  // Dark pixels at (1,0) and (1,1); light ones elsewhere; see-through blue corner.
  Dib cell(3, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      cell.SetPixelColor(x, y, White);
    }
  }
  cell.SetPixelColor(1, 0, 0x000000);
  cell.SetPixelColor(1, 1, 0x000080);
  cell.SetPixelColor(0, 2, Blue);
  Surface s(3, 3);
  DrawButtonGlyph(s.Dc(), 0, 0, cell, 1, bsDisabled);
  const std::uint32_t shadow = ColorToRGB(clBtnShadow);
  const std::uint32_t highlight = ColorToRGB(clBtnHighlight);
  // Rows read top down: each dark pixel becomes shadow in place and highlight one step right and
  // down, so (1,0) and (1,1) give S there and H at (2,1) and (2,2); light and see-through pixels
  // leave the grey face.
  const char* expected[] = {".S.", ".SH", "..H"};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const char want = expected[y][x];
      EXPECT_EQ(s.At(x, y), want == 'S' ? shadow : want == 'H' ? highlight : Grey) << x << "," << y;
    }
  }
}

}  // namespace
