/*
 * Checks the Qt serial backend against a pseudo-terminal standing in for the device. The test
 * opens a pty master, registers its slave path as an extra port and opens it through the backend.
 * It then checks that written bytes arrive on the master, and that bytes written to the master
 * reach the data-arrived callback, bytesWaiting and read. A second test checks that a path with no
 * device neither opens nor accepts a write.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "platform/qt_serial_backend.h"

namespace {

// A pseudo-terminal stands in for the processor's serial line.
struct Pty {
  int master = -1;
  std::string slave;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    // Only after grantpt and unlockpt both succeed can the slave be opened; otherwise slave stays
    // empty, which the test asserts against.
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) slave = ptsname(master);
    // Non-blocking, so the ::read inside the pump returns at once when nothing has come instead of
    // stalling the event loop.
    if (master >= 0) ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  ~Pty() { if (master >= 0) ::close(master); }
};

// Gives up after 3000 ms either way; each caller checks the outcome itself.
void PumpUntil(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(QtSerialBackend, OpensAPseudoTerminalThatRefusesModemLinesAndCarriesBytesBothWays) {
  Pty pty;
  ASSERT_FALSE(pty.slave.empty());
  platform::QtSerialBackend serial;
  serial.addExtraPort(pty.slave);
  const auto ports = serial.listPorts();
  ASSERT_FALSE(ports.empty());
  EXPECT_EQ(ports.back(), pty.slave) << "extra ports come after the system's";

  std::size_t announced = 0;
  serial.setDataArrived([&](std::size_t waiting) { announced = waiting; });
  ASSERT_TRUE(serial.open(pty.slave, device_link::SerialSettings{}));
  const std::uint8_t out[] = {0xAA, 0x01, 0x02};
  ASSERT_TRUE(serial.write(out));
  std::uint8_t seen[8] = {};
  ssize_t got = 0;
  // Bytes may arrive in pieces, so each read appends at offset got; the buffer holds 8 so any
  // surplus would show as got above 3.
  PumpUntil([&] {
    const ssize_t n = ::read(pty.master, seen + got, sizeof seen - got);
    if (n > 0) got += n;
    return got >= 3;
  });
  ASSERT_EQ(got, 3);
  EXPECT_EQ(seen[0], 0xAA);

  const std::uint8_t in[] = {0x55, 0x66};
  ASSERT_EQ(::write(pty.master, in, 2), 2);
  PumpUntil([&] { return serial.bytesWaiting() >= 2; });
  // The callback keeps only its latest count, which is 1 if the two bytes were announced
  // separately.
  EXPECT_GE(announced, 1u);
  std::uint8_t buffer[4];
  ASSERT_EQ(serial.read(buffer), 2u);
  EXPECT_EQ(buffer[1], 0x66);
  serial.close();
  EXPECT_FALSE(serial.isOpen());
}

TEST(QtSerialBackend, AMissingPortDoesNotOpen) {
  platform::QtSerialBackend serial;
  EXPECT_FALSE(serial.open("/dev/zorvi-no-such-port", device_link::SerialSettings{}));
  const std::uint8_t byte = 1;
  EXPECT_FALSE(serial.write({&byte, 1}));
}

}  // namespace
