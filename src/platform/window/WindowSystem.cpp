/*
 * Runs a single emulated window manager per thread, held in a file-level pointer that every API
 * entry reaches through CurrentState(), so each call fails with its error code while no system
 * exists. Window handles pack a slot index and a generation: the index picks a slot in
 * State::slots, and the generation makes a handle stale once its slot is released and reused.
 * Window classes are matched by lower-cased name or by atom. Creation runs the CBT hook,
 * WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE and WM_MOVE in that order.
 * Destruction goes DestroyWindow, then DestroyTree, then Release, and WindowPin holds off the
 * final release while a procedure of the window is still running. Errors land in a single
 * lastError through Fail.
 */
#include "platform/window/WindowSystem.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/window/PaintInternal.h"
#include "platform/window/WindowState.h"

namespace {
// The running system: the constructor sets it and the destructor clears it, so CurrentState()
// returns null before and after.
WindowSystem* current = nullptr;
// One value is shared by SetError, SetLastError and GetLastError; GetCurrentThreadId always
// reports the same thread.
DWORD lastError = 0;
constexpr DWORD UiThreadId = 1;
// Caps one PumpPending call, so a procedure that posts a new message for each one it handles
// cannot keep the pump going forever.
constexpr int MaxPumpDispatches = 1000000;

// Records the error and returns the failure value, a value-initialised T by default: a null
// handle, 0 or false.
template <class T>
T Fail(DWORD error, T value = T{}) {
  SetError(error);
  return value;
}
}  // namespace

WindowSystem::State* CurrentState() { return current ? &current->GetState() : nullptr; }

// Only 'A' to 'Z' are changed and other bytes pass through, so "MyClass" and "MYCLASS" both become
// "myclass" but letters outside ASCII keep their case.
std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return out;
}

void SetError(DWORD error) { lastError = error; }
DWORD GetLastError() { return lastError; }
void SetLastError(DWORD error) { lastError = error; }
DWORD GetCurrentThreadId() { return UiThreadId; }

// Uses Find, not Live, because the window is usually already marked Destroyed here. The slot is
// freed only when the last pin goes and DestroyTree or Discard has marked the window; otherwise
// the handle stays resolvable.
WindowPin::~WindowPin() {
  Window* w = s_.Find(h_);
  if (!w)
    return;
  if (--w->Pins == 0 && w->Destroyed)
    s_.Release(h_);
}

// --- The system itself -------------------------------------------------------

WindowSystem::WindowSystem(Clock& clock, WindowBackend& backend) : state_(std::make_unique<State>(clock, backend)) {
  // A second system on the thread is refused before any state is touched.
  if (current)
    throw std::logic_error("a window system is already running on this thread");
  current = this;
  if (const std::optional<SIZE> screen = backend.ScreenSize())
    SetScreenSize(*screen);
  // The desktop class never goes into the classes list, so FindClass cannot return it and no
  // window can be created from it.
  auto desktopClass = std::make_shared<WindowClass>();
  desktopClass->Name = "#32769";
  desktopClass->Key = desktopClass->Name;
  desktopClass->Proc = DefWindowProc;
  auto desktop = std::make_unique<Window>();
  desktop->Class = desktopClass;
  desktop->Proc = DefWindowProc;
  desktop->Style = WS_VISIBLE | WS_CLIPCHILDREN;
  // This is the first allocation into a vector that holds only the empty slot 0, so the desktop
  // always gets slot 1 with generation 1.
  state_->desktop = state_->Allocate(std::move(desktop));
  state_->cursor = LoadCursor(nullptr, IDC_ARROW);
  PaintInstall(state_->extensions);
}

WindowSystem::~WindowSystem() {
  State& s = *state_;
  // Top-level windows go first, owned ones before their owners, each with
  // its usual messages, so that objects bound to windows can let go.
  for (int guard = 0; guard < 100000; ++guard) {
    // The list is read again on every pass because each DestroyWindow removes windows from it; the
    // back is the bottom of the z-order.
    const auto& tops = s.Get(s.desktop).Children;
    if (tops.empty())
      break;
    HWND victim = tops.back();
    // A CBT hook can refuse the destruction. The hooks are then dropped and the call tried again.
    // If it still fails, the window is unlinked anyway so that the loop moves on.
    if (!DestroyWindow(victim)) {
      s.hooks.clear();
      if (!DestroyWindow(victim))
        s.Unlink(victim);
    }
  }
  // Cleared only after every top-level window is gone, because DestroyWindow needs CurrentState()
  // while it runs.
  current = nullptr;
}

WindowSystem* WindowSystem::Current() { return current; }
Clock& WindowSystem::GetClock() { return state_->clock; }
WindowBackend& WindowSystem::Backend() { return state_->backend; }
WindowSystem::Extensions& WindowSystem::GetExtensions() { return state_->extensions; }

// These getters use Find, so a window that is destroyed but still pinned still answers; an unknown
// handle gives 0 or false.
BYTE WindowSystem::Opacity(HWND hwnd) const {
  const Window* w = state_->Find(hwnd);
  return w ? w->Opacity : 0;
}
int WindowSystem::FlashCount(HWND hwnd) const {
  const Window* w = state_->Find(hwnd);
  return w ? w->Flashes : 0;
}
bool WindowSystem::RedrawEnabled(HWND hwnd) const {
  const Window* w = state_->Find(hwnd);
  return w && w->Redraw;
}
bool WindowSystem::CaptionActive(HWND hwnd) const {
  const Window* w = state_->Find(hwnd);
  return w && w->CaptionActive;
}
bool WindowSystem::AppActive() const { return state_->appActive; }

int WindowSystem::PumpPending() {
  State& s = *state_;
  int count = 0;
  MSG msg;
  // No window filter and a 0..0 message range are passed to Take. Removed messages are translated
  // and then dispatched.
  while (count < MaxPumpDispatches && s.Take(&msg, HWND(), 0, 0, true)) {
    // WM_QUIT is not dispatched or counted. It stops the pump and leaves quitPending and the exit
    // code for RunFor and the caller.
    if (msg.message == WM_QUIT) {
      s.quitPending = true;
      s.quitCode = static_cast<int>(msg.wParam);
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    ++count;
  }
  return count;
}

void WindowSystem::RunFor(std::uint64_t ms) {
  State& s = *state_;
  // The deadline is fixed once. Time spent in the procedures counts against it, so a slow pump
  // shortens the waits.
  const std::uint64_t end = s.clock.NowMs() + ms;
  for (;;) {
    PumpPending();
    if (s.quitPending)
      return;
    const std::uint64_t now = s.clock.NowMs();
    if (now >= end)
      return;
    std::uint64_t target = end;
    if (const std::uint64_t* due = s.NextTimerDue())
      target = std::min(target, std::max(*due, now));
    s.backend.WaitForInput(s.clock, target);
  }
}

// --- Handles -----------------------------------------------------------------

Window* WindowSystem::State::Find(HWND h) const {
  // A handle is valid only if its slot is in range, the slot holds a window, and the generations
  // match. After a release moves a slot from generation 1 to 2, an old handle for that slot with
  // generation 1 resolves to null.
  if (!h || h.Slot() >= slots.size())
    return nullptr;
  const Slot& slot = slots[h.Slot()];
  if (!slot.window || slot.generation != h.Generation())
    return nullptr;
  return slot.window.get();
}

// Excludes windows that are past WM_NCDESTROY but still pinned; Find still returns them.
Window* WindowSystem::State::Live(HWND h) const {
  Window* w = Find(h);
  return w && !w->Destroyed ? w : nullptr;
}

HWND WindowSystem::State::Allocate(std::unique_ptr<Window> w) {
  std::uint32_t index;
  // Freed slots are reused last-in first-out. The reused slot's generation was already raised by
  // Release, so the new handle differs from every earlier one for that slot.
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  HWND h(index, slots[index].generation);
  w->Handle = h;
  // Serials only increase and are never reused, even when a slot is.
  w->Serial = nextSerial++;
  slots[index].window = std::move(w);
  return h;
}

void WindowSystem::State::Release(HWND h) {
  PaintChanged();
  Slot& slot = slots[h.Slot()];
  slot.window.reset();
  // Wrapping skips 0, so the generation stays nonzero like its starting value of 1.
  if (++slot.generation == 0)
    slot.generation = 1;
  freeSlots.push_back(h.Slot());
}

// --- Geometry helpers --------------------------------------------------------

POINT WindowSystem::State::ClientOrigin(HWND h) const {
  const Window* w = Find(h);
  if (!w || h == desktop)
    return {0, 0};
  // Recurses up to the desktop, adding each window's offset in its parent plus its client offset.
  // For example, a top-level window at (100,50) with client offset (8,30) has client origin
  // (108,80), and a child of it at (10,10) with no frame has client origin (118,90).
  const POINT parent = ClientOrigin(w->Parent);
  return {parent.x + w->Rect.left + w->Client.left, parent.y + w->Rect.top + w->Client.top};
}

RECT WindowSystem::State::ScreenRect(HWND h) const {
  const Window* w = Find(h);
  if (!w)
    return {};
  if (h == desktop) {
    const SIZE screen = GetScreenSize();
    return {0, 0, screen.cx, screen.cy};
  }
  // Rect is relative to the parent's client area, so it is shifted by the parent's client origin
  // rather than the window's own.
  const POINT o = ClientOrigin(w->Parent);
  return {w->Rect.left + o.x, w->Rect.top + o.y, w->Rect.right + o.x, w->Rect.bottom + o.y};
}

HWND WindowSystem::State::Root(HWND h) const {
  const Window* w = Find(h);
  if (!w || h == desktop)
    return HWND();
  // Climbs to the ancestor whose parent is the desktop. If a link on the way no longer resolves,
  // the result is null rather than a partial root.
  while (w && w->Parent != desktop) {
    h = w->Parent;
    w = Find(h);
  }
  return w ? h : HWND();
}

NonClientLayout WindowSystem::State::Layout(const Window& w) const {
  NonClientInput in;
  in.Style = w.Style;
  in.ExStyle = w.ExStyle;
  in.Size = {RectWidth(w.Rect), RectHeight(w.Rect)};
  // A menu bar counts only for windows without WS_CHILD, because child windows keep their control
  // id in place of a menu.
  in.HasMenu = static_cast<bool>(w.Menu) && !(w.Style & WS_CHILD);
  if (in.HasMenu)
    in.MenuHeight =
        extensions.MenuBarHeight ? extensions.MenuBarHeight(w.Handle, in.Size.cx) : GetSystemMetrics(SM_CYMENU);
  return ComputeNonClientLayout(in);
}

bool WindowSystem::State::Visible(HWND h) const {
  // Every window up to and including the desktop must carry WS_VISIBLE. A chain that reaches a
  // torn-down or unknown window counts as hidden.
  for (const Window* w = Live(h); w; w = Live(w->Parent)) {
    if (!(w->Style & WS_VISIBLE))
      return false;
    if (w->Handle == desktop)
      return true;
  }
  return false;
}

bool WindowSystem::State::Enabled(HWND h) const {
  // Stops at the top-level window without looking at the desktop. The desktop itself has a null
  // parent, so it falls out of the loop and reports false.
  for (const Window* w = Live(h); w; w = Live(w->Parent)) {
    if (w->Style & WS_DISABLED)
      return false;
    if (w->Parent == desktop)
      return true;
  }
  return false;
}

// --- Classes -----------------------------------------------------------------

namespace {
std::shared_ptr<WindowClass> FindClass(WindowSystem::State& s, LPCSTR name) {
  if (!name)
    return nullptr;
  // A value that is an integer resource is treated as an atom; anything else is compared by
  // lower-cased name. Both searches are linear.
  if (IS_INTRESOURCE(name)) {
    const auto atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
    for (auto& c : s.classes)
      if (c->Atom == atom)
        return c;
    return nullptr;
  }
  const std::string key = LowerAscii(name);
  for (auto& c : s.classes)
    if (c->Key == key)
      return c;
  return nullptr;
}

ATOM Register(const WNDCLASSEX& wc) {
  auto* s = CurrentState();
  if (!s)
    return Fail<ATOM>(ERROR_INVALID_PARAMETER);
  // The name must be a non-empty string rather than an atom. A procedure is required, and each
  // extra-byte count must be from 0 to 40.
  if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName || !wc.lpfnWndProc ||
      wc.cbClsExtra < 0 || wc.cbWndExtra < 0 || wc.cbClsExtra > 40 || wc.cbWndExtra > 40)
    return Fail<ATOM>(ERROR_INVALID_PARAMETER);
  if (FindClass(*s, wc.lpszClassName))
    return Fail<ATOM>(ERROR_CLASS_ALREADY_EXISTS);
  auto c = std::make_shared<WindowClass>();
  c->Name = wc.lpszClassName;
  c->Key = LowerAscii(c->Name);
  // Atoms count up from 0xC000 and are not reused after UnregisterClass.
  c->Atom = s->nextAtom++;
  c->Style = wc.style;
  c->Proc = wc.lpfnWndProc;
  c->WndExtra = wc.cbWndExtra;
  c->ClassExtra.assign(static_cast<std::size_t>(wc.cbClsExtra), 0);
  c->Icon = wc.hIcon;
  c->IconSm = wc.hIconSm;
  c->Cursor = wc.hCursor;
  c->Background = wc.hbrBackground;
  // Only string menu names are kept; an integer menu resource id is dropped.
  if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName))
    c->MenuName = wc.lpszMenuName;
  s->classes.push_back(c);
  return c->Atom;
}
}  // namespace

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc)
    return Fail<ATOM>(ERROR_INVALID_PARAMETER);
  // Converts to the extended form so both entry points share Register's checks and duplicate test.
  WNDCLASSEX ex;
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return Register(ex);
}

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  // cbSize must match exactly; any other size is refused.
  if (!wc || wc->cbSize != sizeof(WNDCLASSEX))
    return Fail<ATOM>(ERROR_INVALID_PARAMETER);
  return Register(*wc);
}

bool UnregisterClass(LPCSTR className, HINSTANCE) {
  auto* s = CurrentState();
  if (!s)
    return Fail(ERROR_CLASS_DOES_NOT_EXIST, false);
  auto c = FindClass(*s, className);
  if (!c)
    return Fail(ERROR_CLASS_DOES_NOT_EXIST, false);
  // Windows is raised in CreateWindowEx and lowered by DestroyTree or Discard, so a class stays
  // registered while any window of it exists.
  if (c->Windows > 0)
    return Fail(ERROR_CLASS_HAS_WINDOWS, false);
  // Only the list entry goes; windows that already hold the shared_ptr keep the class data alive.
  s->classes.erase(std::find(s->classes.begin(), s->classes.end(), c));
  return true;
}

bool GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* out) {
  auto* s = CurrentState();
  if (!s || !out)
    return Fail(ERROR_INVALID_PARAMETER, false);
  auto c = FindClass(*s, className);
  if (!c)
    return Fail(ERROR_CLASS_DOES_NOT_EXIST, false);
  out->style = c->Style;
  out->lpfnWndProc = c->Proc;
  // The class-extra size is read back from the allocated buffer. The menu name is always reported
  // as null, even when one is stored.
  out->cbClsExtra = static_cast<int>(c->ClassExtra.size());
  out->cbWndExtra = c->WndExtra;
  out->hIcon = c->Icon;
  out->hCursor = c->Cursor;
  out->hbrBackground = c->Background;
  out->lpszMenuName = nullptr;
  out->lpszClassName = c->Name.c_str();
  return true;
}

int GetClassName(HWND hwnd, char* buffer, int maxCount) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  if (!w)
    return Fail(ERROR_INVALID_WINDOW_HANDLE, 0);
  if (!buffer || maxCount <= 0)
    return Fail(ERROR_INVALID_PARAMETER, 0);
  // The copy is truncated to leave room for the terminator, which is always written. For example,
  // "Button" with maxCount 4 gives "But" and returns 3.
  const std::size_t n = std::min(w->Class->Name.size(), static_cast<std::size_t>(maxCount - 1));
  std::memcpy(buffer, w->Class->Name.data(), n);
  buffer[n] = 0;
  return static_cast<int>(n);
}

LONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  if (!w)
    return Fail<LONG_PTR>(ERROR_INVALID_WINDOW_HANDLE);
  const WindowClass& c = *w->Class;
  switch (index) {
    case GCL_STYLE:
      return c.Style;
    case GCLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(c.Proc);
    case GCLP_HCURSOR:
      return static_cast<LONG_PTR>(c.Cursor.Bits());
    case GCLP_HICON:
      return static_cast<LONG_PTR>(c.Icon.Bits());
    case GCLP_HBRBACKGROUND:
      return static_cast<LONG_PTR>(c.Background.Bits());
    case GCL_CBWNDEXTRA:
      return c.WndExtra;
    default:
      break;
  }
  // Indexes not handled in the switch read class-extra bytes, and a whole LONG_PTR must fit. For
  // example, with 16 extra bytes and an 8-byte LONG_PTR, index 8 works and index 9 fails.
  if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= c.ClassExtra.size()) {
    LONG_PTR v;
    std::memcpy(&v, c.ClassExtra.data() + index, sizeof v);
    return v;
  }
  return Fail<LONG_PTR>(ERROR_INVALID_INDEX);
}

LONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  if (!w)
    return Fail<LONG_PTR>(ERROR_INVALID_WINDOW_HANDLE);
  WindowClass& c = *w->Class;
  // The old value is fetched before anything changes. For a bad index this call has already set
  // ERROR_INVALID_INDEX.
  const LONG_PTR old = GetClassLongPtr(hwnd, index);
  switch (index) {
    case GCL_STYLE:
      c.Style = static_cast<UINT>(value);
      return old;
    case GCLP_WNDPROC:
      // A null procedure is refused, so the class always keeps a callable procedure for new
      // windows.
      if (!value)
        return Fail<LONG_PTR>(ERROR_INVALID_PARAMETER);
      c.Proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GCLP_HCURSOR:
      c.Cursor = HCURSOR::FromBits(static_cast<std::uintptr_t>(value));
      return old;
    case GCLP_HICON:
      c.Icon = HICON::FromBits(static_cast<std::uintptr_t>(value));
      return old;
    case GCLP_HBRBACKGROUND:
      c.Background = HBRUSH::FromBits(static_cast<std::uintptr_t>(value));
      return old;
    default:
      break;
  }
  // GCL_CBWNDEXTRA has no case here, so it goes to the extra-byte check and cannot change the
  // size.
  if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= c.ClassExtra.size()) {
    std::memcpy(c.ClassExtra.data() + index, &value, sizeof value);
    return old;
  }
  return Fail<LONG_PTR>(ERROR_INVALID_INDEX);
}

// --- Creation and destruction ------------------------------------------------

void WindowSystem::State::Unlink(HWND h) {
  // Only the parent's child list is changed; the window keeps its Parent field for callers that
  // re-link it.
  Window* w = Find(h);
  if (!w)
    return;
  if (Window* p = Find(w->Parent)) {
    auto& list = p->Children;
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
  }
}

void WindowSystem::State::ZOrderInsert(HWND h, HWND after) {
  Window* w = Find(h);
  Window* p = w ? Find(w->Parent) : nullptr;
  if (!p)
    return;
  auto& list = p->Children;
  // Removing the window first lets the band search and `after` lookups ignore its old position.
  list.erase(std::remove(list.begin(), list.end(), h), list.end());
  const bool topLevel = w->Parent == desktop;
  if (topLevel && after == HWND_TOPMOST)
    w->ExStyle |= WS_EX_TOPMOST;
  if (topLevel && after == HWND_NOTOPMOST)
    w->ExStyle &= ~WS_EX_TOPMOST;
  // Top-level windows keep the topmost ones in a band above the others.
  auto bandStart = list.begin();
  auto bandEnd = list.end();
  if (topLevel) {
    // Top-level lists run topmost windows first, then normal ones. firstNormal splits them, and
    // the window may be placed only inside its own band.
    auto firstNormal =
        std::find_if(list.begin(), list.end(), [&](HWND x) { return !(Find(x)->ExStyle & WS_EX_TOPMOST); });
    if (w->ExStyle & WS_EX_TOPMOST)
      bandEnd = firstNormal;
    else
      bandStart = firstNormal;
  }
  auto pos = bandStart;
  // HWND_BOTTOM goes to the end of the band. A window named in `after` is followed directly if it
  // is in the band. Anything else, including a null handle, HWND_TOP, the topmost markers or a
  // window outside the band, goes to the band start. For example, with [T1, N1, N2], a normal
  // window placed after N1 lands between N1 and N2.
  if (after == HWND_BOTTOM) {
    pos = bandEnd;
  } else if (after && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
    auto it = std::find(bandStart, bandEnd, after);
    pos = it == bandEnd ? bandStart : it + 1;
  }
  list.insert(pos, h);
  if (!topLevel)
    return;
  // Owned windows stay above their owner: a window never goes below its
  // owner, and the windows it owns come along above it. Modal dialogs and
  // popups rely on this for hit-testing.
  const bool band = w->ExStyle & WS_EX_TOPMOST;
  auto sameBand = [&](HWND x) { return ((Find(x)->ExStyle & WS_EX_TOPMOST) != 0) == band; };
  // If the owner is in the same band and ended up above the window, the window is moved to just
  // before the owner.
  if (w->Owner && sameBand(w->Owner)) {
    auto ownerIt = std::find(list.begin(), list.end(), w->Owner);
    auto self = std::find(list.begin(), list.end(), h);
    if (ownerIt != list.end() && ownerIt < self) {
      list.erase(self);
      list.insert(std::find(list.begin(), list.end(), w->Owner), h);
    }
  }
  auto ownedBy = [&](HWND x) {
    const Window* xw = Find(x);
    HWND o = xw ? xw->Owner : HWND();
    // Follows owner links transitively, so windows owned by windows it owns count too. The
    // 1000-step guard stops cyclic owner chains.
    for (int guard = 0; o && guard < 1000; ++guard) {
      if (o == h)
        return true;
      const Window* ow = Find(o);
      o = ow ? ow->Owner : HWND();
    }
    return false;
  };
  std::vector<HWND> owned;
  for (HWND x : list)
    if (x != h && sameBand(x) && ownedBy(x))
      owned.push_back(x);
  if (owned.empty())
    return;
  // Owned windows in the band are taken out and reinserted just above the window in their old
  // relative order. For example, placing B at the top of [A, C], where A is owned by B, gives [B,
  // A, C] and then [A, B, C].
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](HWND x) { return std::find(owned.begin(), owned.end(), x) != owned.end(); }),
             list.end());
  list.insert(std::find(list.begin(), list.end(), h), owned.begin(), owned.end());
}

namespace {
void NotifyParents(WindowSystem::State& s, HWND h, UINT event) {
  Window* w = s.Live(h);
  if (!w || !(w->Style & WS_CHILD))
    return;
  // The event goes in the low word and the creating window's id in the high word, cut to 16 bits.
  // The same wParam and the original handle are sent at every level.
  const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(w->Id));
  HWND child = h;
  for (;;) {
    Window* c = s.Find(child);
    // Checked on each link, so a window with WS_EX_NOPARENTNOTIFY stops the chain where it is,
    // including at the originating window. A non-child ancestor also ends it.
    if (!c || !(c->Style & WS_CHILD) || (c->ExStyle & WS_EX_NOPARENTNOTIFY))
      return;
    const HWND parent = c->Parent;
    if (!s.Live(parent) || parent == s.desktop)
      return;
    s.Send(parent, WM_PARENTNOTIFY, wParam, static_cast<LPARAM>(h.Bits()));
    child = parent;
  }
}

// Undoes a creation that failed before WM_CREATE: no WM_DESTROY is sent and no children are
// walked. With a pin held, as in CreateWindowEx, the release waits until that pin drops.
void Discard(WindowSystem::State& s, HWND h) {
  Window* w = s.Find(h);
  if (!w)
    return;
  s.Unlink(h);
  w->Class->Windows--;
  w->Destroyed = true;
  if (w->Pins == 0)
    s.Release(h);
}
}  // namespace

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  auto* sp = CurrentState();
  if (!sp)
    return Fail<HWND>(ERROR_INVALID_PARAMETER);
  auto& s = *sp;
  auto cls = FindClass(s, className);
  if (!cls)
    return Fail<HWND>(ERROR_CLASS_DOES_NOT_EXIST);
  HWND owner;
  // A WS_CHILD window needs a live parent. For any other window, a given parent becomes the owner,
  // taken as that parent's top-level root, and the real parent becomes the desktop.
  if (style & WS_CHILD) {
    if (!s.Live(parent))
      return Fail<HWND>(ERROR_TLW_WITH_WSCHILD);
  } else if (parent) {
    if (!s.Live(parent))
      return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
    owner = s.Root(parent);
    parent = HWND();
  }
  const SIZE screen = GetScreenSize();
  // The default position ignores the given y. Top-level windows cascade by how many top-level
  // windows exist, modulo 8; for example, with 3 existing, x = y = 24 + 26*3 = 102. Children get
  // 0,0.
  if (x == CW_USEDEFAULT) {
    if (style & WS_CHILD) {
      x = y = 0;
    } else {
      const int n = static_cast<int>(s.Get(s.desktop).Children.size() % 8);
      x = y = 24 + 26 * n;
    }
  }
  // The default size ignores the given height. For example, a 1920x1080 screen gives a top-level
  // window of 1152x648, while a child gets 0x0.
  if (width == CW_USEDEFAULT) {
    width = (style & WS_CHILD) ? 0 : screen.cx * 3 / 5;
    height = (style & WS_CHILD) ? 0 : screen.cy * 3 / 5;
  }
  width = std::max(width, 0);
  height = std::max(height, 0);

  auto w = std::make_unique<Window>();
  w->Class = cls;
  w->Proc = cls->Proc;
  // The visibility and minimise/maximise bits are stripped here and applied by the ShowWindow
  // calls at the end, after WM_CREATE.
  w->Style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  w->ExStyle = exStyle;
  w->Parent = (style & WS_CHILD) ? parent : s.desktop;
  w->Owner = owner;
  w->Rect = {x, y, x + width, y + height};
  w->Instance = instance;
  if (style & WS_CHILD)
    w->Id = static_cast<LONG_PTR>(menu.Bits());
  else
    w->Menu = menu;
  w->Extra.assign(static_cast<std::size_t>(cls->WndExtra), 0);
  cls->Windows++;
  const HWND h = s.Allocate(std::move(w));
  if (style & WS_CHILD)
    s.Get(parent).Children.push_back(h);
  else
    s.ZOrderInsert(h, HWND_TOP);
  // Held across every message below, so a procedure that destroys the window mid-creation leaves
  // the handle resolvable until this function returns.
  WindowPin pin(s, h);

  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = (style & WS_CHILD) ? parent : owner;
  cs.cx = width;
  cs.cy = height;
  cs.x = x;
  cs.y = y;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  CBT_CREATEWND cbt{&cs, HWND_TOP};
  // The hook receives the CREATESTRUCT by pointer. A nonzero result refuses the creation;
  // otherwise any changed position or size is taken back into Rect.
  if (s.CallHooks(HCBT_CREATEWND, static_cast<WPARAM>(h.Bits()), reinterpret_cast<LPARAM>(&cbt)) != 0) {
    Discard(s, h);
    return Fail<HWND>(ERROR_ACCESS_DENIED);
  }
  if (Window* live = s.Live(h))
    live->Rect = {cs.x, cs.y, cs.x + std::max(cs.cx, 0), cs.y + std::max(cs.cy, 0)};

  if (!(style & WS_CHILD)) {
    MINMAXINFO mmi;
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    mmi.ptMaxSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
    s.Send(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (Window* live = s.Live(h)) {
      // Only the maximum track size is applied; the minimum track size is filled in but not
      // enforced.
      live->Rect.right = live->Rect.left + std::min(RectWidth(live->Rect), static_cast<int>(mmi.ptMaxTrackSize.x));
      live->Rect.bottom = live->Rect.top + std::min(RectHeight(live->Rect), static_cast<int>(mmi.ptMaxTrackSize.y));
    }
  }
  // A zero from WM_NCCREATE ends creation, with WM_NCDESTROY but no WM_DESTROY. No error code is
  // set.
  if (!s.Live(h) || s.Send(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
    if (s.Live(h))
      s.Send(h, WM_NCDESTROY, 0, 0);
    Discard(s, h);
    return HWND();
  }
  if (Window* live = s.Live(h)) {
    RECT r = live->Rect;
    // The rectangle goes in relative to the parent and comes back shifted to window coordinates,
    // with negative sizes clamped to zero. For example, Rect (100,50,500,350) returned as
    // (108,80,492,342) gives Client (8,30,392,292).
    s.Send(h, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&r));
    if (Window* after = s.Live(h)) {
      after->Client = {r.left - after->Rect.left, r.top - after->Rect.top, r.right - after->Rect.left,
                       r.bottom - after->Rect.top};
      after->Client.right = std::max(after->Client.right, after->Client.left);
      after->Client.bottom = std::max(after->Client.bottom, after->Client.top);
    }
  }
  if (!s.Live(h))
    return HWND();
  // -1 from WM_CREATE tears the window down through the full DestroyWindow path, since the window
  // is fully linked by now.
  if (s.Send(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return HWND();
  }
  if (Window* live = s.Live(h)) {
    const RECT c = live->Client;
    const RECT r = live->Rect;
    s.Send(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(RectWidth(c)), static_cast<WORD>(RectHeight(c))));
    // The position reported is the client origin in the parent's client coordinates, cut to 16-bit
    // words.
    s.Send(h, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(r.left + c.left), static_cast<WORD>(r.top + c.top)));
  }
  NotifyParents(s, h, WM_CREATE);
  if (!s.Live(h))
    return HWND();
  // Minimising or maximising comes first and may show the window itself. The plain show then runs
  // only if the window is still hidden.
  if (style & WS_MINIMIZE)
    ShowWindow(h, (style & WS_VISIBLE) ? SW_SHOWMINNOACTIVE : SW_MINIMIZE);
  else if (style & WS_MAXIMIZE)
    ShowWindow(h, (style & WS_VISIBLE) ? SW_SHOWMAXIMIZED : SW_MAXIMIZE);
  if ((style & WS_VISIBLE) && s.Live(h) && !(s.Get(h).Style & WS_VISIBLE))
    ShowWindow(h, SW_SHOW);
  // A window created maximised but without WS_VISIBLE is hidden again after the maximise step.
  if ((style & WS_MAXIMIZE) && !(style & WS_VISIBLE) && s.Live(h))
    ShowWindow(h, SW_HIDE);
  return s.Live(h) ? h : HWND();
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menu, HINSTANCE instance, void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

void WindowSystem::State::DestroyTree(HWND h) {
  if (!Live(h))
    return;
  // Keeps the slot alive through the messages below. The final release happens when this pin
  // drops, unless another pin is held.
  WindowPin pin(*this, h);
  Get(h).Destroying = true;
  if (capture == h)
    ReleaseCaptureTo(HWND());
  // Focus inside the dying subtree is cleared before WM_DESTROY, so handlers never see focus on a
  // window being torn down.
  if (focus == h || IsChild(h, focus))
    focus = HWND();
  Send(h, WM_DESTROY, 0, 0);
  if (!Live(h))
    return;
  // WM_DESTROY reaches a parent before its children. The child list is copied because each
  // recursive call unlinks from it.
  const std::vector<HWND> children = Get(h).Children;
  for (HWND c : children)
    DestroyTree(c);
  Window* w = Live(h);
  if (!w)
    return;
  // Timers go before WM_NCDESTROY, so none can fire into a window whose final message has run.
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.Window == h; }),
               timers.end());
  Send(h, WM_NCDESTROY, 0, 0);
  w = Find(h);
  // Properties survive until WM_NCDESTROY has been handled, so that handler can still read them.
  w->Props.clear();
  w->Destroyed = true;
  w->Class->Windows--;
  Unlink(h);
  DropMessagesFor(h);
  // Every reference held in the state to this handle is cleared, so no later input, hit test or
  // activation is routed to it.
  if (trackWindow == h) {
    trackWindow = HWND();
    trackFlags = 0;
  }
  if (mouseWindow == h)
    mouseWindow = HWND();
  if (lastClick.Window == h)
    lastClick.Valid = false;
  if (capture == h)
    capture = HWND();
  if (focus == h)
    focus = HWND();
  if (active == h)
    active = HWND();
  backend.WindowDestroyed(h);
}

bool DestroyWindow(HWND hwnd) {
  auto* sp = CurrentState();
  if (!sp)
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  auto& s = *sp;
  Window* w = s.Live(hwnd);
  if (!w || hwnd == s.desktop)
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  // A second call during teardown, for example from the window's own WM_DESTROY, succeeds without
  // doing anything.
  if (w->Destroying)
    return true;
  // A CBT hook can refuse; the call then returns false without setting an error.
  if (s.CallHooks(HCBT_DESTROYWND, static_cast<WPARAM>(hwnd.Bits()), 0) != 0)
    return false;
  WindowPin pin(s, hwnd);
  if (!s.Live(hwnd))
    return true;
  s.Get(hwnd).Destroying = true;
  // Owned windows go before their owner.
  const std::vector<HWND> tops = s.Get(s.desktop).Children;
  for (HWND t : tops)
    if (Window* o = s.Live(t); o && o->Owner == hwnd)
      DestroyWindow(t);
  // Hidden before the WM_DESTROY messages and before a new active window is picked, so the dying
  // window is never chosen.
  if (s.Live(hwnd) && (s.Get(hwnd).Style & WS_VISIBLE))
    SetWindowPos(hwnd, HWND(), 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (s.active == hwnd)
    s.PickNewActive(hwnd);
  // Parents are told while the window is still live, because NotifyParents skips windows that are
  // not.
  NotifyParents(s, hwnd, WM_DESTROY);
  s.DestroyTree(hwnd);
  return true;
}

bool IsWindow(HWND hwnd) {
  auto* s = CurrentState();
  // Uses Find, so it is still true for a destroyed window while something holds a pin, such as a
  // caller inside its procedure.
  return s && s->Find(hwnd) != nullptr;
}

HWND GetDesktopWindow() {
  auto* s = CurrentState();
  return s ? s->desktop : HWND();
}

// --- Window data -------------------------------------------------------------

namespace {
bool ExtraRange(const Window& w, int index, std::size_t size) {
  // The range [index, index+size) must lie in the extra bytes. For example, with cbWndExtra 8 a
  // LONG at index 4 fits and at index 5 does not.
  return index >= 0 && static_cast<std::size_t>(index) + size <= w.Extra.size();
}

LONG_PTR SetStyle(WindowSystem::State& s, HWND hwnd, int index, DWORD value) {
  Window& w = s.Get(hwnd);
  const DWORD old = index == GWL_STYLE ? w.Style : w.ExStyle;
  STYLESTRUCT ss{old, value};
  WindowPin pin(s, hwnd);
  // WM_STYLECHANGING may rewrite styleNew. The value stored is whatever the handler left, not the
  // requested one.
  s.Send(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  Window* live = s.Live(hwnd);
  if (!live)
    return old;
  (index == GWL_STYLE ? live->Style : live->ExStyle) = ss.styleNew;
  s.Send(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  return old;
}
}  // namespace

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  if (!w)
    return Fail<LONG_PTR>(ERROR_INVALID_WINDOW_HANDLE);
  switch (index) {
    case GWL_STYLE:
      return w->Style;
    case GWL_EXSTYLE:
      return w->ExStyle;
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->Proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->Instance);
    case GWLP_HWNDPARENT:
      // Reports the parent for child windows and the owner for everything else.
      return static_cast<LONG_PTR>((w->Style & WS_CHILD) ? w->Parent.Bits() : w->Owner.Bits());
    case GWLP_USERDATA:
      return w->UserData;
    case GWLP_ID:
      return w->Id;
    default:
      break;
  }
  if (ExtraRange(*w, index, sizeof(LONG_PTR))) {
    LONG_PTR v;
    std::memcpy(&v, w->Extra.data() + index, sizeof v);
    return v;
  }
  return Fail<LONG_PTR>(ERROR_INVALID_INDEX);
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  auto* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w || hwnd == s->desktop)
    return Fail<LONG_PTR>(ERROR_INVALID_WINDOW_HANDLE);
  LONG_PTR old = 0;
  switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE:
      return SetStyle(*s, hwnd, index, static_cast<DWORD>(value));
    case GWLP_WNDPROC:
      if (!value)
        return Fail<LONG_PTR>(ERROR_INVALID_PARAMETER);
      old = reinterpret_cast<LONG_PTR>(w->Proc);
      w->Proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->Instance);
      w->Instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    // For a child window this changes nothing and only reports the parent. For other windows the
    // new owner is stored as its top-level root.
    case GWLP_HWNDPARENT: {
      old = GetWindowLongPtr(hwnd, index);
      const HWND owner = HWND::FromBits(static_cast<std::uintptr_t>(value));
      if (w->Style & WS_CHILD)
        return old;
      // A dead owner is refused, as is one whose root is the window itself, such as its own child.
      if (owner && (!s->Live(owner) || s->Root(owner) == hwnd))
        return Fail<LONG_PTR>(ERROR_INVALID_PARAMETER);
      w->Owner = owner ? s->Root(owner) : HWND();
      return old;
    }
    case GWLP_USERDATA:
      old = w->UserData;
      w->UserData = value;
      return old;
    case GWLP_ID:
      old = w->Id;
      w->Id = value;
      return old;
    default:
      break;
  }
  if (ExtraRange(*w, index, sizeof(LONG_PTR))) {
    std::memcpy(&old, w->Extra.data() + index, sizeof old);
    std::memcpy(w->Extra.data() + index, &value, sizeof value);
    return old;
  }
  return Fail<LONG_PTR>(ERROR_INVALID_INDEX);
}

// The 32-bit forms cannot carry pointers, so the pointer-sized slots are
// refused there, as on the 64-bit platform.
LONG GetWindowLong(HWND hwnd, int index) {
  // Pointer-sized named slots are refused. Non-negative indexes read 4 extra bytes; the other
  // named indexes go through the pointer-sized form and are cut to 32 bits.
  if (index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT)
    return Fail<LONG>(ERROR_INVALID_INDEX);
  if (index >= 0) {
    auto* s = CurrentState();
    Window* w = s ? s->Find(hwnd) : nullptr;
    if (!w)
      return Fail<LONG>(ERROR_INVALID_WINDOW_HANDLE);
    if (!ExtraRange(*w, index, sizeof(LONG)))
      return Fail<LONG>(ERROR_INVALID_INDEX);
    LONG v;
    std::memcpy(&v, w->Extra.data() + index, sizeof v);
    return v;
  }
  return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  if (index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT)
    return Fail<LONG>(ERROR_INVALID_INDEX);
  if (index >= 0) {
    auto* s = CurrentState();
    Window* w = s ? s->Live(hwnd) : nullptr;
    if (!w)
      return Fail<LONG>(ERROR_INVALID_WINDOW_HANDLE);
    if (!ExtraRange(*w, index, sizeof(LONG)))
      return Fail<LONG>(ERROR_INVALID_INDEX);
    LONG old;
    std::memcpy(&old, w->Extra.data() + index, sizeof old);
    std::memcpy(w->Extra.data() + index, &value, sizeof value);
    return old;
  }
  // Style values go through DWORD so they are zero-extended. For example, 0x80000000 stays
  // 0x0000000080000000 rather than becoming negative.
  const LONG_PTR v = (index == GWL_STYLE || index == GWL_EXSTYLE) ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                                                                  : static_cast<LONG_PTR>(value);
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, v));
}

// A zero result means an unknown handle; GetLastError tells it apart.
WNDPROC GetWindowProc(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC)); }

WNDPROC SubclassWindow(HWND hwnd, WNDPROC proc) {
  // Returns the previous procedure, which the subclass should pass to CallWindowProc for messages
  // it does not handle.
  return reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc)
    return Fail<LRESULT>(ERROR_INVALID_PARAMETER);
  auto* s = CurrentState();
  // With no system running, the procedure is still called, but nothing is pinned.
  if (!s)
    return proc(hwnd, msg, wParam, lParam);
  // The pin keeps the handle findable if the procedure destroys the window, until the procedure
  // returns.
  WindowPin pin(*s, hwnd);
  return proc(hwnd, msg, wParam, lParam);
}

namespace {
std::vector<std::pair<std::string, HANDLE>>::iterator FindProp(Window& w, const std::string& key) {
  return std::find_if(w.Props.begin(), w.Props.end(), [&](const auto& p) { return p.first == key; });
}
}  // namespace

bool SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
  auto* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w)
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  if (!name || IS_INTRESOURCE(name))
    return Fail(ERROR_INVALID_PARAMETER, false);
  // Names are stored lower-cased, so lookups ignore ASCII case. Setting an existing name
  // overwrites its value rather than adding a second entry.
  const std::string key = LowerAscii(name);
  auto it = FindProp(*w, key);
  if (it != w->Props.end())
    it->second = data;
  else
    w->Props.emplace_back(key, data);
  return true;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  // Uses Find, so properties can still be read from a pinned, destroyed window until DestroyTree
  // clears them. A null result does not tell a missing name from a stored null.
  if (!w || !name || IS_INTRESOURCE(name))
    return nullptr;
  auto it = FindProp(*w, LowerAscii(name));
  return it == w->Props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  if (!w || !name || IS_INTRESOURCE(name))
    return nullptr;
  auto it = FindProp(*w, LowerAscii(name));
  if (it == w->Props.end())
    return nullptr;
  HANDLE data = it->second;
  w->Props.erase(it);
  return data;
}

bool SetWindowText(HWND hwnd, LPCSTR text) {
  auto* s = CurrentState();
  if (!s || !s->Live(hwnd))
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  // The window's procedure decides what happens to the text; this function does not touch Text
  // itself.
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetWindowText(HWND hwnd, char* buffer, int maxCount) {
  if (!buffer || maxCount <= 0)
    return Fail(ERROR_INVALID_PARAMETER, 0);
  // The buffer starts as an empty string, so it stays valid when the message writes nothing.
  buffer[0] = 0;
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

std::string GetWindowTextString(HWND hwnd) {
  const int length = GetWindowTextLength(hwnd);
  if (length <= 0)
    return {};
  // One extra byte for the terminator. The string is then cut to what was actually copied, which
  // may be less than the reported length.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int got = GetWindowText(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return text;
}

HMENU GetMenu(HWND hwnd) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  // Child windows report no menu, because their menu argument was taken as an id.
  return w && !(w->Style & WS_CHILD) ? w->Menu : HMENU();
}

bool SetMenu(HWND hwnd, HMENU menu) {
  auto* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w || (w->Style & WS_CHILD))
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  // Only a real change triggers SWP_FRAMECHANGED. Setting the same menu again leaves the geometry
  // alone.
  const bool changed = w->Menu != menu;
  w->Menu = menu;
  // Gaining, losing or swapping a bar changes the non-client area, so the
  // client rectangle is worked out again, as the platform does.
  if (changed)
    SetWindowPos(hwnd, HWND(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}

// --- Relations ---------------------------------------------------------------

HWND GetParent(HWND hwnd) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  if (!w)
    return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  // A child window reports its parent and a popup its owner; any other top-level window reports
  // null, even when it has an owner.
  if (w->Style & WS_CHILD)
    return w->Parent;
  if (w->Style & WS_POPUP)
    return w->Owner;
  return HWND();
}

HWND SetParent(HWND child, HWND newParent) {
  auto* s = CurrentState();
  Window* w = s ? s->Live(child) : nullptr;
  if (!w || child == s->desktop)
    return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  // A null new parent means the desktop.
  if (!newParent)
    newParent = s->desktop;
  if (!s->Live(newParent))
    return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  // Walks up from the new parent and refuses if the child is among its ancestors, which would make
  // a cycle.
  for (HWND p = newParent; p && p != s->desktop; p = s->Get(p).Parent)
    if (p == child)
      return Fail<HWND>(ERROR_INVALID_PARAMETER);
  const HWND old = w->Parent;
  const bool wasVisible = s->Visible(child);
  // The paint module is told before the move and after it, so the old and new areas can both be
  // marked for repainting. The style, owner and position are kept.
  PaintBeforeReparent(*s, child, wasVisible);
  s->Unlink(child);
  w->Parent = newParent;
  // A window moved to the desktop goes to the top of the top-level z-order; under any other parent
  // it goes to the front of the child list.
  if (newParent == s->desktop)
    s->ZOrderInsert(child, HWND_TOP);
  else
    s->Get(newParent).Children.insert(s->Get(newParent).Children.begin(), child);
  PaintAfterReparent(*s, child);
  return old;
}

HWND GetAncestor(HWND hwnd, UINT kind) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  if (!w || hwnd == s->desktop)
    return HWND();
  switch (kind) {
    case GA_PARENT:
      return w->Parent;
    case GA_ROOT:
      return s->Root(hwnd);
    case GA_ROOTOWNER: {
      HWND r = s->Root(hwnd);
      // Follows owners from root to root. The guard of 1000 steps stops cyclic owner chains.
      for (int guard = 0; guard < 1000; ++guard) {
        Window* rw = s->Find(r);
        if (!rw || !rw->Owner)
          break;
        r = s->Root(rw->Owner);
      }
      return r;
    }
    default:
      return Fail<HWND>(ERROR_INVALID_PARAMETER);
  }
}

HWND GetWindow(HWND hwnd, UINT relation) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  if (!w)
    return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  const Window* p = s->Find(w->Parent);
  static const std::vector<HWND> none;
  // Siblings are the parent's list, topmost first, so GW_HWNDNEXT is the window below. The desktop
  // has no parent and so has no siblings.
  const std::vector<HWND>& siblings = p ? p->Children : none;
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.empty() ? HWND() : siblings.front();
    case GW_HWNDLAST:
      return siblings.empty() ? HWND() : siblings.back();
    case GW_HWNDNEXT:
      return (it == siblings.end() || it + 1 == siblings.end()) ? HWND() : *(it + 1);
    case GW_HWNDPREV:
      return (it == siblings.end() || it == siblings.begin()) ? HWND() : *(it - 1);
    case GW_OWNER:
      return w->Owner;
    case GW_CHILD:
      return w->Children.empty() ? HWND() : w->Children.front();
    case GW_ENABLEDPOPUP:
      // Returns the first top-level window in z-order that the window owns and that is visible and
      // not disabled.
      for (HWND t : s->Get(s->desktop).Children) {
        const Window* o = s->Live(t);
        if (o && o->Owner == hwnd && (o->Style & WS_VISIBLE) && !(o->Style & WS_DISABLED))
          return t;
      }
      return HWND();
    default:
      return Fail<HWND>(ERROR_INVALID_PARAMETER);
  }
}

HWND GetTopWindow(HWND hwnd) {
  auto* s = CurrentState();
  if (!s)
    return HWND();
  // A null handle means the top-level list, under the desktop.
  return GetWindow(hwnd ? hwnd : s->desktop, GW_CHILD);
}

bool IsChild(HWND parent, HWND hwnd) {
  auto* s = CurrentState();
  if (!s || !parent)
    return false;
  const Window* w = s->Find(hwnd);
  // Climbs only through WS_CHILD links, so owned popups never count as children.
  while (w && (w->Style & WS_CHILD)) {
    if (w->Parent == parent)
      return true;
    w = s->Find(w->Parent);
  }
  return false;
}

namespace {
// Depth-first: each child comes right before its own descendants.
void CollectDescendants(const WindowSystem::State& s, HWND h, std::vector<HWND>& out) {
  const Window* w = s.Find(h);
  if (!w)
    return;
  for (HWND c : w->Children) {
    out.push_back(c);
    CollectDescendants(s, c, out);
  }
}

bool Enumerate(const std::vector<HWND>& list, WNDENUMPROC proc, LPARAM lParam) {
  auto* s = CurrentState();
  // The list is a snapshot taken before any callback runs. Windows destroyed since then are
  // skipped, and a false from the callback stops the walk.
  for (HWND h : list)
    if (s->Live(h) && !proc(h, lParam))
      return false;
  return true;
}
}  // namespace

bool EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  auto* s = CurrentState();
  if (!s || !proc)
    return Fail(ERROR_INVALID_PARAMETER, false);
  // A null parent enumerates the top-level windows instead.
  if (!parent)
    return EnumWindows(proc, lParam);
  if (!s->Live(parent))
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  std::vector<HWND> list;
  CollectDescendants(*s, parent, list);
  // The result of Enumerate is not passed on, so a callback that stops early still gets true back.
  Enumerate(list, proc, lParam);
  return true;
}

bool EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  auto* s = CurrentState();
  if (!s || !proc)
    return Fail(ERROR_INVALID_PARAMETER, false);
  const std::vector<HWND> list = s->Get(s->desktop).Children;
  Enumerate(list, proc, lParam);
  return true;
}

HWND GetDlgItem(HWND parent, int id) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(parent) : nullptr;
  if (!w)
    return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  // Searches direct children only, in z-order, and returns the first whose id, cut to int,
  // matches.
  for (HWND c : w->Children)
    if (static_cast<int>(s->Get(c).Id) == id)
      return c;
  return HWND();
}

int GetDlgCtrlID(HWND hwnd) {
  auto* s = CurrentState();
  Window* w = s ? s->Find(hwnd) : nullptr;
  if (!w)
    return Fail(ERROR_INVALID_WINDOW_HANDLE, 0);
  // Windows without WS_CHILD report 0, because a top-level window keeps a menu instead of an id.
  return (w->Style & WS_CHILD) ? static_cast<int>(w->Id) : 0;
}
