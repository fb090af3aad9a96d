/*
 * Gives windowless controls a canvas bound to themselves and intercepts WM_PAINT, whose WParam
 * carries the DC to draw on. Paint then runs on that DC, and every other message goes to TControl.
 */
#include "framework/controls/GraphicControl.h"

#include "framework/ClassInfo.h"
#include "platform/window/Messages.h"

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) { canvas_.SetControl(this); }

TGraphicControl::~TGraphicControl() { canvas_.FreeHandle(); }

void TGraphicControl::Dispatch(TMessage& message) {
  if (message.Msg != WM_PAINT) {
    TControl::Dispatch(message);
    return;
  }
  const HDC dc = HDC::FromBits(message.WParam);
  // A paint message without a DC is dropped, and Paint is not called.
  if (!dc) {
    return;
  }
  canvas_.PaintOn(dc, [this] { Paint(); });
}

const TClassInfo& TGraphicControl::StaticClassInfo() {
  static const TClassInfo info("TGraphicControl", &TControl::StaticClassInfo());
  return info;
}
