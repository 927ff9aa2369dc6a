/*
 * Tests how preset names map to files and back. CheckPresetName reports one problem per name, and
 * PresetFilePath and PresetFileName add .Nddt to an accepted name. PresetNameOfFile reverses that
 * only for names that pass the same check. ListPresetNames filters a folder listing through this
 * rule, sorts it and caps it at MaxPresetNames, so each listed name loads its own file. An
 * in-memory PresetFileSystem supplies listings, while the last test writes real files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "presets/preset_file.h"
#include "presets/preset_names.h"
#include "temp_folder.h"

namespace {

using namespace presets;
namespace fs = std::filesystem;

struct NameCase {
  const char* label;
  std::string name;
  NameProblem problem;
};

class PresetNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PresetNameTest, Checks) {
  const auto& c = GetParam();
  EXPECT_EQ(CheckPresetName(c.name), c.problem);
  // PresetFilePath yields a path exactly for the names that have no problem.
  EXPECT_EQ(PresetFilePath("/p", c.name).has_value(), c.problem == NameProblem::None);
}

// The order of the rules shows where they overlap. "../x" is reported for its leading dot and
// "a/../../x" for its dot-dot, though both hold a slash. Length counts bytes, so
// MaxPresetNameBytes is the longest length accepted.
INSTANTIATE_TEST_SUITE_P(
    Names, PresetNameTest,
    ::testing::Values(NameCase{"Plain", "Stage 1", NameProblem::None},
                      NameCase{"InnerDot", "a.b", NameProblem::None},
                      NameCase{"Chinese", "卡拉OK", NameProblem::None},
                      NameCase{"Empty", "", NameProblem::Empty},
                      NameCase{"ClimbsOut", "../x", NameProblem::LeadingDot},
                      NameCase{"ClimbsOutInside", "a/../../x", NameProblem::DotDot},
                      NameCase{"DotDotInside", "a..b", NameProblem::DotDot},
                      NameCase{"Slash", "a/b", NameProblem::Separator},
                      NameCase{"Backslash", "a\\b", NameProblem::Separator},
                      NameCase{"LeadingDot", ".hidden", NameProblem::LeadingDot},
                      NameCase{"Newline", "a\nb", NameProblem::ControlCharacter},
                      NameCase{"Delete", "a\x7F", NameProblem::ControlCharacter},
                      NameCase{"Nul", std::string("a\0b", 3), NameProblem::ControlCharacter},
                      NameCase{"Longest", std::string(MaxPresetNameBytes, 'n'), NameProblem::None},
                      NameCase{"TooLong", std::string(MaxPresetNameBytes + 1, 'n'), NameProblem::TooLong}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PresetNameTest, PathIsTheFolderAndTheNameWithTheExtension) {
  // The whole name is kept, inner dot included, and .Nddt is added after it.
  EXPECT_EQ(PresetFilePath("/p", "a.b"), fs::path("/p/a.b.Nddt"));
}

// A file is listed under its whole name without ".Nddt", so the name listed
// is the file loaded; files the library could not load under a name are left out.
TEST(PresetNameTest, NameOfAFileIsItsWholeNameWithoutTheExtension) {
  // The extension match is case-sensitive and must end the name. Names that would fail
  // CheckPresetName, such as ".hidden" or "a..b", give no name.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"v1.2.Nddt", "v1.2"},
      {"a.b.Nddt", "a.b"},
      {"abc.Nddt", "abc"},
      {"x.Nddt.Nddt", "x.Nddt"},
      {"卡拉OK.Nddt", "卡拉OK"},
      {"abc.Nddt.bak", std::nullopt},
      {"abc.nddt", std::nullopt},
      {".Nddt", std::nullopt},
      {".hidden.Nddt", std::nullopt},
      {"a..b.Nddt", std::nullopt},
      {"notes.txt", std::nullopt},
  };
  for (const auto& [file, name] : cases) {
    EXPECT_EQ(PresetNameOfFile(file), name) << file;
    if (name) {
      // Round trip: the name found leads back to the exact file name.
      EXPECT_EQ(PresetFileName(*name), file) << "the name leads back to the same file";
    }
  }
}

TEST(PresetNameTest, OverwriteIsAskedOncePerEqualListedName) {
  const std::vector<std::string> listed{"abc", "a", "abc", "ABC"};
  // Counts exact, case-sensitive matches: "abc" appears twice, "ABC" is not counted and "ab"
  // matches nothing.
  EXPECT_EQ(OverwriteQuestionCount(listed, "abc"), 2u);
  EXPECT_EQ(OverwriteQuestionCount(listed, "ab"), 0u);
}

// An in-memory folder listing.
struct ListingOnly final : PresetFileSystem {
  std::vector<std::string> names;
  // Reading and writing always fail here, since only the listing matters to these tests.
  std::optional<std::string> readFile(const fs::path&, std::size_t) const override { return std::nullopt; }
  bool writeFile(const fs::path&, std::string_view) override { return false; }
  std::vector<std::string> listFiles(const fs::path&) const override { return names; }
};

TEST(PresetListTest, ListsPresetFilesByTheirWholeNames) {
  ListingOnly folder;
  folder.names = {"notes.txt", "abc.Nddt.bak", "b.Nddt", ".hidden.Nddt", "abc.Nddt", "a.b.Nddt", "x.nddt"};
  // Invalid files are dropped and the rest come back in ascending order, not in listing order.
  EXPECT_EQ(ListPresetNames(folder, "/p"), (std::vector<std::string>{"a.b", "abc", "b"}));
}

TEST(PresetListTest, ListIsCutAtTheTableSize) {
  ListingOnly folder;
  // Five-digit numbers make string order equal numeric order, so p10000 sorts first.
  for (int i = 0; i < 1005; ++i) folder.names.push_back("p" + std::to_string(10000 + i) + ".Nddt");
  const auto names = ListPresetNames(folder, "/p");
  ASSERT_EQ(names.size(), MaxPresetNames);
  // Keeping p10000 through p11000 means the first MaxPresetNames names in sorted order survive and
  // the rest are cut.
  EXPECT_EQ(names.back(), "p11000");
}

// "v1.2" used to be listed as "v1", and loading that row read v1.Nddt: the
// processor got another preset than the one chosen.
TEST(PresetListTest, NameWithADotIsListedWholeAndLoadsItsOwnFile) {
  const test_support::TempFolder temp("zorvi-list");
  const fs::path& folder = temp.path();
  DiskFileSystem files;
  params::ParameterModel v1, v12;
  v1.setStore(3, 0, 111);
  v12.setStore(3, 0, 222);
  ASSERT_TRUE(WritePresetFile(v1, files, folder, "v1").ok());
  ASSERT_TRUE(WritePresetFile(v12, files, folder, "v1.2").ok());
  // A backup copy and a directory ending in .Nddt must both stay out of the list.
  fs::copy_file(folder / "v1.Nddt", folder / "v1.Nddt.bak");
  fs::create_directory(folder / "dir.Nddt");  // folders are not presets

  EXPECT_TRUE(fs::exists(folder / "v1.2.Nddt"));
  const auto names = ListPresetNames(files, folder);
  ASSERT_EQ(names, (std::vector<std::string>{"v1", "v1.2"}));
  params::ParameterModel loaded;
  // Loading by the listed name v1.2 must read the file holding 222, not v1.Nddt.
  ASSERT_TRUE(ReadPresetFile(loaded, files, folder, names[1]).ok());
  EXPECT_EQ(loaded.store(3, 0), 222);
  ASSERT_TRUE(ReadPresetFile(loaded, files, folder, names[0]).ok());
  EXPECT_EQ(loaded.store(3, 0), 111);
}

}  // namespace
