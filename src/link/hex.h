// Hex text for bytes: reading hex literals ("01 55 08 A7") and formatting
// bytes for the logs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace device_link {

// The value of one hex digit (either case), -1 for any other character.
int HexDigitValue(char c);
// Reads pairs of hex digits, skipping blanks; a stray odd digit is ignored.
std::vector<std::uint8_t> HexBytes(std::string_view text);
// Each byte as two digits followed by one blank ("%.2x " repeated), lower case;
// from `hiddenFrom` on each byte reads "**" (a secret no log may show).
std::string HexLower(std::span<const std::uint8_t> bytes, std::size_t hiddenFrom = SIZE_MAX);
// Each byte as one blank followed by two upper-case digits, hidden the same way.
std::string HexUpperLeadingBlank(std::span<const std::uint8_t> bytes, std::size_t hiddenFrom = SIZE_MAX);

}  // namespace device_link
