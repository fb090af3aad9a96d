/*
 * Cuts a bit button's glyph strip into equal cells and draws one of them. DrawButtonGlyph bounds
 * the cell count, reads the see-through colour from the strip and picks the cell for the state
 * with GlyphCell. For a disabled state with no disabled cell it swaps in an embossed copy keyed on
 * Hole. The chosen pixels are copied into a 24-bit bitmap and drawn with TransparentBlt, skipping
 * the key colour.
 */
#include "framework/controls/ButtonGlyph.h"

#include <algorithm>

#include "framework/Colors.h"
#include "platform/gdi/Gdi.h"

namespace {

// A colour no glyph is expected to use, for the embossed picture's holes.
constexpr std::uint32_t Hole = 0xFF00FF;

bool IsDark(std::uint32_t color) {
  const int r = static_cast<int>(color & 0xFF);
  const int g = static_cast<int>((color >> 8) & 0xFF);
  const int b = static_cast<int>((color >> 16) & 0xFF);
  // The red channel is the low byte. Brightness is the 30/59/11 weighted average, and below 192
  // counts as dark; e.g. a grey of 128 per channel gives 128, dark, while white gives 255, not
  // dark.
  return (r * 30 + g * 59 + b * 11) / 100 < 192;
}

}  // namespace

int GlyphCellCount(const Dib& strip, int numGlyphs) {
  // E.g. a strip 3 pixels wide with numGlyphs 4 holds 3 cells; a zero-width strip still reports 1.
  return std::clamp(numGlyphs, 1, std::max(1, std::min(4, strip.Width())));
}

SIZE GlyphCellSize(const Dib& strip, int numGlyphs) {
  if (strip.Empty()) {
    return {0, 0};
  }
  // Integer division drops leftover columns; e.g. width 50 over 4 cells gives 12-pixel cells and 2
  // unused columns.
  return {strip.Width() / GlyphCellCount(strip, numGlyphs), strip.Height()};
}

Dib GlyphCellImage(const Dib& strip, int numGlyphs, int cell) {
  const SIZE size = GlyphCellSize(strip, numGlyphs);
  Dib image(size.cx, size.cy, 24, RowOrder::TopDown);
  // An out-of-range cell index is pulled to the nearest real cell.
  cell = std::clamp(cell, 0, GlyphCellCount(strip, numGlyphs) - 1);
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) {
      image.SetPixelColor(x, y, strip.PixelColor(cell * size.cx + x, y));
    }
  }
  return image;
}

std::uint32_t GlyphTransparentColor(const Dib& strip) {
  return strip.Empty() ? Hole : strip.PixelColor(0, strip.Height() - 1);
}

Dib EmbossedGlyph(const Dib& cell, std::uint32_t cellTransparent, std::uint32_t shadow, std::uint32_t highlight,
                  std::uint32_t transparent) {
  Dib image(cell.Width(), cell.Height(), 24, RowOrder::TopDown);
  for (int y = 0; y < cell.Height(); ++y) {
    for (int x = 0; x < cell.Width(); ++x) {
      image.SetPixelColor(x, y, transparent);
    }
  }
  const auto dark = [&](int x, int y) {
    const std::uint32_t c = cell.PixelColor(x, y);
    return c != cellTransparent && IsDark(c);
  };
  for (int y = 0; y < cell.Height(); ++y) {
    for (int x = 0; x < cell.Width(); ++x) {
      // Highlights go down first, one pixel down-right, skipping the last row and column. The
      // shadow pass after it overwrites them wherever the two overlap.
      if (dark(x, y) && x + 1 < cell.Width() && y + 1 < cell.Height()) {
        image.SetPixelColor(x + 1, y + 1, highlight);
      }
    }
  }
  for (int y = 0; y < cell.Height(); ++y) {
    for (int x = 0; x < cell.Width(); ++x) {
      if (dark(x, y)) {
        image.SetPixelColor(x, y, shadow);
      }
    }
  }
  return image;
}

void DrawButtonGlyph(HDC dc, int x, int y, const Dib& strip, int numGlyphs, TButtonState state) {
  if (strip.Empty()) {
    return;
  }
  const int cells = GlyphCellCount(strip, numGlyphs);
  const std::uint32_t transparent = GlyphTransparentColor(strip);
  Dib image = GlyphCellImage(strip, cells, GlyphCell(state, cells));
  std::uint32_t key = transparent;
  // Only a strip with fewer than 2 cells is embossed; with 2 or more, the strip's own disabled
  // cell (index 1) is used as drawn.
  if (state == bsDisabled && cells < 2) {
    image = EmbossedGlyph(image, transparent, ColorToRGB(clBtnShadow), ColorToRGB(clBtnHighlight), Hole);
    key = Hole;
  }
  HBITMAP bitmap = CreateBitmap(image.Width(), image.Height(), 1, 24, nullptr);
  if (!bitmap) {
    return;
  }
  Dib& pixels = *GetBitmapDib(bitmap);
  for (int row = 0; row < image.Height(); ++row) {
    for (int column = 0; column < image.Width(); ++column) {
      pixels.SetPixelColor(column, row, image.PixelColor(column, row));
    }
  }
  HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(source, static_cast<HGDIOBJ>(bitmap));
  TransparentBlt(dc, x, y, image.Width(), image.Height(), source, 0, 0, image.Width(), image.Height(), key);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(static_cast<HGDIOBJ>(bitmap));
}
