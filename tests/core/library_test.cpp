// The PC preset library on the System page: listing, selecting with the mouse
// and the arrow keys, saving with the overwrite question and the role check,
// refusing names that would leave the folder, and loading a file into the
// simulator.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "presets/preset_codec.h"
#include "presets/preset_file.h"
#include "presets/preset_messages.h"
#include "access_fixture.h"

namespace {

using test_support::SystemPageTest;
using Library = SystemPageTest;

// Creates or truncates the file with one byte. Listing ignores the content, but the overwrite test
// checks that this byte survives a cancel.
void Touch(const std::filesystem::path& path) { std::ofstream(path) << "x"; }

// Renders the list as key=value strings in row order, so a whole list compares in one expectation.
std::vector<std::string> Values(const toolkit::ValueList& list) {
  std::vector<std::string> out;
  for (const auto& [key, value] : list.rows()) out.push_back(key + "=" + value);
  return out;
}

// Lists every entry under the folder as a relative path. Comparing the set before and after shows
// that nothing was created anywhere below it.
std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    out.insert(std::filesystem::relative(entry.path(), folder).string());
  return out;
}

TEST_F(Library, ListsEveryPresetFileUnderItsWholeName) {
  // Only names ending in .Nddt and not starting with a dot are listed, with the extension cut
  // once. So b.c.Nddt shows as b.c, while abc.Nddt.bak, notes.txt and .hidden.Nddt are left out.
  // Rows are keyed from 0, and the first row fills the edit box.
  for (const char* f : {"abc.Nddt", "abc.Nddt.bak", "b.c.Nddt", "notes.txt", ".hidden.Nddt"}) Touch(presets / f);
  show();
  EXPECT_EQ(Values(get<toolkit::ValueList>("ValueListEditor1")), (std::vector<std::string>{"0=abc", "1=b.c"}));
  EXPECT_EQ(get<toolkit::Edit>("FileEdit").text(), "abc");
  EXPECT_EQ(app.screen.system.library().SelectedPresetName(), "abc");
}

// The row chosen is the file loaded: "v1.2" is v1.2.Nddt, never v1.Nddt.
TEST_F(Library, LoadingARowWithADotUploadsThatFile) {
  presets::DiskFileSystem disk;
  params::ParameterModel v1, v12;
  // The stored value in group 3 slot 0, 111 or 222, tells which of the two files reached the
  // processor.
  v1.setStore(3, 0, 111);
  v12.setStore(3, 0, 222);
  ASSERT_TRUE(presets::WritePresetFile(v1, disk, presets, "v1").ok());
  ASSERT_TRUE(presets::WritePresetFile(v12, disk, presets, "v1.2").ok());
  ASSERT_TRUE(connect());
  EXPECT_EQ(Values(get<toolkit::ValueList>("ValueListEditor1")), (std::vector<std::string>{"0=v1", "1=v1.2"}));
  // A mouse pick of row 1 puts v1.2 in the edit, and the confirm text then carries that name.
  get<toolkit::ValueList>("ValueListEditor1").userSelectRow(1);
  EXPECT_EQ(get<toolkit::Edit>("FileEdit").text(), "v1.2");
  click("RzButton1");
  EXPECT_EQ(app.dialogs.lastText(), "加载模式：v1.2?");
  // The upload runs on the virtual clock. runUntil gives up at the bound of 20000, and the
  // assertion fails if the end line never appears.
  ASSERT_TRUE(app.runUntil([&] { return app.simLines("end of upload").size() == 1; }, 20000));
  EXPECT_EQ(app.processor.param(3, 0), 222);
}

TEST_F(Library, ClickAndArrowKeysSelectRowsAndTheCursorStartsBeforeRowOne) {
  for (const char* f : {"a.Nddt", "b.Nddt", "c.Nddt"}) Touch(presets / f);
  show();
  auto& edit = get<toolkit::Edit>("FileEdit");
  const auto& library = app.screen.system.library();
  // The cursor begins at 0 while row 1 is already current, so this first press only moves the
  // cursor.
  edit.userKeyDown(toolkit::Edit::KeyDown);  // the cursor reaches row 1, already current
  EXPECT_EQ(library.SelectedPresetName(), "a");
  edit.userKeyDown(toolkit::Edit::KeyDown);
  EXPECT_EQ(library.SelectedPresetName(), "b");
  EXPECT_EQ(edit.text(), "b");
  for (int i = 0; i < 5; ++i) edit.userKeyDown(toolkit::Edit::KeyDown);  // stops at the last row
  EXPECT_EQ(library.SelectedPresetName(), "c");
  EXPECT_EQ(library.PresetListCursor(), 3);
  edit.userKeyDown(toolkit::Edit::KeyUp);
  EXPECT_EQ(library.SelectedPresetName(), "b");

  // A mouse pick of row 0 (the list is keyed from 0) sets the cursor to 1, fills the edit and
  // gives it focus.
  get<toolkit::ValueList>("ValueListEditor1").userSelectRow(0);
  EXPECT_EQ(edit.text(), "a");
  EXPECT_TRUE(edit.focused());
  EXPECT_EQ(library.PresetListCursor(), 1);
}

TEST_F(Library, SaveAsAdministratorWritesTheFileAndListsIt) {
  show();
  // In these tests image slot 33 of group 0 holds the role: 1 lets the save go ahead, while the
  // UserSave cases set 0 and are refused.
  app.model.setImage(0, 33, 1);
  app.model.setStore(3, 1, 321);
  get<toolkit::Edit>("FileEdit").userType("party");
  click("RzButton2");
  EXPECT_EQ(shownCount(), 0u);
  EXPECT_TRUE(std::filesystem::exists(presets / "party.Nddt"));
  EXPECT_EQ(Values(get<toolkit::ValueList>("ValueListEditor1")), std::vector<std::string>{"0=party"});

  // Reading the file back proves that store(3, 1) was written into it, not just that a file
  // exists.
  params::ParameterModel back;
  presets::DiskFileSystem disk;
  ASSERT_TRUE(presets::ReadPresetFile(back, disk, presets, "party").ok());
  EXPECT_EQ(back.store(3, 1), 321);
}

// After a save the list used to select its first row, so "Load to Device"
// would load another file than the one just saved.
TEST_F(Library, SaveSelectsTheFileJustSaved) {
  // Saving party among a, m and z puts it at row 2 in the sorted list. The list must select that
  // row, the arrow keys must go on from it, and Load must upload it, so the processor ends with
  // 333 in group 3 slot 0.
  for (const char* f : {"a.Nddt", "m.Nddt", "z.Nddt"}) Touch(presets / f);
  ASSERT_TRUE(connect());
  app.model.setImage(0, 33, 1);
  app.model.setStore(3, 0, 333);
  auto& edit = get<toolkit::Edit>("FileEdit");
  edit.setText("");
  edit.userType("party");
  click("RzButton2");
  const auto& library = app.screen.system.library();
  EXPECT_EQ(Values(get<toolkit::ValueList>("ValueListEditor1")),
            (std::vector<std::string>{"0=a", "1=m", "2=party", "3=z"}));
  EXPECT_EQ(get<toolkit::ValueList>("ValueListEditor1").selectedRow(), 2);
  EXPECT_EQ(library.SelectedPresetName(), "party");
  EXPECT_EQ(edit.text(), "party");
  edit.userKeyDown(toolkit::Edit::KeyDown);  // the arrow keys go on from the saved row
  EXPECT_EQ(library.SelectedPresetName(), "z");
  edit.userKeyDown(toolkit::Edit::KeyUp);
  EXPECT_EQ(library.SelectedPresetName(), "party");

  // Clears the simulator log so the count of upload end lines starts at zero.
  app.simLog.clear();
  click("RzButton1");
  EXPECT_EQ(app.dialogs.lastText(), "加载模式：party?");
  ASSERT_TRUE(app.runUntil([&] { return app.simLines("end of upload").size() == 1; }, 20000));
  EXPECT_EQ(app.processor.param(3, 0), 333);
}

// A user is told at once that saving is not allowed: no overwrite question
// first, nothing written, whether the name exists or not.
struct UserSaveCase {
  // Becomes the test name suffix through the name generator at the instantiation.
  const char* label;
  const char* existing;  // nullptr: no such file yet
};

class UserSave : public SystemPageTest, public ::testing::WithParamInterface<UserSaveCase> {};

// Role 0 is set. With or without an existing file, exactly one dialog appears, the refusal with
// caption Confirm, and the file set under root is unchanged.
TEST_P(UserSave, IsRefusedBeforeAnyOverwriteQuestion) {
  if (GetParam().existing) Touch(presets / GetParam().existing);
  show();
  app.model.setImage(0, 33, 0);
  const auto before = FilesIn(root);
  get<toolkit::Edit>("FileEdit").setText("");
  get<toolkit::Edit>("FileEdit").userType("party");
  click("RzButton2");
  ASSERT_EQ(shownCount(), 1u);
  EXPECT_EQ(app.dialogs.shown[0].text, "用户模式无法执行保存操作!");
  EXPECT_EQ(app.dialogs.shown[0].caption, "Confirm");
  EXPECT_EQ(FilesIn(root), before);
}

// The third argument turns each case's label into the test name suffix, ExistingName or NewName.
INSTANTIATE_TEST_SUITE_P(Cases, UserSave,
                         ::testing::Values(UserSaveCase{"ExistingName", "party.Nddt"}, UserSaveCase{"NewName", nullptr}),
                         [](const auto& info) { return std::string(info.param.label); });

// Cancel on the OkCancel question leaves the file holding its single byte. A second click answered
// with Ok writes a readable preset, which makes two dialogs in all.
TEST_F(Library, OverwriteQuestionComesForTheAdministratorAndCancelWritesNothing) {
  Touch(presets / "party.Nddt");
  show();
  app.model.setImage(0, 33, 1);
  get<toolkit::Edit>("FileEdit").setText("party");
  app.dialogs.answers = {toolkit::DialogAnswer::Cancel};
  click("RzButton2");
  ASSERT_EQ(shownCount(), 1u);
  EXPECT_EQ(app.dialogs.shown[0].text, "文件已存在,覆盖它吗?");
  EXPECT_EQ(app.dialogs.shown[0].caption, "*系统提示*");
  EXPECT_EQ(app.dialogs.shown[0].buttons, toolkit::DialogButtons::OkCancel);
  std::ifstream in(presets / "party.Nddt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x");

  app.dialogs.answers = {toolkit::DialogAnswer::Ok};
  click("RzButton2");
  EXPECT_EQ(shownCount(), 2u);
  params::ParameterModel back;
  presets::DiskFileSystem disk;
  EXPECT_TRUE(presets::ReadPresetFile(back, disk, presets, "party").ok());
}

// Names that would leave the folder or hide the file are refused with the
// clear message; nothing is written anywhere.
class UnsafeNames : public SystemPageTest, public ::testing::WithParamInterface<const char*> {};

// The administrator role is set, so only the name check can refuse the save. The message is the
// InvalidName text in language 1, and nothing appears under root or beside the presets folder.
TEST_P(UnsafeNames, AreRefusedAndNothingIsWritten) {
  show();
  app.model.setImage(0, 33, 1);
  const auto before = FilesIn(root);
  get<toolkit::Edit>("FileEdit").userType(GetParam());
  click("RzButton2");
  ASSERT_EQ(shownCount(), 1u);
  EXPECT_EQ(app.dialogs.lastText(), presets::TextOf(presets::PresetMessage::InvalidName).in(1));
  EXPECT_EQ(FilesIn(root), before);
  EXPECT_FALSE(std::filesystem::exists(presets.parent_path() / "evil.Nddt"));
}

// Covers parent steps, both path separators, a bare "..", a leading dot and a control character.
INSTANTIATE_TEST_SUITE_P(Names, UnsafeNames,
                         ::testing::Values("../evil", "../../evil", "a/b", "a\\b", "..", ".hidden", "tab\tname"));

TEST_F(Library, LoadToDeviceUploadsEveryBlockOfGroupsOneToElevenOnce) {
  params::ParameterModel source;
  // Every slot from 0 to GroupSize[g] of groups 1 to 11 gets a value in 1..500 that varies with
  // group and slot. For example, group 1 slot 0 gets 37 % 500 + 1 = 38, so a value landing in the
  // wrong place would show.
  for (int g = 1; g <= 11; ++g)
    for (int s = 0; s <= params::GroupSize[g]; ++s) source.setStore(g, s, (g * 37 + s * 11) % 500 + 1);
  presets::DiskFileSystem disk;
  ASSERT_TRUE(presets::WritePresetFile(source, disk, presets, "live").ok());
  ASSERT_TRUE(connect());
  app.simLog.clear();
  click("RzButton1");
  EXPECT_EQ(app.dialogs.lastText(), "加载模式：live?");
  // The Factory page's log holds the file's pairs, then the link's own lines follow.
  const auto& memo = get<toolkit::Memo>("Memo2").lines();
  // The memo starts with 625 pairs, one per slot. The first is 0100 for group 1 slot 0 and the
  // last is 0B54 for group 11 slot 84: the group is the high byte and the slot the low byte.
  ASSERT_GE(memo.size(), 625u);
  EXPECT_EQ(memo[0], "0100 " + std::to_string(source.store(1, 0)));
  EXPECT_EQ(memo[624], "0B54 " + std::to_string(source.store(11, 84)));
  // Just after the confirm the session is in Standby while the upload runs, and it must come back
  // online once the upload is done.
  EXPECT_EQ(app.link.session.state, device_link::LinkState::Standby);
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));

  std::vector<std::string> blocks;
  // Each line is cut at its colon and the results are compared in order. Block b of group g starts
  // at index 10*b, so every group goes out in turn, each block from 0 to LastBlock[g] exactly
  // once.
  for (const auto& line : app.simLines("block write group")) blocks.push_back(line.substr(0, line.find(':')));
  std::vector<std::string> expected;
  for (int g = 1; g <= 11; ++g)
    for (int b = 0; b <= device_link::LastBlock[g]; ++b)
      expected.push_back("block write group " + std::to_string(g) + " first " + std::to_string(10 * b));
  EXPECT_EQ(blocks, expected);
  EXPECT_EQ(app.simLines("end of upload").size(), 1u);
  for (int g = 1; g <= 11; ++g)
    for (int s = 0; s <= params::GroupSize[g]; ++s)
      ASSERT_EQ(app.processor.param(g, s), source.store(g, s)) << g << ":" << s;
}

TEST_F(Library, LoadOfACorruptedFileSendsNothing) {
  // A line that is not a valid encoded pair makes the load fail with the format message before
  // anything is sent. A second later no block write has appeared and the link is still online.
  std::ofstream(presets / "bad.Nddt") << "00FF\r\n";
  ASSERT_TRUE(connect());
  app.simLog.clear();
  click("RzButton1");
  EXPECT_EQ(app.dialogs.lastText(), "文件格式错误!");
  app.clock.advance(1000);
  EXPECT_TRUE(app.simLines("block write").empty());
  EXPECT_TRUE(app.online());
}

// A hostile value is refused with the line it stands on, and nothing is sent.
TEST_F(Library, LoadOfAFileWithAValueOutOfRangeNamesTheLine) {
  auto lines = presets::BuildPresetLines(params::ParameterModel{});
  // Index 7 is the file's eighth line, so the message counts lines from one. The line is the sixth
  // preset address and the value 70000, each XORed with 7, and 70000 is above 65535.
  lines[7] = std::to_string(presets::PresetAddresses()[5] ^ 7) + " " + std::to_string(70000 ^ 7);
  std::vector<std::string> encoded;
  for (const auto& line : lines) encoded.push_back(presets::EncodeLine(line));
  std::ofstream(presets / "hostile.Nddt", std::ios::binary) << presets::JoinFileLines(encoded);
  ASSERT_TRUE(connect());
  app.simLog.clear();
  click("RzButton1");
  // The file's eighth line, as a person counts.
  EXPECT_EQ(app.dialogs.lastText(), "文件格式错误! 参数值超出0到65535的范围（第8行）");
  app.clock.advance(1000);
  EXPECT_TRUE(app.simLines("block write").empty());
  EXPECT_TRUE(app.online());
}

// With no files the edit is empty. Load still asks with an empty name and then reports that no
// file exists, which makes two dialogs.
TEST_F(Library, EmptyFolderAsksAboutAnEmptyNameThenFindsNoFile) {
  ASSERT_TRUE(connect());
  EXPECT_TRUE(get<toolkit::ValueList>("ValueListEditor1").rows().empty());
  EXPECT_EQ(get<toolkit::Edit>("FileEdit").text(), "");
  click("RzButton1");
  ASSERT_EQ(shownCount(), 2u);
  EXPECT_EQ(app.dialogs.shown[0].text, "加载模式：?");
  EXPECT_EQ(app.dialogs.shown[1].text, "文件不存在");
}

// Offline, Load shows no dialog at all, even though a file is present.
TEST_F(Library, LoadToDeviceOfflineDoesNothing) {
  Touch(presets / "a.Nddt");
  show();
  click("RzButton1");
  EXPECT_EQ(shownCount(), 0u);
}

}  // namespace
