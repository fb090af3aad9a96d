/*
 * Drives the window layer with synthetic mouse and keyboard input from the memory backend, pumps
 * the queue, and checks the messages the recording procedure logged. Before each test, InputTest
 * builds a visible overlapped main window at MainRect, adds a child at (100, 50)-(200, 100) of
 * main's client area, and clears the log. On screen the child covers (204, 176)-(304, 226).
 * Describe turns a log entry into "label:message(wParam)" and adds the lParam coordinates for the
 * mouse and system-command messages; Described keeps only the listed messages, in log order. The
 * tests cover hit testing, click activation, double clicks, capture, leave tracking, cursors,
 * keyboard translation, focus, activation and the wheel.
 */
#include <sstream>

#include "WindowTestSupport.h"

namespace {
using Strings = std::vector<std::string>;

// A 300 x 200 overlapped window at (100, 100): 4-pixel sizing frame and a
// 22-pixel caption, so its client area starts at (104, 126) on screen.
constexpr RECT MainRect{100, 100, 400, 300};

class InputTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    main = Top("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, MainRect);
    child = Child("child", main, 1, {100, 50, 200, 100});
    ClearLog();
  }
  std::string Describe(const Entry& e) const {
    std::ostringstream s;
    s << LabelOf(e.Window) << ":" << MessageName(e.Message) << "(" << e.WParam;
    // Coordinates are printed only for these messages. For WM_SYSCOMMAND, the two halves of lParam
    // appear as the two numbers after wParam.
    if (e.Message == WM_SYSCOMMAND || e.Message == WM_NCMOUSEMOVE || e.Message == WM_MOUSEMOVE ||
        e.Message == WM_RBUTTONDOWN || e.Message == WM_LBUTTONDOWN)
      s << "," << GET_X_LPARAM(e.LParam) << "," << GET_Y_LPARAM(e.LParam);
    s << ")";
    return s.str();
  }
  // Entries keep their order from log_, so a test checks both which messages came and in what
  // sequence.
  Strings Described(const std::vector<UINT>& only) const {
    Strings out;
    for (const Entry& e : log_)
      if (std::find(only.begin(), only.end(), e.Message) != only.end())
        out.push_back(Describe(e));
    return out;
  }
  HWND main;
  HWND child;
};

TEST_F(InputTest, HitTestingSplitsClientAndNonClientMessages) {
  backend.MouseMove({250, 110});  // caption
  backend.MouseMove({150, 150});  // client of main
  backend.MouseMove({210, 180});  // the child, at (100, 50) in main's client area
  backend.MouseDown({210, 180}, InputEvent::Right);
  backend.MouseUp({210, 180}, InputEvent::Right);
  Pump();
  // Non-client moves carry screen coordinates and the hit-test code in wParam; client moves carry
  // client coordinates. For example, (150, 150) minus main's client origin (104, 126) is (46, 24),
  // and (210, 180) minus the child's origin (204, 176) is (6, 4).
  EXPECT_EQ(Described({WM_NCMOUSEMOVE, WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP}),
            (Strings{"main:WM_NCMOUSEMOVE(2,250,110)", "main:WM_MOUSEMOVE(0,46,24)", "child:WM_MOUSEMOVE(0,6,4)",
                     "child:WM_RBUTTONDOWN(2,6,4)", "child:WM_RBUTTONUP(0)"}));
  // Hit testing starts at main, the top-level window, before anything else is asked.
  EXPECT_EQ(Log({WM_NCHITTEST, WM_SETCURSOR}).front(), "main:WM_NCHITTEST");
  POINT p;
  GetCursorPos(&p);
  // GetCursorPos reports the last position the backend moved to.
  EXPECT_EQ(p, (POINT{210, 180}));
}

TEST_F(InputTest, TransparentAndDisabledWindowsPassTheMouseOn) {
  // cover sits at (0, 0)-(50, 50) of main's client area, which is (104, 126)-(154, 176) on screen,
  // so (110, 130) falls on it.
  HWND cover = Child("cover", main, 2, {0, 0, 50, 50});
  handler = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (h == cover && msg == WM_NCHITTEST)
      return HTTRANSPARENT;
    return std::nullopt;
  };
  EXPECT_EQ(WindowFromPoint({110, 130}), main) << "the transparent cover lets the point through";
  EXPECT_EQ(WindowFromPoint({210, 180}), child);
  EnableWindow(child, false);
  EXPECT_EQ(WindowFromPoint({210, 180}), main) << "a disabled child leaves the point to its parent";
  // (1000, 700) lies outside every window, so no window is found.
  EXPECT_EQ(WindowFromPoint({1000, 700}), HWND());
  // ChildWindowFromPoint takes main's client coordinates: (110, 60) lies in the child's (100,
  // 50)-(200, 100). It still finds the disabled child unless CWP_SKIPDISABLED is given. A point
  // outside main's client area gives no window.
  EXPECT_EQ(ChildWindowFromPoint(main, {110, 60}), child);
  EXPECT_EQ(ChildWindowFromPointEx(main, {110, 60}, CWP_SKIPDISABLED), main);
  EXPECT_EQ(ChildWindowFromPoint(main, {-5, 0}), HWND());
}

TEST_F(InputTest, ClickingAnInactiveWindowActivatesItFirst) {
  // Creating other visible activates it, so main starts out inactive.
  HWND other = Top("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {500, 100, 700, 300});
  ASSERT_EQ(GetActiveWindow(), other);
  ClearLog();
  backend.Click({150, 150});
  Pump();
  // The clicked window is asked first with WM_MOUSEACTIVATE. Then other is deactivated and main
  // activated, and only after that do the cursor and button messages arrive.
  EXPECT_EQ(Log({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (Strings{"main:WM_MOUSEACTIVATE", "other:WM_ACTIVATE", "main:WM_ACTIVATE", "main:WM_SETCURSOR",
                     "main:WM_LBUTTONDOWN", "main:WM_LBUTTONUP"}));
  // Index 1 is main's WM_ACTIVATE; index 0 is other's deactivation.
  EXPECT_EQ(LOWORD(Entries(WM_ACTIVATE)[1].WParam), WA_CLICKACTIVE);
  EXPECT_EQ(GetActiveWindow(), main);

  // A window may refuse both the activation and the click.
  handler = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (h == other && msg == WM_MOUSEACTIVATE)
      return MA_NOACTIVATEANDEAT;
    return std::nullopt;
  };
  ClearLog();
  // (600, 200) is inside other, which is now the inactive window.
  backend.Click({600, 200});
  Pump();
  // MA_NOACTIVATEANDEAT leaves activation where it is and swallows the button-down, but the
  // button-up still reaches other.
  EXPECT_EQ(Log({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (Strings{"other:WM_MOUSEACTIVATE", "other:WM_LBUTTONUP"}));
  EXPECT_EQ(GetActiveWindow(), main);
}

TEST_F(InputTest, DoubleClicksNeedTheClassStyleTimeAndPlace) {
  WNDCLASS wc;
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "Plain";
  RegisterClass(&wc);
  // Plain's class is registered without setting a style, and the window sits at (0, 0)-(10, 10) of
  // main's client area, which is (104, 126)-(114, 136) on screen.
  HWND plain = CreateWindowEx(0, "Plain", "plain", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main, ControlIdAsMenu(3),
                              nullptr, nullptr);
  struct Case {
    POINT first;
    POINT second;
    std::uint64_t gap;
    Strings expected;
  };
  // A second click within 500 ms and within 2 pixels on each axis pairs into a double click. A gap
  // of 501 ms or a 3-pixel move gives a second plain down. Plain's clicks never pair, and on the
  // caption the pair becomes WM_NCLBUTTONDBLCLK.
  const Case cases[] = {
      {{150, 150}, {150, 150}, 500, {"main:WM_LBUTTONDOWN", "main:WM_LBUTTONDBLCLK"}},
      {{150, 150}, {152, 148}, 100, {"main:WM_LBUTTONDOWN", "main:WM_LBUTTONDBLCLK"}},
      {{150, 150}, {150, 150}, 501, {"main:WM_LBUTTONDOWN", "main:WM_LBUTTONDOWN"}},
      {{150, 150}, {153, 150}, 100, {"main:WM_LBUTTONDOWN", "main:WM_LBUTTONDOWN"}},
      {{110, 130}, {110, 130}, 100, {"plain:WM_LBUTTONDOWN", "plain:WM_LBUTTONDOWN"}},
      {{250, 110}, {250, 110}, 100, {"main:WM_NCLBUTTONDOWN", "main:WM_NCLBUTTONDBLCLK"}},
  };
  handler = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_NCLBUTTONDOWN || msg == WM_NCLBUTTONDBLCLK)
      return 0;  // no move loop here
    return std::nullopt;
  };
  for (const Case& c : cases) {
    // The 1000 ms gap keeps each case's first click from pairing with the previous case's last
    // one.
    clock.Advance(1000);
    ClearLog();
    backend.Click(c.first);
    Pump();
    clock.Advance(c.gap);
    backend.Click(c.second);
    Pump();
    EXPECT_EQ(Log({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}), c.expected)
        << c.gap << " ms, " << c.second.x;
  }
  // A third quick click starts a new pair.
  ClearLog();
  clock.Advance(1000);
  // The third click follows a completed double click, so it starts a new pair and arrives as a
  // plain down.
  for (int i = 0; i < 3; ++i)
    backend.Click({150, 150});
  Pump();
  EXPECT_EQ(Log({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (Strings{"main:WM_LBUTTONDOWN", "main:WM_LBUTTONDBLCLK", "main:WM_LBUTTONDOWN"}));
  (void)plain;
}

TEST_F(InputTest, CaptureTakesAllMouseInputInClientCoordinates) {
  HWND other = Top("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {500, 100, 700, 300});
  SetActiveWindow(main);
  // Nothing held the capture, so SetCapture returns no window.
  EXPECT_EQ(SetCapture(child), HWND());
  ClearLog();
  backend.MouseMove({50, 50});
  backend.MouseMove({600, 200});
  Pump();
  // While child holds the capture, every move goes to it in its own client coordinates, even when
  // the pointer is off the window or over other. For example, (50, 50) - (204, 176) = (-154, -126)
  // and (600, 200) - (204, 176) = (396, 24). No WM_SETCURSOR or non-client move is sent.
  EXPECT_EQ(Described({WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_SETCURSOR}),
            (Strings{"child:WM_MOUSEMOVE(0,-154,-126)", "child:WM_MOUSEMOVE(0,396,24)"}));
  // Taking the capture tells the old holder through WM_CAPTURECHANGED, whose lParam names the new
  // holder.
  EXPECT_EQ(SetCapture(other), child);
  ASSERT_EQ(Entries(WM_CAPTURECHANGED).size(), 1u);
  EXPECT_EQ(Entries(WM_CAPTURECHANGED)[0].Window, child);
  EXPECT_EQ(HWND::FromBits(static_cast<std::uintptr_t>(Entries(WM_CAPTURECHANGED)[0].LParam)), other);
  ReleaseCapture();
  // Releasing it then tells other, which held the capture at that point.
  EXPECT_EQ(Log({WM_CAPTURECHANGED}), (Strings{"child:WM_CAPTURECHANGED", "other:WM_CAPTURECHANGED"}));
  EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(InputTest, MouseLeaveArrivesBeforeTheNextWindowSeesTheMouse) {
  // The handler re-arms leave tracking on every move, with non-client tracking for non-client
  // moves, so each area that loses the mouse reports it.
  handler = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE) {
      TRACKMOUSEEVENT tme;
      tme.dwFlags = TME_LEAVE | (msg == WM_NCMOUSEMOVE ? TME_NONCLIENT : 0);
      tme.hwndTrack = h;
      TrackMouseEvent(&tme);
    }
    return std::nullopt;
  };
  backend.MouseMove({210, 180});  // child
  backend.MouseMove({150, 150});  // main's client area
  backend.MouseMove({250, 110});  // main's caption
  backend.MouseMove({150, 150});  // back to the client area
  Pump();
  // Each leave is delivered before the next window or area sees the move. The child leaves before
  // main's move, main's client area leaves before its caption move, and the caption leaves before
  // the final client move.
  EXPECT_EQ(Log({WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_MOUSELEAVE, WM_NCMOUSELEAVE}),
            (Strings{"child:WM_MOUSEMOVE", "child:WM_MOUSELEAVE", "main:WM_MOUSEMOVE", "main:WM_MOUSELEAVE",
                     "main:WM_NCMOUSEMOVE", "main:WM_NCMOUSELEAVE", "main:WM_MOUSEMOVE"}));
}

TEST_F(InputTest, MouseLeaveWaitsForTheCaptureToEnd) {
  backend.MouseMove({210, 180});
  Pump();
  TRACKMOUSEEVENT tme;
  tme.dwFlags = TME_LEAVE;
  tme.hwndTrack = child;
  ASSERT_TRUE(TrackMouseEvent(&tme));
  SetCapture(child);
  // The pointer leaves child while it holds the capture, but the leave is held back until
  // ReleaseCapture.
  backend.MouseMove({600, 600});
  Pump();
  EXPECT_TRUE(Entries(WM_MOUSELEAVE).empty());
  ReleaseCapture();
  Pump();
  EXPECT_EQ(Log({WM_MOUSELEAVE}), (Strings{"child:WM_MOUSELEAVE"}));

  // Asking to track a window the mouse is not over answers at once.
  ClearLog();
  tme.hwndTrack = main;
  // The last pointer position, (600, 600), is outside main, so the leave is posted at once.
  TrackMouseEvent(&tme);
  Pump();
  EXPECT_EQ(Log({WM_MOUSELEAVE}), (Strings{"main:WM_MOUSELEAVE"}));
  // A cbSize of 3 makes the call fail.
  tme.cbSize = 3;
  EXPECT_FALSE(TrackMouseEvent(&tme));
}

TEST_F(InputTest, CursorFollowsTheHitTest) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  wc.lpszClassName = "Text";
  RegisterClass(&wc);
  CreateWindowEx(0, "Text", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, main, ControlIdAsMenu(4), nullptr, nullptr);
  struct Case {
    POINT at;
    LPCSTR cursor;
  };
  // Points inside the 4-pixel frame of (100, 100)-(400, 300) pick the sizing cursors. An x of 101
  // or 398 gives the west-east arrow, a y of 101 or 298 gives the north-south arrow, and the
  // corners give the diagonals. The caption gives the plain arrow, and the Text child at (110,
  // 130) gives its class cursor.
  const Case cases[] = {{{101, 200}, IDC_SIZEWE},   {{398, 200}, IDC_SIZEWE},   {{250, 101}, IDC_SIZENS},
                        {{250, 298}, IDC_SIZENS},   {{101, 101}, IDC_SIZENWSE}, {{398, 298}, IDC_SIZENWSE},
                        {{398, 101}, IDC_SIZENESW}, {{101, 298}, IDC_SIZENESW}, {{250, 110}, IDC_ARROW},
                        {{110, 130}, IDC_IBEAM}};
  for (const Case& c : cases) {
    backend.MouseMove(c.at);
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor)) << c.at.x << "," << c.at.y;
    // The backend is handed the same cursor that the window layer reports.
    EXPECT_EQ(backend.Cursor, GetCursor());
  }
  // GetStockCursorId maps a loaded stock cursor back to its numeric id; an unknown id loads
  // nothing.
  EXPECT_EQ(GetStockCursorId(LoadCursor(nullptr, IDC_HAND)), 32649);
  EXPECT_FALSE(LoadCursor(nullptr, MAKEINTRESOURCE(1)));
}

TEST_F(InputTest, KeysBecomeCharactersAndSystemKeys) {
  struct Case {
    const char* name;
    std::function<void(MemoryBackend&)> type;
    Strings expected;
  };
  // A letter key alone yields no WM_CHAR; characters come from Text, whose two bytes after 'a'
  // arrive as one WM_CHAR(233). Enter and Ctrl+A produce the control characters 13 and 1.
  const Case cases[] = {
      {"letter", [](MemoryBackend& b) { b.KeyPress('A'); }, {"main:WM_KEYDOWN(65)", "main:WM_KEYUP(65)"}},
      {"text", [](MemoryBackend& b) { b.Text("a\xC3\xA9"); }, {"main:WM_CHAR(97)", "main:WM_CHAR(233)"}},
      {"enter",
       [](MemoryBackend& b) { b.KeyPress(VK_RETURN); },
       {"main:WM_KEYDOWN(13)", "main:WM_CHAR(13)", "main:WM_KEYUP(13)"}},
      {"ctrl+a",
       [](MemoryBackend& b) {
         b.KeyDown(VK_CONTROL);
         b.KeyPress('A');
         b.KeyUp(VK_CONTROL);
       },
       {"main:WM_KEYDOWN(17)", "main:WM_KEYDOWN(65)", "main:WM_CHAR(1)", "main:WM_KEYUP(65)", "main:WM_KEYUP(17)"}},
      {"alt+space",
       [](MemoryBackend& b) {
         b.KeyDown(VK_MENU);
         b.KeyPress(VK_SPACE);
         b.KeyUp(VK_MENU);
       },
       {"main:WM_SYSKEYDOWN(18)", "main:WM_SYSKEYDOWN(32)", "main:WM_SYSCHAR(32)", "main:WM_SYSCOMMAND(61696,32,0)",
        "main:WM_SYSKEYUP(32)", "main:WM_SYSKEYUP(18)"}},
      {"alt alone",
       [](MemoryBackend& b) { b.KeyPress(VK_MENU); },
       {"main:WM_SYSKEYDOWN(18)", "main:WM_SYSKEYUP(18)", "main:WM_SYSCOMMAND(61696,0,0)"}},
      {"alt+shift+x",
       [](MemoryBackend& b) {
         b.KeyDown(VK_MENU);
         b.KeyDown(VK_SHIFT);
         b.KeyPress('X');
         b.KeyUp(VK_SHIFT);
         b.KeyUp(VK_MENU);
       },
       {"main:WM_SYSKEYDOWN(18)", "main:WM_SYSKEYDOWN(16)", "main:WM_SYSKEYDOWN(88)", "main:WM_SYSCHAR(88)",
        "main:WM_SYSCOMMAND(61696,88,0)", "main:WM_SYSKEYUP(88)", "main:WM_SYSKEYUP(16)", "main:WM_SYSKEYUP(18)"}},
  };
  // Focus is on main, so every key goes there.
  SetFocus(main);
  for (const Case& c : cases) {
    ClearLog();
    c.type(backend);
    Pump();
    EXPECT_EQ(Described({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_SYSCOMMAND}),
              c.expected)
        << c.name;
  }
}

TEST_F(InputTest, AltF4ClosesTheWindowAndKeyStateFollowsTheMessages) {
  SetFocus(child);
  short shiftDuringA = 0;
  short asyncAfter = 0;
  // The handler samples the Shift state while 'A' is handled, before the queued Shift key-up has
  // been taken.
  handler = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_KEYDOWN && wParam == 'A') {
      shiftDuringA = GetKeyState(VK_SHIFT);
      asyncAfter = GetAsyncKeyState(VK_SHIFT);
    }
    return std::nullopt;
  };
  backend.KeyDown(VK_SHIFT);
  backend.KeyPress('A');
  backend.KeyUp(VK_SHIFT);
  Pump();
  // GetKeyState follows the messages taken so far: it is negative during 'A', and no longer
  // negative once the pump has handled the key-up.
  EXPECT_LT(shiftDuringA, 0);
  EXPECT_LT(asyncAfter, 0) << "the later key-up has not been taken yet when 'A' is handled";
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);

  // Alt+F4 with focus on child still acts on main, the top-level window. main gets WM_SYSCOMMAND
  // with SC_CLOSE, and the close destroys main and, with it, child.
  backend.KeyDown(VK_MENU);
  backend.KeyDown(VK_F4);
  Pump();
  EXPECT_EQ(Log({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
            (Strings{"main:WM_SYSCOMMAND", "main:WM_CLOSE", "main:WM_DESTROY", "child:WM_DESTROY"}));
  EXPECT_EQ(Entries(WM_SYSCOMMAND)[0].WParam, SC_CLOSE);
  EXPECT_FALSE(IsWindow(main));
}

TEST_F(InputTest, FocusAndActivationMoveInPlatformOrder) {
  HWND other = Top("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {500, 100, 700, 300});
  // SetFocus on a child of the inactive main activates main and returns the previous focus, other.
  ASSERT_EQ(SetFocus(child), other);
  ClearLog();
  const std::vector<UINT> watched{WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_ACTIVATEAPP};
  SetActiveWindow(other);
  // Activation changes first, with the deactivated window told before the activated one; then the
  // focus moves. The lParam of WM_ACTIVATE names the other window in the change.
  EXPECT_EQ(Log(watched), (Strings{"main:WM_NCACTIVATE", "main:WM_ACTIVATE", "other:WM_NCACTIVATE", "other:WM_ACTIVATE",
                                   "child:WM_KILLFOCUS", "other:WM_SETFOCUS"}));
  const auto activations = Entries(WM_ACTIVATE);
  EXPECT_EQ(LOWORD(activations[0].WParam), WA_INACTIVE);
  EXPECT_EQ(HWND::FromBits(static_cast<std::uintptr_t>(activations[0].LParam)), other);
  EXPECT_EQ(LOWORD(activations[1].WParam), WA_ACTIVE);
  EXPECT_EQ(HWND::FromBits(static_cast<std::uintptr_t>(activations[1].LParam)), main);
  // main's caption is drawn inactive once it loses activation.
  EXPECT_FALSE(system->CaptionActive(main));

  ClearLog();
  SetFocus(child);
  // Reactivating main through SetFocus puts the focus on main first and then moves it to child.
  EXPECT_EQ(Log(watched),
            (Strings{"other:WM_NCACTIVATE", "other:WM_ACTIVATE", "main:WM_NCACTIVATE", "main:WM_ACTIVATE",
                     "other:WM_KILLFOCUS", "main:WM_SETFOCUS", "main:WM_KILLFOCUS", "child:WM_SETFOCUS"}));

  ClearLog();
  backend.AppActivate(false);
  Pump();
  // Losing application activation deactivates main, takes the focus from child and sends
  // WM_ACTIVATEAPP to both top-level windows. After that there is no foreground window.
  EXPECT_EQ(Log(watched), (Strings{"main:WM_NCACTIVATE", "main:WM_ACTIVATE", "child:WM_KILLFOCUS",
                                   "main:WM_ACTIVATEAPP", "other:WM_ACTIVATEAPP"}));
  EXPECT_EQ(GetForegroundWindow(), HWND());
  // other is raised above main without being activated, so the checks below show that coming back
  // restores the last active window rather than the top one. The focus returns to main itself.
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  backend.AppActivate(true);
  Pump();
  EXPECT_EQ(GetActiveWindow(), main) << "the window that was active comes back, not the topmost one";
  EXPECT_EQ(GetFocus(), main);
}

TEST_F(InputTest, DisablingOrHidingMovesFocusAndActivation) {
  SetFocus(child);
  ClearLog();
  // Disabling the focused child cancels its modes and removes the focus before WM_ENABLE, leaving
  // no focus window.
  EnableWindow(child, false);
  EXPECT_EQ(GetFocus(), HWND());
  EXPECT_EQ(SetFocus(child), HWND()) << "a disabled window takes no focus";
  EXPECT_EQ(Log({WM_CANCELMODE, WM_KILLFOCUS, WM_ENABLE}),
            (Strings{"child:WM_CANCELMODE", "child:WM_KILLFOCUS", "child:WM_ENABLE"}));
  EXPECT_TRUE(EnableWindow(child, true)) << "answers whether it was disabled";

  // popup is owned by main, and creating it visible activates it.
  HWND popup = Top("popup", WS_POPUP | WS_VISIBLE, {150, 150, 250, 250}, 0, main);
  ASSERT_EQ(GetActiveWindow(), popup);
  ShowWindow(popup, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), main) << "the owner takes over";
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_EQ(GetParent(popup), main) << "a popup names its owner as parent";
}
TEST_F(InputTest, WheelGoesToTheFocusAndClimbsToTheParent) {
  SetFocus(child);
  // The wheel goes to the focus window, child, not to the window under (600, 600). child leaves it
  // unhandled, so it is passed up to main.
  backend.Wheel({600, 600}, -120);
  Pump();
  EXPECT_EQ(Log({WM_MOUSEWHEEL}), (Strings{"child:WM_MOUSEWHEEL", "main:WM_MOUSEWHEEL"}));
  // The signed delta is in the high word of wParam.
  EXPECT_EQ(static_cast<short>(HIWORD(Entries(WM_MOUSEWHEEL)[0].WParam)), -120);
  EXPECT_EQ(Entries(WM_MOUSEWHEEL)[0].LParam, Pt(600, 600)) << "wheel messages carry screen coordinates";

  ClearLog();
  // Moving the cursor from code produces a move for the window under the new point, which is
  // main's client area.
  SetCursorPos(150, 150);
  Pump();
  EXPECT_EQ(Log({WM_MOUSEMOVE}), (Strings{"main:WM_MOUSEMOVE"}));
}
}  // namespace
