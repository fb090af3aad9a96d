/*
 * Builds a preview image of an encoded icon file and two glyphs. KeyArtContactSheet reads the icon
 * directory, decodes each entry through DecodeIcoImage, and lays out one row per colour depth,
 * with natural sizes followed by enlargements. The layout is drawn twice, first on a light panel
 * and then on a dark panel below it. Put alpha-blends pictures onto the sheet, and FromGlyph turns
 * glyphs into pictures in which GlyphTransparent pixels are skipped.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "IcoReader.h"
#include "KeyArt.h"

namespace keyart {

namespace {

constexpr int Gap = 16;
constexpr int Zoom = 4;
constexpr std::uint32_t Light = 0xF4F1EE;  // colour values, R + G*256 + B*65536
constexpr std::uint32_t Dark = 0x40342E;

// Mixes an ARGB pixel (red at bit 16) over a sheet colour (red in the low byte), so each channel
// is read from one shift and written to another; rounding example: o=255, u=0, a=128 gives
// (32640+127)/255 = 128.
std::uint32_t Blend(std::uint32_t under, std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  auto ch = [&](int shiftUnder, int shiftOver) {
    const std::uint32_t u = (under >> shiftUnder) & 0xFF, o = (argb >> shiftOver) & 0xFF;
    return ((o * a + u * (255 - a) + 127) / 255) << shiftUnder;
  };
  return ch(0, 16) | ch(8, 8) | ch(16, 0);
}

// Each source pixel is repeated zoom times in both directions; pixels past the right or bottom
// edge are dropped, and callers pass left and top of at least 0.
void Put(Dib& sheet, const Picture& p, int left, int top, int zoom) {
  for (int y = 0; y < p.Height * zoom; ++y) {
    for (int x = 0; x < p.Width * zoom; ++x) {
      const int sx = left + x, sy = top + y;
      if (sx < sheet.Width() && sy < sheet.Height()) {
        sheet.SetPixelColor(sx, sy, Blend(sheet.PixelColor(sx, sy), p.At(x / zoom, y / zoom)));
      }
    }
  }
}

// Swaps the outer bytes of the glyph's colour value (red low) into ARGB (red at bit 16) and makes
// it opaque; GlyphTransparent pixels are never Set.
Picture FromGlyph(const Dib& glyph) {
  Picture p(glyph.Width(), glyph.Height());
  for (int y = 0; y < glyph.Height(); ++y) {
    for (int x = 0; x < glyph.Width(); ++x) {
      const std::uint32_t c = glyph.PixelColor(x, y);
      if (c != GlyphTransparent) {
        p.Set(x, y, 0xFF000000 | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
      }
    }
  }
  return p;
}

// Clipped to the sheet; right and bottom are exclusive.
void FillRect(Dib& sheet, int left, int top, int right, int bottom, std::uint32_t colour) {
  for (int y = std::max(0, top); y < std::min(bottom, sheet.Height()); ++y) {
    for (int x = std::max(0, left); x < std::min(right, sheet.Width()); ++x) {
      sheet.SetPixelColor(x, y, colour);
    }
  }
}

}  // namespace

Dib KeyArtContactSheet(std::span<const std::uint8_t> icoFile, const Dib& openGlyph, const Dib& saveGlyph) {
  const std::vector<IcoDirEntry> entries = ReadIcoDirectory(icoFile);
  // One row per depth: the natural sizes side by side, then the enlargements.
  std::vector<int> depths;
  for (const IcoDirEntry& e : entries) {
    // Depths are kept in order of first appearance, which is the row order.
    if (std::find(depths.begin(), depths.end(), e.BitCount) == depths.end()) {
      depths.push_back(e.BitCount);
    }
  }
  // Size comes from the first depth's entries only, so every depth is laid out as if it held the
  // same sizes. Entries 16, 32, 48 give width 16 + 112 + 192 + 272 = 592 and height max(48, 192) =
  // 192.
  int rowWidth = Gap, rowHeight = 0;
  for (const IcoDirEntry& e : entries) {
    if (e.BitCount == depths.front()) {
      rowWidth += e.Width + Gap + (e.Width <= 48 ? e.Width * Zoom + Gap : 0);
      rowHeight = std::max({rowHeight, e.Height, e.Width <= 48 ? e.Height * Zoom : 0});
    }
  }
  const Picture open = FromGlyph(openGlyph), save = FromGlyph(saveGlyph);
  const int glyphRow = std::max(open.Height, save.Height) * Zoom;
  // Each panel has a top gap, one band per depth with a gap below it, the glyph band, and a bottom
  // gap; the sheet stacks two panels.
  const int panelHeight = Gap + static_cast<int>(depths.size()) * (rowHeight + Gap) + glyphRow + Gap;
  Dib sheet(rowWidth, 2 * panelHeight, 24);
  for (int panel = 0; panel < 2; ++panel) {
    const int top0 = panel * panelHeight;
    FillRect(sheet, 0, top0, sheet.Width(), top0 + panelHeight, panel == 0 ? Light : Dark);
    for (std::size_t row = 0; row < depths.size(); ++row) {
      const int top = top0 + Gap + static_cast<int>(row) * (rowHeight + Gap);
      int x = Gap;
      std::vector<std::pair<const IcoDirEntry*, Picture>> images;
      for (const IcoDirEntry& e : entries) {
        if (e.BitCount == depths[row]) {
          // Images are decoded again for each panel.
          images.emplace_back(&e, DecodeIcoImage(icoFile, e));
        }
      }
      for (const auto& [e, picture] : images) {
        // Bottom-aligns each picture on the row's base line, at natural size and when enlarged.
        Put(sheet, picture, x, top + rowHeight - e->Height, 1);
        x += e->Width + Gap;
      }
      for (const auto& [e, picture] : images) {
        if (e->Width <= 48) {
          Put(sheet, picture, x, top + rowHeight - e->Height * Zoom, Zoom);
          x += e->Width * Zoom + Gap;
        }
      }
    }
    // The glyph band is as tall as the taller enlarged glyph, and both sizes sit on its base line.
    const int top = top0 + panelHeight - Gap - glyphRow;
    int x = Gap;
    for (const Picture* g : {&open, &save}) {
      Put(sheet, *g, x, top + glyphRow - g->Height, 1);
      x += g->Width + Gap;
    }
    for (const Picture* g : {&open, &save}) {
      Put(sheet, *g, x, top + glyphRow - g->Height * Zoom, Zoom);
      x += g->Width * Zoom + Gap;
    }
  }
  return sheet;
}

}  // namespace keyart
