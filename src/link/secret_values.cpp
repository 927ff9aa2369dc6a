#include "link/secret_values.h"

#include "link/frames.h"

namespace zl {

bool CarriesSecret(std::span<const std::uint8_t> plain) {
  if (plain.size() < 8 || plain[0] != LeadByte || plain[3] != WriteCommand) return false;
  const int address = plain[4] * 256 + plain[5];
  return address == PasswordAddress || IsSecretAddress(address);
}

}  // namespace zl
