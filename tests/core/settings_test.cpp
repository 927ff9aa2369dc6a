/*
 * Checks how the settings code reads a Factory page code from INI-style text, where the settings
 * file is placed, and that a saved file reads back. ParseSettings gets table-driven texts through
 * SettingsParseTest, and each case gives the code that must result and the line, if any, that
 * FactoryCodeProblem must name. LoadSettings and SaveSettings run against a temporary folder.
 * DefaultSettingsPath receives an injected environment lookup, so no real variables are consulted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "presets/settings.h"
#include "temp_folder.h"

namespace {

using namespace presets;
namespace fs = std::filesystem;

// One input text with its expected outcome; name becomes the test's suffix through the name
// generator passed to INSTANTIATE_TEST_SUITE_P.
struct ParseCase {
  const char* name;
  std::string text;
  std::string code;  // empty: no Factory code opens the page
  int badLine = 0;   // the line the problem names; 0 for none
};

class SettingsParseTest : public ::testing::TestWithParam<ParseCase> {};

// A FactoryCode line that PanelPassEdit cannot hold (more than six characters)
// or that is not digits used to fall back to the built-in code, or to lock the
// Factory page out for good. Now the page stays closed and the line is named,
// never the value.
TEST_P(SettingsParseTest, ReadsTheFactoryCode) {
  const auto& c = GetParam();
  const Settings settings = ParseSettings(c.text);
  // An empty expected code means the page stays closed, so a refused line must leave FactoryCode
  // empty rather than keep the default or an earlier good value.
  EXPECT_EQ(settings.FactoryCode, c.code);
  if (c.badLine == 0) {
    EXPECT_EQ(settings.FactoryCodeProblem, "");
  } else {
    EXPECT_EQ(settings.FactoryCodeProblem.rfind("line " + std::to_string(c.badLine) + ": FactoryCode must be 1 to 6 digits", 0), 0u)
        << settings.FactoryCodeProblem;
  }
}

// Together the cases show that the key is case-sensitive, blanks around key and value and a
// trailing CR are trimmed, and sections and lines opening with # or ; are skipped. The last
// FactoryCode line decides: a good line after a bad one clears the problem, and a bad one after a
// good one empties the code.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsParseTest,
    ::testing::Values(ParseCase{"EmptyFile", "", "315097"},
                      ParseCase{"KeyMissing", "Other=1\n", "315097"},
                      ParseCase{"Override", "FactoryCode=424242\n", "424242"},
                      ParseCase{"OneDigit", "FactoryCode=7\n", "7"},
                      ParseCase{"SectionCommentsBlanksAndCrLf",
                                "# installer copy\r\n[zorvi51]\r\n; old: 1\r\n  FactoryCode = 777001 \r\n", "777001"},
                      ParseCase{"EmptyValueClosesThePage", "FactoryCode=\n", "", 1},
                      ParseCase{"SevenDigitsCannotBeTyped", "# c\nFactoryCode=1234567\n", "", 2},
                      ParseCase{"LettersAreRefused", "FactoryCode=12ab\n", "", 1},
                      ParseCase{"InnerBlankIsRefused", "FactoryCode=12 34\n", "", 1},
                      ParseCase{"SignIsRefused", "FactoryCode=-1234\n", "", 1},
                      ParseCase{"ControlCharacterIsRefused", std::string("FactoryCode=12\x01" "3\n"), "", 1},
                      ParseCase{"KeyIsCaseSensitive", "factorycode=1\n", "315097"},
                      ParseCase{"LastOneWins", "FactoryCode=1\nFactoryCode=2", "2"},
                      ParseCase{"LastBadOneWins", "FactoryCode=1\nFactoryCode=x", "", 2},
                      ParseCase{"LastGoodOneWins", "FactoryCode=x\nFactoryCode=2", "2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight digits are refused as too long, and the problem text must still not quote them.
TEST(SettingsParseTest, TheProblemNeverShowsTheValue) {
  EXPECT_EQ(ParseSettings("FactoryCode=98765432\n").FactoryCodeProblem.find("98765432"), std::string::npos);
}

// The zorvi51 subfolder does not exist yet, so loading falls back to DefaultFactoryCode;
// SaveSettings returning true and the value reading back means the save created the folder.
TEST(SettingsFileTest, MissingFileGivesDefaultsAndSavedFileReadsBack) {
  const test_support::TempFolder root("zorvi-settings");
  const fs::path path = root.path() / "zorvi51" / "settings.ini";
  EXPECT_EQ(LoadSettings(path).FactoryCode, DefaultFactoryCode);
  // Designated initializers must follow the member order, FactoryCode before FactoryCodeProblem.
  ASSERT_TRUE(SaveSettings(path, Settings{.FactoryCode = "900100", .FactoryCodeProblem = {}}));
  EXPECT_EQ(LoadSettings(path).FactoryCode, "900100");
}

struct PathCase {
  const char* name;
  std::map<std::string, std::string> environment;
  std::string path;
};

class SettingsPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPathTest, FollowsTheEnvironment) {
  const auto& environment = GetParam().environment;
  // An absent variable yields nullptr, as getenv does; the returned c_str points into the case's
  // map, which outlives the call.
  const EnvironmentLookup lookup = [&](const char* name) -> const char* {
    const auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
  };
  EXPECT_EQ(DefaultSettingsPath(lookup), fs::path(GetParam().path));
}

// XDG_CONFIG_HOME is used only when it is set, non-empty and absolute; otherwise HOME/.config is
// used, and with neither set the path is empty.
INSTANTIATE_TEST_SUITE_P(
    Environments, SettingsPathTest,
    ::testing::Values(PathCase{"Home", {{"HOME", "/home/ann"}}, "/home/ann/.config/zorvi51/settings.ini"},
                      PathCase{"XdgWins", {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}}, "/cfg/zorvi51/settings.ini"},
                      PathCase{"EmptyXdgIgnored", {{"HOME", "/h"}, {"XDG_CONFIG_HOME", ""}}, "/h/.config/zorvi51/settings.ini"},
                      PathCase{"RelativeXdgIgnored", {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "cfg"}}, "/h/.config/zorvi51/settings.ini"},
                      PathCase{"Nothing", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
