// A message-queue timer: interval, enabled, OnTimer. Changing the interval or
// re-enabling restarts the period, as the toolkit timer it follows does.
#pragma once

#include <functional>

#include "toolkit/scheduler.h"

namespace toolkit {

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
  // Starts the period again from now when enabled; nothing when disabled.
  void restart();
  // A timer with nothing to do sleeps: it stays enabled but schedules no tick
  // until wake(), which starts a full period from now. Disabling ends the sleep.
  void sleep();
  void wake();
  bool sleeping() const { return sleeping_; }
  // A longer period for a while, from now, until relax() or the timer is
  // enabled again; both go back to the set interval.
  void stretch(int ms);
  void relax();
  bool stretched() const { return period_ != interval_; }

  std::function<void()> OnTimer;

 private:
  void start();
  void stop();

  Scheduler& scheduler_;
  int interval_;
  int period_ = interval_;  // the period in use: the interval, or a stretch of it
  bool enabled_ = false;
  bool sleeping_ = false;
  Scheduler::TimerId id_ = 0;
};

}  // namespace toolkit
