// What the running editor costs, measured from outside as a user's system
// sees it:
//   start-up: processor time from process start to the main window painted
//   and idle, on the headless screen (the scripted-run driver with an empty
//   script ends the program at its first idle moment), against the same for
//   the platform's bare window demo, so the ratio is the editor's own share;
//   idle: processor share of the editor left alone under a real (virtual) X
//   display, its title marquee running, over 10 s after a 1 s settling time;
//   memory: the idle editor's peak resident size.
//
//   vx_editor_cost DRIVER WINDEMO EDITOR [IDLE_LIMIT_PERCENT [START_RATIO_LIMIT]]
//
// Prints each figure; exits 1 when a limit does not hold. Run by `make bench`
// under xvfb-run.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double CpuMs = 0;
  double WallMs = 0;
  long PeakKb = 0;
};

pid_t Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "vx_editor_cost: cannot start %s\n", argv[0]);
    std::exit(2);
  }
  return pid;
}

Run RunToEnd(const std::vector<std::string>& args) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Spawn(args);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "vx_editor_cost: %s failed\n", args[0].c_str());
    std::exit(2);
  }
  Run run;
  run.WallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.CpuMs =
      (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  run.PeakKb = usage.ru_maxrss;
  return run;
}

Run Median(const std::vector<std::string>& args, int times) {
  std::vector<Run> runs;
  for (int i = 0; i < times; ++i)
    runs.push_back(RunToEnd(args));
  auto byCpu = runs;
  std::sort(byCpu.begin(), byCpu.end(), [](const Run& a, const Run& b) { return a.CpuMs < b.CpuMs; });
  auto byWall = runs;
  std::sort(byWall.begin(), byWall.end(), [](const Run& a, const Run& b) { return a.WallMs < b.WallMs; });
  return {byCpu[runs.size() / 2].CpuMs, byWall[runs.size() / 2].WallMs, byCpu[runs.size() / 2].PeakKb};
}

// utime + stime of a running process, in clock ticks.
long long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Fields after the command name, which sits in parentheses and may hold blanks.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  long long utime = 0;
  long long stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14)
      utime = std::stoll(field);
    if (i == 15)
      stime = std::stoll(field);
  }
  return utime + stime;
}

long PeakKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0)
      return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: vx_editor_cost DRIVER WINDEMO EDITOR [IDLE_LIMIT_PERCENT [START_RATIO_LIMIT]]\n");
    return 2;
  }
  const double idleLimit = argc > 4 ? std::atof(argv[4]) : 1.0;
  const double startLimit = argc > 5 ? std::atof(argv[5]) : 3.0;
  const std::string emptyScript = "/tmp/vx-editor-cost-" + std::to_string(getpid()) + ".script";
  std::ofstream(emptyScript) << "# ends the program at its first idle moment\n";

  const Run editor = Median({argv[1], emptyScript}, 7);
  const Run bare = Median({argv[2], "--headless"}, 7);
  std::remove(emptyScript.c_str());
  const double startRatio = editor.CpuMs / std::max(bare.CpuMs, 0.001);
  std::printf(
      "start-up to idle (headless): editor %.1f ms processor (%.1f ms wall), bare window demo %.1f ms "
      "processor: ratio %.2f (limit %.2f)\n",
      editor.CpuMs, editor.WallMs, bare.CpuMs, startRatio, startLimit);

  const pid_t pid = Spawn({argv[3]});
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long long before = CpuTicks(pid);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(10));
  const long long after = CpuTicks(pid);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long peak = PeakKb(pid);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  const double idlePercent = 100.0 * static_cast<double>(after - before) / sysconf(_SC_CLK_TCK) / seconds;
  std::printf(
      "idle with the title marquee (Xvfb, %.1f s): %.2f %% of one core (limit %.2f %%); peak resident size "
      "%ld KB\n",
      seconds, idlePercent, idleLimit, peak);
  return idlePercent <= idleLimit && startRatio <= startLimit ? 0 : 1;
}
