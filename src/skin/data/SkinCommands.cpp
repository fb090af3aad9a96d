/*
 * Sends skin commands over the fixed SM_SKINCMD message. A control without a window gets a direct
 * handler call, and a windowed control gets a send to its window. The file also keeps a use count
 * for the named registration. A query reads its answer from the lParam that direct dispatch set,
 * or from a send that returned 1. InitSkinCommands and ReleaseSkinCommands go in pairs.
 */
#include "skin/data/SkinCommands.h"

#include "framework/Component.h"
#include "framework/controls/WinControl.h"
#include "framework/forms/CustomForm.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace {

// TheRegistration shares this with every caller. Users counts InitSkinCommands calls that have not
// yet been released.
struct Registration {
  int Users = 0;
  bool Registered = false;
};

Registration& TheRegistration() {
  static Registration registration;
  return registration;
}

bool BeingDestroyed(const TControl& control) { return control.HasState(csDestroying); }

}  // namespace

void InitSkinCommands() {
  Registration& r = TheRegistration();
  ++r.Users;
  // Users grows even when registration is skipped, so a later call retries it and the count still
  // matches the releases.
  if (!r.Registered && WindowSystem::Current()) {
    // The name is registered so that other programs can look it up; the
    // engine itself always uses the fixed SM_SKINCMD.
    r.Registered = RegisterWindowMessage(SkinCommandMessageName) != 0;
  }
}

void ReleaseSkinCommands() {
  Registration& r = TheRegistration();
  // A release with no matching init leaves the count at zero rather than taking it negative.
  if (r.Users > 0 && --r.Users == 0) {
    r.Registered = false;
  }
}

int SkinCommandUsers() { return TheRegistration().Users; }

LRESULT SendSkinCommand(HWND hwnd, WORD command, LPARAM lParam, WORD low) {
  if (!hwnd) {
    return 0;
  }
  return SendMessage(hwnd, SM_SKINCMD, SkinCommandWParam(command, low), lParam);
}

LRESULT PerformSkinCommand(TControl* control, WORD command, LPARAM lParam, WORD low) {
  if (!control) {
    return 0;
  }
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (!windowed) {
    return control->Perform(SM_SKINCMD, SkinCommandWParam(command, low), lParam);
  }
  if (!windowed->HandleAllocated() || BeingDestroyed(*windowed)) {
    return 0;
  }
  return SendSkinCommand(windowed->Handle(), command, lParam, low);
}

bool AskControl(TControl* control, WORD command) {
  if (!control) {
    return false;
  }
  // The message goes straight to the handler first, so a control can answer through lParam without
  // owning a window.
  TMessage message{SM_SKINCMD, SkinCommandWParam(command), 0, 0};
  control->Dispatch(message);
  if (message.LParam == 1) {
    return true;
  }
  auto* windowed = dynamic_cast<TWinControl*>(control);
  return windowed && windowed->HandleAllocated() && SendSkinCommand(windowed->Handle(), command, 0) == 1;
}

bool AskWindow(HWND hwnd, WORD command) { return hwnd && SendSkinCommand(hwnd, command, 0) == 1; }

void NotifyFormControlChanged(TControl* control) {
  if (!control || BeingDestroyed(*control)) {
    return;
  }
  TCustomForm* form = control->GetParentForm();
  if (form && form->HandleAllocated()) {
    SendSkinCommand(form->Handle(), SKC_CONTROLCHANGED, reinterpret_cast<LPARAM>(control));
  }
}
