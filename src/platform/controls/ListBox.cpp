/*
 * Implements a single-selection list control and a combo box built on it, each keeping a
 * heap-allocated state struct in window slot 0 that is made on WM_CREATE and freed on
 * WM_NCDESTROY. The combo box creates a popup "ComboLBox" list and passes its own handle through
 * the create parameters, so that list sends its notifications to the combo box as WM_COMMAND
 * instead of to a parent. Most CB_ messages are forwarded to the list as the matching LB_
 * messages. ComboDropDown places the list under the box and gives it mouse capture. ComboCloseUp
 * hides the list, restores the pre-drop selection on cancel and sends the closing notifications; a
 * CBS_DROPDOWN box also keeps a child edit field in step through SyncEdit.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/SysColors.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ControlSupport.h"
#include "platform/controls/Controls.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/controls/ScrollBar.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/DcText.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"

// "ListBox" (single selection), "ComboLBox" (a combo box's drop-down list:
// the same list in a popup window) and "ComboBox" (a drop-down list: the
// selected item in a field with a button, the list below it on demand).

namespace {
// Window-extra offset holding the state pointer; ListOf and ComboOf both read it, so a window is
// either a list or a combo box, never both.
constexpr int StateSlot = 0;
constexpr DWORD SearchResetMs = 1000;  // a pause this long starts a new typed prefix
// Upper limit on the rows a dropped list shows; shorter lists shrink to their item count, but
// never below one row.
constexpr int MaxDroppedItems = 8;

// Items start with Data 0 until LB_SETITEMDATA changes it.
struct ListItem {
  std::string Text;
  LONG_PTR Data = 0;
};

// Current is -1 when nothing is selected. Top is the index of the first visible row and is kept in
// range by SyncScroll.
struct ListState {
  std::vector<ListItem> Items;
  int Current = -1;
  int Top = 0;
  // Starts empty; ControlFontOr is applied wherever it is measured or drawn, and WM_SETFONT
  // replaces it.
  HFONT Font;
  int ItemHeight = 0;
  std::string Prefix;
  // GetMessageTime of the last typed character, compared against SearchResetMs to decide whether
  // Prefix restarts.
  DWORD LastChar = 0;
  bool Focused = false;
  HWND Combo;          // the combo box a drop-down list belongs to
  bool Armed = false;  // a drop-down list waits for the release of the press that opened it
  // The selection when the list was dropped, put back by ComboCloseUp when the drop is cancelled.
  int DroppedFrom = -1;
};

// Null before WM_CREATE has stored the state and after WM_NCDESTROY has cleared it, so callers
// check the result.
ListState* ListOf(HWND h) { return reinterpret_cast<ListState*>(GetWindowLongPtr(h, StateSlot)); }

// Folds only ASCII A–Z; other bytes, including UTF-8 sequences, pass through unchanged, so the
// case-insensitive matching below ignores case only for ASCII.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Measures on the screen DC with the font selected, then restores the old font. A row is the font
// height plus 2: tmHeight 16 gives 18-pixel rows. The result is at least 1.
int MeasureItemHeight(HFONT font) {
  HDC dc = GetDC(HWND());
  HGDIOBJ old = SelectObject(dc, HGDIOBJ::FromBits(ControlFontOr(font).Bits()));
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(HWND(), dc);
  return std::max(1, static_cast<int>(tm.tmHeight) + 2);
}

// Counts whole rows that fit the client height, at least 1 even when the window is shorter than a
// row: 100 pixels of 18-pixel rows gives 5.
int VisibleCount(HWND h, const ListState& s) {
  RECT rc;
  GetClientRect(h, &rc);
  return std::max(1, RectHeight(rc) / std::max(1, s.ItemHeight));
}

// Clamps Top so the last page is full: with 20 items and 5 visible, Top stays within 0..15. The
// scroll bar is only updated when the window has WS_VSCROLL. The whole client area is invalidated
// every time, so callers that change Top or the items rely on this for the repaint.
void SyncScroll(HWND h, ListState& s) {
  const int visible = VisibleCount(h, s);
  s.Top = std::clamp(s.Top, 0, std::max(0, static_cast<int>(s.Items.size()) - visible));
  if (GetWindowLongPtr(h, GWL_STYLE) & WS_VSCROLL) {
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = std::max(0, static_cast<int>(s.Items.size()) - 1);
    si.nPage = static_cast<UINT>(visible);
    si.nPos = s.Top;
    SetScrollInfo(h, SB_VERT, &si, true);
  }
  InvalidateRect(h, nullptr, false);
}

// Scrolls by the least amount that brings the item into view: index 12 with Top 3 and 5 rows
// visible sets Top to 8. A negative index does nothing.
void EnsureVisible(HWND h, ListState& s, int index) {
  if (index < 0)
    return;
  const int visible = VisibleCount(h, s);
  if (index < s.Top)
    s.Top = index;
  else if (index >= s.Top + visible)
    s.Top = index - visible + 1;
  SyncScroll(h, s);
}

// Where a list's notifications go: the combo box for a drop-down list, the
// parent (only with LBS_NOTIFY) for a plain list.
void NotifyList(HWND h, ListState& s, UINT code) {
  // The code goes in the high word of wParam and the list's handle in lParam; ComboProc's
  // WM_COMMAND matches that handle against its List.
  if (s.Combo) {
    SendMessage(s.Combo, WM_COMMAND, MAKEWPARAM(0, static_cast<WORD>(code)), static_cast<LPARAM>(h.Bits()));
    return;
  }
  if (GetWindowLongPtr(h, GWL_STYLE) & LBS_NOTIFY)
    NotifyParentOf(h, code);
}

// Moves the selection as the user does, telling the parent when it changed.
void Choose(HWND h, ListState& s, int index, bool notify = true) {
  if (s.Items.empty())
    return;
  // Clamping lets callers pass out-of-range targets such as Top - 1 or Current + 1. The item is
  // still scrolled into view when it is already selected, but no LBN_SELCHANGE is sent then.
  index = std::clamp(index, 0, static_cast<int>(s.Items.size()) - 1);
  EnsureVisible(h, s, index);
  if (index == s.Current)
    return;
  s.Current = index;
  InvalidateRect(h, nullptr, false);
  if (notify)
    NotifyList(h, s, LBN_SELCHANGE);
}

// Maps a client y to a row; x is ignored. A point above the list or below the last item gives -1.
// Example: y 40 with 18-pixel rows and Top 5 gives item 7.
int ItemAt(HWND h, const ListState& s, int y) {
  if (y < 0)
    return -1;
  const int index = s.Top + y / std::max(1, s.ItemHeight);
  (void)h;
  return index < static_cast<int>(s.Items.size()) ? index : -1;
}

// The first item from `start` + 1 on (wrapping) that begins with `prefix`
// (or equals it), ignoring case; LB_ERR when none.
int Find(const ListState& s, int start, std::string_view text, bool exact) {
  const int n = static_cast<int>(s.Items.size());
  if (n == 0)
    return static_cast<int>(LB_ERR);
  const std::string key = Lower(text);
  // A start of -1 or out of range searches from item 0. Otherwise the search begins after start,
  // so start itself is checked last: with 4 items and start 2, the order is 3, 0, 1, 2.
  const int from = (start < 0 || start >= n) ? 0 : start + 1;
  for (int i = 0; i < n; ++i) {
    const int k = (from + i) % n;
    const std::string item = Lower(s.Items[static_cast<std::size_t>(k)].Text);
    // An empty key prefix-matches every item, so it finds the first item searched.
    if (exact ? item == key : item.compare(0, key.size(), key) == 0)
      return k;
  }
  return static_cast<int>(LB_ERR);
}

// Returns the index used, or LB_ERR. With sorting, index is ignored and the item goes after every
// item that compares less than or equal, case-folded, so equal texts keep their insertion order:
// inserting "B" into "a", "c" gives index 1. Without sorting, -1 appends and any other
// out-of-range index fails.
int Insert(HWND h, ListState& s, int index, const char* text, bool sorted) {
  if (!text)
    text = "";
  const int n = static_cast<int>(s.Items.size());
  if (sorted) {
    const std::string key = Lower(text);
    index = 0;
    while (index < n && Lower(s.Items[static_cast<std::size_t>(index)].Text) <= key)
      ++index;
  } else if (index < 0 || index > n) {
    if (index != -1)
      return static_cast<int>(LB_ERR);
    index = n;
  }
  s.Items.insert(s.Items.begin() + index, ListItem{text, 0});
  // Shifts the selection so it stays on the same item.
  if (s.Current >= index)
    ++s.Current;
  SyncScroll(h, s);
  return index;
}

// The parent answers WM_CTLCOLORLISTBOX with the background brush and may set the text color,
// which is read back and used for unselected rows. Rows are drawn from Top until the client
// bottom. The focus rectangle is drawn only in a plain list.
void PaintList(HWND h, ListState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT rc;
  GetClientRect(h, &rc);
  HBRUSH back = AskControlColors(h, dc, WM_CTLCOLORLISTBOX, COLOR_WINDOW, COLOR_WINDOWTEXT);
  FillRect(dc, &rc, back);
  const COLORREF text = GetTextColor(dc);
  HGDIOBJ oldFont = SelectObject(dc, HGDIOBJ::FromBits(ControlFontOr(s.Font).Bits()));
  SetBkMode(dc, TRANSPARENT);
  const bool disabled = !IsWindowEnabled(h);
  for (int i = s.Top, y = 0; i < static_cast<int>(s.Items.size()) && y < rc.bottom; ++i, y += s.ItemHeight) {
    RECT item{0, y, rc.right, y + s.ItemHeight};
    const bool selected = i == s.Current;
    if (selected)
      FillSolidRect(dc, item, GetSysColor(COLOR_HIGHLIGHT));
    // The disabled gray takes precedence over the selection colors.
    SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
    RECT label{item.left + 3, item.top, item.right - 2, item.bottom};
    DrawText(dc, s.Items[static_cast<std::size_t>(i)].Text, &label,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (selected && s.Focused && !s.Combo)
      DrawFocusRect(dc, &item);
  }
  SelectObject(dc, oldFont);
  EndPaint(h, &ps);
}

void ComboCloseUp(HWND combo, bool ok);

// Messages before WM_CREATE go to DefWindowProc. A combo box passes, as its create parameter, a
// pointer to its own handle; it is read during CreateWindowEx, and that handle routes every
// notification from then on.
LRESULT ListProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  ListState* s = ListOf(h);
  if (!s) {
    if (msg != WM_CREATE)
      return DefWindowProc(h, msg, wParam, lParam);
    auto state = std::make_unique<ListState>();
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    if (cs->lpCreateParams)
      state->Combo = *static_cast<const HWND*>(cs->lpCreateParams);
    state->ItemHeight = MeasureItemHeight(state->Font);
    SetWindowLongPtr(h, StateSlot, reinterpret_cast<LONG_PTR>(state.release()));
    SyncScroll(h, *ListOf(h));
    return 0;
  }
  // valid checks indexes against this count, which is taken before the message changes any items.
  const int count = static_cast<int>(s->Items.size());
  // wParam is cast to int first, so values too large for int become negative and fail.
  auto valid = [&](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count; };
  switch (msg) {
    case WM_NCDESTROY:
      // The slot is cleared before the delete, so any later message finds no state and goes to
      // DefWindowProc.
      SetWindowLongPtr(h, StateSlot, 0);
      delete s;
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_PAINT:
      PaintList(h, *s);
      return 0;
    case WM_ERASEBKGND:
      // PaintList fills the whole client area itself.
      return 1;
    case WM_SIZE:
      SyncScroll(h, *s);
      return 0;
    case WM_SETFONT:
      s->Font = HFONT::FromBits(static_cast<std::uintptr_t>(wParam));
      s->ItemHeight = MeasureItemHeight(s->Font);
      SyncScroll(h, *s);
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(s->Font.Bits());
    case WM_GETDLGCODE:
      // Asks the dialog to pass arrow keys and characters to the list instead of using them for
      // navigation.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      s->Focused = true;
      InvalidateRect(h, nullptr, false);
      NotifyList(h, *s, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->Focused = false;
      InvalidateRect(h, nullptr, false);
      NotifyList(h, *s, LBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT rc;
      GetClientRect(h, &rc);
      const bool inside = pt.x >= 0 && pt.y >= 0 && pt.x < rc.right && pt.y < rc.bottom;
      // While dropped the list holds capture, so presses anywhere arrive here; a press inside does
      // nothing until its release picks an item.
      if (s->Combo) {
        // A press outside the dropped list closes it without a choice.
        if (!inside)
          ComboCloseUp(s->Combo, false);
        return 0;
      }
      if (GetFocus() != h)
        SetFocus(h);
      // SetFocus runs the focus notifications, whose handlers may destroy the window, so the
      // window and its state are checked again.
      if (!IsWindow(h) || !(s = ListOf(h)))
        return 0;
      const int index = ItemAt(h, *s, pt.y);
      if (index >= 0)
        Choose(h, *s, index);
      // Capture keeps WM_MOUSEMOVE coming while the button is dragged outside the list.
      SetCapture(h);
      if (msg == WM_LBUTTONDBLCLK && index >= 0)
        NotifyList(h, *s, LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (GetCapture() != h)
        return 0;
      const int y = GET_Y_LPARAM(lParam);
      RECT rc;
      GetClientRect(h, &rc);
      const bool inside = GET_X_LPARAM(lParam) >= 0 && GET_X_LPARAM(lParam) < rc.right && y >= 0 && y < rc.bottom;
      // A dropped list tracks the pointer by moving Current quietly; the change is reported by
      // ComboCloseUp.
      if (s->Combo) {
        if (inside) {
          s->Armed = false;  // the opening press was dragged into the list: its release picks
          const int index = ItemAt(h, *s, y);
          if (index >= 0 && index != s->Current) {
            s->Current = index;
            InvalidateRect(h, nullptr, false);
          }
        }
        return 0;
      }
      // Dragging above or below the list scrolls it one item per move.
      if (y < 0)
        Choose(h, *s, s->Top - 1);
      else if (y >= rc.bottom)
        Choose(h, *s, s->Top + VisibleCount(h, *s));
      else if (const int index = ItemAt(h, *s, y); index >= 0)
        Choose(h, *s, index);
      return 0;
    }
    case WM_LBUTTONUP: {
      if (s->Combo) {
        RECT rc;
        GetClientRect(h, &rc);
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const bool inside = pt.x >= 0 && pt.y >= 0 && pt.x < rc.right && pt.y < rc.bottom;
        if (s->Armed && !inside) {
          s->Armed = false;  // the release of the press on the combo box: the list stays open
          return 0;
        }
        // A release below the last item, inside the list, leaves it open.
        if (inside && ItemAt(h, *s, pt.y) >= 0) {
          s->Current = ItemAt(h, *s, pt.y);
          ComboCloseUp(s->Combo, true);
        }
        return 0;
      }
      if (GetCapture() == h)
        ReleaseCapture();
      return 0;
    }
    case WM_CAPTURECHANGED:
      // A dropped list that loses capture to another window closes as cancelled. When ComboCloseUp
      // releases capture itself, Dropped is already false, so the second call returns at once.
      if (s->Combo && IsWindowVisible(h))
        ComboCloseUp(s->Combo, false);
      return 0;
    case WM_MOUSEWHEEL: {
      // One notch of 120 scrolls three rows, toward the top for positive deltas; deltas smaller
      // than 40 scroll nothing because of the integer division.
      const int delta = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(wParam)));
      s->Top -= delta * 3 / WHEEL_DELTA;
      SyncScroll(h, *s);
      return 0;
    }
    case WM_VSCROLL: {
      const int visible = VisibleCount(h, *s);
      switch (LOWORD(static_cast<std::uintptr_t>(wParam))) {
        case SB_LINEUP:
          --s->Top;
          break;
        case SB_LINEDOWN:
          ++s->Top;
          break;
        case SB_PAGEUP:
          s->Top -= visible;
          break;
        case SB_PAGEDOWN:
          s->Top += visible;
          break;
        case SB_TOP:
          s->Top = 0;
          break;
        case SB_BOTTOM:
          // SyncScroll clamps this to the top of the last full page.
          s->Top = count;
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
          SCROLLINFO si;
          // SIF_TRACKPOS asks for the position the thumb is being dragged to.
          si.fMask = SIF_TRACKPOS;
          if (GetScrollInfo(h, SB_VERT, &si))
            s->Top = si.nTrackPos;
          break;
        }
        default:
          // Other codes, such as SB_ENDSCROLL, leave the list unchanged.
          return 0;
      }
      SyncScroll(h, *s);
      return 0;
    }
    case WM_KEYDOWN: {
      const int visible = VisibleCount(h, *s);
      const int cur = s->Current;
      switch (wParam) {
        case VK_UP:
          // With no selection, both Up and Down select item 0.
          Choose(h, *s, cur < 0 ? 0 : cur - 1);
          return 0;
        case VK_DOWN:
          Choose(h, *s, cur + 1);
          return 0;
        case VK_PRIOR:
          // A page moves by one less than the visible rows, keeping one row in common: with 5
          // visible and Current 10, Page Up selects 6.
          Choose(h, *s, cur - (visible - 1));
          return 0;
        case VK_NEXT:
          Choose(h, *s, cur + (visible - 1));
          return 0;
        case VK_HOME:
          Choose(h, *s, 0);
          return 0;
        case VK_END:
          Choose(h, *s, count - 1);
          return 0;
        default:
          return DefWindowProc(h, msg, wParam, lParam);
      }
    }
    case WM_CHAR: {
      if (wParam < 0x20 || wParam > 0x7E) {
        // Only ASCII takes part in the typed search; other text is ignored.
        return 0;
      }
      // DWORD subtraction stays correct when the message clock wraps.
      const DWORD now = GetMessageTime();
      if (now - s->LastChar > SearchResetMs)
        s->Prefix.clear();
      s->LastChar = now;
      s->Prefix += static_cast<char>(wParam);
      // A repeated single letter steps to the next item with it; a longer
      // prefix keeps the current item while it still matches.
      const bool repeat = s->Prefix.size() > 1 && s->Prefix.find_first_not_of(s->Prefix[0]) == std::string::npos;
      // "aaa" becomes "a", so each press of the same letter cycles through items starting with it.
      if (repeat)
        s->Prefix.resize(1);
      // A single letter starts after Current, moving to the next match; a longer prefix starts at
      // Current - 1, so Current is tried first and kept if it still matches. When Current is 0 or
      // -1, start is negative and the search begins at item 0.
      const int start = s->Prefix.size() == 1 ? s->Current : s->Current - 1;
      const int found = Find(*s, start, s->Prefix, false);
      if (found >= 0)
        Choose(h, *s, found);
      return 0;
    }

    case LB_ADDSTRING:
      // Only LB_ADDSTRING follows LBS_SORT; LB_INSERTSTRING always uses the given position.
      return Insert(h, *s, -1, reinterpret_cast<const char*>(lParam), (GetWindowLongPtr(h, GWL_STYLE) & LBS_SORT) != 0);
    case LB_INSERTSTRING:
      return Insert(h, *s, static_cast<int>(wParam), reinterpret_cast<const char*>(lParam), false);
    case LB_DELETESTRING:
      if (!valid(wParam))
        return LB_ERR;
      s->Items.erase(s->Items.begin() + static_cast<int>(wParam));
      // Deleting the selected item leaves nothing selected; the reply is the number of items left.
      if (s->Current == static_cast<int>(wParam))
        s->Current = -1;
      else if (s->Current > static_cast<int>(wParam))
        --s->Current;
      SyncScroll(h, *s);
      return static_cast<LRESULT>(s->Items.size());
    case LB_RESETCONTENT:
      s->Items.clear();
      s->Current = -1;
      s->Top = 0;
      SyncScroll(h, *s);
      return 0;
    case LB_GETCOUNT:
      return count;
    case LB_GETCURSEL:
      return s->Current;
    case LB_SETCURSEL:
      // An out-of-range index, -1 included, clears the selection and still answers LB_ERR.
      // Programmatic selection changes send no LBN_SELCHANGE.
      if (!valid(wParam)) {
        s->Current = -1;
        InvalidateRect(h, nullptr, false);
        return LB_ERR;
      }
      s->Current = static_cast<int>(wParam);
      EnsureVisible(h, *s, s->Current);
      return s->Current;
    case LB_GETSEL:
      return valid(wParam) ? (static_cast<int>(wParam) == s->Current ? 1 : 0) : LB_ERR;
    case LB_GETTOPINDEX:
      return s->Top;
    case LB_SETTOPINDEX:
      if (!valid(wParam))
        return LB_ERR;
      s->Top = static_cast<int>(wParam);
      SyncScroll(h, *s);
      return 0;
    case LB_GETTEXT: {
      // The buffer must hold LB_GETTEXTLEN + 1 bytes, as the platform asks.
      if (!valid(wParam) || !lParam)
        return LB_ERR;
      const std::string& text = s->Items[wParam].Text;
      // Copies the terminator too; the reply is the length without it.
      std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
      return static_cast<LRESULT>(text.size());
    }
    case LB_GETTEXTLEN:
      return valid(wParam) ? static_cast<LRESULT>(s->Items[wParam].Text.size()) : LB_ERR;
    case LB_GETITEMDATA:
      return valid(wParam) ? s->Items[wParam].Data : LB_ERR;
    case LB_SETITEMDATA:
      if (!valid(wParam))
        return LB_ERR;
      s->Items[wParam].Data = lParam;
      return 0;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      // wParam is the item to start after, as in Find. A null string searches for the empty text,
      // which matches the first item searched.
      return Find(*s, static_cast<int>(wParam), lParam ? reinterpret_cast<const char*>(lParam) : "",
                  msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      const int found = Find(*s, static_cast<int>(wParam), lParam ? reinterpret_cast<const char*>(lParam) : "", false);
      if (found < 0)
        return LB_ERR;
      // Selects without LBN_SELCHANGE, like LB_SETCURSEL.
      s->Current = found;
      EnsureVisible(h, *s, found);
      return found;
    }
    case LB_GETITEMHEIGHT:
      return s->ItemHeight;
    case LB_SETITEMHEIGHT:
      // Only the low word is used, so heights run from 1 to 65535; zero is refused.
      if (LOWORD(static_cast<std::uintptr_t>(lParam)) == 0)
        return LB_ERR;
      s->ItemHeight = LOWORD(static_cast<std::uintptr_t>(lParam));
      SyncScroll(h, *s);
      return 0;
    case LB_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!valid(wParam) || !r)
        return LB_ERR;
      RECT rc;
      GetClientRect(h, &rc);
      // Computed for any valid item, even one scrolled out of view: items above Top get a negative
      // y.
      const int y = (static_cast<int>(wParam) - s->Top) * s->ItemHeight;
      *r = RECT{0, y, rc.right, y + s->ItemHeight};
      return 1;
    }
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

// The combo box keeps its list's handle and whether it is dropped.
struct ComboState {
  HWND List;
  HFONT Font;
  bool Dropped = false;
  bool Focused = false;
  // Set while ComboCloseUp runs, so a nested call from the capture release or hiding returns at
  // once.
  bool Closing = false;
  HWND Edit;             // CBS_DROPDOWN: the edit field the text is typed in
  bool Syncing = false;  // the edit's text is being set from the list
};
// Null before WM_CREATE stores the state and after WM_NCDESTROY clears it.
ComboState* ComboOf(HWND h) { return reinterpret_cast<ComboState*>(GetWindowLongPtr(h, StateSlot)); }

// Puts the selected item's text into the edit field, quietly: the parent
// hears of edits the user makes, not of these.
void SyncEdit(ComboState& c) {
  // Does nothing without an edit field or without a selection, so the edit keeps its text when the
  // selection is cleared.
  const ListState* ls = ListOf(c.List);
  if (!c.Edit || !ls || ls->Current < 0)
    return;
  // While Syncing is set, ComboProc drops the edit's EN_CHANGE and EN_UPDATE instead of turning
  // them into CBN_ notifications.
  c.Syncing = true;
  SetWindowText(c.Edit, ls->Items[static_cast<std::size_t>(ls->Current)].Text.c_str());
  SendMessage(c.Edit, EM_SETSEL, 0, -1);
  c.Syncing = false;
}

// CBN_DROPDOWN goes out first, so the parent can fill the list before it is sized; the parent's
// handler may destroy the box, hence the IsWindow check. The height holds between 1 and
// MaxDroppedItems rows: 3 items of 18 pixels give 56.
void ComboDropDown(HWND h, ComboState& c, bool fromMouse) {
  if (c.Dropped)
    return;
  NotifyParentOf(h, CBN_DROPDOWN);
  if (!IsWindow(h))
    return;
  RECT wr;
  GetWindowRect(h, &wr);
  ListState* ls = ListOf(c.List);
  if (!ls)
    return;
  const int items = std::clamp(static_cast<int>(ls->Items.size()), 1, MaxDroppedItems);
  const int height = items * ls->ItemHeight + 2;  // the border
  // A bar only when the list is longer than it shows.
  ShowScrollBar(c.List, SB_VERT, static_cast<int>(ls->Items.size()) > MaxDroppedItems);
  // Shown on top without taking activation: the focus stays in the box.
  SetWindowPos(c.List, HWND_TOP, wr.left, wr.bottom, RectWidth(wr), height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ls->DroppedFrom = ls->Current;
  // A mouse drop arms the list so that the release of the same press does not close it.
  ls->Armed = fromMouse;
  EnsureVisible(c.List, *ls, ls->Current);
  c.Dropped = true;
  // Capture routes clicks anywhere to the list, which closes the drop on a press outside it.
  SetCapture(c.List);
  InvalidateRect(h, nullptr, false);
}

// Dropped is cleared, capture released and the list hidden before any notification, so handlers
// see the box closed. CBN_SELCHANGE follows only an accepted drop whose selection differs from
// DroppedFrom, and CBN_CLOSEUP is sent last.
void ComboCloseUp(HWND h, bool ok) {
  ComboState* c = ComboOf(h);
  if (!c || !c->Dropped || c->Closing)
    return;
  c->Closing = true;
  c->Dropped = false;
  ListState* ls = ListOf(c->List);
  const int before = ls ? ls->DroppedFrom : -1;
  if (ls && !ok)
    ls->Current = before;
  if (GetCapture() == c->List)
    ReleaseCapture();
  ShowWindow(c->List, SW_HIDE);
  c->Closing = false;
  InvalidateRect(h, nullptr, false);
  NotifyParentOf(h, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
  // The state is fetched again after the parent has handled CBN_SELENDOK.
  if (ok && ls && (ls = ListOf(c->List)) && ls->Current != before) {
    if ((c = ComboOf(h)))
      SyncEdit(*c);
    NotifyParentOf(h, CBN_SELCHANGE);
  }
  NotifyParentOf(h, CBN_CLOSEUP);
}

// A CBS_DROPDOWN edit child draws its own text, so ls is null then and only the frame and button
// are painted. The field is highlighted while the box has focus and is not dropped.
void PaintCombo(HWND h, ComboState& c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT rc;
  GetClientRect(h, &rc);
  const bool disabled = !IsWindowEnabled(h);
  HBRUSH back = AskControlColors(h, dc, WM_CTLCOLOREDIT, COLOR_WINDOW, COLOR_WINDOWTEXT);
  FillRect(dc, &rc, back);
  // The button is as wide as a vertical scroll bar.
  const int button = GetSystemMetrics(SM_CXVSCROLL);
  const RECT field{rc.left + 1, rc.top + 1, rc.right - button - 1, rc.bottom - 1};
  HGDIOBJ oldFont = SelectObject(dc, HGDIOBJ::FromBits(ControlFontOr(c.Font).Bits()));
  SetBkMode(dc, TRANSPARENT);
  const ListState* ls = c.Edit ? nullptr : ListOf(c.List);
  if (c.Focused && !c.Dropped && !c.Edit) {
    const RECT hi{field.left + 1, field.top + 1, field.right - 1, field.bottom - 1};
    FillSolidRect(dc, hi, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  if (disabled)
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  if (ls && ls->Current >= 0) {
    RECT label{field.left + 3, field.top, field.right - 2, field.bottom};
    DrawText(dc, ls->Items[static_cast<std::size_t>(ls->Current)].Text, &label,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  SelectObject(dc, oldFont);
  // The button: a scroll-bar arrow pointing down.
  const RECT arrow{rc.right - button, rc.top, rc.right, rc.bottom};
  FillSolidRect(dc, arrow, c.Dropped ? RGB(0xD6, 0xD9, 0xDE) : RGB(0xEE, 0xEF, 0xF1));
  const int cx = arrow.left + button / 2;
  const int cy = rc.top + RectHeight(rc) / 2 + 2;
  const COLORREF glyph = disabled ? RGB(0xB8, 0xBC, 0xC2) : RGB(0x50, 0x56, 0x5E);
  // Four rows of widths 7, 5, 3 and 1 from top to bottom make the downward arrow.
  for (int i = 0; i < 4; ++i)
    FillSolidRect(dc, {cx - i - 1, cy - i, cx + i, cy - i + 1}, glyph);
  FrameSolidRect(dc, rc, RGB(0x8C, 0x92, 0x9A));
  FillSolidRect(dc, {arrow.left, rc.top, arrow.left + 1, rc.bottom}, RGB(0xD2, 0xD5, 0xDA));
  EndPaint(h, &ps);
}

// On WM_CREATE the list is created before the state is stored; if that fails, unique_ptr frees the
// state and creation is refused. Only CBS_DROPDOWN gets an edit field, inset 2 pixels and ending
// left of the button.
LRESULT ComboProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  ComboState* c = ComboOf(h);
  if (!c) {
    if (msg != WM_CREATE)
      return DefWindowProc(h, msg, wParam, lParam);
    auto state = std::make_unique<ComboState>();
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // The list is a popup of its own class made the ordinary way, so a CBT
    // hook sees it created like any other window.
    HWND self = h;
    const DWORD sort = (cs->style & CBS_SORT) ? LBS_SORT : 0;
    state->List = CreateWindowEx(WS_EX_TOOLWINDOW, "ComboLBox", "", WS_POPUP | WS_BORDER | WS_VSCROLL | sort, 0, 0,
                                 cs->cx, 10, h, HMENU(), nullptr, &self);
    if (!state->List)
      return -1;
    ComboState* c0 = state.get();
    SetWindowLongPtr(h, StateSlot, reinterpret_cast<LONG_PTR>(state.release()));
    // The low two style bits select the combo box type.
    if ((cs->style & 3) == CBS_DROPDOWN) {
      const int button = GetSystemMetrics(SM_CXVSCROLL);
      c0->Edit =
          CreateWindowEx(0, "Edit", cs->lpszName ? cs->lpszName : "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 2, 2,
                         std::max(0, cs->cx - button - 4), std::max(0, cs->cy - 4), h, HMENU(), nullptr, nullptr);
      // The state is already stored here, so WM_NCDESTROY frees it and destroys the list.
      if (!c0->Edit)
        return -1;
    }
    return 0;
  }
  // Forwards wParam and lParam unchanged, so each CB_ message is given the parameters of its LB_
  // counterpart.
  auto toList = [&](UINT lbMsg) { return SendMessage(c->List, lbMsg, wParam, lParam); };
  switch (msg) {
    case WM_NCDESTROY: {
      SetWindowLongPtr(h, StateSlot, 0);
      // The list's handle is saved before the state is deleted, and the list is destroyed here.
      const HWND list = c->List;
      delete c;
      DestroyWindow(list);
      return DefWindowProc(h, msg, wParam, lParam);
    }
    case WM_PAINT:
      PaintCombo(h, *c);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFONT:
      c->Font = HFONT::FromBits(static_cast<std::uintptr_t>(wParam));
      SendMessage(c->List, WM_SETFONT, wParam, 0);
      InvalidateRect(h, nullptr, false);
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(c->Font.Bits());
    case WM_GETDLGCODE:
      // While the list is down, Enter and Esc pick or close it rather than
      // pressing the dialog's buttons.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (c->Dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
      // With an edit field, focus passes to it, and its EN_SETFOCUS becomes CBN_SETFOCUS.
      if (c->Edit) {
        SetFocus(c->Edit);
        return 0;
      }
      c->Focused = true;
      InvalidateRect(h, nullptr, false);
      NotifyParentOf(h, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (c->Edit)
        return 0;  // the focus went on to the edit field, which reports for the box
      c->Focused = false;
      ComboCloseUp(h, false);
      InvalidateRect(h, nullptr, false);
      NotifyParentOf(h, CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != (c->Edit ? c->Edit : h))
        SetFocus(c->Edit ? c->Edit : h);
      // Focus handlers may destroy the box, so the window and its state are checked again. A click
      // toggles the drop.
      if (!IsWindow(h) || !(c = ComboOf(h)))
        return 0;
      if (c->Dropped)
        ComboCloseUp(h, false);
      else
        ComboDropDown(h, *c, true);
      return 0;
    case WM_KEYDOWN: {
      const bool alt = GetKeyState(VK_MENU) < 0;
      // F4 or Alt+Up/Down toggles the list; closing by key accepts the highlighted item.
      if (wParam == VK_F4 || ((wParam == VK_DOWN || wParam == VK_UP) && alt)) {
        if (c->Dropped)
          ComboCloseUp(h, true);
        else
          ComboDropDown(h, *c, false);
        return 0;
      }
      if (c->Dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        ComboCloseUp(h, wParam == VK_RETURN);
        return 0;
      }
      // Other keys move the list's selection, and its LBN_SELCHANGE comes back through WM_COMMAND.
      SendMessage(c->List, WM_KEYDOWN, wParam, lParam);
      return 0;
    }
    case WM_SYSKEYDOWN:
      // Alt+arrow arrives as WM_SYSKEYDOWN.
      if (wParam == VK_DOWN || wParam == VK_UP) {
        if (c->Dropped)
          ComboCloseUp(h, true);
        else
          ComboDropDown(h, *c, false);
        return 0;
      }
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_CHAR:
      SendMessage(c->List, WM_CHAR, wParam, lParam);
      return 0;
    case WM_MOUSEWHEEL:
      // While closed, each wheel message steps the selection by one item, whatever the delta;
      // while dropped, the wheel is ignored.
      if (!c->Dropped) {
        const int delta = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(wParam)));
        SendMessage(c->List, WM_KEYDOWN, delta > 0 ? VK_UP : VK_DOWN, 0);
      }
      return 0;
    case WM_COMMAND:
      // The list's own notifications: a choice made while the list is closed
      // (keys, typed search) is a change at once.
      if (HWND::FromBits(static_cast<std::uintptr_t>(lParam)) == c->List) {
        // While dropped, selection moves are only repainted; ComboCloseUp reports the outcome.
        if (HIWORD(wParam) == LBN_SELCHANGE) {
          InvalidateRect(h, nullptr, false);
          if (!c->Dropped) {
            SyncEdit(*c);
            NotifyParentOf(h, CBN_SELCHANGE);
          }
        }
        return 0;
      }
      if (c->Edit && HWND::FromBits(static_cast<std::uintptr_t>(lParam)) == c->Edit) {
        const WORD code = HIWORD(wParam);
        // Changes made by SyncEdit are not reported.
        if (!c->Syncing && (code == EN_CHANGE || code == EN_UPDATE))
          NotifyParentOf(h, code == EN_CHANGE ? CBN_EDITCHANGE : CBN_EDITUPDATE);
        else if (code == EN_SETFOCUS)
          NotifyParentOf(h, CBN_SETFOCUS);
        else if (code == EN_KILLFOCUS) {
          // The edit losing focus cancels an open drop.
          ComboCloseUp(h, false);
          NotifyParentOf(h, CBN_KILLFOCUS);
        }
        return 0;
      }
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_SETTEXT:
      if (c->Edit)
        return SendMessage(c->Edit, msg, wParam, lParam);
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      if (c->Edit)
        return SendMessage(c->Edit, msg, wParam, lParam);
      const ListState* ls = ListOf(c->List);
      // Without an edit field, the text is the selected item's, or empty when nothing is selected.
      const std::string text = (ls && ls->Current >= 0) ? ls->Items[static_cast<std::size_t>(ls->Current)].Text : "";
      if (msg == WM_GETTEXTLENGTH)
        return static_cast<LRESULT>(text.size());
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0)
        return 0;
      // Truncates to fit wParam - 1 bytes, then backs off over UTF-8 continuation bytes so no
      // character is split: for "aé" (3 bytes) and wParam 3, n goes from 2 to 1 and only "a" is
      // copied.
      std::size_t n = std::min(text.size(), static_cast<std::size_t>(wParam) - 1);
      while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
      std::memcpy(buffer, text.data(), n);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case CB_ADDSTRING:
      return toList(LB_ADDSTRING);
    case CB_INSERTSTRING:
      return toList(LB_INSERTSTRING);
    case CB_DELETESTRING: {
      const LRESULT r = toList(LB_DELETESTRING);
      InvalidateRect(h, nullptr, false);
      return r;
    }
    case CB_RESETCONTENT:
      toList(LB_RESETCONTENT);
      InvalidateRect(h, nullptr, false);
      // Answers CB_OKAY whatever the list replied.
      return CB_OKAY;
    case CB_GETCOUNT:
      return toList(LB_GETCOUNT);
    case CB_GETCURSEL:
      return toList(LB_GETCURSEL);
    case CB_SETCURSEL: {
      const LRESULT r = toList(LB_SETCURSEL);
      // The edit field takes the new text without any notification.
      SyncEdit(*c);
      InvalidateRect(h, nullptr, false);
      return r;
    }
    case CB_GETLBTEXT:
      return toList(LB_GETTEXT);
    case CB_GETLBTEXTLEN:
      return toList(LB_GETTEXTLEN);
    case CB_FINDSTRING:
      return toList(LB_FINDSTRING);
    case CB_FINDSTRINGEXACT:
      return toList(LB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      const LRESULT r = toList(LB_SELECTSTRING);
      InvalidateRect(h, nullptr, false);
      return r;
    }
    case CB_GETITEMDATA:
      return toList(LB_GETITEMDATA);
    case CB_SETITEMDATA:
      return toList(LB_SETITEMDATA);
    case CB_GETITEMHEIGHT:
      // Parameters are ignored; every item has the same height.
      return SendMessage(c->List, LB_GETITEMHEIGHT, 0, 0);
    case CB_SHOWDROPDOWN:
      if (wParam)
        ComboDropDown(h, *c, false);
      else
        ComboCloseUp(h, false);
      return 1;
    case CB_GETDROPPEDSTATE:
      return c->Dropped ? 1 : 0;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r)
        return CB_ERR;
      RECT wr;
      RECT lr;
      GetWindowRect(h, &wr);
      GetWindowRect(c->List, &lr);
      *r = RECT{wr.left, wr.top, wr.right, wr.bottom + RectHeight(lr)};
      return 1;
    }
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}
}  // namespace

// Both exported procedures hand messages straight to the procedures above.
LRESULT ListBoxWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return ListProc(hwnd, msg, wParam, lParam);
}
LRESULT ComboBoxWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return ComboProc(hwnd, msg, wParam, lParam);
}
