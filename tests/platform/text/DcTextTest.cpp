/*
 * Checks that the DC forms of the text calls draw and measure exactly as the engine calls do when
 * given the target and font request that GetDcTextTarget derives from the DC. ExpectSameAsEngine
 * gives two canvases the same font and setup, draws with the DC call on one and the engine call on
 * the other, and compares their pixels. Other tests check how origin and clip reach the target,
 * that clipped ink stays inside, and that extents, metrics and the TA_UPDATECP current position
 * agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/gdi/Canvas.h"
#include "platform/text/DcText.h"

// The DC forms of the text calls draw what the engine draws on the same
// target: the DC supplies font, origin, clip, colours, mode and alignment.

namespace {
using gdi_test::Canvas;

HFONT DialogFont() { return CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma"); }

// The rectangle is clamped to the image, so one reaching past an edge counts only the pixels
// inside it.
int InkCount(const Dib& d, const RECT& r, COLORREF background) {
  int n = 0;
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, d.Height()); ++y)
    for (int x = std::max(r.left, 0); x < std::min(r.right, d.Width()); ++x)
      n += d.PixelColor(x, y) != background;
  return n;
}

// Draws `text` on a fresh canvas through the DC call and through the engine
// with the target the DC state should give, and compares.
void ExpectSameAsEngine(const std::function<void(HDC)>& setup, const std::function<void(HDC)>& dcCall,
                        const std::function<void(const TextTarget&, const FontRequest&)>& engineCall) {
  Canvas viaDc(120, 40);
  Canvas viaEngine(120, 40);
  HFONT font = DialogFont();
  // Same font and setup on both DCs, so the only difference left is which call draws.
  for (HDC dc : {viaDc.Dc(), viaEngine.Dc()}) {
    SelectObject(dc, font);
    setup(dc);
  }
  dcCall(viaDc.Dc());
  TextTarget target;
  FontRequest request;
  // The engine side sees only what GetDcTextTarget reads from the DC; any state the DC call uses
  // but the target lacks shows up as differing pixels.
  ASSERT_TRUE(GetDcTextTarget(viaEngine.Dc(), target, request));
  engineCall(target, request);
  EXPECT_TRUE(viaDc.Pixels().SamePixels(viaEngine.Pixels()));
  // Without this, two canvases left blank would also compare equal.
  EXPECT_GT(InkCount(viaDc.Pixels(), {0, 0, 120, 40}, 0xFFFFFF), 0);
  for (HDC dc : {viaDc.Dc(), viaEngine.Dc()})
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}
}  // namespace

TEST(DcText, StateReachesTheEngine) {
  LOGFONT lf;
  HFONT font = DialogFont();
  GetObject(font, lf);
  const FontRequest request = FontRequestFromLogFont(lf);
  EXPECT_EQ(request.FaceName, "Tahoma");
  EXPECT_EQ(request.Height, -13);
  Canvas c(50, 50);
  SelectObject(c.Dc(), font);
  SetViewportOrgEx(c.Dc(), 7, 9, nullptr);
  IntersectClipRect(c.Dc(), 0, 0, 10, 10);
  SetTextColor(c.Dc(), RGB(1, 2, 3));
  SetBkMode(c.Dc(), TRANSPARENT);
  TextTarget target;
  FontRequest got;
  ASSERT_TRUE(GetDcTextTarget(c.Dc(), target, got));
  EXPECT_EQ(got, request);
  EXPECT_EQ(target.Origin.x, 7);
  EXPECT_EQ(target.Origin.y, 9);
  ASSERT_EQ(target.Clip.size(), 1u);
  // The logical clip 0,0,10,10 moved by the (7,9) origin gives 7,9,17,19, so the target's clip is
  // in device coordinates.
  EXPECT_EQ(target.Clip[0], (RECT{7, 9, 17, 19}));
  EXPECT_EQ(target.TextColor, RGB(1, 2, 3));
  // TRANSPARENT background mode comes through as Opaque false.
  EXPECT_FALSE(target.Opaque);
  SelectObject(c.Dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  // A null DC fails both the target query and the extent query.
  EXPECT_FALSE(GetDcTextTarget(HDC(), target, got));
  SIZE size;
  EXPECT_FALSE(GetTextExtentPoint32(HDC(), "x", &size));
}

TEST(DcText, DrawingCallsMatchTheEngineOnTheSameTarget) {
  auto originAndClip = [](HDC dc) {
    SetViewportOrgEx(dc, 10, 4, nullptr);
    IntersectClipRect(dc, 0, 0, 60, 30);
    SetTextColor(dc, RGB(0x20, 0x40, 0x90));
    SetBkColor(dc, RGB(0xFF, 0xEE, 0x00));
  };
  ExpectSameAsEngine(
      originAndClip,
      [](HDC dc) {
        RECT r{0, 0, 100, 30};
        DrawText(dc, "Clipped text", &r, DT_SINGLELINE | DT_VCENTER);
      },
      [](const TextTarget& t, const FontRequest& f) {
        RECT r{0, 0, 100, 30};
        DrawText(t, f, "Clipped text", r, DT_SINGLELINE | DT_VCENTER);
      });
  ExpectSameAsEngine(
      [&](HDC dc) {
        originAndClip(dc);
        // The engine TextOut takes alignment as an argument, while the DC form must take it from
        // SetTextAlign.
        SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
      },
      [](HDC dc) { TextOut(dc, 60, 30, "Right"); },
      [](const TextTarget& t, const FontRequest& f) { TextOut(t, f, 60, 30, "Right", TA_RIGHT | TA_BOTTOM); });
  ExpectSameAsEngine(
      originAndClip,
      [](HDC dc) {
        RECT r{2, 2, 40, 20};
        ExtTextOut(dc, 2, 2, ETO_OPAQUE | ETO_CLIPPED, &r, "Opaque box");
      },
      [](const TextTarget& t, const FontRequest& f) {
        RECT r{2, 2, 40, 20};
        ExtTextOut(t, f, 2, 2, ETO_OPAQUE | ETO_CLIPPED, &r, "Opaque box");
      });
}

TEST(DcText, ClipAndOriginKeepInkInside) {
  Canvas c(120, 40);
  HFONT font = DialogFont();
  SelectObject(c.Dc(), font);
  SetBkMode(c.Dc(), TRANSPARENT);
  SetViewportOrgEx(c.Dc(), 30, 0, nullptr);
  IntersectClipRect(c.Dc(), 0, 0, 25, 40);
  // Ten W's run past the 25-pixel clip. With the origin at 30, ink may appear only in device
  // columns 30 to 54, and the checks below examine both sides.
  TextOut(c.Dc(), 0, 5, "WWWWWWWWWW");
  EXPECT_EQ(InkCount(c.Pixels(), {0, 0, 30, 40}, 0xFFFFFF), 0);
  EXPECT_EQ(InkCount(c.Pixels(), {55, 0, 120, 40}, 0xFFFFFF), 0);
  EXPECT_GT(InkCount(c.Pixels(), {30, 0, 55, 40}, 0xFFFFFF), 0);
  SelectObject(c.Dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(DcText, MeasuringAndTheCurrentPosition) {
  Canvas c(200, 40);
  HFONT font = DialogFont();
  SelectObject(c.Dc(), font);
  LOGFONT lf;
  GetObject(font, lf);
  SIZE viaDc;
  SIZE viaEngine;
  ASSERT_TRUE(GetTextExtentPoint32(c.Dc(), "Measure me", &viaDc));
  ASSERT_TRUE(GetTextExtentPoint32(FontRequestFromLogFont(lf), "Measure me", &viaEngine));
  EXPECT_EQ(viaDc.cx, viaEngine.cx);
  EXPECT_EQ(viaDc.cy, viaEngine.cy);
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(c.Dc(), &tm));
  // The font's tmHeight equals the extent's height.
  EXPECT_EQ(tm.tmHeight, viaDc.cy);

  // TA_UPDATECP: text starts at the current position and moves it on.
  SetTextAlign(c.Dc(), TA_UPDATECP);
  MoveToEx(c.Dc(), 5, 5, nullptr);
  // Under TA_UPDATECP the (100,100) argument is ignored; drawing starts at (5,5), and the
  // position's x then moves on by the text width.
  TextOut(c.Dc(), 100, 100, "Measure me");
  POINT cp;
  GetCurrentPositionEx(c.Dc(), &cp);
  EXPECT_EQ(cp.x, 5 + viaDc.cx);
  EXPECT_EQ(cp.y, 5);
  SelectObject(c.Dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}
