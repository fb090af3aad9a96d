/*
 * Checks the menu API: lookup by command, which searches submenus, against lookup by position,
 * which does not; queries; handles that go stale; which calls destroy a detached submenu; refusal
 * of cycles; insertion; MENUITEMINFO round trips; caption truncation; radio checks; default items;
 * and the per-window system menu. The MenuApiTest fixture compares LiveMenuCount before and after
 * each test, so a test that leaves any menu alive fails. Tests built on MenuTree therefore end
 * with DestroyMenu(t.Bar), which frees the whole tree.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/menu/Menu.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowTestSupport.h"

namespace {

// A bar with two submenus, one nested two deep:
//   &File: &Open... (10), &Save (11), -, Recent: A (20), B (21); E&xit (12)
//   &Help: &About (30)
struct MenuTree {
  // Members are initialised in declaration order before the constructor body runs, so all four
  // handles exist before any item is appended. Nothing destroys them automatically.
  HMENU Bar = CreateMenu();
  HMENU File = CreatePopupMenu();
  HMENU Recent = CreatePopupMenu();
  HMENU Help = CreatePopupMenu();
  MenuTree() {
    AppendMenu(Recent, MF_STRING, 20, "A");
    AppendMenu(Recent, MF_STRING, 21, "B");
    AppendMenu(File, MF_STRING, 10, "&Open...");
    AppendMenu(File, MF_STRING, 11, "&Save");
    AppendMenu(File, MF_SEPARATOR, 0, nullptr);
    // A popup item passes its submenu's handle bits in the id argument.
    AppendMenu(File, MF_POPUP, Recent.Bits(), "Recent");
    AppendMenu(File, MF_STRING, 12, "E&xit");
    AppendMenu(Help, MF_STRING, 30, "&About");
    AppendMenu(Bar, MF_POPUP, File.Bits(), "&File");
    AppendMenu(Bar, MF_POPUP, Help.Bits(), "&Help");
  }
};

// Uses GetMenuString's returned count as the length, so the string holds exactly the copied
// characters. 64 bytes is ample for the captions used here.
std::string Caption(HMENU menu, UINT item, UINT flags) {
  char buffer[64];
  int n = GetMenuString(menu, item, buffer, sizeof(buffer), flags);
  return std::string(buffer, static_cast<std::size_t>(n));
}

class MenuApiTest : public ::testing::Test {
 protected:
  // The baseline is taken per test, so menus left by other fixtures do not count against this one.
  void SetUp() override { baseline = LiveMenuCount(); }
  void TearDown() override { EXPECT_EQ(LiveMenuCount(), baseline) << "menus leaked"; }
  int baseline = 0;
};

TEST_F(MenuApiTest, ByCommandSearchesSubmenusAndByPositionStaysInTheMenu) {
  MenuTree t;
  struct Case {
    HMENU Menu;
    UINT Item;
    UINT Flags;
    const char* Expected;  // nullptr: not found
  };
  const Case cases[] = {
      {t.Bar, 21, MF_BYCOMMAND, "B"},       // two levels down
      {t.Bar, 12, MF_BYCOMMAND, "E&xit"},   // after a submenu in the same menu
      {t.File, 30, MF_BYCOMMAND, nullptr},  // in a sibling menu, not below
      {t.Bar, 1, MF_BYPOSITION, "&Help"},  {t.File, 3, MF_BYPOSITION, "Recent"},
      {t.File, 5, MF_BYPOSITION, nullptr},  // past the end
      {t.Bar, 99, MF_BYCOMMAND, nullptr},
  };
  for (const Case& c : cases) {
    // Any nonzero Flags is labelled "by position"; only MF_BYCOMMAND cases have zero here.
    SCOPED_TRACE(std::to_string(c.Item) + (c.Flags ? " by position" : " by command"));
    UINT state = GetMenuState(c.Menu, c.Item, c.Flags);
    if (c.Expected == nullptr) {
      // A miss reports -1 with ERROR_MENU_ITEM_NOT_FOUND, and EnableMenuItem also returns -1 for
      // the same lookup.
      EXPECT_EQ(state, static_cast<UINT>(-1));
      EXPECT_EQ(GetLastError(), ERROR_MENU_ITEM_NOT_FOUND);
      EXPECT_EQ(EnableMenuItem(c.Menu, c.Item, c.Flags | MF_GRAYED), -1);
    } else {
      EXPECT_EQ(Caption(c.Menu, c.Item, c.Flags), c.Expected);
    }
  }
  // A change by command reaches the nested item itself.
  EXPECT_EQ(EnableMenuItem(t.Bar, 20, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(GetMenuState(t.Recent, 0, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(t.Recent, 20, MF_BYCOMMAND | MF_ENABLED), static_cast<int>(MF_GRAYED));
  EXPECT_EQ(CheckMenuItem(t.Bar, 11, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  // Position 1 of File is Save (id 11), checked just above, so the previous state is MF_CHECKED.
  EXPECT_EQ(CheckMenuItem(t.File, 1, MF_BYPOSITION | MF_UNCHECKED), MF_CHECKED);
  DestroyMenu(t.Bar);
}

TEST_F(MenuApiTest, QueriesReportSubmenusSeparatorsAndCounts) {
  MenuTree t;
  EXPECT_EQ(GetMenuItemCount(t.Bar), 2);
  EXPECT_EQ(GetMenuItemCount(t.File), 5);
  EXPECT_EQ(GetSubMenu(t.Bar, 0), t.File);
  EXPECT_EQ(GetSubMenu(t.File, 0), HMENU());
  EXPECT_EQ(GetMenuItemID(t.File, 0), 10u);
  // Items that open a submenu report -1 as their id, and separators report 0.
  EXPECT_EQ(GetMenuItemID(t.File, 3), static_cast<UINT>(-1));  // opens a submenu
  EXPECT_EQ(GetMenuItemID(t.File, 2), 0u);                     // separator
  EXPECT_EQ(GetMenuItemID(t.File, -1), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuState(t.File, 2, MF_BYPOSITION), MF_SEPARATOR);
  // A popup's state carries its submenu's item count in bits 8 to 15: Recent has 2 items.
  EXPECT_EQ(GetMenuState(t.File, 3, MF_BYPOSITION), MF_POPUP | (2u << 8));
  // A null buffer asks only for the length; "&Open..." is 8 characters, counting the "&".
  EXPECT_EQ(GetMenuString(t.File, 10, nullptr, 0, MF_BYCOMMAND), 8);
  DestroyMenu(t.Bar);
}

TEST_F(MenuApiTest, StaleHandlesAreRefusedAndDestructionIsRecursive) {
  MenuTree t;
  // Destroying the bar must also invalidate File, Recent and Help, which are checked one by one
  // below.
  ASSERT_TRUE(DestroyMenu(t.Bar));
  for (HMENU gone : {t.Bar, t.File, t.Recent, t.Help}) {
    EXPECT_FALSE(IsMenu(gone));
    EXPECT_EQ(GetMenuItemCount(gone), -1);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
    EXPECT_FALSE(AppendMenu(gone, MF_STRING, 1, "x"));
    EXPECT_FALSE(DestroyMenu(gone));
  }
  // A new menu may take the old slot; the old handle still does not reach it.
  HMENU fresh = CreateMenu();
  EXPECT_FALSE(IsMenu(t.Bar));
  // A handle is a slot plus a generation: the same slot with a different generation is not the
  // live menu.
  EXPECT_FALSE(IsMenu(HMENU(fresh.Slot(), fresh.Generation() + 1)));
  EXPECT_FALSE(IsMenu(HMENU::FromBits(12345)));
  // A stale submenu handle cannot be attached.
  EXPECT_FALSE(AppendMenu(fresh, MF_POPUP, t.File.Bits(), "Gone"));
  EXPECT_EQ(GetMenuItemCount(fresh), 0);
  DestroyMenu(fresh);
}

TEST_F(MenuApiTest, RemoveKeepsTheSubmenuDeleteAndModifyDestroyIt) {
  MenuTree t;
  // RemoveMenu detaches the popup item but keeps Recent alive, and File drops from 5 items to 4.
  ASSERT_TRUE(RemoveMenu(t.File, 3, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(t.Recent));
  EXPECT_EQ(GetMenuItemCount(t.File), 4);
  // Back in place, then deleted together with its submenu.
  ASSERT_TRUE(InsertMenu(t.File, 3, MF_BYPOSITION | MF_POPUP, t.Recent.Bits(), "Recent"));
  // DeleteMenu on the same item destroys the submenu as well.
  ASSERT_TRUE(DeleteMenu(t.File, 3, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(t.Recent));
  // Replacing the Help popup with a plain item destroys the popup.
  ASSERT_TRUE(ModifyMenu(t.Bar, 1, MF_BYPOSITION | MF_STRING, 40, "&Window"));
  EXPECT_FALSE(IsMenu(t.Help));
  EXPECT_EQ(GetMenuItemID(t.Bar, 1), 40u);
  EXPECT_EQ(Caption(t.Bar, 40, MF_BYCOMMAND), "&Window");
  // Keeping the same popup while changing its caption keeps it alive.
  ASSERT_TRUE(ModifyMenu(t.Bar, 0, MF_BYPOSITION | MF_POPUP, t.File.Bits(), "&Datei"));
  EXPECT_TRUE(IsMenu(t.File));
  EXPECT_EQ(GetSubMenu(t.Bar, 0), t.File);
  DestroyMenu(t.Bar);
}

TEST_F(MenuApiTest, AMenuCannotContainItself) {
  MenuTree t;
  // Recent already lies below Bar, so putting Bar inside Recent would close a loop. The error is
  // ERROR_INVALID_PARAMETER.
  EXPECT_FALSE(AppendMenu(t.Recent, MF_POPUP, t.Bar.Bits(), "Loop"));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(AppendMenu(t.File, MF_POPUP, t.File.Bits(), "Self"));
  // By command, 20 finds item A inside Recent, two levels below File, so inserting File there
  // would nest File inside itself.
  EXPECT_FALSE(InsertMenu(t.Bar, 20, MF_BYCOMMAND | MF_POPUP, t.File.Bits(), "Into its own child"));
  MENUITEMINFO info;
  info.fMask = MIIM_SUBMENU;
  info.hSubMenu = t.Bar;
  EXPECT_FALSE(SetMenuItemInfo(t.Recent, 0, true, &info));
  // The refused SetMenuItemInfo leaves Recent unchanged: still 2 items, and no submenu at position
  // 0.
  EXPECT_EQ(GetMenuItemCount(t.Recent), 2);
  EXPECT_EQ(GetSubMenu(t.Recent, 0), HMENU());
  DestroyMenu(t.Bar);
}

TEST_F(MenuApiTest, InsertionByPositionAndByCommand) {
  MenuTree t;
  // By command, the insertion lands in whichever menu holds id 21, here Recent, before B at index
  // 1.
  ASSERT_TRUE(InsertMenu(t.Bar, 21, MF_BYCOMMAND | MF_STRING, 22, "Before B"));  // into Recent
  EXPECT_EQ(GetMenuItemCount(t.Recent), 3);
  EXPECT_EQ(GetMenuItemID(t.Recent, 1), 22u);
  // Position -1 appends at the end.
  ASSERT_TRUE(InsertMenu(t.Help, static_cast<UINT>(-1), MF_BYPOSITION | MF_STRING, 31, "Last"));
  ASSERT_TRUE(InsertMenu(t.Help, 0, MF_BYPOSITION | MF_STRING, 29, "First"));
  EXPECT_EQ(GetMenuItemID(t.Help, 0), 29u);
  EXPECT_EQ(GetMenuItemID(t.Help, 2), 31u);
  EXPECT_FALSE(InsertMenu(t.Bar, 99, MF_BYCOMMAND | MF_STRING, 1, "nowhere"));
  DestroyMenu(t.Bar);
}

TEST_F(MenuApiTest, ItemInfoCarriesOwnerDrawDataBitmapsAndTypes) {
  HMENU menu = CreatePopupMenu();
  MENUITEMINFO in;
  in.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA | MIIM_STATE | MIIM_BITMAP | MIIM_CHECKMARKS;
  in.fType = MFT_OWNERDRAW | MFT_MENUBARBREAK;
  in.fState = MFS_CHECKED | MFS_DEFAULT | MFS_GRAYED;
  in.wID = 77;
  in.dwItemData = 0xDEADBEEF;
  in.hbmpItem = HBITMAP::FromBits(0x100000005);
  in.hbmpChecked = HBITMAP::FromBits(0x100000006);
  ASSERT_TRUE(InsertMenuItem(menu, 0, true, &in));

  MENUITEMINFO out;
  out.fMask = in.fMask;
  ASSERT_TRUE(GetMenuItemInfo(menu, 77, false, &out));
  EXPECT_EQ(out.fType, MFT_OWNERDRAW | MFT_MENUBARBREAK);
  EXPECT_EQ(out.fState, MFS_CHECKED | MFS_DEFAULT | MFS_GRAYED);
  EXPECT_EQ(out.dwItemData, 0xDEADBEEFu);
  EXPECT_EQ(out.hbmpItem, in.hbmpItem);
  EXPECT_EQ(out.hbmpChecked, in.hbmpChecked);
  EXPECT_EQ(out.hbmpUnchecked, HBITMAP());
  // GetMenuState merges type bits and state bits into one value.
  EXPECT_EQ(GetMenuState(menu, 77, MF_BYCOMMAND),
            MF_OWNERDRAW | MF_MENUBARBREAK | MF_CHECKED | MF_DEFAULT | MFS_GRAYED);

  // AppendMenu's owner-draw form passes its last argument as the item data.
  int marker = 0;
  // For owner-draw items the string argument carries arbitrary data, here a pointer value, and it
  // is read back as dwItemData.
  AppendMenu(menu, MF_OWNERDRAW, 78, reinterpret_cast<LPCSTR>(&marker));
  out.fMask = MIIM_DATA;
  ASSERT_TRUE(GetMenuItemInfo(menu, 78, false, &out));
  EXPECT_EQ(out.dwItemData, reinterpret_cast<ULONG_PTR>(&marker));

  // Only the masked fields change.
  MENUITEMINFO change;
  // Only MIIM_STATE is set, so type and data must come back untouched.
  change.fMask = MIIM_STATE;
  change.fState = 0;
  ASSERT_TRUE(SetMenuItemInfo(menu, 0, true, &change));
  out.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STATE;
  ASSERT_TRUE(GetMenuItemInfo(menu, 0, true, &out));
  EXPECT_EQ(out.fState, 0u);
  EXPECT_EQ(out.fType, MFT_OWNERDRAW | MFT_MENUBARBREAK);
  EXPECT_EQ(out.dwItemData, 0xDEADBEEFu);

  MENUITEMINFO wrongSize;
  // A cbSize that does not match the structure is refused by both the get and the insert calls.
  wrongSize.cbSize = 8;
  wrongSize.fMask = MIIM_ID;
  EXPECT_FALSE(GetMenuItemInfo(menu, 0, true, &wrongSize));
  EXPECT_FALSE(InsertMenuItem(menu, 0, true, &wrongSize));
  EXPECT_FALSE(GetMenuItemInfo(menu, 0, true, nullptr));
  DestroyMenu(menu);
}

TEST_F(MenuApiTest, CaptionsAreCopiedWithinTheBufferAndWholeCharacters) {
  HMENU menu = CreatePopupMenu();
  // UTF-8: three two-byte letters, 6 bytes in all.
  const std::string arabic = "\u0645\u0644\u0641";  // three two-byte letters
  MENUITEMINFO in;
  in.fMask = MIIM_STRING | MIIM_ID;
  in.wID = 5;
  std::string text = arabic;
  in.dwTypeData = text.data();
  ASSERT_TRUE(InsertMenuItem(menu, 0, true, &in));

  MENUITEMINFO out;
  out.fMask = MIIM_STRING;
  ASSERT_TRUE(GetMenuItemInfo(menu, 0, true, &out));
  EXPECT_EQ(out.cch, 6u);  // length only

  char buffer[8];
  std::memset(buffer, 'x', sizeof(buffer));
  out.dwTypeData = buffer;
  out.cch = 5;  // room for 4 bytes: two letters, never one and a half
  ASSERT_TRUE(GetMenuItemInfo(menu, 0, true, &out));
  // cch 5 leaves 4 bytes for text: exactly two letters, and cch reports the 4 bytes copied.
  EXPECT_EQ(out.cch, 4u);
  // std::string(buffer) reads up to the terminator written at buffer[4].
  EXPECT_EQ(std::string(buffer), arabic.substr(0, 4));
  EXPECT_EQ(buffer[5], 'x');  // nothing written past the buffer given

  // A 4-byte buffer holds 3 bytes of text, but only whole letters are copied, so 2 bytes.
  EXPECT_EQ(GetMenuString(menu, 0, buffer, 4, MF_BYPOSITION), 2);
  // Room for the terminator only: nothing is copied and buffer[0] becomes '\0'.
  EXPECT_EQ(GetMenuString(menu, 0, buffer, 1, MF_BYPOSITION), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(GetMenuString(menu, 0, buffer, 0, MF_BYPOSITION), 0);
  DestroyMenu(menu);
}

TEST_F(MenuApiTest, RadioChecksOneItemOfARange) {
  HMENU menu = CreatePopupMenu();
  for (UINT id = 1; id <= 5; ++id) {
    AppendMenu(menu, MF_STRING | MF_CHECKED, id, "item");
  }
  // By command the range is ids 2 to 4: ids 2 and 4 are cleared and id 3 is checked with the radio
  // mark. Ids 1 and 5 lie outside and stay checked.
  ASSERT_TRUE(CheckMenuRadioItem(menu, 2, 4, 3, MF_BYCOMMAND));
  // Indexed by position; positions 0 to 4 hold ids 1 to 5.
  const UINT expected[] = {MF_CHECKED, 0, MF_CHECKED | MFT_RADIOCHECK, 0, MF_CHECKED};
  for (UINT pos = 0; pos < 5; ++pos) {
    EXPECT_EQ(GetMenuState(menu, pos, MF_BYPOSITION), expected[pos]) << pos;
  }
  // Positions 0 to 4 with 4 checked: the earlier radio item at position 2 loses its check.
  ASSERT_TRUE(CheckMenuRadioItem(menu, 0, 4, 4, MF_BYPOSITION));
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(menu, 4, MF_BYPOSITION), MF_CHECKED | MFT_RADIOCHECK);
  // The checked item must lie in the range, and the range in one menu.
  EXPECT_FALSE(CheckMenuRadioItem(menu, 0, 2, 4, MF_BYPOSITION));
  HMENU other = CreatePopupMenu();
  AppendMenu(other, MF_STRING, 9, "elsewhere");
  AppendMenu(menu, MF_POPUP, other.Bits(), "sub");
  // Id 9 is only in the submenu, so the range would span two menus and is refused.
  EXPECT_FALSE(CheckMenuRadioItem(menu, 1, 9, 9, MF_BYCOMMAND));
  DestroyMenu(menu);
}

TEST_F(MenuApiTest, DefaultItem) {
  MenuTree t;
  EXPECT_EQ(GetMenuDefaultItem(t.File, false, 0), static_cast<UINT>(-1));
  ASSERT_TRUE(SetMenuDefaultItem(t.File, 11, false));
  EXPECT_EQ(GetMenuDefaultItem(t.File, false, 0), 11u);
  // Asked by position, the same default (Save) is reported as 1.
  EXPECT_EQ(GetMenuDefaultItem(t.File, true, 0), 1u);
  // Setting a new default clears the old one, so at most one item is default.
  ASSERT_TRUE(SetMenuDefaultItem(t.File, 0, true));  // one default at a time
  EXPECT_EQ(GetMenuState(t.File, 11, MF_BYCOMMAND) & MF_DEFAULT, 0u);
  EXPECT_EQ(GetMenuDefaultItem(t.File, false, 0), 10u);
  // A disabled default counts only when asked for.
  EnableMenuItem(t.File, 10, MF_GRAYED);
  EXPECT_EQ(GetMenuDefaultItem(t.File, false, 0), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuDefaultItem(t.File, false, GMDI_USEDISABLED), 10u);
  // A default that opens a submenu leads into it on request.
  SetMenuDefaultItem(t.Recent, 21, false);
  // Position 3 is the Recent popup, whose own default is 21.
  SetMenuDefaultItem(t.File, 3, true);
  EXPECT_EQ(GetMenuDefaultItem(t.File, true, 0), 3u);
  // GMDI_GOINTOPOPUPS follows the default popup into Recent and returns its default, 21.
  EXPECT_EQ(GetMenuDefaultItem(t.File, false, GMDI_GOINTOPOPUPS), 21u);
  // Clearing, and refusing an id that is only in a submenu.
  EXPECT_FALSE(SetMenuDefaultItem(t.File, 21, false));
  ASSERT_TRUE(SetMenuDefaultItem(t.File, static_cast<UINT>(-1), false));
  EXPECT_EQ(GetMenuDefaultItem(t.File, true, GMDI_USEDISABLED), static_cast<UINT>(-1));
  DestroyMenu(t.Bar);
}

class SystemMenuTest : public WindowTest {};

TEST_F(SystemMenuTest, ItemsFollowTheWindowsStylesAndState) {
  // Expected ids by position; 0 at position 5 is the separator.
  const WPARAM commands[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};
  struct Case {
    const char* Name;
    DWORD Style;
    int Show;
    // Expected grayed state of Restore, Move, Size, Minimize, Maximize.
    bool Grayed[5];
  };
  // Grayed flags are in the order Restore, Move, Size, Minimize, Maximize. A maximised window, for
  // instance, keeps Restore and Minimize enabled and grays the other three.
  const Case cases[] = {
      {"sizable", WS_OVERLAPPEDWINDOW, SW_SHOWNORMAL, {true, false, false, false, false}},
      {"fixed, minimise only",
       WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
       SW_SHOWNORMAL,
       {true, false, true, false, true}},
      {"maximised", WS_OVERLAPPEDWINDOW, SW_MAXIMIZE, {false, true, true, false, true}},
      {"minimised", WS_OVERLAPPEDWINDOW, SW_MINIMIZE, {false, false, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    HWND w = Top(c.Name, c.Style);
    ShowWindow(w, c.Show);
    HMENU menu = GetSystemMenu(w, false);
    ASSERT_TRUE(IsMenu(menu));
    ASSERT_EQ(GetMenuItemCount(menu), 7);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(GetMenuItemID(menu, i), static_cast<UINT>(commands[i])) << i;
    }
    EXPECT_EQ(GetMenuState(menu, 5, MF_BYPOSITION), MF_SEPARATOR);
    for (int i = 0; i < 5; ++i) {
      bool grayed = (GetMenuState(menu, static_cast<UINT>(commands[i]), MF_BYCOMMAND) & MF_GRAYED) != 0;
      EXPECT_EQ(grayed, c.Grayed[i]) << i;
    }
    // Close is enabled and the default, with no other state bits.
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND), MF_DEFAULT);
    EXPECT_EQ(Caption(menu, static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND), "&Close\tAlt+F4");
  }
}

TEST_F(SystemMenuTest, EachWindowHasItsOwnCopyUntilReverted) {
  GetSystemMenu(HWND(), false);  // sweeps the copies of windows of earlier tests
  const int before = LiveMenuCount();
  HWND a = Top("a");
  HWND b = Top("b");
  HMENU menuA = GetSystemMenu(a, false);
  // Repeated calls without revert return the same per-window copy, and each window gets its own.
  EXPECT_EQ(GetSystemMenu(a, false), menuA);  // the same copy again
  EXPECT_NE(GetSystemMenu(b, false), menuA);
  DeleteMenu(menuA, static_cast<UINT>(SC_SIZE), MF_BYCOMMAND);
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(a, false)), 6);  // changes are kept
  // Revert destroys the copy and returns null; the next call builds a fresh copy with all 7 items.
  EXPECT_EQ(GetSystemMenu(a, true), HMENU());
  EXPECT_FALSE(IsMenu(menuA));
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(a, false)), 7);
  // The copy of a window that died goes on the next call.
  DestroyWindow(a);
  DestroyWindow(b);
  // A destroyed window gets null and ERROR_INVALID_WINDOW_HANDLE. The same call sweeps the dead
  // windows' copies, bringing the count back to before.
  EXPECT_EQ(GetSystemMenu(a, false), HMENU());
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(LiveMenuCount(), before);
}

}  // namespace
