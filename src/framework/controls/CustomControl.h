#pragma once

#include "framework/controls/ControlCanvas.h"
#include "framework/controls/WinControl.h"

// A window that draws itself: Paint on Canvas, in its client coordinates,
// before its graphic children are painted over it.
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;

  TCanvas& Canvas() { return canvas_; }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;

 private:
  TControlCanvas canvas_;
};
