// What differs between the values in force (the processor's or the open
// document's) and a preset file, and the list a person chooses from.
#pragma once

#include <optional>
#include <vector>

#include "app/document/parameter_texts.h"
#include "params/parameter_model.h"
#include "presets/preset_document.h"
#include "toolkit/dialogs.h"

namespace app {

struct Difference {
  int address = 0;  // a store address
  int ours = 0;     // the store's value
  int theirs = 0;   // the file's value
  friend bool operator==(const Difference&, const Difference&) = default;
};

// Every address of the file whose value the store does not hold, in file order.
std::vector<Difference> DifferencesFrom(const params::ParameterModel& model, const std::vector<presets::PresetEntry>& file);

// Every address whose values differ between two files, in the first file's
// order, then the addresses only the second holds; a value one file lacks is nullopt.
struct FileDifference {
  int address = 0;
  std::optional<int> first, second;
};
std::vector<FileDifference> DifferencesBetween(const std::vector<presets::PresetEntry>& first,
                                               const std::vector<presets::PresetEntry>& second);

// The compare list: page, name, both values in display units.
toolkit::RowChoice CompareChoice(const std::vector<Difference>& differences, const ParameterTexts& texts,
                                 const std::string& fileName, bool againstDocument, int language);

// Writes a value to a store address through WriteParameter, choosing the bank
// that leads there (the second banks of the Effect and Mic pages), so it is
// stored, shown and sent as an edit of that control would be.
void WriteStoreValue(params::ParameterModel& model, int storeAddress, int value);

}  // namespace app
