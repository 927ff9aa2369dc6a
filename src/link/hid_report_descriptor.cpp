#include "link/hid_report_descriptor.h"

#include <map>

namespace device_link {

std::size_t OutputReportLength(std::span<const std::uint8_t> d) {
  // Global items: Report Size (0x74), Report ID (0x84), Report Count (0x94);
  // Push (0xA4) and Pop (0xB4) save and restore them. Main item Output is 0x90.
  struct Globals {
    std::uint32_t size = 0, count = 0, id = 0;
  };
  Globals g;
  Globals stack[16];
  int depth = 0;
  std::map<std::uint32_t, std::uint64_t> bitsById;
  std::size_t i = 0;
  while (i < d.size()) {
    const std::uint8_t prefix = d[i];
    if (prefix == 0xFE) {  // long item: skip its data
      if (i + 1 >= d.size()) break;
      i += 3 + d[i + 1];
      continue;
    }
    const std::size_t length = (prefix & 3) == 3 ? 4 : (prefix & 3);
    if (i + 1 + length > d.size()) break;
    std::uint32_t value = 0;
    for (std::size_t b = 0; b < length; ++b) value |= static_cast<std::uint32_t>(d[i + 1 + b]) << (8 * b);
    switch (prefix & 0xFC) {
      case 0x74: g.size = value; break;
      case 0x94: g.count = value; break;
      case 0x84: g.id = value; break;
      case 0xA4: if (depth < 16) stack[depth++] = g; break;
      case 0xB4: if (depth > 0) g = stack[--depth]; break;
      case 0x90: bitsById[g.id] += static_cast<std::uint64_t>(g.size) * g.count; break;
      default: break;
    }
    i += 1 + length;
  }
  std::uint64_t largest = 0;
  for (const auto& [id, bits] : bitsById) largest = std::max(largest, (bits + 7) / 8);
  if (largest == 0) return 0;
  // The report ID byte is counted even where the descriptor declares no IDs.
  return static_cast<std::size_t>(largest + 1);
}

}  // namespace device_link
