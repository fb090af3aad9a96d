/*
 * Support for the control tests. ParentProc logs the WM_COMMAND and scroll messages that reach a
 * parent into whatever vector `heard` points at, and ControlsTest points it at its own `log` in
 * SetUp and clears it in TearDown, so the shared pointer never outlives the fixture. SetUp builds
 * the window system on the fixture's virtual clock and headless backend, registers the control
 * classes and the parent class, and creates the parent. The helpers create children under that
 * parent and pump pending messages, so a test checks state only after each step has been handled.
 * PressAndHold drives the mouse from the backend's idle handler, so a hold lasts in virtual time.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SysColors.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Controls.h"
#include "platform/window/Clock.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

// One logged message. For WM_COMMAND, Code is the notification code from the high word of wParam.
// For a scroll message, Code is the request from the low word and Pos is the high word, which
// carries the thumb position.
struct Heard {
  UINT Message;
  WORD Code;
  int Pos;
};
// This stays null outside a test, so ParentProc logs nothing when no fixture is alive.
inline std::vector<Heard>* heard = nullptr;

inline LRESULT ParentProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (heard && (msg == WM_COMMAND || msg == WM_VSCROLL || msg == WM_HSCROLL))
    heard->push_back({msg, msg == WM_COMMAND ? HIWORD(wParam) : LOWORD(wParam), static_cast<int>(HIWORD(wParam))});
  return DefWindowProc(h, msg, wParam, lParam);
}

// A top-level window on a headless screen holding the controls under test;
// what the parent hears (WM_COMMAND codes, scroll requests) is logged.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system = std::make_unique<WindowSystem>(clock, backend);
    ASSERT_TRUE(RegisterControlClasses());
    ASSERT_TRUE(RegisterControlClasses());  // a second call is harmless
    WNDCLASS wc;
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    wc.lpszClassName = "ControlsTestParent";
    ASSERT_NE(RegisterClass(&wc), 0);
    parent = CreateWindowEx(0, "ControlsTestParent", "Controls", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, HWND(), HMENU(),
                            nullptr, nullptr);
    ASSERT_TRUE(parent);
    heard = &log;
    system->PumpPending();
  }
  void TearDown() override {
    // The pointer is cleared before the system is destroyed, so any message sent during teardown
    // is not pushed into `log`.
    heard = nullptr;
    system.reset();
  }

  // The id travels as the child's HMENU bits, as child windows carry their ids.
  HWND MakeEdit(DWORD style, const char* text, RECT r, int id = 7) {
    HWND h = CreateWindowEx(0, "Edit", text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, RectWidth(r), RectHeight(r),
                            parent, HMENU::FromBits(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    system->PumpPending();
    return h;
  }
  HWND Make(const char* className, DWORD style, const char* text, RECT r, int id = 0) {
    HWND h = CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, RectWidth(r),
                            RectHeight(r), parent, HMENU::FromBits(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    system->PumpPending();
    return h;
  }
  // Screen point of a window's client point.
  static POINT At(HWND h, int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    return p;
  }
  std::vector<WORD> Codes(UINT message) const {
    std::vector<WORD> out;
    for (const Heard& h : log)
      if (h.Message == message)
        out.push_back(h.Code);
    return out;
  }
  // Presses at `pt` (screen), holds the button for `holdMs` on the virtual
  // clock, moving to `moveTo` first when given, then releases.
  void PressAndHold(POINT pt, std::uint64_t holdMs, std::optional<POINT> moveTo = std::nullopt) {
    // This is a deadline on the virtual clock; for example, at 1000 ms with holdMs 10 the button
    // is released once NowMs reaches 1010.
    const std::uint64_t until = clock.NowMs() + holdMs;
    const POINT end = moveTo.value_or(pt);
    bool moved = false;
    backend.Input().MouseMove(pt);
    backend.Input().MouseDown(pt);
    // `moved` and `moveTo` are captured by reference, so the handler must not outlive this call;
    // it is cleared below before returning. Returning true means new input was queued.
    backend.Input().SetIdleHandler([&, until, end]() {
      if (moveTo && !moved) {
        moved = true;
        backend.Input().MouseMove(end);
        return true;
      }
      // With holdMs 0 the release comes on the first idle, or on the second when a move was asked
      // for.
      if (clock.NowMs() >= until) {
        backend.Input().MouseUp(end);
        backend.Input().SetIdleHandler(nullptr);
        return true;
      }
      return false;
    });
    system->PumpPending();
    // This clears the handler even if pumping stopped before the release was sent.
    backend.Input().SetIdleHandler(nullptr);
  }

  VirtualClock clock{1000};
  HeadlessBackend backend{480, 320};
  std::unique_ptr<WindowSystem> system;
  HWND parent;
  std::vector<Heard> log;
};
