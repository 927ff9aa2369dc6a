/*
 * Drives at most one scheduler timer per Timer, and only through start and stop. The setters
 * update period_ and the enabled and sleeping flags, then drop the timer and, when it is enabled
 * and awake, register a fresh one. The next tick therefore comes a full period after the change.
 */
#include "toolkit/timer.h"

namespace toolkit {

void Timer::setInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  period_ = ms;
  if (enabled_ && !sleeping_) {
    stop();
    start();
  }
}

void Timer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  sleeping_ = false;
  period_ = interval_;
  if (enabled_) start(); else stop();
}

void Timer::stretch(int ms) {
  if (!enabled_ || ms == period_) return;
  period_ = ms;
  restart();
}

void Timer::relax() {
  if (period_ == interval_) return;
  period_ = interval_;
  restart();
}

void Timer::sleep() {
  if (!enabled_ || sleeping_) return;
  sleeping_ = true;
  stop();
}

void Timer::wake() {
  if (!enabled_ || !sleeping_) return;
  sleeping_ = false;
  start();
}

void Timer::restart() {
  if (!enabled_ || sleeping_) return;
  stop();
  start();
}

void Timer::start() {
  // A period of zero or less schedules nothing, and id_ stays zero.
  if (period_ <= 0) return;
  id_ = scheduler_.startTimer(period_, [this] {
    if (enabled_ && OnTimer) OnTimer();
  });
}

void Timer::stop() {
  if (id_ != 0) scheduler_.stopTimer(id_);
  id_ = 0;
}

}  // namespace toolkit
