/*
 * Finds where secret values sit in frames so logs can mask them: CarriesSecret checks an outgoing
 * write, and SecretStartInReply finds the first secret byte of a group-0 block reply.
 */
#include "link/secret_values.h"

#include <algorithm>

#include "link/frames.h"

namespace device_link {

bool CarriesSecret(std::span<const std::uint8_t> plain) {
  if (plain.size() < 8 || plain[0] != LeadByte || plain[3] != WriteCommand) return false;
  // The address is the big-endian pair at positions 4 and 5.
  const int address = plain[4] * 256 + plain[5];
  return address == PasswordAddress || IsSecretAddress(address);
}

std::size_t SecretStartInReply(std::span<const std::uint8_t> q) {
  constexpr std::size_t FirstValue = 8;
  if (q.size() <= FirstValue || q[1] != HeaderByte || q[5] != ReplyBlock || q[6] != 0) return q.size();
  const int first = q[7];
  if (first > LastSecretAddress) return q.size();
  // Each value takes two bytes: a block starting at index 30 hides from 8 + 2 × 5 = 18, and one
  // starting at 36 hides from its first value at 8.
  const std::size_t start = FirstValue + 2 * static_cast<std::size_t>(std::max(0, FirstSecretAddress - first));
  return std::min(start, q.size());
}

}  // namespace device_link
