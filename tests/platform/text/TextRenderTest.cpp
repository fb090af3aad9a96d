/*
 * Checks the text renderer by drawing into white in-memory bitmaps and inspecting the pixels.
 * Repeated drawing must match pixel for pixel. Ink must stay near the layout's line cells and
 * inside the clip. TextOut and ExtTextOut must place, fill and rotate the text cell as their
 * alignment, options and escapement ask. Most checks go through InkBox, the bounding box of every
 * non-white pixel, so a single stray pixel anywhere on the surface fails them. Some tests clear
 * the layout cache or change its capacity on the TextEngine singleton, which is state shared with
 * every other test.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"

namespace {

using text_test::DialogFont;
using text_test::InkBox;
using text_test::White;

// Text colour passed to TextTarget::WholeSurface; WhiteColor is the background that White() paints
// and that InkBox and PixelColor are compared against.
constexpr COLORREF Black = 0x000000;
constexpr COLORREF WhiteColor = 0xFFFFFF;

// Edges may coincide. An empty InkBox result (all zeros) passes only if outer contains (0, 0), so
// these checks also catch an undrawn surface whenever outer starts past the origin.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Each string is drawn twice on fresh 160x30 surfaces, and the two bitmaps must be identical.
TEST(TextRender, TheSameDrawingTwiceGivesTheSamePixels) {
  const std::string texts[] = {"Save As...", text_test::NoticeText, "abc \u062A\u0645\u062A 123"};
  for (const std::string& text : texts) {
    Dib first = White(160, 30);
    Dib second = White(160, 30);
    RECT r1{2, 2, 158, 28};
    // Each call gets its own rectangle, so nothing one call does to its argument can affect the
    // other.
    RECT r2 = r1;
    DrawText(TextTarget::WholeSurface(first), DialogFont(), text, r1, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    // Clearing the cache makes the second call lay the text out afresh, so the comparison tests
    // layout determinism and not just a cache hit.
    TextEngine::Instance().ClearLayoutCache();
    DrawText(TextTarget::WholeSurface(second), DialogFont(), text, r2, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    EXPECT_TRUE(first.SamePixels(second)) << text;
    // Without this check, two blank surfaces would also compare equal.
    EXPECT_FALSE(IsRectEmpty(InkBox(first, WhiteColor))) << text;
  }
}

TEST(TextRender, InkStaysNearTheLineCells) {
  const FontRequest font = DialogFont();
  const RECT box{4, 4, 116, 96};
  const std::string text = "Lorem ipsum dolor sit amet, consectetur adipiscing elit";
  const UINT format = DT_WORDBREAK | DT_CENTER;
  const DrawTextLayout layout = LayoutDrawText(font, text, box, format);
  // At least three lines proves that word breaking actually wrapped the text in the 112-pixel-wide
  // box.
  ASSERT_GE(layout.Lines.size(), 3u);
  RECT cells = layout.Lines.front();
  // Left and right widen to the widest line, while top stays at the first line and bottom follows
  // the last one, which assumes Lines runs top to bottom.
  for (const RECT& line : layout.Lines) {
    cells = RECT{std::min(cells.left, line.left), cells.top, std::max(cells.right, line.right), line.bottom};
  }
  Dib dib = White(120, 100);
  RECT r = box;
  DrawText(TextTarget::WholeSurface(dib), font, text, r, format);
  const RECT ink = InkBox(dib, WhiteColor);
  // Glyphs may overhang their cell by a pixel or so, never by a line.
  EXPECT_TRUE(Inside(ink, RECT{cells.left - 2, cells.top - 2, cells.right + 2, cells.bottom + 2}));
  // These two bounds make the ink fill the cells: it starts less than 4 px below the first cell's
  // top and ends less than 6 px above the last cell's bottom.
  EXPECT_LT(ink.top, cells.top + 4);
  EXPECT_GT(ink.bottom, cells.bottom - 6);
}

TEST(TextRender, NothingIsDrawnOutsideTheClip) {
  const std::string text = "Clipping must hold for every glyph WWWWWWWW";
  // DT_NOCLIP lifts only the formatting rectangle's clip; the target's Clip list must hold in both
  // passes.
  for (UINT noclip : {0u, DT_NOCLIP}) {
    Dib dib = White(200, 40);
    TextTarget target = TextTarget::WholeSurface(dib, Black);
    // Two overlapping rectangles and one stray: a pixel in none must stay white.
    target.Clip = {RECT{10, 0, 60, 40}, RECT{40, 5, 90, 20}, RECT{150, 0, 160, 40}};
    RECT r{0, 0, 200, 40};
    DrawText(target, DialogFont(), text, r, DT_SINGLELINE | DT_VCENTER | noclip);
    Dib unclipped = White(200, 40);
    RECT r2{0, 0, 200, 40};
    // Reference drawing with the whole surface as clip, against which every visible pixel is
    // compared.
    DrawText(TextTarget::WholeSurface(unclipped, Black), DialogFont(), text, r2, DT_SINGLELINE | DT_VCENTER);
    int inside = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 200; ++x) {
        bool visible = false;
        for (const RECT& c : target.Clip) {
          // Containment is half-open: a pixel at x == right or y == bottom lies outside that
          // rectangle.
          visible = visible || (x >= c.left && x < c.right && y >= c.top && y < c.bottom);
        }
        if (visible) {
          // Inside the clip the pixels are exactly the unclipped drawing:
          // overlapping rectangles must not blend a pixel twice.
          inside += dib.PixelColor(x, y) != WhiteColor ? 1 : 0;
          // The rectangles overlap at x 40..60, y 5..20; exact equality there is what shows no
          // pixel was painted twice.
          ASSERT_EQ(dib.PixelColor(x, y), unclipped.PixelColor(x, y)) << x << "," << y;
        } else {
          ASSERT_EQ(dib.PixelColor(x, y), WhiteColor) << x << "," << y;
        }
      }
    }
    // More than 20 inked pixels inside the clip keeps the test from passing on an empty drawing.
    EXPECT_GT(inside, 20);
  }
}

TEST(TextRender, TheRectangleClipsUnlessNoClip) {
  const FontRequest font = DialogFont();
  const std::string text = "A caption much wider than its box";
  for (UINT noclip : {0u, DT_NOCLIP}) {
    Dib dib = White(240, 30);
    RECT r{20, 5, 60, 25};
    DrawText(TextTarget::WholeSurface(dib, Black), font, text, r, DT_SINGLELINE | noclip);
    const RECT ink = InkBox(dib, WhiteColor);
    if (noclip != 0) {
      // With DT_NOCLIP the text runs well past the box's right edge at 60; the check requires ink
      // beyond x = 100.
      EXPECT_GT(ink.right, 100);
    } else {
      EXPECT_TRUE(Inside(ink, RECT{20, 5, 60, 25}));
    }
  }
  // An empty clip list draws nothing at all.
  Dib dib = White(100, 30);
  TextTarget target = TextTarget::WholeSurface(dib, Black);
  // An empty Clip list leaves no visible area, not the whole surface.
  target.Clip.clear();
  RECT r{0, 0, 100, 30};
  // The call still reports a positive result although nothing may be painted, even with DT_NOCLIP.
  EXPECT_GT(DrawText(target, font, "Hidden", r, DT_NOCLIP), 0);
  EXPECT_TRUE(IsRectEmpty(InkBox(dib, WhiteColor)));
}

TEST(TextRender, OriginAndColourAndOpaqueBackground) {
  const FontRequest font = DialogFont();
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(font, &tm));
  // Run at both 24 and 32 bits per pixel, so that either pixel format gets the same fill and
  // blending.
  for (int bits : {24, 32}) {
    Dib dib = White(120, 40, bits);
    TextTarget target = TextTarget::WholeSurface(dib, RGB(200, 0, 0));
    // Origin shifts the drawing, so the rectangle {0, 0, 80, 20} is painted starting at (30, 10).
    target.Origin = POINT{30, 10};
    target.Opaque = true;
    target.BkColor = RGB(0, 0, 255);
    RECT r{0, 0, 80, 20};
    DrawText(target, font, "Mm", r, DT_SINGLELINE);
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32(font, "Mm", &size));
    // The cell is filled, nothing else is touched.
    EXPECT_EQ(InkBox(dib, WhiteColor), (RECT{30, 10, 30 + size.cx, 10 + tm.tmHeight})) << bits;
    int red = 0;
    for (int y = 10; y < 10 + tm.tmHeight; ++y) {
      for (int x = 30; x < 30 + size.cx; ++x) {
        const COLORREF c = dib.PixelColor(x, y);
        // Glyph pixels are where red exceeds blue. Text is pure red and background pure blue, so
        // green must stay 0 wherever the two blend.
        red += GetRValue(c) > GetBValue(c) ? 1 : 0;
        EXPECT_EQ(GetGValue(c), 0);
      }
    }
    EXPECT_GT(red, 10) << bits;
  }
}

TEST(TextRender, AcceleratorIsUnderlinedUnlessHidden) {
  const FontRequest font = DialogFont();
  auto render = [&](const char* text, UINT format) {
    Dib dib = White(60, 20);
    RECT r{2, 2, 58, 18};
    DrawText(TextTarget::WholeSurface(dib, Black), font, text, r, format | DT_SINGLELINE);
    return dib;
  };
  const Dib plain = render("Save", 0);
  const Dib marked = render("&Save", 0);
  const Dib hidden = render("&Save", DT_HIDEPREFIX);
  // DT_HIDEPREFIX drops the ampersand and its underline, leaving exactly the pixels of "Save".
  EXPECT_TRUE(hidden.SamePixels(plain));
  ASSERT_FALSE(marked.SamePixels(plain));
  // The difference is a line under the first letter only.
  SIZE s;
  ASSERT_TRUE(GetTextExtentPoint32(font, "S", &s));
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(font, &tm));
  // Starts inverted (left 60, top 20, right 0, bottom 0), so the first differing pixel sets all
  // four edges.
  RECT changed{60, 20, 0, 0};
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 60; ++x) {
      if (marked.PixelColor(x, y) != plain.PixelColor(x, y)) {
        changed = RECT{std::min(changed.left, x), std::min(changed.top, y), std::max(changed.right, x + 1),
                       std::max(changed.bottom, y + 1)};
      }
    }
  }
  // The difference may begin at most one row above the baseline (rectangle top 2 plus the ascent),
  // so it lies under the glyphs.
  EXPECT_GE(changed.top, 2 + tm.tmAscent - 1);
  // The underline covers roughly the width of "S": for an extent of 7, right is at most 10, width
  // at least 5 and height at most 2 rows.
  EXPECT_LE(changed.right, 2 + s.cx + 1);
  EXPECT_GE(RectWidth(changed), s.cx - 2);
  EXPECT_LE(RectHeight(changed), 2);
}

TEST(TextRender, TextOutPlacesTheReferencePoint) {
  const FontRequest font = DialogFont();
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(font, &tm));
  SIZE size;
  ASSERT_TRUE(GetTextExtentPoint32(font, "Hxxx", &size));
  struct Case {
    UINT align;
    RECT cell;  // relative to the reference point (100, 30)
  };
  // For TA_CENTER the odd pixel goes right: an extent of 25 gives a cell from -12 to 13. With
  // TA_BASELINE, ascent lies above the point and descent below it.
  const Case cases[] = {
      {TA_LEFT | TA_TOP, RECT{0, 0, size.cx, tm.tmHeight}},
      {TA_RIGHT | TA_TOP, RECT{-size.cx, 0, 0, tm.tmHeight}},
      {TA_CENTER | TA_TOP, RECT{-size.cx / 2, 0, size.cx - size.cx / 2, tm.tmHeight}},
      {TA_LEFT | TA_BOTTOM, RECT{0, -tm.tmHeight, size.cx, 0}},
      {TA_LEFT | TA_BASELINE, RECT{0, -tm.tmAscent, size.cx, tm.tmDescent}},
  };
  for (const Case& c : cases) {
    Dib dib = White(200, 60);
    TextTarget target = TextTarget::WholeSurface(dib, Black);
    // An opaque green background inks the whole cell, so InkBox must equal the cell exactly.
    target.Opaque = true;
    target.BkColor = RGB(0, 255, 0);
    ASSERT_TRUE(TextOut(target, font, 100, 30, "Hxxx", c.align));
    EXPECT_EQ(InkBox(dib, WhiteColor),
              (RECT{100 + c.cell.left, 30 + c.cell.top, 100 + c.cell.right, 30 + c.cell.bottom}))
        << c.align;
  }
  // A default TextTarget has no surface, and TextOut reports failure for it.
  EXPECT_FALSE(TextOut(TextTarget{}, font, 0, 0, "x"));
}

TEST(TextRender, ExtTextOutFillsAndClipsToItsRectangle) {
  const FontRequest font = DialogFont();
  Dib dib = White(200, 40);
  TextTarget target = TextTarget::WholeSurface(dib, Black);
  target.BkColor = RGB(0, 0, 255);
  const RECT rect{10, 5, 40, 30};
  // Only ETO_OPAQUE asks for the fill here, since target.Opaque is left unset; ETO_CLIPPED must
  // cut the text off at x = 40.
  ASSERT_TRUE(ExtTextOut(target, font, 12, 8, ETO_OPAQUE | ETO_CLIPPED, &rect, "Wide text past the box"));
  // The fill covers the whole rectangle and clipping keeps the text past it from painting, so the
  // ink box equals rect exactly.
  EXPECT_EQ(InkBox(dib, WhiteColor), rect);
  int black = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      // Non-blue pixels inside the rectangle are glyph ink on top of the fill.
      black += dib.PixelColor(x, y) != RGB(0, 0, 255) ? 1 : 0;
    }
  }
  EXPECT_GT(black, 10);
}

TEST(TextRender, EscapementTurnsTextToReadUpwards) {
  FontRequest font = DialogFont();
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(font, &tm));
  SIZE size;
  ASSERT_TRUE(GetTextExtentPoint32(font, "Extra line", &size));

  Dib flat = White(100, 100);
  Dib turned = White(100, 100);
  TextTarget flatTarget = TextTarget::WholeSurface(flat, Black);
  TextTarget turnedTarget = TextTarget::WholeSurface(turned, Black);
  ASSERT_TRUE(TextOut(flatTarget, font, 0, 0, "Extra line"));
  // Escapement is in tenths of a degree, so 900 turns the baseline a quarter turn.
  font.Escapement = 900;
  // Written upwards from (20, 90): the text's top faces left.
  ASSERT_TRUE(TextOut(turnedTarget, font, 20, 90, "Extra line"));

  const RECT ink = InkBox(turned, WhiteColor);
  // The turned text must fit in a column one pixel wider than tmHeight, running from y 90 up to 90
  // minus the extent.
  EXPECT_TRUE(Inside(ink, RECT{19, 90 - size.cx - 1, 20 + tm.tmHeight + 1, 91})) << ink.left << " " << ink.top;
  // The ink must be more than twice as tall as it is wide, which shows the text runs vertically.
  EXPECT_GT(RectHeight(ink), RectWidth(ink) * 2);
  // Pixel for pixel the flat text turned a quarter: flat (u, v) is at (20 + v, 89 - u).
  for (int v = 0; v < tm.tmHeight; ++v) {
    for (int u = 0; u < size.cx; ++u) {
      // Example: the flat cell's top-left (0, 0) lands at (20, 89), and its last column u = cx - 1
      // lands at y = 90 - cx.
      ASSERT_EQ(turned.PixelColor(20 + v, 89 - u), flat.PixelColor(u, v)) << u << "," << v;
    }
  }
}

TEST(TextRender, ALineWiderThanAnyMaskStillDrawsItsStart) {
  // 6000 'W's make one line far wider than any intermediate buffer would reasonably be.
  const std::string line(6000, 'W');
  Dib dib = White(100, 20);
  RECT r{0, 0, 100, 20};
  DrawText(TextTarget::WholeSurface(dib, Black), DialogFont(), line, r, DT_SINGLELINE);
  const RECT ink = InkBox(dib, WhiteColor);
  // Ink must start at the left edge and reach the rectangle's right edge, so an overlong line is
  // cut off rather than dropped.
  EXPECT_LE(ink.left, 1);
  EXPECT_EQ(ink.right, 100);
}

TEST(TextRender, CachedAndUncachedLayoutsDrawAlike) {
  TextEngine& engine = TextEngine::Instance();
  const std::string text = "Cache me \u062A\u0645\u062A & leave me";
  auto render = [&] {
    Dib dib = White(200, 20);
    RECT r{0, 0, 200, 20};
    DrawText(TextTarget::WholeSurface(dib, Black), DialogFont(), text, r, DT_SINGLELINE);
    return dib;
  };
  // Capacity 0 stops the cache from keeping any layout, so this render is laid out from scratch.
  engine.SetLayoutCacheCapacity(0);
  const Dib uncached = render();
  // Restoring the default capacity also leaves the shared engine usable by later tests. The first
  // render below fills the cache and the second is served from it.
  engine.SetLayoutCacheCapacity(TextEngine::DefaultLayoutCacheCapacity);
  const Dib first = render();
  const Dib second = render();
  EXPECT_TRUE(uncached.SamePixels(first));
  EXPECT_TRUE(uncached.SamePixels(second));
}

}  // namespace
