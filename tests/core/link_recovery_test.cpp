// The link recovers from every fault with one press of LinkBtn: no second
// press, no replug, no endless wait. The whole controller against the
// in-process simulator on virtual time.
#include <gtest/gtest.h>

#include <algorithm>

#include "access_fixture.h"
#include "app_harness.h"
#include "link/link_texts.h"

namespace {

using test_support::AppHarness;
using sim::Fault;

// Counts exact whole-line matches, not substrings.
int Count(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// Clicks the button the way a user does, so the press goes through the form's own handler.
void PressLinkOnce(AppHarness& app) { app.form.get<toolkit::Button>("LinkBtn").userClick(); }

// How the serial link was lost before the one press.
enum class SerialLoss { ErrorReply, ProcessorVanishedAndCameBack, CablePulledMidDownload };

// Each SerialLoss value drives its own run of the same test body.
class OnePressOverSerial : public ::testing::TestWithParam<SerialLoss> {};

// Every case first brings the link down and leaves exactly one message. It then checks that one
// press ends online with a full download (73 block reads) and with the port reopened.
TEST_P(OnePressOverSerial, ConnectsAndDownloadsWithoutALinkFailure) {
  // Two ports are listed but only ttySIM answers, so the reconnect has to pick it over ttyS0.
  AppHarness app({"ttyS0", "ttySIM"}, "ttySIM");
  switch (GetParam()) {
    case SerialLoss::ErrorReply:
      ASSERT_TRUE(app.connect());
      app.processor.InjectFault(Fault::ErrorReply);
      // 500 ms of virtual time is enough for the error reply to take the link down.
      app.clock.advance(500);
      ASSERT_EQ(app.messages(), std::vector<std::string>{"错误应答!"});
      break;
    case SerialLoss::ProcessorVanishedAndCameBack:
      ASSERT_TRUE(app.connect());
      // The port goes away under the program (the driver closes it), the processor stays silent a while.
      app.serial.close();
      // 3 s of silence on a closed port is enough for the disconnect to be reported.
      app.clock.advance(3000);
      ASSERT_EQ(app.messages(), std::vector<std::string>{"已断开连接!"});
      break;
    case SerialLoss::CablePulledMidDownload:
      app.start();
      // Waits until at least 20 block reads have been answered, so the fault lands in the middle
      // of the download.
      ASSERT_TRUE(app.runUntil([&] { return app.simLines("block read").size() >= 20; }, 20000));
      // A count this large keeps every reply of the rest of the test dropped until ClearFaults.
      app.processor.InjectFault(Fault::DropReply, 100000);
      app.clock.advance(7000);
      ASSERT_EQ(app.messages(), std::vector<std::string>{"连接失败!"});
      // The processor answers again and the port is closed, so the press has to reopen it from
      // scratch.
      app.processor.ClearFaults();
      app.serial.close();
      break;
  }
  // This snapshot lets the check below prove that the press added no message of its own.
  const auto lossMessages = app.messages();
  // Clearing the log means the block-read count below counts only the download started by the
  // press.
  app.simLog.clear();
  PressLinkOnce(app);
  EXPECT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_EQ(app.messages(), lossMessages) << "no \"连接失败!\" before the connect";
  EXPECT_EQ(app.simLines("block read").size(), 73u);
  EXPECT_EQ(app.serial.openName(), "ttySIM");
}

INSTANTIATE_TEST_SUITE_P(Losses, OnePressOverSerial,
                         ::testing::Values(SerialLoss::ErrorReply, SerialLoss::ProcessorVanishedAndCameBack,
                                           SerialLoss::CablePulledMidDownload));

// Over USB: the processor on the fake HID bus, no serial port.
class UsbRecovery : public ::testing::Test {
 protected:
  // Attaches the processor to the fake HID bus before start, so the controller finds it there and
  // comes online with no serial port. The log is cleared afterwards so each test sees only its own
  // traffic.
  void SetUp() override {
    id = sim::AttachHid(app.processor, app.hid);
    app.start();
    ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
    app.simLog.clear();
  }
  // No serial ports and no preferred port name.
  AppHarness app{{}, ""};
  // The handle from AttachHid, used later to inject a read error and to check whether the device
  // is open.
  device_link::HidDeviceId id = 0;
};

// The extra 10 s show that the press still connects long after the status went Offline.
TEST_F(UsbRecovery, OnePressAfterTheOfflineStatusConnects) {
  app.processor.InjectFault(Fault::ErrorReply);
  app.clock.advance(500);
  ASSERT_EQ(app.link.session.state, device_link::LinkState::Offline);
  app.clock.advance(10000);
  PressLinkOnce(app);
  EXPECT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_EQ(app.simLines("block read").size(), 73u);
}

TEST_F(UsbRecovery, AReadErrorClosesTheDeviceAndOnePressReopensIt) {
  // The log line joins the error text and the code as "text (code)", as the find below expects.
  app.hid.deliverReadError(id, 5, "Input/output error");
  EXPECT_FALSE(app.hid.isOpen(id));
  EXPECT_EQ(app.messages(), std::vector<std::string>{"已断开连接!"});
  EXPECT_EQ(app.link.session.state, device_link::LinkState::Offline);
  const auto& log = app.link.history().lines();
  EXPECT_NE(std::find(log.begin(), log.end(), "READ ERROR: Input/output error (5)"), log.end());
  PressLinkOnce(app);
  // Checked before the clock runs: the press reopens the device synchronously.
  EXPECT_TRUE(app.hid.isOpen(id));
  EXPECT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_EQ(app.simLines("block read").size(), 73u);
}

// A pending parameter edit must still reach the processor while an unrelated HID device is plugged
// and unplugged. No new handshake or download may start.
TEST_F(UsbRecovery, OtherHidDevicesComingAndGoingLeaveTheLinkAlone) {
  app.clock.advance(100);
  // The edit is queued here, and the check after 500 ms proves it was not lost to the plug events.
  app.model.WriteParameter(params::Address(3, 1), 33);  // an edit on its way
  device_link::HidDeviceInfo mouse;
  mouse.vendorId = 0x046d;
  mouse.productId = 0xc077;
  mouse.productName = "Mouse";
  const auto mouseId = app.hid.plug(mouse);
  app.hid.unplug(mouseId);
  EXPECT_TRUE(app.online());
  // After the mouse leaves, only the processor remains in the list.
  EXPECT_EQ(app.link.devices().lines().size(), 1u) << "the device list still follows every device";
  app.clock.advance(500);
  EXPECT_EQ(app.processor.param(3, 1), 33);
  // The log was cleared in SetUp, so any connect or block-read line here would mean the link
  // restarted.
  EXPECT_TRUE(app.simLines("connect").empty()) << "no new handshake";
  EXPECT_TRUE(app.simLines("block read").empty()) << "no new download";
  EXPECT_TRUE(app.messages().empty());
}

// Dropping only frame 2 loses the reply to the first block request. The request is then sent
// again, so it appears twice in the log, and no message is shown.
TEST(FirstBlock, ALostFirstReplyIsAskedForAgain) {
  AppHarness app;
  app.processor.FaultOnFrame(2, Fault::DropReply);  // frame 1 is the connect, 2 the first block request
  app.start();
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_EQ(Count(app.simLines("block read"), "block read group 0 first 0"), 2);
  EXPECT_TRUE(app.messages().empty());
}

// With frames 2 and 3 both dropped, the first block request and its repeat go unanswered. The
// failure then comes about 5600 ms (±200) after the progress appeared.
TEST(FirstBlock, NoReplyAtAllEndsInLinkFailureAndClosesTheProgress) {
  AppHarness app;
  app.processor.FaultOnFrame(2, Fault::DropReply);
  app.processor.FaultOnFrame(3, Fault::DropReply);
  app.start();
  ASSERT_TRUE(app.runUntil([&] { return app.progress.showing(); }, 5000));
  // The virtual time at which the progress appeared, used to measure the delay to the failure.
  const std::int64_t shown = app.clock.nowMs();
  ASSERT_TRUE(app.runUntil([&] { return !app.messages().empty(); }, 20000));
  EXPECT_EQ(app.messages(), std::vector<std::string>{"连接失败!"});
  EXPECT_NEAR(static_cast<double>(app.clock.nowMs() - shown), 5600.0, 200.0);
  EXPECT_FALSE(app.progress.showing()) << "\"连接中...\" does not stay on top after the failure";
}

// Disconnect is called while at least 10 block reads are done. Both the message and the closing of
// the progress happen synchronously within that call.
TEST(Progress, ADisconnectDuringADownloadClosesTheProgress) {
  AppHarness app;
  app.start();
  ASSERT_TRUE(app.runUntil([&] { return app.simLines("block read").size() >= 10; }, 20000));
  ASSERT_TRUE(app.progress.showing());
  app.link.manager.Disconnect();
  EXPECT_EQ(app.messages(), std::vector<std::string>{"已断开连接!"});
  EXPECT_FALSE(app.progress.showing());
}

class PendingModes : public test_support::SystemPageTest {
 protected:
  // Until no reply is outstanding, so the mode command leaves at once.
  void settle() {
    // Steps 1 ms at a time for at most 200 ms; the assert below fails the test if the sender never
    // becomes ready.
    for (int i = 0; i < 200 && !app.link.sender.ready(); ++i) app.clock.advance(1);
    ASSERT_TRUE(app.link.sender.ready());
  }
};

TEST_F(PendingModes, ASaveCutOffByALostLinkIsReportedUnconfirmedAndNeverAsSaved) {
  // Sets parameter (0, 33) to 1 before connecting, which the comment marks as administrator.
  app.processor.setParam(0, 33, 1);  // administrator
  ASSERT_TRUE(connect());
  settle();
  // Every reply from here on is dropped, including the save's own acknowledge.
  app.processor.InjectFault(Fault::DropReply, 1000000);  // from the save's acknowledge on
  get<toolkit::ComboBox>("SysSaveModeBox").userSelect(4);
  ASSERT_EQ(app.simLines("mode save").size(), 1u);
  // 103 s is enough for the unanswered save to end in a disconnect. The two newest dialogs are the
  // disconnect message followed by the unconfirmed-save message.
  app.clock.advance(103000);
  EXPECT_EQ(app.dialogs.shown.at(shownCount() - 2).text, "已断开连接!");
  EXPECT_EQ(app.dialogs.shown.back().text, "模式保存未确认!");
  // The pending save is cleared, so a later connect has nothing left to report.
  EXPECT_EQ(app.link.sender.pendingOperation(), device_link::PendingOperation::None);
  app.processor.ClearFaults();
  const std::size_t before = shownCount();
  click("LinkBtn");
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  app.clock.advance(2000);
  // Any dialog after the reconnect would mean the dropped save was reported as done.
  EXPECT_EQ(shownCount(), before) << "no \"保存成功!\" for a save never confirmed";
}

TEST_F(PendingModes, AQueuedSaveIsNotCompletedByTheGiveUpOfAnUnansweredWrite) {
  app.processor.setParam(0, 33, 1);
  ASSERT_TRUE(connect());
  app.processor.InjectFault(Fault::DropReply, 1000000);
  // After 200 ms a poll is out and its reply is dropped, so ready stays clear and the save must
  // queue.
  app.clock.advance(200);  // a poll is out and unanswered: the save has to wait in the queue
  ASSERT_FALSE(app.link.sender.ready());
  get<toolkit::ComboBox>("SysSaveModeBox").userSelect(4);
  app.clock.advance(5000);
  // The give-up on the unanswered poll must not be taken for the save's acknowledge.
  for (const auto& box : app.dialogs.shown) EXPECT_NE(box.text, "保存成功!");
}

// Chosen at every moment of an idle keep-alive cycle (a poll in flight or not),
// a mode save is reported once, and only after the processor acknowledged the
// save frame itself: never on the acknowledge of a poll that was out.
TEST_F(PendingModes, ASaveIsReportedOnceAndOnlyOnItsOwnAcknowledge) {
  app.processor.setParam(0, 33, 1);  // administrator
  ASSERT_TRUE(connect());
  // With a 15 ms reply delay, a poll is in flight for part of each keep-alive cycle.
  app.processor.replyDelayMs = 15;  // a poll is out for 15 ms of every 40
  std::int64_t saveArrivedMs = -1;
  // Replaces the processor's log hook with one that keeps the log and also records when a "mode
  // save" line arrives. rfind(..., 0) == 0 is a prefix test.
  app.processor.log = [&](const std::string& line) {
    app.simLog.push_back(line);
    if (line.rfind("mode save", 0) == 0) saveArrivedMs = app.clock.nowMs();
  };
  // The moments are 0, 3, ... 39, fourteen in all. Since advance(moment) adds up, each save is
  // chosen at a different point of the poll cycle.
  for (int moment = 0; moment < 40; moment += 3) {
    app.clock.advance(moment);
    saveArrivedMs = -1;
    const std::size_t before = shownCount();
    get<toolkit::ComboBox>("SysSaveModeBox").userSelect(moment % 10);
    // Waits for two new dialogs: the question, then the report.
    ASSERT_TRUE(app.runUntil([&] { return shownCount() > before + 1; }, 5000)) << "moment " << moment;
    // The question, then the report.
    EXPECT_EQ(app.dialogs.shown.back().text, "保存成功!") << "moment " << moment;
    ASSERT_GE(saveArrivedMs, 0) << "moment " << moment;
    // The report may come no sooner than modeOperationMs after the save frame arrived. So a poll's
    // acknowledge cannot have completed it.
    EXPECT_GE(app.clock.nowMs() - saveArrivedMs, app.processor.modeOperationMs) << "moment " << moment;
    app.clock.advance(3000);
    // Three more seconds without a third dialog proves the report appeared only once.
    EXPECT_EQ(shownCount(), before + 2) << "reported once, moment " << moment;
  }
}

TEST_F(PendingModes, ALoadCutOffByTheErrorStatusStartsNoReload) {
  ASSERT_TRUE(connect());
  // Switches the texts to English, so the messages checked below are the English ones.
  get<toolkit::ComboBox>("RzComboBox80").userSelect(0);  // English
  settle();
  // The error reply takes the place of the load's acknowledge.
  app.processor.InjectFault(Fault::ErrorReply);  // in place of the load's acknowledge
  get<toolkit::ComboBox>("SysModeBox").userSelect(2);
  ASSERT_EQ(app.simLines("mode load").size(), 1u);
  app.clock.advance(3000);
  const auto texts = app.messages();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Mode load not confirmed!"), texts.end());
  EXPECT_EQ(texts.back(), "Ack Error!");
  app.simLog.clear();
  click("LinkBtn");
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  app.clock.advance(2000);
  // A reload would add a second set of block reads on top of the connect download's 73.
  EXPECT_EQ(app.simLines("block read").size(), 73u) << "the connect download only, no reload after it";
}

TEST(ScanOrder, TheLastConnectedPortIsTriedFirstAndRemembered) {
  // ttyS0 and ttyS1 are listed before ttySIM, so any scan in list order would open them first.
  AppHarness app({"ttyS0", "ttyS1", "ttySIM"}, "ttySIM");
  std::vector<std::string> remembered;
  // The callback receives the name of the port that connected, for the program to remember.
  app.link.manager.onPortConnected = [&](const std::string& p) { remembered.push_back(p); };
  ASSERT_TRUE(app.connect());
  EXPECT_EQ(remembered, std::vector<std::string>{"ttySIM"});

  AppHarness again({"ttyS0", "ttyS1", "ttySIM"}, "ttySIM");
  // A fresh harness told that ttySIM connected last opens only ttySIM.
  again.link.manager.scanPolicy.lastConnected = "ttySIM";
  std::vector<std::string> opened;
  again.serial.onOpen = [&](const std::string& name) { opened.push_back(name); };
  ASSERT_TRUE(again.connect());
  EXPECT_EQ(opened, std::vector<std::string>{"ttySIM"}) << "no other port disturbed";
}

TEST(ScanOrder, ScanPortsKeepsTheScanOffOtherEquipmentButNamedPortsAreAlwaysTried) {
  // ttyS0 and ttyUSB0 must never be opened: the pattern admits only ttyACM*, and /tmp/sim is added
  // by name. The expected order is the pattern match first, then the named port.
  AppHarness app({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM0", "/tmp/sim"}, "/tmp/sim");
  app.link.manager.scanPolicy.patterns = {"ttyACM*"};
  app.link.manager.scanPolicy.alwaysScanned = {"/tmp/sim"};
  std::vector<std::string> opened;
  app.serial.onOpen = [&](const std::string& name) { opened.push_back(name); };
  ASSERT_TRUE(app.connect());
  EXPECT_EQ(opened, (std::vector<std::string>{"/dev/ttyACM0", "/tmp/sim"}));
}

}  // namespace
