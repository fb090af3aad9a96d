#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Geometry.h"
#include "platform/Handles.h"
#include "platform/Types.h"

class Clock;

// One piece of raw input as a backend delivers it: mouse events at screen
// points, keys by virtual-key code, typed text as UTF-8, and the application
// gaining or losing the foreground.
struct InputEvent {
  enum class Kind { MouseMove, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp, Text, AppActivate, AppDeactivate };
  enum Button { Left = 0, Right = 1, Middle = 2 };
  Kind kind = Kind::MouseMove;
  POINT pt;
  int button = Left;
  int wheelDelta = 0;
  UINT vk = 0;
  std::string text;

  static InputEvent Of(Kind k, POINT at = {}) {
    InputEvent e;
    e.kind = k;
    e.pt = at;
    return e;
  }
};

// What the window system needs of a backend: a source of input that it can
// block on without spinning, and a sink for the state a real screen shows
// (window placement, opacity, attention requests, the cursor). The headless
// and SDL backends implement it; MemoryBackend is the in-memory one for
// tests.
class WindowBackend {
 public:
  virtual ~WindowBackend() = default;
  // The size of the screen the windows live on, when the backend has one;
  // the window system takes it as the screen's metrics when it starts.
  virtual std::optional<SIZE> ScreenSize() const { return std::nullopt; }
  virtual std::optional<InputEvent> TakeInput() = 0;
  // Blocks until input may be waiting or `clock` reaches `deadlineMs`.
  // Returns false when nothing can ever arrive and there is no deadline, so
  // that a message loop fails instead of hanging.
  virtual bool WaitForInput(Clock& clock, std::optional<std::uint64_t> deadlineMs) = 0;

  virtual void WindowShown(HWND, bool /*visible*/) {}
  virtual void WindowMoved(HWND, const RECT& /*screenRect*/) {}
  // A top-level window became the active one: a real screen gives it the
  // keyboard, as no window manager may be there to do so.
  virtual void WindowActivated(HWND) {}
  virtual void WindowDestroyed(HWND) {}
  virtual void WindowOpacity(HWND, BYTE /*alpha*/) {}
  virtual void WindowFlashed(HWND, bool /*invert*/) {}
  // A top-level window's icon was set (WM_SETICON): a real screen shows it
  // in the taskbar and the window list.
  virtual void WindowIconChanged(HWND) {}
  virtual void CursorChanged(HCURSOR) {}
  // The window region of a top-level window was set or removed.
  virtual void WindowShapeChanged(HWND) {}

  // The clipboard's text (UTF-8). Backends without a system clipboard keep
  // it in memory.
  virtual bool SetClipboardText(const std::string& text) {
    clipboard_ = text;
    return true;
  }
  virtual std::optional<std::string> GetClipboardText() { return clipboard_; }

 private:
  std::optional<std::string> clipboard_;
};
