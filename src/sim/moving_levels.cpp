#include "sim/moving_levels.h"

namespace sim {

MovingLevels::Levels MovingLevels::next() {
  for (auto& level : last_) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    constexpr unsigned span = 256 - Lowest;
    auto fresh = static_cast<std::uint8_t>(Lowest + state_ % span);
    // A repeat would leave the channel still for one reply: step past it.
    if (fresh == level) fresh = static_cast<std::uint8_t>(fresh == 255 ? Lowest : fresh + 1);
    level = fresh;
  }
  return last_;
}

}  // namespace sim
