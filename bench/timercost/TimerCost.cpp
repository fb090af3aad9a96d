// The processor cost of an idle-looking program: a window whose timer
// changes its caption, on the SDL2 backend, measured with getrusage over a
// wall-clock period. Exits non-zero when the cost is above the limit.
//
//   vx_timer_cost INTERVAL_MS LIMIT_PERCENT [SECONDS [--no-caption]]

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/SysColors.h"
#include "platform/backend/sdl2/Sdl2Backend.h"
#include "platform/window/Clock.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace {
long ticks = 0;
bool changeCaption = true;
constexpr WPARAM TickTimer = 1;
constexpr WPARAM EndTimer = 2;
constexpr WPARAM WarmTimer = 3;
UINT measureMs = 10000;
double cpuStart = 0;
std::chrono::steady_clock::time_point wallStart;
double CpuSeconds();

LRESULT Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER && wParam == TickTimer) {
    ++ticks;
    if (changeCaption)
      SetWindowText(h, ("Timer caption " + std::to_string(ticks)).c_str());
    return 0;
  }
  if (msg == WM_TIMER && wParam == WarmTimer) {
    // Measured from here: the first second (start-up, first drawing of the
    // window, caches filling) is left out.
    KillTimer(h, WarmTimer);
    cpuStart = CpuSeconds();
    wallStart = std::chrono::steady_clock::now();
    ticks = 0;
    SetTimer(h, EndTimer, measureMs, nullptr);
    return 0;
  }
  if (msg == WM_TIMER && wParam == EndTimer) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

double CpuSeconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: vx_timer_cost INTERVAL_MS LIMIT_PERCENT [SECONDS]\n");
    return 2;
  }
  const UINT interval = static_cast<UINT>(std::strtoul(argv[1], nullptr, 10));
  const double limit = std::strtod(argv[2], nullptr);
  const UINT seconds = argc > 3 ? static_cast<UINT>(std::strtoul(argv[3], nullptr, 10)) : 10;
  // --no-caption: the timer alone, for the cost of waking up.
  changeCaption = !(argc > 4 && std::string(argv[4]) == "--no-caption");
  std::string error;
  std::unique_ptr<Sdl2Backend> backend = Sdl2Backend::Create(&error);
  if (!backend) {
    std::fprintf(stderr, "vx_timer_cost: %s\n", error.c_str());
    return 2;
  }
  SteadyClock clock;
  WindowSystem system(clock, *backend);
  WNDCLASS wc;
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = "TimerCost";
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  RegisterClass(&wc);
  HWND h = CreateWindowEx(0, "TimerCost", "Timer caption", WS_OVERLAPPEDWINDOW, 100, 100, 420, 260, HWND(), HMENU(),
                          nullptr, nullptr);
  ShowWindow(h, SW_SHOW);
  UpdateWindow(h);
  measureMs = seconds * 1000;
  SetTimer(h, TickTimer, interval, nullptr);
  SetTimer(h, WarmTimer, 1000, nullptr);
  MSG m;
  while (GetMessage(&m, HWND(), 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  const double cpu = CpuSeconds() - cpuStart;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double percent = 100.0 * cpu / wall;
  std::printf(
      "timer %u ms: %ld caption changes in %.2f s, %.3f s of processor time = %.2f %% of one core "
      "(limit %.1f %%) %s\n",
      interval, ticks, wall, cpu, percent, limit, percent <= limit ? "ok" : "FAILED");
  DestroyWindow(h);
  return percent <= limit ? 0 : 1;
}
