/*
 * Checks window geometry and relations through the WindowTest fixture: mapping points through
 * nested children, parent/child and sibling z-order, depth-first enumeration, reparenting, topmost
 * and owner ordering, and the messages SetWindowPos and ShowWindow send in order. Sizes and
 * offsets come from the same frame metrics as the default-procedure tests, such as a 4 px sizable
 * border and a 26 px top.
 */
#include "WindowTestSupport.h"

namespace {
using Strings = std::vector<std::string>;

TEST_F(WindowTest, CoordinatesMapThroughNestedChildren) {
  HWND main = Top("main", WS_OVERLAPPEDWINDOW, {100, 100, 400, 300});
  HWND panel = Child("panel", main, 1, {10, 20, 210, 120}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  HWND button = Child("button", panel, 2, {5, 6, 55, 36});
  POINT p{1, 2};
  ClientToScreen(button, &p);
  // main's client at (104, 126); panel at +(10, 20) plus its 1-pixel border; button at +(5, 6).
  EXPECT_EQ(p, (POINT{104 + 10 + 1 + 5 + 1, 126 + 20 + 1 + 6 + 2}));
  ScreenToClient(button, &p);
  EXPECT_EQ(p, (POINT{1, 2}));
  POINT pts[2] = {{0, 0}, {3, 4}};
  // Besides mapping the points, the call returns the offset packed into two signed 16-bit halves:
  // 10 + 1 + 5 = 16 across and 20 + 1 + 6 = 27 down.
  const int delta = MapWindowPoints(button, main, pts, 2);
  EXPECT_EQ(pts[1], (POINT{19, 31}));
  EXPECT_EQ(static_cast<short>(LOWORD(static_cast<DWORD>(delta))), 16);
  EXPECT_EQ(static_cast<short>(HIWORD(static_cast<DWORD>(delta))), 27);
  POINT screen{0, 0};
  MapWindowPoints(main, HWND(), &screen, 1);
  EXPECT_EQ(screen, (POINT{104, 126}));
  RECT r;
  GetWindowRect(button, &r);
  // The button's window rectangle starts at main's client (104, 126) plus 16 and 27.
  EXPECT_EQ(r, (RECT{120, 153, 170, 183}));
  // An unknown handle maps nothing and returns 0.
  EXPECT_EQ(MapWindowPoints(HWND::FromBits(99), main, pts, 1), 0);
}

TEST_F(WindowTest, RelationsAndZOrder) {
  HWND main = Top("main", WS_OVERLAPPEDWINDOW);
  HWND a = Child("a", main, 1, {0, 0, 10, 10});
  HWND b = Child("b", main, 2, {0, 0, 10, 10});
  HWND c = Child("c", main, 3, {0, 0, 10, 10});
  HWND inner = Child("inner", b, 4, {0, 0, 5, 5});
  EXPECT_EQ(GetWindow(main, GW_CHILD), a) << "children are created below their elder siblings";
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), HWND());
  // HWND_BOTTOM moves a to the end of its sibling list. Giving b as insert-after then places a
  // right after b, leaving b, a, c.
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(main, GW_CHILD), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);
  SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);

  EXPECT_EQ(GetParent(inner), b);
  EXPECT_EQ(GetAncestor(inner, GA_ROOT), main);
  EXPECT_EQ(GetAncestor(main, GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(GetParent(main), HWND());
  EXPECT_TRUE(IsChild(main, inner));
  EXPECT_FALSE(IsChild(a, inner));

  static Strings seen;
  seen.clear();
  // With the order b, a, c, enumeration visits b, then b's child inner, and stops there because
  // the callback returns false.
  EnumChildWindows(
      main,
      [](HWND h, LPARAM) {
        seen.push_back(Current->LabelOf(h));
        return Current->LabelOf(h) != "inner";
      },
      0);
  EXPECT_EQ(seen, (Strings{"b", "inner"})) << "depth first, stopping when asked";

  HWND other = Top("other", WS_OVERLAPPEDWINDOW);
  // SetParent returns the previous parent.
  EXPECT_EQ(SetParent(c, other), main);
  EXPECT_EQ(GetParent(c), other);
  // Reparenting main under its own descendant is refused, and the call returns a null handle.
  EXPECT_EQ(SetParent(main, inner), HWND()) << "a window cannot become its own descendant's child";

  HWND topmost = Top("topmost", WS_POPUP, {0, 0, 10, 10}, WS_EX_TOPMOST);
  // Even HWND_TOP leaves other below the topmost window, directly beneath it.
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetTopWindow(HWND()), topmost) << "topmost windows stay above the others";
  EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), other);
}

TEST_F(WindowTest, PositionChangesCanBeAdjustedOnTheWay) {
  HWND main = Top("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  handler = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == WM_WINDOWPOSCHANGING)
      reinterpret_cast<WINDOWPOS*>(lParam)->x = 0;  // snap to the left edge
    return std::nullopt;
  };
  ClearLog();
  SetWindowPos(main, HWND(), 9, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT r;
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 50);
  // A pure move sends no size messages, only the two position notifications and WM_MOVE.
  EXPECT_EQ(Log(), (Strings{"main:WM_WINDOWPOSCHANGING", "main:WM_WINDOWPOSCHANGED", "main:WM_MOVE"}));

  ClearLog();
  SetWindowPos(main, HWND(), 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(Log(), (Strings{"main:WM_WINDOWPOSCHANGING", "main:WM_GETMINMAXINFO", "main:WM_NCCALCSIZE",
                            "main:WM_WINDOWPOSCHANGED", "main:WM_SIZE"}));
  // A 200x150 window with 4 px borders and a 26 px top gives a 192x120 client area.
  EXPECT_EQ(Entries(WM_SIZE)[0].LParam, Pt(192, 120));

  ClearLog();
  ShowWindow(main, SW_HIDE);
  // Hiding the active window also deactivates it and takes focus away, leaving no active window.
  EXPECT_EQ(Log(), (Strings{"main:WM_SHOWWINDOW", "main:WM_WINDOWPOSCHANGING", "main:WM_WINDOWPOSCHANGED",
                            "main:WM_NCACTIVATE", "main:WM_ACTIVATE", "main:WM_KILLFOCUS", "main:WM_ACTIVATEAPP"}));
  EXPECT_EQ(GetActiveWindow(), HWND());
}
TEST_F(WindowTest, OwnedWindowsStayAboveTheirOwner) {
  HWND main = Top("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
  HWND dialog = Top("dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, {150, 150, 350, 250}, 0, main);
  HWND nested = Top("nested", WS_POPUP | WS_VISIBLE, {200, 160, 300, 200}, 0, dialog);
  HWND other = Top("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {600, 100, 800, 300});
  // Activating the owner still leaves its owned windows above it, in the order nested, dialog,
  // main.
  SetActiveWindow(main);
  EXPECT_EQ(GetTopWindow(HWND()), nested);
  EXPECT_EQ(GetWindow(nested, GW_HWNDNEXT), dialog);
  EXPECT_EQ(GetWindow(dialog, GW_HWNDNEXT), main);
  EXPECT_EQ(GetWindow(main, GW_HWNDNEXT), other);
  // The point lies inside both the dialog and main; the dialog, being above, takes it.
  EXPECT_EQ(WindowFromPoint({250, 220}), dialog) << "a click on the dialog reaches the dialog, not its owner";
  SetWindowPos(dialog, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(dialog, GW_HWNDNEXT), main) << "not even HWND_BOTTOM takes it below its owner";
}
}  // namespace
