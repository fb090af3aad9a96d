#pragma once

#include "framework/controls/WinControl.h"

// A captioned frame on the platform's "button" class (group-box style) that
// holds other controls.
class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* owner);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  void CreateParams(TCreateParams& params) override;
  void Dispatch(TMessage& message) override;
  // The frame and caption. Painted here rather than by the standard class,
  // whose painting starts its own paint cycle and so cannot share the one in
  // which the graphic children are painted.
  void PaintWindow(HDC dc) override;
};
