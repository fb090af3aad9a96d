#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/window/WindowTypes.h"

class Clock;
class WindowBackend;

// The window system of the user-interface thread: every window, class, timer,
// hook and the message queue. One instance is current at a time; the
// platform's free functions act on it. Destroying it destroys the windows
// that are left, with their usual messages.
class WindowSystem {
 public:
  WindowSystem(Clock& clock, WindowBackend& backend);
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  static WindowSystem* Current();

  Clock& GetClock();
  WindowBackend& Backend();

  // Dispatches every message that is ready now without waiting; returns how
  // many were dispatched. WM_QUIT stays pending for the real loop.
  int PumpPending();
  // Runs the message loop for `ms` on the clock: timers fire at their due
  // times in order, input is handled as it arrives.
  void RunFor(std::uint64_t ms);

  // State a backend or a painting module reads.
  BYTE Opacity(HWND hwnd) const;
  int FlashCount(HWND hwnd) const;
  bool RedrawEnabled(HWND hwnd) const;
  bool CaptionActive(HWND hwnd) const;
  bool AppActive() const;
  // Hooks installed and not yet removed, so runs and tests can see a leak.
  std::size_t HookCount() const;

  // Extension points for the modules built on top of this one.
  struct Extensions {
    // SC_KEYMENU, SC_MOUSEMENU and SC_CONTEXTHELP
    // reach DefWindowProc's WM_SYSCOMMAND here; the menu module answers them.
    LRESULT (*SysCommand)(HWND, WPARAM, LPARAM) = nullptr;
    // Confines hit-testing to a window's shape (window coordinates).
    bool (*ContainsPoint)(HWND, POINT) = nullptr;
    // Height of a window's menu bar when it has a menu; the system metric by
    // default.
    int (*MenuBarHeight)(HWND, int width) = nullptr;
    // Draws the items of a window's menu bar over the frame's bar background
    // (`bar` in window coordinates, `dc` a window DC).
    void (*PaintMenuBar)(HWND, HDC dc, const RECT& bar) = nullptr;
    // Offers a WM_PAINT (or similar) for a window matching `filter` once
    // posted messages and input are taken and before timers, as the queue
    // orders them; answers false when nothing needs painting.
    bool (*NextPaint)(HWND filter, MSG* out, bool remove) = nullptr;
  };
  Extensions& GetExtensions();

  struct State;
  State& GetState() { return *state_; }

 private:
  std::unique_ptr<State> state_;
};
