#include "platform/qt_scheduler.h"

#include <QTime>
#include <QTimer>

namespace platform {

QtScheduler::QtScheduler() { clock_.start(); }

QtScheduler::~QtScheduler() {
  for (auto& [id, timer] : timers_) delete timer;
}

toolkit::Scheduler::TimerId QtScheduler::startTimer(int intervalMs, std::function<void()> tick) {
  auto* timer = new QTimer;
  // Short periods (the 10 ms and 20 ms work) need the precise timer type.
  timer->setTimerType(intervalMs < 100 ? Qt::PreciseTimer : Qt::CoarseTimer);
  timer->setInterval(intervalMs);
  QObject::connect(timer, &QTimer::timeout, timer, [tick = std::move(tick)] { tick(); });
  const TimerId id = nextId_++;
  timers_[id] = timer;
  timer->start();
  return id;
}

void QtScheduler::stopTimer(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  it->second->stop();
  // The tick that stops its own timer is still running inside the timer's signal.
  it->second->deleteLater();
  timers_.erase(it);
}

std::int64_t QtScheduler::nowMs() const { return clock_.elapsed(); }

std::int64_t QtScheduler::timeOfDayMs() const { return QTime::currentTime().msecsSinceStartOfDay(); }

}  // namespace platform
