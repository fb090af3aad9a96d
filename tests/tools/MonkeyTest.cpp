/*
 * Checks the monkey-testing tools in three steps: seeded generation of driver steps, reduction of
 * a failing step list, and replay of steps through a driver program. The first test parses the
 * generated lines back with ParseScript and counts verbs, keys, point targets and waits to show
 * that one seed covers the whole mix. The reduction test uses a predicate that counts its own
 * calls, so it can bound the number of tries. The fixture writes a shell script as the driver, and
 * each step word makes that script end one particular way. Each start of the script appends one
 * line to a "runs" file in its working directory, which Runs() counts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "ProgramRun.h"
#include "Reducer.h"
#include "Replay.h"
#include "Script.h"
#include "ScriptGenerator.h"

namespace {

namespace fs = std::filesystem;

// The same seed must give the same 3000 steps and a neighbouring seed different ones, so a failing
// seed can be replayed exactly.
TEST(MonkeyTest, ASeedNamesOneScriptOfDriverStepsWithTheWholeMix) {
  const std::vector<std::string> steps = GenerateSteps(42, 3000);
  EXPECT_EQ(steps, GenerateSteps(42, 3000));
  EXPECT_NE(steps, GenerateSteps(43, 3000));
  std::string text;
  for (const std::string& step : steps)
    text += step + "\n";
  const std::vector<ScriptCommand> script = ParseScript(text, "seed.script");
  ASSERT_EQ(script.size(), steps.size()) << "one command a line, as the runner counts them";
  std::map<std::string, int> verbs;
  std::set<std::string> keys;
  std::map<std::string, int> targets;
  // The shortest wait starts far above any real wait, so the first wait read always lowers it.
  int longestWait = 0, shortestWait = 1 << 30;
  for (const ScriptCommand& c : script) {
    ++verbs[c.Verb];
    if (c.Verb == "key")
      keys.insert(c.Args.at(0));
    if (c.Verb == "wait") {
      longestWait = std::max(longestWait, std::stoi(c.Args.at(0)));
      shortestWait = std::min(shortestWait, std::stoi(c.Args.at(0)));
    }
    if (c.Verb == "click" || c.Verb == "move") {
      ASSERT_EQ(c.Args.size(), 3u);
      ++targets[c.Args[0]];
      // Points aimed at "active" are percentages of the window and must be below 100; the other
      // targets are screen pixels inside 1280 x 800.
      const bool inWindow = c.Args[0] == "active";
      EXPECT_LT(std::stoi(c.Args[1]), inWindow ? 100 : 1280);
      EXPECT_LT(std::stoi(c.Args[2]), inWindow ? 100 : 800);
      EXPECT_EQ(c.Args[1].back() == '%', inWindow);
    }
    if (c.Verb == "wheel") {
      EXPECT_EQ(c.Args.size(), 4u) << "a point and a delta";
    }
  }
  for (const char* verb : {"click", "dblclick", "rclick", "key", "type", "wait", "move", "wheel", "taskbar"})
    EXPECT_GT(verbs[verb], 10) << verb;
  for (const char* key : {"Alt+F", "Tab", "Escape", "Alt+Space", "Ctrl+V", "Alt+F4"})
    EXPECT_TRUE(keys.count(key)) << key;
  // Both targets must appear, and the active window must get the larger share.
  EXPECT_GT(targets["active"], targets["screen"]) << "most points fall in the active window";
  EXPECT_GT(targets["screen"], 100);
  EXPECT_LE(shortestWait, 3);
  EXPECT_GE(longestWait, 2000);
  EXPECT_LE(longestWait, 3000);
}

// Failure needs two steps in order, so a correct reduction keeps exactly those two out of 200.
TEST(MonkeyTest, ReductionKeepsOnlyTheStepsTheFailureNeeds) {
  std::vector<std::string> steps;
  for (int i = 0; i < 200; ++i)
    steps.push_back("step " + std::to_string(i));
  // Fails when step 37 comes somewhere before step 151.
  int tries = 0;
  auto fails = [&](const std::vector<std::string>& s) {
    ++tries;
    const auto a = std::find(s.begin(), s.end(), "step 37");
    return a != s.end() && std::find(a, s.end(), "step 151") != s.end();
  };
  // A deadline an hour away lets the reduction finish; the later call passes "now" as the
  // deadline, so no time is left.
  const auto later = std::chrono::steady_clock::now() + std::chrono::hours(1);
  EXPECT_EQ(ReduceSteps(steps, fails, later), (std::vector<std::string>{"step 37", "step 151"}));
  // Fewer than 200 tries shows that the reducer does not spend one try on each step.
  EXPECT_LT(tries, 200);
  // Out of time, the steps come back as they were.
  EXPECT_EQ(ReduceSteps(steps, fails, std::chrono::steady_clock::now()), steps);
}

// A stand-in for the driver: each step line says how the run goes.
class MonkeyRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test binaries that run at the same time out of each other's
    // directories.
    root = fs::temp_directory_path() / ("vx-monkey-test-" + std::to_string(getpid()));
    fs::create_directories(root);
    settings.Driver = (root / "fake-driver").string();
    settings.Folder = (root / "play").string();
    settings.Scratch = root.string();
    settings.TimeLimitS = 2;
    // The script drops a leading "--data <dir>" pair, so "$1" is the step file. It reads that file
    // line by line with n as the line number. "exit" reports an error on the following line and
    // exits 3. "write" tries to create a file in root, outside the played folder, and throws away
    // any error.
    std::ofstream(settings.Driver) << R"(#!/bin/sh
# Counts program runs in the played folder; acts on the first special step.
[ "$1" = --data ] && [ -d "$2" ] && shift 2
echo run >> runs
n=0
while IFS= read -r step; do
  n=$((n + 1))
  case "$step" in
    exit) echo "$1:$((n + 1)): the program ended before this line" >&2; exit 3 ;;
    crash) kill -SEGV $$ ;;
    hang) sleep 30 ;;
    leak) echo "vx_drive: the program left behind 1 hook" >&2; exit 4 ;;
    asan) echo "==1==ERROR: AddressSanitizer: stack-overflow on address 0x1" >&2; exit 1 ;;
    refuse) echo "$1:$n: no such target: x" >&2; exit 1 ;;
    write) echo x > ../outside.key 2>/dev/null ;;
  esac
done < "$1"
exit 0
)";
    // Owner read, write and execute, so the script can be started directly through its #! line.
    fs::permissions(settings.Driver, fs::perms::owner_all);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  int Runs() const {
    std::ifstream in(fs::path(settings.Folder) / "runs");
    int n = 0;
    for (std::string line; std::getline(in, line);)
      ++n;
    return n;
  }
  fs::path root;
  RunSettings settings;
};

// For example {"a", "exit", "b", "exit", "c"} counts 3 runs: each "exit" ends the program and the
// replay starts it again for the remaining steps. {"a", "exit"} counts 1, because nothing is left
// to run after the final exit.
TEST_F(MonkeyRunTest, EachWayARunEndsIsToldApartAndAnEndedProgramStartsAgain) {
  const struct {
    std::vector<std::string> Steps;
    RunOutcome::Kind Kind;
    int Runs;
  } cases[] = {
      {{"a", "b"}, RunOutcome::Kind::Clean, 1},    {{"a", "exit", "b", "exit", "c"}, RunOutcome::Kind::Clean, 3},
      {{"a", "exit"}, RunOutcome::Kind::Clean, 1}, {{"exit", "crash"}, RunOutcome::Kind::Crash, 2},
      {{"a", "hang"}, RunOutcome::Kind::Hang, 1},  {{"leak"}, RunOutcome::Kind::Leak, 1},
      {{"asan"}, RunOutcome::Kind::Sanitizer, 1},  {{"a", "refuse"}, RunOutcome::Kind::DriverError, 1},
  };
  for (const auto& c : cases) {
    const ReplayResult result = Replay(settings, c.Steps);
    EXPECT_EQ(KindName(result.Outcome.What), std::string(KindName(c.Kind))) << c.Steps.back();
    EXPECT_EQ(result.ProgramRuns, c.Runs) << c.Steps.back();
    EXPECT_EQ(Runs(), c.Runs) << "the folder is prepared afresh for each replay";
  }
  // The folder that Replay prepares is expected to contain long.key.
  EXPECT_TRUE(fs::exists(fs::path(settings.Folder) / "long.key"));
}

// The "write" step aims at root/outside.key, one level above settings.Folder.
TEST_F(MonkeyRunTest, TheProgramChangesNoFileOutsideItsFolder) {
  if (!RunsAreConfined())
    GTEST_SKIP() << "this kernel cannot confine writes";
  // The run must still end Clean, because the script discards its own write error; only the
  // missing file shows the confinement.
  EXPECT_EQ(Replay(settings, {"write"}).Outcome.What, RunOutcome::Kind::Clean);
  EXPECT_FALSE(fs::exists(root / "outside.key"));
}

}  // namespace
