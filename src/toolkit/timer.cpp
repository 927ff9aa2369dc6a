#include "toolkit/timer.h"

namespace zt {

void Timer::setInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  if (enabled_) {
    stop();
    start();
  }
}

void Timer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) start(); else stop();
}

void Timer::start() {
  if (interval_ <= 0) return;
  id_ = scheduler_.startTimer(interval_, [this] {
    if (enabled_ && OnTimer) OnTimer();
  });
}

void Timer::stop() {
  if (id_ != 0) scheduler_.stopTimer(id_);
  id_ = 0;
}

}  // namespace zt
