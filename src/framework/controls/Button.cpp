/*
 * Implements a push button on the platform "button" class. Clicks come back as CN_COMMAND with
 * BN_CLICKED and go to Click, which sets the parent form's modal result before the base click
 * runs. Enter and Esc arrive as CM_DIALOGKEY, accelerator characters as CM_DIALOGCHAR; both click
 * the button when they apply. Mouse messages reach the standard class before the framework's
 * handlers, so its pressing and capture behaviour stays intact.
 */
#include "framework/controls/Button.h"

#include "framework/PropertyHelpers.h"
#include "framework/controls/ControlMessages.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowApi.h"

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
  // Clicks come from the standard class (BN_CLICKED), so the framework's own
  // click detection would count each one twice.
  SetControlStyle(ControlStyle() & ~(csSetCaption | csClickEvents));
}

DWORD TButton::ButtonStyle() const { return default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }

void TButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, "button");
  params.Style |= ButtonStyle();
}

void TButton::SetDefault(bool value) {
  if (value == default_) {
    return;
  }
  default_ = value;
  if (HandleAllocated()) {
    // A live window needs BM_SETSTYLE (lParam 1 redraws) to switch between default and plain push
    // style. Without a handle, CreateParams applies ButtonStyle when the window is made.
    SendMessage(Handle(), BM_SETSTYLE, ButtonStyle(), 1);
  }
}

void TButton::Click() {
  if (modalResult_ != mrNone) {
    if (TCustomForm* form = GetParentForm()) {
      form->SetModalResult(modalResult_);
    }
  }
  TWinControl::Click();
}

void TButton::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CN_COMMAND:
      if (HIWORD(message.WParam) == BN_CLICKED) {
        Click();
        return;
      }
      break;
    case CM_DIALOGKEY: {
      if (!Showing() || !Enabled()) {
        break;
      }
      // Enter clicks the focused button, else the default one.
      const auto key = static_cast<unsigned short>(message.WParam);
      bool take = false;
      if (key == VK_RETURN) {
        // The focused button always takes Enter. The default button takes it only when the focused
        // window is not another TButton, so Enter on a focused plain button does not also click
        // the default one.
        take = Focused() || (default_ && !dynamic_cast<TButton*>(FindControl(GetFocus())));
      } else if (key == VK_ESCAPE) {
        take = cancel_;
      }
      if (take) {
        Click();
        message.Result = 1;
        return;
      }
      break;
    }
    case CM_DIALOGCHAR:
      // E.g. caption "&Help" takes 'h' or 'H', focusing the button first when it can take focus.
      if (Showing() && Enabled() && IsAccel(static_cast<unsigned>(message.WParam), Caption())) {
        if (CanFocus()) {
          SetFocus();
        }
        Click();
        message.Result = 1;
        return;
      }
      break;
    default:
      break;
  }
  TWinControl::Dispatch(message);
}

const TClassInfo& TButton::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TButton", &TWinControl::StaticClassInfo(), [](TComponent* owner) { return new TButton(owner); });
    c.AddProperty(BooleanProperty<TButton>("Default", &TButton::SetDefault));
    c.AddProperty(BooleanProperty<TButton>("Cancel", &TButton::SetCancel));
    c.AddProperty(IntegerProperty<TButton>("ModalResult", &TButton::SetModalResultValue));
    return c;
  }();
  return info;
}

void TButton::WndProc(TMessage& message) {
  const UINT msg = message.Msg;
  if (HandleAllocated() && msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL) {
    // The standard class handles a copy, so its Result survives; the framework handlers then run
    // on the original, and the standard Result is what is returned.
    TMessage standard = message;
    DefaultHandler(standard);
    TWinControl::WndProc(message);
    message.Result = standard.Result;
    return;
  }
  TWinControl::WndProc(message);
}
