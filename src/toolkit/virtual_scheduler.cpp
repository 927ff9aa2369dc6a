#include "toolkit/virtual_scheduler.h"

namespace zt {

Scheduler::TimerId VirtualScheduler::startTimer(int intervalMs, std::function<void()> tick) {
  TimerId id = nextId_++;
  timers_[id] = Entry{intervalMs, now_ + intervalMs, std::move(tick)};
  return id;
}

void VirtualScheduler::stopTimer(TimerId id) { timers_.erase(id); }

void VirtualScheduler::advance(std::int64_t ms) {
  const std::int64_t end = now_ + ms;
  for (;;) {
    // The earliest due timer; ties go to the one started first (lowest id).
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (it->second.due <= end && (next == timers_.end() || it->second.due < next->second.due)) next = it;
    if (next == timers_.end()) break;
    now_ = next->second.due;
    next->second.due += next->second.interval;
    TimerId id = next->first;
    auto tick = next->second.tick;  // the tick may stop or restart its own timer
    tick();
    (void)id;
  }
  now_ = end;
}

}  // namespace zt
