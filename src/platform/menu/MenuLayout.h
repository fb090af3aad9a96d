#pragma once

#include <functional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/menu/Menu.h"
#include "platform/text/FontRequest.h"

class WindowSystem;

// Where the items of a menu lie, worked out without painting, so that
// GetMenuItemRect, hit-testing, the menu loop and the painters share one
// answer.

// Stands in for WM_MEASUREITEM: called for each owner-draw item with
// CtlType ODT_MENU, itemID and itemData filled; it sets itemWidth and
// itemHeight. Without one, owner-draw items measure 0 x 0.
using MeasureItemFn = std::function<void(HMENU menu, UINT position, MEASUREITEMSTRUCT& measure)>;

// Fixed parts of our menu look, in pixels.
struct MenuMetrics {
  static constexpr int BarItemPadding = 6;  // left and right of a bar caption
  static constexpr int BarSeparatorWidth = 6;
  static constexpr int PopupFrame = 3;  // popup border on every side
  static constexpr int PopupSeparatorHeight = 8;
  static constexpr int PopupTextPadding = 4;  // above and below a caption, in total
  static constexpr int AcceleratorGap = 16;   // between caption and accelerator columns
  static constexpr int ColumnBarWidth = 4;    // the line an MFT_MENUBARBREAK draws between columns
  static int CheckColumn();                   // check-mark column left of the captions
  static int ArrowColumn();                   // submenu arrow column right of the items
};

struct MenuBarLayout {
  std::vector<RECT> Items;  // per item, relative to the bar's top left
  int Rows = 1;
  int Height = 0;  // Rows x SM_CYMENU
};

// The menu bar: items left to right in rows of SM_CYMENU height; an item that
// does not fit the remaining width starts a new row (unless it is the row's
// first, which is then cut at the bar's width); MFT_MENUBARBREAK and
// MFT_MENUBREAK start a new row; from the first MFT_RIGHTJUSTIFY item of a
// row on, the row's items are pushed against the right edge. An invalid menu
// lays out as one empty row.
MenuBarLayout LayoutMenuBar(HMENU menu, int width, const FontRequest& font, const MeasureItemFn& measure = {});

struct PopupItemLayout {
  RECT Rect;  // in popup window coordinates, frame included
  int Column = 0;
  int TextLeft = 0;         // x of the caption, relative to Rect.left
  int AcceleratorLeft = 0;  // x of the accelerator text (after the tab), relative to Rect.left; 0 when none
};

struct PopupMenuLayout {
  std::vector<PopupItemLayout> Items;
  std::vector<int> ColumnBars;  // x of each MFT_MENUBARBREAK line
  SIZE Size;                    // of the popup window
};

// A popup: items top to bottom in columns; MFT_MENUBREAK and MFT_MENUBARBREAK
// start a new column (the latter with a dividing line). Every item of a
// column is as wide as the column: check-mark column, widest caption,
// accelerator column when any caption of the column has text after a tab,
// and the submenu arrow column. Captions are one text line plus padding (at
// least as high as the check mark); separators PopupSeparatorHeight;
// owner-draw items as measured, widened by the check-mark width as the
// platform does.
PopupMenuLayout LayoutPopupMenu(HMENU menu, const FontRequest& font, const MeasureItemFn& measure = {});

// The ODS_* state WM_DRAWITEM reports for an item: ODS_GRAYED for MF_GRAYED,
// ODS_DISABLED for MF_DISABLED, ODS_CHECKED, ODS_DEFAULT from the item, and
// ODS_SELECTED, ODS_HOTLIGHT, ODS_NOACCEL from the loop's own state. 0 for a
// missing item.
struct MenuDrawFlags {
  bool Selected = false;
  bool HotLight = false;
  bool NoAccel = false;
};
UINT MenuItemDrawState(HMENU menu, UINT position, MenuDrawFlags flags);

// The font of menus: the non-client metrics' menu font.
FontRequest MenuFont();

// Screen rectangle of an item of `hwnd`'s menu bar (`menu` must be the
// window's menu; owner-draw items are measured by sending WM_MEASUREITEM to
// the window). Popup items have no rectangle until popup windows exist, so
// other menus answer false.
bool GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, RECT* rect);

// Makes the window system size menu bars by LayoutMenuBar, so a bar that
// wraps takes more than one row of the non-client area.
void InstallMenuBarMetrics(WindowSystem& system);
