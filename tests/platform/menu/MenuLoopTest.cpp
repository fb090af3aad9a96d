/*
 * Drives the modal menu loop end to end on a headless screen. A fixture window carries a
 * File/Edit/Help bar and logs each menu notification as a short text entry, and the tests check
 * those sequences. Input is queued on the backend before a pump or inside scripted steps. The
 * window procedure runs one step per WM_ENTERIDLE, so a step sees the menus while they are open
 * and queues the next input. A CBT hook records the class of every created window and keeps the
 * popup menu windows, so tests can check their positions and that they are destroyed. The static
 * current pointer ties the free procedure and hook to the running fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/PngWriter.h"
#include "platform/SysColors.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gdi/Gdi.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuLayout.h"
#include "platform/menu/MenuLoop.h"
#include "platform/window/Clock.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace {

using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

// One WM_DRAWITEM for a menu item: the item id and the ODS_ state bits it was drawn with.
struct Drawn {
  UINT Id;
  UINT State;
};

// A main window with a menu bar on the headless screen. Its procedure logs
// the menu messages as text; on WM_ENTERIDLE it runs the next scripted step,
// so a test can look at the open menus and queue the next input.
class MenuLoopTest : public ::testing::Test {
 protected:
  // Set in SetUp and cleared in TearDown; Proc and Hook are plain functions and reach the fixture
  // only through it, falling back to default handling while it is null.
  static MenuLoopTest* current;

  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MenuLoopTest* t = current;
    if (t == nullptr)
      return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
      case WM_ENTERMENULOOP:
        // wParam is logged as is; the expectations show 0 for a loop started from the bar and 1
        // for one started by TrackPopupMenu.
        t->log.push_back("enter " + std::to_string(wParam));
        return 0;
      case WM_EXITMENULOOP:
        t->log.push_back("exit " + std::to_string(wParam));
        return 0;
      case WM_INITMENU:
        t->log.push_back("init " + t->Name(HMENU::FromBits(wParam)));
        return 0;
      case WM_INITMENUPOPUP:
        // Logs the menu's name, its position in the parent (LOWORD) and " sys" when HIWORD is set;
        // opening Recent, the third item of File, gives "initpopup recent 2".
        t->log.push_back("initpopup " + t->Name(HMENU::FromBits(wParam)) + " " + std::to_string(LOWORD(lParam)) +
                         (HIWORD(lParam) ? " sys" : ""));
        return 0;
      case WM_UNINITMENUPOPUP:
        t->log.push_back("uninit " + t->Name(HMENU::FromBits(wParam)));
        return 0;
      case WM_MENUSELECT:
        // A flags word of 0xFFFF marks the closing WM_MENUSELECT; otherwise LOWORD is the command
        // id, or the position for an item with a submenu, hence "select 0" for File and "select 2"
        // for Recent.
        if (HIWORD(wParam) == 0xFFFF)
          t->log.push_back("select none");
        else
          t->log.push_back("select " + std::to_string(LOWORD(wParam)));
        return 0;
      case WM_COMMAND:
        t->log.push_back("command " + std::to_string(LOWORD(wParam)));
        return 0;
      case WM_SYSCOMMAND:
        // SC_KEYMENU and SC_MOUSEMENU are what open the menus, so only commands chosen from the
        // system menu are logged; the low four bits are masked off before comparing.
        if ((wParam & 0xFFF0) != SC_KEYMENU && (wParam & 0xFFF0) != SC_MOUSEMENU)
          t->log.push_back("syscommand " + std::to_string(wParam));
        // Falls through to DefWindowProc so a chosen SC_MINIMIZE or SC_CLOSE takes effect, as the
        // system-menu test checks.
        break;
      case WM_ENTERIDLE:
        ++t->idles;
        // At most one step runs per idle. A step may push more steps, so a chain runs one link per
        // idle. With the deque empty nothing new is queued, and the running-out test shows that
        // this cancels the loop.
        if (!t->steps.empty()) {
          // Popped before it runs, so a step that pushes more steps or starts a nested loop does
          // not find itself still at the front.
          auto step = std::move(t->steps.front());
          t->steps.pop_front();
          step();
        }
        return 0;
      case WM_MEASUREITEM: {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        t->measured.push_back(*m);
        // Every owner-draw item is given 70 by 18; the owner-draw test checks the popup height as
        // three of these 18-pixel rows plus two frames.
        m->itemWidth = 70;
        m->itemHeight = 18;
        return 1;
      }
      case WM_DRAWITEM: {
        auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // Only menu items are recorded; WM_DRAWITEM for other control types is ignored.
        if (d->CtlType == ODT_MENU)
          t->drawn.push_back({d->itemID, d->itemState});
        return 1;
      }
      default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }

  // Records the class name of every window created on this thread and keeps popup menu windows in
  // creation order, so popups[0] is the first menu opened.
  static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && current) {
      char name[64] = {};
      // The zeroed 64-byte buffer keeps the name terminated even if GetClassName writes nothing.
      GetClassName(HWND::FromBits(wParam), name, sizeof(name));
      current->created.push_back(name);
      if (std::string(name) == PopupMenuClassName)
        current->popups.push_back(HWND::FromBits(wParam));
    }
    return CallNextHookEx(HHOOK(), code, wParam, lParam);
  }

  void SetUp() override {
    current = this;
    // clock and backend are declared before system, so they are built first and destroyed after
    // it.
    system = std::make_unique<WindowSystem>(clock, backend);
    InstallMenus(*system);
    SetScreenSize({backend.Width(), backend.Height()});
    WNDCLASS wc;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "MenuLoopTest";
    wc.hbrBackground = HBRUSH::FromBits(COLOR_WINDOW + 1);
    ASSERT_TRUE(RegisterClass(&wc));
    // The hook goes in before the main window is created, so that window's class is recorded too;
    // this is why the mouse test skips "MenuLoopTest" when it checks created classes.
    hook = SetWindowsHookEx(WH_CBT, Hook, nullptr, GetCurrentThreadId());

    file = CreatePopupMenu();
    recent = CreatePopupMenu();
    AppendMenu(recent, MF_STRING, 201, "&1 notes.key");
    AppendMenu(recent, MF_STRING, 202, "&2 plan.key");
    AppendMenu(file, MF_STRING, 101, "&New\tCtrl+N");
    AppendMenu(file, MF_STRING, 102, "&Open...\tCtrl+O");
    // Recent sits at position 2 of File; from the bar, the first Down opens File on New, and two
    // more Downs reach Recent.
    AppendMenu(file, MF_POPUP, recent.Bits(), "&Recent");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING | MF_CHECKED, 104, "&Autosave");
    AppendMenu(file, MF_STRING, 103, "E&xit");
    edit = CreatePopupMenu();
    // Undo is grayed at position 0, so opening Edit by keyboard lands on Cut, and a click on Undo
    // chooses nothing.
    AppendMenu(edit, MF_STRING | MF_GRAYED, 301, "&Undo\tCtrl+Z");
    AppendMenu(edit, MF_STRING, 302, "Cu&t");
    AppendMenu(edit, MF_STRING, 303, "&Copy");
    // Copy and Cut again share the mnemonic C, which the mnemonic test cycles through; Cu&t uses T
    // and stays out of that cycle.
    AppendMenu(edit, MF_STRING, 304, "&Cut again");
    help = CreatePopupMenu();
    AppendMenu(help, MF_STRING, 401, "&About");
    bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, file.Bits(), "&File");
    AppendMenu(bar, MF_POPUP, edit.Bits(), "&Edit");
    AppendMenu(bar, MF_POPUP, help.Bits(), "&Help");
    // Maps menu handles to short words for the log; Name prints the window's system menu as
    // "system" and any other menu as "?".
    names = {{bar.Bits(), "bar"},
             {file.Bits(), "file"},
             {recent.Bits(), "recent"},
             {edit.Bits(), "edit"},
             {help.Bits(), "help"}};
    window = CreateWindowEx(0, "MenuLoopTest", "Notes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 300, HWND(), bar,
                            nullptr, nullptr);
    ASSERT_TRUE(window);
    // Pumping drains the creation and painting messages, and clearing the log leaves each test
    // only its own entries.
    system->PumpPending();
    log.clear();
  }

  void TearDown() override {
    // The hook is removed and the system torn down while current still points here, so any
    // callback during teardown still finds this fixture.
    UnhookWindowsHookEx(hook);
    system.reset();
    current = nullptr;
  }

  std::string Name(HMENU m) const {
    auto it = names.find(m.Bits());
    return it != names.end() ? it->second : (m == GetSystemMenu(window, false) ? "system" : "?");
  }

  // Returns the middle of the item's screen rectangle, used as a click or hover point; a failure
  // names the menu and item.
  POINT CentreOf(HMENU menu, UINT item) {
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(window, menu, item, &r)) << Name(menu) << " " << item;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // Only queues presses on the backend; nothing is delivered until the system is pumped or a menu
  // loop reads input.
  void Keys(std::initializer_list<UINT> keys) {
    for (UINT k : keys)
      backend.KeyPress(k);
  }
  // Holds Alt down across the press, so the backend sees a combination such as Alt+E rather than
  // two separate taps.
  void Alt(UINT vk) {
    backend.Input().KeyDown(VK_MENU);
    backend.KeyPress(vk);
    backend.Input().KeyUp(VK_MENU);
  }
  // Log entries other than WM_MENUSELECT.
  Strings Flow() const {
    Strings out;
    for (const auto& e : log)
      if (e.rfind("select", 0) != 0)
        out.push_back(e);
    return out;
  }
  bool Has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

  VirtualClock clock{1000};
  // A 640 by 480 screen; the TrackPopupMenu cases rely on these edges, for example when they
  // expect a popup's right edge at 640.
  HeadlessBackend backend{640, 480};
  std::unique_ptr<WindowSystem> system;
  HHOOK hook;
  HWND window;
  HMENU bar, file, recent, edit, help;
  std::map<std::uintptr_t, std::string> names;
  Strings log;
  Strings created;
  // Popup menu windows in creation order; nothing clears it automatically, so tests clear it
  // between loops before indexing.
  std::vector<HWND> popups;
  // Scripted actions, run front first, one per WM_ENTERIDLE.
  std::deque<std::function<void()>> steps;
  // Counts WM_ENTERIDLE; it stays 0 when the queued keys alone ended the loop.
  int idles = 0;
  std::vector<MEASUREITEMSTRUCT> measured;
  std::vector<Drawn> drawn;
};

MenuLoopTest* MenuLoopTest::current = nullptr;

TEST_F(MenuLoopTest, KeyboardWalksTheBarAndSubmenusAndClosesOneLevelPerEscape) {
  // Alt selects the bar; Down opens File; Down twice reaches Recent; Right
  // opens it; Esc closes Recent, Esc closes File (the bar stays selected);
  // Right moves to Edit; Down opens it past the grayed Undo; Enter chooses Cut.
  backend.KeyPress(VK_MENU);
  Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_ESCAPE, VK_RIGHT, VK_DOWN, VK_RETURN});
  system->PumpPending();
  EXPECT_THAT(Flow(), ElementsAre("enter 0", "init bar", "initpopup file 0", "initpopup recent 2", "uninit recent",
                                  "uninit file", "initpopup edit 1", "uninit edit", "exit 0", "command 302"));
  // Selections in order: File, New, Open, Recent, its first item, Edit, Cut.
  Strings selects;
  for (const auto& e : log)
    if (e.rfind("select", 0) == 0)
      selects.push_back(e);
  EXPECT_THAT(selects, ElementsAre("select 0", "select 101", "select 102", "select 2", "select 201", "select 1",
                                   "select 302", "select none"));
  // Every popup window the loop made is gone, and mouse capture is released, once the loop has
  // returned.
  for (HWND p : popups)
    EXPECT_FALSE(IsWindow(p));
  EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(MenuLoopTest, EscapeAtTheBarLeavesTheMenuWithoutCommand) {
  // F10 enters the bar in the same way as a tap of Alt, logging the same "enter 0".
  backend.KeyPress(VK_F10);
  Keys({VK_DOWN, VK_ESCAPE, VK_ESCAPE});
  system->PumpPending();
  EXPECT_THAT(Flow(), ElementsAre("enter 0", "init bar", "initpopup file 0", "uninit file", "exit 0"));
  EXPECT_EQ(idles, 0) << "the loop ended on the keys, not for want of input";
}

TEST_F(MenuLoopTest, MnemonicsOpenChooseAndCycle) {
  // Alt+E opens Edit; "c" matches "&Copy" and "&Cut again": the first press
  // selects Copy, the second Cut again, Enter chooses it.
  Alt('E');
  // All three inputs are queued in one step, so the loop reads them in order after Edit opens;
  // Enter ends the loop, so no further step is needed.
  steps.push_back([&] {
    backend.Text("c");
    backend.Text("c");
    backend.KeyPress(VK_RETURN);
  });
  system->PumpPending();
  EXPECT_TRUE(Has("initpopup edit 1"));
  EXPECT_TRUE(Has("command 304"));
  EXPECT_FALSE(Has("command 303"));

  // A unique mnemonic chooses at once: Alt+F, then "x" is Exit; "r" would open
  // Recent first.
  log.clear();
  Alt('F');
  // The nested push means "2" is typed only at the idle after "r" has opened Recent; there "2" is
  // unique to "&2 plan.key", so 202 is chosen at once.
  steps.push_back([&] {
    backend.Text("r");
    steps.push_back([&] { backend.Text("2"); });
  });
  system->PumpPending();
  EXPECT_THAT(Flow(), ElementsAre("enter 0", "init bar", "initpopup file 0", "initpopup recent 2", "uninit recent",
                                  "uninit file", "exit 0", "command 202"));
}

TEST_F(MenuLoopTest, MouseOpensFromTheBarFollowsHoverAndChoosesOnRelease) {
  // A click on File (bar position 0) opens it and keeps the loop running; each following step runs
  // at the next idle.
  backend.Click(CentreOf(bar, 0));
  steps.push_back([&] {
    ASSERT_EQ(popups.size(), 1u);
    backend.MouseMove(CentreOf(file, 2));  // hovering Recent opens it
  });
  steps.push_back([&] {
    ASSERT_EQ(popups.size(), 2u);
    RECT item, popup;
    ASSERT_TRUE(GetMenuItemRect(window, recent, 1, &item));
    GetWindowRect(popups[1], &popup);
    EXPECT_TRUE(item.left >= popup.left && item.right <= popup.right) << "items lie in their popup";
    RECT parent;
    GetWindowRect(popups[0], &parent);
    EXPECT_GT(popup.left, parent.left) << "a submenu opens to the side";
    // Moving to Help (bar position 2) while File is open closes File and Recent and opens Help, so
    // a third popup window is created.
    backend.MouseMove(CentreOf(bar, 2));  // moving along the bar switches menus
  });
  steps.push_back([&] {
    EXPECT_FALSE(IsWindow(popups[0]));
    EXPECT_FALSE(IsWindow(popups[1]));
    ASSERT_EQ(popups.size(), 3u);
    backend.Click(CentreOf(help, 0));
  });
  system->PumpPending();
  EXPECT_THAT(Flow(), ElementsAre("enter 0", "init bar", "initpopup file 0", "initpopup recent 2", "uninit recent",
                                  "uninit file", "initpopup help 2", "uninit help", "exit 0", "command 401"));
  // Apart from the fixture's main window, every window created during the test must be a popup
  // menu window.
  for (const std::string& c : created) {
    if (c != "MenuLoopTest") {
      EXPECT_EQ(c, PopupMenuClassName);
    }
  }
}

TEST_F(MenuLoopTest, ClicksOutsideAndOnDisabledItemsChooseNothing) {
  struct Case {
    const char* What;
    std::function<void()> Act;
  };
  // Each case starts with Edit opened by a click. It must end the loop with no command and use up
  // every step it queued.
  const std::vector<Case> cases = {
      {"outside every menu",
       [&] {
         // (600, 450) lies outside the main window, which spans 40..460 by 40..340.
         backend.Click({600, 450});
       }},
      {"on the open bar item", [&] { backend.Click(CentreOf(bar, 1)); }},
      {"a disabled item, then outside",
       [&] {
         // Undo, position 0 of Edit, is grayed. Clicking it keeps the loop open, so a further step
         // clicks outside to end it.
         backend.Click(CentreOf(edit, 0));
         steps.push_back([&] { backend.Click({600, 450}); });
       }},
  };
  for (const Case& c : cases) {
    log.clear();
    backend.Click(CentreOf(bar, 1));
    // c.Act runs at the first idle after Edit opens.
    steps.push_back(c.Act);
    system->PumpPending();
    EXPECT_THAT(Flow(), ElementsAre("enter 0", "init bar", "initpopup edit 1", "uninit edit", "exit 0")) << c.What;
    // An empty deque shows the loop lasted long enough to run every step the case queued.
    EXPECT_TRUE(steps.empty()) << c.What;
    // Cleared anyway, so a failing case does not leak steps into the next one.
    steps.clear();
  }
}

TEST_F(MenuLoopTest, TrackPopupMenuAlignsKeepsOnScreenAndReturnsCommands) {
  struct Case {
    UINT Flags;
    POINT At;
    // Computes the wanted screen rectangle from the anchor point and the popup size.
    RECT (*Expected)(POINT at, SIZE size);
  };
  const Case cases[] = {
      {TPM_LEFTALIGN | TPM_TOPALIGN,
       {100, 100},
       [](POINT p, SIZE s) {
         return RECT{p.x, p.y, p.x + s.cx, p.y + s.cy};
       }},
      {TPM_RIGHTALIGN | TPM_BOTTOMALIGN,
       {300, 300},
       [](POINT p, SIZE s) {
         return RECT{p.x - s.cx, p.y - s.cy, p.x, p.y};
       }},
      {TPM_CENTERALIGN | TPM_VCENTERALIGN,
       {300, 200},
       [](POINT p, SIZE s) {
         // The halves round toward zero, so for an odd width the extra pixel falls on the right:
         // 101 wide at x=300 gives 250..351.
         return RECT{p.x - s.cx / 2, p.y - s.cy / 2, p.x - s.cx / 2 + s.cx, p.y - s.cy / 2 + s.cy};
       }},
      // Past the bottom right corner: flipped above the point, kept inside.
      {TPM_LEFTALIGN,
       {630, 470},
       [](POINT p, SIZE s) {
         // At (630, 470) a top-left aligned popup would run off the 640 by 480 screen. It is
         // shifted left to end at x 640 and flipped to end at the point's y.
         return RECT{640 - s.cx, p.y - s.cy, 640, p.y};
       }},
  };
  // The expected size comes from the same layout function the menu uses, so the cases do not
  // depend on font metrics.
  const SIZE size = LayoutPopupMenu(edit, MenuFont()).Size;
  for (const Case& c : cases) {
    popups.clear();
    RECT shown{};
    // Records the popup rectangle while it is open, then Escape closes it; shown is captured by
    // reference and outlives the call.
    steps.push_back([&] {
      ASSERT_EQ(popups.size(), 1u);
      GetWindowRect(popups[0], &shown);
      backend.KeyPress(VK_ESCAPE);
    });
    // Escape cancels the loop, and a cancelled TrackPopupMenu returns 0.
    EXPECT_EQ(TrackPopupMenu(edit, c.Flags, c.At.x, c.At.y, 0, window, nullptr), 0);
    const RECT want = c.Expected(c.At, size);
    EXPECT_EQ(shown.left, want.left) << c.Flags;
    EXPECT_EQ(shown.top, want.top) << c.Flags;
    EXPECT_EQ(shown.right, want.right) << c.Flags;
    EXPECT_EQ(shown.bottom, want.bottom) << c.Flags;
  }

  // Near the right edge a submenu opens to the left of its parent.
  popups.clear();
  // Queued before the call: from no selection, three Downs reach Recent (New, Open, Recent), and
  // Right opens it.
  Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT});
  steps.push_back([&] {
    ASSERT_EQ(popups.size(), 2u);
    RECT parent, sub;
    GetWindowRect(popups[0], &parent);
    GetWindowRect(popups[1], &sub);
    // At x 620 the File popup cannot fit to the right, so it is pushed back to end at the screen
    // edge.
    EXPECT_EQ(parent.right, 640);
    // The submenu may overlap its parent by at most the frame width, must otherwise lie to its
    // left, and must stay on screen.
    EXPECT_LE(sub.right, parent.left + MenuMetrics::PopupFrame);
    EXPECT_GE(sub.left, 0);
    Keys({VK_ESCAPE, VK_ESCAPE});
  });
  // Two Escapes close Recent and then File, so the tracked call returns 0 even with TPM_RETURNCMD.
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 620, 10, 0, window, nullptr), 0);
  EXPECT_TRUE(steps.empty());

  // TPM_RETURNCMD answers the id and sends no WM_COMMAND; TPM_NONOTIFY sends
  // nothing at all.
  log.clear();
  Keys({VK_DOWN, VK_RETURN});
  // Down selects Cut, the first enabled item because Undo is grayed, so 302 comes back directly.
  EXPECT_EQ(TrackPopupMenu(edit, TPM_RETURNCMD | TPM_NONOTIFY, 50, 50, 0, window, nullptr), 302);
  system->PumpPending();
  // Even after pumping, no notification and no WM_COMMAND was logged.
  EXPECT_TRUE(log.empty());

  // Without them: the notifications of a popup loop, then a posted WM_COMMAND.
  Keys({VK_DOWN, VK_RETURN});
  // Without TPM_RETURNCMD the result only says whether something was chosen; the id arrives later
  // as a posted WM_COMMAND.
  EXPECT_NE(TrackPopupMenu(edit, 0, 50, 50, 0, window, nullptr), 0);
  EXPECT_FALSE(Has("command 302")) << "posted, not sent";
  system->PumpPending();
  // "enter 1" marks a TrackPopupMenu loop, and Edit, opened with no parent item, logs position 0.
  EXPECT_THAT(Flow(), ElementsAre("enter 1", "init edit", "initpopup edit 0", "uninit edit", "exit 1", "command 302"));

  // Bad arguments fail without a loop.
  EXPECT_EQ(TrackPopupMenu(HMENU::FromBits(0x7777), 0, 0, 0, 0, window, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
  EXPECT_EQ(TrackPopupMenu(edit, 0, 0, 0, 0, HWND::FromBits(0x7777), nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(MenuLoopTest, RunningOutOfInputOrOwnerCancelsAndNestedTrackingIsRefused) {
  int nested = -1;
  // Runs inside the outer loop and tries to start a second one; it must return 0 without opening
  // Help.
  steps.push_back([&] { nested = TrackPopupMenu(help, TPM_RETURNCMD, 0, 0, 0, window, nullptr); });
  // After the one step no input is left, so the outer loop cancels and returns 0.
  EXPECT_EQ(TrackPopupMenu(edit, TPM_RETURNCMD, 10, 10, 0, window, nullptr), 0);
  EXPECT_EQ(nested, 0);
  // Only Edit's popup was created, which shows that the nested call opened nothing.
  EXPECT_EQ(popups.size(), 1u);
  EXPECT_GE(idles, 1);

  // The owner going away ends the loop; its popups go with it.
  popups.clear();
  // Destroying the owner from inside the loop ends it; popups was cleared just before, so index 0
  // is this loop's popup.
  steps.push_back([&] { DestroyWindow(window); });
  EXPECT_EQ(TrackPopupMenu(edit, 0, 10, 10, 0, window, nullptr), 0);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_FALSE(IsWindow(popups[0]));
  EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(MenuLoopTest, OwnerDrawItemsAreMeasuredAndDrawnWithTheirStates) {
  HMENU menu = CreatePopupMenu();
  // For owner-draw items the pointer-sized caption argument is item data; it comes back as
  // itemData in MEASUREITEMSTRUCT.
  AppendMenu(menu, MF_OWNERDRAW | MF_CHECKED, 501, reinterpret_cast<LPCSTR>(std::uintptr_t{0xA1}));
  AppendMenu(menu, MF_OWNERDRAW | MF_GRAYED, 502, reinterpret_cast<LPCSTR>(std::uintptr_t{0xA2}));
  AppendMenu(menu, MF_OWNERDRAW, 503, reinterpret_cast<LPCSTR>(std::uintptr_t{0xA3}));
  // 503 becomes the default item, which is drawn with ODS_DEFAULT.
  SetMenuDefaultItem(menu, 503, false);
  names[menu.Bits()] = "owner";
  std::vector<Drawn> first;
  RECT popup{};
  // The first idle comes after the first paint. The records so far are saved in first and then
  // cleared, so later entries come only from the selection moves.
  steps.push_back([&] {
    first = drawn;
    GetWindowRect(popups.at(0), &popup);
    drawn.clear();
    Keys({VK_DOWN, VK_DOWN});  // 501, then 503 (502 is grayed)
    // Pushed from inside the step, so Escape is pressed only at the next idle, after both Downs
    // have been handled and repainted.
    steps.push_back([&] { backend.KeyPress(VK_ESCAPE); });
  });
  TrackPopupMenu(menu, 0, 100, 100, 0, window, nullptr);
  ASSERT_GE(measured.size(), 3u);
  EXPECT_EQ(measured[0].CtlType, ODT_MENU);
  EXPECT_EQ(measured[0].itemID, 501u);
  EXPECT_EQ(measured[0].itemData, 0xA1u);
  // Three 18-pixel rows, from Proc's WM_MEASUREITEM answer, plus a frame at the top and the
  // bottom.
  EXPECT_EQ(popup.bottom - popup.top, 3 * 18 + 2 * MenuMetrics::PopupFrame);

  // First paint: no selection; accelerators hidden for a mouse-less popup
  // opened without keys.
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].State, UINT{ODS_CHECKED | ODS_NOACCEL});
  EXPECT_EQ(first[1].State, UINT{ODS_GRAYED | ODS_NOACCEL});
  EXPECT_EQ(first[2].State, UINT{ODS_DEFAULT | ODS_NOACCEL});
  // After Down, Down: the selection moved to 503 over the grayed item.
  ASSERT_FALSE(drawn.empty());
  // Only the last state drawn for each id is kept, since an item may be repainted several times.
  std::map<UINT, UINT> last;
  for (const Drawn& d : drawn)
    last[d.Id] = d.State;
  // 501 lost the selection when Down moved on; it is drawn plain checked, and without ODS_NOACCEL
  // now that keys were used.
  EXPECT_EQ(last[501], UINT{ODS_CHECKED});
  EXPECT_EQ(last[503], UINT{ODS_DEFAULT | ODS_SELECTED});
  DestroyMenu(menu);
}

TEST_F(MenuLoopTest, OwnerDrawBarItemsAreDrawnInTheFrame) {
  HMENU menu = CreateMenu();
  AppendMenu(menu, MF_OWNERDRAW, 601, reinterpret_cast<LPCSTR>(std::uintptr_t{7}));
  // Help is reused as this bar's popup. It is removed by position before DestroyMenu at the end,
  // so destroying this bar leaves Help, which the fixture still owns, alone.
  AppendMenu(menu, MF_OWNERDRAW | MF_POPUP, help.Bits(), reinterpret_cast<LPCSTR>(std::uintptr_t{8}));
  HMENU old = GetMenu(window);
  ASSERT_TRUE(SetMenu(window, menu));
  drawn.clear();
  ASSERT_TRUE(DrawMenuBar(window));
  system->PumpPending();
  ASSERT_FALSE(drawn.empty());
  // Without keyboard use the bar item is drawn with ODS_NOACCEL only.
  EXPECT_EQ(drawn.back().State, UINT{ODS_NOACCEL});
  // Alt selects the first item: drawn hot, with accelerators.
  drawn.clear();
  backend.KeyPress(VK_MENU);
  steps.push_back([&] {
    // 0xFFFF stands for "not drawn", so a missing draw fails the check.
    UINT state = 0xFFFF;
    for (const Drawn& d : drawn)
      if (d.Id == 601)
        state = d.State;
    EXPECT_EQ(state, UINT{ODS_HOTLIGHT});
    // 601 has no popup, so Enter on it at the bar chooses it directly.
    backend.KeyPress(VK_RETURN);  // a command right on the bar
  });
  system->PumpPending();
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(Has("command 601"));
  // By mouse it is chosen on release over it.
  log.clear();
  backend.Click(CentreOf(menu, 0));
  system->PumpPending();
  // This bar is not in names, so it logs as "?", and with no popup there is no initpopup entry.
  EXPECT_THAT(Flow(), ElementsAre("enter 0", "init ?", "exit 0", "command 601"));
  SetMenu(window, old);
  RemoveMenu(menu, 1, MF_BYPOSITION);
  DestroyMenu(menu);
}

TEST_F(MenuLoopTest, SystemMenuByKeyAndByIconSendsSysCommands) {
  // Alt+Space opens the system menu; "n" is Mi&nimize.
  Alt(VK_SPACE);
  steps.push_back([&] {
    ASSERT_EQ(popups.size(), 1u);
    backend.Text("n");
  });
  system->PumpPending();
  // " sys" is logged because WM_INITMENUPOPUP sets HIWORD for the system menu.
  EXPECT_TRUE(Has("initpopup system 0 sys"));
  EXPECT_TRUE(Has("syscommand " + std::to_string(SC_MINIMIZE)));
  // Proc passed WM_SYSCOMMAND on to DefWindowProc, which minimized the window.
  EXPECT_TRUE(IsIconic(window));
  ShowWindow(window, SW_RESTORE);
  system->PumpPending();

  // Restore is disabled for a normal window: its mnemonic chooses nothing.
  log.clear();
  Alt(VK_SPACE);
  steps.push_back([&] { backend.Text("r"); });
  system->PumpPending();
  EXPECT_FALSE(Has("syscommand " + std::to_string(SC_RESTORE)));

  // A click on the caption icon opens it below the icon; Close is chosen.
  log.clear();
  popups.clear();
  RECT wr;
  GetWindowRect(window, &wr);
  // (10, 12) from the window's top-left lands on the caption icon of this overlapped window.
  backend.Click({wr.left + 10, wr.top + 12});
  steps.push_back([&] {
    ASSERT_EQ(popups.size(), 1u);
    RECT p;
    GetWindowRect(popups[0], &p);
    EXPECT_GT(p.top, wr.top + 12);
    // Clicks item 6 of the system menu; the checks after the loop expect SC_CLOSE from it.
    backend.Click(CentreOf(GetSystemMenu(window, false), 6));
  });
  system->PumpPending();
  EXPECT_TRUE(Has("syscommand " + std::to_string(SC_CLOSE)));
  // Close went through DefWindowProc and destroyed the main window.
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(MenuLoopTest, ScreenshotOfTheBarWithAPopupAndASubmenu) {
  backend.KeyPress(VK_MENU);
  Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT});
  Dib shot;
  steps.push_back([&] {
    // Composes the screen while File and Recent are open; the three Escapes then close Recent,
    // File and the bar.
    shot = backend.Compose();
    backend.KeyPress(VK_ESCAPE);
    backend.KeyPress(VK_ESCAPE);
    backend.KeyPress(VK_ESCAPE);
  });
  system->PumpPending();
  ASSERT_GT(shot.Width(), 0);
  // VX_TEST_OUTPUT_DIR comes from the build; the PNG is only written out, not compared.
  std::filesystem::create_directories(VX_TEST_OUTPUT_DIR);
  WritePng(shot, std::string(VX_TEST_OUTPUT_DIR) + "/menus-plain.png");
  ASSERT_EQ(popups.size(), 2u);
  // File stays highlighted on the bar while its menu is open; Help is not.
  RECT fileItem, helpItem;
  ASSERT_TRUE(GetMenuItemRect(window, bar, 0, &fileItem));
  ASSERT_TRUE(GetMenuItemRect(window, bar, 2, &helpItem));
  // Pixels a few in from each item's corner are compared with the colours of a highlighted bar
  // item and a plain one.
  EXPECT_EQ(shot.PixelColor(fileItem.left + 2, fileItem.top + 4), RGB(0xCC, 0xE0, 0xF7));
  EXPECT_EQ(shot.PixelColor(helpItem.left + 2, helpItem.top + 4), RGB(0xF4, 0xF5, 0xF7));
}

}  // namespace
