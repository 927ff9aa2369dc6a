#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "presets/preset_file.h"
#include "presets/preset_names.h"
#include "temp_folder.h"

namespace {

using namespace zpre;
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
  EXPECT_EQ(PresetFilePath("/p", c.name).has_value(), c.problem == NameProblem::None);
}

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
  EXPECT_EQ(PresetFilePath("/p", "a.b"), fs::path("/p/a.b.Nddt"));
  EXPECT_EQ(PresetNameOfFile("a.b.Nddt"), "a");
  EXPECT_EQ(PresetNameOfFile("abc.Nddt.bak"), "abc");
}

TEST(PresetNameTest, OverwriteIsAskedOncePerEqualListedName) {
  const std::vector<std::string> listed{"abc", "a", "abc", "ABC"};
  EXPECT_EQ(OverwriteQuestionCount(listed, "abc"), 2u);
  EXPECT_EQ(OverwriteQuestionCount(listed, "ab"), 0u);
}

// An in-memory folder listing.
struct ListingOnly final : PresetFileSystem {
  std::vector<std::string> names;
  std::optional<std::string> readFile(const fs::path&, std::size_t) const override { return std::nullopt; }
  bool writeFile(const fs::path&, std::string_view) override { return false; }
  std::vector<std::string> listFiles(const fs::path&) const override { return names; }
};

TEST(PresetListTest, ListsMatchingFilesByNameUpToTheFirstDot) {
  ListingOnly folder;
  folder.names = {"notes.txt", "abc.Nddt.bak", "b.Nddt", ".hidden.Nddt", "abc.Nddt", "a.b.Nddt", "x.nddt"};
  EXPECT_EQ(ListPresetNames(folder, "/p"), (std::vector<std::string>{"a", "abc", "abc", "b"}));
}

TEST(PresetListTest, ListIsCutAtTheTableSize) {
  ListingOnly folder;
  for (int i = 0; i < 1005; ++i) folder.names.push_back("p" + std::to_string(10000 + i) + ".Nddt");
  const auto names = ListPresetNames(folder, "/p");
  ASSERT_EQ(names.size(), MaxPresetNames);
  EXPECT_EQ(names.back(), "p11000");
}

TEST(PresetListTest, NameWithADotIsListedShortAndLoadsTheShortFile) {
  const ztest::TempFolder temp("zorvi-list");
  const fs::path& folder = temp.path();
  DiskFileSystem files;
  zp::ParameterModel model;
  model.setStore(3, 0, 42);
  ASSERT_TRUE(WritePresetFile(model, files, folder, "a.b").ok());
  ASSERT_TRUE(WritePresetFile(model, files, folder, "abc").ok());
  fs::copy_file(folder / "abc.Nddt", folder / "abc.Nddt.bak");
  fs::create_directory(folder / "dir.Nddt");  // folders are not presets

  EXPECT_TRUE(fs::exists(folder / "a.b.Nddt"));
  const auto names = ListPresetNames(files, folder);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "abc", "abc"}));
  zp::ParameterModel loaded;
  EXPECT_EQ(ReadPresetFile(loaded, files, folder, names[0]).message, PresetMessage::FileNotFound);
  EXPECT_TRUE(ReadPresetFile(loaded, files, folder, names[1]).ok());
  EXPECT_EQ(loaded.store(3, 0), 42);
}

}  // namespace
