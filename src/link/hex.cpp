/*
 * Converts between bytes and hex text: HexBytes parses digits in pairs, and both formatters share
 * one helper differing only in digit case and where the blank goes.
 */
#include "link/hex.h"

namespace device_link {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

namespace {
// Each byte as two digits from `digits`, with one blank before or after it.
std::string Spaced(std::span<const std::uint8_t> bytes, const char* digits, bool blankFirst, std::size_t hiddenFrom) {
  std::string out;
  out.reserve(bytes.size() * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (blankFirst) out += ' ';
    // hiddenFrom defaults to SIZE_MAX, hiding nothing; e.g. {0x01, 0xAB} with hiddenFrom 1 gives
    // "01 ** " lower and " 01 **" upper.
    if (i >= hiddenFrom) {
      out += "**";
    } else {
      out += digits[bytes[i] >> 4];
      out += digits[bytes[i] & 0x0F];
    }
    if (!blankFirst) out += ' ';
  }
  return out;
}
}  // namespace

std::vector<std::uint8_t> HexBytes(std::string_view text) {
  std::vector<std::uint8_t> out;
  int high = -1;
  for (char c : text) {
    const int d = HexDigitValue(c);
    // Any non-digit is skipped, even between a byte's two digits: "0 1" reads 0x01, and "0x1F"
    // reads 0 and 1 as 0x01, dropping the stray F.
    if (d < 0) continue;
    if (high < 0) {
      high = d;
    } else {
      out.push_back(static_cast<std::uint8_t>(high * 16 + d));
      high = -1;
    }
  }
  return out;
}

std::string HexLower(std::span<const std::uint8_t> bytes, std::size_t hiddenFrom) {
  return Spaced(bytes, "0123456789abcdef", false, hiddenFrom);
}

std::string HexUpperLeadingBlank(std::span<const std::uint8_t> bytes, std::size_t hiddenFrom) {
  return Spaced(bytes, "0123456789ABCDEF", true, hiddenFrom);
}

}  // namespace device_link
