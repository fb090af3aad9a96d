#pragma once

#include <memory>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Controls.h"
#include "platform/menu/MenuLoop.h"
#include "platform/window/Clock.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowSystem.h"

// A window system on the headless screen with a virtual clock, the standard
// controls and the menus installed: what framework components run on in
// tests.
struct HeadlessScreen {
  VirtualClock Clock{1000};
  HeadlessBackend Backend{800, 600};
  std::unique_ptr<WindowSystem> System;

  HeadlessScreen() {
    System = std::make_unique<WindowSystem>(Clock, Backend);
    SetScreenSize({Backend.Width(), Backend.Height()});
    RegisterControlClasses();
    InstallMenus(*System);
  }
};
