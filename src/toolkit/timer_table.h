// The periodic timers behind a scheduler: each has an interval, the time it is
// next due and its tick. A scheduler asks for the earliest due timer up to some
// time, moves its clock there and runs the tick; the table has already moved
// the timer on by one interval, so the tick may stop or restart it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "toolkit/scheduler.h"

namespace toolkit {

class TimerTable {
 public:
  using TimerId = Scheduler::TimerId;

  struct Due {
    std::int64_t at;             // when the tick was due
    std::function<void()> tick;  // a copy: the tick may stop its own timer
  };

  // The first tick is due one interval after `now`.
  TimerId start(int intervalMs, std::int64_t now, std::function<void()> tick);
  void stop(TimerId id) { timers_.erase(id); }
  std::size_t size() const { return timers_.size(); }

  // The earliest timer due at or before `until` (ties go to the one started
  // first), moved on to its next due time; nothing when none is due.
  std::optional<Due> takeDue(std::int64_t until);
  // The earliest due time of all timers; nothing when there are none.
  std::optional<std::int64_t> nextDue() const;

 private:
  struct Entry {
    int interval;
    std::int64_t due;
    std::function<void()> tick;
  };
  std::map<TimerId, Entry> timers_;
  TimerId nextId_ = 1;
};

}  // namespace toolkit
