/*
 * Turns backend input events into queued window messages and keeps the keyboard, mouse, capture,
 * cursor, focus and activation state that the exported calls read and change. Each CookInput call
 * does one step: it delivers one pending text code point as WM_CHAR, or takes one backend event
 * and hands it to CookMouse or CookKey, which append MSGs through PushInput. asyncKeys follows
 * cooked events, while messageKeys follows whatever messages are passed to ApplyMessageKeyState.
 * Activation and focus changes send messages in a fixed order and recheck liveness after each
 * send, because handlers may destroy windows or move activation.
 */
#include <algorithm>
#include <cstdlib>

#include "platform/window/WindowState.h"

namespace {
// Records the error and returns a default-constructed T unless a value is given, so a failing call
// can report and return in one statement.
template <class T>
T Fail(DWORD error, T value = T{}) {
  SetError(error);
  return value;
}

// Used both to pair clicks into double clicks and as the value GetDoubleClickTime reports.
constexpr UINT DoubleClickMs = 500;
// Bounds of the ids GetStockCursorId accepts; both ends appear in LoadCursor's list.
constexpr int FirstStockCursor = 32512;
constexpr int LastStockCursor = 32651;

// Any button that is neither Right nor Middle counts as the left one.
UINT ButtonVk(int button) {
  return button == InputEvent::Right ? VK_RBUTTON : button == InputEvent::Middle ? VK_MBUTTON : VK_LBUTTON;
}

// CookMouse derives the up message as this value plus 1 and the double-click message as plus 2,
// relying on Win32 numbering each button's down, up and double-click messages consecutively.
UINT DownMessage(int button, bool nonClient) {
  if (button == InputEvent::Right)
    return nonClient ? WM_NCRBUTTONDOWN : WM_RBUTTONDOWN;
  if (button == InputEvent::Middle)
    return nonClient ? WM_NCMBUTTONDOWN : WM_MBUTTONDOWN;
  return nonClient ? WM_NCLBUTTONDOWN : WM_LBUTTONDOWN;
}

// Each coordinate is cut to 16 bits, so x = -5 is stored as 0xFFFB and reads back as -5 when the
// word is sign-extended.
LPARAM PackPoint(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// A lead byte below 0x80 stands alone; 110xxxxx, 1110xxxx and 11110xxx take 1, 2 and 3
// continuation bytes; any other byte becomes U+FFFD.
void AppendUtf8CodePoints(const std::string& text, std::vector<std::uint32_t>& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the string replaces only its lead byte, and each leftover
    // continuation byte then gives its own U+FFFD, so "\xE2\x82" yields two.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits (0x1F, 0x0F, 0x07 for 1 to 3 extras); for C3 A9
    // this gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80)
        ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is skipped, so the byte that broke the sequence is examined again as a
    // possible lead.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
}
}  // namespace

// --- Raw input to messages ---------------------------------------------------

void WindowSystem::State::PushInput(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, POINT pt) {
  MSG m;
  m.hwnd = h;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  // Messages are stamped with the window system's clock rather than wall time, so scripted clocks
  // give repeatable times.
  m.time = static_cast<DWORD>(clock.NowMs());
  m.pt = pt;
  input.push_back(m);
}

// Builds the MK_ flags from the held bit of asyncKeys; used as wParam of client mouse messages and
// as the low word of the wheel's wParam.
WPARAM WindowSystem::State::MouseKeyState() const {
  WPARAM k = 0;
  if (asyncKeys[VK_LBUTTON] & 0x80)
    k |= MK_LBUTTON;
  if (asyncKeys[VK_RBUTTON] & 0x80)
    k |= MK_RBUTTON;
  if (asyncKeys[VK_MBUTTON] & 0x80)
    k |= MK_MBUTTON;
  if (asyncKeys[VK_SHIFT] & 0x80)
    k |= MK_SHIFT;
  if (asyncKeys[VK_CONTROL] & 0x80)
    k |= MK_CONTROL;
  return k;
}

// In messageKeys bit 0x80 means held and bit 0x01 is a toggle that flips on each fresh press.
void WindowSystem::State::ApplyMessageKeyState(const MSG& m) {
  auto press = [&](UINT vk, bool down) {
    // Key message wParam can be any value, and the table has only 256 entries.
    if (vk > 255)
      return;
    // The toggle flips only on an up-to-down change, so autorepeated downs leave it alone; two
    // full press-release cycles bring it back to 0.
    if (down && !(messageKeys[vk] & 0x80))
      messageKeys[vk] ^= 0x01;
    messageKeys[vk] = static_cast<std::uint8_t>((messageKeys[vk] & 0x01) | (down ? 0x80 : 0));
  };
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      press(static_cast<UINT>(m.wParam), true);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      press(static_cast<UINT>(m.wParam), false);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      press(VK_LBUTTON, true);
      break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      press(VK_LBUTTON, false);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
      press(VK_RBUTTON, true);
      break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
      press(VK_RBUTTON, false);
      break;
    default:
      break;
  }
}

// Returns false only when no text is pending and the backend has no event; a step that produces no
// message still returns true.
bool WindowSystem::State::CookInput() {
  if (!pendingText.empty()) {
    const std::uint32_t cp = pendingText.front();
    pendingText.pop_front();
    // Text goes to the focus window, else the active one; with neither alive the code point is
    // dropped.
    const HWND target = Live(focus) ? focus : active;
    if (Live(target))
      PushInput(target, WM_CHAR, cp, 1, cursorPos);
    return true;
  }
  std::optional<InputEvent> e = backend.TakeInput();
  if (!e)
    return false;
  switch (e->kind) {
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp:
    case InputEvent::Kind::Wheel:
      CookMouse(*e);
      break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
    case InputEvent::Kind::Text:
      CookKey(*e);
      break;
    // Reactivation prefers the active window, then the one remembered when the app lost
    // activation, and falls back to the first visible top-level window when that choice is dead or
    // hidden.
    case InputEvent::Kind::AppActivate:
      if (!appActive) {
        HWND target = Live(active) ? active : lastActive;
        if (!Live(target) || !Visible(target))
          for (HWND t : Get(desktop).Children)
            if (Visible(t)) {
              target = t;
              break;
            }
        // A remembered handle that is no longer alive can still reach here; SetActive rejects it.
        if (target)
          SetActive(target, WA_ACTIVE, false);
      }
      break;
    case InputEvent::Kind::AppDeactivate:
      // Deactivating with no successor also clears focus and sends WM_ACTIVATEAPP with 0.
      if (appActive)
        Deactivate(HWND());
      break;
  }
  return true;
}

// Called with the window and area the mouse is now over; leave tracking is one-shot, so the
// tracked window gets a single leave message and tracking is cleared.
void WindowSystem::State::CheckMouseLeave(HWND target, bool nonClient) {
  if (!trackWindow || !(trackFlags & TME_LEAVE))
    return;
  // A tracked window that has died is forgotten without posting anything.
  if (!Live(trackWindow)) {
    trackWindow = HWND();
    trackFlags = 0;
    return;
  }
  const bool wantNonClient = trackFlags & TME_NONCLIENT;
  // Moving between client and non-client parts of the tracked window counts as leaving.
  if (target == trackWindow && nonClient == wantNonClient)
    return;
  // While the tracked window holds the capture the mouse has not left it; the
  // check runs again when the capture is released.
  if (capture == trackWindow)
    return;
  const HWND h = trackWindow;
  trackWindow = HWND();
  trackFlags = 0;
  PostMessage(h, wantNonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

void WindowSystem::State::CookMouse(const InputEvent& e) {
  // The cursor position follows every mouse event, even those that reach no window.
  cursorPos = e.pt;
  if (e.kind == InputEvent::Kind::ButtonDown || e.kind == InputEvent::Kind::ButtonUp) {
    // Button entries get only the held bit, never a toggle; clicking also cancels a pending lone
    // Alt or F10 press.
    asyncKeys[ButtonVk(e.button)] = e.kind == InputEvent::Kind::ButtonDown ? 0x80 : 0;
    menuKeyAlone = false;
  }
  // The wheel goes to the focus window, not to the one under the pointer; the delta passes through
  // short so a negative delta keeps its sign in the high word, and lParam holds screen
  // coordinates.
  if (e.kind == InputEvent::Kind::Wheel) {
    const HWND target = Live(focus) ? focus : active;
    if (!Live(target))
      return;
    PushInput(target, WM_MOUSEWHEEL,
              MAKEWPARAM(static_cast<WORD>(MouseKeyState()), static_cast<WORD>(static_cast<short>(e.wheelDelta))),
              PackPoint(e.pt), e.pt);
    return;
  }
  // Captured input skips hit testing and so is always treated as client input.
  LRESULT hit = HTCLIENT;
  HWND target;
  const bool captured = Live(capture) != nullptr;
  if (captured)
    target = capture;
  else
    target = HitWindow(e.pt, &hit);
  if (!Live(target)) {
    CheckMouseLeave(HWND(), false);
    mouseWindow = HWND();
    return;
  }
  // HTERROR marks a window that refuses mouse input: no mouse message is queued, but the leave
  // check and mouse window are updated.
  if (hit == HTERROR) {
    CheckMouseLeave(target, true);
    mouseWindow = target;
    mouseNonClient = true;
    // A disabled window takes no mouse input; a press there still asks for
    // the cursor so that it can show it refuses.
    if (e.kind == InputEvent::Kind::ButtonDown)
      Send(target, WM_SETCURSOR, static_cast<WPARAM>(target.Bits()), MAKELPARAM(static_cast<WORD>(HTERROR), 0));
    return;
  }
  const bool nonClient = hit != HTCLIENT;
  CheckMouseLeave(target, nonClient);
  mouseWindow = target;
  mouseNonClient = nonClient;
  const POINT origin = ClientOrigin(target);
  // Client messages carry coordinates relative to the client origin, so a pointer at (120,80) over
  // a client origin of (100,50) gives (20,30); non-client messages keep screen coordinates.
  const LPARAM where = nonClient ? PackPoint(e.pt) : PackPoint({e.pt.x - origin.x, e.pt.y - origin.y});
  // Non-client messages carry the hit-test code in wParam instead of key flags.
  const WPARAM keys = nonClient ? static_cast<WPARAM>(hit) : MouseKeyState();

  // WM_SETCURSOR goes out before the move and only without capture; its handler may destroy the
  // target, hence the recheck.
  if (e.kind == InputEvent::Kind::MouseMove) {
    if (!captured)
      Send(target, WM_SETCURSOR, static_cast<WPARAM>(target.Bits()),
           MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(WM_MOUSEMOVE)));
    if (Live(target))
      PushInput(target, nonClient ? WM_NCMOUSEMOVE : WM_MOUSEMOVE, keys, where, e.pt);
    return;
  }
  const UINT down = DownMessage(e.button, nonClient);
  if (e.kind == InputEvent::Kind::ButtonUp) {
    PushInput(target, down + 1, keys, where, e.pt);
    return;
  }
  // A press into a window whose root is not the active window, or while the app is inactive, asks
  // the window first; an answer ending in EAT drops the press after any activation.
  bool eat = false;
  const HWND root = Root(target);
  if (!captured && root && (root != active || !appActive)) {
    const LRESULT answer = Send(target, WM_MOUSEACTIVATE, static_cast<WPARAM>(root.Bits()),
                                MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(down)));
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)
      SetActive(root, WA_CLICKACTIVE, true);
    eat = answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
  }
  if (!Live(target))
    return;
  if (!captured)
    Send(target, WM_SETCURSOR, static_cast<WPARAM>(target.Bits()),
         MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(down)));
  if (eat || !Live(target))
    return;
  // A press is a double click when it repeats the last press's window and message within
  // DoubleClickMs, with the pointer no further than half the double-click metric from the last
  // press on each axis.
  const std::uint64_t now = clock.NowMs();
  const bool wantsDouble = nonClient || (Get(target).Class->Style & CS_DBLCLKS);
  const bool isDouble = lastClick.Valid && lastClick.Window == target && lastClick.Message == down &&
                        now - lastClick.Time <= DoubleClickMs &&
                        std::abs(e.pt.x - lastClick.Pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                        std::abs(e.pt.y - lastClick.Pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  // Resetting lastClick makes a third quick click start a new pair; classes without CS_DBLCLKS get
  // a plain press that becomes the new first click, while non-client presses always qualify.
  if (isDouble && wantsDouble) {
    lastClick.Valid = false;
    PushInput(target, down + 2, keys, where, e.pt);
    return;
  }
  lastClick = {target, down, now, e.pt, true};
  PushInput(target, down, keys, where, e.pt);
}

// Text is only decoded and queued here; CookInput delivers it one code point per call before
// taking further backend events.
void WindowSystem::State::CookKey(const InputEvent& e) {
  if (e.kind == InputEvent::Kind::Text) {
    std::vector<std::uint32_t> cps;
    AppendUtf8CodePoints(e.text, cps);
    pendingText.insert(pendingText.end(), cps.begin(), cps.end());
    return;
  }
  // The key code is cut to 8 bits to index the tables, so 0x141 is treated as 0x41.
  const UINT vk = e.vk & 0xFF;
  const bool down = e.kind == InputEvent::Kind::KeyDown;
  const bool wasDown = asyncKeys[vk] & 0x80;
  const bool altBefore = asyncKeys[VK_MENU] & 0x80;
  if (down && !wasDown)
    asyncKeys[vk] ^= 0x01;
  asyncKeys[vk] = static_cast<std::uint8_t>((asyncKeys[vk] & 0x01) | (down ? 0x80 : 0));
  // On a press Alt is read after the update, so pressing Alt itself counts as Alt held; on a
  // release it is read before, so releasing Alt still reports Alt.
  const bool alt = down ? (asyncKeys[VK_MENU] & 0x80) != 0 : altBefore;
  const bool ctrl = asyncKeys[VK_CONTROL] & 0x80;
  // A fresh Alt or unshifted F10 press arms menuKeyAlone and any other press clears it; an Alt
  // autorepeat keeps it, but an F10 autorepeat clears it.
  if (down) {
    // Shift+F10 is the context-menu key, not the menu bar's.
    if ((vk == VK_MENU || (vk == VK_F10 && !(asyncKeys[VK_SHIFT] & 0x80))) && !wasDown)
      menuKeyAlone = true;
    else if (vk != VK_MENU)
      menuKeyAlone = false;
  }
  const HWND target = Live(focus) ? focus : active;
  if (!Live(target))
    return;
  // Keys held with Alt (but not AltGr, Ctrl+Alt), F10, and any key while no
  // window has the focus arrive as system keys.
  const bool sys = (alt && !ctrl) || vk == VK_F10 || !Live(focus);
  // Repeat count 1; bit 29 marks Alt, bit 30 marks a key already down (set on repeats and on every
  // release), bit 31 marks a release. A first press of 'A' gives 1, its release 0xC0000001.
  LPARAM lParam = 1;
  if (alt)
    lParam |= LPARAM{1} << 29;
  if (down ? wasDown : true)
    lParam |= LPARAM{1} << 30;
  if (!down)
    lParam |= static_cast<LPARAM>(0x80000000u);
  const UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  PushInput(target, msg, vk, lParam, cursorPos);
}

// --- Capture and tracking ----------------------------------------------------

void WindowSystem::State::ReleaseCaptureTo(HWND newCapture) {
  // capture changes before WM_CAPTURECHANGED goes out, so its handler already sees the new owner,
  // named in lParam.
  const HWND old = capture;
  capture = newCapture;
  if (old && old != newCapture && Live(old))
    Send(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(newCapture.Bits()));
  // The mouse may have left the tracked window while the capture held it.
  if (!capture && trackWindow) {
    LRESULT hit = HTNOWHERE;
    mouseWindow = HitWindow(cursorPos, &hit);
    mouseNonClient = hit != HTCLIENT;
    CheckMouseLeave(mouseWindow, mouseNonClient);
  }
}

// Returns the previous capture; asking again for the current holder sends nothing.
HWND SetCapture(HWND hwnd) {
  auto* s = CurrentState();
  if (!s)
    return HWND();
  if (!s->Live(hwnd))
    return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  const HWND old = s->capture;
  if (old != hwnd)
    s->ReleaseCaptureTo(hwnd);
  return old;
}

// Succeeds even when nothing holds the capture.
bool ReleaseCapture() {
  auto* s = CurrentState();
  if (!s)
    return false;
  if (s->capture)
    s->ReleaseCaptureTo(HWND());
  return true;
}

HWND GetCapture() {
  auto* s = CurrentState();
  return s && s->Live(s->capture) ? s->capture : HWND();
}

// A query reports the current tracking without checking hwndTrack.
bool TrackMouseEvent(TRACKMOUSEEVENT* tme) {
  auto* s = CurrentState();
  if (!s || !tme || tme->cbSize != sizeof(TRACKMOUSEEVENT))
    return Fail(ERROR_INVALID_PARAMETER, false);
  if (tme->dwFlags & TME_QUERY) {
    tme->dwFlags = s->trackFlags;
    tme->hwndTrack = s->trackWindow;
    return true;
  }
  if (!s->Live(tme->hwndTrack))
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  // TME_HOVER passes this check, but only TME_LEAVE sets up tracking below.
  if (tme->dwFlags & ~(TME_LEAVE | TME_NONCLIENT | TME_CANCEL | TME_HOVER))
    return Fail(ERROR_INVALID_PARAMETER, false);
  const bool nonClient = tme->dwFlags & TME_NONCLIENT;
  // Cancelling only clears tracking when both the window and the client/non-client choice match.
  if (tme->dwFlags & TME_CANCEL) {
    if (s->trackWindow == tme->hwndTrack && ((s->trackFlags & TME_NONCLIENT) != 0) == nonClient) {
      s->trackWindow = HWND();
      s->trackFlags = 0;
    }
    return true;
  }
  if (!(tme->dwFlags & TME_LEAVE))
    return true;
  // If the mouse is not over the requested area now, the leave message is posted at once and
  // nothing is tracked.
  const bool over = s->mouseWindow == tme->hwndTrack && s->mouseNonClient == nonClient;
  if (!over) {
    PostMessage(tme->hwndTrack, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    return true;
  }
  // Only one window is tracked at a time; passing the new window to CheckMouseLeave makes the old
  // one get its leave message first, unless it holds the capture.
  if (s->trackWindow && s->trackWindow != tme->hwndTrack)
    s->CheckMouseLeave(tme->hwndTrack, nonClient);
  s->trackWindow = tme->hwndTrack;
  s->trackFlags = TME_LEAVE | (nonClient ? TME_NONCLIENT : 0);
  return true;
}

bool GetCursorPos(POINT* pt) {
  auto* s = CurrentState();
  if (!s || !pt)
    return Fail(ERROR_INVALID_PARAMETER, false);
  *pt = s->cursorPos;
  return true;
}

// The move is cooked like real movement, so it can queue WM_SETCURSOR, mouse-move and leave
// messages.
bool SetCursorPos(int x, int y) {
  auto* s = CurrentState();
  if (!s)
    return false;
  InputEvent e = InputEvent::Of(InputEvent::Kind::MouseMove, POINT{x, y});
  s->CookMouse(e);
  return true;
}

// Only a null instance and an integer id from the list are accepted; the handle stores the id as
// its slot with generation 1.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (instance || !name || !IS_INTRESOURCE(name))
    return Fail<HCURSOR>(ERROR_INVALID_PARAMETER);
  const int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
  static const int stock[] = {32512, 32513, 32514, 32515, 32642, 32643, 32644, 32645, 32646, 32648, 32649, 32651};
  if (std::find(std::begin(stock), std::end(stock), id) == std::end(stock))
    return Fail<HCURSOR>(ERROR_INVALID_PARAMETER);
  return HCURSOR(static_cast<std::uint32_t>(id), 1);
}

// Returns 0 for any handle not shaped like those made by LoadCursor.
int GetStockCursorId(HCURSOR cursor) {
  const int id = static_cast<int>(cursor.Slot());
  return cursor.Generation() == 1 && id >= FirstStockCursor && id <= LastStockCursor ? id : 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  auto* s = CurrentState();
  if (!s)
    return HCURSOR();
  const HCURSOR old = s->cursor;
  s->cursor = cursor;
  // The backend is told only when the cursor actually changes.
  if (old != cursor)
    s->backend.CursorChanged(cursor);
  return old;
}

HCURSOR GetCursor() {
  auto* s = CurrentState();
  return s ? s->cursor : HCURSOR();
}

UINT GetDoubleClickTime() { return DoubleClickMs; }

// Reads the message-time table: 0x8000 when held plus the toggle in bit 0, so a held, toggled key
// gives 0x8001, a negative short.
short GetKeyState(int vk) {
  auto* s = CurrentState();
  if (!s || vk < 0 || vk > 255)
    return 0;
  const std::uint8_t k = s->messageKeys[vk];
  return static_cast<short>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

// Reports only whether the key is held; the toggle bit is not exposed.
short GetAsyncKeyState(int vk) {
  auto* s = CurrentState();
  if (!s || vk < 0 || vk > 255)
    return 0;
  return static_cast<short>((s->asyncKeys[vk] & 0x80) ? 0x8000 : 0);
}

// --- Focus and activation ----------------------------------------------------

void WindowSystem::State::FocusWindow(HWND h) {
  // An HCBT_SETFOCUS hook returning nonzero vetoes the change; clearing the focus skips the hook.
  const HWND old = focus;
  if (old == h)
    return;
  if (h && CallHooks(HCBT_SETFOCUS, static_cast<WPARAM>(h.Bits()), static_cast<LPARAM>(old.Bits())) != 0)
    return;
  // focus changes before WM_KILLFOCUS, and WM_SETFOCUS goes out only if that handler left focus on
  // h and h is still alive.
  focus = h;
  if (Live(old))
    Send(old, WM_KILLFOCUS, static_cast<WPARAM>(h.Bits()), 0);
  if (h && focus == h && Live(h))
    Send(h, WM_SETFOCUS, static_cast<WPARAM>(old.Bits()), 0);
}

void WindowSystem::State::Deactivate(HWND newActive) {
  const HWND old = active;
  if (Live(old)) {
    WindowPin pin(*this, old);
    Send(old, WM_NCACTIVATE, 0, 0);
    Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), static_cast<LPARAM>(newActive.Bits()));
  }
  // active is cleared only if the handlers did not already change it.
  if (active == old)
    active = HWND();
  // No successor means the app itself is losing activation: the old window is remembered for
  // reactivation, focus is cleared and every top-level window gets WM_ACTIVATEAPP 0, iterating
  // over a copy because handlers may change the list.
  if (!newActive) {
    lastActive = old;
    if (focus)
      FocusWindow(HWND());
    if (appActive) {
      appActive = false;
      const std::vector<HWND> tops = Get(desktop).Children;
      for (HWND t : tops)
        Send(t, WM_ACTIVATEAPP, 0, 0);
    }
  }
}

// Works on the root window; when it is already active in an active app nothing is sent. An
// HCBT_ACTIVATE hook returning nonzero vetoes the change.
bool WindowSystem::State::SetActive(HWND h, WORD how, bool byMouse) {
  h = Root(h);
  Window* w = Live(h);
  if (!w)
    return false;
  if (h == active && appActive)
    return true;
  CBTACTIVATESTRUCT cbt{byMouse, active};
  if (CallHooks(HCBT_ACTIVATE, static_cast<WPARAM>(h.Bits()), reinterpret_cast<LPARAM>(&cbt)) != 0)
    return false;
  if (!Live(h))
    return false;
  WindowPin pin(*this, h);
  const HWND old = active;
  // Order: WM_ACTIVATEAPP if the app was inactive, deactivation of the old window, backend notice,
  // raising to the top, WM_NCACTIVATE, then WM_ACTIVATE; after each step a handler that destroyed
  // h or moved activation makes this return false.
  if (!appActive) {
    appActive = true;
    const std::vector<HWND> tops = Get(desktop).Children;
    for (HWND t : tops)
      Send(t, WM_ACTIVATEAPP, 1, 0);
  }
  if (old != h)
    Deactivate(h);
  if (!Live(h))
    return false;
  active = h;
  backend.WindowActivated(h);
  SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!Live(h) || active != h)
    return false;
  Send(h, WM_NCACTIVATE, 1, 0);
  if (!Live(h) || active != h)
    return false;
  Send(h, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(h) ? 1 : 0), static_cast<LPARAM>(old.Bits()));
  // Focus never stays in a window that lost activation.
  if (active == h && focus && focus != h && !IsChild(h, focus))
    FocusWindow(HWND());
  return true;
}

// Prefers the leaving window's owner, then the first visible, enabled, unminimized top-level
// window; with none, the app is deactivated only if the leaving window was active.
void WindowSystem::State::PickNewActive(HWND leaving) {
  HWND next;
  const Window* l = Find(leaving);
  auto usable = [&](HWND t) {
    const Window* w = Live(t);
    return t != leaving && w && (w->Style & WS_VISIBLE) && !(w->Style & (WS_DISABLED | WS_MINIMIZE));
  };
  if (l && usable(l->Owner))
    next = l->Owner;
  if (!next)
    for (HWND t : Get(desktop).Children)
      if (usable(t)) {
        next = t;
        break;
      }
  if (next)
    SetActive(next, WA_ACTIVE, false);
  else if (active == leaving)
    Deactivate(HWND());
}

// A null window clears focus and returns the old one; a disabled window yields null without an
// error code.
HWND SetFocus(HWND hwnd) {
  auto* s = CurrentState();
  if (!s)
    return HWND();
  const HWND old = s->focus;
  if (!hwnd) {
    s->FocusWindow(HWND());
    return old;
  }
  if (!s->Live(hwnd) || hwnd == s->desktop)
    return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  if (!s->Enabled(hwnd))
    return HWND();
  // The window's root is activated first, and a refused activation leaves focus unchanged.
  const HWND root = s->Root(hwnd);
  if (root != s->active || !s->appActive) {
    if (!s->SetActive(root, WA_ACTIVE, false))
      return HWND();
  }
  if (!s->Live(hwnd))
    return HWND();
  s->FocusWindow(hwnd);
  // Returns the previous focus only when focus really ended on hwnd.
  return s->focus == hwnd ? old : HWND();
}

HWND GetFocus() {
  auto* s = CurrentState();
  return s && s->Live(s->focus) ? s->focus : HWND();
}

HWND SetActiveWindow(HWND hwnd) {
  auto* s = CurrentState();
  if (!s)
    return HWND();
  if (!s->Live(hwnd))
    return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  const HWND old = s->active;
  // Returns the previous active window only when activation succeeded.
  return s->SetActive(hwnd, WA_ACTIVE, false) ? old : HWND();
}

HWND GetActiveWindow() {
  auto* s = CurrentState();
  return s && s->Live(s->active) ? s->active : HWND();
}

bool SetForegroundWindow(HWND hwnd) {
  auto* s = CurrentState();
  if (!s || !s->Live(hwnd))
    return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
  return s->SetActive(hwnd, WA_ACTIVE, false);
}

// Unlike GetActiveWindow, reports null while the app is inactive.
HWND GetForegroundWindow() {
  auto* s = CurrentState();
  return s && s->appActive && s->Live(s->active) ? s->active : HWND();
}
