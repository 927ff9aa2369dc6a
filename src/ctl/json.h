// The few JSON pieces the tool writes and reads: escaped strings, and the
// flat manifest of a backup folder read back without trusting it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ctl {

// "text" with quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view text);

// One member's value: a string's text, or a whole number's digits.
struct FlatJsonValue {
  std::string text;
  bool number = false;
  friend bool operator==(const FlatJsonValue&, const FlatJsonValue&) = default;
};
using FlatJsonObject = std::map<std::string, FlatJsonValue>;

// A flat object of string and whole-number members, as the manifest is written.
// Anything else (nesting, arrays, fractions, a number with leading zeros, a key
// given twice, a broken text) gives nullopt.
std::optional<FlatJsonObject> ParseFlatJson(std::string_view text);

}  // namespace ctl
