/*
 * Reads the three display variables from the process environment and turns them into an ordered
 * list of SDL video drivers to ask for, empty when the user named one.
 */
#include "platform/backend/sdl2/VideoDriverChoice.h"

#include <cstdlib>

namespace {

// An unset variable reads as an empty string, so unset and set-but-empty are treated alike by
// VideoDriverChoice.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

VideoEnvironment VideoEnvironment::FromProcess() {
  return {Variable("SDL_VIDEODRIVER"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

std::vector<std::string> VideoDriverChoice(const VideoEnvironment& environment) {
  if (!environment.UserDriver.empty())
    return {};
  std::vector<std::string> drivers;
  if (!environment.XDisplay.empty())
    drivers.push_back("x11");
  if (!environment.WaylandDisplay.empty())
    drivers.push_back("wayland");
  return drivers;
}
