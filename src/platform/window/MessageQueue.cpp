/*
 * Runs the per-thread message queue on a shared WindowSystem::State. PostMessage and
 * PostThreadMessage add to the posted list. Take draws from posted messages, a pending quit,
 * backend input, paints found by the NextPaint extension and due timers, in that order, and
 * GetMessage, PeekMessage and WaitMessage all read through it. DispatchMessage passes a taken
 * message to the window procedure through Send, or to a timer callback, and TranslateMessage posts
 * character messages made from key messages. Timers stay in the state's timer list and become
 * WM_TIMER only when taken. Hooks are kept newest first, and removing one waits while any hook
 * call is running.
 */
#include <algorithm>

#include "platform/window/WindowState.h"

namespace {
// Records the error code and returns a failure value; T{} makes the default zero, null or false
// for the caller's return type.
template <class T>
T Fail(DWORD error, T value = T{}) {
  SetError(error);
  return value;
}

// A range of 0 to 0 means no filter; otherwise both bounds are inclusive, so 0x100 to 0x100
// matches only message 0x100.
bool InRange(UINT msg, UINT minMsg, UINT maxMsg) {
  return (minMsg == 0 && maxMsg == 0) || (msg >= minMsg && msg <= maxMsg);
}

// Counts nesting of hook calls, so that hooks removed during a call are only
// dropped from the chain once no call walks it.
class HookCallScope {
 public:
  // Entering a hook call raises the shared nesting count that UnhookWindowsHookEx checks before it
  // erases an entry.
  explicit HookCallScope(WindowSystem::State& s) : s_(s) { ++s_.hookCalls; }
  ~HookCallScope() {
    // Only the outermost call compacts the list; erasing sooner would shift the indices that
    // CallHookFrom and CallNextHookEx are walking.
    if (--s_.hookCalls == 0)
      s_.hooks.erase(std::remove_if(s_.hooks.begin(), s_.hooks.end(), [](const auto& h) { return h.Removed; }),
                     s_.hooks.end());
  }

 private:
  WindowSystem::State& s_;
};
}  // namespace

// The procedure is read after the handle check and is called while a WindowPin for the window is
// held; an unknown handle fails and no procedure runs.
LRESULT WindowSystem::State::Send(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Live(h);
  if (!w)
    return Fail<LRESULT>(ERROR_INVALID_WINDOW_HANDLE);
  WindowPin pin(*this, h);
  WNDPROC proc = w->Proc;
  return proc(h, msg, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = CurrentState();
  if (!s)
    return Fail<LRESULT>(ERROR_INVALID_WINDOW_HANDLE);
  return s->Send(hwnd, msg, wParam, lParam);
}

// A null hwnd is allowed and makes a thread message; any other handle must be live. The message is
// stamped with the clock time and cursor position at posting, not at taking.
bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = CurrentState();
  if (!s)
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  if (hwnd && !s->Live(hwnd))
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = static_cast<DWORD>(s->clock.NowMs());
  m.pt = s->cursorPos;
  s->posted.push_back(m);
  return true;
}

bool PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only the calling thread's own queue can be posted to; the message goes out with a null hwnd,
  // which DispatchMessage later drops.
  if (threadId != GetCurrentThreadId())
    return Fail(ERROR_INVALID_PARAMETER, false);
  return PostMessage(HWND(), msg, wParam, lParam);
}

// Sets a flag rather than queuing WM_QUIT, so repeated calls leave one quit request that carries
// the last exit code; Take reports it only after the posted messages.
void PostQuitMessage(int exitCode) {
  if (auto* s = CurrentState()) {
    s->quitPending = true;
    s->quitCode = exitCode;
  }
}

// Removes queued posted and input messages for one window; its timers stay in the timer list.
void WindowSystem::State::DropMessagesFor(HWND h) {
  auto dead = [&](const MSG& m) { return m.hwnd == h; };
  posted.erase(std::remove_if(posted.begin(), posted.end(), dead), posted.end());
  input.erase(std::remove_if(input.begin(), input.end(), dead), input.end());
}

// A null filter accepts every window; otherwise the message's window must be the filter or one of
// its descendants, as IsChild decides.
bool WindowSystem::State::Matches(const MSG& m, HWND filter, UINT minMsg, UINT maxMsg) const {
  if (!InRange(m.message, minMsg, maxMsg))
    return false;
  return !filter || m.hwnd == filter || IsChild(filter, m.hwnd);
}

// Earliest due timer of any window, or null when there are none; the pointer refers into the timer
// list and goes stale once that list changes.
std::uint64_t* WindowSystem::State::NextTimerDue() {
  Timer* best = nullptr;
  for (Timer& t : timers)
    if (!best || t.Due < best->Due)
      best = &t;
  return best ? &best->Due : nullptr;
}

// With remove false the message is copied but left in place and lastMessage is untouched, yet
// CookInput still runs. Returns false when nothing passes the filter.
bool WindowSystem::State::Take(MSG* out, HWND filter, UINT minMsg, UINT maxMsg, bool remove) {
  // Posted messages first, then the quit request, then input, then timers:
  // the order the platform keeps, so that messages posted while handling a
  // key come before the next key.
  for (;;) {
    for (auto it = posted.begin(); it != posted.end(); ++it) {
      if (!Matches(*it, filter, minMsg, maxMsg))
        continue;
      *out = *it;
      if (remove) {
        posted.erase(it);
        lastMessage = *out;
      }
      return true;
    }
    if (quitPending && InRange(WM_QUIT, minMsg, maxMsg)) {
      *out = MSG{};
      out->message = WM_QUIT;
      out->wParam = static_cast<WPARAM>(quitCode);
      out->time = static_cast<DWORD>(clock.NowMs());
      if (remove)
        quitPending = false;
      return true;
    }
    for (auto it = input.begin(); it != input.end(); ++it) {
      if (!Matches(*it, filter, minMsg, maxMsg))
        continue;
      *out = *it;
      if (remove) {
        input.erase(it);
        // Key state is updated only as an input message leaves the queue, so the message key state
        // follows the messages in the order they are taken.
        ApplyMessageKeyState(*out);
        lastMessage = *out;
      }
      return true;
    }
    // Routing one more piece of input may post messages (a mouse leave), so
    // the search starts over from the posted ones.
    if (!CookInput())
      break;
  }
  // Paints come from the paint module's NextPaint, installed through PaintInstall; they are
  // offered only once posted messages, the quit request and input are used up, and before timers.
  if (extensions.NextPaint && InRange(WM_PAINT, minMsg, maxMsg) && extensions.NextPaint(filter, out, remove)) {
    if (remove)
      lastMessage = *out;
    return true;
  }
  if (InRange(WM_TIMER, minMsg, maxMsg)) {
    const std::uint64_t now = clock.NowMs();
    Timer* due = nullptr;
    // Among timers already due and belonging to the filter window or its descendants (all timers
    // for a null filter), the earliest due wins, and a tie goes to the lower creation order.
    for (Timer& t : timers) {
      if (t.Due > now)
        continue;
      if (filter && t.Window != filter && !IsChild(filter, t.Window))
        continue;
      if (!due || t.Due < due->Due || (t.Due == due->Due && t.Order < due->Order))
        due = &t;
    }
    if (due) {
      *out = MSG{};
      out->hwnd = due->Window;
      out->message = WM_TIMER;
      out->wParam = due->Id;
      out->lParam = reinterpret_cast<LPARAM>(due->Proc);
      out->time = static_cast<DWORD>(now);
      out->pt = cursorPos;
      // A timer that fell behind fires once and is then due a whole interval
      // from now: no burst of catch-up ticks.
      if (remove) {
        // For example, with an interval of 100, due at 1000 and taken at 1350, one WM_TIMER is
        // produced now and the next is due at 1450.
        due->Due = now + due->Interval;
        lastMessage = *out;
      }
      return true;
    }
  }
  return false;
}

// Returns 1 for an ordinary message, 0 for WM_QUIT and -1 on bad arguments or a failed backend
// wait. Between attempts it waits for input or for the earliest timer this filter could receive.
int GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  auto* s = CurrentState();
  if (!s || !msg)
    return Fail(ERROR_INVALID_PARAMETER, -1);
  if (hwnd && !s->Live(hwnd))
    return Fail(ERROR_INVALID_WINDOW_HANDLE, -1);
  for (;;) {
    if (s->Take(msg, hwnd, filterMin, filterMax, true))
      return msg->message == WM_QUIT ? 0 : 1;
    // A deadline is set only if WM_TIMER passes the filter, taken over timers of the filter window
    // and its descendants (all timers for a null filter); with none, the wait has no deadline.
    std::optional<std::uint64_t> deadline;
    if (InRange(WM_TIMER, filterMin, filterMax))
      for (const auto& t : s->timers)
        if (!hwnd || t.Window == hwnd || IsChild(hwnd, t.Window))
          deadline = deadline ? std::min(*deadline, t.Due) : t.Due;
    if (!s->backend.WaitForInput(s->clock, deadline))
      return Fail(ERROR_NO_DATA, -1);
  }
}

// Never waits; only the PM_REMOVE bit of removeFlags is used. Returns false with no error set when
// nothing matches.
bool PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  auto* s = CurrentState();
  if (!s || !msg)
    return Fail(ERROR_INVALID_PARAMETER, false);
  return s->Take(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0);
}

// Returns true at once if anything is pending for any window, leaving it queued; otherwise waits
// for input or for the earliest timer of any window.
bool WaitMessage() {
  auto* s = CurrentState();
  if (!s)
    return false;
  MSG peek;
  if (s->Take(&peek, HWND(), 0, 0, false))
    return true;
  std::optional<std::uint64_t> deadline;
  if (const std::uint64_t* due = s->NextTimerDue())
    deadline = *due;
  return s->backend.WaitForInput(s->clock, deadline);
}

// Returns true for every key message, whether or not a character was posted, and false for
// anything else. Shift and Control are read from the message key state kept as messages are taken.
bool TranslateMessage(const MSG* msg) {
  auto* s = CurrentState();
  if (!s || !msg)
    return false;
  const UINT vk = static_cast<UINT>(msg->wParam);
  const bool shift = s->messageKeys[VK_SHIFT] & 0x80;
  const bool ctrl = s->messageKeys[VK_CONTROL] & 0x80;
  // Printable characters arrive as text input from the backend; what text
  // input does not carry (Enter, Backspace, Tab, Escape, Ctrl+letter and
  // Alt+key) is made here.
  if (msg->message == WM_KEYDOWN) {
    WPARAM ch = 0;
    if (vk == VK_RETURN)
      ch = '\r';
    if (vk == VK_BACK)
      ch = 8;
    if (vk == VK_TAB && !ctrl)
      ch = '\t';
    if (vk == VK_ESCAPE)
      ch = 27;
    // Control with a letter gives its control code, A as 1 through Z as 26, so Ctrl+C posts 3.
    if (ctrl && vk >= 'A' && vk <= 'Z')
      ch = vk - 'A' + 1;
    if (ch)
      PostMessage(msg->hwnd, WM_CHAR, ch, msg->lParam);
    return true;
  }
  if (msg->message == WM_SYSKEYDOWN) {
    WPARAM ch = 0;
    if (vk >= 'A' && vk <= 'Z')
      ch = shift ? vk : vk - 'A' + 'a';
    if (vk >= '0' && vk <= '9')
      ch = vk;
    if (vk == VK_SPACE)
      ch = ' ';
    if (vk == VK_RETURN)
      ch = '\r';
    // Posted only when lParam bit 29 is set, the context flag the platform sets while Alt is held;
    // Alt+A gives 'a' and Alt+Shift+A gives 'A'.
    if (ch && (msg->lParam & (LPARAM{1} << 29)))
      PostMessage(msg->hwnd, WM_SYSCHAR, ch, msg->lParam);
    return true;
  }
  return msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
}

// A timer message with a callback in lParam runs only if a timer with that window, id and callback
// still exists, so a message taken before KillTimer or SetTimer changed the timer calls nothing.
// The callback gets the current tick count as its last argument. Messages with no window are not
// delivered and return 0.
LRESULT DispatchMessage(const MSG* msg) {
  auto* s = CurrentState();
  if (!s || !msg)
    return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    const auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    const bool known = std::any_of(s->timers.begin(), s->timers.end(), [&](const auto& t) {
      return t.Window == msg->hwnd && t.Id == msg->wParam && t.Proc == proc;
    });
    if (!known)
      return 0;
    WindowPin pin(*s, msg->hwnd);
    proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (!msg->hwnd)
    return 0;
  return s->Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Names compare case-insensitively in ASCII, and each new name gets the next id from 0xC000
// upward: the first 0xC000, the second 0xC001. A repeated name returns its id; once 0x4000 names
// exist, the next one fails.
UINT RegisterWindowMessage(LPCSTR name) {
  auto* s = CurrentState();
  if (!s || !name || !*name)
    return Fail<UINT>(ERROR_INVALID_PARAMETER);
  const std::string key = LowerAscii(name);
  auto it = s->registeredMessages.find(key);
  if (it != s->registeredMessages.end())
    return it->second;
  const UINT id = 0xC000 + static_cast<UINT>(s->registeredMessages.size());
  if (id > 0xFFFF)
    return Fail<UINT>(ERROR_NOT_ENOUGH_MEMORY);
  s->registeredMessages.emplace(key, id);
  return id;
}

DWORD GetMessageTime() {
  auto* s = CurrentState();
  return s ? s->lastMessage.time : 0;
}

// Packs the last taken message's cursor position, x in the low word and y in the high word, each
// cut to 16 bits: (-1, 5) becomes 0x0005FFFF.
DWORD GetMessagePos() {
  auto* s = CurrentState();
  if (!s)
    return 0;
  return MAKELONG(static_cast<WORD>(s->lastMessage.pt.x), static_cast<WORD>(s->lastMessage.pt.y));
}

// The clock's milliseconds cut to 32 bits, so the value wraps every 2^32 ms.
DWORD GetTickCount() {
  auto* s = CurrentState();
  return s ? static_cast<DWORD>(s->clock.NowMs()) : 0;
}

// --- Timers ------------------------------------------------------------------

std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapseMs, TIMERPROC proc) {
  // The interval is clamped to the USER_TIMER range. A window timer is keyed by window and id, and
  // setting it again replaces its interval, due time and callback in place while keeping its
  // order. A null window whose id matches a thread timer updates that timer the same way; any
  // other thread timer gets a fresh id.
  auto* s = CurrentState();
  if (!s)
    return 0;
  if (hwnd && !s->Live(hwnd))
    return Fail<std::uintptr_t>(ERROR_INVALID_WINDOW_HANDLE);
  elapseMs = std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  const std::uint64_t due = s->clock.NowMs() + elapseMs;
  auto existing =
      std::find_if(s->timers.begin(), s->timers.end(), [&](const auto& t) { return t.Window == hwnd && t.Id == id; });
  if (hwnd || existing != s->timers.end()) {
    if (existing != s->timers.end()) {
      existing->Interval = elapseMs;
      existing->Due = due;
      existing->Proc = proc;
    } else {
      s->timers.push_back({hwnd, id, elapseMs, due, s->timerOrder++, proc});
    }
    // A window timer set with id 0 still returns 1, a nonzero result; an updated thread timer
    // returns its own id.
    return hwnd ? (id ? id : 1) : id;
  }
  // Thread timers get a fresh identifier of their own.
  std::uintptr_t fresh = s->nextThreadTimerId++;
  // Skips ids already held by a thread timer, so the fresh id never matches a live thread timer.
  while (std::any_of(s->timers.begin(), s->timers.end(), [&](const auto& t) { return !t.Window && t.Id == fresh; }))
    fresh = s->nextThreadTimerId++;
  s->timers.push_back({HWND(), fresh, elapseMs, due, s->timerOrder++, proc});
  return fresh;
}

// Removes the one timer matched by window and id, with a null window for thread timers. WM_TIMER
// messages for it that were already taken are then dropped by the check in DispatchMessage.
bool KillTimer(HWND hwnd, std::uintptr_t id) {
  auto* s = CurrentState();
  if (!s)
    return false;
  auto it =
      std::find_if(s->timers.begin(), s->timers.end(), [&](const auto& t) { return t.Window == hwnd && t.Id == id; });
  if (it == s->timers.end())
    return Fail(ERROR_INVALID_PARAMETER, false);
  s->timers.erase(it);
  return true;
}

// --- Hooks -------------------------------------------------------------------

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId) {
  // Only CBT hooks for the calling thread are accepted, and a global hook (thread 0) also needs a
  // module. New hooks go to the front of the list, so the newest is called first.
  auto* s = CurrentState();
  if (!s)
    return Fail<HHOOK>(ERROR_INVALID_PARAMETER);
  if (idHook != WH_CBT)
    return Fail<HHOOK>(ERROR_INVALID_HOOK_FILTER);
  if (!proc)
    return Fail<HHOOK>(ERROR_INVALID_PARAMETER);
  if (threadId == 0 && !module)
    return Fail<HHOOK>(ERROR_HOOK_NEEDS_HMOD);
  if (threadId != 0 && threadId != GetCurrentThreadId())
    return Fail<HHOOK>(ERROR_INVALID_PARAMETER);
  const HHOOK h(s->nextHookSlot++, 1);
  s->hooks.insert(s->hooks.begin(), {h, proc, false});
  return h;
}

// During a hook call the entry is only marked, and HookCallScope erases it when the outermost call
// ends; otherwise it is erased at once. A marked entry no longer matches, so unhooking it twice
// fails.
bool UnhookWindowsHookEx(HHOOK hook) {
  auto* s = CurrentState();
  if (!s)
    return Fail(ERROR_INVALID_HOOK_HANDLE, false);
  auto it =
      std::find_if(s->hooks.begin(), s->hooks.end(), [&](const auto& h) { return h.Handle == hook && !h.Removed; });
  if (it == s->hooks.end())
    return Fail(ERROR_INVALID_HOOK_HANDLE, false);
  if (s->hookCalls > 0)
    it->Removed = true;
  else
    s->hooks.erase(it);
  return true;
}

// Calls only the first live entry at or after from; that procedure goes on down the chain itself
// through CallNextHookEx. Returns 0 when no live entry is left.
LRESULT WindowSystem::State::CallHookFrom(std::size_t from, int code, WPARAM wParam, LPARAM lParam) {
  HookCallScope scope(*this);
  for (std::size_t i = from; i < hooks.size(); ++i) {
    if (hooks[i].Removed)
      continue;
    const HHOOK entry = hooks[i].Handle;
    const HOOKPROC proc = hooks[i].Proc;
    // The running entry is pushed so that CallNextHookEx can find it, and Pop removes it on every
    // way out of the call, an exception included.
    runningHooks.push_back(entry);
    struct Pop {
      std::vector<HHOOK>& stack;
      ~Pop() { stack.pop_back(); }
    } pop{runningHooks};
    return proc(code, wParam, lParam);
  }
  return 0;
}

LRESULT WindowSystem::State::CallHooks(int code, WPARAM wParam, LPARAM lParam) {
  return CallHookFrom(0, code, wParam, lParam);
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  auto* s = CurrentState();
  if (!s)
    return 0;
  // Inside a hook the chain goes on after the entry that is running, so a
  // procedure installed several times, or one passing another entry's handle,
  // can never call back into itself.
  const HHOOK from = s->runningHooks.empty() ? hook : s->runningHooks.back();
  auto it = std::find_if(s->hooks.begin(), s->hooks.end(), [&](const auto& h) { return h.Handle == from; });
  // A handle that is not in the list ends the chain with 0.
  if (it == s->hooks.end())
    return 0;
  return s->CallHookFrom(static_cast<std::size_t>(it - s->hooks.begin()) + 1, code, wParam, lParam);
}

// Counts only entries that are not waiting for removal.
std::size_t WindowSystem::HookCount() const {
  return static_cast<std::size_t>(
      std::count_if(state_->hooks.begin(), state_->hooks.end(), [](const auto& h) { return !h.Removed; }));
}
