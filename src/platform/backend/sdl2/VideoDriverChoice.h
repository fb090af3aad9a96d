#pragma once

#include <string>
#include <vector>

// What the process environment says about the displays a user has.
struct VideoEnvironment {
  std::string UserDriver;      // SDL_VIDEODRIVER as the user set it, empty when unset
  std::string XDisplay;        // DISPLAY
  std::string WaylandDisplay;  // WAYLAND_DISPLAY

  static VideoEnvironment FromProcess();
};

// The video drivers to ask SDL for, in order; none to leave the choice to
// SDL. Our top-level windows place themselves, pop up at screen points and
// take shapes, which only X11 allows a client; on a Wayland desktop XWayland
// gives us that. So X11 comes first whenever there is an X display, Wayland
// only without one or when the X display cannot be reached, and a driver the
// user named is never overridden.
std::vector<std::string> VideoDriverChoice(const VideoEnvironment& environment);
