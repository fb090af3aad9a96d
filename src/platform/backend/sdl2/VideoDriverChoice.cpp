#include "platform/backend/sdl2/VideoDriverChoice.h"

#include <cstdlib>

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

VideoEnvironment VideoEnvironment::FromProcess() {
  return {Variable("SDL_VIDEODRIVER"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

std::string VideoDriverChoice(const VideoEnvironment& environment) {
  if (!environment.UserDriver.empty())
    return "";
  if (!environment.XDisplay.empty())
    return "x11";
  if (!environment.WaylandDisplay.empty())
    return "wayland";
  return "";
}
