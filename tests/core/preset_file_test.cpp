/*
 * Exercises the preset file layer end to end. WritePresetFile and ReadPresetFile go through a
 * DiskFileSystem in a temporary folder, while BuildPresetLines and ReadPresetBytes let tests edit
 * a file's plain lines before encoding them. A written file has two header lines, one data line
 * per preset address, a line count and a check line, and each data line XORs its address and value
 * with its own line index. The fault table checks that each kind of damage gives its message and,
 * where given, the 1-based line, with the store and log untouched. Naming, size and folder
 * failures are covered too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "link/device_constants.h"
#include "presets/preset_codec.h"
#include "presets/preset_file.h"
#include "presets/preset_names.h"
#include "temp_folder.h"

namespace {

using namespace presets;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Binary mode keeps the CRLF line ends byte for byte.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Every cell of the store distinct, so a value landing in the wrong slot shows.
params::ParameterModel Patterned(int seed) {
  params::ParameterModel model;
  // Values are taken modulo 65536, so each fits the 16-bit range that the reader accepts.
  for (int g = 0; g < params::GroupCount; ++g)
    for (int s = 0; s < params::StoreSlots; ++s) model.setStore(g, s, (seed * 7919 + g * 1000 + s * 13) % 65536);
  return model;
}

bool SameStore(const params::ParameterModel& a, const params::ParameterModel& b) {
  // Compares every cell, including group 0 and the slots past a group's size, so a reader that
  // touches them is caught.
  for (int g = 0; g < params::GroupCount; ++g)
    for (int s = 0; s < params::StoreSlots; ++s)
      if (a.store(g, s) != b.store(g, s)) return false;
  return true;
}

std::string Encode(const std::vector<std::string>& plain) {
  // Turns plain lines into file bytes the way the writer does: encode each line, then join them
  // with CRLF.
  std::vector<std::string> encoded;
  for (const auto& line : plain) encoded.push_back(EncodeLine(line));
  return JoinFileLines(encoded);
}

// Rewrites data line c so that it names the given address and value.
void SetDataLine(std::vector<std::string>& lines, int c, int address, int value) {
  lines[c] = std::to_string(address ^ c) + " " + std::to_string(value ^ c);
}

class PresetFileTest : public ::testing::Test {
 protected:
  // Each test gets its own temporary folder. source is the store used in the file tests.
  test_support::TempFolder folder{"zorvi-preset"};
  DiskFileSystem files;
  params::ParameterModel source = Patterned(1);
};

TEST_F(PresetFileTest, WrittenFileRestoresGroupsOneToElevenWithEachExtraSlot) {
  ASSERT_TRUE(WritePresetFile(source, files, folder.path(), "live").ok());
  // The .Nddt extension is appended to the name.
  const std::string bytes = ReadAll(folder.path() / "live.Nddt");
  const auto lines = SplitFileLines(bytes);
  // 629 lines: two header lines, 625 data lines at indices 2 to 626, the line count at 627 and the
  // check line at 628.
  ASSERT_EQ(lines.size(), 629u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  // The count line holds its own index, which is the number of lines before it.
  EXPECT_EQ(DecodeLine(lines[627]), "Intoal: 627");

  params::ParameterModel target;
  const PresetReadResult result = ReadPresetFile(target, files, folder.path(), "live");
  ASSERT_TRUE(result.ok()) << result.detail;
  EXPECT_EQ(result.stored, 625u);
  for (int g = 0; g < params::GroupCount; ++g) {
    for (int s = 0; s < params::StoreSlots; ++s) {
      // A group's slots run from 0 to GroupSize[g] inclusive, one more than the size. Group 0
      // never goes into the file, so its cells stay 0 in the fresh target.
      const bool inFile = g >= 1 && s <= params::GroupSize[g];
      EXPECT_EQ(target.store(g, s), inFile ? source.store(g, s) : 0) << "group " << g << " slot " << s;
    }
  }
  ASSERT_EQ(result.log.size(), 625u);
  // The log has one entry per stored data line, in file order. The first is group 1 slot 0, shown
  // as address 0100 followed by its decimal value.
  EXPECT_EQ(result.log.front(), "0100 " + std::to_string(source.store(1, 0)));
}

TEST_F(PresetFileTest, SavingAgainReplacesTheFile) {
  ASSERT_TRUE(WritePresetFile(Patterned(2), files, folder.path(), "x").ok());
  ASSERT_TRUE(WritePresetFile(source, files, folder.path(), "x").ok());
  // The saved bytes equal the output of EncodePresetFile, so the writer adds nothing around it.
  EXPECT_EQ(ReadAll(folder.path() / "x.Nddt"), EncodePresetFile(source));
  EXPECT_EQ(files.listFiles(folder.path()), std::vector<std::string>{"x.Nddt"}) << "no temporary left behind";
}

TEST_F(PresetFileTest, AllZeroStoreHasCheckValueZero) {
  const auto lines = BuildPresetLines(params::ParameterModel{});
  // With every value 0 the sum is 0, and CheckValue(0) is 0.
  EXPECT_EQ(lines.back(), "CCCCK: 0");
  // The first header line holds its number XORed with HeaderMask, which the header fault cases
  // below depend on.
  EXPECT_EQ(lines[0], "Vesk " + std::to_string(26899 ^ HeaderMask));
}

// One row of the fault table: how the plain lines are damaged and what the reader must answer.
struct FaultCase {
  const char* name;
  std::function<void(std::vector<std::string>&)> alter;  // edits the plain lines
  PresetMessage message;
  int line = -1;  // the index of the plain line the message box names, if any (it counts from 1)
};

// The address a written file holds on data line c.
int AddressOfLine(int c) { return PresetAddresses()[static_cast<std::size_t>(c - 2)]; }

// Data line c keeps its address and takes the value.
std::function<void(std::vector<std::string>&)> ValueOnLine(int c, std::int64_t value) {
  // The value is 64-bit so the table can write numbers beyond the int32 range. The XOR with c
  // keeps the line's masking, so only the value is wrong.
  return [c, value](std::vector<std::string>& l) {
    l[c] = std::to_string(AddressOfLine(c) ^ c) + " " + std::to_string(value ^ c);
  };
}

class PresetFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PresetFaultTest, GivesItsMessageAndLeavesTheStoreAlone) {
  const params::ParameterModel written = Patterned(3);
  auto lines = BuildPresetLines(written);
  GetParam().alter(lines);
  // The written file and the target use different seeds, so any cell the reader changes before
  // refusing shows up in SameStore.
  params::ParameterModel model = Patterned(4);
  const params::ParameterModel before = model;
  const PresetReadResult result = ReadPresetBytes(model, Encode(lines));
  EXPECT_EQ(result.message, GetParam().message) << result.detail;
  // A person counts the file's lines from 1: the first header line is line 1.
  const int named = GetParam().line >= 0 ? GetParam().line + 1 : -1;
  EXPECT_EQ(result.line, named) << result.detail;
  // rfind at position 0 checks that the detail text begins with "line N: ".
  if (named >= 0) EXPECT_EQ(result.detail.rfind("line " + std::to_string(named) + ": ", 0), 0u) << result.detail;
  // A refused read must leave the store unchanged and the log empty.
  EXPECT_TRUE(SameStore(model, before));
  EXPECT_TRUE(result.log.empty());
}

constexpr int Last = 628;  // the check line; 627 is the line count

// A changed value, a deleted line and a wrong or missing check line give DataCorrupted. Malformed
// headers, non-decimal fields and addresses outside the file's groups and slots, system group
// included, give FileFormatError. Out-of-range values and repeated addresses name their line. For
// ValueBeyondInt32, 4294967296 ^ 9 still exceeds int32, so the field fails to parse and the answer
// is a format error rather than ValueOutOfRange. For ValueInt32Min, INT32_MIN ^ 2 parses and is
// refused only by range.
INSTANTIATE_TEST_SUITE_P(
    Files, PresetFaultTest,
    ::testing::Values(
        FaultCase{"AlteredValue", [](auto& l) { SetDataLine(l, 40, params::Address(1, 38), 1); },
                  PresetMessage::DataCorrupted},
        FaultCase{"DeletedDataLine", [](auto& l) { l.erase(l.begin() + 300); }, PresetMessage::DataCorrupted},
        FaultCase{"DeletedCheckLine", [](auto& l) { l.pop_back(); }, PresetMessage::DataCorrupted},
        FaultCase{"WrongCheckValue", [](auto& l) { l[Last] = "CCCCK: 300"; }, PresetMessage::DataCorrupted},
        FaultCase{"OnlyTheHeader", [](auto& l) { l.resize(2); }, PresetMessage::DataCorrupted},
        FaultCase{"AnotherHeaderMask",
                  [](auto& l) {
                    // Both header lines are masked with 0x5A instead of HeaderMask.
                    l[0] = "Vesk " + std::to_string(26899 ^ 0x5A);
                    l[1] = "Orbec " + std::to_string(4 ^ 0x5A);
                  },
                  PresetMessage::FileFormatError},
        FaultCase{"AnotherModelCode", [](auto& l) { l[1] = "Orbec " + std::to_string(5 ^ HeaderMask); },
                  PresetMessage::FileFormatError},
        FaultCase{"HeaderWithoutSecondField", [](auto& l) { l[0] = "Vesk"; }, PresetMessage::FileFormatError},
        FaultCase{"HeaderFieldNotDecimal", [](auto& l) { l[1] = "Orbec x4"; }, PresetMessage::FileFormatError},
        FaultCase{"FewerThanTwoLines", [](auto& l) { l.resize(1); }, PresetMessage::FileFormatError},
        FaultCase{"DataFieldNotDecimal", [](auto& l) { l[9] = "12 ab"; }, PresetMessage::FileFormatError},
        FaultCase{"DataLineWithOneField", [](auto& l) { l[9] = "12"; }, PresetMessage::FileFormatError},
        FaultCase{"GroupBeyondTheStore", [](auto& l) { SetDataLine(l, 5, params::Address(12, 0), 0); },
                  PresetMessage::FileFormatError},
        FaultCase{"SlotBeyondTheStore", [](auto& l) { SetDataLine(l, 5, params::Address(3, 113), 0); },
                  PresetMessage::FileFormatError},
        FaultCase{"NegativeAddress", [](auto& l) { SetDataLine(l, 5, -1, 0); }, PresetMessage::FileFormatError},
        FaultCase{"SystemGroupAddress", [](auto& l) { SetDataLine(l, 5, params::Address(0, 33), 1); },
                  PresetMessage::FileFormatError},
        // The upload carries 16 bits: a value it would cut is refused, naming its line.
        FaultCase{"ValueMinusOne", ValueOnLine(7, -1), PresetMessage::ValueOutOfRange, 7},
        FaultCase{"Value65536", ValueOnLine(8, 65536), PresetMessage::ValueOutOfRange, 8},
        FaultCase{"Value70000", ValueOnLine(300, 70000), PresetMessage::ValueOutOfRange, 300},
        FaultCase{"ValueInt32Max", ValueOnLine(626, INT32_MAX), PresetMessage::ValueOutOfRange, 626},
        FaultCase{"ValueInt32Min", ValueOnLine(2, INT32_MIN), PresetMessage::ValueOutOfRange, 2},
        FaultCase{"ValueBeyondInt32", ValueOnLine(9, 4294967296LL), PresetMessage::FileFormatError},
        // One address twice: the second line is named, whatever the check value says.
        FaultCase{"AddressGivenTwice", [](auto& l) { SetDataLine(l, 10, AddressOfLine(4), 1); },
                  PresetMessage::RepeatedAddress, 10},
        FaultCase{"AddressGivenTwiceAtTheEnd", [](auto& l) { SetDataLine(l, 626, AddressOfLine(2), 0); },
                  PresetMessage::RepeatedAddress, 626},
        // Header, line count and check value, but not one parameter.
        FaultCase{"NoParameterLines",
                  [](auto& l) { l = {l[0], l[1], "Intoal: 2", "CCCCK: 0"}; },
                  PresetMessage::NoParameters, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The writer has never changed: every file it wrote from a store the processor
// filled (values 0 to 65535) reads back, the extremes included, and a file
// holding only some of the addresses still reads.
TEST_F(PresetFileTest, EveryFileTheWriterMakesStillReads) {
  // The fills cover both ends of the 16-bit range and the 255/256 boundary.
  for (const int fill : {0, 1, 255, 256, 65534, 65535}) {
    params::ParameterModel written;
    // Only preset addresses are filled, so the store matches what a written file can restore.
    for (const int address : PresetAddresses()) written.setStore(params::GroupOf(address), params::SlotOf(address), fill);
    params::ParameterModel model;
    const PresetReadResult result = ReadPresetBytes(model, EncodePresetFile(written));
    ASSERT_TRUE(result.ok()) << fill << ": " << result.detail;
    EXPECT_EQ(result.stored, 625u);
    EXPECT_TRUE(SameStore(model, written)) << fill;
  }
  auto lines = BuildPresetLines(source);
  lines.erase(lines.begin() + 3, lines.begin() + 627);  // keep data line 2 only
  // The count is the number of lines before it: two header lines plus one data line.
  lines[3] = "Intoal: 3";
  // The check is computed from the values alone, so with one data line it is CheckValue of that
  // single value.
  lines[4] = "CCCCK: " + std::to_string(CheckValue(source.storeAt(AddressOfLine(2))));
  params::ParameterModel model;
  const PresetReadResult one = ReadPresetBytes(model, Encode(lines));
  ASSERT_TRUE(one.ok()) << one.detail;
  EXPECT_EQ(one.stored, 1u);
}

TEST(PresetMessageTest, RefusalsAboutOneLineNameIt) {
  // Language 0 is English and 1 is Chinese. A line of -1 leaves out the line suffix.
  EXPECT_EQ(MessageText(PresetMessage::ValueOutOfRange, 7, 0), "File format error! A value lies outside 0 to 65535 (line 7)");
  EXPECT_EQ(MessageText(PresetMessage::RepeatedAddress, 12, 1), "文件格式错误! 同一参数出现了两次（第12行）");
  EXPECT_EQ(MessageText(PresetMessage::DataCorrupted, -1, 0), "Data file is corrupted!");
}

TEST_F(PresetFileTest, NonHexPairIsAFormatErrorAndChangesNothing) {
  std::string bytes = EncodePresetFile(source);
  // Searches from a line end at or after byte 100. The +2 skips the CRLF, so +5 lands on the
  // fourth hex digit of the next line, and a G there cannot be read.
  bytes[bytes.find("\r\n", 100) + 5] = 'G';
  params::ParameterModel model = Patterned(5);
  const params::ParameterModel before = model;
  EXPECT_EQ(ReadPresetBytes(model, bytes).message, PresetMessage::FileFormatError);
  EXPECT_TRUE(SameStore(model, before));
}

TEST_F(PresetFileTest, ValueAlteredByAMultipleOf256PassesTheCheck) {
  auto lines = BuildPresetLines(source);
  const int address = params::Address(1, 38);  // data line 40
  // The check only sees the sum modulo 256, so adding 512 keeps it valid. At (1,38) the value 9413
  // becomes 9925, still within 0 to 65535.
  SetDataLine(lines, 40, address, source.storeAt(address) + 512);
  params::ParameterModel model;
  ASSERT_TRUE(ReadPresetBytes(model, Encode(lines)).ok());
  EXPECT_EQ(model.storeAt(address), source.storeAt(address) + 512);
}

TEST_F(PresetFileTest, MissingFileIsNotFoundAndChangesNothing) {
  params::ParameterModel model = Patterned(6);
  const params::ParameterModel before = model;
  EXPECT_EQ(ReadPresetFile(model, files, folder.path(), "absent").message, PresetMessage::FileNotFound);
  // An empty name is reported as FileNotFound, not InvalidName.
  EXPECT_EQ(ReadPresetFile(model, files, folder.path(), "").message, PresetMessage::FileNotFound);
  EXPECT_TRUE(SameStore(model, before));
}

TEST_F(PresetFileTest, OversizedFileIsRefusedUnread) {
  // One byte over MaxPresetFileBytes is enough for the refusal.
  WriteAll(folder.path() / "big.Nddt", std::string(MaxPresetFileBytes + 1, '0'));
  params::ParameterModel model;
  EXPECT_EQ(ReadPresetFile(model, files, folder.path(), "big").message, PresetMessage::FileFormatError);
}

TEST_F(PresetFileTest, UnsafeNamesNeverReachOutsideTheFolder) {
  const fs::path inner = folder.path() / "presets";
  fs::create_directory(inner);
  // A good file one level up: a name climbing out must not find it.
  WriteAll(folder.path() / "outside.Nddt", EncodePresetFile(source));
  params::ParameterModel model;
  // The name is refused, so the good file one level up never reaches the store, which stays all
  // zero.
  EXPECT_EQ(ReadPresetFile(model, files, inner, "../outside").message, PresetMessage::InvalidName);
  EXPECT_TRUE(SameStore(model, params::ParameterModel{}));

  EXPECT_EQ(WritePresetFile(source, files, inner, "../escaped").message, PresetMessage::InvalidName);
  EXPECT_FALSE(fs::exists(folder.path() / "escaped.Nddt"));
  // Neither the escape target nor any file in the inner folder is created.
  EXPECT_TRUE(fs::is_empty(inner));
}

TEST_F(PresetFileTest, UnwritableFolderReportsTheSaveFailure) {
  // The folder "missing" is never created, so writing into it fails.
  const PresetWriteResult result = WritePresetFile(source, files, folder.path() / "missing", "x");
  EXPECT_EQ(result.message, PresetMessage::CannotWriteFile);
}

TEST(PresetMessageTest, ShowsTheTextOfTheCurrentLanguage) {
  // in(1) gives the Chinese text and in(0) the English one.
  EXPECT_EQ(TextOf(PresetMessage::FileNotFound).in(1), "文件不存在");
  EXPECT_EQ(TextOf(PresetMessage::FileNotFound).in(0), "File not find!");
  EXPECT_EQ(TextOf(PresetMessage::FileFormatError).in(0), "File format error!");
  EXPECT_EQ(TextOf(PresetMessage::DataCorrupted).in(1), "数据文件损坏!");
  EXPECT_EQ(TextOf(PresetMessage::DataCorrupted).in(0), "Data file is corrupted!");
  EXPECT_FALSE(TextOf(PresetMessage::InvalidName).in(1).empty());
}

}  // namespace
