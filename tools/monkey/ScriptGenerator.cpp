#include "ScriptGenerator.h"

#include <cmath>
#include <string_view>

#include "Random.h"

namespace {

struct Area {
  int Left, Top, Width, Height;
  int Weight;
};

// Where the editor's windows stand on the driver's 1280×800 screen: the main
// window, its Open button, icon and Save button, its menu bar, the file
// dialogs, the boxes and the About window centred on the screen, and the
// screen as a whole for the rest.
constexpr Area Areas[] = {
    {234, 165, 590, 400, 15}, {245, 506, 257, 49, 8},  {237, 188, 100, 20, 4},
    {396, 225, 488, 350, 8},  {400, 250, 480, 300, 5}, {0, 0, 1280, 800, 5},
};
// The rest of the points fall in whichever window is active, a dialog's
// while one is open.
constexpr int ActiveWeight = 55;

constexpr std::string_view Keys[] = {
    // menus and mnemonics
    "Alt+F",
    "Alt+H",
    "F10",
    "Alt+O",
    "Alt+S",
    "Alt+N",
    "Alt+A",
    "Alt+I",
    "Alt+T",
    "Alt+C",
    "Alt+Space",
    "o",
    "s",
    "n",
    "a",
    "x",
    "c",
    "Shift+F10",
    // moving around dialogs and menus
    "Tab",
    "Shift+Tab",
    "Escape",
    "Enter",
    "Space",
    "Left",
    "Right",
    "Up",
    "Down",
    // editing
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "Delete",
    "Backspace",
    "Insert",
    "Ctrl+Home",
    "Ctrl+End",
    "Shift+End",
    "Shift+Home",
    "Shift+Down",
    "Ctrl+Left",
    "Ctrl+Shift+Right",
    "Ctrl+A",
    "Ctrl+Z",
    // the clipboard
    "Ctrl+C",
    "Ctrl+X",
    "Ctrl+V",
    "Shift+Insert",
    "Ctrl+Insert",
    "Shift+Delete",
    // rarer: keys the program does not use
    "F1",
    "F5",
    "Ctrl+F4",
    "Alt+Shift+X",
};

constexpr std::string_view Texts[] = {
    // Latin
    "hello",
    "The quick brown fox",
    "x",
    "abc 123",
    "Zz",
    "line\\r\\nnext",
    // Arabic
    "مرحبا",
    " ! تمت العملية بنجاح",
    "سلام عليكم",
    // paths
    "notes.key",
    "long.key",
    "notes",
    "missing.key",
    "sub/none.key",
    "..",
    "../",
    "/",
    "./notes.key",
    "a/b/c",
    "long.key.key",
    "notes.key\\r",
    // patterns
    "*.key",
    "*.*",
    "*",
    "?otes.key",
    "*.KEY;*.txt",
};

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Point(Random& random) {
  int total = ActiveWeight;
  for (const Area& a : Areas)
    total += a.Weight;
  int pick = static_cast<int>(random.Below(static_cast<std::size_t>(total)));
  for (const Area& a : Areas) {
    if (pick < a.Weight)
      return "screen " + std::to_string(a.Left + random.Between(0, a.Width - 1)) + " " +
             std::to_string(a.Top + random.Between(0, a.Height - 1));
    pick -= a.Weight;
  }
  return "active " + std::to_string(random.Between(0, 99)) + "% " + std::to_string(random.Between(0, 99)) + "%";
}

// 1 ms to 3 s, spread evenly over the orders of magnitude.
int WaitMs(Random& random) { return static_cast<int>(std::lround(std::exp(random.Unit() * std::log(3000.0)))); }

std::string Step(Random& random) {
  const std::size_t roll = random.Below(100);
  if (roll < 25)
    return "click " + Point(random);
  if (roll < 30)
    return "dblclick " + Point(random);
  if (roll < 35)
    return "rclick " + Point(random);
  if (roll < 60) {
    // Closing the program restarts it: now and then, not all the time.
    if (random.Below(150) == 0)
      return "key Alt+F4";
    return "key " + std::string(Keys[random.Below(std::size(Keys))]);
  }
  if (roll < 75) {
    // A minimized editor takes no clicks until its taskbar button brings it back.
    if (random.Below(15) == 0)
      return "taskbar";
    return "type " + Quote(Texts[random.Below(std::size(Texts))]);
  }
  if (roll < 85)
    return "wait " + std::to_string(WaitMs(random));
  if (roll < 93)
    return "move " + Point(random);
  static constexpr int Deltas[] = {-360, -240, -120, 120, 240, 360};
  return "wheel " + Point(random) + " " + std::to_string(Deltas[random.Below(std::size(Deltas))]);
}

}  // namespace

std::vector<std::string> GenerateSteps(std::uint64_t seed, std::size_t count) {
  Random random(seed);
  std::vector<std::string> steps;
  steps.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    steps.push_back(Step(random));
  return steps;
}
