/*
 * Implements the button window procedure. Each button's state word holds the check value in its
 * low two bits plus BST_PUSHED and BST_FOCUS; SetState writes it and invalidates, and Paint reads
 * it together with the style's kind to choose what to draw. A left press or the space key sets the
 * pushed bit, with mouse presses also taking capture. Release inside the button, or a space key-up
 * while pushed, calls Click, which updates the check of automatic kinds and sends BN_CLICKED to
 * the parent. BM_* messages read and write the same word directly.
 */
#include <algorithm>

#include "platform/SysColors.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ControlSupport.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/menu/Menu.h"
#include "platform/text/DcText.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"

// The "Button" class: push buttons, check boxes, radio buttons, group boxes
// and owner-drawn buttons. The state (check, pushed, focus) and the font
// live in the window's extra bytes.

namespace {
// Window-data offsets: the state word at 0 and the font handle one LONG_PTR further, matching the
// two LONG_PTRs Controls.cpp registers for this class.
constexpr int StateSlot = 0;
constexpr int FontSlot = static_cast<int>(sizeof(LONG_PTR));
// Side in pixels of the square check box or the radio circle.
constexpr int BoxSize = 13;

constexpr COLORREF Face = RGB(0xF2, 0xF3, 0xF5);
constexpr COLORREF FacePressed = RGB(0xD8, 0xDC, 0xE2);
constexpr COLORREF Border = RGB(0x8C, 0x92, 0x9A);
constexpr COLORREF DefaultBorder = RGB(0x2D, 0x62, 0xA8);
constexpr COLORREF Mark = RGB(0x20, 0x24, 0x2A);
constexpr COLORREF GroupLine = RGB(0xB4, 0xB9, 0xC0);

// The kind is the low four bits of the style; flags such as BS_LEFTTEXT and BS_NOTIFY sit above
// and are masked off.
DWORD Kind(HWND h) { return static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE)) & BS_TYPEMASK; }
WPARAM State(HWND h) { return static_cast<WPARAM>(GetWindowLongPtr(h, StateSlot)); }
// Writes and invalidates only on a real change, so repeated mouse moves that keep the same pushed
// state cause no repaint.
void SetState(HWND h, WPARAM state) {
  if (State(h) != state) {
    SetWindowLongPtr(h, StateSlot, static_cast<LONG_PTR>(state));
    InvalidateRect(h, nullptr, false);
  }
}
bool Checkable(DWORD kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON || kind == BS_3STATE ||
         kind == BS_AUTO3STATE || kind == BS_AUTORADIOBUTTON;
}
bool Radio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool PushLike(DWORD kind) {
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_PUSHBOX || kind == BS_USERBUTTON;
}

// Replaces only the two check bits (0 unchecked, 1 checked, 2 indeterminate) and keeps BST_PUSHED
// and BST_FOCUS; any bits of `check` above the low two are dropped.
void SetCheck(HWND h, WPARAM check) { SetState(h, (State(h) & ~WPARAM{3}) | (check & 3)); }

// An automatic radio button checks itself and clears the automatic radio
// buttons of its group: the siblings from the one with WS_GROUP at or
// before it up to the next WS_GROUP.
void CheckInGroup(HWND h) {
  // Without a parent there are no siblings to clear, so the button just checks itself.
  HWND parent = GetParent(h);
  if (!parent) {
    SetCheck(h, BST_CHECKED);
    return;
  }
  // Walks back to the group's first member; if no earlier sibling carries WS_GROUP, the walk stops
  // at the first child.
  HWND first = h;
  while (!(GetWindowLongPtr(first, GWL_STYLE) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev)
      break;
    first = prev;
  }
  // Only automatic radio buttons are cleared, so plain BS_RADIOBUTTON siblings keep their check;
  // clearing goes through BM_SETCHECK, so a subclassed sibling sees the message.
  for (HWND c = first; c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (c != first && (GetWindowLongPtr(c, GWL_STYLE) & WS_GROUP))
      break;
    if (c != h && Kind(c) == BS_AUTORADIOBUTTON)
      SendMessage(c, BM_SETCHECK, BST_UNCHECKED, 0);
  }
  // The clicked button is checked last, after the other buttons of the group have been cleared.
  SetCheck(h, BST_CHECKED);
}

// Only the automatic kinds change their own check; the others leave that to the parent, which
// hears BN_CLICKED in every case.
void Click(HWND h) {
  switch (Kind(h)) {
    case BS_AUTOCHECKBOX:
      SetCheck(h, (State(h) & BST_CHECKED) ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      // Cycles unchecked, checked, indeterminate: 0 becomes 1, 1 becomes 2, 2 wraps back to 0.
      SetCheck(h, ((State(h) & 3) + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON:
      CheckInGroup(h);
      break;
    default:
      break;
  }
  NotifyParentOf(h, BN_CLICKED);
}

// Draws nothing for an empty caption. A disabled caption takes the grey text colour; otherwise the
// text colour already set on dc by AskControlColors stays.
void DrawCaption(HDC dc, HWND h, RECT r, UINT format, bool disabled) {
  const std::string text = GetWindowTextString(h);
  if (text.empty())
    return;
  SetBkMode(dc, TRANSPARENT);
  if (disabled)
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(dc, text, &r, format);
}

// Selects the control's font, or the default GUI font when none was set, then draws by kind; the
// old font is put back before EndPaint.
void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT rc;
  GetClientRect(h, &rc);
  const DWORD kind = Kind(h);
  const WPARAM state = State(h);
  const bool disabled = !IsWindowEnabled(h);
  const bool pushed = (state & BST_PUSHED) != 0;
  const bool focused = (state & BST_FOCUS) != 0;
  HGDIOBJ oldFont = SelectObject(
      dc, HGDIOBJ::FromBits(
              ControlFontOr(HFONT::FromBits(static_cast<std::uintptr_t>(GetWindowLongPtr(h, FontSlot)))).Bits()));

  // Owner-drawn buttons draw nothing themselves: the parent gets WM_DRAWITEM with the whole client
  // rect and the pushed, focus and disabled states.
  if (kind == BS_OWNERDRAW) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (pushed ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) | (disabled ? ODS_DISABLED : 0);
    dis.hwndItem = h;
    dis.hDC = dc;
    dis.rcItem = rc;
    if (HWND parent = GetParent(h))
      SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
  } else if (PushLike(kind)) {
    // The parent's brush fills behind the face; a default button then gets a second border line
    // one pixel inside the first.
    HBRUSH back = AskControlColors(h, dc, WM_CTLCOLORBTN, COLOR_3DFACE, COLOR_BTNTEXT);
    FillRect(dc, &rc, back);
    const bool isDefault = kind == BS_DEFPUSHBUTTON;
    RECT face = rc;
    FillSolidRect(dc, face, pushed ? FacePressed : Face);
    FrameSolidRect(dc, face, isDefault ? DefaultBorder : Border);
    if (isDefault)
      FrameSolidRect(dc, {face.left + 1, face.top + 1, face.right - 1, face.bottom - 1}, DefaultBorder);
    RECT text = rc;
    // A pushed button's caption shifts one pixel right and down.
    if (pushed)
      text = {text.left + 1, text.top + 1, text.right + 1, text.bottom + 1};
    DrawCaption(dc, h, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER, disabled);
    if (focused) {
      // The focus rectangle sits 3 pixels inside the edge, clear of the border lines.
      RECT f{rc.left + 3, rc.top + 3, rc.right - 3, rc.bottom - 3};
      DrawFocusRect(dc, &f);
    }
  } else if (kind == BS_GROUPBOX) {
    HBRUSH back = AskControlColors(h, dc, WM_CTLCOLORSTATIC, COLOR_3DFACE, COLOR_WINDOWTEXT);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    // The frame's top edge runs through the middle of the caption line: with tmHeight 16 it starts
    // 8 pixels down.
    const int half = tm.tmHeight / 2;
    FrameSolidRect(dc, {rc.left, rc.top + half, rc.right, rc.bottom}, GroupLine);
    const std::string caption = GetWindowTextString(h);
    if (!caption.empty()) {
      // Measures the caption to size the strip that hides the frame line behind it: the strip
      // starts 6 pixels in and the text 2 further, so a 40-pixel caption gives a strip from 6 to
      // 50, capped 6 pixels short of the right edge.
      RECT measure{0, 0, 0, 0};
      DrawText(dc, caption, &measure, DT_SINGLELINE | DT_CALCRECT);
      RECT label{rc.left + 6, rc.top, std::min<int>(rc.left + 10 + RectWidth(measure), rc.right - 6),
                 rc.top + tm.tmHeight};
      FillRect(dc, &label, back);
      DrawCaption(dc, h, {label.left + 2, label.top, label.right, label.bottom}, DT_SINGLELINE | DT_LEFT | DT_TOP,
                  disabled);
    }
  } else {
    // Check boxes and radio buttons: the box is centred vertically, at the right with BS_LEFTTEXT
    // and at the left otherwise; in a 23-pixel-high client it starts at 5.
    HBRUSH back = AskControlColors(h, dc, WM_CTLCOLORSTATIC, COLOR_3DFACE, COLOR_WINDOWTEXT);
    FillRect(dc, &rc, back);
    const bool leftText = (GetWindowLongPtr(h, GWL_STYLE) & BS_LEFTTEXT) != 0;
    const int top = rc.top + (RectHeight(rc) - BoxSize) / 2;
    const RECT box = leftText ? RECT{rc.right - BoxSize, top, rc.right, top + BoxSize}
                              : RECT{rc.left, top, rc.left + BoxSize, top + BoxSize};
    // The well shows the pressed face while pushed, the plain face when disabled, and white
    // otherwise.
    const COLORREF well = pushed ? FacePressed : (disabled ? Face : RGB(0xFF, 0xFF, 0xFF));
    const COLORREF mark = disabled ? GetSysColor(COLOR_GRAYTEXT) : Mark;
    const WPARAM check = state & 3;
    if (Radio(kind)) {
      // The temporary brushes and pens are each deselected before they are deleted, so the DC
      // never holds a deleted object.
      HBRUSH b = CreateSolidBrush(well);
      HPEN p = CreatePen(PS_SOLID, 1, Border);
      HGDIOBJ ob = SelectObject(dc, HGDIOBJ::FromBits(b.Bits()));
      HGDIOBJ op = SelectObject(dc, HGDIOBJ::FromBits(p.Bits()));
      Ellipse(dc, box.left, box.top, box.right, box.bottom);
      // Any non-zero check, indeterminate included, shows the dot, 4 pixels inside the circle.
      if (check) {
        HBRUSH dot = CreateSolidBrush(mark);
        HPEN dp = CreatePen(PS_SOLID, 1, mark);
        SelectObject(dc, HGDIOBJ::FromBits(dot.Bits()));
        SelectObject(dc, HGDIOBJ::FromBits(dp.Bits()));
        Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
        SelectObject(dc, HGDIOBJ::FromBits(b.Bits()));
        SelectObject(dc, HGDIOBJ::FromBits(p.Bits()));
        DeleteObject(dot);
        DeleteObject(dp);
      }
      SelectObject(dc, ob);
      SelectObject(dc, op);
      DeleteObject(b);
      DeleteObject(p);
    } else {
      FillSolidRect(dc, box, well);
      FrameSolidRect(dc, box, Border);
      if (check == BST_CHECKED) {
        // A tick from two strokes, two pixels thick.
        for (int i = 0; i < 3; ++i)
          FillSolidRect(dc, {box.left + 3 + i, box.top + 6 + i, box.left + 4 + i, box.top + 8 + i}, mark);
        // The first stroke runs down and right three steps from (3,6), the second up and right
        // five steps from (6,7), each step one pixel wide and two high.
        for (int i = 0; i < 5; ++i)
          FillSolidRect(dc, {box.left + 6 + i, box.top + 7 - i, box.left + 7 + i, box.top + 9 - i}, mark);
      } else if (check == BST_INDETERMINATE) {
        // Indeterminate shows a grey square inset 3 pixels from the box edge.
        FillSolidRect(dc, {box.left + 3, box.top + 3, box.right - 3, box.bottom - 3}, GroupLine);
      }
    }
    // The caption takes the rest of the row, 4 pixels clear of the box.
    RECT text =
        leftText ? RECT{rc.left, rc.top, box.left - 4, rc.bottom} : RECT{box.right + 4, rc.top, rc.right, rc.bottom};
    DrawCaption(dc, h, text, DT_SINGLELINE | DT_VCENTER | (leftText ? DT_RIGHT : DT_LEFT), disabled);
    // The focus rectangle hugs the measured caption one pixel outside it, centred vertically like
    // the text, and is skipped when there is no caption.
    if (focused && !GetWindowTextString(h).empty()) {
      RECT measure = text;
      DrawText(dc, GetWindowTextString(h), &measure, DT_SINGLELINE | DT_CALCRECT);
      const int height = RectHeight(measure);
      RECT f{text.left - 1, text.top + (RectHeight(text) - height) / 2 - 1, std::min(text.right, measure.right) + 1,
             text.top + (RectHeight(text) - height) / 2 + height + 1};
      DrawFocusRect(dc, &f);
    }
  }
  SelectObject(dc, oldFont);
  EndPaint(h, &ps);
}

// Client coordinates from lParam, with the right and bottom edges excluded.
bool Inside(HWND h, LPARAM lParam) {
  RECT rc;
  GetClientRect(h, &rc);
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom;
}

void SetPushed(HWND h, bool pushed) { SetState(h, pushed ? (State(h) | BST_PUSHED) : (State(h) & ~BST_PUSHED)); }
}  // namespace

// Font, text and enable messages are handled in common first; each of them repaints the whole
// button.
LRESULT ButtonWindowProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; HandleFontAndTextMessages(h, msg, wParam, lParam, FontSlot, &result))
    return result;
  const DWORD kind = Kind(h);
  switch (msg) {
    case WM_NCHITTEST:
      // A group box is a frame around other controls, not a target.
      if (kind == BS_GROUPBOX)
        return HTTRANSPARENT;
      return DefWindowProc(h, msg, wParam, lParam);
    // Group boxes answer as static; default and other push-like or owner-drawn buttons announce
    // themselves as push buttons, and radio kinds as radio buttons.
    case WM_GETDLGCODE:
      if (kind == BS_GROUPBOX)
        return DLGC_STATIC;
      if (kind == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (PushLike(kind) || kind == BS_OWNERDRAW)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (Radio(kind))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
      return DLGC_BUTTON;
    case WM_PAINT:
      Paint(h);
      return 0;
    case WM_ERASEBKGND:
      // Nothing is erased here; painting happens only in WM_PAINT.
      return 1;
    case WM_SETFOCUS:
      SetState(h, State(h) | BST_FOCUS);
      if (GetWindowLongPtr(h, GWL_STYLE) & BS_NOTIFY)
        NotifyParentOf(h, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Losing focus also drops the pushed look and any capture, so a press cut short by a focus
      // change does not click.
      SetState(h, State(h) & ~(BST_FOCUS | BST_PUSHED));
      if (GetCapture() == h)
        ReleaseCapture();
      if (GetWindowLongPtr(h, GWL_STYLE) & BS_NOTIFY)
        NotifyParentOf(h, BN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (kind == BS_GROUPBOX)
        return 0;
      // Setting the focus sends messages that may destroy the button, so the window is checked
      // before capture is taken.
      if (GetFocus() != h)
        SetFocus(h);
      if (!IsWindow(h))
        return 0;
      // Capture keeps mouse messages coming to the button while it is held with the pointer
      // outside.
      SetCapture(h);
      SetPushed(h, true);
      return 0;
    case WM_MOUSEMOVE:
      // While captured, the pushed look follows whether the pointer is inside: dragging out
      // unpushes and dragging back pushes again.
      if (GetCapture() == h)
        SetPushed(h, Inside(h, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != h)
        return 0;
      // A click needs both the pushed bit and a release inside; the bit is read before SetPushed
      // clears it.
      const bool click = (State(h) & BST_PUSHED) && Inside(h, lParam);
      SetPushed(h, false);
      ReleaseCapture();
      // Click runs after capture is released, so the parent's BN_CLICKED handler starts with the
      // mouse free.
      if (click)
        Click(h);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Capture taken away cancels the press without a click.
      SetPushed(h, false);
      return 0;
    case WM_KEYDOWN:
      // Space presses the button like the mouse does, but without capture; the click comes on the
      // key-up.
      if (wParam == VK_SPACE && kind != BS_GROUPBOX) {
        SetPushed(h, true);
        return 0;
      }
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_KEYUP:
      // Only a press still pushed clicks; a focus loss in between has cleared BST_PUSHED.
      if (wParam == VK_SPACE && (State(h) & BST_PUSHED)) {
        SetPushed(h, false);
        Click(h);
        return 0;
      }
      return DefWindowProc(h, msg, wParam, lParam);
    case BM_GETCHECK:
      // Non-checkable kinds always answer unchecked.
      return Checkable(kind) ? static_cast<LRESULT>(State(h) & 3) : 0;
    case BM_SETCHECK:
      // Indeterminate is kept only by three-state kinds; the others store it as checked, so
      // BM_SETCHECK with 2 on a check box stores 1.
      if (Checkable(kind))
        SetCheck(h, (wParam == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE) ? BST_CHECKED
                                                                                                : (wParam & 3));
      return 0;
    case BM_GETSTATE:
      // The whole state word: the check bits plus BST_PUSHED and BST_FOCUS.
      return static_cast<LRESULT>(State(h));
    case BM_SETSTATE:
      SetPushed(h, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      const LONG_PTR style = GetWindowLongPtr(h, GWL_STYLE);
      // Replaces the low 16 style bits, the kind and button flags, keeping the window-style high
      // word; a non-zero lParam asks for a repaint.
      SetWindowLongPtr(h, GWL_STYLE, (style & ~static_cast<LONG_PTR>(0xFFFF)) | static_cast<LONG_PTR>(wParam & 0xFFFF));
      if (lParam)
        InvalidateRect(h, nullptr, false);
      return 0;
    }
    case BM_CLICK:
      // A click sent by message is ignored while disabled and otherwise goes through Click, so
      // automatic kinds update and the parent hears BN_CLICKED, without the pushed look.
      if (IsWindowEnabled(h) && kind != BS_GROUPBOX)
        Click(h);
      return 0;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}
