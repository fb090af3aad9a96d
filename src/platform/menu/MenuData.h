#pragma once

#include <string>
#include <vector>

#include "platform/menu/Menu.h"

// The stored form of a menu, read by the layout and, later, by the menu loop
// and the painters. Only Menu.cpp changes it.
struct MenuItemData {
  UINT Type = MFT_STRING;
  UINT State = 0;
  UINT ID = 0;
  HMENU SubMenu;
  HBITMAP Checked;
  HBITMAP Unchecked;
  HBITMAP Bitmap;
  ULONG_PTR Data = 0;
  std::string Text;  // UTF-8; empty for separators

  bool IsSeparator() const { return (Type & MFT_SEPARATOR) != 0; }
  bool IsEnabled() const { return (State & MFS_GRAYED) == 0; }
};

struct MenuData {
  bool Popup = false;
  std::vector<MenuItemData> Items;
};

// The menu behind a handle; null for a stale or made-up handle.
const MenuData* FindMenuData(HMENU menu);

// Screen rectangle of an item of a popup the running menu loop shows; false
// when the menu is not open.
bool MenuPopupItemScreenRect(HMENU menu, UINT item, RECT* rect);
