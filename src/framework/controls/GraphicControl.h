#pragma once

#include "framework/controls/Control.h"
#include "framework/controls/ControlCanvas.h"

// A control without a window: its parent paints it (Paint, on Canvas, in
// the control's own coordinates) and hands it the mouse messages over it.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;

  TCanvas& Canvas() { return canvas_; }

  void Dispatch(TMessage& message) override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  virtual void Paint() {}

 private:
  TControlCanvas canvas_;
};
