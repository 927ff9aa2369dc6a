// The three mode boxes against the simulator: questions, the administrator's
// save, and the reload after a mode load.
#include <gtest/gtest.h>

#include "access_fixture.h"

namespace {

using test_support::SystemPageTest;
using Modes = SystemPageTest;

TEST_F(Modes, LoadAsksThenReloadsGroupsOneToElevenAndComesBackOnline) {
  ASSERT_TRUE(connect());
  // Clearing the simulator log here leaves only the lines that the mode load causes.
  app.simLog.clear();
  // Item index 2 is named User3, because box items count modes from 1.
  get<toolkit::ComboBox>("SysModeBox").userSelect(2);

  ASSERT_EQ(shownCount(), 1u);
  EXPECT_EQ(app.dialogs.shown[0].caption, "Confirm");
  EXPECT_EQ(app.dialogs.shown[0].text, "模式切换为User3?");
  EXPECT_EQ(app.dialogs.shown[0].buttons, toolkit::DialogButtons::YesNo);
  // While the question is open and the load runs, the link is not online and stays in Standby.
  EXPECT_EQ(app.link.session.state, device_link::LinkState::Standby);

  // runUntil drives virtual time for up to 20000 ms until the window is online again.
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_EQ(app.simLines("mode load"), std::vector<std::string>{"mode load 2"});
  EXPECT_EQ(app.processor.currentMode(), 2);
  const auto reads = app.simLines("block read");
  // The reload reads groups 1 to 11 in 68 block reads, from group 1 at slot 0 to group 11 at slot
  // 80, followed by a single end-of-download line.
  ASSERT_EQ(reads.size(), 68u);
  EXPECT_EQ(reads.front(), "block read group 1 first 0");
  EXPECT_EQ(reads.back(), "block read group 11 first 80");
  EXPECT_EQ(app.simLines("end of download").size(), 1u);
}

TEST_F(Modes, StartupModeAsksInEnglishAndWritesAddressTwelve) {
  ASSERT_TRUE(connect());
  // Language index 0 is English; item 6 names User7.
  get<toolkit::ComboBox>("RzComboBox80").userSelect(0);
  get<toolkit::ComboBox>("SysStartModeBox").userSelect(6);
  EXPECT_EQ(app.dialogs.lastText(), "Set Startup Mode isUser7?");
  app.clock.advance(300);
  // After 300 ms the choice sits in the processor's group 0 address 12.
  EXPECT_EQ(app.processor.param(0, 12), 6);
  EXPECT_TRUE(app.online());
}

TEST_F(Modes, SaveAsAdministratorStoresTheSettingInTheModeAndReportsIt) {
  // Group 0 address 33 set to 1 is the administrator role; with role 0 the save is refused, as the
  // last refusal case shows.
  app.processor.setParam(0, 33, 1);
  app.processor.setParam(3, 1, 91);
  ASSERT_TRUE(connect());
  get<toolkit::ComboBox>("SysSaveModeBox").userSelect(4);

  EXPECT_EQ(app.dialogs.lastText(), "保存当前模式为 User5?");
  // The link label shows saving while the session waits in Standby.
  EXPECT_EQ(get<toolkit::Label>("LinkLabel").caption(), "保存中...");
  EXPECT_EQ(app.link.session.state, device_link::LinkState::Standby);

  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_EQ(app.simLines("mode save"), std::vector<std::string>{"mode save 4"});
  // The processor copied group 3 slot 1's live value 91 into mode 4.
  EXPECT_EQ(app.processor.modeParam(4, 3, 1), 91);
  EXPECT_EQ(app.dialogs.lastText(), "保存成功!");
  EXPECT_EQ(get<toolkit::Label>("LinkLabel").caption(), "设备已连接");
}

TEST_F(Modes, SavedModeComesBackWithItsValuesOnALaterLoad) {
  app.processor.setParam(0, 33, 1);
  app.processor.setParam(3, 1, 91);
  ASSERT_TRUE(connect());
  get<toolkit::ComboBox>("SysSaveModeBox").userSelect(5);
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  // The live value changes after the save, so only loading mode 5 can bring 91 back.
  app.processor.setParam(3, 1, 7);
  get<toolkit::ComboBox>("SysModeBox").userSelect(5);
  ASSERT_TRUE(app.runUntil([&] { return app.online() && app.model.store(3, 1) == 91; }, 20000));
  EXPECT_EQ(app.form.get<toolkit::ComboBox>("SysModeBox").itemIndex(), 5);
}

// A mode chosen while the last edit still awaits its acknowledge waits in the
// queue; when the pump sends it, the window waits in Standby for the processor
// and then reloads every parameter, as when the load leaves at once.
TEST_F(Modes, ALoadThatWaitedInTheQueueStillReloadsEveryParameter) {
  // User3 holds values of its own.
  app.processor.FrontPanelMode(2);
  // Each group g gets 40 + g in slot 1 of mode 2, so group 3 expects 43.
  for (int g = 1; g < params::GroupCount; ++g) app.processor.setParam(g, 1, 40 + g);
  app.processor.FrontPanelSave(2);
  app.processor.FrontPanelMode(0);
  ASSERT_TRUE(connect());
  app.simLog.clear();
  // This edit still awaits its acknowledge, so the mode load chosen next joins the queue behind
  // it.
  app.model.WriteParameter(params::Address(3, 2), 77);  // as an edit's change handler writes it
  get<toolkit::ComboBox>("SysModeBox").userSelect(2);
  ASSERT_EQ(app.link.sender.queueCount(), 1) << "the load waits behind the edit";

  app.clock.advance(100);
  EXPECT_EQ(app.link.session.state, device_link::LinkState::Standby);
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  // A further second lets any late send or reply arrive before the logs are checked.
  app.clock.advance(1000);
  EXPECT_EQ(app.simLines("mode load"), std::vector<std::string>{"mode load 2"});
  EXPECT_EQ(app.simLines("block read").size(), 68u);
  for (int g = 1; g < params::GroupCount; ++g)
    for (int slot = 0; slot < params::GroupSize[g]; ++slot)
      ASSERT_EQ(app.model.store(g, slot), app.processor.param(g, slot)) << g << ":" << slot;
  // The 43 from mode 2 replaces the 77 the edit wrote, since the reload follows the load.
  EXPECT_EQ(app.model.store(3, 1), 43);
  EXPECT_EQ(get<toolkit::ComboBox>("SysModeBox").itemIndex(), 2);
}

// Every refusal puts the box back on the item the image holds and sends nothing.
struct Refusal {
  // Name of the combo box to select in.
  const char* box;
  // Value written to group 0 address 33 before connecting.
  int role;
  // Answer queued for the one dialog that the selection shows.
  toolkit::DialogAnswer answer;
  const char* message;  // the box shown
};

class ModeRefusals : public SystemPageTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ModeRefusals, PutTheBoxBackAndSendNothing) {
  const Refusal& r = GetParam();
  // Addresses 12, 13 and 14 get 3, 2 and 1, so each box starts on its own item and a reset to the
  // wrong item would show.
  app.processor.setParam(0, 33, r.role);
  app.processor.setParam(0, 12, 3);
  app.processor.setParam(0, 13, 2);
  app.processor.setParam(0, 14, 1);
  ASSERT_TRUE(connect());
  auto& box = get<toolkit::ComboBox>(r.box);
  const int before = box.itemIndex();
  app.simLog.clear();
  app.dialogs.answers.push_back(r.answer);
  // Item 8 is User9, the mode that every message names.
  box.userSelect(8);

  EXPECT_EQ(app.dialogs.lastText(), r.message);
  EXPECT_EQ(box.itemIndex(), before);
  app.clock.advance(3000);
  EXPECT_TRUE(app.simLines("mode").empty());
  // Each box's tag is the group 0 address it writes, and the processor still holds the old index
  // there.
  EXPECT_EQ(app.processor.param(0, box.tag()), before);
  EXPECT_TRUE(app.online());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ModeRefusals,
    ::testing::Values(Refusal{"SysModeBox", 0, toolkit::DialogAnswer::No, "模式切换为User9?"},
                      Refusal{"SysStartModeBox", 0, toolkit::DialogAnswer::No, "开机模式为User9?"},
                      Refusal{"SysSaveModeBox", 1, toolkit::DialogAnswer::No, "保存当前模式为 User9?"},
                      Refusal{"SysSaveModeBox", 0, toolkit::DialogAnswer::Ok, "用户模式无法执行保存操作!"}));

TEST_F(Modes, OfflineTheBoxesKeepTheChoiceAndAskNothing) {
  // show() opens the window without connecting.
  show();
  for (const char* name : {"SysModeBox", "SysStartModeBox", "SysSaveModeBox"}) {
    get<toolkit::ComboBox>(name).userSelect(3);
    EXPECT_EQ(get<toolkit::ComboBox>(name).itemIndex(), 3) << name;
  }
  EXPECT_EQ(shownCount(), 0u);
}

TEST_F(Modes, TheProcessorsModeReportIsNoUsersChoice) {
  ASSERT_TRUE(connect());
  app.simLog.clear();
  // The processor reports a mode change made from its front panel; the box follows it without
  // asking or sending a load.
  app.processor.FrontPanelMode(6);
  app.clock.advance(200);
  EXPECT_EQ(get<toolkit::ComboBox>("SysModeBox").itemIndex(), 6);
  EXPECT_EQ(shownCount(), 0u);
  EXPECT_TRUE(app.simLines("mode load").empty());
}

}  // namespace
