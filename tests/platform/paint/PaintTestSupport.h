#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/Clock.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

// A window system on a headless screen with one class whose procedure logs
// paint messages as "label:WM_NAME" and lets a test paint each window.
class PaintTest : public ::testing::Test {
 public:
  using Painter = std::function<void(HWND, HDC, const PAINTSTRUCT&)>;

 protected:
 public:
  static PaintTest* Current;

 protected:
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  void SetUp() override;
  void TearDown() override;

  // A window of the test class; `brush` is its class background (null for
  // none: a window of the "PaintTestBare" class).
  HWND Make(const std::string& label, DWORD style, RECT r, HWND parent = HWND(), bool brush = true, DWORD exStyle = 0);
  std::vector<std::string> Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  int Pump() { return system->PumpPending(); }
  // The colour of a screen pixel / a window surface pixel (window coordinates).
  COLORREF ScreenAt(int x, int y) const { return screen_.PixelColor(x, y); }
  void Snap() { screen_ = backend.Compose(); }
  static COLORREF SurfaceAt(HWND top, int x, int y);

  VirtualClock clock{1000};
  HeadlessBackend backend{320, 240};
  std::unique_ptr<WindowSystem> system;
  std::map<std::uintptr_t, std::string> labels;
  std::map<std::uintptr_t, Painter> painters;
  std::map<std::uintptr_t, bool> eraseAnswered;  // fErase seen by the last BeginPaint
  std::map<std::uintptr_t, RECT> lastPaintRect;

 public:
  std::vector<std::string> log_;

 protected:
  Dib screen_;
  HBRUSH classBrush;
};

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Green = RGB(0, 255, 0);

void FillWith(HDC dc, const RECT& r, COLORREF color);
