/*
 * Drives TTimer's platform timer: each change of Enabled, Interval or the handler's presence goes
 * through UpdateTimer, which stops any running timer and starts a new one only when enabled, with
 * a nonzero interval and a handler, outside loading and destruction. The hidden window is made on
 * first start, and its window procedure turns WM_TIMER into Timer calls.
 */
#include "framework/Timer.h"

#include "framework/PropertyHelpers.h"
#include "framework/UtilWindow.h"
#include "platform/window/WindowApi.h"

namespace {
// Each timer has its own window, so one fixed id suffices.
constexpr std::uintptr_t TimerId = 1;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
  // The timer is killed while its window still exists.
  StopTimer();
  DeallocateHWnd(window_);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled != enabled_) {
    enabled_ = enabled;
    UpdateTimer();
  }
}

void TTimer::SetInterval(unsigned interval) {
  if (interval != interval_) {
    interval_ = interval;
    UpdateTimer();
  }
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  const bool had = static_cast<bool>(onTimer_);
  onTimer_ = std::move(handler);
  // Only gaining or losing a handler matters; swapping one handler for another keeps the
  // countdown.
  if (had != static_cast<bool>(onTimer_)) {
    UpdateTimer();
  }
}

void TTimer::Loaded() {
  TComponent::Loaded();
  // UpdateTimer does nothing while csLoading is set, so setters run during reading start no timer;
  // this call gives a loaded timer its chance to start.
  UpdateTimer();
}

void TTimer::Timer() {
  if (onTimer_) {
    onTimer_(this);
  }
}

void TTimer::StopTimer() {
  if (running_) {
    KillTimer(window_, TimerId);
    running_ = false;
  }
}

void TTimer::UpdateTimer() {
  StopTimer();
  if (!enabled_ || interval_ == 0 || !onTimer_ || HasState(csLoading | csDestroying)) {
    return;
  }
  // The window is made on first start, and again after WM_NCDESTROY cleared it or it stopped being
  // a window.
  if (!window_ || !IsWindow(window_)) {
    window_ = AllocateHWnd(
        [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return WndProc(hwnd, msg, wParam, lParam); });
  }
  // When this throws, running_ stays false, matching that no timer runs.
  if (!window_ || SetTimer(window_, TimerId, interval_, nullptr) == 0) {
    throw EOutOfResources("Not enough timers available");
  }
  running_ = true;
}

LRESULT TTimer::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER && wParam == TimerId) {
    Timer();
    return 0;
  }
  if (msg == WM_NCDESTROY) {
    // The window system went away under the timer: it stops, and the next
    // start makes a new window in whatever system is current then.
    window_ = HWND();
    running_ = false;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

const TClassInfo& TTimer::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TTimer", &TComponent::StaticClassInfo(), [](TComponent* owner) { return new TTimer(owner); });
    c.AddProperty(BooleanProperty<TTimer>("Enabled", &TTimer::SetEnabled));
    c.AddProperty(IntegerProperty<TTimer, unsigned>("Interval", &TTimer::SetInterval));
    c.AddProperty(EventProperty<TTimer, TNotifyEvent>("OnTimer", &TTimer::SetOnTimer));
    return c;
  }();
  return info;
}
