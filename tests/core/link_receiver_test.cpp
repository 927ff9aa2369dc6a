/*
 * Feeds raw bytes to the link receiver through a fake port and checks what each processor frame
 * does to the parameter model, the session, the sender and the host. The helpers build frames by
 * hand: reply lays out sync byte, header, length, 0xA7, address and value, then data, pads to
 * length + 2 and appends the checksum; ack and block are replies at addresses 255 and 57. The
 * tests cover assembly across events, recovery from junk, short and stale frames, checksum faults,
 * limits on storing blocks, which frames step a transfer, and how status codes, volume, mode,
 * password and meter replies act.
 */
#include <gtest/gtest.h>

#include <vector>

#include "link/frames.h"
#include "link/hex.h"
#include "link/recording_link_host.h"
#include "link_stack.h"

namespace {

using namespace device_link;
using Bytes = std::vector<std::uint8_t>;

// A processor frame on UART: sync byte, header, L = 27, reply address and value, data, checksum.
Bytes reply(int address, int value, Bytes data = {}, std::uint8_t length = 27) {
  // Address and value are written high byte first after the 0xA7 byte. For L = 27 the resize pads
  // to 29 bytes, and the checksum makes 30.
  Bytes f{0x05, 0x55, length, 0xA7, 0, static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value & 0xFF)};
  f.insert(f.end(), data.begin(), data.end());
  f.resize(length + 2u, 0);
  f.push_back(Checksum(f));
  return f;
}
// Status code as value at address 255, plus nine data bytes all equal to level, which the meter
// tests read.
Bytes ack(std::uint8_t level = 0, int code = 0x02) { return reply(255, code, Bytes(9, level)); }
// Group in the value's high byte and first index in the low, then the ten values base..base+9,
// each big-endian.
Bytes block(int group, int first, int base) {
  Bytes data;
  for (int k = 0; k < 10; ++k) {
    data.push_back(static_cast<std::uint8_t>((base + k) >> 8));
    data.push_back(static_cast<std::uint8_t>(base + k));
  }
  return reply(57, group * 256 + first, data);
}

// Records the link state at the moment the screen moved a volume bar.
struct StateSpyHost : RecordingLinkHost {
  LinkSession* session = nullptr;
  std::vector<LinkState> statesSeen;
  // Records the session state during the host call before passing it on, so a test sees which
  // state the receiver set around that call.
  void showFrontPanelVolume(int a, int v) override {
    statesSeen.push_back(session->state);
    RecordingLinkHost::showFrontPanelVolume(a, v);
  }
};

class LinkReceiverTest : public ::testing::Test, protected test_support::LinkStack<StateSpyHost> {
 protected:
  void SetUp() override {
    // The spy reads the session through this pointer.
    host.session = &session;
    port.open("ttyFAKE0", {});
    receiver.attach(port);
    session.state = LinkState::Online;
    session.downloading = true;  // block replies are stored only during a download
  }
  void send(const Bytes& b, bool notify = true) { port.peerSend(b, notify); }
};

TEST_F(LinkReceiverTest, BlockReplyStoresUpToIndex83) {
  session.awaited = {AwaitedReply::Kind::Block, 4, 80};
  send(block(4, 80, 500));
  // Values at indices 80 to 83 are stored and 84 to 89 stay 0. The block matched what was awaited,
  // so the step moves to reply received and nothing is awaited any more.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(model.store(4, 80 + k), 500 + k);
  for (int k = 4; k < 10; ++k) EXPECT_EQ(model.store(4, 80 + k), 0);
  EXPECT_EQ(session.transferStepState, StepReplyReceived);
  EXPECT_EQ(session.awaited.kind, AwaitedReply::Kind::Nothing);
  EXPECT_EQ(host.memo.front(), "缓存长度K:C:L=30 30 26");
}

TEST_F(LinkReceiverTest, ABlockReplyOutsideADownloadIsDropped) {
  // With downloading off, the block is counted as dropped and nothing is stored.
  session.downloading = false;
  send(block(3, 0, 9));
  EXPECT_EQ(model.store(3, 0), 0);
  EXPECT_EQ(replies.droppedFrames(), 1);
}

// While a transfer waits for one reply, every other frame is handled as what it
// is and leaves the step where it was.
struct OutOfTurnCase {
  const char* what;
  // What the transfer waits for before the frame arrives.
  AwaitedReply awaited;
  Bytes frame;
};

class LinkReceiverOutOfTurn : public LinkReceiverTest, public ::testing::WithParamInterface<OutOfTurnCase> {};

TEST_P(LinkReceiverOutOfTurn, LeavesTheTransferStepWaiting) {
  session.awaited = GetParam().awaited;
  // The step starts at request sent. Whatever the frame is, the step must stay there and the
  // awaited kind must not change.
  session.transferStepState = StepRequestSent;
  send(GetParam().frame);
  EXPECT_EQ(session.transferStepState, StepRequestSent) << GetParam().what;
  EXPECT_EQ(session.awaited.kind, GetParam().awaited.kind) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, LinkReceiverOutOfTurn,
    ::testing::Values(
        OutOfTurnCase{"a front-panel volume report", {AwaitedReply::Kind::Block, 5, 20}, reply(21, 40)},
        OutOfTurnCase{"a mode report", {AwaitedReply::Kind::Block, 5, 20}, reply(14, 3)},
        OutOfTurnCase{"an acknowledge while a block is awaited", {AwaitedReply::Kind::Block, 5, 20}, ack()},
        OutOfTurnCase{"the block of another first index", {AwaitedReply::Kind::Block, 5, 20}, block(5, 10, 1)},
        OutOfTurnCase{"the block of another group", {AwaitedReply::Kind::Block, 5, 20}, block(6, 20, 1)},
        OutOfTurnCase{"a block while an acknowledge is awaited", {AwaitedReply::Kind::Acknowledge}, block(5, 20, 1)},
        OutOfTurnCase{"a report while an acknowledge is awaited", {AwaitedReply::Kind::Acknowledge}, reply(23, 9)},
        OutOfTurnCase{"an error-free frame with a non-zero address high", {AwaitedReply::Kind::Acknowledge},
                      [] {
                        // An acknowledge with address high byte 1 and a recomputed checksum: well
                        // formed, yet not to be taken as an acknowledge.
                        Bytes f = ack();
                        f[4] = 1;
                        f.back() = Checksum(Bytes(f.begin(), f.end() - 1));
                        return f;
                      }()}));

// Only the matching acknowledge moves the step to reply received.
TEST_F(LinkReceiverTest, TheAwaitedAcknowledgeStepsTheTransfer) {
  session.awaited = {AwaitedReply::Kind::Acknowledge};
  session.transferStepState = StepRequestSent;
  send(ack());
  EXPECT_EQ(session.transferStepState, StepReplyReceived);
}

TEST_F(LinkReceiverTest, BlockReplyOfAGroupBeyondTheStoreIsDroppedAndCounted) {
  // Groups the store does not have are each dropped and counted, the memo names group 255, and no
  // group's slot 0 is written.
  for (int g : {12, 13, 255}) send(block(g, 0, 7));
  EXPECT_EQ(replies.droppedFrames(), 3);
  EXPECT_NE(host.memo.back().find("group 255"), std::string::npos);
  for (int g = 0; g < params::GroupCount; ++g) EXPECT_EQ(model.store(g, 0), 0);
}

TEST_F(LinkReceiverTest, BlockReplyShorterThanItsLengthByteStopsAtTheFrameEnd) {
  // A USB report whose length byte claims 200 bytes but carries only four values.
  Bytes r{0x01, 0x55, 200, 0xA7, 0, 57, 3, 0, 0, 1, 0, 2, 0, 3, 0, 4};
  r.push_back(Checksum(r));
  // OnHidData takes the report id separately from the rest. Value 3,0 gives group 3 and first
  // index 0, then 1, 2, 3, 4 fill slots 0 to 3, so slot 3 gets 4 and slot 4 stays 0.
  receiver.OnHidData(r[0], Bytes(r.begin() + 1, r.end()));
  EXPECT_EQ(model.store(3, 3), 4);
  EXPECT_EQ(model.store(3, 4), 0);
}

TEST_F(LinkReceiverTest, AFrameFailingItsChecksumIsLoggedAndDropped) {
  session.awaited = {AwaitedReply::Kind::Block, 3, 0};
  session.transferStepState = StepRequestSent;
  Bytes f = block(3, 0, 242);
  f[9] ^= 0x01;  // one flipped bit on the line: 242 would read as 243
  send(f);
  ASSERT_GE(host.memo.size(), 4u);
  EXPECT_EQ(host.memo[1], "0********************");
  EXPECT_EQ(host.memo[2].find("校验数据匹配不一致:"), 0u);
  EXPECT_EQ(host.memo[3].substr(0, std::string("接收到的错误数据： 05 55 1B").size()), "接收到的错误数据： 05 55 1B");
  EXPECT_EQ(model.store(3, 0), 0) << "no value of a damaged frame is stored";
  EXPECT_EQ(session.transferStepState, StepRequestSent) << "the block is still awaited";
  // A damaged acknowledge likewise releases no sender and adds no meter sample.
  Bytes damagedAck = ack(255);
  damagedAck.back() ^= 0x10;
  send(damagedAck);
  EXPECT_FALSE(sender.ready());
  EXPECT_EQ(replies.meters().ringIndex(), 0);
}

TEST_F(LinkReceiverTest, AUsbReportWithFillerBehindItsChecksumIsSound) {
  Bytes r = block(3, 0, 9);
  r[0] = 0x01;
  r.back() = Checksum(Bytes(r.begin(), r.end() - 1));
  // The checksum sits where length + 2 ends, so the filler up to the 64-byte report is ignored.
  r.resize(64, 0xEE);  // whatever the report carries behind the frame
  receiver.OnHidData(r[0], Bytes(r.begin() + 1, r.end()));
  EXPECT_EQ(model.store(3, 0), 9);
}

TEST_F(LinkReceiverTest, AShortFrameRunningIntoTheNextIsDroppedAndTheNextFrameKept) {
  // A block reply that lost 13 bytes on the line, then an acknowledge: the
  // announced length takes the acknowledge's first bytes into the block.
  Bytes stream = block(0, 30, 1234);
  // Removing bytes 10 to 22 leaves 17 of 30. The assembler must resync once rather than read the
  // acknowledge's bytes as values, then handle that acknowledge, which gives one meter sample.
  stream.erase(stream.begin() + 10, stream.begin() + 23);
  const Bytes next = ack(255);
  stream.insert(stream.end(), next.begin(), next.end());
  send(stream);
  EXPECT_EQ(model.store(0, 30), 0);
  EXPECT_EQ(model.store(0, 37), 0) << "nothing of the acknowledge's header read as a value";
  EXPECT_TRUE(sender.ready()) << "the acknowledge behind it is found and handled";
  EXPECT_EQ(replies.meters().ringIndex(), 1);
  EXPECT_EQ(receiver.assembler().resyncs(), 1);
}

TEST_F(LinkReceiverTest, AShortFrameFollowedByAFrameArrivingLaterIsAlsoRecovered) {
  Bytes stream = block(0, 30, 1234);
  stream.erase(stream.begin() + 10, stream.begin() + 23);
  const Bytes next = block(2, 0, 77);
  // Only 20 bytes of the next block come with the damaged one. The resync must keep them and
  // complete the frame when the other 10 arrive in the second send.
  stream.insert(stream.end(), next.begin(), next.begin() + 20);  // the rest arrives with the next event
  send(stream);
  send(Bytes(next.begin() + 20, next.end()));
  EXPECT_EQ(model.store(0, 30), 0);
  EXPECT_EQ(model.store(2, 0), 77);
}

TEST_F(LinkReceiverTest, FrameInThreePiecesIsParsedOnce) {
  const Bytes f = ack(255);
  // Two bytes, then eight: with 10 of 30 bytes in, the sender is not ready yet. The last piece
  // completes exactly one frame, so there is one meter sample.
  send(Bytes(f.begin(), f.begin() + 2));
  send(Bytes(f.begin() + 2, f.begin() + 10));
  EXPECT_FALSE(sender.ready());
  send(Bytes(f.begin() + 10, f.end()));
  EXPECT_TRUE(sender.ready());
  EXPECT_TRUE(session.handshakeAcknowledged);
  EXPECT_EQ(replies.meters().ringIndex(), 1);
}

TEST_F(LinkReceiverTest, JunkAndBadHeadersAreSkippedAndTheNextFrameFound) {
  // The leading 00 13 FF hold no sync byte and are skipped. The two runs that start 05 then break
  // off are counted as two bad headers before the block is found.
  Bytes stream{0x00, 0x13, 0xFF, 0x05, 0x54, 0x1B, 0xA7, 0x05, 0x55, 0x1B, 0x11, 0x42};  // two false starts
  const Bytes f = block(5, 10, 77);
  stream.insert(stream.end(), f.begin(), f.end());
  send(stream);
  EXPECT_EQ(model.store(5, 10), 77);
  EXPECT_EQ(receiver.assembler().badHeaders(), 2);
}

TEST_F(LinkReceiverTest, JunkEndingInASyncByteDoesNotCostTheFrameBehindIt) {
  // The stray 05 just before the real 05 55 must not swallow the start of the frame.
  Bytes stream{0x42, 0x05};
  const Bytes f = block(6, 0, 31);
  stream.insert(stream.end(), f.begin(), f.end());
  send(stream);
  EXPECT_EQ(model.store(6, 0), 31);
}

TEST_F(LinkReceiverTest, JunkWithoutSyncByteIsConsumed) {
  // A hundred bytes with no sync byte are all read from the port, and the assembler stays in Hunt.
  send(Bytes(100, 0x42));
  EXPECT_EQ(port.bytesWaiting(), 0u);
  EXPECT_EQ(receiver.assembler().phase(), UartAssembler::Phase::Hunt);
}

// Two blocks in one buffer: parsing must go on past the end of the first frame.
TEST_F(LinkReceiverTest, TwoFramesInOneEventAreBothHandled) {
  Bytes two = block(3, 0, 1);
  const Bytes second = block(3, 10, 2);
  two.insert(two.end(), second.begin(), second.end());
  send(two);
  EXPECT_EQ(model.store(3, 0), 1);
  EXPECT_EQ(model.store(3, 10), 2);
}

// A length byte of 0 is refused as a header fault, and the acknowledge right behind it is still
// found.
TEST_F(LinkReceiverTest, ImpossibleLengthIsAHeaderFault) {
  Bytes f{0x05, 0x55, 0x00, 0xA7};  // L = 0 would wait for 65535 bytes
  const Bytes good = ack();
  f.insert(f.end(), good.begin(), good.end());
  send(f);
  EXPECT_TRUE(sender.ready());
}

TEST_F(LinkReceiverTest, PartialFrameGoesStaleAfterTheReadTimeOut) {
  const Bytes f = ack();
  // Twelve bytes of an acknowledge, then 5000 on the scheduler. The partial frame goes stale and
  // is counted once, and the fresh acknowledge is then parsed.
  send(Bytes(f.begin(), f.begin() + 12));
  scheduler.advance(5000);
  send(ack());  // the stale text is dropped; the new frame is found
  EXPECT_EQ(receiver.assembler().staleFrames(), 1);
  EXPECT_TRUE(sender.ready());
}

TEST_F(LinkReceiverTest, VolumeReportMovesTheBarOnlyWhileOnlineAndWithoutEcho) {
  // The volume report for 21 reaches the host while the session reads Offline, and the session is
  // Online again afterwards. In Standby a report moves no bar.
  send(reply(21, 33));
  ASSERT_EQ(host.volumes.size(), 1u);
  EXPECT_EQ(host.volumes[0], std::make_pair(21, 33));
  EXPECT_EQ(host.statesSeen[0], LinkState::Offline) << "the bar's handler must not send it back";
  EXPECT_EQ(session.state, LinkState::Online);
  session.state = LinkState::Standby;
  send(reply(22, 5));
  EXPECT_EQ(host.volumes.size(), 1u);
}

TEST_F(LinkReceiverTest, ModeReportSelectsInAnyStateButOnlyExistingModes) {
  session.state = LinkState::Standby;
  // In Standby mode 9 is still selected. 10 and 0x0103 are dropped and both are counted.
  send(reply(14, 9));
  send(reply(14, 10));
  send(reply(14, 0x0103));
  EXPECT_EQ(host.modes, std::vector<int>{9});
  EXPECT_EQ(replies.droppedFrames(), 2);
}

struct StatusCase {
  int code;
  bool acknowledge;
};

class LinkReceiverStatus : public LinkReceiverTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(LinkReceiverStatus, OnlyTheFourAcknowledgeCodesReleaseTheSender) {
  send(reply(255, GetParam().code, Bytes(9, 0)));
  EXPECT_EQ(sender.ready(), GetParam().acknowledge);
  EXPECT_EQ(session.handshakeAcknowledged, GetParam().acknowledge);
}

// Codes 2, 4, 7 and 8 release the sender and set the handshake flag. 0x0108 has a non-zero high
// byte, so the whole 16-bit value must match, not just its low byte.
INSTANTIATE_TEST_SUITE_P(Codes, LinkReceiverStatus,
                         ::testing::Values(StatusCase{0x02, true}, StatusCase{0x04, true}, StatusCase{0x07, true},
                                           StatusCase{0x08, true}, StatusCase{0x0108, false},
                                           StatusCase{0x03, false}, StatusCase{0x00, false}));

// Well formed but with address high byte 1: the sender stays held and the step stays at StepIdle
// as left by setup.
TEST_F(LinkReceiverTest, FrameWithNonZeroAddressHighChangesNothing) {
  Bytes f = ack();
  f[4] = 1;
  f.back() = Checksum(Bytes(f.begin(), f.end() - 1));
  send(f);
  EXPECT_FALSE(sender.ready());
  EXPECT_EQ(session.transferStepState, StepIdle) << "no reply for the transfer steps either";
}

TEST_F(LinkReceiverTest, ErrorReplyGoesOfflineAndStopsTheMainTimer) {
  // Status 6 stops the main timer, goes Offline and shows one message.
  send(reply(255, 0x06));
  EXPECT_TRUE(host.mainTimerStopped);
  EXPECT_EQ(session.state, LinkState::Offline);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].english, "Ack Error!");
}

TEST_F(LinkReceiverTest, ModelMismatchRaisesEvent10) {
  // Status 0x0F raises exactly one ModelMismatch event.
  send(reply(255, 0x0F));
  EXPECT_EQ(events.raised, std::vector<LinkEvent>{LinkEvent::ModelMismatch});
}

TEST_F(LinkReceiverTest, PasswordChangedTakesTheNewPasswordFromTheHint) {
  // Worked: the hint 012345 is stored as image(0, 35) = 123 from its first four digits and
  // image(0, 36) = 45 from its last two. The sender is released and its hold timer enabled.
  host.passwordHint = "012345";
  send(reply(255, 0x0C));
  EXPECT_EQ(host.messages.back().english, "Successful change!");
  EXPECT_EQ(model.image(0, 35), 123);
  EXPECT_EQ(model.image(0, 36), 45);
  EXPECT_EQ(host.systemPassword, "012345");
  EXPECT_TRUE(sender.ready());
  EXPECT_TRUE(sender.HoldTimer.enabled());
}

TEST_F(LinkReceiverTest, PasswordChangedWithAHintThatIsNoNumberLeavesThePassword) {
  // 12ab56 is not a number, so neither the password text nor image(0, 35) changes.
  host.passwordHint = "12ab56";
  send(reply(255, 0x0C));
  EXPECT_TRUE(host.systemPassword.empty());
  EXPECT_EQ(model.image(0, 35), 0);
}

TEST(LinkMeterLevel, ByteToLevel) {
  // Byte 0 maps to the floor of -22, where the logarithm would have no value; 255 maps to the top,
  // 48.
  EXPECT_EQ(MeterHistory::Level(0), -22);
  EXPECT_EQ(MeterHistory::Level(1), 5);
  EXPECT_EQ(MeterHistory::Level(255), 48);
  EXPECT_EQ(MeterHistory::Level(128), 42);  // 20 log10(128/255) + 48 = 42.01
}

TEST_F(LinkReceiverTest, MetersShowTheTenAcknowledgeAverageOnEveryEvenRingIndex) {
  // Ten acknowledges at 255 fill the ten-sample average, so every meter shows 48. Updates come
  // only on the five even ring indices: 5 * 9 = 45. Ten more at 0 replace the whole window, and
  // every meter falls to -22.
  for (int i = 0; i < 10; ++i) send(ack(255));
  for (int v : host.meters) EXPECT_EQ(v, 48);
  EXPECT_EQ(host.meterUpdates, 5 * 9);
  for (int i = 0; i < 10; ++i) send(ack(0));
  for (int v : host.meters) EXPECT_EQ(v, -22);
}

TEST_F(LinkReceiverTest, ShortAcknowledgeReleasesTheSenderButLeavesTheMeters) {
  // With L = 8 the reply is too short for the nine level bytes, so the sender is released but no
  // meter sample is taken.
  send(reply(255, 0x02, {}, 8));
  EXPECT_TRUE(sender.ready());
  EXPECT_EQ(replies.meters().ringIndex(), 0);
}

TEST_F(LinkReceiverTest, HidReportIsLoggedAndParsed) {
  // A 64-byte report with the acknowledge at its start. The raw log line starts with R and
  // lowercase hex and ends with L:3f, 63 bytes after the id. A read error is logged with its text
  // and its code in hex.
  Bytes r(64, 0);
  const Bytes a = ack(255);
  std::copy(a.begin(), a.end() - 1, r.begin());
  r[0] = 0x01;
  r.back() = Checksum(Bytes(r.begin(), r.end() - 1));
  receiver.OnHidData(r[0], Bytes(r.begin() + 1, r.end()));
  EXPECT_EQ(host.rawLog.back().substr(0, 17), "R 01 55 1b a7 00 ");
  EXPECT_EQ(host.rawLog.back().substr(host.rawLog.back().size() - 5), "L:3f ");
  EXPECT_TRUE(sender.ready());
  receiver.OnHidReadError(0x3e3, "The I/O operation has been aborted.");
  EXPECT_EQ(host.rawLog.back(), "READ ERROR: The I/O operation has been aborted. (3e3)");
}

TEST_F(LinkReceiverTest, ForeignHidReportWithoutHeaderIsIgnored) {
  // Report id 3 and an empty report carry no frame header, so nothing reaches the memo and the
  // sender stays held.
  receiver.OnHidData(0x03, Bytes{0x01, 0x02, 0x03});
  receiver.OnHidData(0x00, Bytes{});
  EXPECT_FALSE(sender.ready());
  EXPECT_EQ(host.memo.size(), 0u);
}

}  // namespace
