// A readable form of a preset for installers who keep their settings in
// version control: one line per parameter, "0x0301  3:1  250", in file order,
// optionally followed by "# label". The same text makes the file again.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "params/parameter_model.h"
#include "presets/preset_document.h"

namespace presets {

// The label of an address, or an empty text for none. The labels come from the
// screen's control tables; without a lookup no labels are printed.
using LabelLookup = std::function<std::string(int address)>;

std::string FormatPresetText(const std::vector<PresetEntry>& entries, const LabelLookup& label = {});

struct PresetTextResult {
  std::string error;  // empty when the text was good; names the line otherwise
  bool ok() const { return error.empty(); }
};

// Reads the text into the store's groups 1 to 11. Blank lines and lines
// starting with '#' are skipped; after the three columns a '#' starts a
// comment. Values lie within 0..65535. The text must name every address a
// preset file holds exactly once, so a line lost while editing cannot silently
// become a zero; a group:slot column that disagrees with the address is
// refused. Nothing is put into the store unless the whole text is good.
PresetTextResult StoreFromPresetText(std::string_view text, params::ParameterModel& model);

}  // namespace presets
