/*
 * Tests the readable text form of a preset. FormatPresetText shows the entries that
 * CheckPresetBytes finds in an encoded file, one line per address with the hex address, group:slot
 * and value. StoreFromPresetText parses such text back into a store. Show followed by make must
 * rebuild the same file bytes, and label comments must be ignored. Each refused text must name its
 * line and store nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "presets/preset_file.h"
#include "presets/preset_text.h"

namespace {

using namespace presets;

params::ParameterModel Patterned() {
  // Fills exactly the preset slots, 0 to GroupSize[g] of groups 1 onward. For example, 3:0 gets 3
  // * 4099 = 12297 and 3:1 gets 12328.
  params::ParameterModel model;
  for (int g = 1; g < params::GroupCount; ++g)
    for (int s = 0; s <= params::GroupSize[g]; ++s) model.setStore(g, s, (g * 4099 + s * 31) % 65536);
  return model;
}

std::string ShowText(const params::ParameterModel& model, const LabelLookup& label = {}) {
  // The text is built through the file reader, so it shows what a read file yields.
  const PresetParse parse = CheckPresetBytes(EncodePresetFile(model));
  EXPECT_TRUE(parse.ok());
  return FormatPresetText(parse.entries, label);
}

TEST(PresetTextTest, ShowThenMakeGivesTheSameFile) {
  const params::ParameterModel source = Patterned();
  const std::string text = ShowText(source);
  // The address is shown as four hex digits, then group:slot, then the decimal value, in fixed
  // columns.
  EXPECT_NE(text.find("\n0x0300   3:0    12297\n"), std::string::npos) << text.substr(0, 200);
  params::ParameterModel made;
  const auto result = StoreFromPresetText(text, made);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(EncodePresetFile(made), EncodePresetFile(source));
}

TEST(PresetTextTest, LabelsAreCommentsThatMakeIgnores) {
  // The label's newline becomes a blank after "  # ", which keeps the comment on one line.
  const LabelLookup label = [](int address) { return address == 0x0301 ? std::string("Music\nvolume") : std::string(); };
  const std::string text = ShowText(Patterned(), label);
  EXPECT_NE(text.find("3:1    12328  # Music volume\n"), std::string::npos);
  params::ParameterModel made;
  EXPECT_TRUE(StoreFromPresetText(text, made).ok());
}

struct TextFault {
  const char* name;
  std::string from, to;     // the first "from" in the shown text becomes "to"
  bool namesTheLine = true;  // the error names the changed line
};

class PresetTextFaultTest : public ::testing::TestWithParam<TextFault> {};

TEST_P(PresetTextFaultTest, IsRefusedAndChangesNothing) {
  std::string text = ShowText(Patterned());
  const auto at = text.find(GetParam().from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, GetParam().from.size(), GetParam().to);
  // Counting the newlines before the change and adding one gives the 1-based line of the edit.
  const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
  params::ParameterModel made;
  const PresetTextResult result = StoreFromPresetText(text, made);
  ASSERT_FALSE(result.ok());
  if (GetParam().namesTheLine) {
    EXPECT_EQ(result.error.rfind("line " + std::to_string(line) + ": ", 0), 0u) << result.error;
  }
  // Patterned gives group 1 slot 0 the value 4099, so finding 0 shows that nothing was stored.
  EXPECT_EQ(made.store(1, 0), 0);
}

// A missing line gives an error not tied to where it was removed, so that row skips the line
// check. The system address 0x0021 (0:33) is refused even with a matching group and slot, and
// values outside 0 to 65535 are refused as they are in files.
INSTANTIATE_TEST_SUITE_P(
    Texts, PresetTextFaultTest,
    ::testing::Values(TextFault{"MissingLine", "0x0301   3:1    12328\n", "", false},
                      TextFault{"Duplicate", "0x0301   3:1 ", "0x0300   3:0 "},
                      TextFault{"GroupSlotDisagrees", "0x0301   3:1 ", "0x0301   3:2 "},
                      TextFault{"SystemGroup", "0x0301   3:1 ", "0x0021   0:33 "},
                      TextFault{"ValueNotANumber", "12328\n", "12x\n"},
                      TextFault{"ExtraColumn", "12328\n", "12328 5\n"},
                      // The upload carries 16 bits: make refuses what it would cut.
                      TextFault{"ValueMinusOne", "12328\n", "-1\n"},
                      TextFault{"Value65536", "12328\n", "65536\n"},
                      TextFault{"Value70000", "12328\n", "70000\n"},
                      TextFault{"ValueInt32Max", "12328\n", "2147483647\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PresetTextTest, TextWithoutParameterLinesIsRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "line 1: the text ends without a single parameter line"},
      {"# Zorvi5.1 preset\n\n# nothing else\n", "line 3: the text ends without a single parameter line"}};
  for (const auto& [text, error] : cases) {
    params::ParameterModel made;
    EXPECT_EQ(StoreFromPresetText(text, made).error, error);
  }
}

}  // namespace
