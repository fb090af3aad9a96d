/*
 * Checks the window lifecycle as seen in the recording procedure's log: which messages creation
 * sends and in what order, refused creation, the order in which owned windows and children are
 * destroyed, destruction deferred while a window's own procedure runs, and handle reuse. It also
 * covers the checks around the lifecycle: dead handles, case-insensitive class names, style
 * changes, extra window bytes and properties, UTF-8 window text, and registered message ids.
 */
#include <cstring>

#include "WindowTestSupport.h"

namespace {
using Strings = std::vector<std::string>;

TEST_F(WindowTest, CreationSendsMessagesInPlatformOrder) {
  HWND main = Top("main", WS_OVERLAPPEDWINDOW);
  ASSERT_TRUE(IsWindow(main));
  // A top-level window gets WM_GETMINMAXINFO before WM_NCCREATE. The child below gets none, and
  // its parent hears of it through WM_PARENTNOTIFY only after the child's own messages.
  EXPECT_EQ(Log(), (Strings{"main:WM_GETMINMAXINFO", "main:WM_NCCREATE", "main:WM_NCCALCSIZE", "main:WM_CREATE",
                            "main:WM_SIZE", "main:WM_MOVE"}));
  EXPECT_EQ(GetWindowTextString(main), "main");

  ClearLog();
  HWND child = Child("child", main, 7, {5, 6, 55, 46}, WS_CHILD);
  EXPECT_EQ(Log(), (Strings{"child:WM_NCCREATE", "child:WM_NCCALCSIZE", "child:WM_CREATE", "child:WM_SIZE",
                            "child:WM_MOVE", "main:WM_PARENTNOTIFY"}));
  const auto notify = Entries(WM_PARENTNOTIFY).at(0);
  // The notification packs WM_CREATE and the control id 7 into wParam, and the child's handle into
  // lParam.
  EXPECT_EQ(LOWORD(notify.WParam), WM_CREATE);
  EXPECT_EQ(HIWORD(notify.WParam), 7);
  EXPECT_EQ(HWND::FromBits(static_cast<std::uintptr_t>(notify.LParam)), child);
  const auto move = Entries(WM_MOVE).at(0);
  // WM_MOVE carries the child's position in its parent's client area, (5, 6).
  EXPECT_EQ(move.LParam, Pt(5, 6));
}

TEST_F(WindowTest, VisibleTopLevelWindowIsShownActivatedAndFocused) {
  HWND main = Top("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const Strings shown = Log();
  // The first six entries are the creation messages checked in the previous test; showing the
  // window adds the rest.
  const Strings tail(shown.begin() + 6, shown.end());
  EXPECT_EQ(tail, (Strings{"main:WM_SHOWWINDOW", "main:WM_WINDOWPOSCHANGING", "main:WM_WINDOWPOSCHANGED",
                           "main:WM_ACTIVATEAPP", "main:WM_WINDOWPOSCHANGING", "main:WM_WINDOWPOSCHANGED",
                           "main:WM_NCACTIVATE", "main:WM_ACTIVATE", "main:WM_SETFOCUS"}));
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetForegroundWindow(), main);
  EXPECT_EQ(GetFocus(), main);
  EXPECT_TRUE(system->CaptionActive(main));
}

TEST_F(WindowTest, CreationFailsWhenTheProcedureRefuses) {
  struct Case {
    UINT refuse;
    LRESULT answer;
    Strings expected;
  };
  // Refusing WM_NCCREATE with 0 ends creation with only WM_NCDESTROY. Refusing WM_CREATE with -1
  // also sends WM_DESTROY first.
  const Case cases[] = {
      {WM_NCCREATE, 0, {"w:WM_GETMINMAXINFO", "w:WM_NCCREATE", "w:WM_NCDESTROY"}},
      {WM_CREATE,
       -1,
       {"w:WM_GETMINMAXINFO", "w:WM_NCCREATE", "w:WM_NCCALCSIZE", "w:WM_CREATE", "w:WM_DESTROY", "w:WM_NCDESTROY"}},
  };
  for (const Case& c : cases) {
    ClearLog();
    handler = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (msg == c.refuse)
        return c.answer;
      return std::nullopt;
    };
    HWND h = Top("w", WS_OVERLAPPED);
    EXPECT_FALSE(h) << WindowTest::MessageName(c.refuse);
    EXPECT_EQ(Log(), c.expected);
    ASSERT_FALSE(Entries(WM_NCCREATE).empty());
    // The handle the procedure saw is no longer a window.
    EXPECT_FALSE(IsWindow(Entries(WM_NCCREATE)[0].Window));
  }
}

TEST_F(WindowTest, DestructionGoesThroughOwnedWindowsThenChildren) {
  HWND parent = Top("parent", WS_OVERLAPPED);
  HWND first = Child("first", parent, 1, {0, 0, 10, 10});
  HWND second = Child("second", parent, 2, {10, 0, 20, 10});
  HWND owned = Top("owned", WS_POPUP, {0, 0, 50, 50}, 0, first);
  // owned is created with first, a child, as its owner, but the owner recorded is first's
  // top-level parent.
  EXPECT_EQ(GetWindow(owned, GW_OWNER), parent);
  ClearLog();
  ASSERT_TRUE(DestroyWindow(parent));
  // Owned windows go first, completely. Then the parent gets WM_DESTROY, each child is destroyed
  // completely in creation order, and the parent's WM_NCDESTROY comes last.
  EXPECT_EQ(Log({WM_DESTROY, WM_NCDESTROY}),
            (Strings{"owned:WM_DESTROY", "owned:WM_NCDESTROY", "parent:WM_DESTROY", "first:WM_DESTROY",
                     "first:WM_NCDESTROY", "second:WM_DESTROY", "second:WM_NCDESTROY", "parent:WM_NCDESTROY"}));
  for (HWND h : {parent, first, second, owned})
    EXPECT_FALSE(IsWindow(h));

  HWND p2 = Top("p2", WS_OVERLAPPED);
  HWND lone = Child("lone", p2, 3, {0, 0, 10, 10});
  ClearLog();
  DestroyWindow(lone);
  // Unlike at creation, the parent is notified before the child's WM_DESTROY.
  EXPECT_EQ(Log({WM_PARENTNOTIFY, WM_DESTROY, WM_NCDESTROY}),
            (Strings{"p2:WM_PARENTNOTIFY", "lone:WM_DESTROY", "lone:WM_NCDESTROY"}));
  EXPECT_EQ(GetWindow(p2, GW_CHILD), HWND());
}

TEST_F(WindowTest, DestructionInsideOwnProcedureIsDeferredToTheOutermostDispatch) {
  HWND w = Top("w", WS_OVERLAPPED);
  SetWindowLongPtr(w, GWLP_USERDATA, 42);
  bool validInner = false;
  bool validOuter = false;
  LONG_PTR dataInner = 0;
  LRESULT lateAnswer = -1;
  // WM_USER sends WM_USER + 1 to the same window, and handling that destroys it. Inside the nested
  // dispatch the window stays valid and its data readable, but a further send returns 0 and is not
  // delivered. The destruction completes once the outer dispatch has returned 7.
  handler = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_USER) {
      SendMessage(h, WM_USER + 1, 0, 0);
      validOuter = IsWindow(h);
      return 7;
    }
    if (msg == WM_USER + 1) {
      DestroyWindow(h);
      validInner = IsWindow(h);
      dataInner = GetWindowLongPtr(h, GWLP_USERDATA);
      lateAnswer = SendMessage(h, WM_USER + 2, 0, 0);
      return 0;
    }
    return std::nullopt;
  };
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 7);
  EXPECT_TRUE(validInner);
  EXPECT_TRUE(validOuter);
  EXPECT_EQ(dataInner, 42);
  EXPECT_EQ(lateAnswer, 0);
  EXPECT_TRUE(Entries(WM_USER + 2).empty()) << "a torn-down window receives nothing more";
  EXPECT_FALSE(IsWindow(w));

  HWND reused = Top("reused", WS_OVERLAPPED);
  // The new window takes the freed slot, but its handle differs, so the old handle stays invalid.
  EXPECT_EQ(reused.Slot(), w.Slot());
  EXPECT_NE(reused, w);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowTest, MessagesToDeadHandlesAreDropped) {
  HWND w = Top("w", WS_OVERLAPPED);
  ASSERT_TRUE(PostMessage(w, WM_USER, 1, 2));
  DestroyWindow(w);
  ClearLog();
  Pump();
  EXPECT_TRUE(log_.empty());
  // Both the destroyed handle and a handle that was never handed out are refused by every call,
  // and no message is logged.
  for (HWND dead : {w, HWND::FromBits(0x0000000500000777u)}) {
    SetLastError(0);
    EXPECT_EQ(SendMessage(dead, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(PostMessage(dead, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(dead));
    EXPECT_FALSE(SetWindowText(dead, "x"));
    RECT r;
    EXPECT_FALSE(GetWindowRect(dead, &r));
    EXPECT_EQ(SetTimer(dead, 1, 10, nullptr), 0u);
  }
  EXPECT_TRUE(log_.empty());
}

TEST_F(WindowTest, ClassesAreFoundByNameWhateverTheCase) {
  WNDCLASS wc;
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "recorder";
  // Registration fails because a class spelled "Recorder" already exists and class names are
  // compared without regard to case.
  EXPECT_EQ(RegisterClass(&wc), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  wc.lpfnWndProc = nullptr;
  wc.lpszClassName = "NoProc";
  // A class without a procedure is refused.
  EXPECT_EQ(RegisterClass(&wc), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  HWND h = CreateWindowEx(0, "RECORDER", "w", WS_OVERLAPPED, 0, 0, 10, 10, HWND(), HMENU(), nullptr, nullptr);
  ASSERT_TRUE(h);
  char name[16];
  // GetClassName returns the registered spelling and its length, 8. With room for 4 it copies 3
  // characters and the terminator.
  EXPECT_EQ(GetClassName(h, name, sizeof name), 8);
  EXPECT_STREQ(name, "Recorder");
  EXPECT_EQ(GetClassName(h, name, 4), 3);
  EXPECT_STREQ(name, "Rec");
  EXPECT_FALSE(CreateWindowEx(0, "Missing", "", 0, 0, 0, 1, 1, HWND(), HMENU(), nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
  EXPECT_FALSE(CreateWindowEx(0, "Recorder", "", WS_CHILD, 0, 0, 1, 1, HWND(), HMENU(), nullptr, nullptr))
      << "a child needs a parent";
  // A class cannot be unregistered while a window of it exists; once h is destroyed, it can.
  EXPECT_FALSE(UnregisterClass("recorder", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  DestroyWindow(h);
  EXPECT_TRUE(UnregisterClass("recorder", nullptr));
}

TEST_F(WindowTest, StyleChangesAreAnnouncedAndMayBeAdjusted) {
  HWND w = Top("w", WS_OVERLAPPED | WS_CAPTION);
  handler = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == WM_STYLECHANGING)
      reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew |= WS_BORDER;
    return std::nullopt;
  };
  ClearLog();
  // The handler adds WS_BORDER to the proposed style during WM_STYLECHANGING, and the stored style
  // keeps it. The call returns the old style.
  const LONG_PTR old = SetWindowLongPtr(w, GWL_STYLE, WS_POPUP);
  EXPECT_EQ(static_cast<DWORD>(old), WS_OVERLAPPED | WS_CAPTION);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtr(w, GWL_STYLE)), WS_POPUP | WS_BORDER);
  EXPECT_EQ(Log(), (Strings{"w:WM_STYLECHANGING", "w:WM_STYLECHANGED"}));
  EXPECT_EQ(static_cast<int>(Entries(WM_STYLECHANGED)[0].WParam), GWL_STYLE);
}

TEST_F(WindowTest, WindowDataSlotsAreCheckedAndTyped) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.cbWndExtra = 12;
  wc.lpszClassName = "Extra";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND h = CreateWindowEx(0, "Extra", "", WS_CHILD, 0, 0, 1, 1, Top("p", WS_OVERLAPPED), ControlIdAsMenu(9), nullptr,
                          nullptr);
  ASSERT_TRUE(h);
  // The class reserves 12 extra bytes. The 8-byte value at offset 4 fills bytes 4 to 11, and the
  // 4-byte read at offset 8 returns its upper half, 0x11223344. The previous contents were 0.
  EXPECT_EQ(SetWindowLongPtr(h, 4, 0x1122334455667788), 0);
  EXPECT_EQ(GetWindowLongPtr(h, 4), 0x1122334455667788);
  EXPECT_EQ(GetWindowLong(h, 8), 0x11223344);
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtr(h, 5), 0) << "8 bytes from offset 5 run past 12";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  // A pointer-sized index such as GWLP_WNDPROC is refused by the 4-byte GetWindowLong.
  EXPECT_EQ(GetWindowLong(h, GWLP_WNDPROC), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  // The id passed through ControlIdAsMenu becomes the control id, and GetDlgItem finds the window
  // by it.
  EXPECT_EQ(GetDlgCtrlID(h), 9);
  EXPECT_EQ(GetDlgItem(GetParent(h), 9), h);
  EXPECT_EQ(SetWindowLongPtr(h, GWLP_WNDPROC, 0), 0) << "a null procedure is refused";
  EXPECT_EQ(GetWindowProc(h), &DefWindowProc);

  int a = 1;
  int b = 2;
  // Property names match without regard to case: setting "AcSbSc" replaces the value stored under
  // "ACSBSC", and removing it returns that last value.
  EXPECT_TRUE(SetProp(h, "ACSBSC", &a));
  EXPECT_EQ(GetProp(h, "acsbsc"), &a);
  EXPECT_TRUE(SetProp(h, "AcSbSc", &b));
  EXPECT_EQ(RemoveProp(h, "ACSBSC"), &b);
  EXPECT_EQ(GetProp(h, "ACSBSC"), nullptr);
  EXPECT_FALSE(SetProp(h, nullptr, &a));
}

TEST_F(WindowTest, WindowTextIsUtf8AndNeverCutInsideACharacter) {
  HWND w = Top("w", WS_OVERLAPPED);
  const char* text = "Caf\xC3\xA9 \xD8\xAA";  // "Café ت": 8 bytes
  ASSERT_TRUE(SetWindowText(w, text));
  EXPECT_EQ(GetWindowTextLength(w), 8);
  EXPECT_EQ(GetWindowTextString(w), text);
  char buffer[16];
  struct Case {
    int size;
    const char* expected;
  };
  // GetWindowText copies at most size - 1 bytes and drops any character that would not fit whole.
  // Size 5 allows 4 bytes, but the fourth starts a two-byte character, giving "Caf" (3). Size 8
  // allows 7, but the seventh starts the last two-byte character, giving 6. Size 9 fits all 8, and
  // size 1 leaves only the terminator.
  for (const Case& c : {Case{5, "Caf"}, Case{6, "Caf\xC3\xA9"}, Case{8, "Caf\xC3\xA9 "}, Case{9, text}, Case{1, ""}}) {
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetWindowText(w, buffer, c.size), static_cast<int>(std::strlen(c.expected)));
    EXPECT_STREQ(buffer, c.expected) << c.size;
  }
  // A size of 0 copies nothing and returns 0.
  EXPECT_EQ(GetWindowText(w, buffer, 0), 0);
  // A null text clears the window text.
  EXPECT_TRUE(SetWindowText(w, nullptr));
  EXPECT_EQ(GetWindowTextLength(w), 0);
}

TEST_F(WindowTest, RegisteredMessagesAreStablePerNameIgnoringCase) {
  const UINT a = RegisterWindowMessage("VexlorSkin");
  // Registered ids start at 0xC000. A name gets the same id whatever its case, other names get
  // other ids, and the empty name gets 0.
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage("vexlorskin"), a);
  EXPECT_NE(RegisterWindowMessage("Other"), a);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
}
}  // namespace
