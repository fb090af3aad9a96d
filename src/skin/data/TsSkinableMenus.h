#pragma once

#include "platform/Handles.h"
#include "platform/Types.h"

// The menu painter the skin manager owns. The skinned menus take it over;
// until then it keeps the state the manager resets and skins nothing.
class TsSkinableMenus {
 public:
  virtual ~TsSkinableMenus() = default;

  // The item whose size was measured last; -1 after a skin change.
  int CachedItemIndex = -1;

  // Prepares the application's menus for owner drawing.
  virtual void PrepareMenus() {}
  // The pop-up window of the menu being opened, found under its current item.
  virtual HWND LocateOpeningPopup() { return {}; }
  // Skins a pop-up menu window.
  virtual void SkinPopupWindow(HWND popup) { (void)popup; }
};
