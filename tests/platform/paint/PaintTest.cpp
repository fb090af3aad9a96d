/*
 * Tests painting in the window system through the PaintTest fixture. It checks which paint, erase
 * and frame messages are sent and in what order, and what update area BeginPaint reports. It also
 * checks how RedrawWindow flags, clip styles, window regions and WM_SETREDRAW change this, and
 * what lands on a window's surface or the composed screen. Make creates windows whose messages
 * appear in Log() as "name:MESSAGE", and Pump returns 0 when nothing was left to deliver. painters
 * maps a window to a drawing callback, and SurfaceAt and ScreenAt read pixel colours at chosen
 * points.
 */
#include <gmock/gmock.h>

#include "platform/gdi/Icon.h"
#include "platform/paint/PaintTestSupport.h"
#include "platform/window/NonClientLayout.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
// A visible popup with no frame, so its client and window coordinates coincide.
constexpr DWORD Popup = WS_POPUP | WS_VISIBLE;
constexpr DWORD ChildStyle = WS_CHILD | WS_VISIBLE;
}  // namespace

TEST_F(PaintTest, ShowingPaintsFrameBackgroundAndClientParentsFirst) {
  HWND top = Make("top", WS_OVERLAPPEDWINDOW, {10, 10, 210, 160});
  HWND child = Make("child", ChildStyle, {5, 5, 55, 35}, top);
  ShowWindow(top, SW_SHOW);
  Pump();
  // Each window's frame and erase messages follow its WM_PAINT entry, and the parent's entries all
  // come before the child's.
  EXPECT_THAT(Log(), ElementsAre("top:WM_PAINT", "top:WM_NCPAINT", "top:WM_ERASEBKGND", "child:WM_PAINT",
                                 "child:WM_ERASEBKGND"));
  // The class brush erased the background, so the painter is told not to.
  EXPECT_FALSE(eraseAnswered[child.Bits()]);
  ClearLog();
  // A second pump finds nothing left to paint.
  EXPECT_EQ(Pump(), 0);
  EXPECT_THAT(Log(), IsEmpty());
}

TEST_F(PaintTest, InvalidatedAreaIsWhatBeginPaintReports) {
  HWND top = Make("top", Popup, {0, 0, 100, 80});
  HWND bare = Make("bare", Popup, {0, 0, 100, 80}, HWND(), false);
  Pump();
  ClearLog();
  const RECT a{10, 10, 20, 20};
  const RECT b{30, 5, 40, 15};
  InvalidateRect(top, &a, false);
  InvalidateRect(top, &b, false);
  RECT pending;
  EXPECT_TRUE(GetUpdateRect(top, &pending, false));
  // Two invalid rectangles merge into their bounding box: left 10 from a, top 5 from b, right 40
  // from b, bottom 20 from a.
  EXPECT_EQ(pending, (RECT{10, 5, 40, 20}));
  Pump();
  EXPECT_THAT(Log(), ElementsAre("top:WM_PAINT"));
  EXPECT_EQ(lastPaintRect[top.Bits()], (RECT{10, 5, 40, 20}));
  // After painting, the window has no update area left.
  EXPECT_FALSE(GetUpdateRect(top, &pending, false));

  // Erasing without a class brush leaves the erasing to the painter.
  ClearLog();
  InvalidateRect(bare, nullptr, true);
  Pump();
  EXPECT_THAT(Log(), ElementsAre("bare:WM_PAINT", "bare:WM_ERASEBKGND"));
  EXPECT_TRUE(eraseAnswered[bare.Bits()]);

  // Validation takes the area away again.
  ClearLog();
  InvalidateRect(top, nullptr, false);
  ValidateRect(top, nullptr);
  // ValidateRect over the whole client removes the invalidation, so nothing is sent.
  EXPECT_EQ(Pump(), 0);
}

TEST_F(PaintTest, RedrawWindowFlags) {
  struct Case {
    UINT flags;
    std::vector<std::string> now;    // sent inside RedrawWindow
    std::vector<std::string> later;  // from the queue afterwards
  };
  // RDW_UPDATENOW and RDW_ERASENOW send inside the call, otherwise painting waits for the queue.
  // RDW_NOERASE overrides RDW_ERASE, and RDW_NOCHILDREN keeps kid out. RDW_VALIDATE cancels the
  // invalidation, and RDW_INTERNALPAINT paints top alone.
  const std::vector<Case> cases = {
      {RDW_INVALIDATE | RDW_UPDATENOW, {"top:WM_PAINT", "kid:WM_PAINT"}, {}},
      {RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW,
       {"top:WM_ERASEBKGND", "kid:WM_ERASEBKGND"},
       {"top:WM_PAINT", "kid:WM_PAINT"}},
      {RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW, {"top:WM_PAINT", "top:WM_NCPAINT", "kid:WM_PAINT"}, {}},
      {RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN | RDW_UPDATENOW, {"top:WM_PAINT", "top:WM_NCPAINT"}, {}},
      {RDW_INVALIDATE | RDW_ERASE | RDW_NOERASE, {}, {"top:WM_PAINT", "kid:WM_PAINT"}},
      {RDW_INTERNALPAINT, {}, {"top:WM_PAINT"}},
      {RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_VALIDATE, {}, {}},
      {0, {}, {}},
  };
  // Each case builds a fresh pair and destroys it, so one case's invalid area never carries into
  // the next.
  for (const Case& c : cases) {
    // WS_BORDER gives top a frame, so RDW_FRAME produces WM_NCPAINT.
    HWND top = Make("top", WS_POPUP | WS_BORDER | WS_VISIBLE, {0, 0, 100, 80});
    Make("kid", ChildStyle, {10, 10, 40, 40}, top);
    Pump();
    ClearLog();
    RedrawWindow(top, nullptr, nullptr, c.flags);
    EXPECT_EQ(Log(), c.now) << "flags " << c.flags;
    ClearLog();
    Pump();
    EXPECT_EQ(Log(), c.later) << "flags " << c.flags;
    DestroyWindow(top);
  }
}

TEST_F(PaintTest, ClipChildrenDecidesWhetherChildrenAreInvalidatedAndPaintedOver) {
  for (const bool clip : {false, true}) {
    HWND top = Make("top", Popup | (clip ? WS_CLIPCHILDREN : 0), {0, 0, 100, 80});
    // The child paints nothing, so what the parent drew shows through.
    HWND kid = Make("kid", ChildStyle, {10, 10, 40, 40}, top, false);
    painters[top.Bits()] = [](HWND h, HDC dc, const PAINTSTRUCT&) {
      RECT r;
      GetClientRect(h, &r);
      FillWith(dc, r, Red);
    };
    Pump();
    EXPECT_EQ(SurfaceAt(top, 5, 5), Red);
    // (20, 20) lies inside kid; the parent's red shows there only when the parent may paint over
    // its child.
    EXPECT_EQ(SurfaceAt(top, 20, 20) == Red, !clip) << "clip " << clip;
    ClearLog();
    InvalidateRect(top, nullptr, false);
    Pump();
    // Without WS_CLIPCHILDREN, invalidating the parent also invalidates the child; with it only
    // the parent repaints.
    const std::vector<std::string> expected =
        clip ? std::vector<std::string>{"top:WM_PAINT"} : std::vector<std::string>{"top:WM_PAINT", "kid:WM_PAINT"};
    EXPECT_EQ(Log(), expected);
    ClearLog();
    // RDW_ALLCHILDREN reaches the child whatever the clip style.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    Pump();
    EXPECT_THAT(Log(), ElementsAre("top:WM_PAINT", "kid:WM_PAINT"));
    (void)kid;
    DestroyWindow(top);
  }
}

TEST_F(PaintTest, ClipSiblingsKeepsALowerSiblingOffTheOneAbove) {
  for (const bool clip : {false, true}) {
    HWND top = Make("top", Popup, {0, 0, 100, 80});
    // New children go below their older siblings.
    HWND upper = Make("upper", ChildStyle, {30, 30, 70, 70}, top);
    // lower is made after upper, so it sits beneath it; the two overlap over 30..50 in both
    // directions.
    HWND lower = Make("lower", ChildStyle | (clip ? WS_CLIPSIBLINGS : 0), {10, 10, 50, 50}, top);
    painters[upper.Bits()] = [](HWND h, HDC dc, const PAINTSTRUCT&) {
      RECT r;
      GetClientRect(h, &r);
      FillWith(dc, r, Blue);
    };
    Pump();
    HDC dc = GetDC(lower);
    // A DC taken outside any paint fills lower's whole 40 by 40 client, which starts at (10, 10)
    // in top.
    FillWith(dc, {0, 0, 40, 40}, Green);
    ReleaseDC(lower, dc);
    EXPECT_EQ(SurfaceAt(top, 15, 15), Green);
    // (35, 35) is in the overlap; with WS_CLIPSIBLINGS, lower's DC stops at upper and the blue
    // stays.
    EXPECT_EQ(SurfaceAt(top, 35, 35), clip ? Blue : Green) << "clip " << clip;
    DestroyWindow(top);
  }
}

TEST_F(PaintTest, ChildDcStaysInsideItsParentsClientArea) {
  HWND top = Make("top", WS_POPUP | WS_BORDER | WS_VISIBLE, {0, 0, 100, 80});
  HWND kid = Make("kid", ChildStyle, {80, 60, 140, 120}, top);  // sticks out of the parent
  Pump();
  HDC dc = GetDC(kid);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // The parent's client area is 1..99 x 1..79 on the surface; the child starts at (81, 61).
  EXPECT_EQ(box, (RECT{0, 0, 18, 18}));
  // The fill asks for 60 by 60, but the clip box leaves only 18 by 18 of it.
  FillWith(dc, {0, 0, 60, 60}, Red);
  ReleaseDC(kid, dc);
  EXPECT_EQ(SurfaceAt(top, 98, 78), Red);
  EXPECT_NE(SurfaceAt(top, 99, 79), Red);  // the parent's border
}

TEST_F(PaintTest, WindowRegionConfinesHitTestingPaintingAndTheScreen) {
  HWND top = Make("top", Popup, {20, 20, 120, 120});
  painters[top.Bits()] = [](HWND h, HDC dc, const PAINTSTRUCT&) {
    RECT r;
    GetClientRect(h, &r);
    FillWith(dc, r, Red);
  };
  Pump();
  // Only the left half, and a notch cut from its top-left corner.
  HRGN half = CreateRectRgn(0, 0, 50, 100);
  HRGN notch = CreateRectRgn(0, 0, 10, 10);
  // RGN_DIFF cuts the 10 by 10 notch out, leaving a complex region, as GetWindowRgn then reports.
  CombineRgn(half, half, notch, RGN_DIFF);
  DeleteObject(notch);
  // The region is in window coordinates, so with the window at (20, 20) screen x 20..70 stays,
  // less the square 20..30 by 20..30.
  EXPECT_EQ(SetWindowRgn(top, half, true), 1);
  Pump();
  EXPECT_EQ(WindowFromPoint({40, 60}), top);
  EXPECT_NE(WindowFromPoint({90, 60}), top);
  EXPECT_NE(WindowFromPoint({25, 25}), top);
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(top, copy), COMPLEXREGION);
  DeleteObject(copy);

  // A DC of the window cannot draw outside the region.
  HDC dc = GetDC(top);
  // The fill covers the whole window, but only the region receives blue; (90, 60) keeps the red
  // from the earlier paint.
  FillWith(dc, {0, 0, 100, 100}, Blue);
  ReleaseDC(top, dc);
  EXPECT_EQ(SurfaceAt(top, 40, 60), Blue);
  EXPECT_EQ(SurfaceAt(top, 90, 60), Red);

  Snap();
  // Screen (60, 80) is window (40, 60), inside the region; (110, 80) and (25, 25) show the
  // desktop.
  EXPECT_EQ(ScreenAt(60, 80), Blue);
  EXPECT_EQ(ScreenAt(110, 80), HeadlessBackend::DesktopColor);
  EXPECT_EQ(ScreenAt(25, 25), HeadlessBackend::DesktopColor);

  // A null region gives back the whole window, so the red right half shows and hit testing reaches
  // it again.
  EXPECT_EQ(SetWindowRgn(top, nullptr, true), 1);
  Pump();
  Snap();
  EXPECT_EQ(ScreenAt(110, 80), Red);
  EXPECT_EQ(WindowFromPoint({90, 60}), top);
}

TEST_F(PaintTest, SetRedrawOffSuspendsPaintingUntilRedrawn) {
  HWND top = Make("top", Popup, {0, 0, 100, 80});
  Pump();
  ClearLog();
  SendMessage(top, WM_SETREDRAW, 0, 0);
  InvalidateRect(top, nullptr, true);
  EXPECT_EQ(Pump(), 0);
  HDC dc = GetDC(top);
  FillWith(dc, {0, 0, 100, 80}, Red);
  ReleaseDC(top, dc);
  // While redraw is off, even a window DC leaves the surface unchanged.
  EXPECT_NE(SurfaceAt(top, 5, 5), Red);
  SendMessage(top, WM_SETREDRAW, 1, 0);
  EXPECT_EQ(Pump(), 0);  // turning it on repaints nothing by itself
  // An explicit redraw with RDW_NOERASE paints once, with no erase.
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_THAT(Log(), ElementsAre("top:WM_PAINT"));
}

TEST_F(PaintTest, WindowDcsFollowTheWindowAndLeakNothing) {
  HWND top = Make("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 150});
  HWND kid = Make("kid", ChildStyle | WS_BORDER, {10, 10, 60, 60}, top);
  Pump();
  int before[7];
  // The count of each of the seven GDI object kinds is taken here and must match after the loop.
  // Repeated painting, activation, caption changes and window DCs must leave no objects behind.
  for (int k = 0; k < 7; ++k)
    before[k] = GdiObjectCount(static_cast<GdiObjectKind>(k));
  HDC kept = GetDC(kid);
  for (int i = 0; i < 20; ++i) {
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SendMessage(top, WM_NCACTIVATE, i % 2, 0);
    SetWindowText(top, "caption");
    HDC w = GetWindowDC(top);
    ReleaseDC(top, w);
  }
  // A DC kept while the child moves draws at the child's new place.
  MoveWindow(kid, 100, 50, 50, 50, true);
  Pump();
  FillWith(kept, {0, 0, 5, 5}, Red);
  ReleaseDC(kid, kept);
  POINT at{0, 0};
  ClientToScreen(kid, &at);
  RECT wr;
  GetWindowRect(top, &wr);
  // The kept DC's (0, 0) is checked at the child's new client origin, converted to coordinates on
  // top's surface.
  EXPECT_EQ(SurfaceAt(top, at.x - wr.left, at.y - wr.top), Red);
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(GdiObjectCount(static_cast<GdiObjectKind>(k)), before[k]) << "kind " << k;
  // A DC outliving its window draws nothing and releases cleanly.
  HDC orphan = GetDC(kid);
  DestroyWindow(kid);
  FillWith(orphan, {0, 0, 5, 5}, Blue);
  // ReleaseDC still returns 1 although kid has been destroyed.
  EXPECT_EQ(ReleaseDC(kid, orphan), 1);
}

TEST_F(PaintTest, PrintDrawsWhatTheScreenShows) {
  HWND top =
      Make("top", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {0, 0, 160, 120}, HWND(), true, WS_EX_CLIENTEDGE);
  HWND kid = Make("kid", ChildStyle | WS_BORDER, {20, 20, 80, 70}, top);
  SetWindowText(top, "");
  painters[kid.Bits()] = [](HWND, HDC dc, const PAINTSTRUCT&) { FillWith(dc, {5, 5, 20, 20}, Blue); };
  Pump();
  HDC mem = CreateCompatibleDC(nullptr);
  BITMAPINFO info;
  info.bmiHeader.biWidth = 160;
  // A negative height makes the DIB top-down.
  info.bmiHeader.biHeight = -120;
  info.bmiHeader.biBitCount = 32;
  HBITMAP bmp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  ClearLog();
  SendMessage(top, WM_PRINT, mem.Bits(), PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CLIENT | PRF_CHILDREN);
  // Each window gets WM_PRINT, then its erase, then WM_PRINTCLIENT, with the parent before the
  // child as PRF_CHILDREN asks.
  EXPECT_THAT(Log(), ElementsAre("top:WM_PRINT", "top:WM_ERASEBKGND", "top:WM_PRINTCLIENT", "kid:WM_PRINT",
                                 "kid:WM_ERASEBKGND", "kid:WM_PRINTCLIENT"));
  // The printed bitmap must equal the window's surface pixel for pixel.
  EXPECT_TRUE(GetBitmapDib(bmp)->SamePixels(*GetWindowSurface(top)));

  // A hidden window prints nothing when asked to check.
  ShowWindow(top, SW_HIDE);
  ClearLog();
  SendMessage(top, WM_PRINT, mem.Bits(), PRF_CHECKVISIBLE | PRF_CLIENT);
  // With PRF_CHECKVISIBLE on a hidden window, only WM_PRINT itself is logged.
  EXPECT_THAT(Log(), ElementsAre("top:WM_PRINT"));
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
}

TEST_F(PaintTest, PartOfTheFrameGetsItsRegionInScreenCoordinates) {
  HWND top = Make("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {40, 30, 240, 180});
  Pump();
  // Record what WM_NCPAINT carries, then let the default draw.
  SubclassWindow(top, [](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (msg == WM_NCPAINT) {
      auto* t = static_cast<PaintTest*>(Current);
      RECT box{};
      // A wParam of 1 means the whole frame; any other value is a region, whose bounding box is
      // logged.
      if (wParam != 1)
        GetRgnBox(HRGN::FromBits(wParam), &box);
      t->log_.push_back(wParam == 1 ? "whole"
                                    : "part " + std::to_string(box.left) + "," + std::to_string(box.top) + "," +
                                          std::to_string(box.right) + "," + std::to_string(box.bottom));
    }
    // Proc is the fixture's own procedure, so logging and default drawing go on as usual.
    return Proc(h, msg, wParam, lParam);
  });
  ClearLog();
  // Client coordinates (-10, 40)-(10, 60): crosses the left frame edge.
  POINT origin{0, 0};
  ClientToScreen(top, &origin);
  const RECT r{-10, 40, 10, 60};
  RedrawWindow(top, &r, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  ASSERT_GE(Log().size(), 2u);
  // Index 1 because top's WM_PAINT entry comes first. The invalid area is cut at the window's left
  // edge, screen x 40, and at the client's left edge, origin.x, leaving only the frame part.
  EXPECT_EQ(Log()[1], "part 40," + std::to_string(origin.y + 40) + "," + std::to_string(origin.x) + "," +
                          std::to_string(origin.y + 60));
  ClearLog();
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  EXPECT_EQ(Log()[1], "whole");
  // A DC limited to a screen region draws only there.
  HRGN only = CreateRectRgn(origin.x, origin.y, origin.x + 10, origin.y + 10);
  HDC dc = GetDCEx(top, only, DCX_INTERSECTRGN);
  FillWith(dc, {0, 0, 50, 50}, Red);
  ReleaseDC(top, dc);
  EXPECT_TRUE(DeleteObject(only));  // the caller keeps the handle
  // Subtracting the window's top-left (40, 30) turns screen coordinates into surface coordinates;
  // only the 10 by 10 square at the client origin turned red.
  const POINT at{origin.x - 40, origin.y - 30};
  EXPECT_EQ(SurfaceAt(top, at.x + 5, at.y + 5), Red);
  EXPECT_NE(SurfaceAt(top, at.x + 15, at.y + 5), Red);
}

TEST_F(PaintTest, ReparentedWindowPaintsAtItsNewPlace) {
  HWND a = Make("a", Popup, {0, 0, 100, 80});
  HWND b = Make("b", Popup, {120, 0, 220, 80});
  HWND kid = Make("kid", ChildStyle, {10, 10, 40, 40}, a);
  painters[kid.Bits()] = [](HWND, HDC dc, const PAINTSTRUCT&) { FillWith(dc, {0, 0, 30, 30}, Blue); };
  Pump();
  EXPECT_EQ(SurfaceAt(a, 20, 20), Blue);
  SetParent(kid, b);
  Pump();
  EXPECT_EQ(SurfaceAt(a, 20, 20), RGB(0xF0, 0xF0, 0xF0));  // a's background again
  EXPECT_EQ(SurfaceAt(b, 20, 20), Blue);
  // Out to the desktop: a top-level window with a surface of its own.
  SetParent(kid, nullptr);
  Pump();
  EXPECT_EQ(SurfaceAt(b, 20, 20), RGB(0xF0, 0xF0, 0xF0));
  ASSERT_NE(GetWindowSurface(kid), nullptr);
  EXPECT_EQ(SurfaceAt(kid, 5, 5), Blue);
}

TEST_F(PaintTest, TheTitleShowsTheWindowsOwnIconBeforeItsClasses) {
  HWND h = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 210, 130});
  Pump();
  NonClientInput in;
  in.Style = WS_OVERLAPPEDWINDOW;
  in.Size = {200, 120};
  // The icon rectangle comes from the same layout function the frame uses, given the window's
  // style and its 200 by 120 size.
  const RECT icon = ComputeNonClientLayout(in).SysMenuIcon;
  ASSERT_FALSE(IsRectEmpty(icon));
  const POINT middle{(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
  auto solid = [](COLORREF colour) {
    IconImage image;
    image.width = image.height = 16;
    // Packs full alpha and the colour's red, green and blue into each of the 16 times 16, or 256,
    // ARGB pixels.
    image.argb.assign(256, 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour));
    return CreateIconFromImages({image});
  };
  const HICON big = solid(RGB(0, 0, 255));
  const HICON small = solid(Red);
  EXPECT_NE(SurfaceAt(h, middle.x, middle.y), Red) << "the stock icon before any is set";

  // The first big icon replaces none, so SendMessage returns 0.
  EXPECT_EQ(SendMessage(h, WM_SETICON, ICON_BIG, static_cast<LPARAM>(big.Bits())), 0);
  EXPECT_EQ(SurfaceAt(h, middle.x, middle.y), RGB(0, 0, 255)) << "the big icon when there is no small one";
  SendMessage(h, WM_SETICON, ICON_SMALL, static_cast<LPARAM>(small.Bits()));
  EXPECT_EQ(SurfaceAt(h, middle.x, middle.y), Red) << "the small icon first";
  EXPECT_EQ(SendMessage(h, WM_GETICON, ICON_BIG, 0), static_cast<LRESULT>(big.Bits()));
  // ICON_SMALL2 answers the small icon while one is set, and falls back to the big one after the
  // small one is cleared.
  EXPECT_EQ(SendMessage(h, WM_GETICON, ICON_SMALL2, 0), static_cast<LRESULT>(small.Bits()));
  EXPECT_EQ(SendMessage(h, WM_SETICON, ICON_SMALL, 0), static_cast<LRESULT>(small.Bits())) << "the previous one";
  EXPECT_EQ(SendMessage(h, WM_GETICON, ICON_SMALL2, 0), static_cast<LRESULT>(big.Bits()));
  DestroyWindow(h);
  DestroyIcon(big);
  DestroyIcon(small);
}
