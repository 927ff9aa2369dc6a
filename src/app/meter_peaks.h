// The level meters' peak and clip marks. Each level report moves a meter; its
// peak mark holds the highest level for HoldMs and then falls to the level of
// the moment, and a level at the top of the scale lights the clip mark, which
// stays until the person clicks the meter. Time comes from the scheduler, so
// tests hold and release peaks on virtual time.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/scheduler.h"
#include "toolkit/timer.h"

namespace za {

class MeterPeaks {
 public:
  static constexpr int HoldMs = 1500;
  static constexpr int CheckMs = 100;  // how often held peaks are looked at

  explicit MeterPeaks(zt::Scheduler& scheduler);

  // A level report for one meter.
  void show(zt::LevelMeter& meter, int level);

 private:
  struct Held {
    zt::LevelMeter* meter;
    std::int64_t since;  // when the peak was taken
  };
  void releaseExpired();
  bool anyMarkAboveLevel() const;

  zt::Scheduler& scheduler_;
  zt::Timer timer_;
  std::vector<Held> held_;
};

}  // namespace za
