/*
 * Holds the stateless steps of the preset text format: the per-line XOR and hex-pair codec, the
 * wrapping 32-bit sum and its check value, and cutting bytes into lines and fields whose numbers
 * must be plain decimals.
 */
#include "presets/preset_codec.h"

#include <charconv>

#include "link/device_constants.h"
#include "link/hex.h"

namespace presets {

namespace {
constexpr char HexDigits[] = "0123456789ABCDEF";
}  // namespace

std::string EncodeLine(std::string_view plain) {
  std::string out;
  out.reserve(plain.size() * 2);
  for (std::size_t p = 0; p < plain.size(); ++p) {
    const auto code = static_cast<std::uint8_t>(plain[p]) ^ LineKey[p % LineKey.size()];
    // A code of 0xA7 becomes 'A' from the high nibble and '7' from the low one.
    out.push_back(HexDigits[code >> 4]);
    out.push_back(HexDigits[code & 0x0F]);
  }
  return out;
}

std::optional<std::string> DecodeLine(std::string_view encoded, std::size_t* badPair) {
  std::string plain;
  plain.reserve(encoded.size() / 2);
  // p + 1 < size stops before a lone last character; an empty line decodes to an empty string.
  for (std::size_t p = 0; p + 1 < encoded.size(); p += 2) {
    const int high = device_link::HexDigitValue(encoded[p]), low = device_link::HexDigitValue(encoded[p + 1]);
    if (high < 0 || low < 0) {
      // The reported number is the pair's index from 0, the same index that selects the key byte.
      if (badPair) *badPair = p / 2;
      return std::nullopt;
    }
    const std::size_t index = p / 2;
    plain.push_back(static_cast<char>((high << 4 | low) ^ LineKey[index % LineKey.size()]));
  }
  return plain;
}

std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  // Adding as unsigned avoids signed overflow, and the conversion back is modular, so INT32_MAX +
  // 1 gives INT32_MIN.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t CheckValue(std::int32_t sum) {
  const std::int32_t flipped = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) ^ 0xFFFFu);
  // For a sum of 10: 10 xor 0xFFFF is 65525, plus 1 is 65526, mod 256 is 246, and 10 + 246 = 256.
  return WrappingAdd(flipped, 1) % 256;
}

std::vector<std::string_view> SplitFileLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

std::string JoinFileLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t blank = line.find(' ', start);
    if (blank == std::string_view::npos) {
      // The last field runs to the line's end, so a line without blanks, even an empty one, gives
      // one field.
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, blank - start));
    start = blank + 1;
  }
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  std::int32_t value = 0;
  // from_chars accepts exactly an optional '-' and digits; demand it use them all.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace presets
