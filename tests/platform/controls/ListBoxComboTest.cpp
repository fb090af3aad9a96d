/*
 * List box and combo box tests on the ControlsTest fixture. They cover item strings, selection,
 * search and sorting, keyboard moves and typed prefixes, scrolling and mouse clicks, and the
 * dropped list of both the drop-down-list and drop-down combo styles. ItemText and Add wrap the
 * LB_ messages, or the CB_ messages when those are passed in. A CBT hook, writing through a
 * file-level pointer, records which window classes a combo creates. Each test compares the
 * parent's logged WM_COMMAND codes with the expected sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/ControlsTestSupport.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/controls/ScrollBar.h"

namespace {
using ListTest = ControlsTest;

// The length is asked for first, and a negative answer gives "<err>". Otherwise the buffer gets
// len + 1 bytes so the terminator fits, and is trimmed back to len.
std::string ItemText(HWND list, int index, UINT getLen = LB_GETTEXTLEN, UINT get = LB_GETTEXT) {
  const LRESULT len = SendMessage(list, getLen, static_cast<WPARAM>(index), 0);
  if (len < 0)
    return "<err>";
  std::string out(static_cast<std::size_t>(len) + 1, '\0');
  SendMessage(list, get, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(out.data()));
  out.resize(static_cast<std::size_t>(len));
  return out;
}

void Add(HWND list, std::initializer_list<const char*> items, UINT msg = LB_ADDSTRING) {
  for (const char* item : items)
    SendMessage(list, msg, 0, reinterpret_cast<LPARAM>(item));
}

TEST_F(ListTest, StringsAndSelection) {
  HWND list = Make("ListBox", 0, "", {10, 10, 150, 110});
  Add(list, {"alpha", "beta", "gamma"});
  // Inserting at 1 puts "Bravo" between alpha and beta and returns its index.
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("Bravo")), 1);
  // Index 9 is past the four items, so the insert fails.
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(ItemText(list, 1), "Bravo");
  EXPECT_EQ(ItemText(list, 4), "<err>");
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 2, 0), 2);
  // An out-of-range index fails and also clears the current selection, as the next check shows.
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 7, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  SendMessage(list, LB_SETCURSEL, 3, 0);
  // Deleting before the selection keeps the same item selected.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 5, 0), LB_ERR);

  struct Case {
    int Start;
    const char* Text;
    LRESULT Found;
  };
  // Items now: Bravo, beta, gamma. Case-insensitive prefixes, searching
  // after `Start` and wrapping round.
  const Case cases[] = {{-1, "b", 0}, {0, "b", 1}, {1, "B", 0}, {-1, "GAM", 2}, {-1, "delta", LB_ERR}, {-1, "", 0}};
  // For example, start 0 (Bravo) with "b" finds beta at 1, while start 1 with "B" wraps round to
  // Bravo at 0. The empty prefix matches the first item.
  for (const Case& c : cases)
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(c.Start), reinterpret_cast<LPARAM>(c.Text)), c.Found)
        << c.Start << " " << c.Text;
  // An exact search needs the whole string, ignoring case: "bet" fails, while "BETA" finds beta.
  EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("bet")), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("BETA")), 1);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);

  HWND sorted = Make("ListBox", LBS_SORT, "", {160, 10, 300, 110});
  // The sorted box places these as Apple, fig, pear, whatever the insertion order.
  Add(sorted, {"pear", "Apple", "fig"});
  EXPECT_EQ(ItemText(sorted, 0), "Apple");
  EXPECT_EQ(ItemText(sorted, 2), "pear");
}

TEST_F(ListTest, KeyboardAndTypedSearchNotify) {
  // LBS_NOTIFY and id 9 make selection changes reach the parent as LBN_SELCHANGE.
  HWND list = Make("ListBox", LBS_NOTIFY, "", {10, 10, 150, 110}, 9);
  Add(list, {"alpha", "beta", "bravo", "beetle", "charlie"});
  SetFocus(list);
  log.clear();
  // With nothing selected, Down selects item 0.
  backend.KeyPress(VK_DOWN);
  system->PumpPending();
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
  struct Step {
    const char* Typed;
    std::uint64_t PauseBefore;
    int Selected;
  };
  const Step steps[] = {
      {"b", 0, 1},                  // first b-item after the current one
      {"r", 0, 2},                  // "br"
      {"b", 2000, 3},               // after a pause a new search from the next item: beetle
      {"b", 0, 1},                  // the same letter again steps on, wrapping
      {"c", 2000, 4}, {"z", 0, 4},  // no match keeps the selection
  };
  for (const Step& s : steps) {
    // A pause of 2000 ms of virtual time ends the previous typed prefix, so the next letter starts
    // a fresh search.
    clock.Advance(s.PauseBefore);
    backend.Text(s.Typed);
    system->PumpPending();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), s.Selected) << s.Typed;
  }
  backend.KeyPress(VK_HOME);
  backend.KeyPress(VK_HOME);  // no change: no notification
  system->PumpPending();
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
  // There are seven changes: Down, b, r, b, b, c and the first Home. The "z" and the second Home
  // change nothing.
  EXPECT_EQ(Codes(WM_COMMAND), (std::vector<WORD>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE,
                                                  LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(ListTest, ScrollsWithItsBarAndTheMouse) {
  HWND list = Make("ListBox", LBS_NOTIFY | WS_VSCROLL, "", {10, 10, 150, 100}, 9);
  for (int i = 0; i < 30; ++i)
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("item " + std::to_string(i)).c_str()));
  const int itemHeight = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
  RECT rc;
  GetClientRect(list, &rc);
  // nPage counts only whole items that fit in the client height.
  const int visible = RectHeight(rc) / itemHeight;
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
  EXPECT_EQ(si.nMax, 29);
  EXPECT_EQ(static_cast<int>(si.nPage), visible);
  SetFocus(list);
  backend.KeyPress(VK_END);
  system->PumpPending();
  // End selects item 29 and scrolls it to the bottom, so the top index is 30 - visible.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 30 - visible);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 30 - visible);
  SendMessage(list, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
  // LB_SETTOPINDEX returns 0 on success.
  EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 5, 0), 0);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 5);

  // A click selects the item under the mouse; a double click reports itself.
  log.clear();
  // Client y itemHeight + 2 is in the second visible row; with the top index at 5, that row is
  // item 6.
  backend.Click(At(list, 5, itemHeight + 2));
  system->PumpPending();
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 6);
  // The second click comes at the same place with no virtual time passing, so it counts as a
  // double click.
  backend.Click(At(list, 5, itemHeight + 2));
  system->PumpPending();
  EXPECT_EQ(Codes(WM_COMMAND), (std::vector<WORD>{LBN_SELCHANGE, LBN_DBLCLK}));
  EXPECT_EQ(GetCapture(), HWND());
}

// This points at the test's vector only while the hook is set.
std::vector<std::string>* created = nullptr;
LRESULT CbtProc(int code, WPARAM wParam, LPARAM lParam) {
  // Entries with no create struct or no class name are skipped.
  if (code == HCBT_CREATEWND && created) {
    const auto* c = reinterpret_cast<const CBT_CREATEWND*>(lParam);
    if (c->lpcs && c->lpcs->lpszClass)
      created->push_back(c->lpcs->lpszClass);
  }
  return CallNextHookEx(HHOOK(), code, wParam, lParam);
}

TEST_F(ListTest, ComboDropsItsListAndPicks) {
  std::vector<std::string> classes;
  created = &classes;
  // The hook is set only around the combo's creation, so the classes logged are just those the
  // combo creates.
  HHOOK hook = SetWindowsHookEx(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
  HWND combo = Make("ComboBox", CBS_DROPDOWNLIST, "", {10, 10, 160, 32}, 5);
  UnhookWindowsHookEx(hook);
  created = nullptr;
  // A drop-down-list combo creates only its ComboLBox list, with no edit child.
  EXPECT_EQ(classes, (std::vector<std::string>{"ComboBox", "ComboLBox"}));
  Add(combo, {"red", "green", "blue"}, CB_ADDSTRING);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 0, 0), 0);
  EXPECT_EQ(GetWindowTextString(combo), "red");
  EXPECT_EQ(ItemText(combo, 2, CB_GETLBTEXTLEN, CB_GETLBTEXT), "blue");

  // Click: the list drops below the box; a click on an item picks it.
  log.clear();
  backend.Click(At(combo, 20, 10));
  system->PumpPending();
  ASSERT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 1);
  RECT box;
  GetWindowRect(combo, &box);
  const int itemHeight = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
  // The list starts one pixel below the box, so the middle of its third row is two and a half item
  // heights further down.
  const POINT third{box.left + 20, box.bottom + 1 + 2 * itemHeight + itemHeight / 2};
  HWND dropped = WindowFromPoint(third);
  char name[32];
  ASSERT_GT(GetClassName(dropped, name, sizeof(name)), 0);
  EXPECT_STREQ(name, "combolbox");
  EXPECT_FALSE(GetWindowLongPtr(dropped, GWL_STYLE) & WS_VSCROLL);  // three items need no bar
  backend.Click(third);
  system->PumpPending();
  EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  EXPECT_FALSE(IsWindowVisible(dropped));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetWindowTextString(combo), "blue");
  // Clicking the box also gives it the focus, hence CBN_SETFOCUS before the drop.
  EXPECT_EQ(Codes(WM_COMMAND),
            (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_SELCHANGE, CBN_CLOSEUP}));

  // Keys: F4 drops, Down moves in the list, Esc puts the old choice back.
  log.clear();
  backend.KeyPress(VK_F4);
  // Up moves from blue to green inside the list, and Escape cancels, so the selection returns to
  // 2.
  backend.KeyPress(VK_UP);
  backend.KeyPress(VK_ESCAPE);
  system->PumpPending();
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Codes(WM_COMMAND), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  // Closed, Up changes the choice at once; a click elsewhere closes an open list.
  log.clear();
  // With the list closed, Up moves from 2 to 1 at once and sends CBN_SELCHANGE.
  backend.KeyPress(VK_UP);
  system->PumpPending();
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Codes(WM_COMMAND), std::vector<WORD>{CBN_SELCHANGE});
  SendMessage(combo, CB_SHOWDROPDOWN, 1, 0);
  // A click on the parent away from the combo closes the open list and leaves the choice as it
  // was.
  backend.Click(At(parent, 300, 250));
  system->PumpPending();
  EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(GetWindowTextString(combo), "");
}
}  // namespace

namespace {
// The drop-down style gives the combo an edit child, which takes the focus when the combo is
// focused.
TEST_F(ListTest, DropDownComboTypesInItsEditAndPicksFromItsList) {
  HWND combo = Make("ComboBox", CBS_DROPDOWN, "", {10, 10, 160, 32}, 6);
  Add(combo, {"one", "two", "three"}, CB_ADDSTRING);
  char name[32];
  HWND edit = GetWindow(combo, GW_CHILD);
  ASSERT_GT(GetClassName(edit, name, sizeof(name)), 0);
  EXPECT_STREQ(name, "edit");
  SetFocus(combo);
  EXPECT_EQ(GetFocus(), edit);
  log.clear();
  backend.Text("tw");
  system->PumpPending();
  EXPECT_EQ(GetWindowTextString(combo), "tw");
  // Each of the two typed characters gives CBN_EDITUPDATE then CBN_EDITCHANGE.
  EXPECT_EQ(Codes(WM_COMMAND), (std::vector<WORD>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
  // "tw" matches the start of "two", but typing selects no item.
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);

  // The button drops the list; a pick puts the item's text into the edit
  // without edit notifications.
  RECT box;
  GetWindowRect(combo, &box);
  log.clear();
  // Four pixels in from the right edge falls on the drop button.
  backend.Click({box.right - 4, box.top + 10});
  system->PumpPending();
  ASSERT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 1);
  const int itemHeight = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
  // The middle of the list's second row is "two", at index 1. Picking it fills the edit without
  // any CBN_EDIT codes.
  backend.Click({box.left + 20, box.bottom + 1 + itemHeight + itemHeight / 2});
  system->PumpPending();
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(GetWindowTextString(combo), "two");
  EXPECT_EQ(Codes(WM_COMMAND), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDOK, CBN_SELCHANGE, CBN_CLOSEUP}));
  // Setting the selection by message also replaces the edit's text.
  SendMessage(combo, CB_SETCURSEL, 2, 0);
  EXPECT_EQ(GetWindowTextString(combo), "three");
}
}  // namespace
