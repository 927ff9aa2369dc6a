#include "sim/poll_scheduler.h"

#include <chrono>
#include <ctime>

namespace zs {

zt::Scheduler::TimerId PollScheduler::startTimer(int intervalMs, std::function<void()> tick) {
  const TimerId id = nextId_++;
  timers_[id] = Entry{intervalMs, nowMs() + intervalMs, std::move(tick)};
  return id;
}

std::int64_t PollScheduler::nowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t PollScheduler::timeOfDayMs() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
}

void PollScheduler::runDue() {
  const std::int64_t now = nowMs();
  for (;;) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (it->second.due <= now && (next == timers_.end() || it->second.due < next->second.due)) next = it;
    if (next == timers_.end()) return;
    next->second.due += next->second.interval > 0 ? next->second.interval : 1;
    auto tick = next->second.tick;  // the tick may stop its own timer
    tick();
  }
}

int PollScheduler::msUntilNext() const {
  if (timers_.empty()) return -1;
  std::int64_t earliest = timers_.begin()->second.due;
  for (const auto& [id, e] : timers_) earliest = std::min(earliest, e.due);
  const std::int64_t wait = earliest - nowMs();
  return wait < 0 ? 0 : static_cast<int>(wait);
}

}  // namespace zs
