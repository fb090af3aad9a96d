#pragma once

#include <cstdint>

// Time as the platform sees it, in milliseconds from an arbitrary start. The
// window system reads time only through this interface: a virtual clock in
// tests and scripted runs, the monotonic clock in real runs.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t NowMs() const = 0;
  // Returns once the clock has reached `deadlineMs`; a virtual clock simply
  // moves there, the real one sleeps.
  virtual void WaitUntil(std::uint64_t deadlineMs) = 0;
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(std::uint64_t startMs = 0) : now_(startMs) {}
  std::uint64_t NowMs() const override { return now_; }
  void WaitUntil(std::uint64_t deadlineMs) override {
    if (deadlineMs > now_)
      now_ = deadlineMs;
  }
  void Advance(std::uint64_t ms) { now_ += ms; }

 private:
  std::uint64_t now_;
};

class SteadyClock final : public Clock {
 public:
  SteadyClock();
  std::uint64_t NowMs() const override;
  void WaitUntil(std::uint64_t deadlineMs) override;

 private:
  std::int64_t startNs_;
};
