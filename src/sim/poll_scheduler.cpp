/*
 * Timers sit in a TimerTable on the steady clock. startTimer records each tick against nowMs,
 * runDue runs every tick due at one clock reading, and msUntilNext turns the earliest due time
 * into a poll() time-out.
 */
#include "sim/poll_scheduler.h"

#include <chrono>
#include <ctime>

namespace sim {

toolkit::Scheduler::TimerId PollScheduler::startTimer(int intervalMs, std::function<void()> tick) {
  return timers_.start(intervalMs, nowMs(), std::move(tick));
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
  // Milliseconds since local midnight, e.g. 01:02:03.456 gives ((60 + 2) * 60 + 3) * 1000 + 456 =
  // 3723456.
  return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
}

void PollScheduler::runDue() {
  const std::int64_t now = nowMs();
  while (auto due = timers_.takeDue(now)) due->tick();
}

int PollScheduler::msUntilNext() const {
  const auto earliest = timers_.nextDue();
  if (!earliest) return -1;
  const std::int64_t wait = *earliest - nowMs();
  // An overdue tick gives 0, since a negative time-out would make poll() wait without end.
  return wait < 0 ? 0 : static_cast<int>(wait);
}

}  // namespace sim
