/*
 * Backs window tests with a recording window procedure. SetUp builds a 1280x800 screen and a
 * WindowSystem on the fixture's clock and backend, points the static Current at the fixture and
 * registers the "Recorder" class, whose procedure is RecordingProc. While Current is set, every
 * message sent to a Recorder window is appended to log_ and then offered to the test's handler,
 * falling back to DefWindowProc when the handler is empty or gives no answer. Top and Child create
 * Recorder windows and name them, so Log can show the record as label:message-name strings and
 * Entries can return the raw records of one message. TearDown drops the handler and the system
 * before it clears Current.
 */
#include "WindowTestSupport.h"

#include <algorithm>
#include <cstdio>

// Set only between SetUp and TearDown. RecordingProc is a plain function pointer with no
// per-window context, so this static is how it reaches the running fixture.
WindowTest* WindowTest::Current = nullptr;

// Packs x into the low word and y into the high word, each cut to 16 bits, so a coordinate of -1
// becomes 0xFFFF in its half.
LPARAM Pt(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

LRESULT WindowTest::RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // With no current fixture, a message is neither recorded nor offered to a handler and goes
  // straight to DefWindowProc.
  WindowTest* t = Current;
  if (t) {
    // WM_NCCREATE arrives before CreateWindowEx returns, so the window takes its creation name
    // early enough for its first messages to log under that name; a label that is already set is
    // kept.
    if (msg == WM_NCCREATE) {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs->lpszName && !t->labels_.count(hwnd.Bits()))
        t->labels_[hwnd.Bits()] = cs->lpszName;
    }
    // Logged before the handler runs, so a message the handler answers is still recorded, and
    // messages sent from inside the handler appear after it.
    t->log_.push_back({hwnd, msg, wParam, lParam});
    // A handler that returns std::nullopt passes the message on to DefWindowProc; any value it
    // returns becomes the message's result.
    if (t->handler)
      if (auto answer = t->handler(hwnd, msg, wParam, lParam))
        return *answer;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

std::string WindowTest::MessageName(UINT msg) {
  // Built once on the first call and shared by every fixture.
  static const std::map<UINT, std::string> names = {
      {WM_CREATE, "WM_CREATE"},
      {WM_DESTROY, "WM_DESTROY"},
      {WM_MOVE, "WM_MOVE"},
      {WM_SIZE, "WM_SIZE"},
      {WM_ACTIVATE, "WM_ACTIVATE"},
      {WM_SETFOCUS, "WM_SETFOCUS"},
      {WM_KILLFOCUS, "WM_KILLFOCUS"},
      {WM_ENABLE, "WM_ENABLE"},
      {WM_SETTEXT, "WM_SETTEXT"},
      {WM_GETTEXT, "WM_GETTEXT"},
      {WM_CLOSE, "WM_CLOSE"},
      {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
      {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
      {WM_CANCELMODE, "WM_CANCELMODE"},
      {WM_SETCURSOR, "WM_SETCURSOR"},
      {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
      {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
      {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
      {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
      {WM_STYLECHANGING, "WM_STYLECHANGING"},
      {WM_STYLECHANGED, "WM_STYLECHANGED"},
      {WM_NCCREATE, "WM_NCCREATE"},
      {WM_NCDESTROY, "WM_NCDESTROY"},
      {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
      {WM_NCHITTEST, "WM_NCHITTEST"},
      {WM_NCACTIVATE, "WM_NCACTIVATE"},
      {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
      {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
      {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
      {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"},
      {WM_NCRBUTTONDOWN, "WM_NCRBUTTONDOWN"},
      {WM_KEYDOWN, "WM_KEYDOWN"},
      {WM_KEYUP, "WM_KEYUP"},
      {WM_CHAR, "WM_CHAR"},
      {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
      {WM_SYSKEYUP, "WM_SYSKEYUP"},
      {WM_SYSCHAR, "WM_SYSCHAR"},
      {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
      {WM_TIMER, "WM_TIMER"},
      {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
      {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
      {WM_LBUTTONUP, "WM_LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
      {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
      {WM_RBUTTONUP, "WM_RBUTTONUP"},
      {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
      {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
      {WM_SIZING, "WM_SIZING"},
      {WM_MOVING, "WM_MOVING"},
      {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
      {WM_ENTERSIZEMOVE, "WM_ENTERSIZEMOVE"},
      {WM_EXITSIZEMOVE, "WM_EXITSIZEMOVE"},
      {WM_NCMOUSELEAVE, "WM_NCMOUSELEAVE"},
      {WM_MOUSELEAVE, "WM_MOUSELEAVE"},
  };
  auto it = names.find(msg);
  if (it != names.end())
    return it->second;
  // An unlisted message prints as at least four upper-case hex digits, e.g. 0x400 gives "0x0400";
  // 16 bytes hold any 32-bit value in this form.
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04X", msg);
  return hex;
}

void WindowTest::SetUp() {
  SetScreenSize({1280, 800});
  system = std::make_unique<WindowSystem>(clock, backend);
  // Current is set before the class is registered and before any window is created, so the
  // WM_NCCREATE of every window a test makes is caught.
  Current = this;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "Recorder";
  // ASSERT in SetUp stops the test when RegisterClass returns 0.
  ASSERT_NE(RegisterClass(&wc), 0);
}

void WindowTest::TearDown() {
  // Cleared first so that messages sent while the system is torn down go to DefWindowProc and not
  // to the test's handler; they are still logged, because Current is cleared only afterwards.
  handler = nullptr;
  system.reset();
  Current = nullptr;
}

HWND WindowTest::Top(const std::string& label, DWORD style, RECT r, DWORD exStyle, HWND owner) {
  HWND h = CreateWindowEx(exStyle, "Recorder", label.c_str(), style, r.left, r.top, RectWidth(r), RectHeight(r), owner,
                          HMENU(), nullptr, nullptr);
  // Labels the window again after creation, which overrides any earlier label kept for a reused
  // handle.
  Label(h, label);
  return h;
}

HWND WindowTest::Child(const std::string& label, HWND parent, int id, RECT r, DWORD style) {
  HWND h = CreateWindowEx(0, "Recorder", label.c_str(), style, r.left, r.top, RectWidth(r), RectHeight(r), parent,
                          ControlIdAsMenu(id), nullptr, nullptr);
  Label(h, label);
  return h;
}

std::string WindowTest::LabelOf(HWND h) const {
  // A window that was never labelled shows as "?".
  auto it = labels_.find(h.Bits());
  return it == labels_.end() ? "?" : it->second;
}

std::vector<std::string> WindowTest::Log(const std::vector<UINT>& only) const {
  std::vector<std::string> out;
  // An empty filter keeps every entry. Otherwise each entry is looked up in the filter by a linear
  // search, and the log's order is kept.
  for (const Entry& e : log_)
    if (only.empty() || std::find(only.begin(), only.end(), e.Message) != only.end())
      out.push_back(LabelOf(e.Window) + ":" + MessageName(e.Message));
  return out;
}

// Returns copies of the matching entries in the order they were recorded, which gives tests the
// wParam and lParam that Log leaves out.
std::vector<WindowTest::Entry> WindowTest::Entries(UINT msg) const {
  std::vector<Entry> out;
  for (const Entry& e : log_)
    if (e.Message == msg)
      out.push_back(e);
  return out;
}
