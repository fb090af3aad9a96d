// The default manager's two hooks: the application window's messages, and
// the creation of windows on the thread while a skin is in force.
#include "framework/forms/Application.h"
#include "skin/data/SkinEngineState.h"
#include "skin/data/TsSkinManager.h"

namespace {

// Around pop-up menus the menu painter posts these to the application window.
constexpr UINT MenuPopupOpening = 48307;  // find the pop-up window under the current item
constexpr UINT MenuPopupWindow = 48308;   // lParam is the pop-up window

// Forms and dialogs without a skin of their own get one from here once the
// form skinning is in place; until then the hook only passes the event on.
LRESULT CreationHookProc(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(SkinEngine().CreationHook, code, wParam, lParam);
}

}  // namespace

void TsSkinManager::HookMainWindow() {
  if (TApplication* application = CurrentApplication()) {
    mainWindowHookId_ = application->HookMainWindow([this](TMessage& message) { return MainWindowHook(message); });
  }
}

void TsSkinManager::UnhookMainWindow() {
  if (mainWindowHookId_ == 0) {
    return;
  }
  if (TApplication* application = CurrentApplication()) {
    application->UnhookMainWindow(mainWindowHookId_);
  }
  mainWindowHookId_ = 0;
}

bool TsSkinManager::MainWindowHook(TMessage& message) {
  if (!skinnedPopups_) {
    return false;
  }
  switch (message.Msg) {
    case WM_THEMECHANGED:
      message.Result = 0;
      return true;
    case MenuPopupOpening:
      if (const HWND popup = menuPainter_->LocateOpeningPopup()) {
        menuPainter_->SkinPopupWindow(popup);
      }
      return false;
    case MenuPopupWindow:
      menuPainter_->SkinPopupWindow(HWND::FromBits(static_cast<std::uintptr_t>(message.LParam)));
      return false;
    default:
      return false;
  }
}

// One hook serves the thread: a default manager that takes over from another
// still holding it leaves it where it is.
void TsSkinManager::InstallCreationHook() {
  TacSkinEngineState& engine = SkinEngine();
  if (engine.CreationHook) {
    return;
  }
  engine.CreationHook = SetWindowsHookEx(WH_CBT, CreationHookProc, HINSTANCE(), GetCurrentThreadId());
  hookInstalled_ = static_cast<bool>(engine.CreationHook);
}

void TsSkinManager::RemoveCreationHook() {
  TacSkinEngineState& engine = SkinEngine();
  UnhookWindowsHookEx(engine.CreationHook);
  engine.CreationHook = HHOOK();
  hookInstalled_ = false;
}
