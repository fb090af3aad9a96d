/*
 * Lends a canvas a device context on a control's window only while it is needed, and keeps a
 * process-wide list of the canvases holding one so FreeDeviceContexts can give them all back at
 * once. CreateHandle obtains the DC and enters the canvas in the list, and FreeHandle releases the
 * DC and takes the canvas out again. PaintOn instead borrows a DC that the caller owns, for the
 * length of one paint.
 */
#include "framework/controls/ControlCanvas.h"

#include <algorithm>
#include <vector>

#include "framework/controls/WinControl.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Paint.h"

namespace {

std::vector<TControlCanvas*>& CanvasesHoldingDcs() {
  static std::vector<TControlCanvas*> list;
  return list;
}

}  // namespace

void FreeDeviceContexts() {
  // The list is copied first because each FreeHandle erases its canvas from the live list, which
  // would break a loop over it.
  const std::vector<TControlCanvas*> list = CanvasesHoldingDcs();
  for (TControlCanvas* canvas : list) {
    canvas->FreeHandle();
  }
}

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TControl* control) {
  if (control == control_) {
    return;
  }
  FreeHandle();
  control_ = control;
}

void TControlCanvas::FreeHandle() {
  if (!ownDc_) {
    return;
  }
  // The fields are cleared before ReleaseDC so the canvas no longer points at a DC that has been
  // given back.
  const HDC dc = ownDc_;
  ownDc_ = HDC();
  SetHandle(HDC());
  ReleaseDC(window_, dc);
  window_ = HWND();
  auto& list = CanvasesHoldingDcs();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TControlCanvas::CreateHandle() {
  if (!control_) {
    return;
  }
  auto* windowed = dynamic_cast<TWinControl*>(control_);
  TWinControl* host = windowed ? windowed : control_->Parent();
  if (!host) {
    return;
  }
  const HWND hwnd = host->Handle();
  const HDC dc = GetDC(hwnd);
  if (!dc) {
    return;
  }
  // For a graphic control, the parent's DC is clipped to the control and its origin moved to the
  // control's corner. With bounds (10,20,110,70), drawing at (0,0) lands at parent point (10,20)
  // and nothing spills past (110,70).
  if (!windowed) {
    const RECT r = control_->BoundsRect();
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    SetViewportOrgEx(dc, r.left, r.top, nullptr);
  }
  window_ = hwnd;
  ownDc_ = dc;
  CanvasesHoldingDcs().push_back(this);
  SetHandle(dc);
}

void TControlCanvas::PaintOn(HDC dc, const std::function<void()>& paint) {
  Lock();
  // Any DC the canvas holds itself is released first. The DC passed in is never released here;
  // only the handle is cleared, in both exit paths.
  FreeHandle();
  SetHandle(dc);
  if (control_) {
    Font().Assign(control_->Font());
    Brush().SetColor(control_->Color());
  }
  try {
    paint();
  } catch (...) {
    SetHandle(HDC());
    Unlock();
    throw;
  }
  SetHandle(HDC());
  Unlock();
}
