// The link's sender and receiver against the in-process processor simulator,
// over the fake serial port and the fake HID bus, on virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "link/fake_hid_backend.h"
#include "link_stack.h"
#include "sim/in_process_links.h"
#include "sim/processor.h"
#include "toolkit/virtual_scheduler.h"

namespace {

using namespace device_link;
using sim::Fault;

// Runs each test once per transport. Members not declared here, such as sender, receiver, model,
// session, scheduler, port, host, events and replies, come from LinkStack.
class SimLinkTest : public ::testing::TestWithParam<Transport>, protected test_support::LinkStack<> {
 protected:
  // Over UART the simulator is attached to the fake port before the port opens, and the sender
  // writes through that port. Over USB, AttachHid registers the simulator on the fake bus and
  // returns its id; the sender then selects the first enumerated device, which is the only one
  // registered here.
  void SetUp() override {
    model.setSender(&sender);
    processor.log = [this](const std::string& line) { simLog.push_back(line); };
    sender.transport().setKind(GetParam());
    if (GetParam() == Transport::Uart) {
      sim::AttachSerial(processor, port);
      receiver.attach(port);
      port.open("ttyFAKE0", {});
      sender.transport().setSerialBackend(&port);
    } else {
      receiver.attach(hid);
      const HidDeviceId id = sim::AttachHid(processor, hid);
      hid.open(id);
      sender.transport().setHidBackend(&hid);
      sender.transport().selectHidDevice(hid.enumerate().front());
    }
  }

  // Handshake, then Online with the pump running (what the connection manager does after a download).
  void goOnline() {
    // The handshake reply arrives after processor.replyDelayMs, so that delay plus a 10 ms margin
    // is enough. A failed ASSERT returns only from this helper, and the calling test keeps
    // running.
    sender.NewLinkMask(scheduler.timeOfDayMs());
    sender.SendControl(ControlConnect);
    scheduler.advance(processor.replyDelayMs + 10);
    ASSERT_TRUE(session.handshakeAcknowledged);
    // The state is forced to Online and the hold timer is started directly, so the keep-alive pump
    // runs without a download.
    session.state = LinkState::Online;
    sender.HoldTimer.setEnabled(true);
  }
  // Runs until no reply is outstanding, so the next write leaves at once.
  void settle() {
    // Bounded at 100 ms of virtual time, so a stuck link fails the assert instead of looping
    // forever.
    for (int i = 0; i < 100 && !sender.ready(); ++i) scheduler.advance(1);
    ASSERT_TRUE(sender.ready());
  }
  // Counts exact matches only; lines that merely start with text are not counted.
  int simLines(const std::string& text) const {
    return static_cast<int>(std::count(simLog.begin(), simLog.end(), text));
  }

  FakeHidBackend hid;
  // Built on the base's scheduler, which already exists because base classes are constructed
  // before members.
  sim::Processor processor{scheduler};
  std::vector<std::string> simLog;
};

INSTANTIATE_TEST_SUITE_P(Transports, SimLinkTest, ::testing::Values(Transport::Uart, Transport::Usb),
                         [](const auto& info) { return info.param == Transport::Uart ? "Uart" : "Usb"; });

TEST_P(SimLinkTest, ConnectTeachesTheProcessorTheMask) {
  goOnline();
  EXPECT_TRUE(processor.connected());
  EXPECT_EQ(processor.mask(), sender.linkMask());
}

TEST_P(SimLinkTest, ParameterWriteReachesTheSimulatorsSet) {
  goOnline();
  scheduler.advance(100);
  model.WriteParameter(params::Address(params::GroupFront, 20), 300);
  scheduler.advance(100);
  EXPECT_EQ(processor.param(params::GroupFront, 20), 300);
  EXPECT_EQ(processor.badFrames(), 0) << "every frame unscrambled and checked";
}

// Thirty changes 5 ms apart meet 30 ms replies, so writes wait in the queue. A newer value
// replaces a waiting one for the same address, which keeps the count under 30.
TEST_P(SimLinkTest, DraggedBarEndsOnItsFinalValueWithFewerFrames) {
  processor.replyDelayMs = 30;  // a slow box: changes come faster than acknowledges
  goOnline();
  scheduler.advance(100);
  for (int v = 1; v <= 30; ++v) {
    model.WriteParameter(params::Address(params::GroupMusic, 3), v);
    scheduler.advance(5);
  }
  scheduler.advance(300);
  EXPECT_EQ(processor.param(params::GroupMusic, 3), 30);
  const int writes = static_cast<int>(std::count_if(simLog.begin(), simLog.end(),
                                                    [](const auto& l) { return l.rfind("write 3:3 =", 0) == 0; }));
  EXPECT_LT(writes, 30) << "waiting writes to one address collapse";
  EXPECT_EQ(simLines("write 3:3 = 30"), 2) << "the final position goes out twice";
}

// Between 24 and 26 polls in 1000 ms means one poll about every 40 ms; with every level at 255,
// meter 0 must read 48.
TEST_P(SimLinkTest, KeepAlivePollsAndMeters) {
  processor.setLevels({255, 255, 255, 255, 255, 255, 255, 255, 255});
  goOnline();
  scheduler.advance(1000);
  EXPECT_GE(simLines("poll"), 24);
  EXPECT_LE(simLines("poll"), 26);
  EXPECT_EQ(host.meters[0], 48);
  EXPECT_TRUE(events.raised.empty());
}

// Polls in 5 ms steps and keeps a snapshot only when meterUpdates moved, then requires at least 10
// snapshots, each differing from the one before.
TEST_P(SimLinkTest, MovingLevelsChangeWhatEveryMeterShowShows) {
  processor.movingLevels = true;
  goOnline();
  std::vector<std::array<int, 9>> shows;
  int updates = host.meterUpdates;
  for (int ms = 0; ms < 1000; ms += 5) {
    scheduler.advance(5);
    if (host.meterUpdates == updates) continue;
    updates = host.meterUpdates;
    shows.push_back(host.meters);
  }
  ASSERT_GE(shows.size(), 10u);
  for (std::size_t i = 1; i < shows.size(); ++i) EXPECT_NE(shows[i], shows[i - 1]) << "show " << i;
}

// After the fault starts there is no event at 1900 ms, but there is a Disconnect by 2200 ms, and
// the hold timer is stopped with it.
TEST_P(SimLinkTest, SilentProcessorLosesTheLinkAfterAboutTwoSeconds) {
  goOnline();
  scheduler.advance(200);
  processor.InjectFault(Fault::DropReply, 1000);
  scheduler.advance(1900);
  EXPECT_TRUE(events.raised.empty());
  scheduler.advance(300);
  EXPECT_EQ(events.raised, std::vector<LinkEvent>{LinkEvent::Disconnect});
  EXPECT_FALSE(sender.HoldTimer.enabled());
}

// settle() first so the load write leaves at once. The session enters Standby immediately, no
// event comes at 1000 ms, and Reload arrives by 1700 ms.
TEST_P(SimLinkTest, ModeLoadWaitsForTheProcessorThenReloads) {
  goOnline();
  scheduler.advance(100);
  processor.FrontPanelMode(0);
  processor.setParam(params::GroupMusic, 1, 11);
  settle();
  model.WriteParameter(ModeLoadAddress, 3);
  EXPECT_EQ(session.state, LinkState::Standby);
  scheduler.advance(1000);
  EXPECT_TRUE(events.raised.empty()) << "the load takes the processor 1.5 s";
  scheduler.advance(700);
  EXPECT_EQ(events.raised, std::vector<LinkEvent>{LinkEvent::Reload});
  EXPECT_EQ(processor.currentMode(), 3);
}

// A save keeps the session Online, reports SaveCompleted within 2 s, and mode 2 then holds the
// value 42 set beforehand.
TEST_P(SimLinkTest, ModeSaveReportsCompletion) {
  goOnline();
  scheduler.advance(100);
  processor.setParam(params::GroupMusic, 1, 42);
  settle();
  model.WriteParameter(ModeSaveAddress, 2);
  EXPECT_EQ(session.state, LinkState::Online);
  scheduler.advance(2000);
  EXPECT_EQ(events.raised, std::vector<LinkEvent>{LinkEvent::SaveCompleted});
  EXPECT_EQ(processor.modeParam(2, params::GroupMusic, 1), 42);
}

// Two dropped replies and then one delayed by 400 ms must not end the link, and polling must keep
// going.
TEST_P(SimLinkTest, DroppedOrDelayedRepliesAreRidden) {
  goOnline();
  scheduler.advance(100);
  processor.InjectFault(Fault::DropReply, 2);
  scheduler.advance(500);
  processor.InjectFault(Fault::DelayReply, 1, 400);
  scheduler.advance(1500);
  EXPECT_TRUE(events.raised.empty());
  EXPECT_GT(simLines("poll"), 20);
}

TEST_P(SimLinkTest, CorruptChecksumIsLoggedAndTheLinkCarriesOn) {
  goOnline();
  scheduler.advance(100);
  processor.InjectFault(Fault::CorruptChecksum);
  scheduler.advance(100);
  EXPECT_TRUE(std::any_of(host.memo.begin(), host.memo.end(),
                          [](const auto& l) { return l.rfind("校验数据匹配不一致:", 0) == 0; }));
  EXPECT_TRUE(events.raised.empty());
}

// The read argument is group * 256 + first slot, so this block starts at slot 80 and slot 81 is
// its second value, which must survive the junk bytes and the split reply.
TEST_P(SimLinkTest, JunkAndSplitRepliesAreStillParsed) {
  goOnline();
  scheduler.advance(100);
  processor.InjectFault(Fault::JunkBytes, 3);
  processor.InjectFault(Fault::SplitReply, 3);
  sender.setFrameLength(ShortLength);
  processor.setParam(params::GroupMic1, 81, 1234);
  session.downloading = true;  // block replies are stored only then
  sender.SendShortFrame(ReadCommand, BlockReadAddress, params::GroupMic1 * 256 + 80);
  scheduler.advance(200);
  EXPECT_EQ(model.store(params::GroupMic1, 81), 1234);
  EXPECT_TRUE(events.raised.empty());
}

// An error reply takes the link Offline, stops the main timer and shows a message.
TEST_P(SimLinkTest, ErrorReplyEndsInTheOfflineStatus) {
  goOnline();
  scheduler.advance(100);
  processor.InjectFault(Fault::ErrorReply);
  scheduler.advance(100);
  EXPECT_EQ(session.state, LinkState::Offline);
  EXPECT_TRUE(host.mainTimerStopped);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages[0].chinese, "错误应答!");
}

// No goOnline here: the mismatch must be raised from the connect reply alone, within 10 ms, and
// the handshake must stay unacknowledged.
TEST_P(SimLinkTest, ModelMismatchOnConnectRaisesEvent10) {
  processor.InjectFault(Fault::ModelMismatch);
  sender.NewLinkMask(scheduler.timeOfDayMs());
  sender.SendControl(ControlConnect);
  scheduler.advance(10);
  EXPECT_EQ(events.raised, std::vector<LinkEvent>{LinkEvent::ModelMismatch});
  EXPECT_FALSE(session.handshakeAcknowledged);
}

// The reply for group 12 is counted by replies as dropped rather than written to the store.
TEST_P(SimLinkTest, BlockReplyOfGroup12IsDroppedNotStored) {
  goOnline();
  sender.setFrameLength(ShortLength);
  sender.SendShortFrame(ReadCommand, BlockReadAddress, 12 * 256);
  scheduler.advance(50);
  EXPECT_EQ(replies.droppedFrames(), 1);
}

// These reports come from the processor without a request and must reach the host's volume and
// mode lists.
TEST_P(SimLinkTest, FrontPanelReportsMoveTheScreen) {
  goOnline();
  scheduler.advance(100);
  processor.FrontPanelVolume(ReplyMicVolume, 40);
  processor.FrontPanelMode(7);
  scheduler.advance(50);
  EXPECT_EQ(host.volumes, (std::vector<std::pair<int, int>>{{ReplyMicVolume, 40}}));
  EXPECT_EQ(host.modes, std::vector<int>{7});
}

// The simulator log must show stars instead of the password digits, and host.systemPassword must
// take the confirmed value.
TEST_P(SimLinkTest, PasswordChangeIsConfirmedAndNeverLoggedInTheClear) {
  goOnline();
  scheduler.advance(100);
  host.passwordHint = "654321";
  sender.SendBlockFrame(WriteCommand, PasswordAddress, PasswordChangePayload(654321));
  scheduler.advance(50);
  EXPECT_EQ(processor.password(), 654321);
  EXPECT_EQ(host.systemPassword, "654321");
  EXPECT_EQ(simLines("password change ******"), 1);
  for (const auto& line : host.rawLog) EXPECT_EQ(line.find("41 2b"), std::string::npos) << line;
}

// The link window's raw-data log shows what goes out and what comes back on
// either transport; the lock code stays hidden in both directions.
TEST_P(SimLinkTest, RawDataLogShowsEveryFrameBothWays) {
  // settle() and clear() ensure only this write and its reply are counted; 60 ms covers both.
  goOnline();
  settle();
  host.rawLog.clear();
  model.WriteParameter(params::Address(params::GroupMusic, 1), 30);
  scheduler.advance(60);
  const auto starting = [&](const char* head) {
    return std::count_if(host.rawLog.begin(), host.rawLog.end(),
                         [head](const std::string& l) { return l.rfind(head, 0) == 0; });
  };
  EXPECT_GE(starting("W "), 1) << testing::PrintToString(host.rawLog);
  EXPECT_GE(starting("R "), 1) << testing::PrintToString(host.rawLog);
  settle();
  host.rawLog.clear();
  // Address 37 is the lock code, so neither byte order of 0x1234 may appear in an outgoing line.
  model.WriteParameter(37, 0x1234);
  scheduler.advance(60);
  ASSERT_GE(starting("W "), 1);
  for (const auto& line : host.rawLog)
    if (line.rfind("W ", 0) == 0) {
      EXPECT_EQ(line.find("34 12"), std::string::npos) << line;
      EXPECT_EQ(line.find("12 34"), std::string::npos) << line;
    }
}

// Ten values from slot 10 put the last one, 1000, at slot 19; reading it back uses a short frame
// with downloading set, because block replies are stored only then.
TEST_P(SimLinkTest, BlockWriteAndReadRoundTrip) {
  goOnline();
  const std::array<int, 10> values{1, 2, 3, 4, 5, 6, 7, 8, 9, 1000};
  sender.setFrameLength(LongLength);
  sender.SendBlockFrame(WriteCommand, BlockWriteAddress, BlockWritePayload(params::GroupCenter, 10, values));
  scheduler.advance(50);
  EXPECT_EQ(processor.param(params::GroupCenter, 19), 1000);
  sender.setFrameLength(ShortLength);
  session.downloading = true;
  sender.SendShortFrame(ReadCommand, BlockReadAddress, params::GroupCenter * 256 + 10);
  scheduler.advance(50);
  EXPECT_EQ(model.store(params::GroupCenter, 19), 1000);
}

// Two acknowledges mean the junk bytes got no reply. The group 12 write and the slot 200 write are
// answered but change no cell.
TEST(SimProcessor, IgnoresJunkAndOutOfRangeWrites) {
  toolkit::VirtualScheduler scheduler;
  sim::Processor p(scheduler);
  std::vector<std::vector<std::uint8_t>> out;
  p.uartOut = [&](std::span<const std::uint8_t> b) { out.emplace_back(b.begin(), b.end()); };
  // Every cell its own value, so a write that lands anywhere shows.
  for (int g = 0; g < params::GroupCount; ++g)
    for (int s = 0; s < params::StoreSlots; ++s) p.setParam(g, s, 1000 + g * 100 + s);
  const auto table = [&p] {
    std::vector<int> cells;
    for (int g = 0; g < params::GroupCount; ++g)
      for (int s = 0; s < params::StoreSlots; ++s) cells.push_back(p.param(g, s));
    return cells;
  };
  const std::vector<int> before = table();
  const std::vector<std::uint8_t> junk{0x01, 0x55, 0xFF, 0x01, 0x01, 0x55, 0x02, 0x00};
  p.ReceiveUart(junk);
  // 12 * 256 + 5 puts 12 in the group byte and 5 in the slot byte.
  Frame f = BuildShortFrame(Transport::Uart, ShortLength, WriteCommand, 12 * 256 + 5, 9);  // group 12
  p.ReceiveUart(f.view());
  Frame g = BuildShortFrame(Transport::Uart, ShortLength, WriteCommand, 3 * 256 + 200, 9);  // slot 200
  p.ReceiveUart(g.view());
  scheduler.advance(10);
  EXPECT_EQ(out.size(), 2u) << "acknowledged, but nothing stored";
  EXPECT_EQ(table(), before);
}

TEST(SimProcessor, DescribesFramesWithoutThePassword) {
  const Frame pw = BuildBlockFrame(WriteCommand, PasswordAddress, PasswordChangePayload(987654));
  EXPECT_EQ(sim::DescribePcFrame(pw.view()), "password change ******");
  const Frame rd = BuildShortFrame(Transport::Uart, ShortLength, ReadCommand, BlockReadAddress, 4 * 256 + 80);
  EXPECT_EQ(sim::DescribePcFrame(rd.view()), "block read group 4 first 80");
  // 0x0105 splits into group 1, slot 5, hence "write 1:5".
  const Frame w = BuildShortFrame(Transport::Uart, LongLength, WriteCommand, 0x0105, 300);
  EXPECT_EQ(sim::DescribePcFrame(w.view()), "write 1:5 = 300");
}

}  // namespace
