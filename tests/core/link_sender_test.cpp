/*
 * Tests for CommandSender, driven directly with no running application. A fake serial port, or a
 * fake HID backend in the USB fixture, captures what leaves the sender. Time moves either by
 * calling HoldTimerTick by hand or by advancing a VirtualScheduler once HoldTimer is enabled.
 * RecordingLinkHost and RecordingLinkEvents capture captions, memo lines, progress, raw logs and
 * raised link events. Each exchange is modelled in the same order: setReady(true) marks an
 * acknowledge as arrived, a tick lets the pump act, and sent() collects the frames that went out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "link/command_sender.h"
#include "link/fake_hid_backend.h"
#include "link/fake_serial_port.h"
#include "link/hex.h"
#include "link/recording_link_host.h"
#include "params/parameter_model.h"
#include "toolkit/virtual_scheduler.h"

namespace {

using namespace device_link;

// One short frame as read back by sent(): command byte, address and value. The defaulted == lets
// whole frame lists be compared.
struct Sent {
  int command, address, value;
  friend bool operator==(const Sent&, const Sent&) = default;
};

class LinkSenderTest : public ::testing::Test {
 protected:
  // The Online state is needed for the model to hand writes to the sender (see
  // WritesWhileNotOnlineNeverReachTheSender). The sender writes into the fake port.
  void SetUp() override {
    port.open("ttyFAKE0", {});
    sender.transport().setSerialBackend(&port);
    session.state = LinkState::Online;
    model.setSender(&sender);
  }

  // The short frames written since the last call (the link mask is zero, so they read plainly).
  std::vector<Sent> sent() {
    // Walks frames by their length byte at offset 2 plus three leading bytes. The command is at
    // offset 3, and the address and value are big-endian pairs at 4-5 and 6-7. Example: 0x0105 and
    // 300 read as 01 05 and 01 2C. Clearing the port afterwards makes each call return only the
    // new frames.
    std::vector<Sent> out;
    const auto& w = port.written();
    for (std::size_t i = 0; i + 3 <= w.size();) {
      const std::size_t size = w[i + 2] + 3u;
      out.push_back({w[i + 3], w[i + 4] * 256 + w[i + 5], w[i + 6] * 256 + w[i + 7]});
      i += size;
    }
    port.clearWritten();
    return out;
  }
  int polls(const std::vector<Sent>& s) {
    int n = 0;
    // Counts only frames equal to {0xA7, 58, 0x66}. Other frames on address 58, such as the
    // end-of-download control, are not counted.
    for (const auto& x : s) n += x == Sent{0xA7, 58, 0x66};
    return n;
  }
  // Calls the pump directly, with no scheduler involved.
  void tick(int n = 1) { for (int i = 0; i < n; ++i) sender.HoldTimerTick(); }

  toolkit::VirtualScheduler scheduler;
  LinkSession session;
  RecordingLinkHost host;
  RecordingLinkEvents events{session};
  // Members are built in declaration order, and this one takes the four above it. Moving it above
  // them would pass unbuilt objects.
  CommandSender sender{scheduler, session, host, events};
  FakeSerialPort port;
  params::ParameterModel model;
};

TEST_F(LinkSenderTest, ReadyWriteLeavesAtOnce) {
  sender.setReady(true);
  // Ready plus a received step reply is the state in which a write leaves at once. Afterwards
  // ready is cleared and the step goes back to StepIdle.
  session.transferStepState = StepReplyReceived;
  model.WriteParameter(0x0105, 300);
  EXPECT_EQ(sent(), (std::vector<Sent>{{0xA7, 0x0105, 300}}));
  EXPECT_FALSE(sender.ready());
  EXPECT_EQ(session.transferStepState, StepIdle);
  EXPECT_EQ(sender.slot(0), std::make_pair(0x0105, 300));
  // The memo shows the address in decimal: 0x0105 is 261.
  EXPECT_EQ(host.memo.back(), "发送的数据:261 300");
}

TEST_F(LinkSenderTest, WritesWhileNotOnlineNeverReachTheSender) {
  sender.setReady(true);
  for (LinkState s : {LinkState::Standby, LinkState::Offline}) {
    session.state = s;
    model.WriteParameter(0x0105, 7);
    // The model still stores the value locally; only the sending is suppressed.
    EXPECT_EQ(model.storeAt(0x0105), 7);
  }
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(sender.queueCount(), 0);
}

TEST_F(LinkSenderTest, DragWhileAPollIsUnansweredKeepsOneEntryWithTheLatestValue) {
  // ready is clear: the poll is out and unanswered.
  for (int v = 1; v <= 6; ++v) sender.AcceptParameterWrite(800, v, 800);
  EXPECT_EQ(sender.queueCount(), 1);
  EXPECT_EQ(sender.slot(1), std::make_pair(800, 6));
  EXPECT_EQ(host.memo.back(), "存储的数据:1  800 6");
  EXPECT_TRUE(sent().empty());
}

TEST_F(LinkSenderTest, TheQueueKeepsTheLatestValuePerAddressAndNeverDropsAnEdit) {
  // Far more distinct addresses than the classic 90 slots, each edited twice, interleaved.
  for (int round = 1; round <= 2; ++round)
    for (int i = 0; i < 300; ++i) sender.AcceptParameterWrite(768 + i, 10 * i + round, 768 + i);
  // Slots start at 1; slot(0) holds the write sent at once (see ReadyWriteLeavesAtOnce). The
  // second round overwrote the first in place, so 300 slots hold the round-2 values.
  ASSERT_EQ(sender.queueCount(), 300);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(sender.slot(1 + i), std::make_pair(768 + i, 10 * i + 2));

  // Everything drains under acknowledges, each address once with its latest value.
  std::vector<Sent> out;
  for (int t = 0; t < 400; ++t) {
    sender.setReady(true);
    tick();
    for (const auto& s : sent()) out.push_back(s);
  }
  std::vector<Sent> writes;
  for (const auto& s : out)
    if (s.address != 58) writes.push_back(s);
  // 300 writes plus one repeat of the last, as in SingleQueuedWriteIsSentTwiceUnderAcknowledges.
  ASSERT_EQ(writes.size(), 301u) << "the last one twice";
  for (int i = 0; i < 300; ++i) EXPECT_EQ(writes[i], (Sent{0xA7, 768 + i, 10 * i + 2}));
}

TEST_F(LinkSenderTest, AWaitingModeSaveKeepsEditsOnEitherSideApart) {
  sender.AcceptParameterWrite(800, 1, 800);
  sender.AcceptParameterWrite(ModeSaveAddress, 4, ModeSaveAddress);
  // The save splits the queue. The edit before it keeps its own slot, while the two edits after it
  // share one slot holding 3.
  sender.AcceptParameterWrite(800, 2, 800);  // after the save: must not change what the mode stores
  sender.AcceptParameterWrite(800, 3, 800);
  ASSERT_EQ(sender.queueCount(), 3);
  EXPECT_EQ(sender.slot(1), std::make_pair(800, 1));
  EXPECT_EQ(sender.slot(2), std::make_pair(ModeSaveAddress, 4));
  EXPECT_EQ(sender.slot(3), std::make_pair(800, 3));
}

TEST_F(LinkSenderTest, SingleQueuedWriteIsSentTwiceUnderAcknowledges) {
  sender.AcceptParameterWrite(800, 9, 800);
  // The write waited in the queue, so it leaves only on the pump tick after the acknowledge.
  sender.setReady(true);  // the poll's acknowledge
  tick();
  EXPECT_EQ(sent(), (std::vector<Sent>{{0xA7, 800, 9}}));
  sender.setReady(true);
  tick();
  EXPECT_EQ(sent(), (std::vector<Sent>{{0xA7, 800, 9}})) << "the last write goes out once more";
  sender.setReady(true);
  tick(4);
  const auto after = sent();
  // Every frame in the last four ticks is a poll.
  EXPECT_EQ(polls(after), static_cast<int>(after.size())) << "then only polls";
}

TEST_F(LinkSenderTest, WithoutAcknowledgesQueuedWritesLeaveEverySixTicksAndTheLinkIsLost) {
  sender.AcceptParameterWrite(801, 1, 801);
  sender.AcceptParameterWrite(802, 2, 802);
  sender.AcceptParameterWrite(803, 3, 803);
  std::vector<int> sendTicks;
  for (int t = 1; t <= 20; ++t) {
    // No setReady here, so no send is ever acknowledged. Each write goes out only when the wait
    // for the previous one gives up.
    tick();
    for (const auto& s : sent())
      if (s.address != 58) sendTicks.push_back(t);
  }
  // Five ticks make the 100 ms give-up, so the first write leaves on tick 6; after that, one every
  // six ticks.
  EXPECT_EQ(sendTicks, (std::vector<int>{5 + 1, 12, 18})) << "the first waits for the 100 ms give-up too";
  EXPECT_FALSE(sender.repeatFlag()) << "a burst ending on a time-out is not repeated";
  // From here the running pump (which ticks every 40 ms once nothing waits), counted in 20 ms ticks.
  sender.HoldTimer.setEnabled(true);
  int ticks = 0;
  while (events.raised.empty() && ticks < 1000) {
    scheduler.advance(20);
    ++ticks;
  }
  ASSERT_EQ(events.raised, std::vector<LinkEvent>{LinkEvent::Disconnect});
  // The first keep-alive cycle runs on the tick of the last send (18); the 51st
  // unanswered one, 50 cycles of 40 ms later, declares the link lost.
  EXPECT_EQ(20 + ticks, 18 + 50 * 2);
  EXPECT_FALSE(sender.HoldTimer.enabled());
}

TEST_F(LinkSenderTest, KeepAlivePollsEvery40msWhileAnswered) {
  sender.setReady(true);
  sender.HoldTimer.setEnabled(true);
  int total = 0;
  for (int i = 0; i < 50; ++i) {
    scheduler.advance(20);
    const auto s = sent();
    total += polls(s);
    // Acknowledges only after something was sent. Fifty 20 ms steps are 1000 ms, which at one poll
    // per 40 ms gives 25.
    if (!s.empty()) sender.setReady(true);
  }
  EXPECT_EQ(total, 25);
  EXPECT_TRUE(events.raised.empty());
}

TEST_F(LinkSenderTest, UnansweredPollIsRepeatedEveryThreeCycles) {
  sender.setReady(true);
  tick(2);
  EXPECT_EQ(polls(sent()), 1);
  // Twelve unanswered ticks bring exactly one repeat, i.e. every three cycles of two ticks.
  tick(6 * 2);  // six more cycles
  EXPECT_EQ(polls(sent()), 2);
}

TEST_F(LinkSenderTest, ModeLoadSentAtOnceWaitsInStandbyAndReloadsOnItsAcknowledge) {
  sender.setReady(true);
  // Address 14 is the mode load: it is sent at once, moves the link to Standby and starts the
  // progress at 0.
  model.WriteParameter(14, 3);
  EXPECT_EQ(session.state, LinkState::Standby);
  EXPECT_EQ(host.caption.english, "Load Waiting...");
  ASSERT_FALSE(host.progress.empty());
  EXPECT_EQ(host.progress.back().second, 0);
  tick(10);
  // Ten ticks without an acknowledge move the progress to 20.
  EXPECT_EQ(host.progress.back().second, 20);
  sender.setReady(true);
  tick();
  EXPECT_EQ(events.raised, std::vector<LinkEvent>{LinkEvent::Reload});
}

TEST_F(LinkSenderTest, ModeLoadWithoutAnswerLosesTheLinkAfter101Seconds) {
  sender.setReady(true);
  sender.AcceptParameterWrite(14, 1, 14);
  sender.HoldTimer.setEnabled(true);
  // Nothing happens by 100.9 s; by 101.1 s the link is declared lost and the pump's timer is
  // disabled.
  scheduler.advance(100'900);
  EXPECT_TRUE(events.raised.empty());
  scheduler.advance(200);
  EXPECT_EQ(events.raised, std::vector<LinkEvent>{LinkEvent::Disconnect});
  EXPECT_FALSE(sender.HoldTimer.enabled());
}

TEST_F(LinkSenderTest, ModeSaveStaysOnlineAndReportsCompletion) {
  sender.setReady(true);
  // Address 13 is the mode save: unlike the load, the link stays Online. The SaveCompleted outcome
  // is already pending before its acknowledge arrives.
  sender.AcceptParameterWrite(13, 2, 13);
  EXPECT_EQ(session.state, LinkState::Online);
  EXPECT_EQ(host.caption.chinese, "保存等待中...");
  EXPECT_EQ(sender.pendingOperation(), PendingOperation::SaveCompleted);
  sender.setReady(true);
  tick();
  EXPECT_EQ(events.raised, std::vector<LinkEvent>{LinkEvent::SaveCompleted});
}

// A mode load or save that waits in the queue (a poll or a write awaits its
// acknowledge) starts its long operation when the pump sends it, as one sent at
// once does, and goes out once: its own wait stands for the drained queue's repeat.
TEST_F(LinkSenderTest, AQueuedModeOperationWaitsForItsAcknowledgeOnceThePumpSendsIt) {
  // Each mode address paired with the pending operation, link state and completion event expected
  // once the pump sends it.
  const struct {
    int address;
    PendingOperation pending;
    LinkState state;
    LinkEvent completed;
  } cases[] = {
      {ModeLoadAddress, PendingOperation::Reload, LinkState::Standby, LinkEvent::Reload},
      {ModeSaveAddress, PendingOperation::SaveCompleted, LinkState::Online, LinkEvent::SaveCompleted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // State and events are reset per case so the second case does not inherit the first's Standby
    // or Reload.
    session.state = LinkState::Online;
    events.raised.clear();
    sender.setReady(false);  // a poll awaits its acknowledge
    sender.AcceptParameterWrite(c.address, 1, c.address);
    EXPECT_EQ(sender.pendingOperation(), PendingOperation::None) << "nothing is under way while it waits";
    EXPECT_EQ(session.state, LinkState::Online);
    sender.setReady(true);  // the poll's acknowledge
    tick();
    EXPECT_EQ(sent(), (std::vector<Sent>{{0xA7, c.address, 1}}));
    EXPECT_EQ(sender.pendingOperation(), c.pending);
    EXPECT_EQ(session.state, c.state);
    tick(10);
    // Ten ticks with no frame at all show that polls and the drained queue's repeat are held back
    // during the operation.
    EXPECT_TRUE(sent().empty()) << "no poll and no repeat while the processor works";
    EXPECT_TRUE(events.raised.empty());
    sender.setReady(true);  // its acknowledge
    tick();
    EXPECT_EQ(events.raised, std::vector<LinkEvent>{c.completed});
    for (const auto& s : sent()) EXPECT_NE(s.address, c.address) << "the mode operation is not sent again";
  }
}

// The acknowledge of a mode save arrived and the pump has not yet run: a write
// sent at once in between leaves the save waiting for the pump to report it.
TEST_F(LinkSenderTest, AWriteSentAtOnceLeavesAnAcknowledgedModeSaveToBeReported) {
  sender.setReady(true);
  sender.AcceptParameterWrite(ModeSaveAddress, 2, ModeSaveAddress);
  // This acknowledge belongs to the save. The write sent at once right after it must not consume
  // the pending report.
  sender.setReady(true);
  sender.AcceptParameterWrite(800, 5, 800);
  EXPECT_EQ(sender.pendingOperation(), PendingOperation::SaveCompleted);
  sender.setReady(true);
  tick();
  EXPECT_EQ(events.raised, std::vector<LinkEvent>{LinkEvent::SaveCompleted});
}

TEST_F(LinkSenderTest, ControlCodesAndFrameLength) {
  sender.setFrameLength(ShortLength);
  sender.SendShortFrame(ReadCommand, BlockReadAddress, 4 * 256 + 10);
  // A frame takes its length plus three bytes, which is 11 here for the short length.
  EXPECT_EQ(port.written().size(), 11u);
  port.clearWritten();
  sender.SendControl(ControlConnect);
  EXPECT_EQ(sender.frameLength(), LongLength) << "a UART connect restores 27";
  // 27 plus three bytes, with the connect's command byte 0xA9 at offset 3.
  EXPECT_EQ(port.written().size(), 30u);
  EXPECT_EQ(port.written()[3], 0xA9);
  port.clearWritten();
  sender.SendControl(ControlEndOfDownload);
  // The end-of-download control has a short-frame layout, so sent() can decode it.
  EXPECT_EQ(sent(), (std::vector<Sent>{{0xA7, 58, 0x22}}));
}

TEST_F(LinkSenderTest, ClosedPortDropsTheFrameSilently) {
  port.close();
  sender.setReady(true);
  sender.AcceptParameterWrite(800, 1, 800);
  EXPECT_TRUE(port.written().empty());
  // Nothing is written, yet ready is still cleared, so the sender waits for an acknowledge as if
  // the frame had gone out.
  EXPECT_FALSE(sender.ready());
}

TEST_F(LinkSenderTest, FramesLeaveScrambledWithTheNewestMask) {
  // Only the newest mask counts; the mask from 1000 must not show in the bytes.
  sender.NewLinkMask(1000);
  sender.NewLinkMask(2000);
  sender.SendShortFrame(WriteCommand, 0x0105, 300);
  std::vector<std::uint8_t> w = port.written();
  Frame plain = BuildShortFrame(Transport::Uart, LongLength, WriteCommand, 0x0105, 300);
  Scramble(plain.view(), Transport::Uart, MakeLinkMask(2000));
  // The expected bytes are the plain long frame scrambled with the mask built from 2000, compared
  // up to the frame's size.
  EXPECT_EQ(w, std::vector<std::uint8_t>(plain.bytes.begin(), plain.bytes.begin() + plain.size));
}

class LinkSenderUsbTest : public LinkSenderTest {
 protected:
  void SetUp() override {
    LinkSenderTest::SetUp();
    // The last field is 64, the size each written report is expected to have below. The id is
    // filled in after plug assigns one, before the device is selected.
    HidDeviceInfo info{0, 0x0483, 0x6913, "Zorvi", "", 64};
    id = hid.plug(info);
    hid.open(id);
    info.id = id;
    sender.transport().setHidBackend(&hid);
    sender.transport().selectHidDevice(info);
    // The kind is switched last, after the HID backend and device are set.
    sender.transport().setKind(Transport::Usb);
  }
  FakeHidBackend hid;
  HidDeviceId id = 0;
};

TEST_F(LinkSenderUsbTest, WritesAFullReportAndLogsThePlainFrame) {
  sender.NewLinkMask(12345678);
  sender.SendShortFrame(WriteCommand, 0x0105, 300);
  ASSERT_EQ(hid.reports().size(), 1u);
  EXPECT_EQ(hid.reports()[0].size(), 64u);
  EXPECT_EQ(host.reportId, "01");
  // Even with a nonzero mask, the raw log shows the plain frame: 1b is the length 27, followed by
  // a7 and then 0x0105 and 300 as 01 05 01 2c.
  EXPECT_EQ(host.rawLog.back(),
            "W 01 55 1b a7 01 05 01 2c 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ");
  EXPECT_NE(hid.reports()[0][2], 0x1b) << "the length byte leaves scrambled";
}

TEST_F(LinkSenderUsbTest, ConnectReportIsLoggedWithItsReportIdApart) {
  sender.SendControl(ControlConnect);
  ASSERT_EQ(hid.reports().size(), 1u);
  // Byte 0 of the report is the report id, 0x02 for the connect, where other frames use 01.
  EXPECT_EQ(hid.reports()[0][0], 0x02);
  // In the log, the connect's report id is followed by two spaces before the frame bytes.
  EXPECT_EQ(host.rawLog.back().substr(0, 15), "W 02  01 55 04 ");
  EXPECT_EQ(host.reportId, "02");
}

TEST_F(LinkSenderUsbTest, PasswordChangeNeverShowsTheDigits) {
  sender.SendBlockFrame(WriteCommand, PasswordAddress, PasswordChangePayload(654321));
  const std::string line = host.rawLog.back();
  // The log keeps the frame's start up to address 00 37 in the clear; only the digits are masked.
  EXPECT_EQ(line.substr(0, 20), "W 01 55 1b a7 00 37 ");
  EXPECT_EQ(line.find("41"), std::string::npos);  // 65 = 0x41, 43 = 0x2b, 21 = 0x15
  EXPECT_EQ(line.find("2b"), std::string::npos);
  EXPECT_EQ(line.find("15"), std::string::npos);
  EXPECT_NE(line.find("** ** **"), std::string::npos);
}

TEST_F(LinkSenderUsbTest, WriteFailureIsLogged) {
  hid.failWrites(0x1f, "A device attached to the system is not functioning.");
  sender.SendShortFrame(WriteCommand, 800, 1);
  // The failure text comes first, then the code in hex in parentheses.
  EXPECT_EQ(host.rawLog.back(), "WRITE ERROR: A device attached to the system is not functioning. (1f)");
}

}  // namespace
