// The preset file format pinned by a file made once and committed: the writer
// must produce it byte for byte and the reader must take every value from it.
// A changed line key, header mask, line order or line end breaks every preset
// people have saved, yet would pass a test that writes and reads with the same code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "presets/preset_document.h"
#include "presets/preset_file.h"

namespace {

const std::filesystem::path Fixture = std::filesystem::path(ZORVI_FIXTURE_DIR) / "presets" / "pattern.Nddt";

// The values the fixture holds: every address of groups 1 to 11 its own value.
int PatternValue(int address) { return (address * 37) % 401; }

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PresetFixture, TheWriterProducesTheCommittedFileByteForByte) {
  params::ParameterModel model;
  for (int address : presets::PresetAddresses())
    model.setStore(params::GroupOf(address), params::SlotOf(address), PatternValue(address));
  model.setStore(params::GroupSystem, 5, 99);  // the system group never goes into a file
  const std::string fixture = ReadAll(Fixture);
  ASSERT_FALSE(fixture.empty()) << Fixture;
  const std::string written = presets::EncodePresetFile(model);
  ASSERT_EQ(written.size(), fixture.size());
  for (std::size_t i = 0; i < fixture.size(); ++i)
    ASSERT_EQ(written[i], fixture[i]) << "first difference at byte " << i;
}

TEST(PresetFixture, TheReaderTakesEveryValueFromTheCommittedFile) {
  params::ParameterModel model;
  model.setStore(params::GroupSystem, 5, 7);
  const presets::PresetReadResult result = presets::ReadPresetBytes(model, ReadAll(Fixture));
  ASSERT_TRUE(result.ok()) << result.detail;
  EXPECT_EQ(result.stored, presets::PresetAddresses().size());
  for (int address : presets::PresetAddresses())
    ASSERT_EQ(model.storeAt(address), PatternValue(address)) << address;
  EXPECT_EQ(model.store(params::GroupSystem, 5), 7) << "the system group is left alone";
}

}  // namespace
