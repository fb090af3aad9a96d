#include "framework/CommonDialog.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "framework/DispatchBoundary.h"
#include "framework/PropertyHelpers.h"
#include "platform/window/WindowApi.h"

namespace {

bool IsDialogClass(HWND hwnd) {
  char name[16] = {};
  GetClassName(hwnd, name, sizeof(name));
  return std::strcmp(name, "#32770") == 0;
}

}  // namespace

// Every Execute in progress, innermost last, and the one window hook that
// watches their windows while any of them runs. One installation for all of
// them keeps the hook chain free of repeated entries.
class TDialogTracker {
 public:
  static TDialogTracker& Instance() {
    static TDialogTracker tracker;
    return tracker;
  }

  void Begin(TCommonDialog* dialog) {
    runs_.push_back({dialog, dialog->handle_, dialog->shown_});
    dialog->handle_ = HWND();
    dialog->shown_ = false;
    if (!hook_) {
      hook_ = SetWindowsHookEx(WH_CBT, HookProc, nullptr, GetCurrentThreadId());
    }
  }

  // Answers whether the run that ends had been shown.
  bool End(TCommonDialog* dialog) {
    const bool wasShown = dialog->shown_;
    for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
      if (run->Dialog == dialog) {
        dialog->handle_ = run->OuterHandle;
        dialog->shown_ = run->OuterShown;
        runs_.erase(std::next(run).base());
        break;
      }
    }
    if (runs_.empty() && hook_) {
      UnhookWindowsHookEx(hook_);
      hook_ = HHOOK();
    }
    return wasShown;
  }

  // A dialog freed while it runs is no longer told about its window.
  void Forget(TCommonDialog* dialog) {
    for (Run& run : runs_) {
      if (run.Dialog == dialog) {
        run.Dialog = nullptr;
      }
    }
  }

 private:
  struct Run {
    TCommonDialog* Dialog;
    HWND OuterHandle;  // the dialog's window in the run this one interrupted
    bool OuterShown;
  };

  static LRESULT HookProc(int code, WPARAM wParam, LPARAM lParam) {
    TDialogTracker& self = Instance();
    const LRESULT next = CallNextHookEx(self.hook_, code, wParam, lParam);
    if (next != 0 || self.runs_.empty()) {
      return next;
    }
    // Only the innermost run waits for a window: the outer ones have theirs.
    TCommonDialog* dialog = self.runs_.back().Dialog;
    if (!dialog) {
      return next;
    }
    const HWND hwnd = HWND::FromBits(wParam);
    if (code == HCBT_CREATEWND && !dialog->handle_ && IsDialogClass(hwnd)) {
      dialog->handle_ = hwnd;
    } else if (code == HCBT_ACTIVATE && hwnd == dialog->handle_ && !dialog->shown_) {
      dialog->shown_ = true;
      GuardDispatch([&] { dialog->DoShow(); });
    }
    return next;
  }

  std::vector<Run> runs_;
  HHOOK hook_;
};

TCommonDialog::TCommonDialog(TComponent* owner) : TComponent(owner) {}

TCommonDialog::~TCommonDialog() { TDialogTracker::Instance().Forget(this); }

void TCommonDialog::DoShow() {
  if (onShow_) {
    onShow_(this);
  }
}

void TCommonDialog::DoClose() {
  if (onClose_) {
    onClose_(this);
  }
}

void TCommonDialog::BeginTracking() { TDialogTracker::Instance().Begin(this); }

void TCommonDialog::EndTracking() {
  if (TDialogTracker::Instance().End(this)) {
    GuardDispatch([&] { DoClose(); });
  }
}

const TClassInfo& TCommonDialog::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TCommonDialog", &TComponent::StaticClassInfo());
    c.AddProperty(EventProperty<TCommonDialog, TNotifyEvent>("OnShow", &TCommonDialog::SetOnShow));
    c.AddProperty(EventProperty<TCommonDialog, TNotifyEvent>("OnClose", &TCommonDialog::SetOnClose));
    return c;
  }();
  return info;
}
