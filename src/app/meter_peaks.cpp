#include "app/meter_peaks.h"

#include <algorithm>

namespace app {

MeterPeaks::MeterPeaks(toolkit::Scheduler& scheduler) : scheduler_(scheduler), timer_(scheduler, CheckMs) {
  timer_.OnTimer = [this] { tick(); };
}

void MeterPeaks::show(toolkit::LevelMeter& meter, int level) {
  const std::int64_t now = scheduler_.nowMs();
  lastReport_ = now;
  meter.setValue(level);
  const int shown = meter.value();  // clamped to the scale
  if (shown >= meter.maxValue()) meter.setClipped(true);
  auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.meter == &meter; });
  if (it != held_.end() && shown < meter.peak() && now - it->since < HoldMs) {  // the held peak stands
    if (!timer_.enabled()) timer_.setEnabled(true);
    return;
  }
  // A higher level, or a hold that has run out: the mark moves to the level and holds from now.
  meter.setPeak(shown);
  if (it != held_.end()) it->since = now;
  else if (shown > 0) held_.push_back({&meter, now});
}

bool MeterPeaks::anyMarkAboveLevel() const {
  return std::any_of(held_.begin(), held_.end(), [](const Held& h) { return h.meter->peak() > h.meter->value(); });
}

void MeterPeaks::tick() {
  const std::int64_t now = scheduler_.nowMs();
  // Reports let their peaks fall themselves; the timer steps in once they stop.
  if (now - lastReport_ < CheckMs) timer_.stretch(WatchMs);
  else timer_.relax();
  releaseExpired(now);
}

void MeterPeaks::releaseExpired(std::int64_t now) {
  std::erase_if(held_, [&](const Held& h) {
    if (now - h.since < HoldMs) return false;
    h.meter->setPeak(h.meter->value());
    return true;
  });
  // The timer runs only while a peak mark stands above its level: a steady
  // level (the processor's idle reading) or an idle screen costs nothing.
  if (!anyMarkAboveLevel()) timer_.setEnabled(false);
}

}  // namespace app
