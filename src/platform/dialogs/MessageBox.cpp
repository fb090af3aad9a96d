/*
 * Runs the message box. MessageBox lays it out with MessageBoxModel::Build for the work area,
 * turns the model's buttons into a dialog template and runs that template modally, passing the
 * model's address as the creation parameter. BoxProc stores that address in DWLP_USER at
 * WM_INITDIALOG and reads it back for every command and paint. The model is a local of MessageBox,
 * so it outlives the modal loop. Painting draws only the icon and the text; the buttons are child
 * controls.
 */
#include "platform/dialogs/MessageBox.h"

#include "platform/SysColors.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBoxIcons.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Icon.h"
#include "platform/text/DcText.h"
#include "platform/text/DrawText.h"
#include "platform/window/Paint.h"

namespace {

// Null until WM_INITDIALOG has stored the model, so every caller checks it.
const MessageBoxModel* ModelOf(HWND dialog) {
  return reinterpret_cast<const MessageBoxModel*>(GetWindowLongPtr(dialog, DWLP_USER));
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
      // DefaultButton is in range because Build clamps it. Returning 0 keeps the focus that
      // WM_NEXTDLGCTL just moved to the default button; lParam 1 says wParam is a window.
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
      // A button's own id is checked first, so in an OK/Cancel box IDCANCEL ends the box through
      // its button. In a Yes/No box (EscapeResult 0), Esc or the close box does nothing.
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
  // Starts as the whole screen, which is the area Build gets if the work-area query leaves it
  // unchanged.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  const MessageBoxModel model = MessageBoxModel::Build(text ? text : "", caption, type, work);
  if (!model.Valid) {
    SetLastError(ERROR_INVALID_MSGBOX_STYLE);
    return 0;
  }
  if (!RegisterControlClasses())
    return 0;
  DialogTemplate box;
  box.Style = model.Style;
  box.ExStyle = model.ExStyle;
  box.Title = model.Caption;
  box.Position = model.Position;
  box.Size = model.Client;
  for (std::size_t i = 0; i < model.Buttons.size(); ++i) {
    const MessageBoxModel::Button& b = model.Buttons[i];
    // Only the first button starts a tab group, and only the default one gets BS_DEFPUSHBUTTON.
    const DWORD style = WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                        (static_cast<int>(i) == model.DefaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    box.Items.push_back({ButtonClassName, b.Caption, style, 0, b.Id, b.Rect});
  }
  const INT_PTR answer = DialogBoxIndirectParam(nullptr, box, owner, &BoxProc, reinterpret_cast<LPARAM>(&model));
  // A non-positive result (a failed dialog) becomes 0.
  return answer > 0 ? static_cast<int>(answer) : 0;
}
