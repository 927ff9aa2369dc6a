// Reading a text (a settings file, a preset's text form) one line at a time.
#pragma once

#include <string_view>

namespace presets {

// Takes the first line off `text` and returns it without its '\n' (a '\r'
// before it stays for the caller, who may care).
inline std::string_view TakeLine(std::string_view& text) {
  const auto end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  return line;
}

}  // namespace presets
