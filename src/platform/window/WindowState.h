#pragma once

// Internals of the window system, shared by its implementation files only.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dib.h"
#include "platform/controls/ScrollBarData.h"
#include "platform/gdi/Region.h"
#include "platform/window/Clock.h"
#include "platform/window/NonClientLayout.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowBackend.h"
#include "platform/window/WindowSystem.h"

struct WindowClass {
  std::string Name;
  std::string Key;  // lower-case name: class names compare case-insensitively
  ATOM Atom = 0;
  UINT Style = 0;
  WNDPROC Proc = nullptr;
  int WndExtra = 0;
  std::vector<std::uint8_t> ClassExtra;
  HICON Icon;
  HICON IconSm;
  HCURSOR Cursor;
  HBRUSH Background;
  std::string MenuName;
  int Windows = 0;
};

struct Window {
  HWND Handle;
  std::uint64_t Serial = 0;  // order of creation
  std::shared_ptr<WindowClass> Class;
  WNDPROC Proc = nullptr;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  HWND Parent;  // the desktop for top-level windows
  HWND Owner;
  std::vector<HWND> Children;  // z-order, topmost first
  RECT Rect;                   // in the parent's client coordinates
  RECT Client;                 // in window coordinates
  RECT NormalRect;             // placement to restore from minimised or maximised
  bool NormalValid = false;
  bool RestoreToMaximized = false;
  std::string Text;
  HICON BigIcon;  // WM_SETICON's; the class's icons stand in when unset
  HICON SmallIcon;
  LONG_PTR UserData = 0;
  LONG_PTR Id = 0;
  HINSTANCE Instance = nullptr;
  HMENU Menu;
  std::vector<std::pair<std::string, HANDLE>> Props;
  std::vector<std::uint8_t> Extra;
  int Pins = 0;
  bool Destroying = false;  // DestroyWindow has started
  bool Destroyed = false;   // WM_NCDESTROY has been sent; nothing more is delivered
  bool Redraw = true;
  bool CaptionActive = false;
  BYTE Opacity = 255;
  int Flashes = 0;
  bool FlashOn = false;

  // Painting.
  Region Update;    // client part waiting for WM_PAINT, window coordinates
  Region NcUpdate;  // frame part waiting for WM_NCPAINT, window coordinates
  bool EraseNeeded = false;
  bool InternalPaint = false;
  std::optional<Region> Shape;   // window region, window coordinates
  std::unique_ptr<Dib> Surface;  // top-level windows: what their DCs draw on
  RECT Dirty;                    // surface area drawn since a backend last looked
  int PressedButton = 0;         // caption button held down (hit code)

  // Standard scroll bars (the "ScrollBar" control keeps its own in VScroll).
  ScrollBarData VScroll;
  ScrollBarData HScroll;
};

struct WindowSystem::State {
  State(Clock& c, WindowBackend& b) : clock(c), backend(b) {}
  Clock& clock;
  WindowBackend& backend;
  Extensions extensions;

  struct Slot {
    std::unique_ptr<Window> window;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots{1};  // slot 0 stays empty: the null handle
  std::uint64_t nextSerial = 1;
  std::vector<std::uint32_t> freeSlots;
  HWND desktop;

  std::vector<std::shared_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;
  std::map<std::string, UINT> registeredMessages;

  std::deque<MSG> posted;
  bool quitPending = false;
  int quitCode = 0;
  std::deque<MSG> input;  // input already routed to windows, waiting to be taken
  // Characters of a text event not routed yet: each goes to the window that
  // has the focus when it is taken, as keystrokes do.
  std::deque<std::uint32_t> pendingText;
  MSG lastMessage;

  struct Timer {
    HWND Window;
    std::uintptr_t Id = 0;
    UINT Interval = 0;
    std::uint64_t Due = 0;
    std::uint64_t Order = 0;
    TIMERPROC Proc = nullptr;
  };
  std::vector<Timer> timers;
  std::uint64_t timerOrder = 0;
  std::uintptr_t nextThreadTimerId = 0x7FF0;

  struct Hook {
    HHOOK Handle;
    HOOKPROC Proc = nullptr;
    bool Removed = false;
  };
  std::vector<Hook> hooks;  // most recently installed first
  std::uint32_t nextHookSlot = 1;
  int hookCalls = 0;
  // The chain entries whose procedures are running, innermost last: the next
  // hook is always the one after the running entry, whatever handle is passed.
  std::vector<HHOOK> runningHooks;

  HWND active;
  HWND lastActive;  // active when the program last lost the foreground
  HWND focus;
  HWND capture;
  bool appActive = false;

  POINT cursorPos;  // where the mouse is now
  std::uint8_t asyncKeys[256] = {};
  std::uint8_t messageKeys[256] = {};  // as of the last input message taken
  bool menuKeyAlone = false;           // Alt or F10 went down with no other key since

  struct Click {
    HWND Window;
    UINT Message = 0;  // the button-down message of the last press
    std::uint64_t Time = 0;
    POINT Pt;
    bool Valid = false;
  };
  Click lastClick;

  HWND trackWindow;
  DWORD trackFlags = 0;
  HWND mouseWindow;  // where the last mouse message went
  bool mouseNonClient = false;

  HCURSOR cursor;

  // Handles.
  Window* Find(HWND h) const;  // live or awaiting release
  Window* Live(HWND h) const;  // not yet torn down
  Window& Get(HWND h) const { return *Find(h); }
  HWND Allocate(std::unique_ptr<Window> w);
  void Release(HWND h);

  // Geometry helpers.
  POINT ClientOrigin(HWND h) const;  // screen position of the client area's top-left
  RECT ScreenRect(HWND h) const;
  bool IsTopLevel(const Window& w) const { return w.Parent == desktop; }
  HWND Root(HWND h) const;
  NonClientLayout Layout(const Window& w) const;
  bool Visible(HWND h) const;
  bool Enabled(HWND h) const;

  // Messages.
  LRESULT Send(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT CallHooks(int code, WPARAM wParam, LPARAM lParam);
  // Runs the first live chain entry at or after `from`; 0 when there is none.
  LRESULT CallHookFrom(std::size_t from, int code, WPARAM wParam, LPARAM lParam);
  void DropMessagesFor(HWND h);

  // Windows.
  void Unlink(HWND h);
  void DestroyTree(HWND h);
  void ZOrderInsert(HWND h, HWND after);

  // Input, focus, activation.
  void Activate(HWND h, WORD how, bool byMouse);
  void Deactivate(HWND newActive);
  bool SetActive(HWND h, WORD how, bool byMouse);
  void FocusWindow(HWND h);
  void ReleaseCaptureTo(HWND newCapture);
  void CheckMouseLeave(HWND target, bool nonClient);
  bool CookInput();
  void CookMouse(const InputEvent& e);
  void CookKey(const InputEvent& e);
  void PushInput(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, POINT pt);
  void ApplyMessageKeyState(const MSG& m);
  WPARAM MouseKeyState() const;
  HWND HitWindow(POINT screenPt, LRESULT* hit);
  HWND ChildFromPoint(HWND parent, POINT screenPt, LRESULT* hit);
  void PickNewActive(HWND leaving);

  // Queue.
  bool Take(MSG* out, HWND filter, UINT minMsg, UINT maxMsg, bool remove);
  std::uint64_t* NextTimerDue();
  bool Matches(const MSG& m, HWND filter, UINT minMsg, UINT maxMsg) const;
};

// RAII pin: a window pinned by the system stays resolvable until the last
// pin is dropped, so destruction during a call into its procedure defers the
// release.
class WindowPin {
 public:
  WindowPin(WindowSystem::State& s, HWND h) : s_(s), h_(h) {
    if (Window* w = s_.Find(h_))
      ++w->Pins;
  }
  ~WindowPin();
  WindowPin(const WindowPin&) = delete;
  WindowPin& operator=(const WindowPin&) = delete;

 private:
  WindowSystem::State& s_;
  HWND h_;
};

WindowSystem::State* CurrentState();
MINMAXINFO QueryMinMax(WindowSystem::State& s, HWND h);
std::string LowerAscii(std::string_view s);
void SetError(DWORD error);
