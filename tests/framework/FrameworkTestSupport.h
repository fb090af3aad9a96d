#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/forms/Application.h"
#include "framework/forms/Form.h"
#include "framework/forms/Screen.h"
#include "platform/Dib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Controls.h"
#include "platform/menu/MenuLoop.h"
#include "platform/window/Clock.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowSystem.h"

// A headless window system on a virtual clock with a fresh application
// object, and a script the backend plays whenever its queued input runs out
// (so modal loops can be driven step by step).
class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system = std::make_unique<WindowSystem>(clock, backend);
    // The screen size is process-wide; other fixtures use other screens.
    SetScreenSize({backend.Width(), backend.Height()});
    RegisterControlClasses();
    InstallMenus(*system);
    app = std::make_unique<TApplication>();
    app->SetTitle("Vexlor Test");
    backend.Input().SetIdleHandler([this] {
      if (next_ >= script_.size())
        return false;
      script_[next_++]();
      return true;
    });
  }
  void TearDown() override {
    app.reset();
    system.reset();
  }
  void Script(std::vector<std::function<void()>> steps) {
    script_ = std::move(steps);
    next_ = 0;
  }
  bool ScriptDone() const { return next_ >= script_.size(); }
  int Pump() { return system->PumpPending(); }
  // The centre of a control, in screen coordinates.
  static POINT CentreOf(const TControl& c) { return c.ClientToScreen({c.Width() / 2, c.Height() / 2}); }

  // A pixel of a form's client area as the screen shows it.
  static COLORREF ClientPixel(TWinControl& form, int x, int y) {
    RECT wr{};
    GetWindowRect(form.Handle(), &wr);
    const POINT origin = form.ClientOrigin();
    const Dib shot = HeadlessBackend::CaptureWindow(form.Handle());
    return shot.PixelColor(origin.x - wr.left + x, origin.y - wr.top + y);
  }
  // A shown form of the test's own, owned by the application.
  template <class T = TForm>
  T* NewForm(RECT bounds = {100, 100, 420, 340}) {
    auto* form = new T(app.get());
    form->SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    return form;
  }

  VirtualClock clock{1000};
  HeadlessBackend backend;
  std::unique_ptr<WindowSystem> system;
  std::unique_ptr<TApplication> app;

 private:
  std::vector<std::function<void()>> script_;
  std::size_t next_ = 0;
};
