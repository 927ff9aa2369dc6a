// The backup folder on disk: files written without following a planted link
// and readable by their owner alone, a backup put in place only whole, the
// manifest's records checked, and one folder per endpoint decided once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "ctl/backup_files.h"
#include "ctl/backup_folder.h"
#include "ctl/backup_plan.h"
#include "ctl/manifest.h"
#include "ctl/sha256.h"
#include "params/parameter_model.h"
#include "presets/preset_file.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

unsigned Permissions(const fs::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode & 0777;
}

// The entries of a folder, by name.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class BackupFolderTest : public ::testing::Test {
 protected:
  test_support::TempFolder temp{"zorvi-ctl-folder"};
  const fs::path root = temp.path();
};

TEST_F(BackupFolderTest, AtomicWritesNeverFollowAPlantedLinkAndArePrivate) {
  const fs::path victim = root / "victim";
  Put(victim, "keep me");
  const fs::path file = root / "room1.Nddt";
  // Links planted where a writer with a fixed temporary name would write, and at the target itself.
  fs::create_symlink(victim, root / "room1.Nddt.part");
  std::string error;
  ASSERT_TRUE(ctl::WriteFileAtomically(file, "first", &error)) << error;
  EXPECT_EQ(Slurp(victim), "keep me");
  fs::remove(file);
  fs::create_symlink(victim, file);
  ASSERT_TRUE(ctl::WriteFileAtomically(file, "second", &error)) << error;
  EXPECT_EQ(Slurp(victim), "keep me");
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(Slurp(file), "second");
  EXPECT_EQ(Permissions(file), 0600u);
  EXPECT_EQ(Names(root), (std::vector<std::string>{"room1.Nddt", "room1.Nddt.part", "victim"}));  // no temporary left

  // A new file is never made through a link, nor over a file.
  EXPECT_FALSE(ctl::WriteNewFile(root / "room1.Nddt.part", "x", &error));
  EXPECT_FALSE(ctl::WriteNewFile(file, "x", &error));
  EXPECT_EQ(Slurp(victim), "keep me");
  ASSERT_TRUE(ctl::MakePrivateFolders(root / "a" / "b", &error)) << error;
  EXPECT_EQ(Permissions(root / "a"), 0700u);
  EXPECT_EQ(Permissions(root / "a" / "b"), 0700u);
}

TEST_F(BackupFolderTest, FolderNamesOfEndpointsThatReadAlikeDiffer) {
  EXPECT_NE(ctl::FolderNameOf("/dev/r:1"), ctl::FolderNameOf("/dev/r_1"));
  EXPECT_EQ(ctl::FolderNameOf("/dev/ttyUSB0"), ctl::FolderNameOf("/dev/ttyUSB0"));
  EXPECT_EQ(ctl::FolderNameOf("tcp://room2-pc:4001").rfind("tcp___room2-pc_4001-", 0), 0u);
  EXPECT_EQ(ctl::FolderNameOf("..").rfind("endpoint-", 0), 0u);
}

TEST_F(BackupFolderTest, ManifestReadsBackAndRefusesWhatIsNotOne) {
  ctl::Manifest m{4, "tcp://x:1", "12345678", "v1", "2026-01-01T00:00:00Z", {}};
  m.files["current.Nddt"] = ctl::RecordOf("abc");
  m.files["mode-10.Nddt"] = ctl::RecordOf("");
  std::string error;
  const auto back = ctl::ParseManifest(ctl::ManifestText(m), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->mode, 4);
  EXPECT_EQ(back->endpoint, "tcp://x:1");
  EXPECT_EQ(back->files, m.files);

  const std::string hash = "\"" + ctl::Sha256Hex("abc") + "\"";
  const char* refused[] = {
      R"({"mode": "5x"})",
      R"({"mode": "5"})",
      R"({"mode": 5, "mode": 6})",
      R"({"mode": 05})",
      R"({"mode": 11})",
      R"({"mode": 0})",
      R"({"mode": 1, "current.Nddt.size": 3})",
      R"({"mode": 1, "current.Nddt.size": "3", "current.Nddt.sha256": "00"})",
      R"({"mode": 1, "../x.size": 3})",
  };
  for (const char* text : refused) EXPECT_FALSE(ctl::ParseManifest(text, &error)) << text;
  EXPECT_TRUE(ctl::ParseManifest("{\"mode\": 1, \"current.Nddt.size\": 3, \"current.Nddt.sha256\": " + hash + "}", &error))
      << error;
}

// A preset file's bytes the reader accepts, told apart by seed.
std::string PresetBytes(int seed) {
  params::ParameterModel model;
  model.setStore(params::GroupMusic, 1, seed);
  return presets::EncodePresetFile(model);
}

class StagedBackup : public BackupFolderTest {
 protected:
  // A whole backup at target, its files holding `seed`.
  bool makeBackup(const fs::path& target, int seed, std::string* error) {
    auto staging = ctl::BackupStaging::Begin(target, error);
    if (!staging) return false;
    if (!staging->add(ctl::CurrentFileName, PresetBytes(seed), error)) return false;
    for (int mode = 0; mode < 10; ++mode)
      if (!staging->add(ctl::ModeFileName(mode), PresetBytes(seed + mode + 1), error)) return false;
    return staging->commit(ctl::Manifest{2, "/dev/ttyA", "1", "v", "t", {}}, error);
  }
};

TEST_F(StagedBackup, ABackupReplacesThePreviousOneOnlyWhenWhole) {
  const fs::path target = root / "bk" / "one";
  std::string error;
  ASSERT_TRUE(makeBackup(target, 100, &error)) << error;
  EXPECT_EQ(Permissions(target), 0700u);
  EXPECT_EQ(Permissions(target / "mode-03.Nddt"), 0600u);
  const auto first = ctl::LoadBackup(target, &error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(first->current, PresetBytes(100));
  EXPECT_EQ(first->modes[2], PresetBytes(103));

  // A second backup that ends half-way: the first stays exactly as it was, and nothing else is left.
  {
    auto staging = ctl::BackupStaging::Begin(target, &error);
    ASSERT_TRUE(staging) << error;
    ASSERT_TRUE(staging->add(ctl::CurrentFileName, PresetBytes(200), &error));
    ASSERT_TRUE(staging->add(ctl::ModeFileName(0), PresetBytes(201), &error));
  }
  EXPECT_EQ(Names(root / "bk"), std::vector<std::string>{"one"});
  const auto still = ctl::LoadBackup(target, &error);
  ASSERT_TRUE(still) << error;
  EXPECT_EQ(still->current, PresetBytes(100));
  EXPECT_EQ(still->modes[0], PresetBytes(101));

  // A whole second backup replaces it, and the old one is gone.
  ASSERT_TRUE(makeBackup(target, 300, &error)) << error;
  EXPECT_EQ(Names(root / "bk"), std::vector<std::string>{"one"});
  const auto second = ctl::LoadBackup(target, &error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(second->modes[9], PresetBytes(310));

  // A folder that holds anything but a backup is never replaced.
  fs::create_directories(root / "notes");
  Put(root / "notes" / "todo.txt", "x");
  EXPECT_FALSE(makeBackup(root / "notes", 400, &error));
  EXPECT_NE(error.find("todo.txt"), std::string::npos) << error;
  EXPECT_EQ(Names(root / "notes"), std::vector<std::string>{"todo.txt"});
}

TEST_F(StagedBackup, ARestoreRefusesAFolderWhoseFilesAreNotTheManifests) {
  const fs::path one = root / "one", two = root / "two";
  std::string error;
  ASSERT_TRUE(makeBackup(one, 100, &error)) << error;
  ASSERT_TRUE(makeBackup(two, 200, &error)) << error;
  // A mode file of the other backup: a valid preset, but not this backup's.
  fs::copy_file(two / "mode-02.Nddt", one / "mode-02.Nddt", fs::copy_options::overwrite_existing);
  EXPECT_FALSE(ctl::LoadBackup(one, &error));
  EXPECT_NE(error.find("mode-02.Nddt: not the file this backup wrote"), std::string::npos) << error;
  // A missing file, and a manifest without records (an older tool's).
  fs::remove(two / "mode-07.Nddt");
  EXPECT_FALSE(ctl::LoadBackup(two, &error));
  EXPECT_NE(error.find("mode-07.Nddt"), std::string::npos) << error;
  const fs::path old = root / "old";
  fs::create_directories(old);
  Put(old / "manifest.json", R"({"mode": 1})");
  for (int mode = 0; mode < 10; ++mode) Put(old / ctl::ModeFileName(mode), PresetBytes(mode));
  Put(old / "current.Nddt", PresetBytes(50));
  EXPECT_FALSE(ctl::LoadBackup(old, &error));
  EXPECT_NE(error.find("not recorded"), std::string::npos) << error;
}

TEST_F(StagedBackup, EachEndpointHasItsOwnFolderDecidedOnce) {
  const auto endpoint = [](const std::string& text, bool discovered = false) {
    ctl::Endpoint e;
    e.text = text;
    e.discovered = discovered;
    return e;
  };
  std::string error;
  // Names that read alike get two folders; one name twice (two USB units with one serial string) is refused.
  const auto alike = ctl::PlanBackup(root / "bk", {endpoint("/dev/r:1"), endpoint("/dev/r_1")}, &error);
  ASSERT_TRUE(alike) << error;
  EXPECT_NE((*alike)[0], (*alike)[1]);
  EXPECT_FALSE(ctl::PlanBackup(root / "bk", {endpoint("usb:A1"), endpoint("usb:A1")}, &error));
  EXPECT_NE(error.find("would share the folder"), std::string::npos) << error;
  // One endpoint gets a folder of its own too: one layout whatever the number.
  EXPECT_EQ(ctl::PlanBackup(root / "single", {endpoint("/dev/ttyA")}, &error),
            std::vector<fs::path>{root / "single" / ctl::FolderNameOf("/dev/ttyA")});

  // Restore: one endpoint of a backup of several reads its own folder, as the check does.
  ASSERT_TRUE(makeBackup(root / "bk" / ctl::FolderNameOf("/dev/ttyA"), 100, &error)) << error;
  ASSERT_TRUE(makeBackup(root / "bk" / ctl::FolderNameOf("/dev/ttyB"), 200, &error)) << error;
  const auto own = ctl::PlanRestore(root / "bk", {endpoint("/dev/ttyB")}, &error);
  ASSERT_TRUE(own) << error;
  EXPECT_EQ((*own)[0]->current, PresetBytes(200));
  // An endpoint named without a folder is refused; a port found by looking is left out.
  EXPECT_FALSE(ctl::PlanRestore(root / "bk", {endpoint("/dev/ttyA"), endpoint("/dev/ttyC")}, &error));
  EXPECT_NE(error.find("no backup of /dev/ttyC"), std::string::npos) << error;
  const auto looked = ctl::PlanRestore(root / "bk", {endpoint("/dev/ttyA"), endpoint("/dev/ttyC", true)}, &error);
  ASSERT_TRUE(looked) << error;
  EXPECT_TRUE((*looked)[0]);
  EXPECT_FALSE((*looked)[1]);
  // A backup of one endpoint goes where a backup of several put it, replacing it;
  // one endpoint's backup folder is no place for the folders of others.
  EXPECT_EQ(ctl::PlanBackup(root / "bk", {endpoint("/dev/ttyA")}, &error),
            std::vector<fs::path>{root / "bk" / ctl::FolderNameOf("/dev/ttyA")});
  EXPECT_FALSE(ctl::PlanBackup(root / "bk" / ctl::FolderNameOf("/dev/ttyA"), {endpoint("a"), endpoint("b")}, &error));
  EXPECT_FALSE(ctl::PlanBackup(root / "bk" / ctl::FolderNameOf("/dev/ttyA"), {endpoint("a")}, &error));
}

}  // namespace

