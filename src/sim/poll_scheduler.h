// A scheduler on the real clock for a plain poll() loop: the loop asks how long
// it may sleep and runs what fell due. Used by the pseudo-terminal simulator.
#pragma once

#include "toolkit/scheduler.h"
#include "toolkit/timer_table.h"

namespace sim {

class PollScheduler : public toolkit::Scheduler {
 public:
  TimerId startTimer(int intervalMs, std::function<void()> tick) override;
  void stopTimer(TimerId id) override { timers_.stop(id); }
  std::int64_t nowMs() const override;
  std::int64_t timeOfDayMs() const override;

  // Runs every tick that is due now, in time order.
  void runDue();
  // Milliseconds until the next tick (-1: nothing scheduled), for poll().
  int msUntilNext() const;

 private:
  toolkit::TimerTable timers_;
};

}  // namespace sim
