/*
 * Holds scripted input and records what the window system asks the backend to show. Each producer
 * builds one InputEvent and appends it, and Click and KeyPress append a down then an up, so
 * TakeInput returns events in the order queued. WindowFlashed records whether the window was
 * visible at that moment.
 */
#include "platform/window/MemoryBackend.h"

#include "platform/window/Clock.h"
#include "platform/window/WindowApi.h"

void MemoryBackend::MouseMove(POINT pt) { Push(InputEvent::Of(InputEvent::Kind::MouseMove, pt)); }
void MemoryBackend::MouseDown(POINT pt, int button) {
  InputEvent e = InputEvent::Of(InputEvent::Kind::ButtonDown, pt);
  e.button = button;
  Push(e);
}
void MemoryBackend::MouseUp(POINT pt, int button) {
  InputEvent e = InputEvent::Of(InputEvent::Kind::ButtonUp, pt);
  e.button = button;
  Push(e);
}
void MemoryBackend::Click(POINT pt, int button) {
  MouseDown(pt, button);
  MouseUp(pt, button);
}
void MemoryBackend::Wheel(POINT pt, int delta) {
  InputEvent e = InputEvent::Of(InputEvent::Kind::Wheel, pt);
  e.wheelDelta = delta;
  Push(e);
}
void MemoryBackend::KeyDown(UINT vk) {
  InputEvent e = InputEvent::Of(InputEvent::Kind::KeyDown);
  e.vk = vk;
  Push(e);
}
void MemoryBackend::KeyUp(UINT vk) {
  InputEvent e = InputEvent::Of(InputEvent::Kind::KeyUp);
  e.vk = vk;
  Push(e);
}
void MemoryBackend::KeyPress(UINT vk) {
  KeyDown(vk);
  KeyUp(vk);
}
void MemoryBackend::Text(std::string utf8) {
  InputEvent e = InputEvent::Of(InputEvent::Kind::Text);
  e.text = std::move(utf8);
  Push(e);
}
void MemoryBackend::AppActivate(bool active) {
  Push(InputEvent::Of(active ? InputEvent::Kind::AppActivate : InputEvent::Kind::AppDeactivate));
}

// Returns nothing on an empty queue, which CookInput reads as no more work.
std::optional<InputEvent> MemoryBackend::TakeInput() {
  if (queue_.empty())
    return std::nullopt;
  InputEvent e = std::move(queue_.front());
  queue_.pop_front();
  return e;
}

bool MemoryBackend::WaitForInput(Clock& clock, std::optional<std::uint64_t> deadlineMs) {
  if (!queue_.empty())
    return true;
  // A waiter's answer is returned as is, skipping the idle handler and the deadline.
  if (waiter_)
    return waiter_(clock, deadlineMs);
  // An idle handler that returns true but queues nothing falls through to the deadline.
  if (idle_ && idle_() && !queue_.empty())
    return true;
  if (deadlineMs) {
    // Moving the clock to the deadline reports true without input so the caller can run the timer
    // that is due.
    clock.WaitUntil(*deadlineMs);
    return true;
  }
  return false;
}

void MemoryBackend::WindowFlashed(HWND hwnd, bool invert) { Flashes.push_back({hwnd, invert, IsWindowVisible(hwnd)}); }
