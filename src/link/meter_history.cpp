/*
 * Turns level bytes into meter levels and averages each meter over a ten-slot ring.
 */
#include "link/meter_history.h"

#include <cmath>

namespace device_link {

int MeterHistory::Level(std::uint8_t b) {
  double x = b / 255.0;
  // A zero byte gives about 20·log10(0.0003)+48 = -22, which stays negative. Byte 1 gives 0,
  // raised to 5.
  if (x <= 0) x = 0.0003;
  int level = static_cast<int>(std::nearbyint(20 * std::log10(x) + 48));
  if (level >= 0 && level <= 5) level = 5;
  if (level >= 48) level = 48;
  return level;
}

void MeterHistory::Update(std::span<const std::uint8_t, LevelCount> levels,
                          const std::function<void(int, int)>& show) {
  ring_ = ring_ + 1 >= Depth ? 0 : ring_ + 1;
  for (std::size_t j = 0; j < LevelCount; ++j) history_[j][ring_] = Level(levels[j]);
  // Only every second call shows averages, with truncating division.
  if (ring_ % 2 != 0) return;
  for (std::size_t j = 0; j < LevelCount; ++j) {
    int sum = 0;
    for (int v : history_[j]) sum += v;
    show(static_cast<int>(j), sum / Depth);
  }
}

}  // namespace device_link
