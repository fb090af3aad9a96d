#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Script.h"
#include "TargetFinder.h"

class Clock;
class HeadlessBackend;
class VirtualClock;

// What the driven program tells the driver about itself.
struct DriverHooks {
  NamePathResolver Names;
  // A component's value by name path and property ("Form1.sGauge1",
  // "Progress" → "100"); empty when there is no such thing.
  std::function<std::optional<std::string>(const std::string& path, const std::string& property)> Probe;
};

// Plays a script into a program running on the headless backend. It takes
// over the backend's waiting: each time the program has nothing left to do,
// the next commands run; input commands queue input and let the program
// handle it, "wait" moves the virtual clock from timer to timer. So modal
// windows, menus and timers behave exactly as they do for a user.
//
// Commands (targets as TargetFinder describes them; points are the target's
// centre, or dx dy from its top-left corner):
//   move T [dx dy]     click T [dx dy]     rclick T [dx dy]    dblclick T [dx dy]
//   drag T1 T2         wheel T [dx dy] delta       type "text"         key Combo [Combo...]
//   taskbar            (restores a minimized window, as its taskbar button does)
//   wait ms            shot file.png [T]   tree [all]          print T     echo words...
//   note T             (keeps the target's text for "expect changed|unchanged T")
//   expect text T "value"          expect enabled|disabled|visible|hidden|focused|exists|missing T
//   expect changed|unchanged T     against the text of the last "note T"
//   expect count T n               expect file path "content"  expect nofile path
//   expect value path property "value"
//   expect ended [ms]              the program must end by itself within ms (default 10000)
// When the script is used up, or an expectation fails (a message naming the
// line goes to err), the runner stops answering: every message loop of the
// program sees that no input can come any more and returns, so the program
// unwinds as it would on a lost display.
class ScriptRunner {
 public:
  ScriptRunner(std::vector<ScriptCommand> script, std::string scriptName, VirtualClock& clock, HeadlessBackend& backend,
               std::ostream& out, std::ostream& err, DriverHooks hooks);

  // Becomes the backend's waiter.
  void Attach();
  // To be called when the program has returned; the driver's exit status:
  // 0, 1 for a failed check, EndedEarly when script lines were left.
  int ProgramEnded();
  static constexpr int EndedEarly = 3;

 private:
  bool Wait(Clock& clock, std::optional<std::uint64_t> deadlineMs);
  // Runs commands until one gives the program something to do; false when the
  // script is used up.
  bool RunCommands();
  // True when the command queued input or set a wait.
  enum class Step { Next, Yield, Retry };
  Step Run(const ScriptCommand& command);
  void Expect(const ScriptCommand& command);
  void Fail(const ScriptCommand& command, const std::string& message);
  Located Target(const ScriptCommand& command, std::size_t arg) const;
  POINT PointOf(const ScriptCommand& command, std::size_t arg) const;
  void ClickAt(POINT pt, int button, int clicks);
  void Shot(const ScriptCommand& command);

  std::vector<ScriptCommand> script_;
  std::string name_;
  VirtualClock& clock_;
  HeadlessBackend& backend_;
  std::ostream& out_;
  std::ostream& err_;
  DriverHooks hooks_;
  TargetFinder finder_;
  bool stopped_ = false;
  int status_ = 0;
  std::size_t next_ = 0;
  std::optional<std::uint64_t> waitUntil_;
  std::optional<std::uint64_t> endBy_;  // "expect ended": the latest time the program may end
  int endLine_ = 0;
  std::optional<std::uint64_t> lastClickMs_;
  std::map<std::string, std::string> noted_;
};
