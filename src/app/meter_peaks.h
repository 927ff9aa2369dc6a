// The level meters' peak and clip marks. Each level report moves a meter; its
// peak mark holds the highest level for HoldMs and then falls to the level of
// the moment, and a level at the top of the scale lights the clip mark, which
// stays until the person clicks the meter. Time comes from the scheduler, so
// tests hold and release peaks on virtual time.
//
// While reports come (12 a second Online) each one lets its own meter's
// expired peak fall, and the timer only watches, every WatchMs, for reports
// that stop; it checks every CheckMs once they have. So live meters add no
// wake-ups of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/scheduler.h"
#include "toolkit/timer.h"

namespace app {

class MeterPeaks {
 public:
  static constexpr int HoldMs = 1500;
  static constexpr int CheckMs = 100;  // how often held peaks are looked at without reports
  static constexpr int WatchMs = 500;  // how often the timer looks while reports come

  explicit MeterPeaks(toolkit::Scheduler& scheduler);

  // A level report for one meter.
  void show(toolkit::LevelMeter& meter, int level);

 private:
  struct Held {
    toolkit::LevelMeter* meter;
    std::int64_t since;  // when the peak was taken
  };
  void tick();
  void releaseExpired(std::int64_t now);
  bool anyMarkAboveLevel() const;

  toolkit::Scheduler& scheduler_;
  toolkit::Timer timer_;
  std::vector<Held> held_;
  std::int64_t lastReport_ = -CheckMs;
};

}  // namespace app
