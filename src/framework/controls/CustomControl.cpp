#include "framework/controls/CustomControl.h"

#include "framework/ClassInfo.h"

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) { canvas_.SetControl(this); }

TCustomControl::~TCustomControl() { canvas_.FreeHandle(); }

void TCustomControl::PaintWindow(HDC dc) {
  canvas_.Lock();
  canvas_.FreeHandle();
  canvas_.SetHandle(dc);
  canvas_.Font().Assign(Font());
  canvas_.Brush().SetColor(Color());
  try {
    Paint();
  } catch (...) {
    canvas_.SetHandle(HDC());
    canvas_.Unlock();
    throw;
  }
  canvas_.SetHandle(HDC());
  canvas_.Unlock();
}

const TClassInfo& TCustomControl::StaticClassInfo() {
  static const TClassInfo info("TCustomControl", &TWinControl::StaticClassInfo());
  return info;
}
