/*
 * Implements the real clock. Milliseconds count from the steady clock's reading at construction,
 * and deadlines are turned back into steady-clock time points to sleep until.
 */
#include "platform/window/Clock.h"

#include <chrono>
#include <thread>

namespace {
std::int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

SteadyClock::SteadyClock() : startNs_(SteadyNs()) {}

// Division truncates, so 1999999 ns reads as 1 ms.
std::uint64_t SteadyClock::NowMs() const { return static_cast<std::uint64_t>((SteadyNs() - startNs_) / 1000000); }

void SteadyClock::WaitUntil(std::uint64_t deadlineMs) {
  const auto deadline =
      std::chrono::steady_clock::time_point(std::chrono::nanoseconds(startNs_)) + std::chrono::milliseconds(deadlineMs);
  std::this_thread::sleep_until(deadline);
}
