#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/window/WindowBackend.h"

// A backend that keeps everything in memory: tests queue input on it and read
// back what a screen would have shown. Waiting with nothing queued runs the
// idle handler (a script may inject more), else moves the clock to the
// deadline, else reports that nothing will come.
class MemoryBackend final : public WindowBackend {
 public:
  void MouseMove(POINT pt);
  void MouseDown(POINT pt, int button = InputEvent::Left);
  void MouseUp(POINT pt, int button = InputEvent::Left);
  void Click(POINT pt, int button = InputEvent::Left);
  void Wheel(POINT pt, int delta);
  void KeyDown(UINT vk);
  void KeyUp(UINT vk);
  void KeyPress(UINT vk);
  void Text(std::string utf8);
  void AppActivate(bool active);
  void SetIdleHandler(std::function<bool()> handler) { idle_ = std::move(handler); }
  // Takes over waiting while set: whenever nothing is queued it is called with
  // the clock and the next timer's deadline, and may queue input or move the
  // clock (returning true), or return false when nothing will ever come.
  // Scripts that play out over time use it to stop the clock between timers.
  using Waiter = std::function<bool(Clock& clock, std::optional<std::uint64_t> deadlineMs)>;
  void SetWaiter(Waiter waiter) { waiter_ = std::move(waiter); }
  bool HasPendingInput() const { return !queue_.empty(); }

  std::optional<InputEvent> TakeInput() override;
  bool WaitForInput(Clock& clock, std::optional<std::uint64_t> deadlineMs) override;

  void WindowOpacity(HWND hwnd, BYTE alpha) override { OpacitySteps.push_back({hwnd, alpha}); }
  void WindowFlashed(HWND hwnd, bool invert) override;
  void CursorChanged(HCURSOR cursor) override { Cursor = cursor; }

  struct OpacityStep {
    HWND Window;
    BYTE Alpha;
  };
  struct Flash {
    HWND Window;
    bool Invert;
    bool Shown;  // whether the window was visible then, so a user could see it
  };
  std::vector<OpacityStep> OpacitySteps;
  std::vector<Flash> Flashes;
  HCURSOR Cursor;

 private:
  void Push(InputEvent e) { queue_.push_back(std::move(e)); }
  std::deque<InputEvent> queue_;
  std::function<bool()> idle_;
  Waiter waiter_;
};
