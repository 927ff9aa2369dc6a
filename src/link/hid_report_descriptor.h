// Reads the output report length from a HID report descriptor, the way the
// operating system sizes output reports: the largest output report in bytes,
// plus one for the report ID byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace device_link {

// 0 when the descriptor declares no output report (or cannot be read).
std::size_t OutputReportLength(std::span<const std::uint8_t> descriptor);

}  // namespace device_link
