/*
 * Writes preset entries as one text line each and reads such text back into the parameter store.
 * StoreFromPresetText checks each line and collects the values in a map keyed by address; the
 * store is written only after every line and the set of expected addresses have been checked, so a
 * refused text leaves the store as it was.
 */
#include "presets/preset_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>

#include "presets/preset_codec.h"
#include "presets/text_lines.h"

namespace presets {

namespace {

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Needs "0x" or "0X" and at least one hex digit; from_chars must then use every character, so
// trailing junk as in "0x03g1" or a value too large for int is refused. Example: "0x0301" gives
// 769.
std::optional<int> ParseHexAddress(std::string_view text) {
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::pair<int, int>> ParseGroupSlot(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto group = ParseDecimal(text.substr(0, colon)), slot = ParseDecimal(text.substr(colon + 1));
  if (!group || !slot) return std::nullopt;
  return std::pair{*group, *slot};
}

std::string At(int line, std::string what) { return "line " + std::to_string(line) + ": " + std::move(what); }

}  // namespace

std::string FormatPresetText(const std::vector<PresetEntry>& entries, const LabelLookup& label) {
  std::string text = "# Zorvi5.1 preset: address  group:slot  value\n";
  for (const PresetEntry& e : entries) {
    char buffer[64];
    // %2d right-aligns the group in two columns and %-3d pads the slot to three, so the value
    // column lines up for slots under 1000.
    std::snprintf(buffer, sizeof buffer, "0x%04X  %2d:%-3d  %d", static_cast<unsigned>(e.address),
                  params::GroupOf(e.address), params::SlotOf(e.address), static_cast<int>(e.value));
    text += buffer;
    if (label) {
      std::string name = label(e.address);
      // A label stays on its line whatever the table holds.
      for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
      if (!name.empty()) text += "  # " + name;
    }
    text += '\n';
  }
  return text;
}

PresetTextResult StoreFromPresetText(std::string_view text, params::ParameterModel& model) {
  std::set<int> expected;
  for (const int address : PresetAddresses()) expected.insert(address);
  std::map<int, std::int32_t> values;
  int number = 0;
  while (!text.empty()) {
    ++number;
    std::string_view line = TakeLine(text);
    // Line numbers count every line, blank and comment lines too, so an error names the line an
    // editor shows.
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto words = Words(line.substr(0, line.find('\r')));
    if (words.empty()) continue;
    if (words.size() != 3) return {At(number, "expected address, group:slot and value")};
    const auto address = ParseHexAddress(words[0]);
    if (!address) return {At(number, "address is not a 0x hex number")};
    const auto groupSlot = ParseGroupSlot(words[1]);
    // Both columns must agree, so an address edited without its group:slot being changed is
    // refused rather than read one way or the other.
    if (!groupSlot || *groupSlot != std::pair{params::GroupOf(*address), params::SlotOf(*address)}) {
      return {At(number, "group:slot does not match the address")};
    }
    const auto value = ParseDecimal(words[2]);
    if (!value) return {At(number, "value is not a decimal integer")};
    if (*value < 0 || *value > MaxPresetValue) {
      return {At(number, "value " + std::to_string(*value) + " lies outside 0 to " + std::to_string(MaxPresetValue))};
    }
    if (!expected.contains(*address)) return {At(number, "a preset file holds no such address")};
    // emplace keeps the first value; a second line for the same address, even written "0x301"
    // against "0x0301", is refused.
    if (!values.emplace(*address, *value).second) return {At(number, "address given twice")};
  }
  if (values.empty()) return {At(std::max(number, 1), "the text ends without a single parameter line")};
  // Every stored address is in expected, so a smaller map means some are missing; the lowest
  // missing one is named, without a line number.
  if (values.size() != expected.size()) {
    for (const int address : expected) {
      if (!values.contains(address)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "address 0x%04X is missing", static_cast<unsigned>(address));
        return {buffer};
      }
    }
  }
  for (const auto& [address, value] : values) model.setStore(params::GroupOf(address), params::SlotOf(address), value);
  return {};
}

}  // namespace presets
