/*
 * Implements dialog windows on the window layer. DefDlgProc is the class procedure: it keeps a
 * DialogData per dialog in a window slot from WM_NCCREATE to WM_NCDESTROY, calls the dialog's own
 * procedure first and falls back to DefaultDialogHandling. CreateDialogIndirectParam builds the
 * frame and controls from a template hidden, records the default button and sends WM_INITDIALOG;
 * DialogBoxIndirectParam runs a modal loop on it until EndDialog sets Ended. IsDialogMessage turns
 * Tab, arrows, Enter, Esc and mnemonics into focus moves and button commands, asking each control
 * through WM_GETDLGCODE which keys it keeps.
 */
#include "platform/dialogs/Dialog.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/SysColors.h"
#include "platform/controls/Controls.h"
#include "platform/controls/EditMessages.h"

namespace {

// The window slot holding the DialogData pointer; DataOf and DefDlgProc read it.
constexpr int DialogDataSlot = 24;

// Allocated in WM_NCCREATE and deleted in WM_NCDESTROY. EndDialog sets Result and Ended for the
// modal loop; SavedFocus is refocused on activation; DefaultId stays 0 until a default is known.
struct DialogData {
  DLGPROC Proc = nullptr;
  INT_PTR Result = 0;
  bool Ended = false;
  bool OwnerDisabled = false;  // the modal run disabled the owner and must enable it again
  HWND Owner;
  HWND SavedFocus;
  int DefaultId = 0;
};

// Passed as the creation parameter so WM_NCCREATE can take the dialog procedure before any other
// message arrives.
struct Creation {
  DLGPROC Proc = nullptr;
};

DialogData* DataOf(HWND dialog) {
  // Only windows whose class runs DefDlgProc keep a DialogData in the slot; any other window gives
  // nullptr instead of an unrelated slot value.
  if (!IsWindow(dialog) || GetClassLongPtr(dialog, GCLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&DefDlgProc))
    return nullptr;
  return reinterpret_cast<DialogData*>(GetWindowLongPtr(dialog, DialogDataSlot));
}

LRESULT CodeOf(HWND control, MSG* msg = nullptr) {
  // The key's wParam and the message go along so a control can answer for the actual key; without
  // a message it gives its general code.
  return SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

bool IsPushButton(LRESULT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> list;
  for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    list.push_back(h);
  return list;
}

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE)); }

// By the control's own style: before the dialog is shown no control is
// visible on screen, yet the first tab stop must be found.
bool Reachable(HWND h) { return (StyleOf(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

// The control of `dialog` that holds the focus (itself or through a child).
HWND FocusedControl(HWND dialog) {
  HWND focus = GetFocus();
  // Climbs from a nested focus window to the ancestor that is a direct child of the dialog; a
  // focus outside the dialog yields a null handle.
  while (focus && IsChild(dialog, focus) && GetParent(focus) != dialog)
    focus = GetParent(focus);
  return focus && GetParent(focus) == dialog ? focus : HWND();
}

void Command(HWND dialog, int id, HWND control) {
  // Sent, not posted, so the dialog procedure handles the click before the caller goes on.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), static_cast<LPARAM>(control.Bits()));
}

int DefaultIdOf(HWND dialog) {
  const LRESULT r = SendMessage(dialog, DM_GETDEFID, 0, 0);
  // DM_GETDEFID answers with the id in the low word and DC_HASDEFID in the high word; any other
  // answer means no default.
  return HIWORD(static_cast<std::uintptr_t>(r)) == DC_HASDEFID ? LOWORD(static_cast<std::uintptr_t>(r)) : 0;
}

// Only one push button looks like the default: the focused one when the focus
// is on a push button, else the dialog's default.
void ShowDefaultButton(HWND dialog, HWND focus) {
  HWND want = focus && IsPushButton(CodeOf(focus)) ? focus : GetDlgItem(dialog, DefaultIdOf(dialog));
  for (HWND h : Controls(dialog)) {
    const LRESULT code = CodeOf(h);
    // Only buttons whose look is wrong get BM_SETSTYLE; a null `want` (no default id) resets every
    // default-looking button.
    if (h != want && (code & DLGC_DEFPUSHBUTTON))
      SendMessage(h, BM_SETSTYLE, BS_PUSHBUTTON, 1);
    else if (h == want && (code & DLGC_UNDEFPUSHBUTTON))
      SendMessage(h, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
  }
}

void FocusControl(HWND dialog, HWND control) {
  if (!control)
    return;
  // A hidden dialog cannot take the focus yet: it goes there on activation.
  if (!IsWindowVisible(dialog)) {
    // The control is remembered, and WM_ACTIVATE or WM_SETFOCUS focuses it once the dialog is
    // shown.
    if (auto* data = reinterpret_cast<DialogData*>(GetWindowLongPtr(dialog, DialogDataSlot)))
      data->SavedFocus = control;
    ShowDefaultButton(dialog, control);
    return;
  }
  // An edit control reached this way gets all its text selected.
  if (CodeOf(control) & DLGC_HASSETSEL)
    SendMessage(control, EM_SETSEL, 0, -1);
  SetFocus(control);
  ShowDefaultButton(dialog, control);
}

HWND FirstTabStop(HWND dialog) { return GetNextDlgTabItem(dialog, HWND(), false); }

// Text of a control with its "&x" mnemonic, lower-cased; 0 when it has none.
int MnemonicOf(HWND control) {
  const std::string text = GetWindowTextString(control);
  // "&&" is a literal ampersand and is skipped; the first single '&' names the mnemonic, e.g.
  // "&&Print &Now" gives 'n'. A trailing '&' names nothing.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&')
      continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return std::tolower(static_cast<unsigned char>(text[i + 1]));
  }
  return 0;
}

// A mnemonic on a label moves to the next control that can take the focus;
// on a push button it presses it, on another button it focuses and clicks it.
bool ActivateMnemonic(HWND dialog, int ch) {
  // Only ASCII is matched, which keeps tolower in plain letter range.
  if (ch <= 0 || ch >= 128)
    return false;
  ch = std::tolower(ch);
  const std::vector<HWND> list = Controls(dialog);
  const HWND focus = FocusedControl(dialog);
  std::size_t start = 0;
  // The search starts after the focused control and wraps, so pressing one mnemonic again cycles
  // through the controls that share it.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == focus)
      start = i + 1;
  for (std::size_t n = 0; n < list.size(); ++n) {
    const std::size_t i = (start + n) % list.size();
    HWND h = list[i];
    if (!(StyleOf(h) & WS_VISIBLE) || MnemonicOf(h) != ch)
      continue;
    LRESULT code = CodeOf(h);
    if (code & DLGC_STATIC) {
      HWND target;
      // A label hands over to the next reachable non-static control after it in z-order; with
      // none, the label is passed over and the search goes on.
      for (std::size_t k = i + 1; k < list.size() && !target; ++k)
        if (Reachable(list[k]) && !(CodeOf(list[k]) & DLGC_STATIC))
          target = list[k];
      if (!target)
        continue;
      h = target;
      code = CodeOf(h);
    }
    if (!IsWindowEnabled(h))
      continue;
    if (IsPushButton(code)) {
      // A push button is pressed through WM_COMMAND without taking the focus.
      Command(dialog, GetDlgCtrlID(h), h);
    } else {
      FocusControl(dialog, h);
      if (code & DLGC_BUTTON)
        SendMessage(h, BM_CLICK, 0, 0);
    }
    return true;
  }
  return false;
}

void PressDefault(HWND dialog) {
  HWND focus = FocusedControl(dialog);
  // A focused button shown as default is what Enter presses, ahead of the dialog's default id.
  if (focus && (CodeOf(focus) & DLGC_DEFPUSHBUTTON)) {
    Command(dialog, GetDlgCtrlID(focus), focus);
    return;
  }
  const int id = DefaultIdOf(dialog);
  // Without a default id IDOK is used; a missing button still sends the command with a null
  // control, and only a disabled one stops it.
  HWND button = GetDlgItem(dialog, id != 0 ? id : IDOK);
  if (button && !IsWindowEnabled(button))
    return;
  Command(dialog, id != 0 ? id : IDOK, button);
}

void PressCancel(HWND dialog) {
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  // Esc and WM_CLOSE both end here; a disabled Cancel button blocks them.
  if (cancel && !IsWindowEnabled(cancel))
    return;
  Command(dialog, IDCANCEL, cancel);
}

void Dispatch(MSG* msg) {
  TranslateMessage(msg);
  DispatchMessage(msg);
}

bool ReturnsDirectly(UINT msg) {
  // For these messages the procedure's return value is itself the result, not DWLP_MSGRESULT.
  return msg == WM_INITDIALOG || (msg >= 0x0132 && msg <= 0x0138);  // WM_CTLCOLOR*
}

LRESULT DefaultDialogHandling(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DialogData* data) {
  switch (msg) {
    case DM_GETDEFID: {
      int id = data->DefaultId;
      // With no stored default, the first push button showing the default style is reported.
      if (id == 0)
        for (HWND h : Controls(hwnd))
          if (CodeOf(h) & DLGC_DEFPUSHBUTTON) {
            id = GetDlgCtrlID(h);
            break;
          }
      return id != 0 ? static_cast<LRESULT>(MAKELONG(static_cast<WORD>(id), DC_HASDEFID)) : 0;
    }
    case DM_SETDEFID:
      data->DefaultId = static_cast<int>(wParam);
      // Styles are redrawn because the new default shows only while the focus is not on another
      // push button.
      ShowDefaultButton(hwnd, FocusedControl(hwnd));
      return 1;
    case WM_NEXTDLGCTL: {
      HWND target;
      // A nonzero low word of lParam means wParam is the control; otherwise wParam picks the
      // previous (nonzero) or next tab stop.
      if (LOWORD(static_cast<std::uintptr_t>(lParam)) != 0)
        target = HWND::FromBits(wParam);
      else
        target = GetNextDlgTabItem(hwnd, FocusedControl(hwnd), wParam != 0);
      if (target && IsChild(hwnd, target))
        FocusControl(hwnd, target);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        // Focus is saved on deactivation so reactivation returns to the same control.
        if (HWND focus = GetFocus(); focus && IsChild(hwnd, focus))
          data->SavedFocus = focus;
      } else if (!IsIconic(hwnd)) {
        // A saved control that is gone or no longer a child falls back to the first tab stop; with
        // no tab stop the dialog itself takes focus.
        HWND target =
            IsWindow(data->SavedFocus) && IsChild(hwnd, data->SavedFocus) ? data->SavedFocus : FirstTabStop(hwnd);
        if (target)
          FocusControl(hwnd, target);
        else
          SetFocus(hwnd);
      }
      return 0;
    case WM_SETFOCUS:
      if (HWND target = IsWindow(data->SavedFocus) ? data->SavedFocus : FirstTabStop(hwnd))
        FocusControl(hwnd, target);
      return 0;
    case WM_CLOSE:
      PressCancel(hwnd);
      return 0;
    case WM_NCDESTROY:
      // The slot is cleared before the delete so later DataOf calls give nullptr rather than a
      // freed pointer.
      SetWindowLongPtr(hwnd, DialogDataSlot, 0);
      delete data;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

bool EnsureDialogClass() {
  // Templates name the standard controls; they must exist as they do on the
  // platform.
  if (!RegisterControlClasses())
    return false;
  WNDCLASS existing;
  // A class already registered is reused as it stands.
  if (GetClassInfo(nullptr, WC_DIALOG, &existing))
    return true;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = &DefDlgProc;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // The system color index plus one stands for the class brush, as class registration on the
  // platform takes it.
  wc.hbrBackground = HBRUSH::FromBits(COLOR_3DFACE + 1);
  wc.lpszClassName = WC_DIALOG;
  return RegisterClass(&wc) != 0;
}

LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* data = new DialogData;
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    if (cs && cs->lpCreateParams)
      data->Proc = static_cast<const Creation*>(cs->lpCreateParams)->Proc;
    SetWindowLongPtr(hwnd, DialogDataSlot, reinterpret_cast<LONG_PTR>(data));
    // The procedure also goes into DWLP_DLGPROC, where every message reads it, so it can be
    // replaced later.
    SetWindowLongPtr(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(data->Proc));
  }
  auto* data = reinterpret_cast<DialogData*>(GetWindowLongPtr(hwnd, DialogDataSlot));
  if (!data)
    return DefWindowProc(hwnd, msg, wParam, lParam);
  // The procedure may have been replaced through DWLP_DLGPROC.
  if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hwnd, DWLP_DLGPROC))) {
    // Cleared so a procedure that handles a message without setting a result returns 0.
    SetWindowLongPtr(hwnd, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(hwnd, msg, wParam, lParam);
    // WM_NCDESTROY always falls through, so the DialogData is freed even when the procedure
    // handled it.
    if (handled && msg != WM_NCDESTROY) {
      if (ReturnsDirectly(msg))
        return handled;
      return GetWindowLongPtr(hwnd, DWLP_MSGRESULT);
    }
    // The procedure may have destroyed the dialog.
    data = reinterpret_cast<DialogData*>(GetWindowLongPtr(hwnd, DialogDataSlot));
    if (!data)
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  return DefaultDialogHandling(hwnd, msg, wParam, lParam, data);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate& tmpl, HWND owner, DLGPROC proc,
                               LPARAM initParam) {
  if (!EnsureDialogClass())
    return HWND();
  // Created hidden so controls, default and focus are settled before it appears; shown at the end
  // if the template asked.
  const DWORD style = tmpl.Style & ~WS_VISIBLE;
  DWORD exStyle = tmpl.ExStyle;
  if (tmpl.Style & DS_MODALFRAME)
    exStyle |= WS_EX_DLGMODALFRAME;
  RECT frame{0, 0, tmpl.Size.cx, tmpl.Size.cy};
  // The template gives the client size; the window grows by the frame and caption.
  AdjustWindowRectEx(&frame, style, false, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  POINT at = tmpl.Position;
  if (tmpl.Style & DS_CENTER) {
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    at.x = work.left + (work.right - work.left - width) / 2;
    at.y = work.top + (work.bottom - work.top - height) / 2;
    // A dialog larger than the work area stays at its top-left rather than starting off screen.
    at.x = std::max(at.x, static_cast<int>(work.left));
    at.y = std::max(at.y, static_cast<int>(work.top));
  }
  // Lives on this stack frame: it is read only by WM_NCCREATE during CreateWindowEx.
  Creation creation{proc};
  HWND dialog = CreateWindowEx(exStyle, WC_DIALOG, tmpl.Title.c_str(), style, at.x, at.y, width, height, owner, HMENU(),
                               instance, &creation);
  if (!dialog)
    return HWND();
  if (DialogData* data = DataOf(dialog))
    data->Owner = GetWindow(dialog, GW_OWNER);
  for (const DialogItem& item : tmpl.Items) {
    HWND control =
        CreateWindowEx(item.ExStyle, item.ClassName.c_str(), item.Text.c_str(), item.Style | WS_CHILD, item.Rect.left,
                       item.Rect.top, item.Rect.right - item.Rect.left, item.Rect.bottom - item.Rect.top, dialog,
                       ControlIdAsMenu(item.Id), instance, nullptr);
    // A failing control destroys the whole dialog, so callers never get a half-built one.
    if (!control) {
      DestroyWindow(dialog);
      return HWND();
    }
  }
  // The default is remembered now: once the focus has visited other push
  // buttons the styles no longer tell.
  if (DialogData* data = DataOf(dialog); data && data->DefaultId == 0)
    data->DefaultId = DefaultIdOf(dialog);
  HWND first = FirstTabStop(dialog);
  // WM_INITDIALOG gets the first tab stop; a nonzero return asks for it to be focused, which for
  // the hidden dialog only saves it for activation.
  const LRESULT focusIt = SendMessage(dialog, WM_INITDIALOG, first.Bits(), initParam);
  // The procedure may have destroyed the dialog during WM_INITDIALOG.
  if (!IsWindow(dialog))
    return HWND();
  if (focusIt && first)
    FocusControl(dialog, first);
  if (tmpl.Style & WS_VISIBLE)
    ShowWindow(dialog, SW_SHOW);
  return dialog;
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate& tmpl, HWND owner, DLGPROC proc,
                               LPARAM initParam) {
  // A modal dialog belongs to a top-level window: a child owner hands it over.
  if (owner)
    owner = GetAncestor(owner, GA_ROOT);
  DialogTemplate hidden = tmpl;
  // Kept hidden so the owner is disabled before the dialog shows, and an EndDialog during
  // WM_INITDIALOG keeps it from showing at all.
  hidden.Style &= ~WS_VISIBLE;
  HWND dialog = CreateDialogIndirectParam(instance, hidden, owner, proc, initParam);
  if (!dialog)
    return -1;
  DialogData* data = DataOf(dialog);
  bool disabledOwner = false;
  // Only an owner that was enabled gets disabled, so only that one is enabled again afterwards.
  if (data && owner && IsWindowEnabled(owner)) {
    EnableWindow(owner, false);
    data->OwnerDisabled = true;
    disabledOwner = true;
  }
  if (data && !data->Ended)
    ShowWindow(dialog, SW_SHOW);
  INT_PTR result = -1;
  MSG msg;
  for (;;) {
    // Read each turn because a handler may destroy the dialog and clear its data.
    data = DataOf(dialog);
    if (!data)
      break;
    if (data->Ended) {
      result = data->Result;
      break;
    }
    const int got = GetMessage(&msg, HWND(), 0, 0);
    if (got == 0) {
      // WM_QUIT ends this loop; posting it again lets the caller's own loop see it too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      result = 0;
      break;
    }
    if (got < 0) {
      // What ran last may have ended the dialog without any message left.
      data = DataOf(dialog);
      if (data && data->Ended)
        result = data->Result;
      break;
    }
    // Messages for other windows are dispatched here, since IsDialogMessage takes only those of
    // this dialog.
    if (!IsDialogMessage(dialog, &msg))
      Dispatch(&msg);
  }
  // Also when the dialog destroyed itself without EndDialog.
  data = DataOf(dialog);
  if (data)
    data->OwnerDisabled = false;
  // Undoes only this call's disabling, and only if EndDialog has not enabled the owner already.
  if (disabledOwner && IsWindow(owner) && !IsWindowEnabled(owner))
    EnableWindow(owner, true);
  if (IsWindow(dialog))
    DestroyWindow(dialog);
  return result;
}

bool EndDialog(HWND dialog, INT_PTR result) {
  DialogData* data = DataOf(dialog);
  if (!data) {
    SetLastError(1400);
    return false;
  }
  data->Result = result;
  data->Ended = true;
  // The owner comes back before the dialog hides so the activation returns
  // to it rather than to some other window.
  if (data->OwnerDisabled && IsWindow(data->Owner)) {
    data->OwnerDisabled = false;
    EnableWindow(data->Owner, true);
  }
  // Hidden rather than destroyed: the modal loop destroys the dialog after reading Result.
  ShowWindow(dialog, SW_HIDE);
  return true;
}

bool IsDialogMessage(HWND dialog, MSG* msg) {
  // Only messages for the dialog or one of its descendants are taken; any other returns false for
  // the caller to dispatch.
  if (!msg || !IsWindow(dialog) || !(msg->hwnd == dialog || IsChild(dialog, msg->hwnd)))
    return false;
  switch (msg->message) {
    case WM_KEYDOWN: {
      // A control wanting all keys gets the key untouched; otherwise each key's own flag decides
      // below.
      const LRESULT code = CodeOf(msg->hwnd, msg);
      if (code & DLGC_WANTALLKEYS)
        break;
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB)
            break;
          // Shift+Tab moves back through the tab stops.
          FocusControl(dialog, GetNextDlgTabItem(dialog, FocusedControl(dialog), GetKeyState(VK_SHIFT) < 0));
          return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS)
            break;
          const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
          // Arrows move within the WS_GROUP group; a radio button reached is also clicked.
          HWND next = GetNextDlgGroupItem(dialog, FocusedControl(dialog), back);
          if (next) {
            FocusControl(dialog, next);
            if (CodeOf(next) & DLGC_RADIOBUTTON)
              SendMessage(next, BM_CLICK, 0, 0);
          }
          return true;
        }
        case VK_RETURN:
          PressDefault(dialog);
          return true;
        case VK_ESCAPE:
          PressCancel(dialog);
          return true;
        default:
          break;
      }
      break;
    }
    case WM_CHAR: {
      const LRESULT code = CodeOf(msg->hwnd, msg);
      if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))
        break;
      // Tab, Enter and Esc were handled as keys.
      if (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 0x1B)
        return true;
      if (ActivateMnemonic(dialog, static_cast<int>(msg->wParam)))
        return true;
      break;
    }
    case WM_SYSCHAR:
      if (ActivateMnemonic(dialog, static_cast<int>(msg->wParam)))
        return true;
      break;
    default:
      break;
  }
  // Every accepted message not turned into a dialog action is dispatched here, so the function
  // returns true for all of them.
  Dispatch(msg);
  return true;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, bool previous) {
  std::vector<HWND> stops;
  for (HWND h : Controls(dialog))
    if (Reachable(h) && (StyleOf(h) & WS_TABSTOP))
      stops.push_back(h);
  if (stops.empty())
    return HWND();
  std::size_t at = stops.size();
  for (std::size_t i = 0; i < stops.size(); ++i)
    if (stops[i] == control)
      at = i;
  // `at` stays at stops.size() when the control is not a tab stop.
  if (at == stops.size()) {
    // A control that is no tab stop: continue from its place in the z-order.
    const std::vector<HWND> all = Controls(dialog);
    std::size_t pos = all.size();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i] == control)
        pos = i;
    // A control not in the dialog, such as a null one, gives the first stop forward or the last
    // stop backward.
    if (pos == all.size())
      return previous ? stops.back() : stops.front();
    for (std::size_t n = 1; n <= all.size(); ++n) {
      HWND h = all[(previous ? pos + all.size() - n : pos + n) % all.size()];
      if (Reachable(h) && (StyleOf(h) & WS_TABSTOP))
        return h;
    }
    return HWND();
  }
  // Wraps: forward from the last stop gives the first.
  return stops[(previous ? at + stops.size() - 1 : at + 1) % stops.size()];
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, bool previous) {
  const std::vector<HWND> all = Controls(dialog);
  std::size_t pos = all.size();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == control)
      pos = i;
  if (pos == all.size())
    return HWND();
  // The group runs from the control with WS_GROUP at or before this one to
  // the one before the next WS_GROUP.
  std::size_t first = pos;
  // Walks back to the control with WS_GROUP; at index 0 the group starts there even without the
  // style.
  while (first > 0 && !(StyleOf(all[first]) & WS_GROUP))
    --first;
  std::size_t end = pos + 1;
  while (end < all.size() && !(StyleOf(all[end]) & WS_GROUP))
    ++end;
  const std::size_t size = end - first;
  for (std::size_t n = 1; n < size; ++n) {
    const std::size_t offset = pos - first;
    // Steps round the group and wraps; e.g. size 3 and offset 2, forward with n 1 reaches offset
    // 0.
    HWND h = all[first + (previous ? offset + size - n : offset + n) % size];
    if (Reachable(h))
      return h;
  }
  // With no other reachable member, the control itself comes back.
  return control;
}

bool SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item && SetWindowText(item, text);
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int maxCount) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    // A missing control still empties the buffer so callers read an empty string.
    if (buffer && maxCount > 0)
      buffer[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowText(item, buffer, maxCount));
}

std::string GetDlgItemTextString(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? GetWindowTextString(item) : std::string();
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  // Messages to a missing control give 0.
  return item ? SendMessage(item, msg, wParam, lParam) : 0;
}
