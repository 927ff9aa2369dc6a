// The PC preset library's list state: the names in list order, the current
// row, the row the arrow keys move and the name "Load to Device" loads. Rows
// are counted from 1 as the list shows them; 0 means none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace presets {

class PresetLibrary {
 public:
  // A new list (already cut at MaxPresetNames). The current row stays where it
  // was (the first row after start-up), within the new list; the typed name and
  // the selected name become the name in that row, or empty.
  void Fill(std::vector<std::string> names);

  // A click on a row (or a move of the arrow keys): it becomes current, its
  // name the selected one, and the arrow keys continue from it. Out of range: ignored.
  bool Select(int row);

  // The arrow keys in the file-name edit: the row to select, if the keys moved
  // the cursor off the current row.
  std::optional<int> Step(bool down);

  const std::vector<std::string>& PresetNames() const { return names_; }
  int PresetNameCount() const { return static_cast<int>(names_.size()); }
  const std::string& SelectedPresetName() const { return selected_; }
  int PresetListCursor() const { return cursor_; }
  // The list's current row, 0 when the list is empty.
  int CurrentRow() const { return names_.empty() ? 0 : row_; }
  // The name in a row, empty outside the list.
  std::string NameAt(int row) const;
  // The first row holding the name, 0 when none does.
  int RowOf(std::string_view name) const;

 private:
  std::vector<std::string> names_;
  std::string selected_;
  int row_ = 1;
  int cursor_ = 0;
};

}  // namespace presets
