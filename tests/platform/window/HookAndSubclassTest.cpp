/*
 * Exercises two interception chains in the window layer: window procedures stacked by repeated
 * subclassing, and per-thread CBT hooks. Layer<N> forwards to the procedure it replaced and folds
 * its own digit into the result, so one return value shows both the order of entry and the order
 * of unwinding. HookTest installs OlderHook and then CbtHook before each test, so CbtHook is the
 * newest and runs first. CbtHook passes each event on before acting, which is why "older" entries
 * come before its own in the logs. HookLog holds the handles, the event log and a per-code answer
 * table that lets a test make the hook refuse an operation.
 */
#include "WindowTestSupport.h"

namespace {
using Strings = std::vector<std::string>;

// Subclass procedures are plain functions, so they keep their chain in
// globals, as the framework's will keep theirs in window data.
Strings calls;
WNDPROC previous[3];

// For WM_USER the result grows as it unwinds: the class answers 9, Layer<0> returns 9*10+1 = 91,
// Layer<1> returns 912 and Layer<2> returns 9123, so the digits after the 9 read from innermost to
// outermost.
template <int N>
LRESULT Layer(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Other messages pass down with no mark and no log entry.
  if (msg != WM_USER)
    return CallWindowProc(previous[N], h, msg, wParam, lParam);
  calls.push_back("layer" + std::to_string(N));
  // Each layer adds its mark on the way back out.
  return CallWindowProc(previous[N], h, msg, wParam, lParam) * 10 + N + 1;
}

TEST_F(WindowTest, SubclassChainRunsOutermostFirstAndUnwindsInOrder) {
  HWND w = Top("w", WS_OVERLAPPED);
  handler = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_USER)
      calls.push_back("class");
    return msg == WM_USER ? std::optional<LRESULT>(9) : std::nullopt;
  };
  calls.clear();
  // Each call returns the procedure it replaced, so every layer wraps the one set before it and
  // Layer<2> ends up outermost. previous[N] must hold that return value before Layer<N> sees
  // WM_USER, because that is where it forwards.
  previous[0] = SubclassWindow(w, Layer<0>);
  previous[1] = SubclassWindow(w, Layer<1>);
  previous[2] = SubclassWindow(w, Layer<2>);
  EXPECT_EQ(previous[0], &WindowTest::RecordingProc);
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 9123);
  EXPECT_EQ(calls, (Strings{"layer2", "layer1", "layer0", "class"}));

  // Taking the outermost layer off restores the one below it.
  EXPECT_EQ(SubclassWindow(w, previous[2]), &Layer<2>);
  calls.clear();
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 912);
  EXPECT_EQ(calls, (Strings{"layer1", "layer0", "class"}));
}

// Hook procedures are plain functions, so everything they share with the tests lives in static
// members. answer is indexed by the CBT code and is returned only when the rest of the chain
// answers 0; SetUp zeroes it before each test.
struct HookLog {
  static inline Strings events;
  static inline HHOOK hook;
  static inline HHOOK second;
  static inline LRESULT answer[10] = {};
  static inline WNDPROC original = nullptr;
};

// Installed from inside the creation hook. original holds the procedure it replaced, which CbtHook
// stores before any message reaches the window.
LRESULT Skinned(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE)
    HookLog::events.push_back("skinned:WM_NCCREATE");
  return CallWindowProc(HookLog::original, h, msg, wParam, lParam);
}

LRESULT CbtHook(int code, WPARAM wParam, LPARAM lParam) {
  // Passing the event on first puts the older hook's log entry ahead of this one's. Its answer is
  // kept, so a nonzero answer from further down the chain wins over answer[code].
  const LRESULT next = CallNextHookEx(HookLog::hook, code, wParam, lParam);
  const HWND h = HWND::FromBits(wParam);
  switch (code) {
    case HCBT_CREATEWND: {
      auto* cbt = reinterpret_cast<CBT_CREATEWND*>(lParam);
      HookLog::events.push_back(std::string("hook:create ") + cbt->lpcs->lpszName);
      if (std::string(cbt->lpcs->lpszName) == "skin me")
        HookLog::original = SubclassWindow(h, Skinned);
      break;
    }
    case HCBT_ACTIVATE: {
      auto* act = reinterpret_cast<CBTACTIVATESTRUCT*>(lParam);
      HookLog::events.push_back("hook:activate, was active: " + std::to_string(act->hWndActive ? 1 : 0) +
                                ", now active: " + std::to_string(GetActiveWindow() == h ? 1 : 0));
      break;
    }
    case HCBT_DESTROYWND:
      HookLog::events.push_back("hook:destroy, still a window: " + std::to_string(IsWindow(h) ? 1 : 0));
      break;
    default:
      break;
  }
  // A nonzero result cancels the creation, activation or destruction, as
  // ANonZeroHookAnswerCancelsTheOperation checks.
  return next ? next : HookLog::answer[code];
}

LRESULT OlderHook(int code, WPARAM wParam, LPARAM lParam) {
  HookLog::events.push_back("older:" + std::to_string(code));
  return CallNextHookEx(HookLog::second, code, wParam, lParam);
}

class HookTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    HookLog::events.clear();
    for (auto& a : HookLog::answer)
      a = 0;
    // Installation order matters: OlderHook goes in first, so CbtHook, installed later, heads the
    // chain.
    HookLog::second = SetWindowsHookEx(WH_CBT, OlderHook, nullptr, GetCurrentThreadId());
    HookLog::hook = SetWindowsHookEx(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(HookLog::hook);
    // Only creation, destruction and activation messages are logged, which keeps the expected
    // lists down to the events the hooks are compared against.
    handler = [](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (msg == WM_NCCREATE || msg == WM_DESTROY || msg == WM_NCACTIVATE || msg == WM_ACTIVATE)
        HookLog::events.push_back(Current->LabelOf(h) + ":" + MessageName(msg));
      return std::nullopt;
    };
  }
};

TEST_F(HookTest, CreationHookRunsFirstAndCanSubclassTheNewWindow) {
  HWND h = Top("skin me", WS_OVERLAPPED);
  ASSERT_TRUE(h);
  // "older:3" leads because CbtHook passes the creation on before logging. Skinned then sees
  // WM_NCCREATE ahead of the class procedure.
  EXPECT_EQ(HookLog::events, (Strings{"older:3", "hook:create skin me", "skinned:WM_NCCREATE", "skin me:WM_NCCREATE"}))
      << "the newest hook passes the event on first, then acts";
  EXPECT_EQ(GetWindowProc(h), &Skinned);
}

TEST_F(HookTest, ActivationAndDestructionHooksRunBeforeTheirEffect) {
  HWND a = Top("a", WS_OVERLAPPED | WS_VISIBLE);
  HookLog::events.clear();
  HWND b = Top("b", WS_OVERLAPPED | WS_VISIBLE);
  // Because a is visible, b's creation is followed by an activation event, a's deactivation
  // messages and b's activation messages. The last event reaches only OlderHook's log, since
  // CbtHook logs nothing for that code.
  const Strings expected{"older:3",
                         "hook:create b",
                         "b:WM_NCCREATE",
                         "older:5",
                         "hook:activate, was active: 1, now active: 0",
                         "a:WM_NCACTIVATE",
                         "a:WM_ACTIVATE",
                         "b:WM_NCACTIVATE",
                         "b:WM_ACTIVATE",
                         "older:9"};
  EXPECT_EQ(HookLog::events, expected);
  HookLog::events.clear();
  DestroyWindow(b);
  // events[0] is OlderHook's entry, so events[1] is CbtHook's. WM_DESTROY arrives last, after both
  // hooks.
  ASSERT_GE(HookLog::events.size(), 3u);
  EXPECT_EQ(HookLog::events[1], "hook:destroy, still a window: 1");
  EXPECT_EQ(HookLog::events.back(), "b:WM_DESTROY");
  // Destroying the active window hands activation back to a.
  EXPECT_EQ(GetActiveWindow(), a);
}

TEST_F(HookTest, ANonZeroHookAnswerCancelsTheOperation) {
  HWND a = Top("a", WS_OVERLAPPED | WS_VISIBLE);
  HWND b = Top("b", WS_OVERLAPPED);
  HookLog::answer[HCBT_ACTIVATE] = 1;
  // With answer[HCBT_ACTIVATE] set, the hook's nonzero result refuses the activation and
  // SetActiveWindow reports failure.
  EXPECT_FALSE(SetActiveWindow(b));
  EXPECT_EQ(GetActiveWindow(), a);
  HookLog::answer[HCBT_DESTROYWND] = 1;
  EXPECT_FALSE(DestroyWindow(b));
  EXPECT_TRUE(IsWindow(b));
  HookLog::answer[HCBT_CREATEWND] = 1;
  HookLog::events.clear();
  EXPECT_FALSE(Top("c", WS_OVERLAPPED));
  EXPECT_EQ(HookLog::events, (Strings{"older:3", "hook:create c"})) << "a refused window sees no message";
  // Later DestroyWindow calls are no longer refused; the next SetUp zeroes answer in any case.
  HookLog::answer[HCBT_DESTROYWND] = 0;
}

TEST_F(HookTest, UnhookedProceduresLeaveTheChain) {
  EXPECT_TRUE(UnhookWindowsHookEx(HookLog::second));
  // A handle that was already removed is rejected the second time.
  EXPECT_FALSE(UnhookWindowsHookEx(HookLog::second));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HOOK_HANDLE);
  Top("x", WS_OVERLAPPED);
  // OlderHook has left the chain, so its entries are gone while CbtHook still runs.
  EXPECT_EQ(HookLog::events, (Strings{"hook:create x", "x:WM_NCCREATE"}));
  EXPECT_TRUE(UnhookWindowsHookEx(HookLog::hook));
  HookLog::events.clear();
  Top("y", WS_OVERLAPPED);
  EXPECT_EQ(HookLog::events, (Strings{"y:WM_NCCREATE"}));
  // Only WH_CBT is accepted, and only for the calling thread.
  EXPECT_FALSE(SetWindowsHookEx(2, CbtHook, nullptr, GetCurrentThreadId())) << "only the CBT hook exists";
  EXPECT_FALSE(SetWindowsHookEx(WH_CBT, CbtHook, nullptr, GetCurrentThreadId() + 1)) << "other threads";
}
}  // namespace

namespace {

// One procedure installed twice, passing on whichever handle it last got, as
// a procedure shared by several installations does: each entry still runs
// once per event and the chain ends.
struct Shared {
  static inline HHOOK lastInstalled;
  static inline int runs = 0;
};

// The counter makes a chain that loops back through itself stop after ten runs. The test expects
// exactly two runs, one per installation.
LRESULT SharedHook(int code, WPARAM wParam, LPARAM lParam) {
  if (++Shared::runs > 10)
    return 0;  // a chain that calls back into itself stops here instead of overflowing the stack
  return CallNextHookEx(Shared::lastInstalled, code, wParam, lParam);
}

TEST_F(WindowTest, AProcedureInstalledTwiceRunsOncePerEntryWhateverHandleItPasses) {
  // The check compares against this count, so hooks installed elsewhere do not affect it.
  const std::size_t before = system->HookCount();
  const HHOOK first = SetWindowsHookEx(WH_CBT, SharedHook, nullptr, GetCurrentThreadId());
  const HHOOK second = SetWindowsHookEx(WH_CBT, SharedHook, nullptr, GetCurrentThreadId());
  EXPECT_EQ(system->HookCount(), before + 2);
  // Both the newer and the older handle are tried as the one passed to CallNextHookEx. Either way,
  // the chain visits each installation once and then ends.
  for (HHOOK passed : {second, first}) {
    Shared::lastInstalled = passed;
    Shared::runs = 0;
    Top("x", WS_OVERLAPPED);
    EXPECT_EQ(Shared::runs, 2) << "creation, passing " << (passed == second ? "the newer" : "the older") << " handle";
  }
  EXPECT_TRUE(UnhookWindowsHookEx(first));
  EXPECT_TRUE(UnhookWindowsHookEx(second));
  EXPECT_EQ(system->HookCount(), before);
}

}  // namespace
