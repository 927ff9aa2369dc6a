/*
 * Keeps the preset list with three positions: row_ (current row, kept within the list by Fill),
 * selected_ (its name) and cursor_ (where the arrow keys stand); Select sets all three, Step only
 * moves cursor_.
 */
#include "presets/preset_library.h"

#include <algorithm>

namespace presets {

std::string PresetLibrary::NameAt(int row) const {
  if (row < 1 || row > PresetNameCount()) return {};
  return names_[static_cast<std::size_t>(row - 1)];
}

int PresetLibrary::RowOf(std::string_view name) const {
  const auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? 0 : static_cast<int>(it - names_.begin()) + 1;
}

void PresetLibrary::Fill(std::vector<std::string> names) {
  names_ = std::move(names);
  // Example: row 5 and a new list of 3 names gives row 3; an empty list gives row 1 and an empty
  // selected name.
  row_ = std::clamp(row_, 1, std::max(1, PresetNameCount()));
  selected_ = NameAt(row_);
}

bool PresetLibrary::Select(int row) {
  if (row < 1 || row > PresetNameCount()) return false;
  row_ = row;
  selected_ = NameAt(row);
  cursor_ = row;
  return true;
}

std::optional<int> PresetLibrary::Step(bool down) {
  if (down) {
    ++cursor_;
  } else if (cursor_ != 0) {
    --cursor_;
  }
  if (cursor_ > PresetNameCount()) cursor_ = PresetNameCount();
  if (cursor_ != 0 && cursor_ != CurrentRow()) return cursor_;
  return std::nullopt;
}

}  // namespace presets
