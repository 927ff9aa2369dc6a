// The nine level meters follow the last ten acknowledges: each level byte
// becomes a dB-like level 5..48 (or a negative value for silence), kept in a
// ten-slot ring per meter; every second acknowledge shows the averages.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "link/frames.h"

namespace device_link {

class MeterHistory {
 public:
  static constexpr int Depth = 10;

  // The level of one signal byte: 20 log10(b / 255) + 48, rounded, with
  // 0..5 raised to 5 and anything above capped at 48.
  static int Level(std::uint8_t b);

  // Advances the ring and stores the nine levels; on an even ring index calls
  // show(meter, average) for every meter.
  void Update(std::span<const std::uint8_t, LevelCount> levels, const std::function<void(int, int)>& show);

  int ringIndex() const { return ring_; }

 private:
  std::array<std::array<int, Depth>, LevelCount> history_{};
  int ring_ = 0;
};

}  // namespace device_link
