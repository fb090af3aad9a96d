#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/window/Clock.h"
#include "platform/window/MemoryBackend.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

// A window system on a virtual clock and an in-memory backend, with one
// window class whose procedure records every message it sees as
// "label:WM_NAME" before passing it on (to a test's handler, else to
// DefWindowProc).
class WindowTest : public ::testing::Test {
 public:
  using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
  struct Entry {
    HWND Window;
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
  };

  static WindowTest* Current;
  static LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static std::string MessageName(UINT msg);
  std::string LabelOf(HWND h) const;

 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Top(const std::string& label, DWORD style = WS_OVERLAPPEDWINDOW, RECT r = {100, 100, 400, 300},
           DWORD exStyle = 0, HWND owner = HWND());
  HWND Child(const std::string& label, HWND parent, int id, RECT r, DWORD style = WS_CHILD | WS_VISIBLE);
  void Label(HWND h, const std::string& label) { labels_[h.Bits()] = label; }

  // The recorded messages as "label:WM_NAME", only those named in `only`
  // when given.
  std::vector<std::string> Log(const std::vector<UINT>& only = {}) const;
  std::vector<Entry> Entries(UINT msg) const;
  void ClearLog() { log_.clear(); }
  int Pump() { return system->PumpPending(); }

  VirtualClock clock{1000};
  MemoryBackend backend;
  std::unique_ptr<WindowSystem> system;
  std::vector<Entry> log_;
  std::map<std::uintptr_t, std::string> labels_;
  Handler handler;
};

LPARAM Pt(int x, int y);

inline void PrintTo(const RECT& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
inline void PrintTo(const POINT& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
