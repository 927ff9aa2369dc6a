// Feeds arbitrary bytes to the reader of a backup folder's manifest.json, which
// restore reads from a folder anyone may have edited. The reader must never
// crash; what it accepts must survive being written out and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ctl/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto members = ctl::ParseFlatJson(text);
  if (!members) return 0;
  // Written back, numbers as numbers and strings as strings, the object reads the same.
  std::string again = "{";
  for (const auto& [key, value] : *members) {
    if (again.size() > 1) again += ",";
    again += ctl::JsonString(key) + ":" + (value.number ? value.text : ctl::JsonString(value.text));
  }
  again += "}";
  if (ctl::ParseFlatJson(again) != members) std::abort();
  return 0;
}
