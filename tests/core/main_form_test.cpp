/*
 * Drives the main window against scripted dialogs and a virtual scheduler, so no real time passes
 * and no real dialog appears. Tests replace the window's service hooks and the model's refresh
 * hook with lambdas that log or count calls. They then check the order of the startup steps, the
 * folder layout that FormShow and ResolveProgramFolders produce, and which close and window-button
 * actions fire. Folder tests work in a fresh temporary folder, and two of them point XDG_DATA_HOME
 * at it through a scoped override so the user data fallback also lands inside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/main_form.h"
#include "scoped_environment.h"
#include "temp_folder.h"
#include "toolkit/scripted_dialogs.h"
#include "toolkit/version.h"
#include "toolkit/virtual_scheduler.h"

namespace {

namespace fs = std::filesystem;

class MainFormTest : public ::testing::Test {
 protected:
  params::ParameterModel model;
  toolkit::ScriptedDialogs dialogs;
  toolkit::VirtualScheduler clock;
  // Members are built in declaration order, so model, dialogs and clock already exist when the
  // form takes them.
  app::MainForm form{model, dialogs, clock};
  test_support::TempFolder temp{"zorvi-main"};
  // Declared after temp because its initialiser reads temp's path.
  const fs::path folder = temp.path();
};

TEST_F(MainFormTest, ChromeHasTheFixedDesign) {
  EXPECT_EQ(form.get<toolkit::Label>("Label77").caption(), "Zorvi5.1 Audio Effect Controller 0.4.0");
  EXPECT_EQ(form.get<toolkit::Label>("LinkLabel").caption(), "设备未连接");
  EXPECT_EQ(form.get<toolkit::Button>("LinkBtn").hint(), "Link");
  EXPECT_EQ(form.get<toolkit::PictureButton>("RzBmpButton1").cursor(), toolkit::Cursor::NotAllowed);
  EXPECT_FALSE(form.get<toolkit::PictureButton>("FormTabBtn9").visible());
  // Button names count from 1 while tags count from 0, so the eighth button carries tag 7.
  EXPECT_EQ(form.get<toolkit::PictureButton>("FormTabBtn8").tag(), 7);
  // The System button comes first in the strip and Surround sits before Sub.
  EXPECT_LT(form.get<toolkit::PictureButton>("FormTabBtn8").bounds().x, form.get<toolkit::PictureButton>("FormTabBtn1").bounds().x);
  EXPECT_LT(form.get<toolkit::PictureButton>("FormTabBtn7").bounds().x, form.get<toolkit::PictureButton>("FormTabBtn6").bounds().x);
  // Each marker's tag equals its index; index 15 is the high-pass marker.
  for (int i = 0; i < app::MainForm::MarkerCount; ++i) EXPECT_EQ(form.EqMarkers()[i]->tag(), i);
  EXPECT_EQ(form.EqMarkers()[15]->name(), "HPF");
  // There are nine pages even though the ninth tab button is hidden.
  EXPECT_EQ(form.pageControl().pages().size(), 9u);
}

TEST_F(MainFormTest, CreationResetsEveryEqualiserAndSendsNothing) {
  std::vector<std::string> steps;
  form.services.layoutEqGraph = [&] { steps.push_back("graph"); };
  form.services.buildRegistry = [&] { steps.push_back("registry"); };
  form.services.selectFirstPage = [&] { steps.push_back("page"); };
  // No sender is set on the model, so the reset can write values without any being sent.
  model.refresh = [&](int scope) { steps.push_back("refresh " + std::to_string(scope)); };
  form.FormCreate();
  // The graph layout and the registry come before the refresh, and the first page is selected
  // last.
  EXPECT_EQ(steps, (std::vector<std::string>{"graph", "registry", "refresh 20", "page"}));
  // Music slot 12 holding 361 is the low-pass default that ResetEq writes, which shows the reset
  // ran.
  EXPECT_EQ(model.store(params::GroupMusic, 12), 361);
}

TEST_F(MainFormTest, FirstShowCreatesTheFoldersAndStartsTheTimer) {
  int polls = 0, listed = 0;
  form.services.eqPoll = [&] { ++polls; };
  form.services.fillPresetList = [&] { ++listed; };
  // The folders are created under the program folder passed in.
  form.FormShow(folder.string());
  EXPECT_TRUE(fs::is_directory(folder / "Mode" / "Zorvi2Mode"));
  EXPECT_EQ(form.folders.PresetFolder, (folder / "Mode" / "Zorvi2Mode").string());
  EXPECT_TRUE(form.MainWindowShown);
  EXPECT_EQ(listed, 1);
  clock.advance(100);
  // 100 ms of virtual time gives ten polls, one every 10 ms.
  EXPECT_EQ(polls, 10);
}

TEST_F(MainFormTest, ExistingFoldersAreLeftAlone) {
  fs::create_directories(folder / "Mode" / "Zorvi2Mode");
  std::ofstream(folder / "Mode" / "Zorvi2Mode" / "keep.Nddt") << "x";
  // The trailing separator is stripped before the folder is stored.
  form.FormShow(folder.string() + "/");
  EXPECT_TRUE(fs::exists(folder / "Mode" / "Zorvi2Mode" / "keep.Nddt"));
  EXPECT_EQ(form.folders.ProgramFolder, folder.string()) << "no trailing separator";
}

TEST_F(MainFormTest, AFolderThatCannotBeWrittenFallsBackToTheUserDataFolder) {
  const test_support::ScopedEnvironment environment("XDG_DATA_HOME", folder.string());
  // A program folder that does not exist cannot be written, so the folders move to zorvi51 under
  // XDG_DATA_HOME.
  const auto folders = app::ResolveProgramFolders((folder / "missing" / "bin").string());
  EXPECT_EQ(folders.ProgramFolder, (folder / "zorvi51").string());
  EXPECT_EQ(folders.PresetFolder, (folder / "zorvi51" / "Mode" / "Zorvi2Mode").string());
}

TEST_F(MainFormTest, AnInstalledProgramKeepsItsPresetsInTheUserDataFolderEvenWhereItMayWrite) {
  fs::create_directories(folder / "usr" / "bin");
  fs::create_directories(folder / "build");
  fs::create_directories(folder / "usr" / "share" / "applications");
  // An empty desktop file named after the application id, in share/applications beside bin, marks
  // the bin folder as an installed program.
  std::ofstream(folder / "usr" / "share" / "applications" / (std::string(toolkit::ApplicationId) + ".desktop"));
  const test_support::ScopedEnvironment environment("XDG_DATA_HOME", (folder / "data").string());
  const auto installed = app::ResolveProgramFolders((folder / "usr" / "bin").string());
  const auto built = app::ResolveProgramFolders((folder / "build").string());
  EXPECT_EQ(installed.ProgramFolder, (folder / "data" / "zorvi51").string()) << "not beside the installed program";
  EXPECT_EQ(built.ProgramFolder, (folder / "build").string()) << "a build folder keeps them beside it";
}

TEST_F(MainFormTest, ClosingSendsTheNoticeOnlyWhenOnline) {
  // The same form is asked twice; FormCloseQuery must allow closing both times and send a notice
  // only in the online pass.
  for (bool online : {false, true}) {
    int notices = 0;
    form.services.linkOnline = [&] { return online; };
    form.services.sendClosingNotice = [&] { ++notices; };
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_EQ(notices, online ? 1 : 0);
  }
}

TEST_F(MainFormTest, TheMiddleWindowButtonDoesNothing) {
  int actions = 0;
  form.services.minimise = [&] { ++actions; };
  form.services.close = [&] { ++actions; };
  // The first picture button, which shows the not-allowed cursor, fires neither hook; the second
  // fires exactly one.
  form.get<toolkit::PictureButton>("RzBmpButton1").userClick();
  EXPECT_EQ(actions, 0);
  form.get<toolkit::PictureButton>("RzBmpButton2").userClick();
  EXPECT_EQ(actions, 1);
}

}  // namespace
