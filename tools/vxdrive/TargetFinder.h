#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Handles.h"

// Where a script's target is: the window that holds it (null for a control
// drawn by its parent, or for the screen) and its rectangle on the screen.
struct Located {
  HWND Window;
  RECT Rect{};
  std::string Text;
  bool Visible = true;
  bool Enabled = true;
};

// Resolves "Form1.GroupBox1.sBitBtn1", a path of component names from a form
// down to a control; the program being driven provides it.
using NamePathResolver = std::function<std::optional<Located>(const std::string& path)>;

// Finds targets written as a chain of steps separated by ">", each step
// searched inside the one before:
//   screen                  the whole screen
//   active                  the active window, or the screen when none is
//   Form1.Panel1.Button1    a control by its name path
//   [class]  [class:text]  [:text]
//                           the first visible window (top-most first, then
//                           its descendants in order) of that class (any
//                           case) whose text is the text given, with or
//                           without its "&" marks
//   menu:text               an item of an open popup menu, else of the
//                           active window's menu bar, by its caption
class TargetFinder {
 public:
  explicit TargetFinder(NamePathResolver names = {}) : names_(std::move(names)) {}

  // Empty when nothing matches; EScriptError for a malformed target.
  std::optional<Located> Find(const std::string& target) const;
  // How many visible windows match a target's last step inside its chain.
  int Count(const std::string& target) const;

 private:
  std::vector<Located> Matches(const std::string& target, bool all) const;
  NamePathResolver names_;
};

// A window as found: its screen rectangle, text and state.
Located LocateWindow(HWND hwnd);
// Whether a caption equals the text asked for, with or without its "&" marks.
bool CaptionMatches(const std::string& caption, const std::string& wanted);
