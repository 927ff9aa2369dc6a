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

// A flat object of string and integer members, as the manifest is written.
// Anything else (nesting, arrays, a broken text) gives nullopt.
std::optional<std::map<std::string, std::string>> ParseFlatJson(std::string_view text);

}  // namespace ctl
