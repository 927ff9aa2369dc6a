// The pure line codec of preset files: every plain line is XORed character by
// character with LineKey and written as upper-case hex pairs; the check value
// makes the sum of all stored values a multiple of 256.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace presets {

// Two upper-case hex digits per plain character; the key restarts on every line.
std::string EncodeLine(std::string_view plain);

// Reads the line two characters at a time (an odd last character is ignored).
// nullopt when a pair is not hexadecimal; badPair, if given, receives its number.
std::optional<std::string> DecodeLine(std::string_view encoded, std::size_t* badPair = nullptr);

// K = ((S xor 0xFFFF) + 1) mod 256 in signed 32-bit arithmetic, the remainder
// keeping the sign of the dividend. Wraps instead of overflowing.
std::int32_t CheckValue(std::int32_t sum);

// Adds in wrapping signed 32-bit arithmetic, as the file's sum is defined.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b);

// Splits file bytes into lines ended by CR LF, LF or a lone CR. A final line
// without an ending still counts; an ending at the very end adds no empty line.
std::vector<std::string_view> SplitFileLines(std::string_view bytes);

// Joins lines, each followed by CR LF (the last one too).
std::string JoinFileLines(const std::vector<std::string>& lines);

// Splits a plain line at each blank; consecutive blanks give empty fields.
std::vector<std::string_view> SplitFields(std::string_view line);

// A decimal integer: an optional minus sign and at least one digit, nothing
// else, within the signed 32-bit range.
std::optional<std::int32_t> ParseDecimal(std::string_view text);

}  // namespace presets
