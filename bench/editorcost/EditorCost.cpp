// What the running editor costs, measured from outside as a user's system
// sees it:
//   start-up: processor time from process start to the main window painted
//   and idle, on the headless screen (the scripted-run driver with an empty
//   script ends the program at its first idle moment), against the same for
//   the platform's bare window demo, so the ratio is the editor's own share;
//   idle: processor share of the editor left alone under a real (virtual) X
//   display, its title marquee running, over 10 s after a 1 s settling time;
//   memory: the idle editor's peak resident size;
//   against a desktop peer: the same main window built with GTK3 (PEER),
//   each started in turn under the X display: wall time from exec to its
//   first top-level window mapped, and peak resident size 1.5 s after exec,
//   as ratios editor / peer (median of 5 each).
//
//   vx_editor_cost DRIVER WINDEMO EDITOR PEER [IDLE_LIMIT_PERCENT [START_RATIO_LIMIT [PEER_RATIO_LIMIT]]]
//
// Prints every figure, then exits 1 when a limit does not hold. Run by
// `make bench` under xvfb-run.
#include <X11/Xlib.h>
#include <poll.h>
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

struct Desktop {
  double MapMs = 0;
  long PeakKb = 0;
};

// Exec to the first top-level window mapped on the display, and the peak
// resident size 1.5 s after exec; the program is ended after that.
Desktop StartOnDisplay(Display* display, const std::string& program) {
  const Window root = DefaultRootWindow(display);
  XSync(display, True);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Spawn({program});
  auto elapsedMs = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  Desktop result;
  while (result.MapMs == 0 && elapsedMs() < 10000) {
    while (XPending(display)) {
      XEvent e;
      XNextEvent(display, &e);
      if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect && result.MapMs == 0)
        result.MapMs = elapsedMs();
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    if (result.MapMs == 0)
      poll(&fd, 1, 5);
  }
  if (result.MapMs == 0) {
    std::fprintf(stderr, "vx_editor_cost: %s never mapped a window\n", program.c_str());
    std::exit(2);
  }
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(std::max(0.0, 1500 - elapsedMs())));
  result.PeakKb = PeakKb(pid);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return result;
}

template <class T>
T MedianOf(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// GTK keeps what it learnt of the display's GL visuals on the root window;
// without it the next GTK program probes them again, as the first one of a
// desktop session does.
void ForgetGtkVisuals(Display* display) {
  XDeleteProperty(display, DefaultRootWindow(display), XInternAtom(display, "GDK_VISUALS", False));
  XSync(display, False);
}

// Medians of five starts of the editor and of the peer, in turn.
bool CompareStarts(Display* display, const std::string& editor, const std::string& peer, bool firstOnDisplay,
                   const char* heading, double limit) {
  std::vector<double> ourMap, peerMap;
  std::vector<long> ourPeak, peerPeak;
  for (int i = 0; i < 5; ++i) {
    const Desktop ours = StartOnDisplay(display, editor);
    if (firstOnDisplay)
      ForgetGtkVisuals(display);
    const Desktop theirs = StartOnDisplay(display, peer);
    ourMap.push_back(ours.MapMs);
    ourPeak.push_back(ours.PeakKb);
    peerMap.push_back(theirs.MapMs);
    peerPeak.push_back(theirs.PeakKb);
  }
  const double mapRatio = MedianOf(ourMap) / std::max(MedianOf(peerMap), 0.001);
  const double peakRatio =
      static_cast<double>(MedianOf(ourPeak)) / static_cast<double>(std::max(MedianOf(peerPeak), 1L));
  std::printf("%s, medians of 5:\n", heading);
  std::printf("  exec to first mapped window: editor %.1f ms, GTK3 peer %.1f ms: ratio %.2f (limit %.2f)\n",
              MedianOf(ourMap), MedianOf(peerMap), mapRatio, limit);
  std::printf("  peak resident size 1.5 s after exec: editor %ld KB, GTK3 peer %ld KB: ratio %.2f (limit %.2f)\n",
              MedianOf(ourPeak), MedianOf(peerPeak), peakRatio, limit);
  return mapRatio <= limit && peakRatio <= limit;
}

// The editor against the peer twice: as the first GTK program on a display
// (the peer probes GL visuals; under Xvfb that loads the software rasteriser,
// some 55 MB), and as a later one on a display where that answer is kept, as
// on a desktop that has run GTK programs before. Our connection keeps the
// display from resetting between runs; files are in the page cache for both.
bool CompareWithPeer(const std::string& editor, const std::string& peer, double firstLimit, double laterLimit) {
  // The peer at its leanest: no accessibility bridge looking for a session
  // bus that a virtual display does not have, settings kept in memory.
  setenv("NO_AT_BRIDGE", "1", 1);
  setenv("GTK_A11Y", "none", 1);
  setenv("GSETTINGS_BACKEND", "memory", 1);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "vx_editor_cost: no X display for the peer comparison\n");
    std::exit(2);
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  StartOnDisplay(display, editor);  // unmeasured: both programs' files into the page cache
  StartOnDisplay(display, peer);
  const bool first = CompareStarts(display, editor, peer, true,
                                   "against the GTK3 peer as the first GTK program on the display", firstLimit);
  const bool later = CompareStarts(display, editor, peer, false,
                                   "against the GTK3 peer on a display that has run GTK before", laterLimit);
  XCloseDisplay(display);
  return first && later;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr,
                 "usage: vx_editor_cost DRIVER WINDEMO EDITOR PEER [IDLE_LIMIT_PERCENT [START_RATIO_LIMIT "
                 "[FIRST_PEER_RATIO_LIMIT [LATER_PEER_RATIO_LIMIT]]]]\n");
    return 2;
  }
  const double idleLimit = argc > 5 ? std::atof(argv[5]) : 1.0;
  const double startLimit = argc > 6 ? std::atof(argv[6]) : 3.0;
  const double firstPeerLimit = argc > 7 ? std::atof(argv[7]) : 0.5;
  const double laterPeerLimit = argc > 8 ? std::atof(argv[8]) : 1.5;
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
  const bool peerHolds = CompareWithPeer(argv[3], argv[4], firstPeerLimit, laterPeerLimit);
  return idlePercent <= idleLimit && startRatio <= startLimit && peerHolds ? 0 : 1;
}
