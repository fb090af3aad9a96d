// A small window on the platform layer: a framed window with a caption and a
// child that counts clicks. Runs on the SDL2 backend (a real or virtual X
// display) or, with --headless, on the in-memory screen with a scripted click.
//
//   vx_windemo [--headless] [--controls] [--exit-after MS] [--screenshot FILE]
//
// Every click prints "count N" on its own line, so scripts can follow it.
// With --controls the window holds a menu bar, an edit and a button instead:
// it prints where they are on the screen ("at edit X Y", "at menu X Y",
// "at item X Y", "at button X Y") and then what the user does with them
// ("menu greet: TEXT", "button: TEXT", TEXT being the edit's text).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/SysColors.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl2/Sdl2Backend.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/Controls.h"
#include "platform/controls/EditMessages.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuLayout.h"
#include "platform/menu/MenuLoop.h"
#include "platform/text/DcText.h"
#include "platform/window/Clock.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace {
// Shared by CounterProc, which counts and paints it, and RunHeadless, which turns it into the exit
// status.
int clicks = 0;
// RunSdl sets this timer for --exit-after, and MainProc reacts only to this id.
constexpr WPARAM ExitTimer = 1;

LRESULT CounterProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      HFONT font = CreateFont(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
      HGDIOBJ old = SelectObject(dc, font);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(0x20, 0x20, 0x20));
      // 0 gives "Click here", 1 gives "Clicked 1 time", 3 gives "Clicked 3 times".
      const std::string text = clicks == 0 ? std::string("Click here")
                                           : "Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times");
      DrawText(dc, text, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
      // The old font is selected back before the new one is deleted, so the DC never holds a
      // deleted font.
      SelectObject(dc, old);
      DeleteObject(font);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      ++clicks;
      std::printf("count %d\n", clicks);
      // The flush lets a process reading through a pipe see each count as soon as it happens.
      std::fflush(stdout);
      // Invalidates the whole client area with erasing, so the next paint shows the new count.
      InvalidateRect(hwnd, nullptr, true);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER:
      // Destroying the window leads to WM_DESTROY, whose quit message ends the message loop in
      // RunSdl.
      if (wParam == ExitTimer)
        DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

constexpr UINT GreetId = 101;
constexpr UINT ExitId = 102;
constexpr int EditId = 201;
constexpr int ButtonId = 202;

void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

LRESULT ControlsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND: {
      // The edit's text is read once up front and used by the greet and button cases.
      const std::string text = GetWindowTextString(GetDlgItem(hwnd, EditId));
      switch (LOWORD(wParam)) {
        case GreetId:
          Print("menu greet: " + text);
          return 0;
        case ExitId:
          DestroyWindow(hwnd);
          return 0;
        case ButtonId:
          // Only click notifications print; other button notifications are swallowed.
          if (HIWORD(wParam) == BN_CLICKED)
            Print("button: " + text);
          return 0;
        default:
          return 0;
      }
    }
    default:
      // The timer and WM_DESTROY go on to MainProc, so --exit-after and closing end this window
      // the same way.
      return MainProc(hwnd, msg, wParam, lParam);
  }
}

// Integer midpoint; a rectangle spanning x 20..280 gives 150.
POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

void PrintAt(const char* what, POINT p) {
  Print(std::string("at ") + what + " " + std::to_string(p.x) + " " + std::to_string(p.y));
}

// The controls window: File > Greet / Exit, an edit and a button.
HWND CreateControlsDemo() {
  // The edit and button classes must be registered before the children below are created.
  RegisterControlClasses();
  WNDCLASS wc;
  wc.lpfnWndProc = ControlsProc;
  wc.lpszClassName = "VxDemoControls";
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClass(&wc);
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, GreetId, "&Greet");
  AppendMenu(file, MF_SEPARATOR, 0, nullptr);
  AppendMenu(file, MF_STRING, ExitId, "E&xit");
  // The popup is attached through its handle bits, passed as the item identifier.
  AppendMenu(bar, MF_POPUP, file.Bits(), "&File");
  HWND main = CreateWindowEx(0, "VxDemoControls", "Vexlor controls demo", WS_OVERLAPPEDWINDOW, 120, 100, 420, 200,
                             HWND(), bar, nullptr, nullptr);
  HWND edit = CreateWindowEx(WS_EX_CLIENTEDGE, "edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 20, 20,
                             260, 24, main, HMENU::FromBits(EditId), nullptr, nullptr);
  HWND button = CreateWindowEx(0, "button", "&Show", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 290, 20, 90,
                               24, main, HMENU::FromBits(ButtonId), nullptr, nullptr);
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  // Focus goes to the edit so typed text lands there first.
  SetFocus(edit);
  RECT r;
  GetWindowRect(edit, &r);
  PrintAt("edit", Centre(r));
  GetWindowRect(button, &r);
  PrintAt("button", Centre(r));
  // Positions are read after showing and updating, so they match the laid-out window.
  if (GetMenuItemRect(main, bar, 0, &r)) {
    PrintAt("menu", Centre(r));
    // The popup opens under its title; its first item is its top row.
    PrintAt("item", {r.left + 24, r.bottom + 12});
  }
  return main;
}

HWND CreateDemo(HWND* counter) {
  WNDCLASS wc;
  wc.lpfnWndProc = MainProc;
  wc.lpszClassName = "VxDemoMain";
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClass(&wc);
  // The same WNDCLASS is reused: only the fields that differ are changed before the second class
  // is registered.
  wc.lpfnWndProc = CounterProc;
  wc.lpszClassName = "VxDemoCounter";
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.hCursor = LoadCursor(nullptr, IDC_HAND);
  RegisterClass(&wc);
  HWND main = CreateWindowEx(0, "VxDemoMain", "Vexlor window demo", WS_OVERLAPPEDWINDOW, 120, 100, 420, 260, HWND(),
                             HMENU(), nullptr, nullptr);
  *counter = CreateWindowEx(WS_EX_CLIENTEDGE, "VxDemoCounter", "", WS_CHILD | WS_VISIBLE, 20, 20, 360, 150, main,
                            HMENU(), nullptr, nullptr);
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  return main;
}

// Drives one click with no display: a virtual clock starting at 1000, pending messages pumped so
// the window exists before its rectangle is read, a click at the counter's centre, and another
// pump to handle it. The screenshot is taken after the click has been handled; the exit status is
// 0 only when exactly one click was counted.
int RunHeadless(const std::string& screenshot) {
  VirtualClock clock(1000);
  HeadlessBackend backend;
  WindowSystem system(clock, backend);
  HWND counter;
  CreateDemo(&counter);
  system.PumpPending();
  RECT r;
  GetWindowRect(counter, &r);
  backend.Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  system.PumpPending();
  if (!screenshot.empty())
    backend.ScreenshotPng(screenshot);
  return clicks == 1 ? 0 : 1;
}

int RunSdl(long exitAfter, bool controls) {
  std::string error;
  std::unique_ptr<Sdl2Backend> backend = Sdl2Backend::Create(&error);
  if (!backend) {
    std::fprintf(stderr, "vx_windemo: %s\n", error.c_str());
    // Exit status 2 means no backend, the same as a usage error.
    return 2;
  }
  SteadyClock clock;
  WindowSystem system(clock, *backend);
  // Menus are installed before any window exists.
  InstallMenus(system);
  HWND counter;
  HWND main = controls ? CreateControlsDemo() : CreateDemo(&counter);
  // A zero or negative value sets no timer, so the window runs until it is closed.
  if (exitAfter > 0)
    SetTimer(main, ExitTimer, static_cast<UINT>(exitAfter), nullptr);
  MSG m;
  // Loops until GetMessage returns 0 on the quit message, or a negative value on error.
  while (GetMessage(&m, HWND(), 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  bool controls = false;
  long exitAfter = 0;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      headless = true;
    } else if (std::strcmp(argv[i], "--controls") == 0) {
      controls = true;
    } else if (std::strcmp(argv[i], "--exit-after") == 0 && i + 1 < argc) {
      // strtol gives 0 for non-numeric text, which means no exit timer.
      exitAfter = std::strtol(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = argv[++i];
    } else {
      // An unknown flag, or --exit-after or --screenshot without a value, prints usage and exits
      // with 2.
      std::fprintf(stderr, "usage: vx_windemo [--headless] [--controls] [--exit-after MS] [--screenshot FILE]\n");
      return 2;
    }
  }
  try {
    // The headless run ignores --controls and --exit-after; an exception from either mode becomes
    // exit status 1.
    return headless ? RunHeadless(screenshot) : RunSdl(exitAfter, controls);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vx_windemo: %s\n", e.what());
    return 1;
  }
}
