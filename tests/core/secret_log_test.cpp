// The system password's two parts (addresses 35, 36) and the lock code (37)
// never appear in a log: not in Memo2 on the Factory page, not in the link
// window's raw-data log, not in the simulator's output. A user at a locked
// panel who opens the Factory page must not read the lock code there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app_harness.h"
#include "link/frames.h"
#include "link/hex.h"
#include "link/link_transport.h"
#include "link/secret_values.h"
#include "sim/in_process_links.h"
#include "sim/processor.h"

namespace {

using namespace device_link;

struct SecretWrite {
  int address;
  int value;
  const char* valueHex;  // the value's two bytes as the raw-data log would print them
};

constexpr SecretWrite SecretWrites[] = {{35, 4711, "12 67"}, {36, 93, "00 5d"}, {37, 4321, "10 e1"}};

// The shapes of a write frame: the transport, the length setting, the length
// byte the frame carries and its size in bytes.
struct WriteShape {
  Transport transport;
  std::uint8_t setting;
  const char* lengthByte;
  std::size_t size;
};
constexpr WriteShape WriteShapes[] = {{Transport::Usb, ShortLength, "1b", 30},
                                      {Transport::Usb, LongLength, "1b", 30},
                                      {Transport::Uart, ShortLength, "08", 11},
                                      {Transport::Uart, LongLength, "1b", 30}};

// "W " and the six bytes up to the address, then "** " for every further byte
// the log shows (at most 29): the checksum too, since it would give the value away.
std::string MaskedLine(const WriteShape& shape, int address) {
  char head[32];
  std::snprintf(head, sizeof head, "W 01 55 %s a7 00 %02x ", shape.lengthByte, address);
  std::string line = head;
  for (std::size_t i = 6; i < std::min<std::size_t>(shape.size, 29); ++i) line += "** ";
  return line;
}

TEST(SecretLog, OnlyTheSystemPasswordAndTheLockCodeAreSecret) {
  for (int address = 0; address < 12 * 256; ++address)
    EXPECT_EQ(IsSecretAddress(address), address == 35 || address == 36 || address == 37) << address;
}

TEST(SecretLog, RawLogAndSimulatorMaskEveryWriteOfASecret) {
  for (const SecretWrite& w : SecretWrites) {
    for (const WriteShape& shape : WriteShapes) {
      const Frame f = BuildShortFrame(shape.transport, shape.setting, WriteCommand, w.address, w.value);
      SCOPED_TRACE(std::to_string(w.address) + " length " + std::to_string(f.size));
      EXPECT_EQ(WriteLogLine(f), MaskedLine(shape, w.address));
      EXPECT_EQ(WriteLogLine(f).find(w.valueHex), std::string::npos);
      EXPECT_EQ(sim::DescribePcFrame(f.view()), "write 0:" + std::to_string(w.address) + " = ****");
    }
  }
  // Any other address shows its value as before.
  const Frame plain = BuildShortFrame(Transport::Usb, LongLength, WriteCommand, 38, 4321);
  EXPECT_NE(WriteLogLine(plain).find("10 e1"), std::string::npos);
  EXPECT_EQ(sim::DescribePcFrame(plain.view()), "write 0:38 = 4321");
  // A read of a secret address carries no value.
  EXPECT_FALSE(CarriesSecret(BuildShortFrame(Transport::Usb, LongLength, ReadCommand, 37, 0).view()));
}

TEST(SecretLog, SimulatorMasksASecretInABadFrameAndInABlockWrite) {
  toolkit::VirtualScheduler clock;
  sim::Processor processor{clock};
  std::vector<std::string> log;
  processor.log = [&](const std::string& line) { log.push_back(line); };
  Frame bad = BuildShortFrame(Transport::Uart, LongLength, WriteCommand, 37, 4321);
  bad.bytes[bad.size - 1] ^= 1;
  processor.ReceiveUart(bad.view());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "bad checksum: 01 55 1b a7 00 25 ****");

  Payload payload{};
  payload[0] = 0;   // group 0
  payload[1] = 30;  // first slot 30: slots 35, 36, 37 are the 6th to 8th values
  for (std::size_t k = 0; k < BlockValues; ++k) payload[3 + 2 * k] = static_cast<std::uint8_t>(k + 1);
  const std::string block = sim::DescribePcFrame(BuildBlockFrame(WriteCommand, BlockWriteAddress, payload).view());
  EXPECT_EQ(block, "block write group 0 first 30: 1 2 3 4 5 **** **** **** 9 10");
}

// A processor's reply hides its secret values from the first of them on.
TEST(SecretLog, RepliesHideTheSecretValuesOfGroupZero) {
  struct Case { const char* name; std::uint8_t type; std::uint8_t group; std::uint8_t first; std::size_t hiddenFrom; };
  const Case cases[] = {
      {"block of group 0 from 30", ReplyBlock, 0, 30, 8 + 2 * 5},
      {"block of group 0 from 36", ReplyBlock, 0, 36, 8},
      {"block of group 0 from 38", ReplyBlock, 0, 38, 30},
      {"block of group 1 from 30", ReplyBlock, 1, 30, 30},
      {"a status reply", ReplyStatus, 0, 30, 30},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> reply(30, 0);
    reply[0] = LeadByte;
    reply[1] = HeaderByte;
    reply[5] = c.type;
    reply[6] = c.group;
    reply[7] = c.first;
    EXPECT_EQ(SecretStartInReply(reply), c.hiddenFrom) << c.name;
  }
  EXPECT_EQ(SecretStartInReply(std::vector<std::uint8_t>{LeadByte, HeaderByte, 0, 0, 0, ReplyBlock, 0}), 7u);
}

// The download reads group 0 over USB: its replies reach the raw-data log with
// the password parts and the lock code hidden.
TEST(SecretLog, TheDownloadShowsNoSecretInTheRawDataLog) {
  test_support::AppHarness app({}, "");
  sim::AttachHid(app.processor, app.hid);
  app.processor.setParam(0, 35, 4711);  // 12 67
  app.processor.setParam(0, 36, 93);    // 00 5d
  app.processor.setParam(0, 37, 9999);  // 27 0f
  ASSERT_TRUE(app.connect());
  int groupZeroReplies = 0;
  for (const std::string& line : app.link.history().lines()) {
    if (line.rfind("R ", 0) != 0) continue;
    const std::vector<std::uint8_t> report = HexBytes(line.substr(2, line.find("L:") - 2));
    if (report.size() < 8 || report[5] != ReplyBlock || report[6] != 0) continue;
    const int first = report[7], last = first + (report[2] - 6) / 2 - 1;
    if (last < 35 || first > 37) continue;  // a block that holds none of them
    ++groupZeroReplies;
    EXPECT_NE(line.find("**"), std::string::npos) << line;
    EXPECT_EQ(line.find("12 67"), std::string::npos) << line;
    EXPECT_EQ(line.find("27 0f"), std::string::npos) << line;
  }
  EXPECT_GE(groupZeroReplies, 1);
}

// The whole program: an administrator sets the lock code with the lock-code
// button, and writes of both password parts go out; on both transports every
// log shows the address and "****".
class SecretLogApp : public ::testing::TestWithParam<Transport> {};

TEST_P(SecretLogApp, MemoRawLogAndSimulatorNeverShowTheValues) {
  const bool usb = GetParam() == Transport::Usb;
  test_support::AppHarness app(usb ? std::vector<std::string>{} : std::vector<std::string>{"ttySIM"}, usb ? "" : "ttySIM");
  if (usb) sim::AttachHid(app.processor, app.hid);
  app.processor.setParam(0, 33, 1);  // administrator
  ASSERT_TRUE(app.connect());
  app.form.get<toolkit::Memo>("Memo2").clear();
  const std::size_t historyBefore = app.link.history().lines().size();
  const std::size_t simBefore = app.simLog.size();

  app.form.get<toolkit::Edit>("PanelPassEdit").userType("4321");
  app.form.get<toolkit::Control>("RzButton8").userClick();
  app.clock.advance(300);
  app.model.WriteParameter(35, 4711);
  app.model.WriteParameter(36, 93);
  app.clock.advance(300);
  ASSERT_EQ(app.processor.lockCode(), 4321) << "the write itself still carries the code";

  // A write leaves at once ("发送的数据:37 ****") or waits in the queue
  // ("存储的数据:1  37 ****"), whichever the pump's timing gives.
  const auto& memo = app.form.get<toolkit::Memo>("Memo2").lines();
  const std::vector<std::string> sim(app.simLog.begin() + static_cast<std::ptrdiff_t>(simBefore), app.simLog.end());
  for (const SecretWrite& w : SecretWrites) {
    const std::string address = std::to_string(w.address);
    const bool logged = std::any_of(memo.begin(), memo.end(), [&](const std::string& line) {
      return line == "发送的数据:" + address + " ****" ||
             (line.rfind("存储的数据:", 0) == 0 && line.ends_with("  " + address + " ****"));
    });
    EXPECT_TRUE(logged) << address;
    for (const auto& line : memo) EXPECT_EQ(line.find(std::to_string(w.value)), std::string::npos) << line;
    EXPECT_NE(std::find(sim.begin(), sim.end(), "write 0:" + std::to_string(w.address) + " = ****"), sim.end())
        << w.address;
    for (const auto& line : sim) EXPECT_EQ(line.find(std::to_string(w.value)), std::string::npos) << line;
  }
  const auto& history = app.link.history().lines();
  int maskedWrites = 0;
  for (std::size_t i = historyBefore; i < history.size(); ++i) {
    const std::string& line = history[i];
    if (line.rfind("W 01 55 1b a7 00 2", 0) != 0) continue;
    ++maskedWrites;
    EXPECT_EQ(line.find_first_not_of("* ", 20), std::string::npos) << line;
  }
  if (usb) {
    EXPECT_GE(maskedWrites, 3);
  } else {
    EXPECT_EQ(maskedWrites, 0) << "the raw-data log shows USB writes only";
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, SecretLogApp, ::testing::Values(Transport::Usb, Transport::Uart),
                         [](const auto& info) { return info.param == Transport::Usb ? "Usb" : "Uart"; });

}  // namespace
