/*
 * Runs the modal menu loop behind a window's menu bar, its system menu and TrackPopupMenu, and
 * paints the bar items and the popup windows itself. A single Loop, reached through `active`,
 * holds a stack of Level records. Enter sets `active` and sends the opening notifications, the
 * caller pushes the first level, and RunLoop then pulls queued messages and routes mouse and key
 * input to MouseMove, ButtonDown, ButtonUp, KeyDown and Character, which select, open, close or
 * choose items. Painting reads the same state, so PaintBar and PopupProc show whatever the running
 * loop has selected. When Done is set, RunLoop tears the popups down and Leave sends the closing
 * notifications and delivers the chosen command.
 */
#include "platform/menu/MenuLoop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SolidPaint.h"
#include "platform/menu/MenuData.h"
#include "platform/menu/MenuLayout.h"
#include "platform/menu/MenuNavigation.h"
#include "platform/text/DcText.h"
#include "platform/text/DrawText.h"
#include "platform/window/Messages.h"
#include "platform/window/NonClientLayout.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

// One menu loop runs at a time. Its levels are the bar (when the loop was
// entered from the bar) and the open popups, innermost last. Input is taken
// from the queue before dispatch, so neither the owner nor the popups see
// the keys and clicks that drive the menu.

namespace {

// Popup and selection colors; RedrawBar fills the bar background with its own separate literal.
constexpr COLORREF PopupFill = RGB(0xFB, 0xFB, 0xFC);
constexpr COLORREF PopupOutline = RGB(0x9A, 0xA0, 0xA8);
constexpr COLORREF SelectedFill = RGB(0xCC, 0xE0, 0xF7);
constexpr COLORREF SelectedOutline = RGB(0x7D, 0xA2, 0xCE);
constexpr COLORREF TextColor = RGB(0x1E, 0x22, 0x28);
constexpr COLORREF GrayText = RGB(0xA0, 0xA5, 0xAD);
constexpr COLORREF SeparatorLine = RGB(0xDC, 0xDF, 0xE3);

// One open menu level, where Selected is a position in Menu and -1 means none. Layout rectangles
// are relative to the popup's top-left corner, so adding Origin gives screen coordinates, as
// PopupItemScreenRect and LevelAt do. The bar level leaves Layout and Origin unset.
struct Level {
  HMENU Menu;
  HWND Window;  // the popup window; the owner for the bar level
  bool IsBar = false;
  int Selected = -1;
  PopupMenuLayout Layout;  // popups only
  POINT Origin;            // screen position of the popup
};

// State of the running loop, kept on the stack of TrackPopup or TrackBar and reachable through
// `active` only while they run. Done ends RunLoop. Leave tests Chosen rather than the id, so an
// item whose id is 0 is still posted as a command.
struct Loop {
  HWND Owner;
  UINT Flags = 0;
  bool System = false;     // the system menu: WM_SYSCOMMAND instead of WM_COMMAND
  bool Keyboard = false;   // entered by keys: accelerators are shown
  bool PopupLoop = false;  // TrackPopupMenu rather than the bar
  bool Done = false;
  bool Chosen = false;
  UINT ChosenId = 0;
  std::vector<Level> Levels;

  // TPM_NONOTIFY silences every owner notification here, including WM_INITMENUPOPUP, WM_MENUSELECT
  // and WM_ENTERIDLE, and it also stops Leave from posting the chosen command.
  bool Notify() const { return (Flags & TPM_NONOTIFY) == 0; }
};

// The running loop, or null. TrackPopup and TrackBar refuse to start while it is set, so loops
// never nest.
Loop* active = nullptr;

// Half-open test: the right and bottom edges are excluded, so a point on a shared edge belongs to
// only one of two adjacent items.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

void OffsetRect(RECT* r, int dx, int dy) {
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
}

// Gives the layout code a callback that forwards owner-draw measurement to the owner as
// WM_MEASUREITEM. The owner fills the struct in place, and the layout reads the result after the
// send returns.
MeasureItemFn MeasureThrough(HWND owner) {
  return [owner](HMENU, UINT, MEASUREITEMSTRUCT& m) {
    SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&m));
  };
}

// Creates a new font on every call. Callers select it, call RestoreDC so it is no longer selected,
// and only then delete it.
HFONT CreateMenuFont() {
  const FontRequest f = MenuFont();
  return CreateFont(f.Height, 0, 0, 0, f.Weight, f.Italic ? 1 : 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                    f.FaceName.c_str());
}

// Sends WM_DRAWITEM for an owner-draw item; `rect` in the DC's coordinates.
void DrawOwnerItem(HWND owner, HDC dc, HMENU menu, UINT position, const RECT& rect, UINT state) {
  // Positions outside the menu's data are skipped without drawing. hwndItem carries the menu
  // handle's bits, as WM_DRAWITEM does for menus. SaveDC/RestoreDC undo anything the owner changes
  // in the DC, so the menu font, text color and background mode survive for the items drawn after
  // it.
  const MenuData* data = FindMenuData(menu);
  if (data == nullptr || position >= data->Items.size())
    return;
  const MenuItemData& item = data->Items[position];
  DRAWITEMSTRUCT d;
  d.CtlType = ODT_MENU;
  d.itemID = item.ID;
  d.itemAction = ODA_DRAWENTIRE;
  d.itemState = state;
  d.hwndItem = HWND::FromBits(menu.Bits());
  d.hDC = dc;
  d.rcItem = rect;
  d.itemData = item.Data;
  const int saved = SaveDC(dc);
  SendMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
  RestoreDC(dc, saved);
}

// --- The bar -------------------------------------------------------------

struct BarGeometry {
  RECT Bar;  // window coordinates
  // Item rectangles are relative to Bar's top-left corner: BarItemAt subtracts Bar's offset and
  // PaintBar adds it.
  MenuBarLayout Layout;
};

// Lays the bar out at the width inside the frame, then feeds the resulting height into the
// non-client layout to find where the bar sits. For example, an 800-pixel-wide window with an
// 8-pixel frame gives a bar width of 784. Returns false for a window without known menu data or
// when the bar rectangle is empty.
bool GetBarGeometry(HWND hwnd, BarGeometry& out) {
  HMENU menu = GetMenu(hwnd);
  RECT window;
  if (!FindMenuData(menu) || !GetWindowRect(hwnd, &window))
    return false;
  NonClientInput in;
  in.Style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  in.ExStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  in.Size = SIZE{window.right - window.left, window.bottom - window.top};
  in.HasMenu = true;
  const int barWidth = in.Size.cx - 2 * FrameThickness(in.Style, in.ExStyle).cx;
  out.Layout = LayoutMenuBar(menu, barWidth, MenuFont(), MeasureThrough(hwnd));
  in.MenuHeight = out.Layout.Height;
  out.Bar = ComputeNonClientLayout(in).MenuBar;
  return !IsRectEmpty(out.Bar);
}

// The bar item under a screen point, or -1.
int BarItemAt(HWND hwnd, POINT screen) {
  BarGeometry g;
  RECT window;
  if (!GetBarGeometry(hwnd, g) || !GetWindowRect(hwnd, &window))
    return -1;
  // Turns the screen point into bar-relative coordinates. For example, with the window at
  // (100,50), the bar at (8,31) within it and a screen point of (150,90), the result is (42,9).
  const POINT p{screen.x - window.left - g.Bar.left, screen.y - window.top - g.Bar.top};
  for (std::size_t i = 0; i < g.Layout.Items.size(); ++i)
    if (Inside(g.Layout.Items[i], p))
      return static_cast<int>(i);
  return -1;
}

// Installed as the PaintMenuBar extension, with `dc` a window DC and `bar` in window coordinates.
// Selection comes from the running loop only when that loop belongs to this window and started
// from the bar. Otherwise nothing is highlighted and accelerator prefixes stay hidden.
void PaintBar(HWND hwnd, HDC dc, const RECT& bar) {
  HMENU menu = GetMenu(hwnd);
  const MenuData* data = FindMenuData(menu);
  if (data == nullptr)
    return;
  const MenuBarLayout layout = LayoutMenuBar(menu, bar.right - bar.left, MenuFont(), MeasureThrough(hwnd));
  int selected = -1;
  bool open = false;
  bool noAccel = true;
  if (active && active->Owner == hwnd && !active->Levels.empty() && active->Levels[0].IsBar) {
    selected = active->Levels[0].Selected;
    open = active->Levels.size() > 1;
    noAccel = !active->Keyboard;
  }
  HFONT font = CreateMenuFont();
  const int saved = SaveDC(dc);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  // Stops at the shorter of the item list and the layout, in case the two disagree.
  for (std::size_t i = 0; i < data->Items.size() && i < layout.Items.size(); ++i) {
    const MenuItemData& item = data->Items[i];
    RECT r = layout.Items[i];
    OffsetRect(&r, bar.left, bar.top);
    const bool isSelected = static_cast<int>(i) == selected;
    if (item.Type & MFT_OWNERDRAW) {
      // The selected owner-draw item gets one state flag while its popup is open and the other
      // while it is only highlighted.
      DrawOwnerItem(hwnd, dc, menu, static_cast<UINT>(i), r,
                    MenuItemDrawState(menu, static_cast<UINT>(i), {isSelected && open, isSelected && !open, noAccel}));
      continue;
    }
    if (item.IsSeparator())
      continue;
    if (isSelected) {
      // The highlight is inset by one pixel at the top and two at the bottom, so it does not cover
      // the bar's edges.
      FillSolidRect(dc, {r.left, r.top + 1, r.right, r.bottom - 2}, SelectedFill);
      FrameSolidRect(dc, {r.left, r.top + 1, r.right, r.bottom - 2}, SelectedOutline);
    }
    SetTextColor(dc, item.IsEnabled() ? TextColor : GrayText);
    DrawText(dc, item.Text, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER | (noAccel ? DT_HIDEPREFIX : 0));
  }
  RestoreDC(dc, saved);
  DeleteObject(font);
}

// Paints outside WM_PAINT through a window DC, so selection changes show at once. The bottom row
// of the bar is not filled and keeps the frame's own drawing.
void RedrawBar(HWND hwnd) {
  BarGeometry g;
  if (!GetBarGeometry(hwnd, g))
    return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc)
    return;
  // Only the items are redrawn, over the frame's bar background.
  HBRUSH b = CreateSolidBrush(RGB(0xF4, 0xF5, 0xF7));
  RECT fill{g.Bar.left, g.Bar.top, g.Bar.right, g.Bar.bottom - 1};
  FillRect(dc, &fill, b);
  DeleteObject(b);
  PaintBar(hwnd, dc, g.Bar);
  ReleaseDC(hwnd, dc);
}

// --- Popups --------------------------------------------------------------

Level* LevelOf(HWND popup) {
  if (active == nullptr)
    return nullptr;
  for (Level& l : active->Levels)
    if (!l.IsBar && l.Window == popup)
      return &l;
  return nullptr;
}

// A radio mark is a filled 7-pixel dot. A check mark is two strokes, each drawn twice one pixel
// apart to make it two pixels thick. The previously selected pen and brush are put back before the
// new ones are deleted.
void DrawCheck(HDC dc, const RECT& box, bool radio, COLORREF color) {
  const int cx = (box.left + box.right) / 2;
  const int cy = (box.top + box.bottom) / 2;
  if (radio) {
    HBRUSH b = CreateSolidBrush(color);
    HPEN p = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ ob = SelectObject(dc, b);
    HGDIOBJ op = SelectObject(dc, p);
    Ellipse(dc, cx - 3, cy - 3, cx + 4, cy + 4);
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(b);
    DeleteObject(p);
    return;
  }
  for (int t = 0; t < 2; ++t) {
    DrawSolidLine(dc, cx - 4, cy - 1 + t, cx - 1, cy + 2 + t, color);
    DrawSolidLine(dc, cx - 1, cy + 2 + t, cx + 5, cy - 4 + t, color);
  }
}

// Draws a right-pointing triangle as four vertical lines, each starting one pixel lower and ending
// one pixel higher than the one before it.
void DrawArrow(HDC dc, int x, int cy, COLORREF color) {
  for (int i = 0; i < 4; ++i)
    DrawSolidLine(dc, x + i, cy - 3 + i, x + i, cy + 4 - i, color);
}

// The whole popup is filled and framed even when the menu data is gone, so a stale popup paints
// blank rather than garbage. Column bars are drawn down the middle of the gap that the layout
// reserves between columns.
void PaintPopup(HWND popup, HDC dc, const Level& level) {
  const MenuData* data = FindMenuData(level.Menu);
  const PopupMenuLayout& layout = level.Layout;
  const RECT whole{0, 0, layout.Size.cx, layout.Size.cy};
  FillSolidRect(dc, whole, PopupFill);
  FrameSolidRect(dc, whole, PopupOutline);
  if (data == nullptr)
    return;
  for (int x : layout.ColumnBars)
    DrawSolidLine(dc, x + MenuMetrics::ColumnBarWidth / 2, MenuMetrics::PopupFrame, x + MenuMetrics::ColumnBarWidth / 2,
                  layout.Size.cy - MenuMetrics::PopupFrame, SeparatorLine);
  HFONT font = CreateMenuFont();
  const int saved = SaveDC(dc);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const bool noAccel = !(active && active->Keyboard);
  for (std::size_t i = 0; i < data->Items.size() && i < layout.Items.size(); ++i) {
    const MenuItemData& item = data->Items[i];
    const PopupItemLayout& il = layout.Items[i];
    const RECT r = il.Rect;
    const bool selected = static_cast<int>(i) == level.Selected;
    if (item.Type & MFT_OWNERDRAW) {
      // Owner-draw items go to the loop's owner, which is the window that measured them, and to
      // the popup itself only when no loop runs.
      DrawOwnerItem(active ? active->Owner : popup, dc, level.Menu, static_cast<UINT>(i), r,
                    MenuItemDrawState(level.Menu, static_cast<UINT>(i), {selected, false, noAccel}));
      continue;
    }
    if (item.IsSeparator()) {
      const int y = (r.top + r.bottom) / 2;
      // A separator is a one-pixel line at mid-height, starting four pixels left of the text
      // column.
      FillSolidRect(dc, {r.left + il.TextLeft - 4, y, r.right - 2, y + 1}, SeparatorLine);
      continue;
    }
    if (selected) {
      FillSolidRect(dc, {r.left + 1, r.top, r.right - 1, r.bottom}, SelectedFill);
      FrameSolidRect(dc, {r.left + 1, r.top, r.right - 1, r.bottom}, SelectedOutline);
    }
    const COLORREF color = item.IsEnabled() ? TextColor : GrayText;
    if (item.State & MFS_CHECKED)
      DrawCheck(dc, {r.left, r.top, r.left + il.TextLeft - 2, r.bottom}, (item.Type & MFT_RADIOCHECK) != 0, color);
    SetTextColor(dc, color);
    // Text after the first tab is the accelerator. For example, "&Open\tCtrl+O" draws "&Open" at
    // TextLeft and "Ctrl+O" at AcceleratorLeft with DT_NOPREFIX, so an '&' in the accelerator
    // shows literally. Without a tab, substr(0, npos) yields the whole text and no accelerator is
    // drawn.
    const std::size_t tab = item.Text.find('\t');
    const std::string caption = item.Text.substr(0, tab);
    const UINT prefix = noAccel ? DT_HIDEPREFIX : 0;
    RECT tr{r.left + il.TextLeft, r.top, r.right, r.bottom};
    DrawText(dc, caption, &tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT | prefix);
    // The accelerator is drawn only when the layout reserved a column for it.
    if (tab != std::string::npos && il.AcceleratorLeft > 0) {
      RECT ar{r.left + il.AcceleratorLeft, r.top, r.right, r.bottom};
      DrawText(dc, item.Text.substr(tab + 1), &ar, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }
    // The arrow requires the submenu handle to still be a live menu.
    if (item.SubMenu && IsMenu(item.SubMenu))
      DrawArrow(dc, r.right - MenuMetrics::ArrowColumn() + 4, (r.top + r.bottom) / 2, color);
  }
  RestoreDC(dc, saved);
  DeleteObject(font);
}

// Popups never take activation, either on a click (MA_NOACTIVATE) or when shown
// (SW_SHOWNOACTIVATE), so the owner keeps focus and its queue keeps receiving the loop's input.
// Erasing is suppressed because WM_PAINT fills the whole client area. MN_GETHMENU answers with the
// level's menu, or 0 once the level is gone.
LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (const Level* l = LevelOf(hwnd))
        PaintPopup(hwnd, dc, *l);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case MN_GETHMENU: {
      const Level* l = LevelOf(hwnd);
      return l ? static_cast<LRESULT>(l->Menu.Bits()) : 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// Registers the popup class once; later calls find it through GetClassInfo and return true.
bool EnsurePopupClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, PopupMenuClassName, &existing))
    return true;
  WNDCLASS wc;
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = PopupProc;
  wc.lpszClassName = PopupMenuClassName;
  return RegisterClass(&wc) != 0;
}

// --- The loop ------------------------------------------------------------

WPARAM SelectFlags(const Level& level, int position, bool mouse) {
  const MenuData* data = FindMenuData(level.Menu);
  UINT flags = 0;
  UINT item = 0;
  if (data && position >= 0 && static_cast<std::size_t>(position) < data->Items.size()) {
    const MenuItemData& d = data->Items[position];
    flags = (d.State & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT)) |
            (d.Type & (MF_OWNERDRAW | MF_SEPARATOR | MF_BITMAP)) | MF_HILITE;
    if (d.SubMenu && IsMenu(d.SubMenu)) {
      flags |= MF_POPUP;
      item = static_cast<UINT>(position);
    } else {
      item = d.ID;
    }
  }
  if (mouse)
    flags |= MF_MOUSESELECT;
  if (active->System)
    flags |= MF_SYSMENU;
  return MAKEWPARAM(static_cast<WORD>(item), static_cast<WORD>(flags));
}

// A popup is invalidated and updated synchronously, so the new selection is painted before the
// next message is read.
void Redraw(const Level& level) {
  if (level.IsBar) {
    RedrawBar(level.Window);
  } else {
    InvalidateRect(level.Window, nullptr, false);
    UpdateWindow(level.Window);
  }
}

// Does nothing when the position is unchanged, so hovering within one item sends no repeated
// WM_MENUSELECT. A position of -1 clears the highlight without notifying.
void Select(std::size_t index, int position, bool mouse) {
  Level& level = active->Levels[index];
  if (level.Selected == position)
    return;
  level.Selected = position;
  Redraw(level);
  if (active->Notify() && position >= 0)
    SendMessage(active->Owner, WM_MENUSELECT, SelectFlags(level, position, mouse),
                static_cast<LPARAM>(level.Menu.Bits()));
}

// Closes the innermost popup, with its notification.
void PopLevel() {
  // Copies the level before popping it so its handles stay usable. It is removed before
  // DestroyWindow so that paints during destruction no longer find it. This requires at least one
  // level and does not itself check for the bar.
  Level level = active->Levels.back();
  active->Levels.pop_back();
  DestroyWindow(level.Window);
  if (active->Notify())
    SendMessage(active->Owner, WM_UNINITMENUPOPUP, static_cast<WPARAM>(level.Menu.Bits()),
                MAKELPARAM(0, active->System ? static_cast<WORD>(MF_SYSMENU) : 0));
}

// Closes every popup above level `keep`.
void CloseAbove(std::size_t keep) {
  // `keep` is the index of the deepest level that stays. Returning to the bar repaints it, because
  // the bar draws its selected item differently depending on whether a popup is open.
  while (active->Levels.size() > keep + 1)
    PopLevel();
  if (keep == 0 && !active->Levels.empty() && active->Levels[0].IsBar)
    RedrawBar(active->Levels[0].Window);
}

// Pops every popup and leaves a bar level in place.
void CloseAll() {
  while (!active->Levels.empty() && !active->Levels.back().IsBar)
    PopLevel();
}

// On overflowing the right edge, a submenu flips to the left side of its parent item, while other
// popups align their right edge with the screen's. On overflowing the bottom edge, a submenu
// slides up, while other popups open above the anchor. For example, on a 1024-pixel-wide screen a
// 200-pixel submenu at x 900 beside an item whose left is 880 moves to x 680. The result is then
// clamped to the primary screen.
POINT KeepOnScreen(POINT at, SIZE size, const RECT& anchor, bool beside) {
  const int sw = GetSystemMetrics(SM_CXSCREEN);
  const int sh = GetSystemMetrics(SM_CYSCREEN);
  if (at.x + size.cx > sw)
    at.x = beside ? anchor.left - size.cx : sw - size.cx;
  if (at.y + size.cy > sh)
    at.y = beside ? sh - size.cy : anchor.top - size.cy;
  at.x = std::max(0, std::min(at.x, sw - size.cx));
  at.y = std::max(0, std::min(at.y, sh - size.cy));
  return at;
}

// Opens `menu` as a new popup level. `anchor` is the screen rectangle it opens
// against: below it (bar items, the caption icon, a point) or beside it
// (submenu items).
bool OpenPopup(HMENU menu, int parentPosition, POINT at, const RECT& anchor, bool beside, bool alignFlags) {
  // WM_INITMENUPOPUP is sent before layout so the owner can fill in or change the menu. Because
  // the owner may destroy the menu or end the loop during that call, both are checked afterward.
  // On failure no level is pushed.
  if (active->Notify())
    SendMessage(active->Owner, WM_INITMENUPOPUP, static_cast<WPARAM>(menu.Bits()),
                MAKELPARAM(static_cast<WORD>(std::max(parentPosition, 0)), active->System ? 1 : 0));
  if (!IsMenu(menu) || active->Done)
    return false;
  Level level;
  level.Menu = menu;
  level.Layout = LayoutPopupMenu(menu, MenuFont(), MeasureThrough(active->Owner));
  const SIZE size = level.Layout.Size;
  // Alignment flags apply only to TrackPopup's first popup and happen before the screen clamp. For
  // example, TPM_RIGHTALIGN with x 500 and a width of 180 starts the popup at 320.
  if (alignFlags) {
    if (active->Flags & TPM_CENTERALIGN)
      at.x -= size.cx / 2;
    else if (active->Flags & TPM_RIGHTALIGN)
      at.x -= size.cx;
    if (active->Flags & TPM_VCENTERALIGN)
      at.y -= size.cy / 2;
    else if (active->Flags & TPM_BOTTOMALIGN)
      at.y -= size.cy;
  }
  at = KeepOnScreen(at, size, anchor, beside);
  level.Origin = at;
  // A topmost tool window owned by the loop's owner. It is pushed before it is shown, so its first
  // WM_PAINT finds its level.
  HWND w = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, PopupMenuClassName, "", WS_POPUP | WS_CLIPSIBLINGS, at.x,
                          at.y, size.cx, size.cy, active->Owner, HMENU(), HINSTANCE(), nullptr);
  if (!w)
    return false;
  level.Window = w;
  active->Levels.push_back(level);
  ShowWindow(w, SW_SHOWNOACTIVATE);
  UpdateWindow(w);
  return true;
}

// `position` must index Layout.Items, and callers ensure it does.
RECT PopupItemScreenRect(const Level& level, int position) {
  RECT r = level.Layout.Items[position].Rect;
  OffsetRect(&r, level.Origin.x, level.Origin.y);
  return r;
}

// Opens the submenu of level `index`'s selected item; `selectFirst` for the
// keyboard.
bool OpenSelected(std::size_t index, bool selectFirst) {
  // Refuses grayed items and items without a submenu. Deeper levels close first, so the new popup
  // becomes level index+1.
  Level& level = active->Levels[index];
  HMENU sub = GetSubMenu(level.Menu, level.Selected);
  if (!sub || (GetMenuState(level.Menu, static_cast<UINT>(level.Selected), MF_BYPOSITION) & MF_GRAYED))
    return false;
  CloseAbove(index);
  const int parentPosition = level.Selected;
  bool opened = false;
  if (level.IsBar) {
    BarGeometry g;
    RECT window;
    if (!GetBarGeometry(level.Window, g) || !GetWindowRect(level.Window, &window))
      return false;
    // A bar item's rectangle is converted to screen coordinates, and its menu opens below the
    // item's left edge.
    RECT item = g.Layout.Items[parentPosition];
    OffsetRect(&item, window.left + g.Bar.left, window.top + g.Bar.top);
    RedrawBar(level.Window);
    opened = OpenPopup(sub, parentPosition, {item.left, item.bottom}, item, false, false);
  } else {
    const RECT item = PopupItemScreenRect(level, parentPosition);
    // A submenu opens at the parent item's right edge. It is shifted back by the popup frame, so
    // its first item lines up with the parent item and the two frames overlap.
    opened = OpenPopup(sub, parentPosition, {item.right - MenuMetrics::PopupFrame, item.top - MenuMetrics::PopupFrame},
                       item, true, false);
  }
  // Repaints the bar now that a popup is open, so the bar item shows as open rather than merely
  // highlighted.
  if (opened && active->Levels[0].IsBar)
    RedrawBar(active->Levels[0].Window);
  if (opened && selectFirst)
    Select(active->Levels.size() - 1, NextMenuItem(active->Levels.back().Menu, -1, 1), false);
  return opened;
}

// Sets Done, and RunLoop stops at its next check. Positions outside the data are ignored.
void Choose(const Level& level, int position) {
  const MenuData* data = FindMenuData(level.Menu);
  if (data == nullptr || position < 0 || static_cast<std::size_t>(position) >= data->Items.size())
    return;
  const MenuItemData& item = data->Items[position];
  // Disabled items and separators keep the menu open, as if not hit.
  if (item.IsSeparator() || !item.IsEnabled())
    return;
  active->Done = true;
  active->Chosen = true;
  active->ChosenId = item.ID;
}

// Activates an item: a submenu opens, a command is chosen.
void Activate(std::size_t index, int position, bool keyboard) {
  Level& level = active->Levels[index];
  if (GetSubMenu(level.Menu, position)) {
    Select(index, position, !keyboard);
    OpenSelected(index, keyboard);
  } else {
    Choose(level, position);
  }
}

// The innermost level and item under a screen point: -1 for none.
int LevelAt(POINT p, int* position) {
  // Searches innermost first, so a popup overlapping the one below it wins. A point on a popup's
  // frame or padding returns the level with position -1, so a click there does not dismiss the
  // menu. When item rectangles overlap, the last one wins, because the scan does not stop at a
  // match.
  for (int i = static_cast<int>(active->Levels.size()) - 1; i >= 0; --i) {
    const Level& level = active->Levels[i];
    if (level.IsBar) {
      const int item = BarItemAt(level.Window, p);
      if (item >= 0) {
        *position = item;
        return i;
      }
      continue;
    }
    const POINT local{p.x - level.Origin.x, p.y - level.Origin.y};
    if (local.x < 0 || local.y < 0 || local.x >= level.Layout.Size.cx || local.y >= level.Layout.Size.cy)
      continue;
    *position = -1;
    for (std::size_t k = 0; k < level.Layout.Items.size(); ++k)
      if (Inside(level.Layout.Items[k].Rect, local))
        *position = static_cast<int>(k);
    return i;
  }
  return -1;
}

// Disabled items can be highlighted, and Choose turns them down later; separators cannot be
// highlighted.
bool Selectable(HMENU menu, int position) {
  const MenuData* data = FindMenuData(menu);
  return data && position >= 0 && static_cast<std::size_t>(position) < data->Items.size() &&
         !data->Items[position].IsSeparator();
}

// Points outside every menu, on frames or on separators leave the selection as it is. Hovering the
// bar switches menus only while a popup is open.
void MouseMove(POINT p) {
  int position = -1;
  const int index = LevelAt(p, &position);
  if (index < 0 || !Selectable(active->Levels[index].Menu, position))
    return;
  Level& level = active->Levels[index];
  if (level.IsBar) {
    // Moving along the bar with a menu open switches to the other menu.
    if (active->Levels.size() > 1 && position != level.Selected) {
      CloseAbove(0);
      Select(0, position, true);
      OpenSelected(0, false);
    }
    return;
  }
  // Hovering the parent item of an already open submenu again keeps that submenu open instead of
  // reopening it.
  if (position == level.Selected && active->Levels.size() > static_cast<std::size_t>(index) + 1)
    return;
  Select(static_cast<std::size_t>(index), position, true);
  CloseAbove(static_cast<std::size_t>(index));
  // A submenu opens as soon as its item is hovered, with no delay.
  if (GetSubMenu(level.Menu, position))
    OpenSelected(static_cast<std::size_t>(index), false);
}

// A press inside a popup does nothing until release. Only presses outside every menu or on the bar
// act here.
void ButtonDown(POINT p) {
  int position = -1;
  const int index = LevelAt(p, &position);
  if (index < 0) {
    active->Done = true;  // a click outside every menu dismisses them
    return;
  }
  Level& level = active->Levels[index];
  if (level.IsBar && position >= 0) {
    if (active->Levels.size() > 1 && position == level.Selected) {
      active->Done = true;  // a click on the open bar item closes its menu
      return;
    }
    CloseAbove(0);
    Select(0, position, true);
    OpenSelected(0, false);
  }
}

// Releasing on the bar chooses only a command item that is already selected, as when TrackBar was
// entered by a click on one. Releasing in a popup activates the item, so pressing on the bar,
// dragging into the menu and releasing picks a command. Releases off any item are ignored.
void ButtonUp(POINT p) {
  int position = -1;
  const int index = LevelAt(p, &position);
  if (index < 0 || position < 0)
    return;
  const Level& level = active->Levels[index];
  if (level.IsBar) {
    if (position == level.Selected && !GetSubMenu(level.Menu, position))
      Choose(level, position);
    return;
  }
  Activate(static_cast<std::size_t>(index), position, false);
}

// Keeps the open state when moving: if a menu was open, the next bar item's menu opens with its
// first item selected. NextMenuItem returning -1 leaves the bar with nothing selected.
void MoveOnBar(int direction) {
  const bool wasOpen = active->Levels.size() > 1;
  CloseAbove(0);
  const int next = NextMenuItem(active->Levels[0].Menu, active->Levels[0].Selected, direction);
  if (next < 0)
    return;
  Select(0, next, false);
  if (wasOpen)
    OpenSelected(0, true);
}

// Any key switches to keyboard mode, so accelerator prefixes show from the next paint onward.
// Escape at level 0 ends the loop, whether that level is the bar or TrackPopup's only popup.
// Deeper in, Escape closes just the innermost popup.
void KeyDown(UINT vk) {
  const std::size_t inner = active->Levels.size() - 1;
  Level& level = active->Levels[inner];
  const bool barLoop = active->Levels[0].IsBar;
  active->Keyboard = true;
  switch (vk) {
    case VK_ESCAPE:
      if (inner == 0)
        active->Done = true;
      else
        CloseAbove(inner - 1);
      return;
    case VK_UP:
    case VK_DOWN:
      if (level.IsBar) {
        OpenSelected(0, true);
      } else {
        const int next = NextMenuItem(level.Menu, level.Selected, vk == VK_DOWN ? 1 : -1);
        if (next >= 0)
          Select(inner, next, false);
      }
      return;
    case VK_RIGHT:
      if (level.IsBar) {
        MoveOnBar(1);
      } else if (level.Selected >= 0 && GetSubMenu(level.Menu, level.Selected)) {
        OpenSelected(inner, true);
      } else if (barLoop) {
        MoveOnBar(1);
      }
      return;
    // Left moves to the previous bar menu from the bar itself or from a bar loop's first popup.
    // Deeper popups close the innermost one, and a popup loop's first level ignores the key.
    case VK_LEFT:
      if (level.IsBar || (barLoop && inner == 1))
        MoveOnBar(-1);
      else if (inner > 0 && !(active->Levels[inner - 1].IsBar))
        CloseAbove(inner - 1);
      return;
    case VK_RETURN:
      // With nothing selected, Enter ends a popup without a choice but does nothing on the bar.
      if (level.Selected < 0) {
        if (!level.IsBar)
          active->Done = true;
        return;
      }
      if (GetSubMenu(level.Menu, level.Selected))
        OpenSelected(inner, true);
      else
        Choose(level, level.Selected);
      return;
    case VK_MENU:
    case VK_F10:
      active->Done = true;  // the menu key again leaves the menu
      return;
    default:
      return;
  }
}

// FindMnemonic starts from the current selection. A unique match is activated at once, while
// several matches only move the selection, and the next search starts from there.
void Character(char32_t ch) {
  const std::size_t inner = active->Levels.size() - 1;
  Level& level = active->Levels[inner];
  const MnemonicMatch m = FindMnemonic(level.Menu, ch, level.Selected);
  if (m.Position < 0)
    return;
  active->Keyboard = true;
  if (m.Unique) {
    Select(inner, m.Position, false);
    Activate(inner, m.Position, true);
  } else {
    Select(inner, m.Position, false);
  }
}

// The lParam halves are cast to short so negative coordinates survive. The owner holds capture, so
// client mouse messages from anywhere arrive relative to its client area and are converted.
// Non-client mouse messages lie outside WM_MOUSEFIRST..WM_MOUSELAST and already carry screen
// coordinates.
POINT ScreenPointOf(const MSG& msg) {
  POINT p{static_cast<short>(LOWORD(static_cast<DWORD>(msg.lParam))),
          static_cast<short>(HIWORD(static_cast<DWORD>(msg.lParam)))};
  if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
    ClientToScreen(msg.hwnd, &p);
  return p;
}

// Takes the input that drives the menu; false for messages to dispatch.
bool HandleInput(const MSG& msg) {
  // Right-button releases act only with TPM_RIGHTBUTTON or in a bar loop, and are otherwise
  // swallowed. Any button press goes to ButtonDown. Middle releases, the wheel and key releases
  // are eaten, and characters at or below space are ignored.
  const bool rightToo = (active->Flags & TPM_RIGHTBUTTON) != 0 || active->Levels[0].IsBar;
  switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      MouseMove(ScreenPointOf(msg));
      return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK:
      ButtonDown(ScreenPointOf(msg));
      return true;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      ButtonUp(ScreenPointOf(msg));
      return true;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
      if (rightToo)
        ButtonUp(ScreenPointOf(msg));
      return true;
    case WM_MBUTTONUP:
    case WM_NCMBUTTONUP:
    case WM_MOUSEWHEEL:
      return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      KeyDown(static_cast<UINT>(msg.wParam));
      return true;
    case WM_CHAR:
    case WM_SYSCHAR:
      if (msg.wParam > 0x20)
        Character(static_cast<char32_t>(msg.wParam));
      return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return true;
    default:
      return false;
  }
}

// Runs the loop whose first level is in place; answers the chosen id or 0.
UINT RunLoop() {
  // Capture on the owner makes mouse input from anywhere come through the owner's queue.
  HWND owner = active->Owner;
  SetCapture(owner);
  while (!active->Done) {
    if (!IsWindow(owner))
      break;
    MSG msg;
    // When the queue is empty, the owner gets WM_ENTERIDLE naming the innermost popup, or itself
    // for the bar. The owner may end the loop during that call.
    if (!PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE) && active->Notify()) {
      HWND idle = active->Levels.back().IsBar ? owner : active->Levels.back().Window;
      SendMessage(owner, WM_ENTERIDLE, MSGF_MENU, static_cast<LPARAM>(idle.Bits()));
      if (active->Done)
        break;
    }
    const int got = GetMessage(&msg, HWND(), 0, 0);
    // WM_QUIT is posted again, so the message loop outside this modal loop still sees it.
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got < 0)
      break;
    if (!HandleInput(msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // Capture is released only if it is still the owner's. The bar's selection is cleared before its
  // last repaint, so it paints with nothing highlighted.
  if (GetCapture() == owner)
    ReleaseCapture();
  CloseAll();
  const bool bar = !active->Levels.empty() && active->Levels[0].IsBar;
  if (bar)
    active->Levels[0].Selected = -1;
  active->Levels.clear();
  if (bar && IsWindow(owner))
    RedrawBar(owner);
  return active->Chosen ? active->ChosenId : 0;
}

// `active` is set before the notifications, so EndMenu and painting already see the loop while the
// owner handles WM_INITMENU.
void Enter(Loop& loop, HMENU first, bool popup) {
  active = &loop;
  if (loop.Notify()) {
    SendMessage(loop.Owner, WM_ENTERMENULOOP, popup ? 1 : 0, 0);
    SendMessage(loop.Owner, WM_INITMENU, static_cast<WPARAM>(first.Bits()), 0);
  }
}

// Finishes a loop: the closing notifications, then the command.
int Leave(Loop& loop, UINT chosen) {
  // WM_MENUSELECT with flags 0xFFFF and no menu tells the owner the menu closed. `active` is
  // cleared before the command is delivered, so handling that command may start a new loop.
  // Returns 0 when nothing was chosen, the id with TPM_RETURNCMD, and 1 otherwise. The command is
  // posted, so it arrives after the loop has returned.
  if (loop.Notify() && IsWindow(loop.Owner)) {
    SendMessage(loop.Owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessage(loop.Owner, WM_EXITMENULOOP, loop.PopupLoop ? 1 : 0, 0);
  }
  active = nullptr;
  if (!loop.Chosen)
    return 0;
  if (loop.Flags & TPM_RETURNCMD)
    return static_cast<int>(chosen);
  if (loop.Notify() && IsWindow(loop.Owner)) {
    if (loop.System)
      PostMessage(loop.Owner, WM_SYSCOMMAND, chosen, 0);
    else
      PostMessage(loop.Owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  }
  return 1;
}

// Each rejection sets a last-error code and returns 0. If the first popup cannot open, Done is
// set, so RunLoop exits at once but Leave still sends its closing notifications. Keyboard entry
// selects the first item.
int TrackPopup(HMENU menu, UINT flags, POINT at, HWND owner, bool system, bool keyboard, RECT anchor) {
  if (!FindMenuData(menu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return 0;
  }
  if (!IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (active != nullptr || !EnsurePopupClass()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Loop loop;
  loop.Owner = owner;
  loop.Flags = flags;
  loop.System = system;
  loop.Keyboard = keyboard;
  loop.PopupLoop = true;
  Enter(loop, menu, true);
  if (!OpenPopup(menu, 0, at, anchor, false, true)) {
    active->Done = true;
  } else if (keyboard) {
    Select(0, NextMenuItem(menu, -1, 1), false);
  }
  const UINT chosen = RunLoop();
  return Leave(loop, chosen);
}

// The bar loop, from the menu key (`open` -1: the bar selected, nothing open)
// or a click on a bar item.
void TrackBar(HWND hwnd, int item, bool open, bool keyboard) {
  // The bar level is pushed after Enter. When `open` is false, the item is only highlighted, as
  // the menu key alone does.
  HMENU menu = GetMenu(hwnd);
  if (!FindMenuData(menu) || active != nullptr || !EnsurePopupClass())
    return;
  Loop loop;
  loop.Owner = hwnd;
  loop.Keyboard = keyboard;
  Enter(loop, menu, false);
  Level bar;
  bar.Menu = menu;
  bar.Window = hwnd;
  bar.IsBar = true;
  loop.Levels.push_back(bar);
  Select(0, item, !keyboard);
  if (open) {
    // A command right on the bar: chosen at once by key, on release by mouse.
    if (GetSubMenu(menu, item))
      OpenSelected(0, keyboard);
    else if (keyboard)
      Choose(loop.Levels[0], item);
  }
  const UINT chosen = RunLoop();
  Leave(loop, chosen);
}

// The popup opens below the caption icon, or below the caption when there is no icon. A window
// with no caption uses a zero-size anchor at its top-left corner. Passing TPM_LEFTBUTTON means
// right-button releases are swallowed.
void TrackSystemMenu(HWND hwnd, bool keyboard) {
  HMENU sys = GetSystemMenu(hwnd, false);
  RECT window;
  if (!sys || !GetWindowRect(hwnd, &window))
    return;
  NonClientInput in;
  in.Style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  in.ExStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  in.Size = SIZE{window.right - window.left, window.bottom - window.top};
  const NonClientLayout l = ComputeNonClientLayout(in);
  RECT anchor = IsRectEmpty(l.SysMenuIcon) ? l.Caption : l.SysMenuIcon;
  OffsetRect(&anchor, window.left, window.top);
  if (IsRectEmpty(l.Caption))
    anchor = RECT{window.left, window.top, window.left, window.top};
  TrackPopup(sys, TPM_LEFTBUTTON, {anchor.left, anchor.bottom}, hwnd, true, keyboard, anchor);
}

// The low four bits of wParam are masked off to get the command. For SC_KEYMENU, a space opens the
// system menu and 0 (the menu key alone) highlights the first bar item. Any other character opens
// the bar item with that mnemonic. Child windows get no bar loop. Every path returns 0.
LRESULT MenuSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const WPARAM command = wParam & 0xFFF0;
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if (command == SC_KEYMENU) {
    if (lParam == ' ') {
      if (style & WS_SYSMENU)
        TrackSystemMenu(hwnd, true);
      return 0;
    }
    HMENU menu = GetMenu(hwnd);
    if (!FindMenuData(menu) || (style & WS_CHILD))
      return 0;
    if (lParam == 0) {
      const int first = NextMenuItem(menu, -1, 1);
      if (first >= 0)
        TrackBar(hwnd, first, false, true);
      return 0;
    }
    const MnemonicMatch m = FindMnemonic(menu, static_cast<char32_t>(lParam), -1);
    if (m.Position >= 0)
      TrackBar(hwnd, m.Position, true, true);
    return 0;
  }
  if (command == SC_MOUSEMENU) {
    // For SC_MOUSEMENU, the masked-off low bits carry the hit-test code, and lParam holds the
    // screen point.
    const LRESULT hit = static_cast<LRESULT>(wParam & 0x000F);
    if (hit == HTSYSMENU) {
      TrackSystemMenu(hwnd, false);
    } else if (hit == HTMENU) {
      const POINT p{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                    static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
      const int item = BarItemAt(hwnd, p);
      if (item >= 0 && Selectable(GetMenu(hwnd), item))
        TrackBar(hwnd, item, true, false);
    }
    return 0;
  }
  return 0;
}

}  // namespace

// Only menus currently open as popups are found, and the first matching level answers.
bool MenuPopupItemScreenRect(HMENU menu, UINT item, RECT* rect) {
  if (active == nullptr)
    return false;
  for (const Level& level : active->Levels)
    if (!level.IsBar && level.Menu == menu && item < level.Layout.Items.size()) {
      *rect = PopupItemScreenRect(level, static_cast<int>(item));
      return true;
    }
  return false;
}

// rcExclude becomes the anchor only when cbSize matches; otherwise the anchor is the point itself.
// For example, a 200-pixel-high popup at y 700 on a 768-pixel-high screen opens above the point,
// at y 500.
int TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params) {
  RECT anchor{x, y, x, y};
  if (params != nullptr && params->cbSize == sizeof(TPMPARAMS))
    anchor = params->rcExclude;
  return TrackPopup(menu, flags, {x, y}, owner, false, false, anchor);
}

// The reserved int and the rectangle argument are ignored.
int TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

// Returns false without setting an error for windows that have no bar.
bool DrawMenuBar(HWND hwnd) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  BarGeometry g;
  if (!GetBarGeometry(hwnd, g))
    return false;
  // A bar whose items changed may need another number of rows.
  SetWindowPos(hwnd, HWND(), 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return RedrawWindow(hwnd, nullptr, HRGN(), RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

// WM_NULL wakes a GetMessage that would otherwise wait, so RunLoop sees Done even when the queue
// is idle.
bool EndMenu() {
  if (active == nullptr)
    return false;
  active->Done = true;
  PostMessage(active->Owner, WM_NULL, 0, 0);
  return true;
}

// Connects the menu code to the window system: system commands open the menus, and frame painting
// draws the bar through PaintBar.
void InstallMenus(WindowSystem& system) {
  InstallMenuBarMetrics(system);
  system.GetExtensions().SysCommand = MenuSysCommand;
  system.GetExtensions().PaintMenuBar = PaintBar;
}
