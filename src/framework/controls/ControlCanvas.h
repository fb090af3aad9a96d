#pragma once

#include <functional>

#include "framework/graphics/Canvas.h"

class TControl;

// A canvas on a control: the control's own window for a windowed control,
// else its parent's window with the origin at the control's corner and
// drawing clipped to the control. The DC is obtained on first use and given
// back by FreeHandle (or when the application next waits for messages).
class TControlCanvas : public TCanvas {
 public:
  TControlCanvas() = default;
  ~TControlCanvas() override;

  TControl* Control() const { return control_; }
  void SetControl(TControl* control);
  // Gives back a DC this canvas obtained itself.
  void FreeHandle();
  // Runs paint with the canvas locked onto dc, in the control's font and
  // colour, and lets go of dc afterwards, also when paint throws.
  void PaintOn(HDC dc, const std::function<void()>& paint);

 protected:
  void CreateHandle() override;

 private:
  TControl* control_ = nullptr;
  HWND window_;  // the window whose DC the canvas holds, when it obtained one
  HDC ownDc_;
};

// Gives back every DC that control canvases obtained on their own.
void FreeDeviceContexts();
