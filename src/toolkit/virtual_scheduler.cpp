#include "toolkit/virtual_scheduler.h"

namespace toolkit {

Scheduler::TimerId VirtualScheduler::startTimer(int intervalMs, std::function<void()> tick) {
  return timers_.start(intervalMs, now_, std::move(tick));
}

void VirtualScheduler::advance(std::int64_t ms) {
  const std::int64_t end = now_ + ms;
  while (auto due = timers_.takeDue(end)) {
    now_ = due->at;  // the tick sees the clock at its own due time
    ++ticksRun_;
    due->tick();
  }
  now_ = end;
}

}  // namespace toolkit
