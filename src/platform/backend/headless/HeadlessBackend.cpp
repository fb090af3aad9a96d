/*
 * Renders the window system's top-level windows into one in-memory screen image and writes it or
 * single window surfaces out as PNG files. Compose fills the screen with the desktop colour,
 * collects the top-level windows from the top of the z-order down, then paints them in reverse so
 * higher windows land last. Each window is clipped to its surface size, its window shape and the
 * screen, and blended at its opacity.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <vector>

#include "platform/PngWriter.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

// Both screen dimensions are held between 1 and 16384 pixels.
HeadlessBackend::HeadlessBackend(int width, int height)
    : width_(std::clamp(width, 1, 16384)), height_(std::clamp(height, 1, 16384)) {}

namespace {
// Blends one pixel with rounding: for alpha 128, a source byte of 255 over 0 gives (32640 + 127) /
// 255 = 128. Alpha 255 copies the source, 0 keeps the destination, and the result's fourth byte is
// always 255.
void PutPixel(std::uint8_t* dst, const std::uint8_t* src, unsigned alpha) {
  for (int c = 0; c < 3; ++c)
    dst[c] = static_cast<std::uint8_t>((src[c] * alpha + dst[c] * (255 - alpha) + 127) / 255);
  dst[3] = 255;
}
}  // namespace

Dib HeadlessBackend::Compose() const {
  Dib screen(width_, height_, 32, RowOrder::TopDown);
  const std::uint8_t desk[4] = {GetBValue(DesktopColor), GetGValue(DesktopColor), GetRValue(DesktopColor), 255};
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* row = screen.ScanLine(y);
    for (int x = 0; x < width_; ++x)
      std::copy(desk, desk + 4, row + x * 4);
  }
  WindowSystem* system = WindowSystem::Current();
  // With no window system running the screen is just the desktop.
  if (!system)
    return screen;
  // Bottom of the z-order first.
  std::vector<HWND> tops;
  // Collected from the top down so the loop below can paint bottom first and let upper windows
  // cover lower ones.
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
    tops.push_back(h);
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    const HWND h = *it;
    const Dib* surface = GetWindowSurface(h);
    if (!surface || !IsWindowVisible(h) || !system->RedrawEnabled(h))
      continue;
    RECT r;
    GetWindowRect(h, &r);
    Region shown(RECT{0, 0, surface->Width(), surface->Height()});
    Region shape;
    if (GetWindowShape(h, shape))
      shown = shown.Intersect(shape);
    // The shown area is built in surface coordinates, then moved to the window's screen position
    // and clipped to the screen.
    shown.Offset(r.left, r.top);
    shown = shown.Intersect(RECT{0, 0, width_, height_});
    const unsigned alpha = system->Opacity(h);
    const int bpp = surface->BytesPerPixel();
    for (const RECT& part : shown.Rects()) {
      for (int y = part.top; y < part.bottom; ++y) {
        // Screen coordinates are turned back into surface coordinates by subtracting the window's
        // origin.
        const std::uint8_t* src = surface->ScanLine(y - r.top) + (part.left - r.left) * bpp;
        std::uint8_t* dst = screen.ScanLine(y) + part.left * 4;
        for (int x = part.left; x < part.right; ++x, src += bpp, dst += 4)
          PutPixel(dst, src, alpha);
      }
    }
  }
  return screen;
}

Dib HeadlessBackend::CaptureWindow(HWND hwnd) {
  const Dib* surface = GetWindowSurface(hwnd);
  // A window without a surface gives an empty Dib, which WindowShotPng reports as false.
  return surface ? *surface : Dib();
}

void HeadlessBackend::ScreenshotPng(const std::string& path) const { WritePng(Compose(), path); }

bool HeadlessBackend::WindowShotPng(HWND hwnd, const std::string& path) {
  const Dib shot = CaptureWindow(hwnd);
  if (shot.Empty())
    return false;
  WritePng(shot, path);
  return true;
}
