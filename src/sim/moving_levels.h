// Level bytes that move as music moves the meters: each call gives nine new
// bytes, every one different from the one before it on its channel. The
// sequence is fixed (a seeded xorshift), so runs that measure with it repeat.
#pragma once

#include <array>
#include <cstdint>

#include "link/frames.h"

namespace sim {

class MovingLevels {
 public:
  using Levels = std::array<std::uint8_t, device_link::LevelCount>;
  // Bytes stay in Lowest..255: below it the meters show silence.
  static constexpr std::uint8_t Lowest = 8;

  Levels next();

 private:
  std::uint32_t state_ = 0x2545F491u;
  Levels last_{};
};

}  // namespace sim
