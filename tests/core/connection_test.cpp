/*
 * Tests of the connection flow, each driving its own AppHarness on virtual time so that timers
 * fire without real waiting. They cover the port and USB scan, the block-by-block download after a
 * connect, and edits reaching the simulated processor. They also cover how a silent processor,
 * faults, unplugging and closing the form end or change the link. Each check reads the harness's
 * outputs: simulator log lines, message boxes, form controls and the link's state.
 */
#include <gtest/gtest.h>

#include "app_harness.h"

namespace {

using test_support::AppHarness;

// The expected reads come from device_link::LastBlock: group g yields firsts 0, 10, …,
// 10*LastBlock[g], so a group with LastBlock 2 reads at 0, 10 and 20. Summed over the 12 groups
// the total must be the 73 asserted below.
TEST(Connection, ScanFindsTheProcessorAndTheDownloadReadsEveryBlockInOrder) {
  AppHarness app;
  app.processor.setParam(3, 1, 77);      // music noise threshold
  app.processor.setParam(0, 21, 42);     // music volume
  ASSERT_TRUE(app.connect());
  const auto reads = app.simLines("block read");
  ASSERT_EQ(reads.size(), 73u);
  std::vector<std::string> expected;
  for (int g = 0; g < 12; ++g)
    for (int b = 0; b <= device_link::LastBlock[g]; ++b)
      expected.push_back("block read group " + std::to_string(g) + " first " + std::to_string(10 * b));
  EXPECT_EQ(reads, expected);
  EXPECT_EQ(app.simLines("end of download").size(), 1u);
  EXPECT_EQ(app.model.store(3, 1), 77);
  // The value planted at group 0 slot 21 before connecting must appear on the track bar, showing
  // the download feeds the form as well as the model.
  EXPECT_EQ(app.form.get<toolkit::TrackBar>("SysMusNormalVolBar").position(), 42);
  EXPECT_EQ(app.form.get<toolkit::Label>("LinkLabel").caption(), "设备已连接");
  EXPECT_FALSE(app.progress.showing());
  EXPECT_TRUE(app.messages().empty());
}

TEST(Connection, AnEditReachesTheProcessorOnceOnline) {
  AppHarness app;
  ASSERT_TRUE(app.connect());
  app.model.WriteParameter(params::Address(3, 1), 12);
  // 200 ms of virtual time lets the sending side deliver the write. The value is then read back
  // from the simulated processor, not from the model.
  app.clock.advance(200);
  EXPECT_EQ(app.processor.param(3, 1), 12);
}

TEST(Connection, ThreePortsWithoutAProcessorFailOnTheFifthTick) {
  AppHarness app({"ttyS0", "ttyS1", "ttyS2"}, "");
  app.start();
  std::vector<std::string> opened;
  // Each 1000 ms tick tries the next port, and no message may appear during the first four ticks.
  for (int tick = 1; tick <= 4; ++tick) {
    app.clock.advance(1000);
    opened.push_back(app.serial.openName());
    EXPECT_TRUE(app.messages().empty()) << "tick " << tick;
  }
  EXPECT_EQ(opened[0], "ttyS0");
  EXPECT_EQ(opened[2], "ttyS2");
  app.clock.advance(1000);
  EXPECT_EQ(app.messages(), std::vector<std::string>{"连接失败!"});
  // After the failure the scan counter is reset and the scan timer stopped, so nothing more is
  // tried until the user acts.
  EXPECT_EQ(app.link.manager.portScanCounter(), 0);
  EXPECT_FALSE(app.link.manager.Timer1.enabled());
}

TEST(Connection, LinkBtnAfterAFailedScanScansAgain) {
  AppHarness app({"ttyS0", "ttySIM"}, "ttySIM");
  // With replies dropped, the first scan fails within the 4000 ms below. The faults are cleared
  // before the click, so the second scan can connect.
  app.processor.InjectFault(sim::Fault::DropReply, 1000);
  app.start();
  app.clock.advance(4000);
  ASSERT_EQ(app.messages().size(), 1u);
  app.processor.ClearFaults();
  app.form.get<toolkit::Button>("LinkBtn").userClick();
  EXPECT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
}

TEST(Connection, NoPortAndNoProcessorFailsOnTheFirstTick) {
  AppHarness app({}, "");
  device_link::HidDeviceInfo mouse;
  mouse.vendorId = 0x046d;
  mouse.productId = 0xc077;
  app.hid.plug(mouse);
  app.start();
  app.clock.advance(1000);
  EXPECT_EQ(app.messages(), std::vector<std::string>{"连接失败!"});
  EXPECT_FALSE(app.hid.isOpen(1)) << "other HID devices are never opened";
}

TEST(Connection, TheLastOfTwoUsbProcessorsWins) {
  AppHarness app({}, "");
  sim::Processor first(app.clock);
  sim::AttachHid(first, app.hid, "first");
  // Both processors share one fake HID bus. The one attached last must be selected, and the first
  // must receive no frames at all.
  const auto secondId = sim::AttachHid(app.processor, app.hid, "second");
  const int firstFramesBefore = first.framesReceived();
  app.start();
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  ASSERT_TRUE(app.link.manager.selectedDevice());
  EXPECT_EQ(app.link.manager.selectedDevice()->id, secondId);
  EXPECT_EQ(first.framesReceived(), firstFramesBefore);
}

TEST(Connection, AUsbProcessorAppearingWhileOnlineOverUartTakesOver) {
  AppHarness app;
  ASSERT_TRUE(app.connect());
  sim::Processor usb(app.clock);
  sim::AttachHid(usb, app.hid);
  // The switch happens as soon as the USB processor is attached: the session drops to Standby and
  // the sender already uses the USB transport, before the new download.
  EXPECT_EQ(app.link.session.state, device_link::LinkState::Standby);
  EXPECT_EQ(app.link.sender.transport().kind(), device_link::Transport::Usb);
  EXPECT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_GT(usb.framesReceived(), 70);
}

TEST(Connection, UnpluggingTheUsbProcessorWhileOnlineDisconnects) {
  AppHarness app({}, "");
  const auto id = sim::AttachHid(app.processor, app.hid);
  app.start();
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  app.hid.unplug(id);
  EXPECT_EQ(app.messages(), std::vector<std::string>{"已断开连接!"});
  EXPECT_EQ(app.link.session.state, device_link::LinkState::Offline);
  EXPECT_EQ(app.form.get<toolkit::Label>("LinkLabel").fontColour(), device_link::ConnectionManager::OfflineColour);
}

TEST(Connection, ASilentProcessorEndsInDisconnectAndTheProgramReconnectsLater) {
  AppHarness app;
  ASSERT_TRUE(app.connect());
  // Once the processor stops replying, 3000 ms brings the disconnect message. The session ends in
  // Standby, not Offline, so LinkBtn can connect again.
  app.processor.InjectFault(sim::Fault::DropReply, 100000);
  app.clock.advance(3000);
  EXPECT_EQ(app.messages(), std::vector<std::string>{"已断开连接!"});
  EXPECT_EQ(app.link.session.state, device_link::LinkState::Standby);
  app.processor.ClearFaults();
  app.form.get<toolkit::Button>("LinkBtn").userClick();
  EXPECT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
}

TEST(Connection, ModelMismatchAndErrorReplyEndOffline) {
  {
    AppHarness app;
    app.processor.InjectFault(sim::Fault::ModelMismatch);
    app.start();
    app.clock.advance(5000);
    EXPECT_EQ(app.messages().at(0), "设备型号不一致!");
    EXPECT_EQ(app.link.session.state, device_link::LinkState::Offline);
  }
  {
    AppHarness app;
    ASSERT_TRUE(app.connect());
    app.processor.InjectFault(sim::Fault::ErrorReply);
    app.clock.advance(500);
    EXPECT_EQ(app.messages().at(0), "错误应答!");
    EXPECT_EQ(app.link.session.state, device_link::LinkState::Offline);
    EXPECT_TRUE(app.form.Timer1.enabled()) << "the EQ tick runs again once the message is closed";
  }
}

TEST(Connection, ClosingWhileOnlineSendsOneClosingNotice) {
  AppHarness app;
  ASSERT_TRUE(app.connect());
  app.form.FormCloseQuery();
  app.clock.advance(100);
  EXPECT_EQ(app.simLines("closing notice").size(), 1u);
}

TEST(Connection, RawLogIsCapped) {
  AppHarness app;
  // 6000 lines overrun HistoryLimit; the oldest are dropped and the newest stays last.
  for (int i = 0; i < 6000; ++i) app.bridge.rawLogLine("line " + std::to_string(i));
  EXPECT_EQ(app.link.history().lines().size(), device_link::LinkWindow::HistoryLimit);
  EXPECT_EQ(app.link.history().lines().back(), "line 5999");
}

}  // namespace
