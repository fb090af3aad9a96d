/*
 * Checks timers, message retrieval order and waiting against the test clock, which starts each
 * test at 1000 ms, so a tick stamped 1030 is 30 ms in. system->RunFor advances that clock and
 * dispatches everything that falls due. Pump dispatches only what is due now, while GetMessage and
 * RunModalLoop may move the clock forward to the next due timer. OnTimer collects (id, time) pairs
 * in the global ticks because a timer procedure is a plain function, and TimerTicks picks the
 * timer ids out of a log.
 */
#include <stdexcept>

#include "WindowTestSupport.h"

namespace {
using Strings = std::vector<std::string>;

std::vector<std::pair<std::uintptr_t, DWORD>> ticks;
void OnTimer(HWND, UINT, std::uintptr_t id, DWORD time) { ticks.emplace_back(id, time); }

std::vector<std::pair<std::uintptr_t, DWORD>> TimerTicks(const std::vector<WindowTest::Entry>& log) {
  std::vector<std::pair<std::uintptr_t, DWORD>> out;
  for (const auto& e : log)
    if (e.Message == WM_TIMER)
      out.emplace_back(e.WParam, 0);
  return out;
}

TEST_F(WindowTest, TimersFireAtTheirDueTimesInOrder) {
  HWND w = Top("w", WS_OVERLAPPED);
  std::vector<std::pair<std::uintptr_t, std::uint64_t>> fired;
  handler = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_TIMER)
      fired.emplace_back(wParam, clock.NowMs() - 1000);
    return std::nullopt;
  };
  SetTimer(w, 1, 30, nullptr);
  SetTimer(w, 2, 50, nullptr);
  system->RunFor(100);
  // Timer 1, every 30 ms, fires at 30, 60 and 90; timer 2, every 50 ms, fires at 50 and 100.
  // RunFor(100) includes a tick due in its last millisecond.
  const std::vector<std::pair<std::uintptr_t, std::uint64_t>> expected{{1, 30}, {2, 50}, {1, 60}, {1, 90}, {2, 100}};
  EXPECT_EQ(fired, expected);
  EXPECT_EQ(clock.NowMs(), 1100u);
}

TEST_F(WindowTest, ATimerThatFellBehindFiresOnceNotInABurst) {
  HWND w = Top("w", WS_OVERLAPPED);
  SetTimer(w, 5, 100, nullptr);
  // Ten intervals pass without a pump, yet only one WM_TIMER is posted.
  clock.Advance(1000);
  Pump();
  EXPECT_EQ(Entries(WM_TIMER).size(), 1u);
  // The next tick is counted from the late one, so nothing is due after 99 ms and the second tick
  // arrives at 100.
  clock.Advance(99);
  Pump();
  EXPECT_EQ(Entries(WM_TIMER).size(), 1u) << "the next tick is a whole interval after the late one";
  clock.Advance(1);
  Pump();
  EXPECT_EQ(Entries(WM_TIMER).size(), 2u);
}

TEST_F(WindowTest, ShortTimersRunAtTheTimerResolutionAndKillTimer) {
  HWND w = Top("w", WS_OVERLAPPED);
  // For a window timer, SetTimer returns the id it was given.
  EXPECT_EQ(SetTimer(w, 3, 1, nullptr), 3u);
  system->RunFor(100);
  // At the 10 ms minimum, 100 ms gives 10 ticks.
  EXPECT_EQ(Entries(WM_TIMER).size(), 10u) << "1 ms runs at the 10 ms resolution";
  SetTimer(w, 3, 0, nullptr);
  system->RunFor(100);
  EXPECT_EQ(Entries(WM_TIMER).size(), 20u) << "so does 0";
  EXPECT_TRUE(KillTimer(w, 3));
  EXPECT_FALSE(KillTimer(w, 3));
  system->RunFor(100);
  EXPECT_EQ(Entries(WM_TIMER).size(), 20u);

  // Setting a running timer again restarts it with the new interval.
  SetTimer(w, 4, 50, nullptr);
  // The restart at 40 ms moves the next tick to 90 ms. So none fires by 80, and one does at 90,
  // raising the total from 20 to 21.
  system->RunFor(40);
  SetTimer(w, 4, 50, nullptr);
  system->RunFor(40);
  EXPECT_EQ(TimerTicks(log_).size(), 20u);
  system->RunFor(10);
  EXPECT_EQ(TimerTicks(log_).size(), 21u);
}

TEST_F(WindowTest, TimerProceduresAndThreadTimers) {
  HWND w = Top("w", WS_OVERLAPPED);
  ticks.clear();
  SetTimer(w, 8, 20, OnTimer);
  // A timer with no window gets its id from the return value of SetTimer, which must not be 0.
  const std::uintptr_t threadTimer = SetTimer(HWND(), 0, 30, OnTimer);
  EXPECT_NE(threadTimer, 0u);
  system->RunFor(60);
  // OnTimer receives the clock time: timer 8 fires at 1020, 1040 and 1060, and the thread timer at
  // 1030 and 1060. At 1060 both are due, and 8, set first, goes first.
  const std::vector<std::pair<std::uintptr_t, DWORD>> expected{
      {8, 1020}, {threadTimer, 1030}, {8, 1040}, {8, 1060}, {threadTimer, 1060}};
  // Timers due at the same moment fire in the order they were set.
  EXPECT_EQ(ticks, expected);
  EXPECT_TRUE(Entries(WM_TIMER).empty()) << "a timer procedure replaces the window procedure";
  EXPECT_TRUE(KillTimer(HWND(), threadTimer));
}

TEST_F(WindowTest, DestroyingAWindowStopsItsTimers) {
  HWND w = Top("w", WS_OVERLAPPED);
  HWND other = Top("other", WS_OVERLAPPED);
  SetTimer(w, 1, 10, nullptr);
  SetTimer(other, 1, 10, nullptr);
  DestroyWindow(w);
  ClearLog();
  // Only other's timer survives; within 25 ms it fires at 10 and 20.
  system->RunFor(25);
  EXPECT_EQ(Log({WM_TIMER}), (Strings{"other:WM_TIMER", "other:WM_TIMER"}));
}

TEST_F(WindowTest, GetMessageWaitsForTheNextTimerAndModalLoopsKeepTimersRunning) {
  HWND w = Top("w", WS_OVERLAPPED);
  SetTimer(w, 1, 250, nullptr);
  MSG msg;
  // With nothing queued, GetMessage moves the clock to the timer's due time, 1250, instead of
  // returning empty.
  ASSERT_EQ(GetMessage(&msg, HWND(), 0, 0), 1);
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(clock.NowMs(), 1250u);

  int seen = 0;
  handler = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_TIMER)
      ++seen;
    return std::nullopt;
  };
  // The modal loop dispatches ticks at 1500, 1750 and 2000, and its predicate stops it once three
  // have been seen.
  EXPECT_TRUE(RunModalLoop([&] { return seen == 3; }));
  EXPECT_EQ(clock.NowMs(), 2000u);

  KillTimer(w, 1);
  // With no timer, no input and no posted message left, GetMessage returns -1. A modal loop whose
  // condition is never met returns false for the same reason.
  EXPECT_EQ(GetMessage(&msg, HWND(), 0, 0), -1) << "nothing can ever arrive: the loop fails instead of hanging";
  EXPECT_FALSE(RunModalLoop([] { return false; }));

  PostQuitMessage(3);
  // A modal loop ends on the quit request and returns false, but leaves the request for the outer
  // GetMessage, which returns 0 with the exit code 3 in wParam.
  EXPECT_FALSE(RunModalLoop([] { return false; }));
  ASSERT_EQ(GetMessage(&msg, HWND(), 0, 0), 0) << "the quit request is handed on to the outer loop";
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(WindowTest, PostedMessagesComeBeforeInputAndTimers) {
  HWND w = Top("w", WS_OVERLAPPED | WS_VISIBLE);
  // The 1 ms timer, the key and the posted message are all ready together, so priority alone
  // decides the order; the peek sees the posted message first.
  SetTimer(w, 1, 1, nullptr);
  clock.Advance(USER_TIMER_MINIMUM);
  backend.KeyDown('A');
  PostMessage(w, WM_USER, 0, 0);
  ClearLog();
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER);
  Pump();
  // WM_USER has no name in the log, so it appears as its hex value.
  EXPECT_EQ(Log({WM_USER, WM_KEYDOWN, WM_TIMER}), (Strings{"w:0x0400", "w:WM_KEYDOWN", "w:WM_TIMER"}));

  // A painting module's messages come after input and before timers.
  static HWND dirty;
  // dirty is static so that the captureless lambda stored in NextPaint can reach it. The lambda
  // reports one WM_PAINT for dirty and clears it only when the message is removed, so a peek
  // without removal leaves it pending.
  dirty = w;
  system->GetExtensions().NextPaint = [](HWND, MSG* out, bool remove) {
    if (!dirty)
      return false;
    *out = MSG{};
    out->hwnd = dirty;
    out->message = WM_PAINT;
    if (remove)
      dirty = HWND();
    return true;
  };
  clock.Advance(USER_TIMER_MINIMUM);
  backend.KeyDown('B');
  ClearLog();
  Pump();
  EXPECT_EQ(Log({WM_KEYDOWN, WM_PAINT, WM_TIMER}), (Strings{"w:WM_KEYDOWN", "w:0x000F", "w:WM_TIMER"}));
}
TEST_F(WindowTest, FiltersPickMessagesByWindowAndRange) {
  HWND a = Top("a", WS_OVERLAPPED);
  HWND b = Top("b", WS_OVERLAPPED);
  HWND bChild = Child("bChild", b, 1, {0, 0, 5, 5});
  PostMessage(a, WM_USER, 0, 0);
  PostMessage(bChild, WM_USER + 1, 0, 0);
  PostMessage(HWND(), WM_USER + 2, 0, 0);
  MSG msg;
  // bChild's message matches b's filter. a's message and the thread message stay queued.
  ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE)) << "a window's filter takes its children's messages too";
  EXPECT_EQ(msg.hwnd, bChild);
  EXPECT_FALSE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
  // The thread message, WM_USER + 2, falls within the range and carries no window; dispatching it
  // returns 0.
  ASSERT_TRUE(PeekMessage(&msg, HWND(), WM_USER + 2, WM_USER + 5, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, HWND()) << "thread messages carry no window";
  EXPECT_EQ(DispatchMessage(&msg), 0);
  ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a);
  EXPECT_FALSE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, AProcedureThatThrowsLeavesTheWindowUsable) {
  HWND w = Top("w", WS_OVERLAPPED);
  handler = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_USER)
      throw std::runtime_error("handler failed");
    return std::nullopt;
  };
  // The exception passes out through SendMessage to the caller.
  EXPECT_THROW(SendMessage(w, WM_USER, 0, 0), std::runtime_error);
  // The text "w" has length 1, so the window still answers after the throw.
  EXPECT_EQ(SendMessage(w, WM_GETTEXTLENGTH, 0, 0), 1);
  DestroyWindow(w);
  EXPECT_FALSE(IsWindow(w)) << "no dispatch was left counted by the exception";
}
TEST_F(WindowTest, WaitingBlocksOnceOnTheBackendInsteadOfSpinning) {
  HWND w = Top("w", WS_OVERLAPPED | WS_VISIBLE);
  Pump();
  int waits = 0;
  // The idle handler runs each time the loop waits on the backend. The count shows a single wait
  // that reaches the timer's due time, 2000, rather than repeated polling.
  backend.SetIdleHandler([&] {
    ++waits;
    return false;
  });
  SetTimer(w, 1, 1000, nullptr);
  MSG msg;
  ASSERT_EQ(GetMessage(&msg, HWND(), 0, 0), 1);
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(waits, 1) << "one wait up to the timer's due time";

  // Input a script injects while the loop waits is handled at once.
  waits = 0;
  // On its first wait the handler injects a key, which ends the wait. The key is returned after
  // one wait, and the clock stays at 2000, short of the next tick at 3000.
  backend.SetIdleHandler([&] {
    if (++waits == 1)
      backend.KeyDown('Q');
    return true;
  });
  ASSERT_EQ(GetMessage(&msg, HWND(), 0, 0), 1);
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(clock.NowMs(), 2000u);
}
}  // namespace
