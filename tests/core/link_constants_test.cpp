// The simulator stands for the processor's firmware, which holds the link's
// constants on its own: it must take the connect handshake as the bytes on the
// wire, written out here by hand, not merely as whatever the controller's code
// builds (both take their constants from the same header, so they would still
// agree with each other after a change that breaks every real processor).
#include <gtest/gtest.h>

#include "link/frames.h"
#include "link/hex.h"
#include "sim/processor.h"
#include "toolkit/virtual_scheduler.h"

namespace {

using namespace device_link;

constexpr LinkMask TestMask{0x11, 0x22, 0x33, 0x44, 0x55, 0x66};

TEST(SimulatorHandshake, TakesTheUsbConnectReportAsWritten) {
  toolkit::VirtualScheduler clock;
  sim::Processor processor(clock);
  // The check copy made with 0xA4 instead of 0xA5: another program's handshake.
  processor.ReceiveUsbReport(HexBytes("02 01 55 04 11 22 33 44 55 66 B5 87 95 E3 F5 C7"));
  EXPECT_FALSE(processor.connected());
  processor.ReceiveUsbReport(HexBytes("02 01 55 04 11 22 33 44 55 66 B4 86 94 E2 F4 C6"));
  EXPECT_TRUE(processor.connected());
  EXPECT_EQ(processor.mask(), TestMask);
}

TEST(SimulatorHandshake, TakesTheUartConnectFrameAsWritten) {
  toolkit::VirtualScheduler clock;
  sim::Processor processor(clock);
  processor.ReceiveUart(HexBytes("01 55 1B A9 00 3A 00 11 04 11 22 33 44 55 66"
                                 "00 00 00 00 00 00 00 00 00 00 00 00 00 00 32"));
  clock.advance(10);
  EXPECT_TRUE(processor.connected());
  EXPECT_EQ(processor.mask(), TestMask);
}

}  // namespace
