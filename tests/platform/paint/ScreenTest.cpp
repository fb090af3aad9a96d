/*
 * Checks the headless screen composition and the standard window frame by reading pixels back,
 * either from the composed screen (Snap, then ScreenAt) or from a top-level window's own surface
 * (SurfaceAt). The tests cover z-order, blending during a fade, active versus inactive caption
 * colours, caption button glyphs and pressed state, and a screenshot of a child with centred text.
 * Helpers read a window's screen rectangle and recompute its non-client layout from its styles and
 * size. Tests therefore find the caption, buttons and client area through the layout rather than
 * fixed coordinates.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/PngWriter.h"
#include "platform/paint/PaintTestSupport.h"
#include "platform/text/DcText.h"
#include "platform/window/NonClientLayout.h"

namespace {
RECT ScreenRectOf(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  return r;
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The layout's rectangles are relative to the window, which matches SurfaceAt's coordinates; the
// pressed-button test adds the window's screen origin to get screen points.
NonClientLayout LayoutOf(HWND h) {
  NonClientInput in;
  in.Style = static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE));
  in.ExStyle = static_cast<DWORD>(GetWindowLongPtr(h, GWL_EXSTYLE));
  const RECT r = ScreenRectOf(h);
  in.Size = {RectWidth(r), RectHeight(r)};
  return ComputeNonClientLayout(in);
}
}  // namespace

TEST_F(PaintTest, ScreenComposesWindowsInZOrderWithOpacity) {
  HWND back = Make("back", WS_POPUP | WS_VISIBLE, {10, 10, 110, 110});
  HWND front = Make("front", WS_POPUP | WS_VISIBLE, {60, 60, 160, 160});
  painters[back.Bits()] = [](HWND, HDC dc, const PAINTSTRUCT&) { FillWith(dc, {0, 0, 100, 100}, Red); };
  painters[front.Bits()] = [](HWND, HDC dc, const PAINTSTRUCT&) { FillWith(dc, {0, 0, 100, 100}, Blue); };
  Pump();
  Snap();
  // (5,5) lies outside both windows, (20,20) only in back, (80,80) in the overlap where front is
  // on top, and (150,150) only in front.
  EXPECT_EQ(ScreenAt(5, 5), HeadlessBackend::DesktopColor);
  EXPECT_EQ(ScreenAt(20, 20), Red);
  EXPECT_EQ(ScreenAt(80, 80), Blue);
  EXPECT_EQ(ScreenAt(150, 150), Blue);

  // Fading out: at each step the front window blends over what lies below.
  int checked = 0;
  // Runs at each opacity change and skips the fully transparent and opaque ends. At alpha 128 the
  // expected blue is (255*128+127)/255 = 128 and red is (255*127+127)/255 = 127: a rounded linear
  // blend of blue over red.
  backend.OnOpacity = [&](HWND h, BYTE alpha) {
    if (h != front || alpha == 0 || alpha == 255)
      return;
    const Dib now = backend.Compose();
    const COLORREF c = now.PixelColor(80, 80);
    EXPECT_EQ(GetBValue(c), (255 * alpha + 127) / 255);
    EXPECT_EQ(GetRValue(c), (255 * (255 - alpha) + 127) / 255);
    ++checked;
  };
  AnimateWindow(front, 100, AW_BLEND | AW_HIDE);
  backend.OnOpacity = nullptr;
  // The 100 ms fade must pass through more than three intermediate opacities.
  EXPECT_GT(checked, 3);
  Snap();
  EXPECT_EQ(ScreenAt(80, 80), Red);
  ShowWindow(front, SW_SHOW);
  Pump();
  Snap();
  EXPECT_EQ(ScreenAt(80, 80), Blue);  // shown again on top, fully opaque

  // The same run gives the same pixels.
  const Dib first = backend.Compose();
  // Invalidates and erases every window, frames and children included, so the compose after
  // pumping must match the earlier one pixel for pixel.
  RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  Pump();
  EXPECT_TRUE(first.SamePixels(backend.Compose()));
}

TEST_F(PaintTest, StandardFrameDrawsInTheLayoutsRectangles) {
  HWND a = Make("Active", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 250, 150});
  // Both windows share one rectangle, so one layout's coordinates serve for either surface;
  // SurfaceAt reads each window's own surface, so the overlap does not matter.
  HWND b = Make("Inactive", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 250, 150});
  SetActiveWindow(a);
  Pump();
  ASSERT_EQ(GetActiveWindow(), a);
  const NonClientLayout l = LayoutOf(a);
  // A caption spot clear of icon, text and buttons.
  const POINT spot{l.MinButton.left - 6, l.Caption.top + 2};
  const COLORREF activeCaption = SurfaceAt(a, spot.x, spot.y);
  const COLORREF inactiveCaption = SurfaceAt(b, spot.x, spot.y);
  EXPECT_NE(activeCaption, inactiveCaption);
  // The client area shows the class brush; the frame is not it.
  const POINT client = Centre(l.Client);
  EXPECT_EQ(SurfaceAt(a, client.x, client.y), RGB(0xF0, 0xF0, 0xF0));
  // The innermost column of the left frame, at y 60, is expected to match the active caption
  // colour.
  EXPECT_EQ(SurfaceAt(a, l.FrameX - 1, 60), SurfaceAt(a, spot.x, spot.y));
  // Each caption button shows a glyph in its own rectangle.
  for (const RECT* r : {&l.CloseButton, &l.MaxButton, &l.MinButton}) {
    int ink = 0;
    for (int y = r->top; y < r->bottom; ++y)
      for (int x = r->left; x < r->right; ++x)
        ink += SurfaceAt(a, x, y) != activeCaption;
    // More than four pixels differing from the caption colour shows that something was drawn
    // inside that button's rectangle.
    EXPECT_GT(ink, 4);
  }
  // Activation redraws both captions.
  SetActiveWindow(b);
  // No Pump comes between activation and these reads, so both captions must be repainted within
  // SetActiveWindow itself.
  EXPECT_EQ(SurfaceAt(a, spot.x, spot.y), inactiveCaption);
  EXPECT_EQ(SurfaceAt(b, spot.x, spot.y), activeCaption);
}

TEST_F(PaintTest, CaptionButtonLooksPressedWhileHeld) {
  HWND top = Make("Pressed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {20, 20, 260, 180});
  Pump();
  const NonClientLayout l = LayoutOf(top);
  const RECT wr = ScreenRectOf(top);
  const POINT close{wr.left + l.CloseButton.left + 2, wr.top + l.CloseButton.top + 2};
  const COLORREF normal = SurfaceAt(top, l.CloseButton.left + 2, l.CloseButton.top + 2);
  COLORREF held = normal;
  bool released = false;
  // The first call samples the button while the mouse is still down, then queues a release 60 px
  // below it; every later call returns false.
  backend.Input().SetIdleHandler([&] {
    if (released)
      return false;
    held = SurfaceAt(top, l.CloseButton.left + 2, l.CloseButton.top + 2);
    released = true;
    backend.Input().MouseUp({close.x, close.y + 60});  // let go away from the button
    return true;
  });
  backend.Input().MouseDown(close);
  Pump();
  EXPECT_TRUE(released);
  EXPECT_NE(held, normal);
  EXPECT_TRUE(IsWindow(top));  // released elsewhere: no close
  EXPECT_EQ(SurfaceAt(top, l.CloseButton.left + 2, l.CloseButton.top + 2), normal);
}

TEST_F(PaintTest, ScreenshotOfAPlainWindow) {
  HWND top = Make("Vexlor window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {30, 20, 290, 210});
  HWND kid = Make("kid", WS_CHILD | WS_VISIBLE | WS_BORDER, {16, 16, 216, 76}, top);
  painters[kid.Bits()] = [](HWND h, HDC dc, const PAINTSTRUCT&) {
    RECT r;
    GetClientRect(h, &r);
    FillWith(dc, r, RGB(0xFF, 0xFF, 0xFF));
    HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, "A child window with text", &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    SelectObject(dc, old);
    DeleteObject(font);
  };
  Pump();
  std::filesystem::create_directories(VX_TEST_OUTPUT_DIR);
  backend.ScreenshotPng(std::string(VX_TEST_OUTPUT_DIR) + "/platform-window-screen.png");
  ASSERT_TRUE(HeadlessBackend::WindowShotPng(top, std::string(VX_TEST_OUTPUT_DIR) + "/platform-window.png"));
  // A null window gives false instead of producing a file.
  EXPECT_FALSE(HeadlessBackend::WindowShotPng(HWND(), std::string(VX_TEST_OUTPUT_DIR) + "/none.png"));
  // Text in the child: ink centred in its client area, nothing in its border.
  const Dib shot = HeadlessBackend::CaptureWindow(top);
  POINT kidAt{0, 0};
  ClientToScreen(kid, &kidAt);
  const RECT wr = ScreenRectOf(top);
  // left starts above any column and right at -1, so the ASSERT_GT below fails when no ink is
  // found.
  int left = 1 << 20;
  int right = -1;
  // Scans 198 by 58 pixels from the child's client origin, the 200 by 60 child less a one-pixel
  // border each side, translated into the top window's capture.
  for (int y = 0; y < 58; ++y)
    for (int x = 0; x < 198; ++x)
      if (shot.PixelColor(kidAt.x - wr.left + x, kidAt.y - wr.top + y) != RGB(0xFF, 0xFF, 0xFF)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GT(right, left);
  // The midpoint of the inked columns must lie within 3 px of 99, the horizontal centre of the
  // client area that DT_CENTER aims for.
  EXPECT_LE(std::abs((left + right) / 2 - 99), 3);
}
