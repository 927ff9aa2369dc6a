/*
 * Turns the parameter store into the plain lines of a preset file and checks such lines back into
 * entries. Both directions share one layout: two header lines whose numbers are XORed with
 * HeaderMask, and one line per address of PresetAddresses with address and value XORed with that
 * line's index from 0. A count line holding its own index follows, then the check value of the
 * values' wrapping sum. Parsing stops at the first fault with a message, an English detail and,
 * for some faults, the line.
 */
#include "presets/preset_document.h"

#include <string_view>

#include "link/device_constants.h"
#include "presets/preset_codec.h"

namespace presets {

namespace {

// Pins the header numbers to the link layer's product id and model code, so a change on one side
// fails the build.
static_assert(device_link::ProcessorProductId == PresetProductNumber && device_link::ProcessorModelCode == PresetModelCode);

constexpr std::int32_t Mask = static_cast<std::int32_t>(HeaderMask);

// Lines are counted from 1, as a person counts them (the first header line is line 1);
// `index` is the line's place in the file from 0.
int LineNumber(int index) { return index + 1; }
std::string Line(int index, std::string what) {
  return "line " + std::to_string(LineNumber(index)) + ": " + std::move(what);
}

// Keeps headerPassed from the parse so far but empties its entries, so a refusal never hands out a
// partial list.
PresetParse Fail(PresetMessage message, std::string detail, PresetParse&& so_far = {}) {
  so_far.message = message;
  so_far.detail = std::move(detail);
  so_far.entries.clear();
  return std::move(so_far);
}

// A refusal the message box names the line of.
PresetParse FailAt(PresetMessage message, int index, std::string what, PresetParse&& so_far) {
  so_far.line = LineNumber(index);
  return Fail(message, Line(index, std::move(what)), std::move(so_far));
}

// The second field of a line as a decimal integer; names the fault otherwise.
std::optional<std::int32_t> SecondField(const std::string& line, int number, std::string& fault) {
  // number is the line's index from 0, named counted from 1 through Line; fault is set only when
  // nullopt comes back.
  const auto fields = SplitFields(line);
  if (fields.size() < 2) {
    fault = Line(number, "has no second field");
    return std::nullopt;
  }
  const auto value = ParseDecimal(fields[1]);
  if (!value) fault = Line(number, "second field is not a decimal integer");
  return value;
}

// Group 0 belongs to the processor's system settings (role, passwords, lock
// code): a file never carries it, so a line naming it is as foreign as one
// naming an address beyond the store.
bool InPresetGroups(int address) {
  return params::InStore(address) && params::GroupOf(address) >= FirstPresetGroup;
}

}  // namespace

std::vector<int> PresetAddresses() {
  std::vector<int> addresses;
  for (int g = FirstPresetGroup; g <= LastPresetGroup; ++g) {
    static_assert(params::GroupSize[LastPresetGroup] < params::StoreSlots);
    // Slots run 0 to GroupSize[g] inclusive, so each group gives GroupSize[g] + 1 addresses.
    for (int s = 0; s <= params::GroupSize[g]; ++s) addresses.push_back(params::Address(g, s));
  }
  return addresses;
}

std::vector<std::string> BuildPresetLines(const params::ParameterModel& model) {
  std::vector<std::string> lines;
  lines.push_back("Vesk " + std::to_string(PresetProductNumber ^ Mask));
  lines.push_back("Orbec " + std::to_string(PresetModelCode ^ Mask));
  std::int32_t sum = 0;
  // i starts at 1 and is raised before each data line, so the first data line gets 2, its index in
  // the file; the parser XORs with that same index.
  std::int32_t i = 1;
  for (const int address : PresetAddresses()) {
    ++i;
    const std::int32_t value = model.storeAt(address);
    lines.push_back(std::to_string(address ^ i) + " " + std::to_string(value ^ i));
    sum = WrappingAdd(sum, value);
  }
  // After 625 data lines (indices 2 to 626), i becomes 627, the count line's own index, which
  // equals the number of lines before it.
  ++i;
  lines.push_back("Intoal: " + std::to_string(i));
  lines.push_back("CCCCK: " + std::to_string(CheckValue(sum)));
  return lines;
}

PresetParse ParsePresetLines(const std::vector<std::string>& plainLines) {
  PresetParse result;
  std::string fault;
  if (plainLines.size() < 2) return Fail(PresetMessage::FileFormatError, "fewer than two lines");

  const auto product = SecondField(plainLines[0], 0, fault);
  if (!product) return Fail(PresetMessage::FileFormatError, fault);
  const auto model = SecondField(plainLines[1], 1, fault);
  if (!model) return Fail(PresetMessage::FileFormatError, fault);
  if ((*product ^ Mask) != PresetProductNumber || (*model ^ Mask) != PresetModelCode) {
    return Fail(PresetMessage::FileFormatError, "header names another product or model, or another file key");
  }
  result.headerPassed = true;

  // Lines 0 and 1 are the header; the count and the check value follow the data.
  if (plainLines.size() < 4) return Fail(PresetMessage::DataCorrupted, "no line count or check value", std::move(result));
  const int last = static_cast<int>(plainLines.size()) - 1;
  const auto count = SecondField(plainLines[last - 1], last - 1, fault);
  if (!count) return Fail(PresetMessage::FileFormatError, fault, std::move(result));
  // With the count line at index last - 1, exactly last - 1 lines precede it; a missing or extra
  // data line shifts last and fails here.
  if (*count != last - 1) {
    return Fail(PresetMessage::DataCorrupted,
                Line(last - 1, "says " + std::to_string(*count) + " lines precede it, but " +
                                   std::to_string(last - 1) + " do"),
                std::move(result));
  }

  std::int32_t sum = 0;
  // One flag per group and slot, indexed group * StoreSlots + slot, to catch an address given
  // twice.
  std::vector<bool> seen(static_cast<std::size_t>(params::GroupCount * params::StoreSlots), false);
  // Data lines are indices 2 to last - 2. With only the header, the count and the check value
  // present, the loop runs zero times and NoParameters follows.
  for (int c = 2; c <= last - 2; ++c) {
    const auto fields = SplitFields(plainLines[c]);
    if (fields.size() < 2) return Fail(PresetMessage::FileFormatError, Line(c, "has fewer than two fields"), std::move(result));
    const auto address = ParseDecimal(fields[0]), value = ParseDecimal(fields[1]);
    if (!address || !value) {
      return Fail(PresetMessage::FileFormatError, Line(c, "field is not a decimal integer"), std::move(result));
    }
    // Undoes the writer's XOR with the line index: a value written on line index 5 as v ^ 5 comes
    // back as v.
    const PresetEntry entry{*address ^ c, *value ^ c};
    if (!InPresetGroups(entry.address)) {
      return Fail(PresetMessage::FileFormatError,
                  Line(c, "address " + std::to_string(entry.address) + " lies outside groups 1 to 11 of the store"),
                  std::move(result));
    }
    if (entry.value < 0 || entry.value > MaxPresetValue) {
      return FailAt(PresetMessage::ValueOutOfRange, c,
                    "value " + std::to_string(entry.value) + " lies outside 0 to " + std::to_string(MaxPresetValue),
                    std::move(result));
    }
    const auto index = static_cast<std::size_t>(params::GroupOf(entry.address) * params::StoreSlots + params::SlotOf(entry.address));
    if (seen[index]) {
      return FailAt(PresetMessage::RepeatedAddress, c,
                    "address " + std::to_string(entry.address) + " is given a second time", std::move(result));
    }
    seen[index] = true;
    result.entries.push_back(entry);
    sum = WrappingAdd(sum, entry.value);
  }
  if (result.entries.empty()) {
    return FailAt(PresetMessage::NoParameters, last - 1, "the line count follows the header: the file holds no parameters",
                  std::move(result));
  }

  const auto check = SecondField(plainLines[last], last, fault);
  if (!check) return Fail(PresetMessage::FileFormatError, fault, std::move(result));
  // The check value is recomputed from the parsed values' sum, so a changed value without a
  // matching check value fails here.
  if (*check != CheckValue(sum)) {
    return Fail(PresetMessage::DataCorrupted,
                "check value " + std::to_string(*check) + " does not match the data (expected " +
                    std::to_string(CheckValue(sum)) + ")",
                std::move(result));
  }
  return result;
}

}  // namespace presets
