#include "toolkit/timer_table.h"

#include <algorithm>

namespace toolkit {

TimerTable::TimerId TimerTable::start(int intervalMs, std::int64_t now, std::function<void()> tick) {
  const TimerId id = nextId_++;
  timers_[id] = Entry{intervalMs, now + intervalMs, std::move(tick)};
  return id;
}

std::optional<TimerTable::Due> TimerTable::takeDue(std::int64_t until) {
  // Ids grow with every start, so the first of equal due times in map order is the older timer.
  auto next = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it)
    if (it->second.due <= until && (next == timers_.end() || it->second.due < next->second.due)) next = it;
  if (next == timers_.end()) return std::nullopt;
  Entry& e = next->second;
  Due due{e.due, e.tick};
  // A timer of no interval still moves on, so that one pass cannot fire it forever.
  e.due += std::max(e.interval, 1);
  return due;
}

std::optional<std::int64_t> TimerTable::nextDue() const {
  if (timers_.empty()) return std::nullopt;
  std::int64_t earliest = timers_.begin()->second.due;
  for (const auto& [id, e] : timers_) earliest = std::min(earliest, e.due);
  return earliest;
}

}  // namespace toolkit
