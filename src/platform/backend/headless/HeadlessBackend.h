#pragma once

#include <functional>
#include <string>

#include "platform/ColorRef.h"
#include "platform/Dib.h"
#include "platform/window/MemoryBackend.h"
#include "platform/window/WindowBackend.h"

// A screen in memory: the visible top-level windows composed in z-order,
// each through its window region and at its opacity, over a plain desktop.
// Input is injected at screen points; time is whatever clock the window
// system runs on (the virtual one in tests and scripted runs), so the same
// run gives the same pixels.
class HeadlessBackend final : public WindowBackend {
 public:
  static constexpr COLORREF DesktopColor = RGB(0x3A, 0x5A, 0x70);

  explicit HeadlessBackend(int width = 1280, int height = 800);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Injection, queued until the window system reads its input.
  MemoryBackend& Input() { return input_; }
  void MouseMove(POINT pt) { input_.MouseMove(pt); }
  void Click(POINT pt, int button = InputEvent::Left) { input_.Click(pt, button); }
  void KeyPress(UINT vk) { input_.KeyPress(vk); }
  void Text(std::string utf8) { input_.Text(std::move(utf8)); }

  // The screen as it shows now (32-bit, top-down).
  Dib Compose() const;
  // A copy of one top-level window's surface; empty for other windows.
  static Dib CaptureWindow(HWND hwnd);
  // PNG screenshots; std::runtime_error when the file cannot be written.
  // A window without a surface (never shown) gives false.
  void ScreenshotPng(const std::string& path) const;
  static bool WindowShotPng(HWND hwnd, const std::string& path);

  std::optional<SIZE> ScreenSize() const override { return SIZE{width_, height_}; }
  std::optional<InputEvent> TakeInput() override { return input_.TakeInput(); }
  bool WaitForInput(Clock& clock, std::optional<std::uint64_t> deadlineMs) override {
    return input_.WaitForInput(clock, deadlineMs);
  }
  void WindowOpacity(HWND hwnd, BYTE alpha) override {
    input_.WindowOpacity(hwnd, alpha);
    if (OnOpacity)
      OnOpacity(hwnd, alpha);
  }
  // Called at each opacity step (an animation), for scripts that look at the
  // screen half-way.
  std::function<void(HWND, BYTE)> OnOpacity;
  void WindowFlashed(HWND hwnd, bool invert) override { input_.WindowFlashed(hwnd, invert); }
  void CursorChanged(HCURSOR cursor) override { input_.CursorChanged(cursor); }

 private:
  int width_;
  int height_;
  MemoryBackend input_;
};
