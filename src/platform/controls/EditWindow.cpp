/*
 * Each edit owns an EditState made on WM_CREATE, kept in window-data slot 0 and deleted on
 * WM_NCDESTROY; other messages are forwarded to EditController or answered from EditModel and
 * EditLayout. Painting fills with the parent's WM_CTLCOLOR brush, blends each shaped line's text
 * mask into the DC's surface, overlays the selection in highlight colours and draws a caret whose
 * blink a timer drives. Clipboard reads and writes go through the current WindowSystem's backend.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/SysColors.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/Controls.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/RectMath.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/edit/EditController.h"
#include "platform/controls/edit/EditLayout.h"
#include "platform/controls/edit/EditModel.h"
#include "platform/gdi/Gdi.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuLoop.h"
#include "platform/text/DcText.h"
#include "platform/text/TextMask.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowBackend.h"
#include "platform/window/WindowSystem.h"

// The "Edit" window procedure: a thin layer that turns messages into calls
// on EditController and paints what EditLayout shows. After every message
// that may have changed something, the collected notifications go to the
// parent, the vertical scroll bar is brought in step and the window is
// invalidated.

namespace {
// Timer ID for the caret blink, checked in WM_TIMER so other timers go to the default procedure.
constexpr std::uintptr_t CaretTimerId = 0xFFF6;
constexpr UINT CaretBlinkMs = 530;

// Members are built in declaration order, so Model exists before Layout and Controller are given
// it, and Layout before Controller.
struct EditState {
  EditState(DWORD style, const FontRequest& font) : Layout(Model, font), Controller(Model, Layout, style) {}
  EditModel Model;
  EditLayout Layout;
  EditController Controller;
  HFONT Font;
  int LeftMargin = 2;
  int RightMargin = 2;
  bool Focused = false;
  bool CaretOn = false;
  // The last numbers sent to each bar, so SetBar skips calls that would change nothing; every
  // field starts at -1.
  EditLayout::ScrollNumbers LastScroll{-1, -1, -1, -1};
  EditLayout::ScrollNumbers LastHScroll{-1, -1, -1, -1};
};

// Slot 0 holds the owned EditState pointer; it is null before WM_CREATE and after WM_NCDESTROY.
EditState* StateOf(HWND h) { return reinterpret_cast<EditState*>(GetWindowLongPtr(h, 0)); }

// Multi-line edits leave one pixel above and below the text; single-line edits leave none.
int TopMargin(HWND h) { return (GetWindowLongPtr(h, GWL_STYLE) & ES_MULTILINE) ? 1 : 0; }

// Falls back to a default FontRequest when the font is null or GetObject fails.
FontRequest FontRequestOf(HFONT font) {
  LOGFONT lf;
  if (font && GetObject(font, lf))
    return FontRequestFromLogFont(lf);
  return FontRequest{};
}

// The view is the client area less the side margins and the top and bottom margin, never negative:
// a 100 by 20 multi-line client with margins 2 and 2 gives 96 by 18.
void Resize(HWND h, EditState& e) {
  RECT rc;
  GetClientRect(h, &rc);
  e.Layout.SetViewSize(std::max(0, RectWidth(rc) - e.LeftMargin - e.RightMargin),
                       std::max(0, RectHeight(rc) - 2 * TopMargin(h)));
}

// Encodes a code point as UTF-8: U+00E9 gives C3 A9. Surrogate halves and values from 0x110000 up
// give an empty string, which WM_CHAR ignores.
std::string Utf8Of(UINT codePoint) {
  std::string out;
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    if (codePoint >= 0xD800 && codePoint < 0xE000)
      return {};
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x110000) {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return out;
}

// Bytes of `text` that fit `limit` without cutting a character.
std::size_t Utf8Fit(const std::string& text, std::size_t limit) {
  // Steps back from `limit` over continuation bytes so the cut falls before a lead byte: for bytes
  // 61 C3 A9 and limit 2, text[2] is A9, so n drops to 1.
  if (text.size() <= limit)
    return text.size();
  std::size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
    --n;
  return n;
}

// Sends what the last step caused and brings the scroll bar and the screen
// up to date.
void SetBar(HWND h, int bar, const EditLayout::ScrollNumbers& n, EditLayout::ScrollNumbers& last) {
  // Skips SetScrollInfo when all four numbers equal the ones last sent.
  if (n.Min == last.Min && n.Max == last.Max && n.Page == last.Page && n.Pos == last.Pos)
    return;
  last = n;
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = n.Min;
  si.nMax = n.Max;
  si.nPage = static_cast<UINT>(n.Page);
  si.nPos = n.Pos;
  SetScrollInfo(h, bar, &si, true);
}

// Notifications go out one at a time and the window is checked after each, since the parent may
// destroy it; once it is gone nothing else is touched. WM_SETFONT and EM_GETLINECOUNT pass repaint
// false.
void After(HWND h, EditState& e, bool repaint = true) {
  const HWND parent = GetParent(h);
  const int id = GetDlgCtrlID(h);
  for (UINT code : e.Controller.TakeNotifications()) {
    if (parent)
      SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                  static_cast<LPARAM>(h.Bits()));
    if (!IsWindow(h))
      return;
  }
  const LONG_PTR style = GetWindowLongPtr(h, GWL_STYLE);
  if (style & WS_VSCROLL)
    SetBar(h, SB_VERT, e.Layout.VerticalScroll(), e.LastScroll);
  // The horizontal bar is kept in step only when lines are not wrapped.
  if ((style & WS_HSCROLL) && !e.Layout.Wrap())
    SetBar(h, SB_HORZ, e.Layout.HorizontalScroll(), e.LastHScroll);
  if (repaint) {
    e.CaretOn = e.Focused;
    if (e.Focused)
      SetTimer(h, CaretTimerId, CaretBlinkMs, nullptr);  // a caret that just moved shows at once
    InvalidateRect(h, nullptr, false);
  }
}

// Grey text only when disabled; disabled or read-only edits get a face-coloured background and ask
// the parent with WM_CTLCOLORSTATIC instead of WM_CTLCOLOREDIT.
void Paint(HWND h, EditState& e) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE));
  const bool disabled = !IsWindowEnabled(h);
  const bool grey = disabled || (style & ES_READONLY);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(grey ? COLOR_3DFACE : COLOR_WINDOW));
  HBRUSH brush;
  if (HWND parent = GetParent(h))
    brush = HBRUSH::FromBits(
        static_cast<std::uintptr_t>(SendMessage(parent, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                static_cast<WPARAM>(dc.Bits()), static_cast<LPARAM>(h.Bits()))));
  if (!brush)
    brush = GetSysColorBrush(grey ? COLOR_3DFACE : COLOR_WINDOW);
  RECT rc;
  GetClientRect(h, &rc);
  FillRect(dc, &rc, brush);
  // Read back after the parent's answer, so a colour the parent set is the one used for text and
  // caret.
  const COLORREF textColor = GetTextColor(dc);

  TextTarget target;
  FontRequest font;
  // Text is blended straight into the DC's surface; without a surface only the background is
  // filled.
  if (GetDcTextTarget(dc, target, font) && target.Surface) {
    const int top = TopMargin(h);
    const int left = e.LeftMargin - e.Layout.XOffset();
    const RECT view{e.LeftMargin, top, rc.right - e.RightMargin, rc.bottom - top};
    // Moves a client rectangle into surface coordinates and intersects it with each piece of the
    // DC's clip, dropping empty pieces.
    auto clipTo = [&](const RECT& logical) {
      std::vector<RECT> out;
      RECT r = logical;
      r = rectmath::Offset(r, target.Origin.x, target.Origin.y);
      for (const RECT& c : target.Clip) {
        const RECT i = rectmath::Intersect(c, r);
        if (!IsRectEmpty(i))
          out.push_back(i);
      }
      return out;
    };
    const std::vector<RECT> viewClip = clipTo(view);
    const bool showSelection = e.Model.HasSelection() && (e.Focused || (style & ES_NOHIDESEL));
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    for (const EditLayout::VisibleLine& line : e.Layout.VisibleLines()) {
      // Lines with no shaped text are skipped.
      if (!line.Shaped)
        continue;
      const int y = top + line.Y;
      const TextMask& mask = line.Shaped->LineMask(line.Ref.Line);
      BlendTextMask(*target.Surface, mask, target.Origin.x + left, target.Origin.y + y, textColor, viewClip);
      if (!showSelection)
        continue;
      // The part of the selection inside this line, in model positions.
      const int from = std::max(e.Model.SelStart(), line.Start);
      const int to = std::min(e.Model.SelEnd(), line.End);
      // A selection running on past the line's end shows its break as a
      // little room after the text.
      const bool pastEnd = e.Model.SelEnd() > line.End && e.Model.SelStart() <= line.End;
      // Nothing is highlighted when the selection misses the line, or meets it at one point
      // without running past its end.
      if (from > to || (from == to && !pastEnd))
        continue;
      int x0 = e.Layout.CaretX(from);
      int x1 = e.Layout.CaretX(to);
      // CaretX may put the end left of the start, so the two are put in order.
      if (x0 > x1)
        std::swap(x0, x1);
      if (pastEnd)
        x1 += e.Layout.AveCharWidth() / 2;
      RECT sel{left + x0, y, left + x1, y + e.Layout.LineHeight()};
      sel = rectmath::Intersect(sel, view);
      if (IsRectEmpty(sel))
        continue;
      HBRUSH hb = CreateSolidBrush(highlight);
      FillRect(dc, &sel, hb);
      DeleteObject(hb);
      // The line's mask is blended again inside the highlight, in the highlight text colour, over
      // the first pass.
      BlendTextMask(*target.Surface, mask, target.Origin.x + left, target.Origin.y + y, highlightText, clipTo(sel));
    }
    // The caret is a one-pixel bar a line high, shown only when nothing is selected and clipped to
    // the view.
    if (e.Focused && e.CaretOn && !e.Model.HasSelection()) {
      const POINT c = e.Layout.CaretPoint(e.Model.Caret());
      RECT caret{e.LeftMargin + c.x, top + c.y, e.LeftMargin + c.x + 1, top + c.y + e.Layout.LineHeight()};
      caret = rectmath::Intersect(caret, view);
      HBRUSH cb = CreateSolidBrush(textColor);
      FillRect(dc, &caret, cb);
      DeleteObject(cb);
    }
  }
  EndPaint(h, &ps);
}

// Computes the wanted first visible line from the bar code and scrolls by the difference; codes
// not listed, such as SB_ENDSCROLL, return without any change.
LRESULT VScroll(HWND h, EditState& e, WORD code) {
  const int page = e.Layout.VisibleLineCount();
  int target = e.Layout.FirstVisibleLine();
  switch (code) {
    case SB_LINEUP:
      --target;
      break;
    case SB_LINEDOWN:
      ++target;
      break;
    case SB_PAGEUP:
      target -= page;
      break;
    case SB_PAGEDOWN:
      target += page;
      break;
    case SB_TOP:
      target = 0;
      break;
    case SB_BOTTOM:
      target = e.Layout.LineCount();
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The 32-bit position: the message's word would cut long texts.
      SCROLLINFO si;
      si.fMask = SIF_TRACKPOS;
      // Keeps the current line when the bar's track position cannot be read.
      target = GetScrollInfo(h, SB_VERT, &si) ? si.nTrackPos : target;
      break;
    }
    default:
      return 0;
  }
  if (target != e.Layout.FirstVisibleLine())
    e.Controller.ScrollLines(target - e.Layout.FirstVisibleLine());
  After(h, e);
  return 0;
}

// The horizontal bar moves the view only; the caret stays where it is, as
// with the vertical bar.
LRESULT HScroll(HWND h, EditState& e, WORD code) {
  // A wrapped edit has no horizontal scrolling.
  if (e.Layout.Wrap())
    return 0;
  const EditLayout::ScrollNumbers n = e.Layout.HorizontalScroll();
  // Page is at least 1, so paging always moves.
  const int page = std::max(1, n.Page);
  int x = e.Layout.XOffset();
  switch (code) {
    case SB_LINELEFT:
      x -= e.Layout.AveCharWidth();
      break;
    case SB_LINERIGHT:
      x += e.Layout.AveCharWidth();
      break;
    case SB_PAGELEFT:
      x -= page;
      break;
    case SB_PAGERIGHT:
      x += page;
      break;
    case SB_LEFT:
      x = 0;
      break;
    case SB_RIGHT:
      x = n.Max;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si;
      si.fMask = SIF_TRACKPOS;
      x = GetScrollInfo(h, SB_HORZ, &si) ? si.nTrackPos : x;
      break;
    }
    default:
      return 0;
  }
  // The offset stays within 0 to Max minus Page plus 1: Max 499 and Page 100 allow 0 to 400.
  x = std::clamp(x, 0, std::max(0, n.Max - page + 1));
  if (x != e.Layout.XOffset()) {
    e.Layout.SetXOffset(x);
    After(h, e);
  }
  return 0;
}

// Returns the lines actually moved in the low word, a negative count wrapping as a WORD, with 1 in
// the high word; single-line edits and other codes return 0 with no change.
LRESULT EmScroll(HWND h, EditState& e, WPARAM code) {
  if (!e.Controller.MultiLine())
    return 0;
  const int before = e.Layout.FirstVisibleLine();
  const int page = e.Layout.VisibleLineCount();
  switch (code) {
    case SB_LINEUP:
      e.Controller.ScrollLines(-1);
      break;
    case SB_LINEDOWN:
      e.Controller.ScrollLines(1);
      break;
    case SB_PAGEUP:
      e.Controller.ScrollLines(-page);
      break;
    case SB_PAGEDOWN:
      e.Controller.ScrollLines(page);
      break;
    default:
      return 0;
  }
  const int moved = e.Layout.FirstVisibleLine() - before;
  After(h, e);
  return MAKELONG(static_cast<WORD>(moved), 1);
}

// GetKeyState's sign bit is set while the key is down.
bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

// False without a current WindowSystem, or when the clipboard has no text or only an empty one.
bool ClipboardHasText() {
  WindowSystem* ws = WindowSystem::Current();
  const auto text = ws ? ws->Backend().GetClipboardText() : std::nullopt;
  return text && !text->empty();
}

// The edit's own menu: each item is the message it sends to the edit, so a
// program that subclasses the edit sees the same messages as from the keys.
void ShowContextMenu(HWND h, LPARAM at) {
  EditState* e = StateOf(h);
  if (!e)
    return;
  // Taking the focus can run code that destroys the edit, so the window and its state are looked
  // up again.
  if (GetFocus() != h)
    SetFocus(h);
  if (!IsWindow(h) || !(e = StateOf(h)))
    return;
  POINT pt{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  if (pt.x == -1 && pt.y == -1) {
    // From the keyboard: at the caret, inside the window.
    const POINT c = e->Layout.CaretPoint(e->Model.Caret());
    RECT rc;
    GetClientRect(h, &rc);
    // Just below the caret's line, clamped into the client area, then turned into screen
    // coordinates.
    pt = {std::clamp(static_cast<int>(e->LeftMargin + c.x), 0, static_cast<int>(rc.right)),
          std::clamp(static_cast<int>(TopMargin(h) + c.y + e->Layout.LineHeight()), 0, static_cast<int>(rc.bottom))};
    ClientToScreen(h, &pt);
  }
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE));
  const bool writable = !e->Model.ReadOnly() && IsWindowEnabled(h);
  const bool selected = e->Model.HasSelection();
  // Cut and Copy are greyed for password edits.
  const bool hidden = (style & ES_PASSWORD) != 0;
  // Select All is greyed when the text is empty or already wholly selected.
  const bool everything = e->Model.SelStart() == 0 && e->Model.SelEnd() == e->Model.Length();
  auto state = [](bool on) { return on ? MF_ENABLED : MF_GRAYED; };
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING | state(writable && e->Controller.CanUndo()), WM_UNDO, "&Undo");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | state(writable && selected && !hidden), WM_CUT, "Cu&t");
  AppendMenu(menu, MF_STRING | state(selected && !hidden), WM_COPY, "&Copy");
  AppendMenu(menu, MF_STRING | state(writable && ClipboardHasText()), WM_PASTE, "&Paste");
  AppendMenu(menu, MF_STRING | state(writable && selected), WM_CLEAR, "&Delete");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | state(e->Model.Length() > 0 && !everything), EM_SETSEL, "Select &All");
  // With TPM_RETURNCMD the chosen ID is the return value, 0 when the menu is dismissed, so the
  // command is sent only after the menu is destroyed.
  const UINT command = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, pt.x, pt.y, 0, h, nullptr));
  DestroyMenu(menu);
  if (!IsWindow(h) || command == 0)
    return;
  if (command == EM_SETSEL)
    SendMessage(h, EM_SETSEL, 0, -1);
  else
    SendMessage(h, command, 0, 0);
}
bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

void NotifyParent(HWND h, UINT code) {
  if (HWND parent = GetParent(h))
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(h)), static_cast<WORD>(code)),
                static_cast<LPARAM>(h.Bits()));
}
}  // namespace

LRESULT EditWindowProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Letters are typed, not taken as mnemonics, and arrows move the caret;
  // the dialog manager selects the text when it moves the focus here.
  // A multi-line edit with ES_WANTRETURN takes Enter for a line break;
  // without it Enter goes on to the dialog's default button.
  if (msg == WM_GETDLGCODE) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    const auto style = static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE));
    const auto* m = reinterpret_cast<const MSG*>(lParam);
    // Enter is claimed only for a key-down that the dialog passes in lParam, and only with both
    // ES_MULTILINE and ES_WANTRETURN.
    if ((style & ES_MULTILINE) && (style & ES_WANTRETURN) && m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN)
      code |= DLGC_WANTMESSAGE;
    return code;
  }
  EditState* e = StateOf(h);
  if (!e) {
    // Before WM_CREATE there is no state, so every other message goes to the default procedure.
    if (msg != WM_CREATE)
      return DefWindowProc(h, msg, wParam, lParam);
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // The stock GUI font is used until WM_SETFONT gives another.
    HFONT font = HFONT::FromBits(GetStockObject(DEFAULT_GUI_FONT).Bits());
    auto state = std::make_unique<EditState>(static_cast<DWORD>(cs->style), FontRequestOf(font));
    state->Font = font;
    // The controller reaches the clipboard through these two functions, which look up the
    // WindowSystem at call time; without one, reading gives an empty string and writing does
    // nothing.
    state->Controller.SetClipboard({[] {
                                      WindowSystem* ws = WindowSystem::Current();
                                      auto text = ws ? ws->Backend().GetClipboardText() : std::nullopt;
                                      return text.value_or(std::string());
                                    },
                                    [](const std::string& text) {
                                      if (WindowSystem* ws = WindowSystem::Current())
                                        ws->Backend().SetClipboardText(text);
                                    }});
    if (cs->lpszName)
      state->Controller.SetText(cs->lpszName);
    state->Controller.TakeNotifications();  // creation is not a change the parent hears of
    Resize(h, *state);
    // Ownership passes to window slot 0 here; WM_NCDESTROY deletes it.
    SetWindowLongPtr(h, 0, reinterpret_cast<LONG_PTR>(state.release()));
    After(h, *StateOf(h));
    return 0;
  }

  switch (msg) {
    case WM_NCDESTROY: {
      // The slot is cleared before the delete, so anything arriving afterwards finds no state.
      SetWindowLongPtr(h, 0, 0);
      delete e;
      return DefWindowProc(h, msg, wParam, lParam);
    }
    case WM_SIZE:
      Resize(h, *e);
      After(h, *e);
      return 0;
    case WM_SETFONT: {
      e->Font = HFONT::FromBits(static_cast<std::uintptr_t>(wParam));
      if (!e->Font)
        e->Font = HFONT::FromBits(GetStockObject(DEFAULT_GUI_FONT).Bits());
      e->Layout.SetFont(FontRequestOf(e->Font));
      // Repaints only when lParam's low word asks for it; notifications and scroll bars are
      // brought up to date either way.
      After(h, *e, LOWORD(static_cast<std::uintptr_t>(lParam)) != 0);
      return 0;
    }
    case WM_GETFONT:
      return static_cast<LRESULT>(e->Font.Bits());
    case WM_SETTEXT:
      // A null lParam sets empty text; the answer is always 1.
      e->Controller.SetText(lParam ? reinterpret_cast<const char*>(lParam) : "");
      After(h, *e);
      return 1;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0)
        return 0;
      const std::string text = e->Model.Text();
      // wParam counts the terminating zero: a 4-byte buffer with the text abcdé gets abc and the
      // zero, and 3 is returned.
      const std::size_t n = Utf8Fit(text, static_cast<std::size_t>(wParam) - 1);
      std::memcpy(buffer, text.data(), n);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(e->Model.TextBytes());
    case EM_TAKETEXT:
      // The string's contents move into the controller and the caller's string is left empty; a
      // null pointer is ignored, and the answer is 1 either way.
      if (auto* text = reinterpret_cast<std::string*>(lParam)) {
        e->Controller.TakeText(std::move(*text));
        text->clear();
        After(h, *e);
      }
      return 1;
    case EM_GETTEXTINTO:
      if (auto* text = reinterpret_cast<std::string*>(lParam))
        *text = e->Model.Text();
      return 1;
    case WM_PAINT:
      Paint(h, *e);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills the background with the parent's brush
    case WM_SETFOCUS:
      e->Focused = true;
      // After restarts the blink before the parent hears EN_SETFOCUS.
      After(h, *e);
      NotifyParent(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      e->Focused = false;
      e->CaretOn = false;
      KillTimer(h, CaretTimerId);
      // A drag in progress ends when the focus leaves.
      if (e->Controller.Dragging())
        e->Controller.MouseUp();
      InvalidateRect(h, nullptr, false);
      NotifyParent(h, EN_KILLFOCUS);
      return 0;
    case WM_TIMER:
      if (wParam != CaretTimerId)
        return DefWindowProc(h, msg, wParam, lParam);
      // Toggles the caret, but it stays off once the focus is gone.
      e->CaretOn = !e->CaretOn && e->Focused;
      InvalidateRect(h, nullptr, false);
      return 0;
    case WM_ENABLE:
      // Enabling or disabling changes the text and background colours, so the edit repaints.
      InvalidateRect(h, nullptr, false);
      return 0;
    case WM_RBUTTONDOWN:
      // A right press only takes the focus; the menu opens on release.
      if (GetFocus() != h)
        SetFocus(h);
      return 0;
    case WM_RBUTTONUP: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(h, &pt);
      // The screen point is packed as two words, the form WM_CONTEXTMENU carries.
      SendMessage(h, WM_CONTEXTMENU, h.Bits(), MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
      return 0;
    }
    case WM_CONTEXTMENU:
      ShowContextMenu(h, lParam);
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F10 && ShiftDown()) {
        // Shift+F10 and the menu key open the menu at the caret, marked by -1 in lParam.
        SendMessage(h, WM_CONTEXTMENU, h.Bits(), -1);
        return 0;
      }
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_APPS) {
        SendMessage(h, WM_CONTEXTMENU, h.Bits(), -1);
        return 0;
      }
      // Keys the controller does not take go to the default procedure.
      if (!e->Controller.KeyDown(static_cast<UINT>(wParam), ShiftDown(), CtrlDown()))
        return DefWindowProc(h, msg, wParam, lParam);
      After(h, *e);
      return 0;
    case WM_CHAR: {
      // wParam is taken as a code point; values that cannot be encoded are dropped.
      const std::string text = Utf8Of(static_cast<UINT>(wParam));
      if (!text.empty()) {
        e->Controller.Char(text);
        After(h, *e);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != h)
        SetFocus(h);
      // A focus change may destroy the window, so its state is fetched again before capture.
      if (!IsWindow(h) || !(e = StateOf(h)))
        return 0;
      SetCapture(h);
      // Coordinates are made relative to the text area, and a double click is flagged for the
      // controller.
      e->Controller.MouseDown(GET_X_LPARAM(lParam) - e->LeftMargin, GET_Y_LPARAM(lParam) - TopMargin(h),
                              (wParam & MK_SHIFT) != 0, msg == WM_LBUTTONDBLCLK);
      After(h, *e);
      return 0;
    case WM_MOUSEMOVE:
      if (e->Controller.Dragging()) {
        e->Controller.MouseMove(GET_X_LPARAM(lParam) - e->LeftMargin, GET_Y_LPARAM(lParam) - TopMargin(h));
        After(h, *e);
      }
      return 0;
    case WM_LBUTTONUP:
      if (e->Controller.Dragging()) {
        e->Controller.MouseUp();
        After(h, *e);
      }
      // Capture is released even when no drag was running.
      if (GetCapture() == h)
        ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      if (e->Controller.Dragging()) {
        e->Controller.MouseUp();
        After(h, *e);
      }
      return 0;
    case WM_MOUSEWHEEL: {
      if (!e->Controller.MultiLine())
        return DefWindowProc(h, msg, wParam, lParam);
      const int delta = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(wParam)));
      // Three lines per notch: a delta of -120 scrolls down 3 and +120 up 3, while a partial delta
      // of 30 gives 0 and is ignored.
      const int lines = -delta * 3 / WHEEL_DELTA;
      if (lines != 0) {
        e->Controller.ScrollLines(lines);
        After(h, *e);
      }
      return 0;
    }
    case WM_VSCROLL:
      return VScroll(h, *e, LOWORD(static_cast<std::uintptr_t>(wParam)));
    case WM_HSCROLL:
      return HScroll(h, *e, LOWORD(static_cast<std::uintptr_t>(wParam)));
    case WM_CUT:
      e->Controller.Cut();
      After(h, *e);
      return 0;
    case WM_COPY:
      e->Controller.Copy();
      // Copying changes nothing shown, so After is not called.
      return 0;
    case WM_PASTE:
      e->Controller.Paste();
      After(h, *e);
      return 0;
    case WM_CLEAR:
      // Clear empties a selection only when the edit is writable, passing true for the flag
      // EM_REPLACESEL takes from its wParam.
      if (!e->Model.ReadOnly() && e->Model.HasSelection()) {
        e->Controller.ReplaceSel("", true);
        After(h, *e);
      }
      return 0;
    case WM_UNDO:
    case EM_UNDO: {
      const bool done = e->Controller.EmUndo();
      After(h, *e);
      return done ? 1 : 0;
    }

    case EM_GETSEL: {
      const auto [start, end] = e->Controller.GetSel();
      // Either pointer may be null and gets the full positions, while the return packs both
      // clamped to 0xFFFF: a selection from 70000 to 70010 returns 0xFFFFFFFF.
      if (auto* p = reinterpret_cast<DWORD*>(wParam))
        *p = static_cast<DWORD>(start);
      if (auto* p = reinterpret_cast<DWORD*>(lParam))
        *p = static_cast<DWORD>(end);
      return static_cast<LRESULT>(
          MAKELONG(static_cast<WORD>(std::min(start, 0xFFFF)), static_cast<WORD>(std::min(end, 0xFFFF))));
    }
    case EM_SETSEL:
      e->Controller.SetSel(static_cast<int>(wParam), static_cast<int>(lParam));
      After(h, *e);
      return 0;
    case EM_REPLACESEL:
      e->Controller.ReplaceSel(lParam ? reinterpret_cast<const char*>(lParam) : "", wParam != 0);
      After(h, *e);
      return 0;
    case EM_LINESCROLL: {
      const bool ok = e->Controller.LineScroll(static_cast<int>(wParam), static_cast<int>(lParam));
      After(h, *e);
      return ok ? 1 : 0;
    }
    case EM_SCROLL:
      return EmScroll(h, *e, wParam);
    case EM_SCROLLCARET:
      e->Controller.ScrollCaret();
      After(h, *e);
      return 1;
    case EM_GETFIRSTVISIBLELINE:
      return e->Controller.GetFirstVisibleLine();
    case EM_GETLINECOUNT: {
      const int n = e->Controller.GetLineCount();
      After(h, *e, false);  // the count is exact now, and so are the scroll bar's numbers
      return n;
    }
    case EM_LINEINDEX:
      return e->Controller.LineIndex(static_cast<int>(wParam));
    case EM_LINELENGTH:
      return e->Controller.LineLength(static_cast<int>(wParam));
    case EM_LINEFROMCHAR:
      return e->Controller.LineFromChar(static_cast<int>(wParam));
    case EM_GETLINE: {
      // The buffer's first word holds its size in bytes; the line is copied
      // without a terminating zero, as the platform does.
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer)
        return 0;
      WORD size = 0;
      std::memcpy(&size, buffer, sizeof(size));
      const int start = e->Controller.LineIndex(static_cast<int>(wParam));
      // A line index that LineIndex rejects copies nothing.
      if (start < 0)
        return 0;
      const int length = e->Layout.LineLength(e->Layout.LineFromPosition(start));
      const std::string text = e->Model.TextRange(start, start + length);
      // The copy is cut to the buffer size without splitting a character.
      const std::size_t n = Utf8Fit(text, size);
      std::memcpy(buffer, text.data(), n);
      return static_cast<LRESULT>(n);
    }
    case EM_GETMODIFY:
      return e->Controller.GetModify() ? 1 : 0;
    case EM_SETMODIFY:
      e->Controller.SetModify(wParam != 0);
      return 0;
    case EM_LIMITTEXT:
      e->Controller.LimitText(static_cast<int>(wParam));
      return 0;
    case EM_GETLIMITTEXT:
      return e->Controller.GetLimitText();
    case EM_CANUNDO:
      return e->Controller.CanUndo() ? 1 : 0;
    case EM_EMPTYUNDOBUFFER:
      e->Model.EmptyUndoBuffer();
      return 0;
    case EM_SETREADONLY: {
      e->Controller.SetReadOnly(wParam != 0);
      const LONG_PTR style = GetWindowLongPtr(h, GWL_STYLE);
      // The style bit is kept in step, so painting greys the background as for any read-only edit.
      SetWindowLongPtr(h, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~static_cast<LONG_PTR>(ES_READONLY)));
      InvalidateRect(h, nullptr, false);
      return 1;
    }
    case EM_GETRECT: {
      // The formatting rectangle is the client area less the margins, in client coordinates.
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r)
        return 0;
      RECT rc;
      GetClientRect(h, &rc);
      *r = RECT{e->LeftMargin, TopMargin(h), rc.right - e->RightMargin, rc.bottom - TopMargin(h)};
      return 0;
    }
    case EM_SETMARGINS:
      // The left margin comes from lParam's low word and the right from its high word, so
      // MAKELONG(4, 6) sets 4 and 6; the view is then resized.
      if (wParam & EC_LEFTMARGIN)
        e->LeftMargin = std::max(0, static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lParam))));
      if (wParam & EC_RIGHTMARGIN)
        e->RightMargin = std::max(0, static_cast<int>(HIWORD(static_cast<std::uintptr_t>(lParam))));
      Resize(h, *e);
      After(h, *e);
      return 0;
    case EM_GETMARGINS:
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(e->LeftMargin), static_cast<WORD>(e->RightMargin)));
    case EM_POSFROMCHAR: {
      const int position = static_cast<int>(wParam);
      // Positions 0 through the length, the end included, are valid; any other gives -1.
      if (position < 0 || position > e->Model.Length())
        return -1;
      const POINT p = e->Layout.CaretPoint(position);
      return static_cast<LRESULT>(
          MAKELONG(static_cast<WORD>(p.x + e->LeftMargin), static_cast<WORD>(p.y + TopMargin(h))));
    }
    case EM_CHARFROMPOS: {
      const int x = GET_X_LPARAM(lParam) - e->LeftMargin;
      const int y = GET_Y_LPARAM(lParam) - TopMargin(h);
      // Both the position and its line are clamped to 0xFFFF when packed.
      const int position = e->Layout.PositionFromPoint(x, y);
      const int line = e->Layout.LineFromPosition(position);
      return static_cast<LRESULT>(
          MAKELONG(static_cast<WORD>(std::min(position, 0xFFFF)), static_cast<WORD>(std::min(line, 0xFFFF))));
    }
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}
