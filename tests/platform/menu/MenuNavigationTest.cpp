/*
 * Tests the navigation helpers the menu loop relies on: reading a caption's mnemonic, finding
 * items by mnemonic with cycling among repeats, and stepping with arrows over separators and
 * disabled items with wraparound. Each takes a menu handle and returns a position, with -1 for
 * none, including after the menu is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/menu/MenuNavigation.h"

namespace {

TEST(MenuNavigationTest, MnemonicOfCaption) {
  struct Case {
    const char* Caption;
    char32_t Expected;
  };
  const Case cases[] = {
      {"&File", U'F'},
      {"Save &As...", U'A'},
      {"e&xit", U'X'},           // letters compare in upper case
      {"Fish && &Chips", U'C'},  // "&&" is a literal ampersand
      {"Fish && Chips", 0},
      {"Trailing&", 0},
      {"No mark", 0},
      {"", 0},
      {"&\u0645\u0644\u0641", U'\u0645'},  // a non-Latin letter, whole
      {"&\xff", U'\uFFFD'},                // malformed bytes do not crash
  };
  for (const Case& c : cases) {
    // The mnemonic is the character after the first single ampersand, upper-cased and decoded from
    // UTF-8; a trailing ampersand gives 0.
    EXPECT_EQ(MnemonicOf(c.Caption), c.Expected) << c.Caption;
  }
}

TEST(MenuNavigationTest, MnemonicsCycleAmongRepeatsAndSkipSeparators) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, "&Save");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, 2, "Sa&ve as");
  AppendMenu(menu, MF_STRING | MF_GRAYED, 3, "&Settings");
  AppendMenu(menu, MF_STRING, 4, "&Open");

  // "o" matches &Open regardless of case, and no other item has it, so Unique is true.
  MnemonicMatch open = FindMnemonic(menu, U'o');
  EXPECT_EQ(open.Position, 4);
  EXPECT_TRUE(open.Unique);

  MnemonicMatch s = FindMnemonic(menu, U'S');
  EXPECT_EQ(s.Position, 0);
  EXPECT_FALSE(s.Unique);
  // The third argument is the position to search after. From 0 the next S is Settings at 3, grayed
  // or not, and from 3 the search wraps back to Save; Sa&ve as has V, not S.
  EXPECT_EQ(FindMnemonic(menu, U'S', 0).Position, 3);
  EXPECT_EQ(FindMnemonic(menu, U'S', 3).Position, 0);  // wraps

  EXPECT_EQ(FindMnemonic(menu, U'Q').Position, -1);
  EXPECT_EQ(FindMnemonic(menu, 0).Position, -1);
  EXPECT_EQ(FindMnemonic(menu, U'S', 1000).Position, 0);  // a wild start is taken as none
  DestroyMenu(menu);
  EXPECT_EQ(FindMnemonic(menu, U'S').Position, -1);
}

TEST(MenuNavigationTest, ArrowsSkipSeparatorsAndDisabledItemsAndWrap) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);         // 0
  AppendMenu(menu, MF_STRING, 1, "one");              // 1
  AppendMenu(menu, MF_STRING | MF_GRAYED, 2, "two");  // 2
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);         // 3
  AppendMenu(menu, MF_STRING, 3, "three");            // 4
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);         // 5
  struct Case {
    int From;
    int Direction;
    int Expected;
  };
  // From -1 (no selection), +1 gives the first enabled item and -1 the last; 99 is treated like
  // -1.
  const Case cases[] = {
      {-1, +1, 1}, {-1, -1, 4}, {1, +1, 4}, {4, +1, 1}, {1, -1, 4}, {4, -1, 1}, {99, +1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextMenuItem(menu, c.From, c.Direction), c.Expected) << c.From << " " << c.Direction;
  }
  // With one selectable item, moving stays on it.
  EnableMenuItem(menu, 1, MF_BYCOMMAND | MF_GRAYED);
  // With only "three" enabled, moving from it returns it again; once nothing is enabled the result
  // is -1.
  EXPECT_EQ(NextMenuItem(menu, 4, +1), 4);
  EnableMenuItem(menu, 3, MF_BYCOMMAND | MF_GRAYED);
  EXPECT_EQ(NextMenuItem(menu, 4, +1), -1);
  DestroyMenu(menu);
  EXPECT_EQ(NextMenuItem(menu, -1, +1), -1);
}

}  // namespace
