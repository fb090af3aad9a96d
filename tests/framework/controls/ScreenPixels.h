#pragma once

#include <cstdint>

#include "framework/controls/Control.h"
#include "framework/forms/CustomForm.h"
#include "platform/Dib.h"
#include "platform/backend/headless/HeadlessBackend.h"

// A form's pixels as the headless screen holds them, addressed in the
// coordinates of one of its controls.
class FormPixels {
 public:
  explicit FormPixels(TCustomForm& form) : shot_(HeadlessBackend::CaptureWindow(form.Handle())) {
    GetWindowRect(form.Handle(), &window_);
  }
  std::uint32_t At(const TControl& control, int x, int y) const {
    const POINT s = control.ClientToScreen({x, y});
    return shot_.PixelColor(s.x - window_.left, s.y - window_.top);
  }
  // How many pixels of the control's client area have the colour.
  int Count(const TControl& control, std::uint32_t color) const {
    int n = 0;
    for (int y = 0; y < control.ClientHeight(); ++y) {
      for (int x = 0; x < control.ClientWidth(); ++x) {
        n += At(control, x, y) == color ? 1 : 0;
      }
    }
    return n;
  }
  const Dib& Shot() const { return shot_; }

 private:
  Dib shot_;
  RECT window_{};
};
