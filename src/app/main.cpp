/*
 * Creates the SDL2 backend and exits with status 2 if that fails, printing the reason. It then
 * runs the editor on a window system over a steady clock, and exits with status 1 after printing
 * any escaping exception.
 */
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/Editor.h"
#include "platform/backend/sdl2/Sdl2Backend.h"
#include "platform/window/Clock.h"
#include "platform/window/WindowSystem.h"

int main() {
  std::string error;
  std::unique_ptr<Sdl2Backend> backend = Sdl2Backend::Create(&error);
  if (!backend) {
    std::fprintf(stderr, "vexlor: %s\n", error.c_str());
    return 2;
  }
  SteadyClock clock;
  WindowSystem system(clock, *backend);
  try {
    return RunEditor();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexlor: %s\n", e.what());
    return 1;
  }
}
