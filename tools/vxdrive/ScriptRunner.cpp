/*
 * Plays a parsed script into a program running on the headless backend. Attach installs Wait as
 * the backend's waiter, so each time the program would wait for input, Wait either moves the
 * virtual clock to a pending time or runs script commands until one yields. Run maps each verb to
 * input events, screenshots, printouts or checks; input commands yield so the program can handle
 * the input before the next command, while output and checks run straight on. waitUntil_, endBy_
 * and lastClickMs_ carry timing from one wait to the next, and stopped_ and status_ hold the first
 * failure. ProgramEnded, called once the program has returned, removes the waiter and turns that
 * state into the exit status.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

#include "KeyCombo.h"
#include "WindowTree.h"
#include "platform/Dib.h"
#include "platform/PngWriter.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/Clock.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowApi.h"

namespace {

// Thrown by a command that cannot go on; caught by the runner, which stops.
struct CommandFailed {
  std::string Message;
};

// Extra arguments are not rejected here; each verb that cares checks them itself.
std::size_t Need(const ScriptCommand& command, std::size_t count, const char* usage) {
  if (command.Args.size() < count)
    throw CommandFailed{std::string("usage: ") + usage};
  return count;
}

// The whole text must parse as an int: "12" gives 12, while "12px", an empty text and out-of-range
// numbers fail the command.
int Number(const std::string& text) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || text.empty())
    throw CommandFailed{"not a number: " + text};
  return value;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Clamps the rectangle into the screen, so a target partly off screen gives only its visible part
// and one wholly off gives an empty picture; e.g. {-10,5,30,25} copies columns 0 to 29 of rows 5
// to 24.
Dib Crop(const Dib& screen, RECT r) {
  r.left = std::clamp(r.left, 0, screen.Width());
  r.right = std::clamp(r.right, r.left, screen.Width());
  r.top = std::clamp(r.top, 0, screen.Height());
  r.bottom = std::clamp(r.bottom, r.top, screen.Height());
  Dib part(r.right - r.left, r.bottom - r.top, screen.BitsPerPixel(), RowOrder::TopDown);
  const int bytes = screen.BytesPerPixel();
  for (int y = 0; y < part.Height(); ++y)
    std::copy_n(screen.ScanLine(r.top + y) + r.left * bytes, part.Width() * bytes, part.ScanLine(y));
  return part;
}

// Gives the character a key press would type: nothing under Ctrl or Alt, letters lowercase unless
// Shift is among the modifiers, digits and space unchanged, and nothing for any other key, so
// Shift+1 types "1".
std::optional<std::string> TypedText(const KeyCombo& combo) {
  bool shift = false;
  for (UINT m : combo.Modifiers) {
    if (m == VK_CONTROL || m == VK_MENU)
      return std::nullopt;
    shift = shift || m == VK_SHIFT;
  }
  if (combo.Key == VK_SPACE)
    return std::string(" ");
  if (combo.Key >= '0' && combo.Key <= '9')
    return std::string(1, static_cast<char>(combo.Key));
  if (combo.Key >= 'A' && combo.Key <= 'Z')
    return std::string(1, static_cast<char>(shift ? combo.Key : combo.Key - 'A' + 'a'));
  return std::nullopt;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> script, std::string scriptName, VirtualClock& clock,
                           HeadlessBackend& backend, std::ostream& out, std::ostream& err, DriverHooks hooks)
    : script_(std::move(script)),
      name_(std::move(scriptName)),
      clock_(clock),
      backend_(backend),
      out_(out),
      err_(err),
      hooks_(std::move(hooks)),
      finder_(hooks_.Names) {}

// From here on, each wait of the backend's input calls Wait, which is the only place the script
// advances.
void ScriptRunner::Attach() {
  backend_.Input().SetWaiter(
      [this](Clock& clock, std::optional<std::uint64_t> deadlineMs) { return Wait(clock, deadlineMs); });
}

// Detaches the waiter first so no more commands run. A failure recorded earlier keeps its status.
// Otherwise the end counts as expected when an "expect ended" has already run or is the next
// command; e.g. a script whose next line is "expect ended 500" passes and prints "program ended"
// without running that line. Lines left over otherwise give EndedEarly, and a script that ran to
// its end gives 0.
int ScriptRunner::ProgramEnded() {
  backend_.Input().SetWaiter(nullptr);
  if (stopped_)
    return status_;
  const bool endExpected = endBy_ || (next_ < script_.size() && script_[next_].Verb == "expect" &&
                                      !script_[next_].Args.empty() && script_[next_].Args[0] == "ended");
  if (endExpected) {
    out_ << "program ended\n";
    return 0;
  }
  if (next_ < script_.size()) {
    err_ << name_ << ":" << script_[next_].Line << ": the program ended before this line\n";
    return EndedEarly;
  }
  return 0;
}

// Order matters here. A program deadline already due returns at once, so the program's due timers
// run before any command. A pending script wait moves the clock only as far as the earlier of the
// two times; e.g. a deadline of 300 with waitUntil_ 1000 moves to 300 and keeps 1000 pending.
// Under an expected end, the program's deadlines up to endBy_ are honoured; with none left, the
// run fails at once without moving the clock. Commands run only when nothing is pending.
bool ScriptRunner::Wait(Clock& clock, std::optional<std::uint64_t> deadlineMs) {
  if (stopped_)
    return false;
  if (deadlineMs && *deadlineMs <= clock.NowMs())
    return true;  // due timers run before the next command
  if (waitUntil_) {
    if (deadlineMs && *deadlineMs < *waitUntil_) {
      clock.WaitUntil(*deadlineMs);
      return true;
    }
    clock.WaitUntil(*waitUntil_);
    waitUntil_.reset();
    return true;
  }
  if (endBy_) {
    if (deadlineMs && *deadlineMs <= *endBy_) {
      clock.WaitUntil(*deadlineMs);
      return true;
    }
    err_ << name_ << ":" << endLine_ << ": the program did not end\n";
    status_ = 1;
    stopped_ = true;
    return false;
  }
  // Running out of commands also stops the runner, so every later wait returns false and status_
  // keeps its value.
  if (!RunCommands()) {
    stopped_ = true;
    return false;
  }
  return true;
}

// Commands that return Next run straight on. Retry leaves next_ where it is, so the same command
// runs again on a later wait; Yield moves past it. Returns true to let the program run on, and
// false when the runner has stopped or the script is exhausted.
bool ScriptRunner::RunCommands() {
  while (next_ < script_.size() && !stopped_) {
    const ScriptCommand& command = script_[next_];
    Step step = Step::Next;
    try {
      step = Run(command);
    } catch (const CommandFailed& failure) {
      // Usage errors, bad numbers and script errors raised while running are all reported against
      // this command's line.
      Fail(command, failure.Message);
    } catch (const EScriptError& error) {
      Fail(command, error.what());
    }
    if (stopped_)
      return false;
    if (step != Step::Retry)
      ++next_;
    if (step != Step::Next)
      return true;
  }
  return false;
}

void ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
  err_ << name_ << ":" << command.Line << ": " << message << "\n";
  status_ = 1;
  stopped_ = true;
}

// The target is resolved through finder_ on every call, so it is located as it stands now.
Located ScriptRunner::Target(const ScriptCommand& command, std::size_t arg) const {
  const std::optional<Located> found = finder_.Find(command.Args.at(arg));
  if (!found)
    throw CommandFailed{"no such target: " + command.Args[arg]};
  return *found;
}

// With two offsets after the target, the point is measured from the target's top-left; otherwise
// it is the centre. E.g. rect {100,50,300,90} with "10%" and "5" gives (120,55), and with no
// offsets (200,70).
POINT ScriptRunner::PointOf(const ScriptCommand& command, std::size_t arg) const {
  const Located target = Target(command, arg);
  // An offset in pixels, or "N%" of the target's width or height.
  auto offset = [](const std::string& text, int extent) {
    if (!text.empty() && text.back() == '%')
      return Number(text.substr(0, text.size() - 1)) * extent / 100;
    return Number(text);
  };
  if (command.Args.size() >= arg + 3)
    return {target.Rect.left + offset(command.Args[arg + 1], target.Rect.right - target.Rect.left),
            target.Rect.top + offset(command.Args[arg + 2], target.Rect.bottom - target.Rect.top)};
  return {(target.Rect.left + target.Rect.right) / 2, (target.Rect.top + target.Rect.bottom) / 2};
}

void ScriptRunner::ClickAt(POINT pt, int button, int clicks) {
  MemoryBackend& input = backend_.Input();
  input.MouseMove(pt);
  for (int i = 0; i < clicks; ++i)
    input.Click(pt, button);
  // The click time is kept so that the next click command can avoid pairing with this one.
  lastClickMs_ = clock_.NowMs();
}

ScriptRunner::Step ScriptRunner::Run(const ScriptCommand& command) {
  const std::string& verb = command.Verb;
  MemoryBackend& input = backend_.Input();
  if (verb == "click" || verb == "rclick" || verb == "dblclick") {
    Need(command, 1, "click T [dx dy]");
    // Separate clicks of a script are separate to the program too: a second
    // click waits until it can no longer pair with the first.
    const std::uint64_t pairTime = GetDoubleClickTime();
    // e.g. with a pair time of 500 ms and a last click at 1000, a click at 1200 sets waitUntil_ to
    // 1501 and retries. Wait then moves the clock, and the command runs again unpaired.
    if (lastClickMs_ && clock_.NowMs() <= *lastClickMs_ + pairTime) {
      waitUntil_ = *lastClickMs_ + pairTime + 1;
      return Step::Retry;
    }
    ClickAt(PointOf(command, 0), verb == "rclick" ? InputEvent::Right : InputEvent::Left, verb == "dblclick" ? 2 : 1);
    return Step::Yield;
  }
  if (verb == "move") {
    Need(command, 1, "move T [dx dy]");
    input.MouseMove(PointOf(command, 0));
    return Step::Yield;
  }
  if (verb == "drag") {
    Need(command, 2, "drag T1 T2");
    const POINT from = PointOf(command, 0);
    const Located to = Target(command, 1);
    // The drag always ends at the centre of the second target.
    const POINT end{(to.Rect.left + to.Rect.right) / 2, (to.Rect.top + to.Rect.bottom) / 2};
    input.MouseMove(from);
    input.MouseDown(from);
    input.MouseMove(end);
    input.MouseUp(end);
    return Step::Yield;
  }
  if (verb == "wheel") {
    Need(command, 2, "wheel T [dx dy] delta");
    // Takes either "wheel T delta" or "wheel T dx dy delta"; the delta is always the last
    // argument.
    if (command.Args.size() != 2 && command.Args.size() != 4)
      throw CommandFailed{"usage: wheel T [dx dy] delta"};
    const POINT pt = PointOf(command, 0);
    input.MouseMove(pt);
    input.Wheel(pt, Number(command.Args.back()));
    return Step::Yield;
  }
  if (verb == "type") {
    Need(command, 1, "type \"text\"");
    // The whole text goes in as text input, with no key events.
    input.Text(command.Args[0]);
    return Step::Yield;
  }
  if (verb == "key") {
    Need(command, 1, "key Combo [Combo...]");
    for (const std::string& name : command.Args) {
      const std::optional<KeyCombo> combo = ParseKeyCombo(name);
      if (!combo)
        throw CommandFailed{"not a key: " + name};
      // Each combo is sent as a keyboard would: modifiers down in written order, the key, any
      // typed character, key up, then modifiers up in reverse. A later unknown name fails only
      // after the earlier combos have been sent.
      for (UINT m : combo->Modifiers)
        input.KeyDown(m);
      input.KeyDown(combo->Key);
      // A keyboard types the character of a letter, digit or space as well,
      // unless Ctrl or Alt is held.
      if (const std::optional<std::string> typed = TypedText(*combo))
        input.Text(*typed);
      input.KeyUp(combo->Key);
      for (auto m = combo->Modifiers.rbegin(); m != combo->Modifiers.rend(); ++m)
        input.KeyUp(*m);
    }
    return Step::Yield;
  }
  if (verb == "taskbar") {
    // A click on the program's taskbar button: the shell asks a minimized
    // window to come back.
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
      if (IsWindowVisible(h) && IsIconic(h))
        PostMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0);
    return Step::Yield;
  }
  if (verb == "wait") {
    Need(command, 1, "wait ms");
    const int ms = Number(command.Args[0]);
    if (ms < 0)
      throw CommandFailed{"a wait cannot go back in time"};
    // Yielding lets the next Wait move the virtual clock here, while program timers due before
    // then still run first.
    waitUntil_ = clock_.NowMs() + static_cast<std::uint64_t>(ms);
    return Step::Yield;
  }
  if (verb == "shot") {
    Shot(command);
    return Step::Next;
  }
  if (verb == "tree") {
    out_ << DescribeWindowTree(!command.Args.empty() && command.Args[0] == "all") << std::flush;
    return Step::Next;
  }
  if (verb == "print") {
    Need(command, 1, "print T");
    const Located target = Target(command, 0);
    out_ << (target.Window ? DescribeWindow(target.Window) : command.Args[0]) << "\n" << std::flush;
    return Step::Next;
  }
  if (verb == "note") {
    Need(command, 1, "note T");
    // Stored under the target name as written, for a later "expect changed" or "expect unchanged".
    noted_[command.Args[0]] = Target(command, 0).Text;
    return Step::Next;
  }
  if (verb == "echo") {
    for (std::size_t i = 0; i < command.Args.size(); ++i)
      out_ << (i ? " " : "") << command.Args[i];
    out_ << "\n" << std::flush;
    return Step::Next;
  }
  if (verb == "expect") {
    Expect(command);
    // "expect ended" yields so the program can run toward its end; every other expectation
    // continues straight on.
    return endBy_ ? Step::Yield : Step::Next;
  }
  throw CommandFailed{"unknown command: " + verb};
}

void ScriptRunner::Shot(const ScriptCommand& command) {
  Need(command, 1, "shot file.png [T]");
  // The whole composed screen is captured at this moment; a target crops it by its rectangle in
  // screen coordinates.
  const Dib screen = backend_.Compose();
  const Dib picture = command.Args.size() >= 2 ? Crop(screen, Target(command, 1).Rect) : screen;
  try {
    WritePng(picture, command.Args[0]);
  } catch (const std::exception& e) {
    // A write error fails this command rather than ending the driver.
    throw CommandFailed{e.what()};
  }
}

void ScriptRunner::Expect(const ScriptCommand& command) {
  Need(command, 1, "expect what ...");
  const std::string& what = command.Args[0];
  auto compare = [&](const std::string& found, const std::string& wanted, const std::string& subject) {
    if (found != wanted)
      throw CommandFailed{subject + " is \"" + found + "\", expected \"" + wanted + "\""};
  };
  if (what == "ended") {
    // The default is 10000 ms and a negative value counts as 0; e.g. "expect ended 500" run at
    // 2000 sets endBy_ to 2500.
    const int ms = command.Args.size() >= 2 ? Number(command.Args[1]) : 10000;
    endBy_ = clock_.NowMs() + static_cast<std::uint64_t>(std::max(ms, 0));
    endLine_ = command.Line;
    return;
  }
  if (what == "file" || what == "nofile") {
    // The file's bytes must equal the content exactly, with no newline trimming; quoted escapes
    // such as \n and \xNN can express it.
    Need(command, what == "file" ? 3 : 2, "expect file path \"content\" | expect nofile path");
    const std::optional<std::string> bytes = ReadFile(command.Args[1]);
    if (what == "nofile") {
      if (bytes)
        throw CommandFailed{command.Args[1] + " exists"};
      return;
    }
    if (!bytes)
      throw CommandFailed{command.Args[1] + " cannot be read"};
    compare(*bytes, command.Args[2], command.Args[1]);
    return;
  }
  if (what == "value") {
    Need(command, 4, "expect value path property \"value\"");
    // Without a Probe hook, every value expectation fails as "no value".
    const std::optional<std::string> value =
        hooks_.Probe ? hooks_.Probe(command.Args[1], command.Args[2]) : std::nullopt;
    if (!value)
      throw CommandFailed{"no value " + command.Args[2] + " of " + command.Args[1]};
    compare(*value, command.Args[3], command.Args[1] + "." + command.Args[2]);
    return;
  }
  if (what == "count") {
    Need(command, 3, "expect count T n");
    // The count is compared as decimal text, so "03" fails against a count of 3.
    compare(std::to_string(finder_.Count(command.Args[1])), command.Args[2], "the count of " + command.Args[1]);
    return;
  }
  // "missing" is checked before the not-found failure so it can pass when nothing is found. Any
  // other word, unknown ones included, first fails as "no such target" if the target is absent.
  Need(command, 2, "expect what T");
  const std::optional<Located> target = finder_.Find(command.Args[1]);
  if (what == "missing") {
    if (target)
      throw CommandFailed{command.Args[1] + " exists"};
    return;
  }
  if (!target)
    throw CommandFailed{"no such target: " + command.Args[1]};
  if (what == "exists")
    return;
  if (what == "text") {
    Need(command, 3, "expect text T \"value\"");
    compare(target->Text, command.Args[2], "the text of " + command.Args[1]);
    return;
  }
  if (what == "changed" || what == "unchanged") {
    const auto noted = noted_.find(command.Args[1]);
    if (noted == noted_.end())
      throw CommandFailed{"no note of " + command.Args[1]};
    // Passes when "the text differs" agrees with "changed was expected".
    if ((target->Text != noted->second) != (what == "changed"))
      throw CommandFailed{"the text of " + command.Args[1] + " is \"" + target->Text + "\", noted \"" + noted->second +
                          "\""};
    return;
  }
  // Only a target with a window can be focused; a windowless target never is.
  const bool focused = target->Window && GetFocus() == target->Window;
  const struct {
    const char* Name;
    bool Holds;
  } states[] = {{"enabled", target->Enabled},
                {"disabled", !target->Enabled},
                {"visible", target->Visible},
                {"hidden", !target->Visible},
                {"focused", focused}};
  for (const auto& state : states) {
    if (what == state.Name) {
      if (!state.Holds)
        throw CommandFailed{command.Args[1] + " is not " + what};
      return;
    }
  }
  throw CommandFailed{"unknown expectation: " + what};
}
