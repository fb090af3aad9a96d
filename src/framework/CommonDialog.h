#pragma once

#include "framework/Component.h"
#include "framework/NotifyEvent.h"
#include "platform/window/WindowTypes.h"

// A platform dialog run modally by Execute. While it runs, Handle is its
// window; OnShow follows its first activation, OnClose its end. An Execute
// started while another runs (of this dialog or any other) nests: it tracks
// its own window, and the outer one's Handle comes back when it ends.
class TCommonDialog : public TComponent {
 public:
  explicit TCommonDialog(TComponent* owner);
  ~TCommonDialog() override;

  // True when the user confirmed.
  virtual bool Execute() = 0;

  HWND Handle() const { return handle_; }
  const TNotifyEvent& OnShow() const { return onShow_; }
  void SetOnShow(TNotifyEvent handler) { onShow_ = std::move(handler); }
  const TNotifyEvent& OnClose() const { return onClose_; }
  void SetOnClose(TNotifyEvent handler) { onClose_ = std::move(handler); }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  virtual void DoShow();
  virtual void DoClose();
  // Runs the platform's dialog call with Handle, OnShow and OnClose tracked
  // through a window hook on the dialog's creation and activation.
  template <class Call>
  bool TaskModal(Call&& call) {
    BeginTracking();
    bool result = false;
    try {
      result = call();
    } catch (...) {
      EndTracking();
      throw;
    }
    EndTracking();
    return result;
  }

 private:
  friend class TDialogTracker;
  void BeginTracking();
  void EndTracking();

  HWND handle_;
  bool shown_ = false;
  TNotifyEvent onShow_;
  TNotifyEvent onClose_;
};
