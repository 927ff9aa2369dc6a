// A scheduler on a virtual clock. advance(ms) fires every due tick in time order
// (ties in the order the timers were started), exactly as a message loop that is
// never late would.
#pragma once

#include "toolkit/scheduler.h"
#include "toolkit/timer_table.h"

namespace toolkit {

class VirtualScheduler : public Scheduler {
 public:
  TimerId startTimer(int intervalMs, std::function<void()> tick) override;
  void stopTimer(TimerId id) override { timers_.stop(id); }
  std::int64_t nowMs() const override { return now_; }
  std::int64_t timeOfDayMs() const override { return timeOfDayBase_ + now_; }

  void advance(std::int64_t ms);
  void setTimeOfDay(std::int64_t ms) { timeOfDayBase_ = ms - now_; }
  std::size_t activeTimers() const { return timers_.size(); }
  // Every tick run so far: the wake-ups a real message loop would have had.
  std::uint64_t ticksRun() const { return ticksRun_; }

 private:
  TimerTable timers_;
  std::int64_t now_ = 0;
  std::uint64_t ticksRun_ = 0;
  std::int64_t timeOfDayBase_ = 12 * 3600 * 1000;
};

}  // namespace toolkit
