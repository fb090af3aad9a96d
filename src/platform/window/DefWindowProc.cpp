/*
 * Supplies default message handling for the window system. DefWindowProc looks up the live window
 * in the current state, holds a WindowPin for it, and answers each message from the window's
 * fields or by sending further messages. WM_SYSCOMMAND fans out to showing, closing, the move/size
 * loop and scroll bars; non-client presses are turned into system commands or caption-button
 * tracking. The tracking helpers hold the capture and run nested message loops that dispatch
 * everything they do not use. Sent messages can destroy the window, so the code looks it up again
 * with Live after sends. The second part flashes captions and animates showing and hiding through
 * the window system's clock.
 */
#include <algorithm>
#include <cstring>

#include "platform/controls/ScrollBar.h"
#include "platform/window/PaintInternal.h"
#include "platform/window/WindowState.h"

namespace {
// Coordinates are truncated to 16 bits, and GET_X_LPARAM and GET_Y_LPARAM read them back signed,
// so -5 survives as 0xFFFB. Values outside the 16-bit range do not survive.
LPARAM PackPoint(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }
POINT UnpackPoint(LPARAM l) { return {GET_X_LPARAM(l), GET_Y_LPARAM(l)}; }

// Cuts UTF-8 text to at most `limit` bytes without splitting a character.
std::size_t Utf8Prefix(const std::string& text, std::size_t limit) {
  // The byte just past the cut is examined: if it is a continuation byte, the cut would split a
  // character, so it moves back. For "aé" (61 C3 A9) with limit 2, text[2] is A9, so 1 is
  // returned.
  if (text.size() <= limit)
    return text.size();
  std::size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
    --n;
  return n;
}

// The result is the client rectangle in the same coordinates as windowRect. Only non-child windows
// with a menu reserve a menu bar. Its height comes from the extension when one is set, which is
// given the window width, or else from the system metric.
RECT ClientFor(WindowSystem::State& s, const Window& w, const RECT& windowRect) {
  NonClientInput in;
  in.Style = w.Style;
  in.ExStyle = w.ExStyle;
  in.Size = {RectWidth(windowRect), RectHeight(windowRect)};
  in.HasMenu = static_cast<bool>(w.Menu) && !(w.Style & WS_CHILD);
  if (in.HasMenu)
    in.MenuHeight =
        s.extensions.MenuBarHeight ? s.extensions.MenuBarHeight(w.Handle, in.Size.cx) : GetSystemMetrics(SM_CYMENU);
  const NonClientLayout l = ComputeNonClientLayout(in);
  return {windowRect.left + l.Client.left, windowRect.top + l.Client.top, windowRect.left + l.Client.right,
          windowRect.top + l.Client.bottom};
}

LPCSTR CursorForHit(LRESULT hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT:
      return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
      return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
    case HTGROWBOX:
      return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return IDC_SIZENESW;
    default:
      return IDC_ARROW;
  }
}

// A nested loop that runs while `h` holds the capture: `take` sees every
// message first and answers whether it used it; everything else (timers,
// painting, other windows) is dispatched as usual.
template <class Take>
void CaptureLoop(WindowSystem::State& s, HWND h, const bool& finished, Take take) {
  // The loop ends when take sets finished, when the window dies, or when the capture moves
  // elsewhere.
  MSG m;
  while (!finished && s.Live(h) && s.capture == h) {
    const int got = GetMessage(&m, HWND(), 0, 0);
    // WM_QUIT is posted again so the outer message loop also sees it and ends.
    if (got == 0) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (got < 0)
      break;
    if (take(m))
      continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

// Follows the mouse while a caption button is held, as the platform does,
// and sends the button's command only when it is released over it.
void TrackCaptionButton(WindowSystem::State& s, HWND h, LRESULT hit, LPARAM lParam) {
  // A minimize or maximize press does nothing when the style lacks that box.
  const DWORD style = s.Get(h).Style;
  if ((hit == HTMINBUTTON && !(style & WS_MINIMIZEBOX)) || (hit == HTMAXBUTTON && !(style & WS_MAXIMIZEBOX)))
    return;
  SetCapture(h);
  bool released = false;
  bool over = true;
  // The button looks pressed while the mouse is held over it.
  auto show = [&](bool pressed) {
    if (Window* w = s.Live(h)) {
      const int state = pressed ? static_cast<int>(hit) : 0;
      if (w->PressedButton != state) {
        w->PressedButton = state;
        PaintRedrawCaption(s, h, true);
      }
    }
  };
  show(true);
  CaptureLoop(s, h, released, [&](const MSG& m) {
    if (m.hwnd != h || (m.message != WM_LBUTTONUP && m.message != WM_MOUSEMOVE))
      return false;
    // The hit test runs on every move, so leaving the button unpresses it and coming back presses
    // it again.
    over = s.Send(h, WM_NCHITTEST, 0, PackPoint(m.pt)) == hit;
    released = m.message == WM_LBUTTONUP;
    // The last pointer position is kept so that WM_SYSCOMMAND carries the release point.
    lParam = PackPoint(m.pt);
    show(over && !released);
    return true;
  });
  show(false);
  // The capture is released only if it is still this window's; something else may have taken it
  // during the loop.
  if (s.capture == h)
    ReleaseCapture();
  if (!released || !over || !s.Live(h))
    return;
  // SC_CLOSE is the default, which covers HTCLOSE.
  WPARAM command = SC_CLOSE;
  if (hit == HTMINBUTTON)
    command = SC_MINIMIZE;
  if (hit == HTMAXBUTTON)
    command = IsZoomed(h) ? SC_RESTORE : SC_MAXIMIZE;
  if (hit == HTHELP)
    command = SC_CONTEXTHELP;
  s.Send(h, WM_SYSCOMMAND, command, lParam);
}

// Moves or sizes a window with the mouse until the button is released (Esc
// puts it back). `edge` is the sizing edge, 0 for a move.
void MoveSizeLoop(WindowSystem::State& s, HWND h, bool sizing, WPARAM edge, POINT start) {
  // A maximized window is not moved or sized.
  Window* w = s.Live(h);
  if (!w || (w->Style & WS_MAXIMIZE))
    return;
  RECT startRect = w->Rect;
  // The CBT hook can veto the whole operation by returning nonzero; it is given the starting
  // rectangle.
  if (s.CallHooks(HCBT_MOVESIZE, static_cast<WPARAM>(h.Bits()), reinterpret_cast<LPARAM>(&startRect)) != 0)
    return;
  // SC_SIZE without an edge, as from the keyboard, sizes from the bottom-right corner.
  if (sizing && edge == 0)
    edge = WMSZ_BOTTOMRIGHT;
  // QueryMinMax sends messages, so the window may be gone afterwards.
  const MINMAXINFO mmi = QueryMinMax(s, h);
  if (!s.Live(h))
    return;
  // If the left button is down at the start, its release ends the loop. A keyboard-started loop
  // ends on the next click instead.
  const bool mouseDriven = (s.asyncKeys[VK_LBUTTON] & 0x80) != 0;
  // w->Rect is relative to the parent's client area. Adding the parent origin puts it in the same
  // space as the message points; SetWindowPos later subtracts it again.
  const POINT parentOrigin = s.ClientOrigin(s.Get(h).Parent);
  SetCapture(h);
  s.Send(h, WM_ENTERSIZEMOVE, 0, 0);
  bool done = false;
  // Each position is recomputed from the start rectangle and the total pointer offset, so steps
  // never accumulate. Dragged edges move while the opposite ones stay, with widths and heights
  // clamped to the track sizes. Example: width 200, left edge, dx = 150 and minimum 100 give
  // clampW(50) = 100, so left = right - 100.
  auto place = [&](POINT p, bool commit) {
    const int dx = p.x - start.x;
    const int dy = p.y - start.y;
    RECT r{startRect.left + parentOrigin.x, startRect.top + parentOrigin.y, startRect.right + parentOrigin.x,
           startRect.bottom + parentOrigin.y};
    if (!sizing) {
      r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    } else {
      const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
      const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
      const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
      const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
      auto clampW = [&](int width) { return std::clamp(width, int(mmi.ptMinTrackSize.x), int(mmi.ptMaxTrackSize.x)); };
      auto clampH = [&](int height) {
        return std::clamp(height, int(mmi.ptMinTrackSize.y), int(mmi.ptMaxTrackSize.y));
      };
      if (left)
        r.left = r.right - clampW(RectWidth(r) - dx);
      if (right)
        r.right = r.left + clampW(RectWidth(r) + dx);
      if (top)
        r.top = r.bottom - clampH(RectHeight(r) - dy);
      if (bottom)
        r.bottom = r.top + clampH(RectHeight(r) + dy);
    }
    if (!commit)
      return;
    // WM_SIZING or WM_MOVING lets the window adjust r before it is applied.
    s.Send(h, sizing ? WM_SIZING : WM_MOVING, sizing ? edge : 0, reinterpret_cast<LPARAM>(&r));
    if (!s.Live(h))
      return;
    SetWindowPos(h, HWND(), r.left - parentOrigin.x, r.top - parentOrigin.y, RectWidth(r), RectHeight(r),
                 SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0u : SWP_NOSIZE));
  };
  CaptureLoop(s, h, done, [&](const MSG& m) {
    // Pointer messages that reach a child still count as this window's.
    const bool mine = m.hwnd == h || IsChild(h, m.hwnd);
    if (mine && m.message == WM_MOUSEMOVE) {
      place(m.pt, true);
      return true;
    }
    if (mine && ((mouseDriven && m.message == WM_LBUTTONUP) || (!mouseDriven && m.message == WM_LBUTTONDOWN))) {
      done = true;
      return true;
    }
    // Keys from any window end the loop. Escape puts back the start rectangle, which is already in
    // parent coordinates; Return keeps the current place.
    if (m.message == WM_KEYDOWN && (m.wParam == VK_ESCAPE || m.wParam == VK_RETURN)) {
      if (m.wParam == VK_ESCAPE && s.Live(h))
        SetWindowPos(h, HWND(), startRect.left, startRect.top, RectWidth(startRect), RectHeight(startRect),
                     SWP_NOZORDER | SWP_NOACTIVATE);
      done = true;
      return true;
    }
    return false;
  });
  if (s.capture == h)
    ReleaseCapture();
  if (s.Live(h))
    s.Send(h, WM_EXITSIZEMOVE, 0, 0);
}

LRESULT SysCommand(WindowSystem::State& s, HWND h, WPARAM wParam, LPARAM lParam) {
  // A CBT hook returning nonzero cancels the command.
  if (s.CallHooks(HCBT_SYSCOMMAND, wParam, lParam) != 0)
    return 0;
  if (!s.Live(h))
    return 0;
  // The low four bits carry extra data: the hit code or sizing edge from a mouse start. Masking
  // them off leaves the command itself.
  switch (wParam & 0xFFF0) {
    case SC_MINIMIZE:
      ShowWindow(h, SW_MINIMIZE);
      return 0;
    case SC_MAXIMIZE:
      ShowWindow(h, SW_MAXIMIZE);
      return 0;
    case SC_RESTORE:
      ShowWindow(h, SW_RESTORE);
      return 0;
    case SC_CLOSE:
      // Classes with CS_NOCLOSE ignore SC_CLOSE.
      if (!(s.Get(h).Class->Style & CS_NOCLOSE))
        s.Send(h, WM_CLOSE, 0, 0);
      return 0;
    case SC_MOVE:
    case SC_SIZE: {
      // Nonzero low bits mean the command came from a mouse press, so lParam holds the press
      // point. Otherwise the current cursor position is the start. For SC_SIZE the low bits are
      // the WMSZ edge.
      const bool mouse = (wParam & 0x0F) != 0;
      POINT start = s.cursorPos;
      if (mouse && lParam)
        start = UnpackPoint(lParam);
      MoveSizeLoop(s, h, (wParam & 0xFFF0) == SC_SIZE, (wParam & 0xFFF0) == SC_SIZE ? (wParam & 0x0F) : 0, start);
      return 0;
    }
    case SC_VSCROLL:
    case SC_HSCROLL:
      TrackStandardScrollBar(h, (wParam & 0xFFF0) == SC_VSCROLL, lParam ? UnpackPoint(lParam) : s.cursorPos);
      return 0;
    default:
      // Menus and context help answer these.
      if (s.extensions.SysCommand)
        return s.extensions.SysCommand(h, wParam, lParam);
      return 0;
  }
}

LRESULT NonClientButtonDown(WindowSystem::State& s, HWND h, WPARAM hit, LPARAM lParam) {
  switch (static_cast<LRESULT>(hit)) {
    case HTCAPTION:
      return s.Send(h, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
      // This relies on HTLEFT to HTBOTTOMRIGHT running in the same order as WMSZ_LEFT to
      // WMSZ_BOTTOMRIGHT. For example, HTTOPLEFT becomes WMSZ_TOPLEFT.
      return s.Send(h, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + WMSZ_LEFT), lParam);
    case HTGROWBOX:
      return s.Send(h, WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, lParam);
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
    case HTHELP:
      TrackCaptionButton(s, h, static_cast<LRESULT>(hit), lParam);
      return 0;
    case HTSYSMENU:
      // Menu commands are not handled in SysCommand's switch; they reach the SysCommand extension
      // when one is set.
      return s.Send(h, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, lParam);
    case HTMENU:
      return s.Send(h, WM_SYSCOMMAND, SC_MOUSEMENU + HTMENU, lParam);
    case HTHSCROLL:
      return s.Send(h, WM_SYSCOMMAND, SC_HSCROLL + HTHSCROLL, lParam);
    case HTVSCROLL:
      return s.Send(h, WM_SYSCOMMAND, SC_VSCROLL + HTVSCROLL, lParam);
    default:
      return 0;
  }
}
}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* sp = CurrentState();
  // With no current state or no live window, every message answers 0.
  if (!sp)
    return 0;
  auto& s = *sp;
  Window* w = s.Live(hwnd);
  if (!w)
    return 0;
  WindowPin pin(s, hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // A resource-number name is not copied as text. Returning 1 lets creation go on.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
        w->Text = cs->lpszName;
      return 1;
    }
    case WM_NCCALCSIZE: {
      // A nonzero wParam means an NCCALCSIZE_PARAMS whose first rectangle is replaced. Otherwise
      // lParam is a bare RECT.
      RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      if (r)
        *r = ClientFor(s, *w, *r);
      return 0;
    }
    case WM_NCHITTEST: {
      // The screen point is made relative to the window's top-left before hit testing the layout.
      const RECT r = s.ScreenRect(hwnd);
      const POINT p = UnpackPoint(lParam);
      return NonClientHitTest(s.Layout(*w), {p.x - r.left, p.y - r.top});
    }
    case WM_SETTEXT:
      w->Text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      PaintRedrawCaption(s, hwnd, true);
      return 1;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0)
        return 0;
      // wParam is the buffer size including the terminator. With size 3 and text "aé" (3 bytes),
      // the limit of 2 would split é, so only "a" is copied and 1 is returned.
      const std::size_t n = Utf8Prefix(w->Text, static_cast<std::size_t>(wParam) - 1);
      std::memcpy(buffer, w->Text.data(), n);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      // The length is counted in bytes, not characters.
      return static_cast<LRESULT>(w->Text.size());
    case WM_SETICON: {
      // Any wParam other than ICON_BIG sets the small icon. The old handle is returned, and only
      // windows that are not children tell the backend.
      HICON& slot = wParam == ICON_BIG ? w->BigIcon : w->SmallIcon;
      const HICON previous = slot;
      slot = HICON::FromBits(static_cast<std::uintptr_t>(lParam));
      PaintRedrawCaption(s, hwnd, true);
      if (!(w->Style & WS_CHILD))
        s.backend.WindowIconChanged(hwnd);
      return static_cast<LRESULT>(previous.Bits());
    }
    case WM_GETICON: {
      // ICON_SMALL2 falls back to the big icon when no small one is set.
      const HICON icon = wParam == ICON_BIG                       ? w->BigIcon
                         : wParam == ICON_SMALL2 && !w->SmallIcon ? w->BigIcon
                                                                  : w->SmallIcon;
      return static_cast<LRESULT>(icon.Bits());
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      return SysCommand(s, hwnd, wParam, lParam);
    case WM_SETREDRAW:
    case WM_NCACTIVATE:
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_PRINT:
    case WM_PRINTCLIENT:
      return DefPaintMessage(s, hwnd, msg, wParam, lParam);
    case WM_ACTIVATE:
      // Focus is taken only on activation while not minimized; the high word is the minimized
      // flag.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
        SetFocus(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      // A child asks its parent first, and any nonzero answer from the parent wins.
      if ((w->Style & WS_CHILD) && s.Live(w->Parent)) {
        const LRESULT parent = s.Send(w->Parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (parent)
          return parent;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR: {
      if ((w->Style & WS_CHILD) && s.Live(w->Parent) && s.Send(w->Parent, WM_SETCURSOR, wParam, lParam))
        return 1;
      // The low word is sign-extended, so negative hit codes such as HTERROR keep their sign.
      const auto hit = static_cast<LRESULT>(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))));
      if (hit == HTERROR)
        return 0;
      // In the client area, only a class cursor is set. Without one, 0 is returned and the cursor
      // is left unchanged.
      if (hit == HTCLIENT) {
        if (s.Live(hwnd) && s.Get(hwnd).Class->Cursor) {
          SetCursor(s.Get(hwnd).Class->Cursor);
          return 1;
        }
        return 0;
      }
      SetCursor(LoadCursor(nullptr, CursorForHit(hit)));
      return 1;
    }
    case WM_WINDOWPOSCHANGING: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      // Only resizable or captioned top-level windows in the normal state are clamped to their
      // track sizes. The std::max keeps clamp's upper bound from dropping below its lower: min 300
      // and max 200 clamp to exactly 300.
      if (wp && !(wp->flags & SWP_NOSIZE) && s.IsTopLevel(*w) && (w->Style & (WS_THICKFRAME | WS_CAPTION)) &&
          !(w->Style & (WS_MINIMIZE | WS_MAXIMIZE))) {
        const MINMAXINFO mmi = QueryMinMax(s, hwnd);
        wp->cx = std::clamp(wp->cx, int(mmi.ptMinTrackSize.x),
                            std::max(int(mmi.ptMinTrackSize.x), int(mmi.ptMaxTrackSize.x)));
        wp->cy = std::clamp(wp->cy, int(mmi.ptMinTrackSize.y),
                            std::max(int(mmi.ptMinTrackSize.y), int(mmi.ptMaxTrackSize.y)));
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!wp)
        return 0;
      // SWP_FRAMECHANGED can move the client area, so it sends both notices even without a move or
      // size. WM_MOVE carries the client's top-left: the window position plus the client offset.
      const bool frame = wp->flags & SWP_FRAMECHANGED;
      if (!(wp->flags & SWP_NOMOVE) || frame) {
        const RECT r = w->Rect;
        const RECT c = w->Client;
        s.Send(hwnd, WM_MOVE, 0, PackPoint({r.left + c.left, r.top + c.top}));
      }
      if (!s.Live(hwnd))
        return 0;
      // The window is looked up again after the send rather than reusing the earlier pointer.
      w = s.Live(hwnd);
      if (!(wp->flags & SWP_NOSIZE) || frame) {
        const WPARAM kind = (w->Style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                            : (w->Style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                       : SIZE_RESTORED;
        s.Send(hwnd, WM_SIZE, kind, PackPoint({RectWidth(w->Client), RectHeight(w->Client)}));
      }
      return 0;
    }
    case WM_CANCELMODE:
      if (s.capture == hwnd)
        ReleaseCapture();
      return 0;
    case WM_MOUSEWHEEL:
      // The wheel bubbles up through parents until a window answers.
      if ((w->Style & WS_CHILD) && s.Live(w->Parent))
        return s.Send(w->Parent, msg, wParam, lParam);
      return 0;
    case WM_NCLBUTTONDOWN:
      return NonClientButtonDown(s, hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      // A double click on the caption toggles between maximized and restored; a minimized window
      // restores.
      if (wParam == static_cast<WPARAM>(HTCAPTION) && (w->Style & WS_MAXIMIZEBOX))
        return s.Send(hwnd, WM_SYSCOMMAND, (w->Style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      if (wParam == static_cast<WPARAM>(HTSYSMENU))
        return s.Send(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
      // A quick second click on a scroll bar is another press.
      if (wParam == static_cast<WPARAM>(HTVSCROLL) || wParam == static_cast<WPARAM>(HTHSCROLL))
        return s.Send(hwnd, WM_SYSCOMMAND,
                      (wParam == static_cast<WPARAM>(HTVSCROLL) ? SC_VSCROLL : SC_HSCROLL) + wParam, lParam);
      return 0;
    case WM_SYSKEYDOWN:
      // Bit 29 means Alt is held and bit 30 means the key was already down, so only a fresh Alt+F4
      // closes. The close goes to the root window.
      if (wParam == VK_F4 && (lParam & (LPARAM{1} << 29)) && !(lParam & (LPARAM{1} << 30)))
        return s.Send(s.Root(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSKEYUP:
      // menuKeyAlone is cleared so one lone Alt or F10 press opens the menu only once.
      if ((wParam == VK_MENU || wParam == VK_F10) && s.menuKeyAlone) {
        s.menuKeyAlone = false;
        return s.Send(s.Root(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      // Alt plus a character asks the root window's menu to find that character.
      return s.Send(s.Root(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
    default:
      return 0;
  }
}

// --- Attention and animation -------------------------------------------------

namespace {

// What the user sees of a window asking for attention. A hidden window (the
// application's own window, which owns the forms and stands for the program)
// has nothing on the screen; the first-made shown window it owns that has a
// taskbar button stands in for it. Tool windows have no button to flash.
HWND FlashTarget(WindowSystem::State& s, HWND hwnd) {
  const Window& w = s.Get(hwnd);
  if (w.Style & WS_VISIBLE)
    return hwnd;
  const Window* standIn = nullptr;
  for (const auto& slot : s.slots) {
    const Window* o = slot.window.get();
    // Serial picks the earliest-made candidate, so the choice does not depend on slot order.
    if (o && !o->Destroying && o->Owner == hwnd && (o->Style & WS_VISIBLE) && !(o->Style & WS_CHILD) &&
        !(o->ExStyle & WS_EX_TOOLWINDOW) && (!standIn || o->Serial < standIn->Serial))
      standIn = o;
  }
  return standIn ? standIn->Handle : hwnd;
}

}  // namespace

bool FlashWindow(HWND hwnd, bool invert) {
  auto* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w) {
    SetError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  // The caption is drawn active when exactly one of CaptionActive and FlashOn is set, and the
  // drawn state before the call is what is returned. For example, an active caption with flash on
  // reads false.
  const bool wasDrawnActive = w->CaptionActive != w->FlashOn;
  // Passing invert false always ends the flash, while the counter still goes up.
  w->FlashOn = invert ? !w->FlashOn : false;
  ++w->Flashes;
  s->backend.WindowFlashed(FlashTarget(*s, hwnd), invert);
  return wasDrawnActive;
}

bool AnimateWindow(HWND hwnd, DWORD timeMs, DWORD flags) {
  auto* s = CurrentState();
  Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w) {
    SetError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  const bool hide = flags & AW_HIDE;
  const bool visible = w->Style & WS_VISIBLE;
  // AW_HIDE must match the window's visibility: show only hidden windows, hide only shown ones.
  // Blending cannot be combined with centring.
  if (hide != visible || ((flags & AW_BLEND) && (flags & AW_CENTER))) {
    SetError(ERROR_INVALID_PARAMETER);
    return false;
  }
  WindowPin pin(*s, hwnd);
  const int showCmd = (flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNA;
  if (!(flags & AW_BLEND)) {
    // Slides and rolls are shown or hidden at once: nothing here draws them.
    ShowWindow(hwnd, hide ? SW_HIDE : showCmd);
    return true;
  }
  // Blend: the opacity steps every 10 ms of the clock; the call returns once
  // the animation is over, as the platform's does.
  const std::uint64_t start = s->clock.NowMs();
  // There is one step per 10 ms, at least one. For 200 ms this gives 20 steps with deadlines start
  // + 10·i, and opacity 255·i/20 climbs 12, 25, and so on up to 255.
  const DWORD steps = std::max<DWORD>(1, timeMs / 10);
  auto setOpacity = [&](BYTE alpha) {
    if (Window* live = s->Live(hwnd)) {
      live->Opacity = alpha;
      s->backend.WindowOpacity(hwnd, alpha);
    }
  };
  if (!hide) {
    // A showing window starts fully transparent, so it does not flash at full opacity before the
    // first step.
    setOpacity(0);
    ShowWindow(hwnd, showCmd);
  }
  // The steps stop early if the window is gone.
  for (DWORD i = 1; i <= steps && s->Live(hwnd); ++i) {
    s->clock.WaitUntil(start + static_cast<std::uint64_t>(timeMs) * i / steps);
    // Hiding counts down, so the last step sets opacity 0.
    const DWORD shown = hide ? steps - i : i;
    setOpacity(static_cast<BYTE>(255u * shown / steps));
  }
  if (hide && s->Live(hwnd)) {
    ShowWindow(hwnd, SW_HIDE);
    // Fully opaque again for the next showing; it is hidden now.
    if (Window* live = s->Live(hwnd))
      live->Opacity = 255;
  }
  return true;
}
