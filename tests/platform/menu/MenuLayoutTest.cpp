/*
 * Checks menu geometry. LayoutMenuBar wraps items into rows, honours breaks and right
 * justification, and asks a callback for owner-draw sizes. LayoutPopupMenu stacks items with
 * separators, a shared accelerator column and column breaks. MenuItemDrawState turns item states
 * into ODS flags. GetMenuItemRect and the client area are checked on a real window. Expected
 * widths come from the same text measurement and MenuMetrics constants as the layout itself, so
 * the tests do not depend on font metrics.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/menu/MenuLayout.h"
#include "platform/text/DrawText.h"
#include "platform/window/Messages.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowTestSupport.h"

namespace {

// Every measurement and layout in the file uses this one font request, so expected widths match
// what the layout measures.
FontRequest TestFont() {
  FontRequest f;
  f.FaceName = "MS Sans Serif";
  f.Height = -11;
  return f;
}

// DT_CALCRECT on an empty rect grows it to the single-line text, so its right edge is the text's
// width.
int CaptionWidth(const char* text) {
  return LayoutDrawText(TestFont(), text, RECT{0, 0, 0, 0}, DT_CALCRECT | DT_SINGLELINE).CalcRect.right;
}

// A bar of four captions; widths come from the text engine, so the tests
// derive their expectations from CaptionWidth rather than fixed numbers.
struct Bar {
  // Items get ids 100 to 103, and only the last item receives lastFlags.
  HMENU Menu = CreateMenu();
  std::vector<const char*> Captions{"&File", "&Edit", "&View", "&Help"};
  explicit Bar(UINT lastFlags = 0) {
    for (std::size_t i = 0; i < Captions.size(); ++i) {
      AppendMenu(Menu, MF_STRING | (i + 1 == Captions.size() ? lastFlags : 0), 100 + i, Captions[i]);
    }
  }
  ~Bar() { DestroyMenu(Menu); }
  // The caption plus BarItemPadding on each side, the width the bar layout gives a text item.
  int Width(std::size_t i) const { return CaptionWidth(Captions[i]) + 2 * MenuMetrics::BarItemPadding; }
  int Total() const {
    int sum = 0;
    for (std::size_t i = 0; i < Captions.size(); ++i) {
      sum += Width(i);
    }
    return sum;
  }
};

TEST(MenuBarLayoutTest, OneRowWhenItFitsWrapsWhenNarrow) {
  Bar bar;
  const int row = GetSystemMetrics(SM_CYMENU);
  ASSERT_GT(bar.Width(0), 2 * MenuMetrics::BarItemPadding);  // the caption has width without its "&"

  // 50 pixels to spare keeps all four items on one row, packed left to right with no gaps.
  MenuBarLayout wide = LayoutMenuBar(bar.Menu, bar.Total() + 50, TestFont());
  EXPECT_EQ(wide.Rows, 1);
  EXPECT_EQ(wide.Height, row);
  int x = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(wide.Items[i].left, x) << i;
    EXPECT_EQ(wide.Items[i].right - wide.Items[i].left, bar.Width(i)) << i;
    EXPECT_EQ(wide.Items[i].top, 0);
    EXPECT_EQ(wide.Items[i].bottom, row);
    x += bar.Width(i);
  }

  // One pixel short of the whole row: the last item goes to a second row.
  MenuBarLayout narrow = LayoutMenuBar(bar.Menu, bar.Total() - 1, TestFont());
  EXPECT_EQ(narrow.Rows, 2);
  EXPECT_EQ(narrow.Height, 2 * row);
  EXPECT_EQ(narrow.Items[2].top, 0);
  EXPECT_EQ(narrow.Items[3].left, 0);
  EXPECT_EQ(narrow.Items[3].top, row);

  // Narrower than any item: one item per row, each cut at the bar's width.
  MenuBarLayout tiny = LayoutMenuBar(bar.Menu, 10, TestFont());
  EXPECT_EQ(tiny.Rows, 4);
  for (const RECT& r : tiny.Items) {
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 10);
  }
}

TEST(MenuBarLayoutTest, BreaksAndRightJustification) {
  {
    // A bar break on the last item starts a new row even though 1000 pixels would fit everything.
    Bar bar(MFT_MENUBARBREAK);
    MenuBarLayout l = LayoutMenuBar(bar.Menu, 1000, TestFont());
    EXPECT_EQ(l.Rows, 2);
    EXPECT_EQ(l.Items[3].left, 0);
    EXPECT_EQ(l.Items[3].top, GetSystemMetrics(SM_CYMENU));
  }
  {
    // Only the flagged last item moves to end at 1000. Item 2 still ends at the sum of the first
    // three widths.
    Bar bar(MFT_RIGHTJUSTIFY);
    MenuBarLayout l = LayoutMenuBar(bar.Menu, 1000, TestFont());
    EXPECT_EQ(l.Rows, 1);
    EXPECT_EQ(l.Items[3].right, 1000);
    EXPECT_EQ(l.Items[2].right, bar.Total() - bar.Width(3));  // the others stay left
  }
  {
    // Justification moves the flagged item and everything after it in its row.
    Bar bar;
    // Justification on position 2 pushes items 2 and 3 right as a block, still touching; items 0
    // and 1 stay packed on the left.
    ModifyMenu(bar.Menu, 2, MF_BYPOSITION | MF_STRING | MF_RIGHTJUSTIFY, 102, "&View");
    MenuBarLayout l = LayoutMenuBar(bar.Menu, 1000, TestFont());
    EXPECT_EQ(l.Items[3].right, 1000);
    EXPECT_EQ(l.Items[2].right, l.Items[3].left);
    EXPECT_EQ(l.Items[1].right, bar.Width(0) + bar.Width(1));
  }
}

TEST(MenuBarLayoutTest, OwnerDrawItemsAreMeasuredByTheCallback) {
  HMENU menu = CreateMenu();
  // The owner-draw form carries 0x1234 as item data, which the measure callback must see.
  AppendMenu(menu, MF_OWNERDRAW, 7, reinterpret_cast<LPCSTR>(std::uintptr_t{0x1234}));
  std::vector<MEASUREITEMSTRUCT> seen;
  MenuBarLayout l = LayoutMenuBar(menu, 500, TestFont(), [&](HMENU, UINT, MEASUREITEMSTRUCT& m) {
    seen.push_back(m);
    m.itemWidth = 57;
    m.itemHeight = 3;
  });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].CtlType, ODT_MENU);
  EXPECT_EQ(seen[0].itemID, 7u);
  EXPECT_EQ(seen[0].itemData, 0x1234u);
  EXPECT_EQ(l.Items[0].right - l.Items[0].left, 57);
  EXPECT_EQ(l.Items[0].bottom, GetSystemMetrics(SM_CYMENU));  // bar rows keep their height
  // After this, the handle is stale, so the next layout gets an empty bar that still has one row's
  // height.
  DestroyMenu(menu);
  // A bad handle lays out an empty bar of one row.
  MenuBarLayout none = LayoutMenuBar(menu, 500, TestFont());
  EXPECT_TRUE(none.Items.empty());
  EXPECT_EQ(none.Height, GetSystemMetrics(SM_CYMENU));
}

TEST(PopupMenuLayoutTest, ItemsStackWithSeparatorsAndAnAcceleratorColumn) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, "&Open...\tCtrl+O");
  AppendMenu(menu, MF_STRING, 2, "Save &As...");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, 3, "E&xit\tAlt+F4");
  PopupMenuLayout l = LayoutPopupMenu(menu, TestFont());
  ASSERT_EQ(l.Items.size(), 4u);
  const int frame = MenuMetrics::PopupFrame;
  // Text after the tab is the accelerator and is measured separately from the caption before it.
  const int widest = std::max({CaptionWidth("&Open..."), CaptionWidth("Save &As..."), CaptionWidth("E&xit")});
  const int accel = std::max(CaptionWidth("Ctrl+O"), CaptionWidth("Alt+F4"));
  // Width of every item: check column + widest caption + gap + widest accelerator + arrow column.
  const int width =
      MenuMetrics::CheckColumn() + widest + MenuMetrics::AcceleratorGap + accel + MenuMetrics::ArrowColumn();
  int y = frame;
  for (const PopupItemLayout& item : l.Items) {
    EXPECT_EQ(item.Rect.left, frame);
    EXPECT_EQ(item.Rect.right - item.Rect.left, width);  // every item as wide as its column
    EXPECT_EQ(item.Rect.top, y);
    y = item.Rect.bottom;
  }
  EXPECT_EQ(l.Items[2].Rect.bottom - l.Items[2].Rect.top, MenuMetrics::PopupSeparatorHeight);
  EXPECT_GE(l.Items[0].Rect.bottom - l.Items[0].Rect.top, GetSystemMetrics(SM_CYMENUCHECK));
  // Accelerators share one column, right of the widest caption.
  EXPECT_EQ(l.Items[0].AcceleratorLeft, MenuMetrics::CheckColumn() + widest + MenuMetrics::AcceleratorGap);
  EXPECT_EQ(l.Items[3].AcceleratorLeft, l.Items[0].AcceleratorLeft);
  // An item without a tab has no accelerator, reported as 0.
  EXPECT_EQ(l.Items[1].AcceleratorLeft, 0);
  // The frame is added on both sides of the item column, and below the last item as well as above
  // the first.
  EXPECT_EQ(l.Size.cx, width + 2 * frame);
  EXPECT_EQ(l.Size.cy, y + frame);
  DestroyMenu(menu);
}

TEST(PopupMenuLayoutTest, ColumnBreaksAndOwnerDrawSizes) {
  HMENU menu = CreatePopupMenu();
  for (UINT i = 0; i < 3; ++i) {
    AppendMenu(menu, MF_OWNERDRAW, 10 + i, reinterpret_cast<LPCSTR>(std::uintptr_t{i}));
  }
  AppendMenu(menu, MF_OWNERDRAW | MF_MENUBREAK, 13, nullptr);
  AppendMenu(menu, MF_OWNERDRAW | MF_MENUBARBREAK, 14, nullptr);
  // Heights 10, 20, 30, ...; widths 40 except 100 for the second item.
  auto measure = [](HMENU, UINT position, MEASUREITEMSTRUCT& m) {
    m.itemHeight = 10 * (position + 1);
    m.itemWidth = position == 1 ? 100 : 40;
  };
  PopupMenuLayout l = LayoutPopupMenu(menu, TestFont(), measure);
  const int frame = MenuMetrics::PopupFrame;
  // Owner-draw widths gain SM_CXMENUCHECK - 1, and a column is never narrower than the check and
  // arrow columns together.
  const int extra = GetSystemMetrics(SM_CXMENUCHECK) - 1;
  const int textColumn = MenuMetrics::CheckColumn() + MenuMetrics::ArrowColumn();
  const int first = std::max(100 + extra, textColumn);
  const int other = std::max(40 + extra, textColumn);
  EXPECT_EQ(l.Items[0].Rect.right - l.Items[0].Rect.left, first);
  EXPECT_EQ(l.Items[2].Rect.top, frame + 10 + 20);
  EXPECT_EQ(l.Items[2].Rect.bottom - l.Items[2].Rect.top, 30);
  // A break starts a new column at the top; a bar break also leaves room for its line.
  EXPECT_EQ(l.Items[3].Column, 1);
  EXPECT_EQ(l.Items[3].Rect.top, frame);
  EXPECT_EQ(l.Items[3].Rect.left, frame + first);
  EXPECT_EQ(l.Items[4].Column, 2);
  ASSERT_EQ(l.ColumnBars.size(), 1u);
  // Column 2 starts after column 0 (first), column 1 (other) and the bar's width.
  EXPECT_EQ(l.Items[4].Rect.left, frame + first + other + MenuMetrics::ColumnBarWidth);
  // The bar line lies between column 1's right edge and column 2's left edge.
  EXPECT_GT(l.ColumnBars[0], l.Items[3].Rect.right - 1);
  EXPECT_LT(l.ColumnBars[0], l.Items[4].Rect.left);
  // The tallest column decides the height.
  EXPECT_EQ(l.Size.cy, 2 * frame + 60);
  EXPECT_EQ(l.Size.cx, l.Items[4].Rect.right + frame);
  DestroyMenu(menu);
}

TEST(MenuDrawStateTest, ItemStatesMapToOwnerDrawStates) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, "plain");
  AppendMenu(menu, MF_STRING | MF_GRAYED, 2, "grayed");
  AppendMenu(menu, MF_STRING | MF_DISABLED, 3, "disabled");
  AppendMenu(menu, MF_STRING | MF_CHECKED | MF_DEFAULT, 4, "checked default");
  struct Case {
    UINT Position;
    // From the cases, the three flags in order give ODS_SELECTED, ODS_HOTLIGHT and ODS_NOACCEL.
    MenuDrawFlags Flags;
    UINT Expected;
  };
  const Case cases[] = {
      {0, {}, 0},
      {0, {true, false, false}, ODS_SELECTED},
      {0, {false, true, true}, ODS_HOTLIGHT | ODS_NOACCEL},
      {1, {}, ODS_GRAYED},
      {2, {}, ODS_DISABLED},
      {3, {true, false, false}, ODS_CHECKED | ODS_DEFAULT | ODS_SELECTED},
      {4, {true, true, true}, 0},  // no such item
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MenuItemDrawState(menu, c.Position, c.Flags), c.Expected) << c.Position;
  }
  EnableMenuItem(menu, 0, MF_BYPOSITION | MFS_GRAYED);
  // Grayed through EnableMenuItem with MFS_GRAYED reports both ODS_GRAYED and ODS_DISABLED, unlike
  // MF_GRAYED alone at position 1.
  EXPECT_EQ(MenuItemDrawState(menu, 0, {}), ODS_GRAYED | ODS_DISABLED);
  DestroyMenu(menu);
}

class MenuItemRectTest : public WindowTest {};

TEST_F(MenuItemRectTest, BarItemsInScreenCoordinatesAndWrappingBarsTakeRows) {
  InstallMenuBarMetrics(*system);
  Bar bar;
  HWND w = Top("main", WS_OVERLAPPEDWINDOW, RECT{100, 100, 700, 400});
  ASSERT_TRUE(SetMenu(w, bar.Menu));
  RECT window, first, second;
  GetWindowRect(w, &window);
  ASSERT_TRUE(GetMenuItemRect(w, bar.Menu, 0, &first));
  ASSERT_TRUE(GetMenuItemRect(w, bar.Menu, 1, &second));
  // The bar sits below the caption and inside the window frame, and each bar row is SM_CYMENU
  // tall.
  EXPECT_GT(first.top, window.top + GetSystemMetrics(SM_CYCAPTION) - 1);
  EXPECT_GT(first.left, window.left);
  EXPECT_EQ(first.bottom - first.top, GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(second.left, first.right);
  EXPECT_EQ(second.top, first.top);
  // The client area starts below the bar.
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  // The client area begins exactly at the bar's bottom edge.
  EXPECT_EQ(origin.y, first.bottom);

  // Narrowed until the bar needs two rows: the client area moves down a row.
  RECT client;
  GetClientRect(w, &client);
  const int wideClientHeight = client.bottom;
  // 20 pixels short of the bar's total width forces a second bar row, which takes one SM_CYMENU
  // from the client height.
  SetWindowPos(w, HWND(), 0, 0, bar.Total() - 20, 300, SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(w, &client);
  EXPECT_EQ(client.bottom, wideClientHeight - GetSystemMetrics(SM_CYMENU));
  RECT last;
  ASSERT_TRUE(GetMenuItemRect(w, bar.Menu, 3, &last));
  EXPECT_EQ(last.top, first.bottom);

  // Position 4 does not exist, and a menu that is not the window's own is refused.
  EXPECT_FALSE(GetMenuItemRect(w, bar.Menu, 4, &last));
  HMENU popup = CreatePopupMenu();
  EXPECT_FALSE(GetMenuItemRect(w, popup, 0, &last));  // not the window's menu
  DestroyMenu(popup);
  // Detaches the bar before Bar's destructor destroys it.
  SetMenu(w, HMENU());
}

TEST_F(MenuItemRectTest, OwnerDrawBarItemsAreMeasuredByTheWindow) {
  HMENU menu = CreateMenu();
  AppendMenu(menu, MF_OWNERDRAW, 5, reinterpret_cast<LPCSTR>(std::uintptr_t{42}));
  HWND w = Top("main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300});
  std::vector<ULONG_PTR> asked;
  // Answers WM_MEASUREITEM with width 33 and records the item data it was asked about; every other
  // message returns nullopt.
  handler = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == WM_MEASUREITEM) {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      asked.push_back(m->itemData);
      m->itemWidth = 33;
      return 1;
    }
    return std::nullopt;
  };
  SetMenu(w, menu);
  RECT r;
  ASSERT_TRUE(GetMenuItemRect(w, menu, 0, &r));
  EXPECT_EQ(r.right - r.left, 33);
  ASSERT_FALSE(asked.empty());
  // The item data is the 42 given to AppendMenu.
  EXPECT_EQ(asked.back(), 42u);
  // Detaches before destroying, as in the previous test.
  SetMenu(w, HMENU());
  DestroyMenu(menu);
}

}  // namespace
