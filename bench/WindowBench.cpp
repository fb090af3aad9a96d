// Message delivery against the plainest peers that do the same work: a
// SendMessage through a three-deep subclass chain against three chained
// virtual calls, and posting then dispatching 100,000 messages against
// pushing and popping the same records through a std::deque.
#include <benchmark/benchmark.h>

#include <deque>

#include "Ratios.h"
#include "platform/window/Clock.h"
#include "platform/window/MemoryBackend.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace {

// SubclassWindow fills these: previous[0] is the class procedure that Inner displaced, and
// previous[1] is Inner, which Outer displaced. counter is shared with Leaf, so both chains do the
// same increment.
WNDPROC previous[2];
LRESULT counter = 0;

// Answers WM_USER with the incremented counter plus the wParam it received; any other message goes
// to DefWindowProc.
LRESULT ClassProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER)
    return ++counter + static_cast<LRESULT>(wParam);
  return DefWindowProc(h, msg, wParam, lParam);
}
// Each layer adds 1 to wParam before passing the message on. A SendMessage with wParam 1 enters
// Outer, reaches Inner as 2 and ClassProc as 3, which returns counter + 3.
LRESULT Inner(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallWindowProc(previous[0], h, msg, wParam + 1, lParam);
}
LRESULT Outer(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallWindowProc(previous[1], h, msg, wParam + 1, lParam);
}

// clock and backend are declared before system, so they are built before the WindowSystem that
// takes them.
struct Session {
  Session() : system(clock, backend) {
    WNDCLASS wc;
    wc.lpfnWndProc = ClassProc;
    wc.lpszClassName = "Bench";
    RegisterClass(&wc);
    window = CreateWindowEx(0, "Bench", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), nullptr, nullptr);
  }
  VirtualClock clock;
  MemoryBackend backend;
  WindowSystem system;
  HWND window;
};

void BM_SendThroughSubclassChain(benchmark::State& state) {
  Session s;
  // Inner is installed first, so Outer, installed last, is the first procedure to run.
  previous[0] = SubclassWindow(s.window, Inner);
  previous[1] = SubclassWindow(s.window, Outer);
  for (auto _ : state)
    benchmark::DoNotOptimize(SendMessage(s.window, WM_USER, 1, 0));
}
BENCHMARK(BM_SendThroughSubclassChain);

struct Handler {
  virtual ~Handler() = default;
  virtual LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
};
struct Leaf final : Handler {
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM) override {
    return msg == WM_USER ? ++counter + static_cast<LRESULT>(wParam) : 0;
  }
};
// Mirrors Inner and Outer: each link adds 1 to wParam, and Leaf returns counter plus the result,
// as ClassProc does.
struct Link final : Handler {
  explicit Link(Handler* n) : next(n) {}
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override { return next->Handle(msg, wParam + 1, lParam); }
  Handler* next;
};

void BM_VirtualCallChain(benchmark::State& state) {
  Leaf leaf;
  Link inner(&leaf);
  Link outer(&inner);
  Handler* head = &outer;
  for (auto _ : state) {
    // Hides the pointer's value so the compiler cannot resolve the three virtual calls at compile
    // time.
    benchmark::DoNotOptimize(head);
    benchmark::DoNotOptimize(head->Handle(WM_USER, 1, 0));
  }
}
BENCHMARK(BM_VirtualCallChain);

constexpr int Messages = 100000;

// Every iteration posts 100,000 WM_USER messages and then drains the queue, dispatching each one
// to ClassProc.
void BM_PostAndDispatch100k(benchmark::State& state) {
  Session s;
  MSG msg;
  for (auto _ : state) {
    for (int i = 0; i < Messages; ++i)
      PostMessage(s.window, WM_USER, static_cast<WPARAM>(i), 0);
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE))
      DispatchMessage(&msg);
  }
  state.SetItemsProcessed(state.iterations() * Messages);
}
BENCHMARK(BM_PostAndDispatch100k)->Unit(benchmark::kMillisecond);

void BM_DequePushPop100k(benchmark::State& state) {
  std::deque<MSG> queue;
  // Read through a volatile so the call stays indirect, as a window
  // procedure call is.
  WNDPROC volatile procSlot = ClassProc;
  // The session supplies a real window handle for the records.
  Session s;
  for (auto _ : state) {
    for (int i = 0; i < Messages; ++i) {
      MSG m;
      m.hwnd = s.window;
      m.message = WM_USER;
      m.wParam = static_cast<WPARAM>(i);
      queue.push_back(m);
    }
    while (!queue.empty()) {
      const MSG m = queue.front();
      queue.pop_front();
      benchmark::DoNotOptimize(procSlot(m.hwnd, m.message, m.wParam, m.lParam));
    }
  }
  state.SetItemsProcessed(state.iterations() * Messages);
}
BENCHMARK(BM_DequePushPop100k)->Unit(benchmark::kMillisecond);

// Both pairs are declared together: the subclass chain against the virtual chain under 10.0, and
// post-and-dispatch against the deque under 5.0.
const bool ratios = ExpectRatio("BM_SendThroughSubclassChain", "BM_VirtualCallChain", 10.0) &&
                    ExpectRatio("BM_PostAndDispatch100k", "BM_DequePushPop100k", 5.0);

}  // namespace
