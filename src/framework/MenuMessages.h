#pragma once

#include "platform/window/WindowTypes.h"

class TMenu;

// For the procedure of the window a menu belongs to: hands WM_COMMAND (from
// a menu), WM_INITMENUPOPUP, WM_MEASUREITEM and WM_DRAWITEM (for menu items)
// and WM_MENUCHAR to the menu. True when the menu took the message, with the
// answer in result; event handlers run inside the dispatch boundary.
bool HandleMenuMessage(TMenu& menu, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
