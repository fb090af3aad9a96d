#include "platform/backend/sdl2/VideoDriverChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

TEST(VideoDriverChoiceTest, PrefersX11AndNeverOverridesTheUser) {
  using Drivers = std::vector<std::string>;
  struct Case {
    VideoEnvironment Environment;
    Drivers Expected;
  };
  const Case cases[] = {
      // A Wayland desktop with XWayland: X11, where windows can place
      // themselves; Wayland only if the X display cannot be reached.
      {{"", ":0", "wayland-0"}, {"x11", "wayland"}},
      {{"", ":0", ""}, {"x11"}},
      // No X display at all: Wayland is all there is.
      {{"", "", "wayland-0"}, {"wayland"}},
      // Nothing: SDL reports that it finds no display.
      {{"", "", ""}, {}},
      // The user's own choice stands, whatever else is there.
      {{"wayland", ":0", "wayland-0"}, {}},
      {{"x11", "", "wayland-0"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("SDL_VIDEODRIVER=" + c.Environment.UserDriver + " DISPLAY=" + c.Environment.XDisplay +
                 " WAYLAND_DISPLAY=" + c.Environment.WaylandDisplay);
    EXPECT_EQ(VideoDriverChoice(c.Environment), c.Expected);
  }
}

// Sets variables for one test and puts the caller's values back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name))
      old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(VideoDriverChoiceTest, ReadsTheProcessEnvironment) {
  {
    ScopedVariable user("SDL_VIDEODRIVER", "wayland");
    ScopedVariable x("DISPLAY", ":7");
    ScopedVariable wayland("WAYLAND_DISPLAY", "wayland-3");
    const VideoEnvironment e = VideoEnvironment::FromProcess();
    EXPECT_EQ(e.UserDriver, "wayland");
    EXPECT_EQ(e.XDisplay, ":7");
    EXPECT_EQ(e.WaylandDisplay, "wayland-3");
  }
  ScopedVariable user("SDL_VIDEODRIVER", nullptr);
  ScopedVariable x("DISPLAY", nullptr);
  ScopedVariable wayland("WAYLAND_DISPLAY", "wayland-3");
  EXPECT_EQ(VideoDriverChoice(VideoEnvironment::FromProcess()), std::vector<std::string>{"wayland"});
}
