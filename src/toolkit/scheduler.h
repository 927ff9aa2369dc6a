// Periodic work runs through a scheduler: Qt's event loop in the program, a
// virtual clock in tests so that a 2-second loss or a 101-second time-out runs
// in microseconds and in a fixed order.
#pragma once

#include <cstdint>
#include <functional>

namespace toolkit {

class Scheduler {
 public:
  using TimerId = int;
  virtual ~Scheduler() = default;
  // Calls tick every intervalMs until stopped; the first call comes one interval from now.
  virtual TimerId startTimer(int intervalMs, std::function<void()> tick) = 0;
  virtual void stopTimer(TimerId id) = 0;
  // Milliseconds on a monotonic clock.
  virtual std::int64_t nowMs() const = 0;
  // Milliseconds since local midnight (the link mask is seeded from it).
  virtual std::int64_t timeOfDayMs() const = 0;
};

}  // namespace toolkit
