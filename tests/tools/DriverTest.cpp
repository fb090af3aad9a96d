/*
 * Tests the script-driven test driver in two stages: first the parsing of script text and key
 * names, then whole scripts played into a small sample program that runs on a headless window
 * system with a virtual clock. Drive builds a fresh clock, backend and window system for each
 * call. It attaches a ScriptRunner before RunSample enters its message loop, and reads the
 * runner's status once that loop returns. The globals ticks and clicks are shared by the sample's
 * window procedure, the Probe hook and the assertions, so Drive zeroes them first. The last test
 * covers how leaked hooks and GDI objects are reported.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "KeyCombo.h"
#include "LeakCheck.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuLoop.h"
#include "platform/window/Clock.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace {

TEST(DriverScriptTest, WordsQuotesCommentsAndErrors) {
  const auto script = ParseScript("click \"[button:&Open]\" 3 4  # the button\n\n  type \"a \\\"b\\\"\\n\"\n", "s");
  ASSERT_EQ(script.size(), 2u);
  EXPECT_EQ(script[0].Line, 1);
  EXPECT_EQ(script[0].Verb, "click");
  EXPECT_EQ(script[0].Args, (std::vector<std::string>{"[button:&Open]", "3", "4"}));
  EXPECT_EQ(script[1].Line, 3);
  EXPECT_EQ(script[1].Args, (std::vector<std::string>{"a \"b\"\n"}));
  // A quote that is never closed and an unknown escape such as \q both throw instead of yielding a
  // command.
  EXPECT_THROW(ParseScript("type \"open", "s"), EScriptError);
  EXPECT_THROW(ParseScript("type \"\\q\"", "s"), EScriptError);
}

// Key names match regardless of case ("ctrl+s" gives VK_CONTROL and 'S'), modifiers keep the order
// they are written in, and a letter or digit maps to its upper-case character code.
TEST(DriverScriptTest, KeyCombinations) {
  const struct {
    const char* Text;
    std::vector<UINT> Modifiers;
    UINT Key;
  } cases[] = {{"Enter", {}, VK_RETURN},
               {"ctrl+s", {VK_CONTROL}, 'S'},
               {"Alt+F4", {VK_MENU}, VK_F4},
               {"Shift+Tab", {VK_SHIFT}, VK_TAB},
               {"Ctrl+Shift+End", {VK_CONTROL, VK_SHIFT}, VK_END},
               {"F10", {}, VK_F10},
               {"7", {}, '7'}};
  for (const auto& c : cases) {
    const auto combo = ParseKeyCombo(c.Text);
    ASSERT_TRUE(combo) << c.Text;
    EXPECT_EQ(combo->Modifiers, c.Modifiers) << c.Text;
    EXPECT_EQ(combo->Key, c.Key) << c.Text;
  }
  // Each of these is refused: empty text, a plus with no key after it, an unknown modifier, F13,
  // modifiers with no key, and an unknown word.
  for (const char* bad : {"", "Ctrl+", "Hyper+A", "F13", "Ctrl+Alt", "nokey"})
    EXPECT_FALSE(ParseKeyCombo(bad)) << bad;
}

// A small program: a window with an edit and a button that counts clicks in
// the window's caption, and a 100 ms timer counting ticks.
int ticks = 0;
int clicks = 0;

// Command id 9 is the File menu's Open item. Any other command carrying BN_CLICKED comes from the
// Go button and bumps the caption's counter. WM_DESTROY posts the quit that makes GetMessage
// return 0, which lets RunSample return.
LRESULT SampleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wParam) == 9)
        SetWindowText(hwnd, "opened");
      else if (HIWORD(wParam) == BN_CLICKED)
        SetWindowText(hwnd, ("clicked " + std::to_string(++clicks)).c_str());
      return 0;
    case WM_TIMER:
      ++ticks;
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void RunSample() {
  WNDCLASS wc;
  wc.lpfnWndProc = SampleProc;
  wc.lpszClassName = "DriverSample";
  RegisterClass(&wc);
  HWND main = CreateWindowEx(0, "DriverSample", "Sample", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 300, 200, HWND(),
                             HMENU(), nullptr, nullptr);
  CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, main, HMENU(), nullptr, nullptr);
  // The child's control id 7 goes in through the menu-handle parameter.
  CreateWindowEx(0, "button", "&Go", WS_CHILD | WS_VISIBLE, 10, 50, 80, 26, main, HMENU::FromBits(7), nullptr, nullptr);
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 9, "&Open...\tCtrl+O");
  HMENU bar = CreateMenu();
  // A popup item takes the submenu's handle bits as its id.
  AppendMenu(bar, MF_POPUP, file.Bits(), "&File");
  SetMenu(main, bar);
  // Timer 1 fires every 100 ms of virtual time, and each firing adds one to ticks, which the Probe
  // hook reports.
  SetTimer(main, 1, 100, nullptr);
  MSG m;
  // The script is played while the program sits in this loop, which runs until WM_QUIT.
  while (GetMessage(&m, HWND(), 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

struct Outcome {
  int Status;
  std::string Out;
  std::string Err;
};

// The order matters: window system, control classes and menus first, then the runner is built and
// attached, then the sample runs. ProgramEnded turns the script's outcome into the returned
// status. The clock starts at 1000.
Outcome Drive(const std::string& text) {
  ticks = 0;
  clicks = 0;
  VirtualClock clock(1000);
  HeadlessBackend backend(640, 480);
  WindowSystem system(clock, backend);
  RegisterControlClasses();
  InstallMenus(system);
  std::ostringstream out;
  std::ostringstream err;
  DriverHooks hooks;
  // Answers "expect value Sample Ticks" from the global tick counter; every other path or property
  // gives nullopt.
  hooks.Probe = [](const std::string& path, const std::string& property) -> std::optional<std::string> {
    if (path == "Sample" && property == "Ticks")
      return std::to_string(ticks);
    return std::nullopt;
  };
  ScriptRunner runner(ParseScript(text, "t.script"), "t.script", clock, backend, out, err, hooks);
  runner.Attach();
  RunSample();
  const int status = runner.ProgramEnded();
  return {status, out.str(), err.str()};
}

TEST(DriverTest, PlaysInputTimeAndChecksIntoARunningProgram) {
  // Target forms include "[class:caption]", "[:caption]" with the class left out, "[class]" alone,
  // and "A > B" for a child of A. Ten ticks (1000 ms at 100 ms each) pass during the first clicks,
  // and "wait 1000" adds ten more.
  const Outcome o = Drive(R"(
click "[button:Go]"
expect text "[:clicked 1]" "clicked 1"
click "[button:&Go]"          # a second click stays a click of its own
expect text [DriverSample] "clicked 2"
click [edit]
type "hello"
expect focused [edit]
expect text "[DriverSample] > [edit]" "hello"
expect value Sample Ticks "10"  # each click waited out the double-click time
wait 1000
expect value Sample Ticks "20"
expect count [button] 1
print [edit]
click menu:File
click "menu:Open..."
expect text [DriverSample] "opened"
key Alt+F4
expect ended 100
)");
  // Status 0 with nothing on the error stream means every line ran and the program ended as
  // expected.
  EXPECT_EQ(o.Status, 0) << o.Err;
  EXPECT_EQ(o.Err, "");
  EXPECT_NE(o.Out.find("[edit] \"hello\""), std::string::npos) << o.Out;
  EXPECT_NE(o.Out.find("program ended"), std::string::npos) << o.Out;
}

TEST(DriverTest, AFailedExpectationNamesItsLineAndEndsTheProgram) {
  const Outcome o = Drive("click \"[button:Go]\"\n\nexpect text [DriverSample] \"clicked 9\"\nclick [edit]\n");
  EXPECT_EQ(o.Status, 1);
  EXPECT_EQ(o.Err, "t.script:3: the text of [DriverSample] is \"clicked 1\", expected \"clicked 9\"\n");
  EXPECT_EQ(clicks, 1);
}

// Every error takes the form "file:line: message" with status 1. "expect ended 500" fails because
// the sample never quits on its own.
TEST(DriverTest, ScriptErrorsAndAProgramThatWillNotEnd) {
  const struct {
    const char* Script;
    const char* Err;
  } cases[] = {
      {"click [nothing]\n", "t.script:1: no such target: [nothing]\n"},
      {"wait soon\n", "t.script:1: not a number: soon\n"},
      {"jump\n", "t.script:1: unknown command: jump\n"},
      {"key Hyper+A\n", "t.script:1: not a key: Hyper+A\n"},
      {"click Form1.Button1\n", "t.script:1: no component names in this program: Form1.Button1\n"},
      {"expect ended 500\n", "t.script:1: the program did not end\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = Drive(c.Script);
    EXPECT_EQ(o.Status, 1) << c.Script;
    EXPECT_EQ(o.Err, c.Err) << c.Script;
  }
}

TEST(DriverTest, PointsInTheActiveWindowByShareOfItsSize) {
  // "active 10% 50%" gives a point at those shares of the active window's width and height, and
  // here it lands on Go. The last line fails to parse at the "x" before anything is clicked.
  const Outcome o = Drive("click active 10% 50%\nexpect text [DriverSample] \"clicked 1\"\nclick active 10 x%\n");
  EXPECT_EQ(o.Status, 1);
  EXPECT_EQ(o.Err, "t.script:3: not a number: x\n") << "the Go button was hit, then a share without its number";
}

TEST(DriverTest, TheTaskbarButtonBringsAMinimizedWindowBack) {
  // Alt+Space then n picks minimize from the window menu, which moves the window to -32000,-32000
  // at 160x30. The taskbar command restores it to 50,40 300x200, focused and active.
  const Outcome o = Drive("key Alt+Space n\nprint [DriverSample]\ntaskbar\nprint [DriverSample]\n");
  EXPECT_EQ(o.Status, 0) << o.Err;
  EXPECT_EQ(o.Out,
            "[DriverSample] \"Sample\" (-32000,-32000 160x30) visible enabled\n"
            "[DriverSample] \"Sample\" (50,40 300x200) visible enabled focused active\n");
}

TEST(DriverTest, AProgramEndingBeforeTheScriptNamesTheFirstLineLeft) {
  const Outcome o = Drive("key Alt+F4\n# gone by now\nclick [edit]\n");
  EXPECT_EQ(o.Status, ScriptRunner::EndedEarly);
  EXPECT_EQ(o.Err, "t.script:3: the program ended before this line\n");
}

TEST(DriverTest, HooksAndGdiObjectsLeftBehindAreNamed) {
  // No sample program runs here. Each hook, brush and region made after the "before" snapshot is
  // named in the description, and releasing them empties it again.
  VirtualClock clock(0);
  HeadlessBackend backend(640, 480);
  WindowSystem system(clock, backend);
  const ResourceCounts before = CountResources(system);
  EXPECT_EQ(DescribeLeaks(before, CountResources(system)), "");
  const HHOOK hook = SetWindowsHookEx(
      WH_CBT, [](int, WPARAM, LPARAM) -> LRESULT { return 0; }, nullptr, GetCurrentThreadId());
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const HRGN region = CreateRectRgn(0, 0, 5, 5);
  EXPECT_EQ(DescribeLeaks(before, CountResources(system)), "1 hook, 1 Brush, 1 Region");
  UnhookWindowsHookEx(hook);
  DeleteObject(brush);
  DeleteObject(region);
  EXPECT_EQ(DescribeLeaks(before, CountResources(system)), "");
}

}  // namespace
