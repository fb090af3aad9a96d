/*
 * Gives a windowed control a canvas bound to itself, runs Paint on that canvas for each window
 * paint, and frees the canvas handle on destruction.
 */
#include "framework/controls/CustomControl.h"

#include "framework/ClassInfo.h"

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) { canvas_.SetControl(this); }

TCustomControl::~TCustomControl() { canvas_.FreeHandle(); }

void TCustomControl::PaintWindow(HDC dc) {
  canvas_.PaintOn(dc, [this] { Paint(); });
}

const TClassInfo& TCustomControl::StaticClassInfo() {
  static const TClassInfo info("TCustomControl", &TWinControl::StaticClassInfo());
  return info;
}
