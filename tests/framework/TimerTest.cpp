/*
 * Tests TTimer on a headless screen whose clock moves only when the test calls RunFor, so every
 * tick lands at an exact millisecond. Recorder turns each tick into its time since `start`, and a
 * test resets `start` before each run so times count from when it set up the timer. The cases
 * cover interval resolution, what keeps or restarts a countdown, when a platform timer exists at
 * all, a handler that throws, a timer freed by its own handler, and a timer read from a form
 * definition.
 */
#include "framework/Timer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "HeadlessScreen.h"
#include "framework/DispatchBoundary.h"
#include "framework/FormReader.h"
#include "framework/PropertyHelpers.h"
#include "framework/StandardComponents.h"

namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterStandardComponents(); }
  // Ticks of a timer as clock times.
  TNotifyEvent Recorder(std::vector<std::uint64_t>& times) {
    // The lambda keeps a reference to `times` and reads `start` through `this` at tick time, so a
    // test can move `start` after making the recorder.
    return [this, &times](TPersistent*) { times.push_back(screen.Clock.NowMs() - start); };
  }
  HeadlessScreen screen;
  // Reads the screen's clock, so `screen` has to be declared first: members are initialised in
  // declaration order.
  std::uint64_t start = screen.Clock.NowMs();
};

TEST_F(TimerTest, TheEditorsThreeTimersTickAtTheirIntervals) {
  struct Case {
    unsigned Interval;
    std::uint64_t RunMs;
    std::size_t Ticks;
    std::uint64_t First;
  };
  // 1 ms runs at the platform's 10 ms resolution.
  const Case cases[] = {{100, 1000, 10, 100}, {1, 1000, 100, 10}, {3000, 2999, 0, 0}, {3000, 9000, 3, 3000}};
  // Each case gets a fresh timer that goes out of scope at the end of its iteration. The last case
  // shows a tick due exactly when RunFor ends still fires: 3000 ms over 9000 ms gives ticks at
  // 3000, 6000 and 9000.
  for (const Case& c : cases) {
    TTimer timer(nullptr);
    std::vector<std::uint64_t> times;
    start = screen.Clock.NowMs();
    timer.SetInterval(c.Interval);
    // A new timer is enabled but has no handler, so setting the handler is what starts it, and the
    // countdown begins at `start`.
    timer.SetOnTimer(Recorder(times));
    screen.System->RunFor(c.RunMs);
    EXPECT_EQ(times.size(), c.Ticks) << c.Interval << " ms over " << c.RunMs;
    if (c.Ticks > 0) {
      EXPECT_EQ(times.front(), c.First) << c.Interval;
    }
  }
}

// Timeline: the handler is set at 0, the first run ends at 2000, the second ends at 3500 after the
// tick at 3000.
TEST_F(TimerTest, SwitchingOnARunningTimerKeepsItsCountdownAndANewIntervalRestartsIt) {
  TTimer timer(nullptr);
  std::vector<std::uint64_t> times;
  timer.SetInterval(3000);
  timer.SetOnTimer(Recorder(times));
  screen.System->RunFor(2000);
  timer.SetEnabled(true);   // already on: the first tick stays due at 3000
  timer.SetInterval(3000);  // the same interval is no change
  screen.System->RunFor(1500);
  ASSERT_EQ(times, (std::vector<std::uint64_t>{3000}));

  timer.SetInterval(1000);  // at 3500: next ticks at 4500, 5500
  // Runs to 5600, so the tick at 6500 is not reached.
  screen.System->RunFor(2100);
  EXPECT_EQ(times, (std::vector<std::uint64_t>{3000, 4500, 5500}));

  // Off and on again starts a fresh countdown.
  timer.SetEnabled(false);
  screen.System->RunFor(1500);  // 7100
  timer.SetEnabled(true);
  // Re-enabled at 7100 with a 1000 ms interval, the tick is due at 8100, which is exactly where
  // this run ends.
  screen.System->RunFor(1000);
  EXPECT_EQ(times, (std::vector<std::uint64_t>{3000, 4500, 5500, 8100}));
}

// Running tells whether a platform timer exists; an enabled timer gets none while its handler is
// empty or its interval is zero.
TEST_F(TimerTest, NoPlatformTimerWithoutHandlerOrWithIntervalZero) {
  TTimer timer(nullptr);
  EXPECT_FALSE(timer.Running()) << "enabled with 1000 ms, but nothing to call";
  std::vector<std::uint64_t> times;
  timer.SetInterval(0);
  timer.SetOnTimer(Recorder(times));
  EXPECT_FALSE(timer.Running());
  screen.System->RunFor(500);
  EXPECT_TRUE(times.empty());
  timer.SetInterval(200);
  EXPECT_TRUE(timer.Running());
  // An empty function clears the handler, which stops the timer again.
  timer.SetOnTimer({});
  EXPECT_FALSE(timer.Running());
  screen.System->RunFor(500);
  EXPECT_TRUE(times.empty());
}

TEST_F(TimerTest, AThrowingHandlerIsReportedAndTheTimerKeepsRunning) {
  std::vector<std::string> reported;
  // The handler is global and holds `reported` by reference, so it is cleared right after the run,
  // before `reported` goes out of scope.
  SetDispatchExceptionHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      reported.push_back(x.what());
    }
  });
  TTimer timer(nullptr);
  int calls = 0;
  timer.SetInterval(100);
  timer.SetOnTimer([&](TPersistent*) {
    ++calls;
    throw std::runtime_error("tick " + std::to_string(calls));
  });
  // 300 ms at 100 ms gives ticks at 100, 200 and 300; each throw is reported and the timer keeps
  // going.
  screen.System->RunFor(300);
  SetDispatchExceptionHandler({});
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(reported, (std::vector<std::string>{"tick 1", "tick 2", "tick 3"}));
}

TEST_F(TimerTest, ATimerFreedByItsOwnHandlerStopsCleanly) {
  auto* timer = new TTimer(nullptr);
  int calls = 0;
  timer->SetInterval(50);
  // The handler frees the timer through its sender, so the test never deletes it. Over 500 ms a 50
  // ms timer would tick ten times; one call shows no tick follows the delete.
  timer->SetOnTimer([&](TPersistent* sender) {
    ++calls;
    delete sender;
  });
  screen.System->RunFor(500);
  EXPECT_EQ(calls, 1);
}

// A root whose child records, while the definition is still being read,
// whether the timer stored before it already runs.
class TTimerProbe : public TComponent {
 public:
  explicit TTimerProbe(TComponent* owner) : TComponent(owner) {}
  // Setter of the published Check property, so it runs when the reader reaches `Check = 1`, after
  // Timer1's properties are set but before the whole definition is read.
  void SetCheck(int) {
    auto* timer = dynamic_cast<TTimer*>(Owner()->FindComponent("Timer1"));
    RunningWhileReading = timer && timer->Running();
  }
  // Starts true so the test fails if Check is never read.
  bool RunningWhileReading = true;
  static const TClassInfo& StaticClassInfo() {
    // Built once, on the first call. The factory lets the reader create a probe from its class
    // name once RegisterClass has added it.
    static const TClassInfo info = [] {
      TClassInfo c("TTimerProbe", &TComponent::StaticClassInfo(),
                   [](TComponent* owner) { return new TTimerProbe(owner); });
      c.AddProperty(IntegerProperty<TTimerProbe>("Check", &TTimerProbe::SetCheck));
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class TTimerForm : public TComponent {
 public:
  explicit TTimerForm(TComponent* owner) : TComponent(owner) {}
  int Ticks = 0;
  void Timer1Timer(TPersistent*) { ++Ticks; }
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      TClassInfo c("TTimerForm", &TComponent::StaticClassInfo());
      // Published by name, so `OnTimer = Timer1Timer` in a definition binds both timers to this
      // method on the form.
      c.AddMethod("Timer1Timer", PublishedMethod<TNotifyEvent>(&TTimerForm::Timer1Timer));
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Timer1 at 100 ms over 1000 ms gives the 10 ticks. Timer2 would give about 100 at 1 ms if it ran,
// but Enabled = False keeps it off, and its Interval is still stored although it comes after
// Enabled.
TEST_F(TimerTest, AStoredTimerStartsOnlyOnceItsDefinitionIsRead) {
  RegisterClass(TTimerProbe::StaticClassInfo());
  TTimerForm form(nullptr);
  ReadComponent(form, R"(object Form1: TTimerForm
  object Timer1: TTimer
    OnTimer = Timer1Timer
    Interval = 100
  end
  object Probe: TTimerProbe
    Check = 1
  end
  object Timer2: TTimer
    Enabled = False
    Interval = 1
    OnTimer = Timer1Timer
  end
end
)",
                "Unit1");
  auto* probe = dynamic_cast<TTimerProbe*>(form.FindComponent("Probe"));
  auto* timer1 = dynamic_cast<TTimer*>(form.FindComponent("Timer1"));
  auto* timer2 = dynamic_cast<TTimer*>(form.FindComponent("Timer2"));
  ASSERT_TRUE(probe && timer1 && timer2);
  // Mid-read, Timer1 already has its handler and interval but does not run yet.
  EXPECT_FALSE(probe->RunningWhileReading);
  EXPECT_TRUE(timer1->Running());
  EXPECT_FALSE(timer2->Running());
  EXPECT_EQ(timer2->Interval(), 1u);
  screen.System->RunFor(1000);
  EXPECT_EQ(form.Ticks, 10);
}

}  // namespace
