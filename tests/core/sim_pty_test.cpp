// The simulator on a real pseudo-terminal, driven by hand on virtual time: the
// controller's side opens the slave path as its serial port.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

#include "link/frames.h"
#include "sim/pty_processor.h"
#include "toolkit/virtual_scheduler.h"

namespace {

using namespace device_link;

// The slave is opened without becoming the controlling terminal and is set raw, so the terminal
// driver passes bytes unchanged. The poll is written and drained, and OnReadable handles it. The
// reply appears only after the 10 ms reply delay, as exactly one 30-byte status frame.
TEST(SimPty, AnswersAPollWrittenToTheSlaveSide) {
  toolkit::VirtualScheduler scheduler;
  sim::PtyProcessor pty(scheduler);
  ASSERT_TRUE(pty.Open()) << pty.error();
  ASSERT_FALSE(pty.slavePath().empty());
  const int slave = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(slave, 0);
  termios tio{};
  ASSERT_EQ(::tcgetattr(slave, &tio), 0);
  ::cfmakeraw(&tio);
  ::tcsetattr(slave, TCSANOW, &tio);

  std::vector<std::string> log;
  pty.processor().log = [&](const std::string& l) { log.push_back(l); };
  const Frame poll = BuildShortFrame(Transport::Uart, ShortLength, WriteCommand, ControlAddress, ControlPoll);
  ASSERT_EQ(::write(slave, poll.bytes.data(), poll.size), static_cast<ssize_t>(poll.size));
  ::tcdrain(slave);
  EXPECT_TRUE(pty.OnReadable());
  ASSERT_EQ(log, std::vector<std::string>{"poll"});
  scheduler.advance(10);  // the reply delay

  std::vector<std::uint8_t> got(64);
  const ssize_t n = ::read(slave, got.data(), got.size());
  ASSERT_EQ(n, 30);
  got.resize(30);
  EXPECT_EQ(got[0], SyncByte);
  EXPECT_EQ(got[5], ReplyStatus);
  EXPECT_TRUE(IsAcknowledge(got[7]));
  EXPECT_TRUE(FrameConsistent(got));
  ::close(slave);
}

}  // namespace
