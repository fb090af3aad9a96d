/*
 * Works out where menu items lie without painting: menu-bar rows, popup columns, the ODS_* draw
 * state of an item, and the screen rectangle of a bar item. Both layouts read the stored items
 * through FindMenuData and size each item by its kind: owner-draw items through the measure
 * callback, separators by fixed metrics, bitmaps through GetObject, and captions through
 * DrawText's calculate mode. GetMenuItemRect and the MenuBarHeight hook installed by
 * InstallMenuBarMetrics lay out the bar the same way. Each uses the window width minus both frame
 * sides, MenuFont, and a callback that sends WM_MEASUREITEM to the window. The bar height the
 * non-client area reserves therefore matches the rectangles reported for its items.
 */
#include "platform/menu/MenuLayout.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/gdi/Gdi.h"
#include "platform/menu/MenuData.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextMetrics.h"
#include "platform/window/Messages.h"
#include "platform/window/NonClientLayout.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace {

// Width of a caption as DrawText shows it: "&" marks removed, "&&" one "&".
int CaptionWidth(const FontRequest& font, std::string_view text) {
  // Separators and bitmap items carry empty text and measure 0 here without any text layout.
  if (text.empty()) {
    return 0;
  }
  // With DT_CALCRECT the zero rectangle only seeds the calculation, and CalcRect comes back
  // holding the single line's extent.
  DrawTextLayout l = LayoutDrawText(font, text, RECT{0, 0, 0, 0}, DT_CALCRECT | DT_SINGLELINE);
  return l.CalcRect.right - l.CalcRect.left;
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info;
  // A null bitmap, or one GetObject cannot describe, measures 0 x 0. bmHeight is negative for
  // bottom-up bitmaps, hence the abs.
  if (bitmap && GetObject(bitmap, info)) {
    return SIZE{info.bmWidth, std::abs(info.bmHeight)};
  }
  return SIZE{0, 0};
}

// Only CtlType, itemID and itemData are filled. With no callback, itemWidth and itemHeight stay 0,
// so the item measures 0 x 0.
SIZE Measured(HMENU menu, UINT position, const MenuItemData& item, const MeasureItemFn& measure) {
  MEASUREITEMSTRUCT m;
  m.CtlType = ODT_MENU;
  m.itemID = item.ID;
  m.itemData = item.Data;
  if (measure) {
    measure(menu, position, m);
  }
  // The answer comes from the program; keep it to sizes a screen can hold.
  constexpr UINT limit = 0x7FFF;
  // For example, an answer of 100000 x 20 becomes 32767 x 20. The clamp also keeps the
  // UINT-to-LONG cast from turning large values negative.
  return SIZE{static_cast<LONG>(std::min(m.itemWidth, limit)), static_cast<LONG>(std::min(m.itemHeight, limit))};
}

}  // namespace

// For example, a check mark 15 pixels wide gives a 21-pixel column; ArrowColumn would then be 19.
int MenuMetrics::CheckColumn() { return GetSystemMetrics(SM_CXMENUCHECK) + 6; }

int MenuMetrics::ArrowColumn() { return GetSystemMetrics(SM_CXMENUCHECK) + 4; }

FontRequest MenuFont() {
  NONCLIENTMETRICS metrics;
  FontRequest font;
  // If the query fails, the default FontRequest is returned unchanged.
  if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    const NonClientFont& f = metrics.lfMenuFont;
    // strnlen keeps the copy inside the fixed face-name array even when it holds no terminator.
    font.FaceName.assign(f.lfFaceName, strnlen(f.lfFaceName, sizeof(f.lfFaceName)));
    font.Height = f.lfHeight;
    font.Weight = f.lfWeight;
    font.Italic = f.lfItalic != 0;
    font.CharSet = f.lfCharSet;
  }
  return font;
}

MenuBarLayout LayoutMenuBar(HMENU menu, int width, const FontRequest& font, const MeasureItemFn& measure) {
  MenuBarLayout out;
  // Presetting Height lets an unknown menu return as one empty row.
  const int rowHeight = GetSystemMetrics(SM_CYMENU);
  out.Height = rowHeight;
  const MenuData* data = FindMenuData(menu);
  if (data == nullptr) {
    return out;
  }
  width = std::max(width, 0);
  int x = 0;
  int row = 0;
  std::vector<int> rowOf;
  for (std::size_t i = 0; i < data->Items.size(); ++i) {
    const MenuItemData& item = data->Items[i];
    int w;
    if (item.Type & MFT_OWNERDRAW) {
      w = Measured(menu, static_cast<UINT>(i), item, measure).cx;
    } else if (item.IsSeparator()) {
      w = MenuMetrics::BarSeparatorWidth;
    } else if (item.Type & MFT_BITMAP) {
      w = BitmapSize(item.Bitmap).cx + 2 * MenuMetrics::BarItemPadding;
    } else {
      w = CaptionWidth(font, item.Text) + 2 * MenuMetrics::BarItemPadding;
    }
    // A row breaks only when x > 0. The first item of a row therefore never wraps, and a break
    // flag on the very first item has no effect.
    bool forcedBreak = (item.Type & (MFT_MENUBARBREAK | MFT_MENUBREAK)) != 0;
    if (x > 0 && (forcedBreak || x + w > width)) {
      ++row;
      x = 0;
    }
    // This only cuts an item that starts a row. With width 100, an item 150 wide at x 0 gets right
    // 100, while a later item that fits keeps x + w.
    int right = std::min(x + w, std::max(width, x));
    out.Items.push_back(RECT{x, row * rowHeight, right, (row + 1) * rowHeight});
    // The row of each item is kept for the justification pass, which groups consecutive items by
    // row.
    rowOf.push_back(row);
    x = right;
  }
  out.Rows = row + 1;
  out.Height = out.Rows * rowHeight;
  // Right justification: from the first flagged item of a row to its end.
  for (std::size_t i = 0; i < out.Items.size();) {
    std::size_t end = i;
    while (end < out.Items.size() && rowOf[end] == rowOf[i]) {
      ++end;
    }
    for (std::size_t k = i; k < end; ++k) {
      if (data->Items[k].Type & MFT_RIGHTJUSTIFY) {
        // The gap is measured from the row's last right edge. With width 400 and a last right of
        // 250, the flagged item and those after it move 150 pixels. A full or cut row has shift <=
        // 0 and stays put.
        int shift = width - out.Items[end - 1].right;
        for (std::size_t j = k; j < end && shift > 0; ++j) {
          out.Items[j].left += shift;
          out.Items[j].right += shift;
        }
        // Only the first flagged item of a row counts; later flags in the same row add nothing.
        break;
      }
    }
    i = end;
  }
  return out;
}

PopupMenuLayout LayoutPopupMenu(HMENU menu, const FontRequest& font, const MeasureItemFn& measure) {
  PopupMenuLayout out;
  const int frame = MenuMetrics::PopupFrame;
  // An unknown menu still answers a frame-only size of 6 x 6.
  out.Size = SIZE{2 * frame, 2 * frame};
  const MenuData* data = FindMenuData(menu);
  if (data == nullptr) {
    return out;
  }
  TEXTMETRIC tm;
  GetTextMetrics(font, &tm);
  // Caption rows are the text height plus padding, but never shorter than the check-mark image
  // plus 2.
  const int captionHeight =
      std::max<int>(tm.tmHeight + MenuMetrics::PopupTextPadding, GetSystemMetrics(SM_CYMENUCHECK) + 2);
  const int checkColumn = MenuMetrics::CheckColumn();
  const int arrowColumn = MenuMetrics::ArrowColumn();

  struct Column {
    std::size_t First = 0;
    std::size_t End = 0;
    int Label = 0;
    int Accelerator = 0;
    int OwnerDraw = 0;
    bool Bar = false;  // begins with MFT_MENUBARBREAK
  };
  std::vector<Column> columns;
  std::vector<int> heights(data->Items.size());
  std::vector<int> ownerWidths(data->Items.size(), -1);
  for (std::size_t i = 0; i < data->Items.size(); ++i) {
    const MenuItemData& item = data->Items[i];
    // A new column opens for the first item and for any later item flagged with a break. The first
    // item's flags never produce a dividing bar.
    if (columns.empty() || (i > 0 && (item.Type & (MFT_MENUBREAK | MFT_MENUBARBREAK)))) {
      if (!columns.empty()) {
        columns.back().End = i;
      }
      columns.push_back(Column{i, i, 0, 0, 0, i > 0 && (item.Type & MFT_MENUBARBREAK) != 0});
    }
    Column& c = columns.back();
    if (item.Type & MFT_OWNERDRAW) {
      SIZE s = Measured(menu, static_cast<UINT>(i), item, measure);
      // The platform reserves the check-mark width beside owner-drawn items.
      ownerWidths[i] = s.cx + GetSystemMetrics(SM_CXMENUCHECK) - 1;
      c.OwnerDraw = std::max(c.OwnerDraw, ownerWidths[i]);
      heights[i] = s.cy;
    } else if (item.IsSeparator()) {
      heights[i] = MenuMetrics::PopupSeparatorHeight;
    } else if (item.Type & MFT_BITMAP) {
      SIZE s = BitmapSize(item.Bitmap);
      c.Label = std::max<int>(c.Label, s.cx);
      heights[i] = std::max<int>(s.cy, captionHeight);
    } else {
      std::string_view text = item.Text;
      // With no tab, substr(0, npos) measures the whole caption and no accelerator width is added.
      std::size_t tab = text.find('\t');
      c.Label = std::max(c.Label, CaptionWidth(font, text.substr(0, tab)));
      if (tab != std::string_view::npos) {
        c.Accelerator = std::max(c.Accelerator, CaptionWidth(font, text.substr(tab + 1)));
      }
      heights[i] = captionHeight;
    }
  }
  // The open last column is closed at the item count; the loop itself only closes a column when
  // the next one starts.
  if (!columns.empty()) {
    columns.back().End = data->Items.size();
  }

  out.Items.resize(data->Items.size());
  int x = frame;
  int tallest = 0;
  for (std::size_t ci = 0; ci < columns.size(); ++ci) {
    const Column& c = columns[ci];
    // The dividing line takes its own ColumnBarWidth before the column, and its x is the middle of
    // that strip.
    if (c.Bar) {
      out.ColumnBars.push_back(x + MenuMetrics::ColumnBarWidth / 2);
      x += MenuMetrics::ColumnBarWidth;
    }
    // For example, a check column of 21, a widest label of 80 and the gap of 16 put accelerators
    // at 117 from the item's left edge.
    int accelLeft = c.Accelerator > 0 ? checkColumn + c.Label + MenuMetrics::AcceleratorGap : 0;
    int textWidth =
        checkColumn + c.Label + (c.Accelerator > 0 ? MenuMetrics::AcceleratorGap + c.Accelerator : 0) + arrowColumn;
    // The widest owner-drawn item can widen the whole column beyond the text layout.
    int columnWidth = std::max(textWidth, c.OwnerDraw);
    int y = frame;
    for (std::size_t i = c.First; i < c.End; ++i) {
      PopupItemLayout& item = out.Items[i];
      item.Rect = RECT{x, y, x + columnWidth, y + heights[i]};
      item.Column = static_cast<int>(ci);
      item.TextLeft = checkColumn;
      const std::string& text = data->Items[i].Text;
      // Only items whose own caption has a tab get an accelerator position, even when the column
      // reserves one.
      item.AcceleratorLeft = text.find('\t') != std::string::npos ? accelLeft : 0;
      y += heights[i];
    }
    tallest = std::max(tallest, y - frame);
    x += columnWidth;
  }
  // For example, one column 120 wide holding a 20-high caption and an 8-high separator yields 3 +
  // 120 + 3 by 28 + 6, i.e. 126 x 34.
  out.Size = SIZE{x + frame, tallest + 2 * frame};
  return out;
}

// The position indexes the stored items directly. MF_GRAYED and MF_DISABLED are separate bits and
// map to separate ODS bits.
UINT MenuItemDrawState(HMENU menu, UINT position, MenuDrawFlags flags) {
  const MenuData* data = FindMenuData(menu);
  if (data == nullptr || position >= data->Items.size()) {
    return 0;
  }
  const UINT state = data->Items[position].State;
  UINT ods = 0;
  ods |= (state & MF_GRAYED) ? ODS_GRAYED : 0;
  ods |= (state & MF_DISABLED) ? ODS_DISABLED : 0;
  ods |= (state & MF_CHECKED) ? ODS_CHECKED : 0;
  ods |= (state & MF_DEFAULT) ? ODS_DEFAULT : 0;
  ods |= flags.Selected ? ODS_SELECTED : 0;
  ods |= flags.HotLight ? ODS_HOTLIGHT : 0;
  ods |= flags.NoAccel ? ODS_NOACCEL : 0;
  return ods;
}

// The checks run in order: a null rectangle, an unknown menu, then an open popup of the running
// loop, which answers before the window is consulted. Only after that must the menu be the
// window's bar. Here `item` is treated as a position.
bool GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, RECT* rect) {
  if (rect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const MenuData* data = FindMenuData(menu);
  if (data == nullptr) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return false;
  }
  if (MenuPopupItemScreenRect(menu, item, rect)) {
    return true;
  }
  RECT window;
  if (!GetWindowRect(hwnd, &window)) {
    return false;
  }
  if (GetMenu(hwnd) != menu) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (item >= data->Items.size()) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return false;
  }
  NonClientInput in;
  in.Style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  in.ExStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  in.Size = SIZE{window.right - window.left, window.bottom - window.top};
  in.HasMenu = true;
  MeasureItemFn sendMeasure = [hwnd](HMENU, UINT, MEASUREITEMSTRUCT& m) {
    SendMessage(hwnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&m));
  };
  // This is the same bar width that the MenuBarHeight hook uses, so the recomputed MenuHeight
  // equals the one the non-client area was built with.
  const int barWidth = in.Size.cx - 2 * FrameThickness(in.Style, in.ExStyle).cx;
  MenuBarLayout bar = LayoutMenuBar(menu, barWidth, MenuFont(), sendMeasure);
  in.MenuHeight = bar.Height;
  NonClientLayout nc = ComputeNonClientLayout(in);
  // The index is in range because the item count was checked above and LayoutMenuBar stores one
  // rectangle per item.
  const RECT& r = bar.Items[item];
  *rect = RECT{window.left + nc.MenuBar.left + r.left, window.top + nc.MenuBar.top + r.top,
               window.left + nc.MenuBar.left + r.right, window.top + nc.MenuBar.top + r.bottom};
  return true;
}

// The hook lays out the window's current menu on each call. A handle FindMenuData does not know
// yields one row of SM_CYMENU.
void InstallMenuBarMetrics(WindowSystem& system) {
  system.GetExtensions().MenuBarHeight = [](HWND hwnd, int windowWidth) {
    auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    auto exStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
    int barWidth = windowWidth - 2 * FrameThickness(style, exStyle).cx;
    MeasureItemFn sendMeasure = [hwnd](HMENU, UINT, MEASUREITEMSTRUCT& m) {
      SendMessage(hwnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&m));
    };
    return LayoutMenuBar(GetMenu(hwnd), barWidth, MenuFont(), sendMeasure).Height;
  };
}
