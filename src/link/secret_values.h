// The values no log may show: the two parts of the system password (addresses
// 35 and 36) and the panel lock code (37). Memo2, the raw-data log and the
// simulator's output all ask here and print SecretMask in their place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace device_link {

inline constexpr std::string_view SecretMask = "****";

inline constexpr int FirstSecretAddress = 35, LastSecretAddress = 37;
constexpr bool IsSecretAddress(int address) {
  return address >= FirstSecretAddress && address <= LastSecretAddress;
}

// A PC frame (before the scramble step) that carries a secret after its
// address: a write to one of the secret addresses, or the password change.
// Everything from position 6 on is hidden, the checksum too, since it would
// give the value away.
bool CarriesSecret(std::span<const std::uint8_t> plain);

// Where the secrets of a processor reply begin (the frame as ParseFrame takes
// it: report ID or lead byte, then the sync byte): a block reply of group 0
// whose values reach the secret indices hides from the first secret value on,
// the checksum too. The frame's size when it carries none.
std::size_t SecretStartInReply(std::span<const std::uint8_t> reply);

}  // namespace device_link
