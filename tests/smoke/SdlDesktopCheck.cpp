// What the real screen shows of a window's icon and of a flash, read back
// from the X server as a window manager would read it. Run under Xvfb by
// CTest (sdl_desktop); exit 77 (skipped) when no display can be had.
//
// A hidden owner window stands for the program, as the application's window
// does; the window it owns is the one on the screen. Flashing the owner must
// mark that shown window urgent (the taskbar's cue), and the icon set on it
// must be the one the window manager is given.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend/sdl2/Sdl2Backend.h"
#include "platform/gdi/Icon.h"
#include "platform/window/Clock.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace {

constexpr std::uint32_t IconArgb = 0xFF2060C0u;

// The top-level X window whose name is `name`, or 0.
Window FindByName(Display* display, const std::string& name) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* title = nullptr;
    if (XFetchName(display, children[i], &title) && title) {
      if (name == title)
        found = children[i];
      XFree(title);
    }
  }
  if (children)
    XFree(children);
  return found;
}

bool Urgent(Display* display, Window window) {
  XWMHints* hints = XGetWMHints(display, window);
  const bool urgent = hints && (hints->flags & XUrgencyHint);
  if (hints)
    XFree(hints);
  return urgent;
}

// _NET_WM_ICON: width, height, then ARGB pixels, each in a long.
std::vector<unsigned long> NetWmIcon(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> icon;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 16, False, XA_CARDINAL,
                         &type, &format, &items, &after, &data) == Success &&
      data && format == 32) {
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    icon.assign(longs, longs + items);
  }
  if (data)
    XFree(data);
  return icon;
}

int Fail(const std::string& what) {
  std::printf("FAILED: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main() {
  std::string error;
  std::unique_ptr<Sdl2Backend> backend = Sdl2Backend::Create(&error);
  if (!backend) {
    std::printf("SKIPPED: %s\n", error.c_str());
    return 77;
  }
  SteadyClock clock;
  WindowSystem system(clock, *backend);
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "DesktopCheck";
  RegisterClass(&wc);
  auto make = [](const char* title, HWND owner, int x) {
    return CreateWindowEx(0, "DesktopCheck", title, WS_OVERLAPPEDWINDOW, x, 40, 240, 160, owner, HMENU(), nullptr,
                          nullptr);
  };
  HWND program =
      CreateWindowEx(0, "DesktopCheck", "check program", WS_POPUP, 0, 0, 0, 0, HWND(), HMENU(), nullptr, nullptr);
  HWND shown = make("check shown", program, 20);
  HWND other = make("check other", HWND(), 300);
  IconImage image;
  image.width = image.height = 48;
  image.argb.assign(48 * 48, IconArgb);
  HICON icon = CreateIconFromImages({image});
  SendMessage(shown, WM_SETICON, ICON_BIG, static_cast<LPARAM>(icon.Bits()));
  ShowWindow(shown, SW_SHOW);
  // Another window takes the keyboard: a flash is for a window the user is
  // not looking at.
  ShowWindow(other, SW_SHOW);
  system.RunFor(300);

  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return Fail("cannot open the display the backend uses");
  const Window screenWindow = FindByName(display, "check shown");
  if (!screenWindow)
    return Fail("the shown window is not on the display");
  if (FindByName(display, "check program"))
    return Fail("the hidden owner has a window on the display");

  const std::vector<unsigned long> pixels = NetWmIcon(display, screenWindow);
  // Each value arrives in a long; ARGB sits in its low 32 bits.
  if (pixels.size() != 2 + 48 * 48 || pixels[0] != 48 || pixels[1] != 48 ||
      static_cast<std::uint32_t>(pixels[2]) != IconArgb)
    return Fail("the window manager is not given the window's icon (_NET_WM_ICON)");

  if (Urgent(display, screenWindow))
    return Fail("urgent before any flash");
  FlashWindow(program, true);
  system.RunFor(100);
  if (!Urgent(display, screenWindow))
    return Fail("flashing the hidden owner did not mark its shown window urgent");
  XCloseDisplay(display);
  DestroyWindow(other);
  DestroyWindow(shown);
  DestroyWindow(program);
  DestroyIcon(icon);
  std::printf("PASSED: the shown window carries the icon and the owner's flash\n");
  return 0;
}
