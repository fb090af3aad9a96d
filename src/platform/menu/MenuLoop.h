#pragma once

#include "platform/menu/Menu.h"
#include "platform/window/WindowTypes.h"

class WindowSystem;

// Menus on screen: the menu bar's items in the non-client area, popup menu
// windows of class "#32768" and the modal loop that runs them.

constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_MENUCHAR = 0x0120;
constexpr UINT WM_UNINITMENUPOPUP = 0x0125;
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;
// Asks a "#32768" popup window for the menu it shows.
constexpr UINT MN_GETHMENU = 0x01E1;
// WM_ENTERIDLE's wParam while a menu waits for input.
constexpr WPARAM MSGF_MENU = 2;

// The window class of popup menus; a CBT hook sees them created.
inline constexpr const char* PopupMenuClassName = "#32768";

struct TPMPARAMS {
  UINT cbSize = sizeof(TPMPARAMS);
  RECT rcExclude;
};

// Shows `menu` as a popup at the screen point (aligned by TPM_* flags, kept
// on the screen) and runs the menu loop until an item is chosen or the menu
// is dismissed. With TPM_RETURNCMD the chosen id is answered (0 for none) and
// no WM_COMMAND is sent; otherwise WM_COMMAND is posted to `owner` and the
// answer is non-zero when an item was chosen. TPM_NONOTIFY sends the owner no
// notifications. Fails (0) for a bad menu or owner, or while another menu
// loop runs.
int TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params);
int TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);

// Repaints the window's menu bar, recomputing the frame when its height
// changed.
bool DrawMenuBar(HWND hwnd);

// Closes the menus of the running loop as if dismissed.
bool EndMenu();

// Makes the window system run menus: the bar's height and painting, the menu
// keys and clicks (SC_KEYMENU, SC_MOUSEMENU) and the system menu.
void InstallMenus(WindowSystem& system);
