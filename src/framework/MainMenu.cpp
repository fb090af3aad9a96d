/*
 * Binds a menu bar to one window: the bar's handle is installed with SetMenu and repainted when
 * items change.
 */
#include "framework/MainMenu.h"

#include "framework/ClassInfo.h"
#include "platform/menu/MenuLoop.h"
#include "platform/window/WindowApi.h"

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() { SetWindowHandle(HWND()); }

HMENU TMainMenu::CreateMenuHandle() { return CreateMenu(); }

void TMainMenu::SetWindowHandle(HWND window) {
  // Takes the bar off the old window only when that window still shows this menu's handle, so a
  // different menu set there since is left alone.
  if (window_ && IsWindow(window_) && Items()->HandleAllocated() && GetMenu(window_) == Handle()) {
    SetMenu(window_, HMENU());
  }
  window_ = window;
  if (window_ && IsWindow(window_)) {
    SetMenu(window_, Handle());
  }
}

void TMainMenu::MenuChanged(TMenuItem*) {
  if (window_ && IsWindow(window_) && Items()->HandleAllocated() && GetMenu(window_) == Handle()) {
    DrawMenuBar(window_);
  }
}

const TClassInfo& TMainMenu::StaticClassInfo() {
  static const TClassInfo info =
      TClassInfo("TMainMenu", &TMenu::StaticClassInfo(), [](TComponent* owner) { return new TMainMenu(owner); });
  return info;
}
