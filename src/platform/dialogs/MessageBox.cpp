#include "platform/dialogs/MessageBox.h"

#include "platform/SysColors.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBoxIcons.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Icon.h"
#include "platform/text/DcText.h"
#include "platform/text/DrawText.h"
#include "platform/window/Paint.h"

namespace {

// The box's push buttons. A stand-in until the standard "Button" class
// exists: it answers the dialog manager as a push button does.
constexpr const char* ButtonClass = "#MessageBoxButton";

const MessageBoxModel* ModelOf(HWND dialog) {
  return reinterpret_cast<const MessageBoxModel*>(GetWindowLongPtr(dialog, DWLP_USER));
}

void PaintButton(HWND button) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(button, &ps);
  RECT r;
  GetClientRect(button, &r);
  const auto style = static_cast<DWORD>(GetWindowLongPtr(button, GWL_STYLE));
  const bool pressed = GetCapture() == button && GetProp(button, "Pressed") != nullptr;
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &r, face);
  DeleteObject(face);
  RECT edge = r;
  if ((style & 0xF) == BS_DEFPUSHBUTTON) {
    HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
    FrameRect(dc, &edge, frame);
    DeleteObject(frame);
    edge = {edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1};
  }
  DrawEdge(dc, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  if (const MessageBoxModel* model = ModelOf(GetParent(button))) {
    TextTarget target;
    FontRequest unused;
    if (GetDcTextTarget(dc, target, unused)) {
      target.TextColor = GetSysColor(COLOR_BTNTEXT);
      RECT text = r;
      if (pressed)
        text = {text.left + 1, text.top + 1, text.right + 1, text.bottom + 1};
      DrawText(target, model->Font, GetWindowTextString(button), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
  if (GetFocus() == button) {
    RECT focus{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
    DrawFocusRect(dc, &focus);
  }
  EndPaint(button, &ps);
}

LRESULT ButtonProc(HWND button, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto style = static_cast<DWORD>(GetWindowLongPtr(button, GWL_STYLE));
  const auto click = [&] {
    SendMessage(GetParent(button), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(button)), BN_CLICKED),
                static_cast<LPARAM>(button.Bits()));
  };
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_BUTTON | ((style & 0xF) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
      SetWindowLongPtr(button, GWL_STYLE, static_cast<LONG_PTR>((style & ~0xFu) | (wParam & 0xF)));
      if (lParam)
        InvalidateRect(button, nullptr, true);
      return 0;
    case BM_CLICK:
      click();
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(button, nullptr, true);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(button);
      SetCapture(button);
      SetProp(button, "Pressed", reinterpret_cast<HANDLE>(1));
      InvalidateRect(button, nullptr, true);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == button) {
        RECT r;
        GetClientRect(button, &r);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const bool inside = p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
        if (inside != (GetProp(button, "Pressed") != nullptr)) {
          SetProp(button, "Pressed", inside ? reinterpret_cast<HANDLE>(1) : nullptr);
          InvalidateRect(button, nullptr, true);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == button) {
        const bool inside = GetProp(button, "Pressed") != nullptr;
        RemoveProp(button, "Pressed");
        ReleaseCapture();
        InvalidateRect(button, nullptr, true);
        if (inside)
          click();
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE)
        click();
      return 0;
    case WM_PAINT:
      PaintButton(button);
      return 0;
    default:
      return DefWindowProc(button, msg, wParam, lParam);
  }
}

bool EnsureButtonClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, ButtonClass, &existing))
    return true;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &ButtonProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = ButtonClass;
  return RegisterClass(&wc) != 0;
}

void PaintBox(HWND dialog, const MessageBoxModel& model) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  if (HICON icon = MessageBoxIcon(model.IconKind))
    DrawIconEx(dc, model.IconRect.left, model.IconRect.top, icon, model.IconRect.right - model.IconRect.left,
               model.IconRect.bottom - model.IconRect.top, 0, HBRUSH(), DI_NORMAL);
  TextTarget target;
  FontRequest unused;
  if (GetDcTextTarget(dc, target, unused)) {
    target.TextColor = GetSysColor(COLOR_WINDOWTEXT);
    RECT text = model.TextRect;
    DrawText(target, model.Font, model.Text, text, model.TextFormat);
  }
  EndPaint(dialog, &ps);
}

bool HasButton(const MessageBoxModel& model, int id) {
  for (const MessageBoxModel::Button& b : model.Buttons)
    if (b.Id == id)
      return true;
  return false;
}

INT_PTR BoxProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      const auto* model = reinterpret_cast<const MessageBoxModel*>(lParam);
      HWND def = GetDlgItem(dialog, model->Buttons[static_cast<std::size_t>(model->DefaultButton)].Id);
      SendMessage(dialog, DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID(def)), 0);
      SendMessage(dialog, WM_NEXTDLGCTL, def.Bits(), 1);
      return 0;
    }
    case WM_COMMAND: {
      const MessageBoxModel* model = ModelOf(dialog);
      const int id = LOWORD(wParam);
      if (!model)
        return 0;
      if (HasButton(*model, id))
        EndDialog(dialog, id);
      else if (id == IDCANCEL && model->EscapeResult != 0)
        EndDialog(dialog, model->EscapeResult);
      return 1;
    }
    case WM_PAINT:
      if (const MessageBoxModel* model = ModelOf(dialog)) {
        PaintBox(dialog, *model);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  const MessageBoxModel model = MessageBoxModel::Build(text ? text : "", caption, type, work);
  if (!model.Valid) {
    SetLastError(ERROR_INVALID_MSGBOX_STYLE);
    return 0;
  }
  if (!EnsureButtonClass())
    return 0;
  DialogTemplate box;
  box.Style = model.Style;
  box.ExStyle = model.ExStyle;
  box.Title = model.Caption;
  box.Position = model.Position;
  box.Size = model.Client;
  for (std::size_t i = 0; i < model.Buttons.size(); ++i) {
    const MessageBoxModel::Button& b = model.Buttons[i];
    const DWORD style = WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                        (static_cast<int>(i) == model.DefaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    box.Items.push_back({ButtonClass, b.Caption, style, 0, b.Id, b.Rect});
  }
  const INT_PTR answer = DialogBoxIndirectParam(nullptr, box, owner, &BoxProc, reinterpret_cast<LPARAM>(&model));
  return answer > 0 ? static_cast<int>(answer) : 0;
}
