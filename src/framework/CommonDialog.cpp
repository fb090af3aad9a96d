#include "framework/CommonDialog.h"

#include <cstring>

#include "framework/DispatchBoundary.h"
#include "framework/PropertyHelpers.h"
#include "platform/window/WindowApi.h"

namespace {

// The dialog whose window the hook is waiting for; dialogs run one inside
// another at most, each remembering the one it interrupted.
TCommonDialog*& Tracked() {
  static TCommonDialog* dialog = nullptr;
  return dialog;
}

bool IsDialogClass(HWND hwnd) {
  char name[16] = {};
  GetClassName(hwnd, name, sizeof(name));
  return std::strcmp(name, "#32770") == 0;
}

}  // namespace

TCommonDialog::TCommonDialog(TComponent* owner) : TComponent(owner) {}

TCommonDialog::~TCommonDialog() {
  if (Tracked() == this) {
    EndTracking();
  }
}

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

void TCommonDialog::BeginTracking() {
  outer_ = Tracked();
  Tracked() = this;
  handle_ = HWND();
  shown_ = false;
  hook_ = SetWindowsHookEx(WH_CBT, HookProc, nullptr, GetCurrentThreadId());
}

void TCommonDialog::EndTracking() {
  if (hook_) {
    UnhookWindowsHookEx(hook_);
    hook_ = HHOOK();
  }
  Tracked() = outer_;
  outer_ = nullptr;
  const bool wasShown = shown_;
  handle_ = HWND();
  shown_ = false;
  if (wasShown) {
    GuardDispatch([&] { DoClose(); });
  }
}

LRESULT TCommonDialog::HookProc(int code, WPARAM wParam, LPARAM lParam) {
  TCommonDialog* dialog = Tracked();
  if (dialog) {
    const HWND hwnd = HWND::FromBits(wParam);
    if (code == HCBT_CREATEWND && !dialog->handle_ && IsDialogClass(hwnd)) {
      dialog->handle_ = hwnd;
    } else if (code == HCBT_ACTIVATE && hwnd == dialog->handle_ && !dialog->shown_) {
      dialog->shown_ = true;
      GuardDispatch([&] { dialog->DoShow(); });
    }
  }
  return CallNextHookEx(dialog ? dialog->hook_ : HHOOK(), code, wParam, lParam);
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
