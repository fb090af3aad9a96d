#pragma once

#include "framework/Menu.h"
#include "platform/window/WindowTypes.h"

// The menu bar of a window: its root lists the bar's items.
class TMainMenu : public TMenu {
 public:
  explicit TMainMenu(TComponent* owner);
  ~TMainMenu() override;

  HWND WindowHandle() const { return window_; }
  // Puts the bar on the window (SetMenu), taking it off the previous one.
  void SetWindowHandle(HWND window);
  bool CreatesBar() const override { return true; }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  HMENU CreateMenuHandle() override;
  // Repaints the bar, which may have changed size.
  void MenuChanged(TMenuItem* item) override;

 private:
  HWND window_;
};
