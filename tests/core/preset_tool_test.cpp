// zorvi51-preset itself: `check` and `make` refuse hostile files and texts with
// exit code 1 and a message naming the line; good ones pass with 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "ctl/parameter_catalogue.h"
#include "presets/preset_codec.h"
#include "presets/preset_file.h"
#include "presets/preset_text.h"
#include "temp_folder.h"

namespace {

using namespace presets;
namespace fs = std::filesystem;

struct ToolRun {
  // Stays -1 when the tool could not be started or did not exit normally.
  int exitCode = -1;
  std::string output;  // standard output and standard error
};

#ifdef ZORVI_PRESET_TOOL
ToolRun Tool(const std::string& arguments) {
  ToolRun run;
  // 2>&1 merges standard error into the pipe, so both streams land in output.
  FILE* pipe = popen((std::string(ZORVI_PRESET_TOOL) + " " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  // A tool killed by a signal gives -1, which no case expects.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
#endif

params::ParameterModel Patterned() {
  params::ParameterModel model;
  // address % 5000 leaves small addresses unchanged: 0x0301 is 769, the value the text cases
  // search for.
  for (const int address : PresetAddresses()) model.setStore(params::GroupOf(address), params::SlotOf(address), address % 5000);
  return model;
}

std::string Encoded(const std::vector<std::string>& plain) {
  std::vector<std::string> lines;
  for (const auto& line : plain) lines.push_back(EncodeLine(line));
  return JoinFileLines(lines);
}

// Data line c names the address of data line `addressOfLine` and the value.
std::string DataLine(int c, int addressOfLine, std::int64_t value) {
  // Uses the same masking as a written file: address and value are XORed with the line index c.
  // addressOfLine counts data lines from 2, as c does.
  return std::to_string(PresetAddresses()[static_cast<std::size_t>(addressOfLine - 2)] ^ c) + " " +
         std::to_string(value ^ c);
}

struct ToolCase {
  const char* name;
  std::string command;  // "check" or "make"
  std::function<std::string()> content;
  const char* says;  // part of the message, with the line
};

std::string FileWith(int c, int addressOfLine, std::int64_t value) {
  auto lines = BuildPresetLines(Patterned());
  // Replaces one data line. All other lines, the check line included, stay as written.
  lines[static_cast<std::size_t>(c)] = DataLine(c, addressOfLine, value);
  return Encoded(lines);
}

std::string TextWith(const std::string& from, const std::string& to) {
  std::string text = FormatPresetText(CheckPresetBytes(EncodePresetFile(Patterned())).entries);
  // Replaces only the first occurrence, and the search text must be present in the shown text.
  text.replace(text.find(from), from.size(), to);
  return text;
}

class PresetToolTest : public ::testing::TestWithParam<ToolCase> {};

TEST_P(PresetToolTest, RefusesWithExitCodeOneAndNamesTheLine) {
#ifndef ZORVI_PRESET_TOOL
  GTEST_SKIP() << "built without the command-line tools";
#else
  const test_support::TempFolder folder("zorvi-tool");
  const fs::path input = folder.path() / "input";
  // The same input path serves both commands: a preset file for check, a text for make.
  std::ofstream(input, std::ios::binary) << GetParam().content();
  const std::string output = (folder.path() / "out.Nddt").string();
  const ToolRun run = GetParam().command == "check" ? Tool("check " + input.string())
                                                : Tool("make " + input.string() + " " + output);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
  // check is given no output path, so for check cases this holds without the tool's help.
  EXPECT_FALSE(fs::exists(output)) << "make writes nothing for a bad text";
#endif
}

// Both count lines from 1: FileWith(c, ...) alters the file's line c + 1, and
// 0x0301 stands on line 125 of the text `show` prints.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetToolTest,
    ::testing::Values(
        ToolCase{"CheckMinusOne", "check", [] { return FileWith(7, 7, -1); }, "line 8: value -1 lies outside 0 to 65535"},
        ToolCase{"Check70000", "check", [] { return FileWith(300, 300, 70000); }, "line 301: value 70000"},
        ToolCase{"CheckInt32Max", "check", [] { return FileWith(626, 626, INT32_MAX); }, "line 627: value 2147483647"},
        ToolCase{"CheckRepeatedAddress", "check", [] { return FileWith(10, 4, 1); }, "line 11: address 258 is given a second time"},
        ToolCase{"CheckNoParameters", "check",
                 [] {
                   const auto lines = BuildPresetLines(Patterned());
                   return Encoded({lines[0], lines[1], "Intoal: 2", "CCCCK: 0"});
                 },
                 "line 3: the line count follows the header: the file holds no parameters"},
        ToolCase{"MakeMinusOne", "make", [] { return TextWith("0x0301   3:1    769\n", "0x0301   3:1    -1\n"); },
                 "line 125: value -1 lies outside 0 to 65535"},
        ToolCase{"Make70000", "make", [] { return TextWith("0x0301   3:1    769\n", "0x0301   3:1    70000\n"); },
                 "line 125: value 70000"},
        ToolCase{"MakeInt32Max", "make", [] { return TextWith("0x0301   3:1    769\n", "0x0301   3:1    2147483647\n"); },
                 "line 125: value 2147483647"},
        ToolCase{"MakeRepeatedAddress", "make", [] { return TextWith("0x0301   3:1 ", "0x0300   3:0 "); },
                 "line 125: address given twice"},
        ToolCase{"MakeNoParameters", "make", [] { return std::string("# no parameters\n"); },
                 "line 1: the text ends without a single parameter line"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PresetToolGood, CheckAndMakeAcceptAGoodFile) {
#ifndef ZORVI_PRESET_TOOL
  GTEST_SKIP() << "built without the command-line tools";
#else
  const test_support::TempFolder folder("zorvi-tool");
  const fs::path file = folder.path() / "good.Nddt", text = folder.path() / "good.txt";
  // The good file uses the same Patterned store as the refused cases.
  std::ofstream(file, std::ios::binary) << EncodePresetFile(Patterned());
  const ToolRun check = Tool("check " + file.string());
  EXPECT_EQ(check.exitCode, 0) << check.output;
  // check reports how many parameters it read.
  EXPECT_NE(check.output.find("good, 625 parameters"), std::string::npos);
  // The text written here is what show would print for the file.
  std::ofstream(text) << FormatPresetText(CheckPresetBytes(EncodePresetFile(Patterned())).entries);
  const ToolRun make = Tool("make " + text.string() + " " + (folder.path() / "again.Nddt").string());
  EXPECT_EQ(make.exitCode, 0) << make.output;
  std::ifstream again(folder.path() / "again.Nddt", std::ios::binary);
  // make must rebuild the original file byte for byte from the text.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), EncodePresetFile(Patterned()));
#endif
}

// diff names each parameter whose value differs (as zorvi51-ctl names does), in
// display units or raw, and answers 0 for equal files, 1 for different ones and
// 2 for a bad file.
TEST(PresetToolDiff, NamesTheDifferingParametersAndAnswersByExitCode) {
#ifndef ZORVI_PRESET_TOOL
  GTEST_SKIP() << "built without the command-line tools";
#else
  const test_support::TempFolder folder("zorvi-diff");
  params::ParameterModel a;
  // Every preset value in a is 1, so b differs at exactly the three addresses set next.
  for (const int address : PresetAddresses()) a.setStore(params::GroupOf(address), params::SlotOf(address), 1);
  params::ParameterModel b = a;
  b.setStore(3, 8, 0);    // Music: RMS Switch
  b.setStore(3, 16, 150);  // Music: EQ1 gain
  b.setStore(6, 20, 100);  // Reverb EQ2 gain
  const fs::path first = folder.path() / "a.Nddt", second = folder.path() / "b.Nddt", bad = folder.path() / "bad.Nddt";
  std::ofstream(first, std::ios::binary) << EncodePresetFile(a);
  std::ofstream(second, std::ios::binary) << EncodePresetFile(b);
  // A one-line file fails as a format error, and diff prints that message.
  std::ofstream(bad, std::ios::binary) << "0102\r\n";

  const ToolRun same = Tool("diff " + first.string() + " " + first.string());
  EXPECT_EQ(same.exitCode, 0) << same.output;
  // Equal files print nothing.
  EXPECT_EQ(same.output, "");

  const ToolRun shown = Tool("diff " + first.string() + " " + second.string());
  EXPECT_EQ(shown.exitCode, 1) << shown.output;
  // Tab-separated: address, name, page and caption, then the value in the first file and in the
  // second. Display units turn raw 1 into ON and -23.8dB here.
  EXPECT_EQ(shown.output,
            "0x0308\tMusRmsSWBox\tMusic: RMS Switch\tON\tOFF\n"
            "0x0310\tMusGainEdit1\tMusic: Parametric EQ 1 Gain\t-23.8dB\t6.0dB\n"
            "0x0614\tRvbGainEdit2\tEffect: Reverb Parametric EQ 2 Gain\t-23.8dB\t-4.0dB\n");

  const ToolRun raw = Tool("diff " + first.string() + " " + second.string() + " --raw");
  EXPECT_EQ(raw.exitCode, 1);
  // --raw prints the stored numbers instead of display units.
  EXPECT_EQ(raw.output,
            "0x0308\tMusRmsSWBox\tMusic: RMS Switch\t1\t0\n"
            "0x0310\tMusGainEdit1\tMusic: Parametric EQ 1 Gain\t1\t150\n"
            "0x0614\tRvbGainEdit2\tEffect: Reverb Parametric EQ 2 Gain\t1\t100\n");
  // Each name and caption is the one zorvi51-ctl's names gives the parameter.
  for (const int address : {0x0308, 0x0310, 0x0614}) {
    // The name and caption that diff prints must match the catalogue entry for each address.
    const ctl::ParameterInfo* info = ctl::ParameterCatalogue::Get().atAddress(address);
    ASSERT_NE(info, nullptr) << address;
    EXPECT_NE(shown.output.find("\t" + info->name + "\t" + info->pageEn + ": " + info->en + "\t"), std::string::npos)
        << info->name;
  }

  const ToolRun refused = Tool("diff " + first.string() + " " + bad.string());
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.output.find("File format error!"), std::string::npos) << refused.output;
  // Leaving out the second file gives the same exit code as a bad file.
  EXPECT_EQ(Tool("diff " + first.string()).exitCode, 2) << "usage";
#endif
}

}  // namespace
