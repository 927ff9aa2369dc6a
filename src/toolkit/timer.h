// A message-queue timer: interval, enabled, OnTimer. Changing the interval or
// re-enabling restarts the period, as the toolkit timer it follows does.
#pragma once

#include <functional>

#include "toolkit/scheduler.h"

namespace zt {

class Timer {
 public:
  explicit Timer(Scheduler& scheduler, int intervalMs = 1000) : scheduler_(scheduler), interval_(intervalMs) {}
  ~Timer() { stop(); }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int interval() const { return interval_; }
  void setInterval(int ms);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  std::function<void()> OnTimer;

 private:
  void start();
  void stop();

  Scheduler& scheduler_;
  int interval_;
  bool enabled_ = false;
  Scheduler::TimerId id_ = 0;
};

}  // namespace zt
