// A preset file as plain lines: two header lines, one line per stored value of
// groups 1 to 11 (slots 0 to GroupSize[g] inclusive), the line count and the
// check value. Building reads the parameter store; parsing runs every check and
// returns the values without touching any store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "params/parameter_model.h"
#include "presets/preset_messages.h"

namespace presets {

struct PresetEntry {
  int address = 0;
  std::int32_t value = 0;
  friend bool operator==(const PresetEntry&, const PresetEntry&) = default;
};

// The header numbers: the processor's USB product number and its model code.
inline constexpr int PresetProductNumber = 26899;
inline constexpr int PresetModelCode = 4;

// The largest value a parameter line may hold: the upload sends 16 bits.
inline constexpr std::int32_t MaxPresetValue = 65535;

// The first and last group a file holds; the system group is never written.
inline constexpr int FirstPresetGroup = 1;
inline constexpr int LastPresetGroup = 11;

// The addresses a written file holds, in file order (625 of them).
std::vector<int> PresetAddresses();

// The plain lines of a file holding the store's groups 1 to 11.
std::vector<std::string> BuildPresetLines(const params::ParameterModel& model);

struct PresetParse {
  PresetMessage message = PresetMessage::None;
  std::string detail;        // English, for logs and the command-line tool
  bool headerPassed = false;  // the header named our product and model
  int line = -1;             // the line a ValueOutOfRange, NoParameters or RepeatedAddress refusal names
  std::vector<PresetEntry> entries;  // in file order; complete only when ok()
  bool ok() const { return message == PresetMessage::None; }
};

// Runs the header, line-count, field, address, value-range, repeat and
// check-value checks. A file must hold at least one parameter, each address at
// most once, each value within 0..65535 (what the upload carries).
PresetParse ParsePresetLines(const std::vector<std::string>& plainLines);

}  // namespace presets
