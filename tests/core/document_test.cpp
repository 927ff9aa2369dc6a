// Preset files opened in the window: the open file's model (open, edit, save,
// the same bytes back), files the reader refuses, editing without the
// processor, the choice when a processor connects, and the compare list.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/document/document_texts.h"
#include "app_harness.h"
#include "presets/open_preset.h"
#include "presets/preset_codec.h"
#include "presets/preset_file.h"
#include "presets/system_texts.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using presets::PresetMessage;

// Addresses the tests edit and read back through storeAt, or through the simulated processor's
// param with GroupOf and SlotOf. The switch is flipped with 1 - value, which stays within its two
// items only while it holds 0 or 1.
constexpr int RmsSwitch = 776;                                      // MusRmsSWBox, Music page
constexpr int Band1Gain = params::Address(params::GroupMusic, 16);  // MusGainEdit1
constexpr int ReverbBand2Gain = params::Address(params::GroupReverb, 13 + 5 + 2);
constexpr int MusicVolume = 21;  // SysMusNormalVolBar, System page

// Reads the whole file as bytes so comparisons are byte for byte. A missing file gives an empty
// string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes in binary mode so the bytes, line ends included, land unchanged. The temporary stream
// flushes and closes at the end of the statement.
void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Gives every preset address its own value, (address * 7) % 300, which always lies in 0..299. For
// example, 769 * 7 = 5383, and 5383 % 300 = 283. Each call builds the same model afresh, so the
// test can rebuild it to compare against.
params::ParameterModel Patterned() {
  params::ParameterModel model;
  for (int address : presets::PresetAddresses())
    model.setStore(params::GroupOf(address), params::SlotOf(address), (address * 7) % 300);
  return model;
}

// Encodes each plain line on its own and then joins them into file bytes. Tests can therefore
// alter, drop or replace a plain line before encoding.
std::string Encoded(std::vector<std::string> plain) {
  for (auto& line : plain) line = presets::EncodeLine(line);
  return presets::JoinFileLines(plain);
}

// A file holding the simulated processor's settings (values every control can show).
params::ParameterModel SimulatorSet(const sim::Processor& processor) {
  // Copies the processor's value at every preset address, so the opened file holds values the
  // controls can show and a connected processor would already have.
  params::ParameterModel model;
  for (int address : presets::PresetAddresses())
    model.setStore(params::GroupOf(address), params::SlotOf(address),
                   processor.param(params::GroupOf(address), params::SlotOf(address)));
  return model;
}

// Each test gets a fresh temporary folder, and room.Nddt inside it is the file under test.
class OpenPresetTest : public ::testing::Test {
 protected:
  test_support::TempFolder folder{"zorvi-open"};
  presets::DiskFileSystem disk;
  fs::path file() const { return folder.path() / "room.Nddt"; }
};

// The original bytes come from the same encoder that save uses, so an unedited save must reproduce
// them exactly.
TEST_F(OpenPresetTest, OpensEditsAndSavesTheSameBytesBack) {
  const std::string original = presets::EncodePresetFile(Patterned());
  WriteBytes(file(), original);
  params::ParameterModel model;
  presets::OpenPreset open;
  ASSERT_TRUE(open.open(model, disk, file()).ok());
  for (int address : presets::PresetAddresses()) ASSERT_EQ(model.storeAt(address), Patterned().storeAt(address));
  EXPECT_FALSE(open.modified(model));

  ASSERT_TRUE(open.save(model, disk).ok());
  EXPECT_EQ(ReadBytes(file()), original) << "byte for byte";

  // modified compares the model with the values last opened or saved, not with a count of edits.
  // Flipping the switch twice therefore reads as unmodified again.
  model.WriteParameter(RmsSwitch, 1 - model.storeAt(RmsSwitch));
  EXPECT_TRUE(open.modified(model));
  model.WriteParameter(RmsSwitch, 1 - model.storeAt(RmsSwitch));
  EXPECT_FALSE(open.modified(model)) << "back to the saved value";

  // After the save, the reread file must hold exactly one entry for the band gain, and it must
  // carry the new value 155.
  model.WriteParameter(Band1Gain, 155);
  ASSERT_TRUE(open.save(model, disk).ok());
  EXPECT_FALSE(open.modified(model));
  const presets::PresetParse reread = presets::CheckPresetFile(disk, file());
  ASSERT_TRUE(reread.ok());
  EXPECT_EQ(std::count(reread.entries.begin(), reread.entries.end(), presets::PresetEntry{Band1Gain, 155}), 1);
}

// A name without an ending gets .Nddt appended, and the written bytes equal a fresh encoding of
// the model.
TEST_F(OpenPresetTest, SaveAsAddsTheEndingAndRefusesNamesTheLibraryRefuses) {
  params::ParameterModel model = Patterned();
  presets::OpenPreset open;
  ASSERT_TRUE(open.saveAs(model, disk, folder.path() / "hall").ok());
  EXPECT_EQ(open.path(), folder.path() / "hall.Nddt");
  EXPECT_EQ(ReadBytes(open.path()), presets::EncodePresetFile(model));
  // A name with a leading dot is refused as invalid, and a folder that does not exist cannot be
  // written. Neither refusal may move path() away from the last good save.
  EXPECT_EQ(open.saveAs(model, disk, folder.path() / ".hidden.Nddt").message, PresetMessage::InvalidName);
  EXPECT_EQ(open.saveAs(model, disk, folder.path() / "missing-folder" / "x.Nddt").message, PresetMessage::CannotWriteFile);
  EXPECT_EQ(open.path(), folder.path() / "hall.Nddt") << "a refused save changes nothing";
}

// The window without a processor: no port is listed, nothing connects.
class OfflineDocument : public ::testing::Test {
 protected:
  // The file is built from the simulated processor's values after start, so every control can show
  // what it holds.
  void SetUp() override {
    app.start();
    made = SimulatorSet(app.processor);
    WriteBytes(file(), presets::EncodePresetFile(made));
  }
  fs::path file() const { return folder.path() / "room.Nddt"; }
  app::DocumentSession& document() { return app.controller.document; }
  const std::string& fileState() { return app.form.get<toolkit::Label>("FileStateLabel").caption(); }

  test_support::TempFolder folder{"zorvi-doc"};
  // An empty port list, so no search can reach the simulated processor and every edit stays in the
  // window.
  test_support::AppHarness app{std::vector<std::string>{}};
  params::ParameterModel made;
};

// line is -1 in every case here and is passed unchanged to MessageText.
struct BadFile {
  const char* what;
  std::string bytes;  // empty: no file at all
  PresetMessage message;
  int line;
};

TEST_F(OfflineDocument, BadFilesAreRefusedWithTheReadersMessages) {
  std::vector<std::string> plain = presets::BuildPresetLines(made);
  std::vector<std::string> altered = plain;
  altered[5] = std::to_string(presets::PresetAddresses()[3] ^ 5) + " " + std::to_string((made.storeAt(presets::PresetAddresses()[3]) + 1) ^ 5);
  std::vector<std::string> shortened = plain;
  // Dropping one line must also be reported as corrupted data.
  shortened.erase(shortened.begin() + 10);
  std::vector<std::string> wrongModel = plain;
  wrongModel[1] = "Orbec 12345";
  const BadFile cases[] = {
      {"no such file", "", PresetMessage::FileNotFound, -1},
      {"not hexadecimal", "ZZZZ\r\n", PresetMessage::FileFormatError, -1},
      {"another model", Encoded(wrongModel), PresetMessage::FileFormatError, -1},
      {"a value altered", Encoded(altered), PresetMessage::DataCorrupted, -1},
      {"a line deleted", Encoded(shortened), PresetMessage::DataCorrupted, -1},
  };
  // Taken before any case, so every refused open can be checked against one value that must never
  // change.
  const int before = app.model.storeAt(Band1Gain);
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path bad = folder.path() / "bad.Nddt";
    // Removing the file first gives the no-such-file case no file at all and gives each other case
    // only its own bytes.
    fs::remove(bad);
    if (!c.bytes.empty()) WriteBytes(bad, c.bytes);
    EXPECT_FALSE(document().openFile(bad));
    // The dialog must show exactly the reader's message text, and a refused open must leave no
    // document open.
    EXPECT_EQ(app.dialogs.lastText(), presets::MessageText(c.message, c.line, 1));
    EXPECT_FALSE(document().documentOpen());
    EXPECT_EQ(app.model.storeAt(Band1Gain), before) << "the store is untouched";
  }
}

// Opening puts the file's values into the controls and the file name into the state label and
// title. The System volume bar stays disabled because files hold no System values.
TEST_F(OfflineDocument, EveryPageShowsAndEditsTheFileWhichSavesWithTheEdits) {
  ASSERT_TRUE(document().openFile(file()));
  auto& box = app.form.get<toolkit::ComboBox>("MusRmsSWBox");
  EXPECT_EQ(box.itemIndex(), made.storeAt(RmsSwitch));
  EXPECT_EQ(fileState(), "room.Nddt");
  EXPECT_EQ(app.form.titlePrefix(), "room.Nddt");
  EXPECT_FALSE(app.form.get<toolkit::TrackBar>("SysMusNormalVolBar").enabled()) << "files hold no System values";

  // An edit marks the file unsaved in both the label and the title. With no processor, nothing is
  // written to the simulator.
  box.userSelect(1 - box.itemIndex());
  EXPECT_EQ(fileState(), "room.Nddt（未保存）");
  EXPECT_EQ(app.form.titlePrefix(), "room.Nddt*");
  EXPECT_TRUE(app.simLines("write").empty());

  // Switching the language to English rewrites the unsaved mark in the state label.
  app.form.get<toolkit::ComboBox>("RzComboBox80").userSelect(0);  // English
  EXPECT_EQ(fileState(), "room.Nddt (unsaved)");

  // Saving clears the mark, and the file on disk holds the switch's edited item exactly once.
  app.form.get<toolkit::Button>("SaveFileBtn").userClick();
  EXPECT_EQ(fileState(), "room.Nddt");
  const presets::PresetParse saved = presets::CheckPresetFile(presets::DiskFileSystem(), file());
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(std::count(saved.entries.begin(), saved.entries.end(), presets::PresetEntry{RmsSwitch, box.itemIndex()}), 1);
}

// Values a control cannot show as they are (a band type past its list, a
// button's 2, mic 2's own EQ with the link on) are shown as best they can be
// and kept: opening marks nothing modified and saving gives the same bytes.
TEST_F(OfflineDocument, OpeningAndSavingWithoutAnEditLeavesTheFileByteIdentical) {
  // These values cannot all be shown as they are by their controls. Opening, the timers and the
  // bank switches must leave them all stored unchanged.
  made.setStore(params::GroupMusic, params::EqStart[params::GroupMusic], 9);  // band 1's type: past the list
  made.setStore(params::GroupFront, 4, 2);                                     // a mute button's 2
  made.setStore(params::GroupMic2, 0, 1);                                      // the mic EQ link on
  made.setStore(params::GroupMic1, 20, 111);
  made.setStore(params::GroupMic2, 20, 222);  // and mic 2's own value, as the processor held it
  const std::string bytes = presets::EncodePresetFile(made);
  WriteBytes(file(), bytes);
  ASSERT_TRUE(document().openFile(file()));
  // Three seconds lets the start-up search and the EQ timer run. Neither may mark the document
  // modified.
  app.clock.advance(3000);  // the start-up search for a processor, the EQ ticks
  EXPECT_EQ(fileState(), "room.Nddt") << "nothing is marked modified";
  EXPECT_EQ(app.form.titlePrefix(), "room.Nddt");
  // Two presses show mic 2's bank and then mic 1's again. Neither switch may change a stored
  // value, so the save reproduces the bytes.
  app.form.get<toolkit::Button>("MicAToMicBBtn").userClick();  // mic 2's bank shown, then mic 1's again
  app.form.get<toolkit::Button>("MicAToMicBBtn").userClick();
  app.form.get<toolkit::Button>("SaveFileBtn").userClick();
  EXPECT_EQ(ReadBytes(file()), bytes);
}

// A file named on the command line is edited without a processor: not finding
// one is said in the status, not in a box, until the person presses LinkBtn.
TEST_F(OfflineDocument, AFailedSearchForAProcessorIsQuietUntilLinkBtn) {
  // Counts the plain failure boxes shown so far.
  const auto linkFailures = [&] {
    const std::vector<std::string> shown = app.messages();
    return std::count(shown.begin(), shown.end(), "连接失败!");
  };
  ASSERT_TRUE(document().openFile(file()));
  // quietFailure is set after the search starts, the same state start-up reaches when a file is
  // named.
  app.link.manager.LinkButton();         // a search starts ...
  app.link.manager.quietFailure = true;  // ... as at start-up with a file named
  const auto before = linkFailures();
  app.clock.advance(5000);
  EXPECT_EQ(linkFailures(), before);
  EXPECT_EQ(app.form.get<toolkit::Label>("LinkLabel").caption(), "未找到处理器");
  // A press of LinkBtn makes the next failure loud again, so exactly one more box appears.
  app.form.get<toolkit::Button>("LinkBtn").userClick();
  app.clock.advance(5000);
  EXPECT_EQ(linkFailures(), before + 1) << "a search the person asked for ends with the usual box";
}

TEST_F(OfflineDocument, ClosingOrOpeningAnotherFileAsksAboutUnsavedChanges) {
  ASSERT_TRUE(document().openFile(file()));
  auto& box = app.form.get<toolkit::ComboBox>("MusRmsSWBox");
  box.userSelect(1 - box.itemIndex());
  // Each queued answer is used by the next question. Cancel refuses the close, and the question
  // offers Yes, No and Cancel.
  app.dialogs.answers = {toolkit::DialogAnswer::Cancel};
  EXPECT_FALSE(app.form.FormCloseQuery()) << "Cancel keeps the window";
  EXPECT_EQ(app.dialogs.shown.back().buttons, toolkit::DialogButtons::YesNoCancel);
  EXPECT_EQ(app.dialogs.lastText(), "room.Nddt有未保存的修改. 保存吗?");
  app.dialogs.answers = {toolkit::DialogAnswer::Cancel};
  // Cancel on reopening refuses the open and keeps the unsaved edit.
  EXPECT_FALSE(document().openFile(file()));
  EXPECT_TRUE(document().modified());
  // The Open button asks once, after the file is chosen.
  app.dialogs.files = {file().string()};
  app.dialogs.answers = {toolkit::DialogAnswer::No};
  const std::size_t shown = app.dialogs.shown.size();
  app.form.get<toolkit::Button>("OpenFileBtn").userClick();
  EXPECT_EQ(app.dialogs.shown.size(), shown + 2) << "the file chooser and one question";
  EXPECT_FALSE(document().modified()) << "the file opened again";
  // No lets the window close and drops the edit. Yes saves first, which clears modified.
  box.userSelect(1 - box.itemIndex());
  app.dialogs.answers = {toolkit::DialogAnswer::No};
  EXPECT_TRUE(app.form.FormCloseQuery()) << "No drops the changes";
  app.dialogs.answers = {toolkit::DialogAnswer::Yes};
  EXPECT_TRUE(app.form.FormCloseQuery()) << "Yes saves them";
  EXPECT_FALSE(document().modified());
}

// A processor connects while a file is open without one.
class ConnectWithDocument : public ::testing::Test {
 protected:
  // The file's band 1 gain, 170, differs from the processor's, 60, so each test can tell which
  // side's settings are in force. The open file is also edited, so an upload must carry that edit
  // too.
  void SetUp() override {
    made = SimulatorSet(app.processor);
    // The processor's own EQ differs from the file's.
    made.setStore(params::GroupMusic, 16, 170);
    app.processor.setParam(params::GroupMusic, 16, 60);
    WriteBytes(file(), presets::EncodePresetFile(made));
    ASSERT_TRUE(app.controller.document.openFile(file()));
    auto& box = app.form.get<toolkit::ComboBox>("MusRmsSWBox");
    box.userSelect(1 - box.itemIndex());
    edited = box.itemIndex();
  }
  fs::path file() const { return folder.path() / "room.Nddt"; }
  int processorHas(int address) const { return app.processor.param(params::GroupOf(address), params::SlotOf(address)); }

  test_support::TempFolder folder{"zorvi-connect"};
  test_support::AppHarness app;
  params::ParameterModel made;
  int edited = 0;
};

// Yes uploads the document. The processor must reach the file's gain and then the link must come
// online. The System volume bar is enabled once a processor is connected.
TEST_F(ConnectWithDocument, UploadingSendsTheDocumentWithItsEdits) {
  app.dialogs.answers = {toolkit::DialogAnswer::Yes};
  ASSERT_TRUE(app.connect());
  ASSERT_TRUE(app.runUntil([&] { return processorHas(Band1Gain) == 170; }, 20000));
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_EQ(processorHas(RmsSwitch), edited);
  EXPECT_EQ(app.model.storeAt(Band1Gain), 170);
  EXPECT_NE(app.dialogs.lastText().find("room.Nddt"), std::string::npos);
  EXPECT_TRUE(app.form.get<toolkit::TrackBar>("SysMusNormalVolBar").enabled());
}

// No keeps the processor's settings in the model. The document stays open and counts as modified
// because the model now differs from the file.
TEST_F(ConnectWithDocument, KeepingTheProcessorsSettingsLeavesTheFileOpenForSaving) {
  app.dialogs.answers = {toolkit::DialogAnswer::No};
  ASSERT_TRUE(app.connect());
  app.clock.advance(1000);
  EXPECT_EQ(processorHas(Band1Gain), 60);
  EXPECT_EQ(app.model.storeAt(Band1Gain), 60) << "the processor's settings are in force";
  EXPECT_TRUE(app.controller.document.documentOpen());
  EXPECT_TRUE(app.controller.document.modified()) << "they differ from the file";
  EXPECT_TRUE(app.form.get<toolkit::TrackBar>("SysMusNormalVolBar").enabled());
}

// The existing comment ties this parameter to a locked panel. The queued Yes must not upload the
// file; instead the locked-panel text is shown and the processor keeps its gain of 60.
TEST_F(ConnectWithDocument, ALockedProcessorIsToldNotAskedAndKeepsItsSettings) {
  app.processor.setParam(0, 37, 1234);  // a user at a locked panel
  app.dialogs.answers = {toolkit::DialogAnswer::Yes};
  ASSERT_TRUE(app.connect());
  app.clock.advance(3000);
  EXPECT_EQ(processorHas(Band1Gain), 60) << "the file was uploaded into a locked processor";
  EXPECT_EQ(app.dialogs.lastText(), std::string(presets::LockedPanelText().chinese));
  EXPECT_TRUE(app.controller.document.documentOpen());
}

class CompareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Connects first, so the model holds the processor's settings. The file copies them and then
    // changes exactly three values, which makes exactly three rows.
    ASSERT_TRUE(app.connect());
    // The file: the processor's settings with three known differences.
    params::ParameterModel theirs;
    for (int address : presets::PresetAddresses())
      theirs.setStore(params::GroupOf(address), params::SlotOf(address), app.model.storeAt(address));
    theirs.setStore(params::GroupMusic, params::SlotOf(RmsSwitch), 1 - app.model.storeAt(RmsSwitch));
    theirs.setStore(params::GroupMusic, params::SlotOf(Band1Gain), 150);
    theirs.setStore(params::GroupReverb, params::SlotOf(ReverbBand2Gain), 100);
    WriteBytes(file(), presets::EncodePresetFile(theirs));
  }
  fs::path file() const { return folder.path() / "last-week.Nddt"; }
  int processorHas(int address) const { return app.processor.param(params::GroupOf(address), params::SlotOf(address)); }

  test_support::TempFolder folder{"zorvi-compare"};
  test_support::AppHarness app;
};

// The rows come in order: the Music switch, the Music EQ gain, then the reverb gain. The answer
// {0, 2} ticks the first and third rows and leaves out the gain, whose file column shows 150 as
// "6.0dB".
TEST_F(CompareTest, ListsEveryDifferenceAndTakesTheChosenRowsAsOneStep) {
  const int switchBefore = app.model.storeAt(RmsSwitch), gainBefore = app.model.storeAt(Band1Gain);
  const int reverbBefore = app.model.storeAt(ReverbBand2Gain);
  app.dialogs.rowAnswers = {std::vector<std::size_t>{0, 2}};  // leave the Music EQ gain out
  ASSERT_TRUE(app.controller.document.compareWith(file()));
  ASSERT_EQ(app.dialogs.rowChoices.size(), 1u);
  const toolkit::RowChoice& list = app.dialogs.rowChoices.back();
  ASSERT_EQ(list.rows.size(), 3u);
  EXPECT_EQ(list.columns, (std::vector<std::string>{"页面", "参数", "设备", "文件"}));
  EXPECT_EQ(list.rows[0][0], "音乐");
  EXPECT_EQ(list.rows[0][1], "压限开关");
  EXPECT_EQ(list.rows[1][1], "参量均衡 1 增益");
  EXPECT_EQ(list.rows[1][3], "6.0dB") << "in display units";
  EXPECT_EQ(list.rows[2][0], "效果");
  EXPECT_EQ(list.rows[2][1], "混响 参量均衡 2 增益");

  // After a second, the processor holds the two ticked values and keeps its own band gain. The
  // echo bank's value at the same slot must match between model and processor.
  app.clock.advance(1000);
  EXPECT_EQ(processorHas(RmsSwitch), 1 - switchBefore);
  EXPECT_EQ(processorHas(ReverbBand2Gain), 100) << "the reverb bank's address, whichever bank is shown";
  EXPECT_EQ(processorHas(Band1Gain), gainBefore);
  EXPECT_EQ(app.model.storeAt(params::Address(params::GroupEcho, params::SlotOf(ReverbBand2Gain))),
            processorHas(params::Address(params::GroupEcho, params::SlotOf(ReverbBand2Gain))));

  // Both taken rows form a single undo step, so one Undo press puts both processor values back.
  EXPECT_EQ(app.controller.document.history().undoSteps(), 1u);
  app.form.get<toolkit::Button>("UndoBtn").userClick();
  app.clock.advance(1000);
  EXPECT_EQ(processorHas(RmsSwitch), switchBefore);
  EXPECT_EQ(processorHas(ReverbBand2Gain), reverbBefore);
}

// A Factory value is taken only once the Factory code opened the Factory page;
// the other rows go in, and the refusal is told once.
TEST_F(CompareTest, FactoryRowsNeedTheFactoryCode) {
  // The file's factory gain is 140 unless the model already holds 140, in which case it is 100, so
  // the row always differs.
  const int factoryGain = params::EqAddress(params::GroupFactoryA, 0, params::EqGainField);
  params::ParameterModel theirs;
  for (int address : presets::PresetAddresses())
    theirs.setStore(params::GroupOf(address), params::SlotOf(address), app.model.storeAt(address));
  theirs.setStore(params::GroupFactoryA, params::SlotOf(factoryGain), app.model.storeAt(factoryGain) == 140 ? 100 : 140);
  theirs.setStore(params::GroupMusic, params::SlotOf(Band1Gain), 150);
  WriteBytes(file(), presets::EncodePresetFile(theirs));
  const int before = processorHas(factoryGain);

  // Both rows are ticked, but without the Factory page opened only the Music gain is taken. The
  // refusal text is the last dialog shown.
  app.dialogs.rowAnswers = {std::vector<std::size_t>{0, 1}};
  ASSERT_TRUE(app.controller.document.compareWith(file()));
  app.clock.advance(1000);
  EXPECT_EQ(processorHas(factoryGain), before);
  EXPECT_EQ(processorHas(Band1Gain), 150);
  EXPECT_EQ(app.dialogs.lastText(), std::string(presets::RefusalText(presets::AccessRefusal::FactoryCodeNeeded).chinese));

  // Once the Factory page counts as opened, ticking row 0 alone (now the factory gain) takes the
  // file's value.
  app.screen.controls.FactoryPageOpened = true;
  app.dialogs.rowAnswers = {std::vector<std::size_t>{0}};
  ASSERT_TRUE(app.controller.document.compareWith(file()));
  app.clock.advance(1000);
  EXPECT_EQ(processorHas(factoryGain), theirs.storeAt(factoryGain));
}

TEST_F(CompareTest, InEnglishAndWithARefusedFile) {
  // Item 0 of the language box is English. The list's caption, names and take button follow it.
  app.form.get<toolkit::ComboBox>("RzComboBox80").userSelect(0);
  ASSERT_TRUE(app.controller.document.compareWith(file()));
  const toolkit::RowChoice& list = app.dialogs.rowChoices.back();
  EXPECT_EQ(list.caption, "Compare with file");
  EXPECT_EQ(list.rows[0][0], "Music");
  EXPECT_EQ(list.rows[0][1], "RMS Switch");
  EXPECT_EQ(list.rows[2][1], "Reverb Parametric EQ 2 Gain");  // as zorvi51-ctl names calls it
  EXPECT_EQ(list.takeButton, "Take ticked values");
  // No row answer is queued, so the list closes with nothing taken and no undo step is recorded.
  EXPECT_EQ(app.controller.document.history().undoSteps(), 0u) << "closed: nothing taken";

  // Bytes the reader refuses as a format error make compareWith return false and show that
  // message.
  WriteBytes(folder.path() / "bad.Nddt", "0102\r\n");
  EXPECT_FALSE(app.controller.document.compareWith(folder.path() / "bad.Nddt"));
  EXPECT_EQ(app.dialogs.lastText(), presets::MessageText(PresetMessage::FileFormatError, -1, 0));
}

}  // namespace
