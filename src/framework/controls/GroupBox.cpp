#include "framework/controls/GroupBox.h"

#include "framework/PropertyHelpers.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/gdi/SolidPaint.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowApi.h"

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks |
                  csParentBackground);
  SetBounds(0, 0, 185, 105);
  SetParentColor(true);
}

void TGroupBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, "button");
  params.Style |= BS_GROUPBOX | WS_CLIPCHILDREN;
}

void TGroupBox::Dispatch(TMessage& message) {
  // The standard class would hand the mouse to the window below; the frame
  // is a surface of its own whose graphic children get clicks.
  if (message.Msg == WM_NCHITTEST) {
    message.Result = HTCLIENT;
    return;
  }
  // The standard class leaves the inside of the frame to whoever erases it.
  if (message.Msg == WM_ERASEBKGND) {
    RECT r{};
    GetClientRect(Handle(), &r);
    FillSolidRect(HDC::FromBits(message.WParam), r, ColorToRGB(Color()));
    message.Result = 1;
    return;
  }
  TWinControl::Dispatch(message);
}

const TClassInfo& TGroupBox::StaticClassInfo() {
  static const TClassInfo info = [] {
    return TClassInfo("TGroupBox", &TWinControl::StaticClassInfo(),
                      [](TComponent* owner) { return new TGroupBox(owner); });
  }();
  return info;
}
