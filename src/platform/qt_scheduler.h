// Runs toolkit timers on Qt's event loop: each tick arrives through the message
// queue, never in parallel with a handler.
#pragma once

#include <QElapsedTimer>
#include <map>
#include <memory>

#include "toolkit/scheduler.h"

class QTimer;

namespace platform {

class QtScheduler : public toolkit::Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;
  TimerId startTimer(int intervalMs, std::function<void()> tick) override;
  void stopTimer(TimerId id) override;
  std::int64_t nowMs() const override;
  std::int64_t timeOfDayMs() const override;

 private:
  std::map<TimerId, QTimer*> timers_;
  TimerId nextId_ = 1;
  QElapsedTimer clock_;
};

}  // namespace platform
