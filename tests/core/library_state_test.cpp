// The list state of the PC preset library: the current row across fills and
// the arrow-key cursor.
#include <gtest/gtest.h>

#include "presets/preset_library.h"

namespace {

using presets::PresetLibrary;

// An empty fill leaves row 0 and no name. A non-empty fill makes row 1, counted from one, current.
// After Select(3), a refill keeps row 3 and names what is there now. With a one-entry list the
// name is "x", and Select refuses both 2 and 0.
TEST(LibraryState, FillKeepsTheCurrentRowWithinTheNewList) {
  PresetLibrary library;
  library.Fill({});
  EXPECT_EQ(library.CurrentRow(), 0);
  EXPECT_EQ(library.SelectedPresetName(), "");
  library.Fill({"a", "b", "c"});
  EXPECT_EQ(library.CurrentRow(), 1);
  EXPECT_EQ(library.SelectedPresetName(), "a");
  ASSERT_TRUE(library.Select(3));
  library.Fill({"a", "b", "c", "d"});
  EXPECT_EQ(library.SelectedPresetName(), "c") << "a refill names whatever is in the current row";
  library.Fill({"x"});
  EXPECT_EQ(library.SelectedPresetName(), "x");
  EXPECT_FALSE(library.Select(2));
  EXPECT_FALSE(library.Select(0));
}

TEST(LibraryState, ArrowKeysMoveFromTheSecondPressAndStopAtTheEnds) {
  PresetLibrary library;
  library.Fill({"a", "b", "c"});
  struct Step { bool down; std::optional<int> row; int cursor; };
  // Traced: the cursor starts at 0, so the first down only reaches 1 with no new row. Down goes on
  // to 3 and stops there. Up from 3 goes to 2 and then 1. From 1 it moves the cursor to 0 with no
  // row, and stays at 0.
  const Step steps[] = {{true, std::nullopt, 1}, {true, 2, 2}, {true, 3, 3}, {true, std::nullopt, 3},
                        {false, 2, 2},          {false, 1, 1}, {false, std::nullopt, 0}, {false, std::nullopt, 0}};
  int n = 0;
  for (const Step& s : steps) {
    const auto row = library.Step(s.down);
    EXPECT_EQ(row, s.row) << "step " << n;
    if (row) library.Select(*row);
    EXPECT_EQ(library.PresetListCursor(), s.cursor) << "step " << n;
    ++n;
  }
}

// With no rows a down press returns no row and the cursor stays at 0.
TEST(LibraryState, ArrowKeysOnAnEmptyListSelectNothing) {
  PresetLibrary library;
  library.Fill({});
  EXPECT_EQ(library.Step(true), std::nullopt);
  EXPECT_EQ(library.PresetListCursor(), 0);
}

}  // namespace
