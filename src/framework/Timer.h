#pragma once

#include <stdexcept>

#include "framework/Component.h"
#include "framework/NotifyEvent.h"
#include "platform/window/WindowTypes.h"

// Raised when the platform refuses a resource, such as a timer.
class EOutOfResources : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Calls OnTimer every Interval milliseconds while Enabled, through a platform
// timer on a hidden window of its own. No platform timer runs while there is
// nothing to call, the interval is 0, or the definition the timer comes from
// is still being read.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  // Switching on a timer that already runs leaves its countdown alone.
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_; }
  // A different interval starts the countdown again.
  void SetInterval(unsigned interval);
  const TNotifyEvent& OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent handler);

  // Whether a platform timer is running now.
  bool Running() const { return running_; }
  HWND WindowHandle() const { return window_; }

  void Loaded() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  virtual void Timer();

 private:
  void UpdateTimer();
  void StopTimer();
  LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  bool enabled_ = true;
  unsigned interval_ = 1000;
  TNotifyEvent onTimer_;
  HWND window_;
  bool running_ = false;
};
