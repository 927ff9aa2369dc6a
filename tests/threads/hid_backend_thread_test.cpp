// The threaded HID backend against a fake HID system: one owner thread per open
// device does every read and write, a stalled device never holds up the UI
// thread, a read error closes the device and reports it removed, and the next
// listing reopens it. Run under ThreadSanitizer by the thread-check build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/device_constants.h"
#include "link/fake_hid_system.h"
#include "link/threaded_hid_backend.h"
#include "ui_queue.h"

namespace {

using namespace device_link;

// The fake system keys plugging, feeding, stalling, failing and counting by these paths, while the
// backend reaches the devices only through its listing ids.
const std::string ProcessorPath = "/dev/hidraw3";
const std::string MousePath = "/dev/hidraw0";

// Carries the processor's vendor and product ids, so the backend lists it as openable with a
// 64-byte output report; the mouse's other ids keep it listed but never opened.
HidSystemDevice Processor() {
  return {ProcessorPath, ProcessorVendorId, ProcessorProductId, "Zorvi5.1 DSP", ""};
}
HidSystemDevice Mouse() { return {MousePath, 0x046d, 0xc077, "USB Optical Mouse", ""}; }

// SetUp plugs the mouse and then the processor, and every event appends one line to log or one
// entry to reports, so the tests compare whole sequences. The members are built in declaration
// order and destroyed in reverse, so backend is destroyed before the fake system and the queue it
// posts into.
class HidBackendThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    system.plug(Mouse());
    system.plug(Processor());
    HidEvents e;
    // These run from ui.runPending or inside calls the test makes itself, such as Rescan, so log
    // and reports are read and written on the test's thread only.
    e.onDeviceChange = [this] { log.push_back("change"); };
    e.onArrival = [this](const HidDeviceInfo& d) { log.push_back("arrival " + d.productName); };
    e.onRemoval = [this](const HidDeviceInfo& d) { log.push_back("removal " + d.productName); };
    e.onInputReport = [this](HidDeviceId, std::uint8_t id, std::span<const std::uint8_t> data) {
      reports.push_back({id, std::vector<std::uint8_t>(data.begin(), data.end())});
    };
    e.onReadError = [this](HidDeviceId, unsigned, const std::string& text) { log.push_back("read error " + text); };
    e.onWriteError = [this](HidDeviceId, unsigned, const std::string& text) { log.push_back("write error " + text); };
    backend.setEvents(e);
  }

  // Returns the first listed id with the processor's vendor id after expecting its open to
  // succeed. If none is listed, it records a non-fatal failure and returns 0, so the test goes on
  // against id 0.
  HidDeviceId openProcessor() {
    for (const auto& d : backend.enumerate())
      if (d.vendorId == ProcessorVendorId) {
        EXPECT_TRUE(backend.open(d.id));
        return d.id;
      }
    ADD_FAILURE() << "no processor listed";
    return 0;
  }
  // The second byte carries first, so the order tests can read the sequence back as written[i][1].
  HidWriteResult write(HidDeviceId id, std::uint8_t first) {
    const std::vector<std::uint8_t> report{0x01, first, 0x55};
    return backend.write(id, report);
  }

  struct Report {
    std::uint8_t id;
    std::vector<std::uint8_t> data;
  };
  test_support::UiQueue ui;
  FakeHidSystem system;
  ThreadedHidBackend backend{system, ui.poster()};
  std::vector<std::string> log;
  std::vector<Report> reports;
};

// Only two devices are plugged. opens(MousePath) staying 0 shows the mouse's refusal comes before
// any open reaches the system.
TEST_F(HidBackendThreads, OnlyTheProcessorIsOpenedAndItsOutputLengthIsKnown) {
  const auto devices = backend.enumerate();
  ASSERT_EQ(devices.size(), 2u);
  for (const auto& d : devices) {
    const bool processor = d.vendorId == ProcessorVendorId;
    EXPECT_EQ(backend.open(d.id), processor) << d.productName;
    EXPECT_EQ(d.outputReportLength, processor ? 64u : 0u);
  }
  EXPECT_EQ(system.opens(MousePath), 0);
}

// The refusal attaches to the processor's id alone: the mouse, never opened, has none, and an
// unknown id gives an empty optional.
TEST_F(HidBackendThreads, ARefusedOpenTellsWhyForThatDeviceOnly) {
  AccessFacts facts;
  facts.path = ProcessorPath;
  system.denyAccess(ProcessorPath, facts);
  for (const auto& d : backend.enumerate()) {
    const bool processor = d.vendorId == ProcessorVendorId;
    if (processor) {
      EXPECT_FALSE(backend.open(d.id));
    }
    const auto refusal = backend.accessRefusal(d.id);
    ASSERT_EQ(refusal.has_value(), processor) << d.productName;
    if (refusal) {
      EXPECT_EQ(refusal->path, ProcessorPath);
    }
  }
  EXPECT_FALSE(backend.accessRefusal(999)) << "an id never listed";
}

// Each write returns ok once queued; waitForWrites then blocks until the owner thread has sent all
// 20, and byte i of the sequence matches index i. For the fed report, the first byte 0x01 becomes
// the report id and the remaining three bytes become the data.
TEST_F(HidBackendThreads, WritesLeaveInOrderAndInputComesBackOnTheUiThread) {
  const HidDeviceId id = openProcessor();
  for (std::uint8_t i = 0; i < 20; ++i) EXPECT_TRUE(write(id, i).ok);
  ASSERT_TRUE(system.waitForWrites(ProcessorPath, 20));
  const auto written = system.written(ProcessorPath);
  for (std::size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i][1], i);

  system.feed(ProcessorPath, {0x01, 0x55, 0xAA, 0x1B});
  ASSERT_TRUE(ui.runUntil([&] { return !reports.empty(); }));
  EXPECT_EQ(reports[0].id, 0x01);
  EXPECT_EQ(reports[0].data, (std::vector<std::uint8_t>{0x55, 0xAA, 0x1B}));
}

TEST_F(HidBackendThreads, AStalledDeviceNeverHoldsUpTheUiThread) {
  const HidDeviceId id = openProcessor();
  system.stallWrites(ProcessorPath, true);
  // Each of these would block for seconds on the UI thread if the write were made there.
  for (std::uint8_t i = 0; i < 5; ++i) EXPECT_TRUE(write(id, i).ok);
  // The device's thread is stuck in the first write before the close (else it
  // may end at once, having written nothing).
  ASSERT_TRUE(system.waitForStalledWrite(ProcessorPath));
  backend.close(id);  // does not wait for the stuck thread either
  EXPECT_FALSE(backend.isOpen(id));
  // closingThreads counts threads that were closed but have not ended: one here, held by the
  // stalled write.
  EXPECT_EQ(backend.closingThreads(), 1u);
  EXPECT_FALSE(write(id, 9).ok) << "a closed device takes no writes";

  // Releasing the stall lets that thread finish. Reaping happens only inside enumerate and posts
  // nothing, so runUntil's one-millisecond polling is what sees the count drop to 0.
  system.stallWrites(ProcessorPath, false);
  ASSERT_TRUE(ui.runUntil([&] {
    backend.enumerate();  // reaps ended threads
    return backend.closingThreads() == 0;
  }));
  EXPECT_EQ(system.openHandles(ProcessorPath), 0) << "the device was closed by its own thread";
}

TEST_F(HidBackendThreads, AReadErrorClosesTheDeviceReportsItsRemovalAndTheNextListingReopensIt) {
  backend.Rescan();  // the first listing: both arrive
  log.clear();
  const HidDeviceId id = openProcessor();
  std::vector<HidDeviceInfo> listedAtChange;
  // Copies the current callbacks and replaces only onDeviceChange, so the others still log and the
  // listing is taken at the moment of the change.
  HidEvents e = backend.events();
  e.onDeviceChange = [&] {
    log.push_back("change");
    listedAtChange = backend.enumerate();
  };
  backend.setEvents(e);

  // The expected order is the read error, then the removal, then the change.
  system.failNextRead(ProcessorPath);
  ASSERT_TRUE(ui.runUntil([&] { return log.size() >= 3; }));
  EXPECT_EQ(log, (std::vector<std::string>{"read error Input/output error", "removal Zorvi5.1 DSP", "change"}));
  EXPECT_FALSE(backend.isOpen(id));
  ASSERT_EQ(listedAtChange.size(), 1u) << "the failed device is left out of the listing at its removal";
  EXPECT_EQ(listedAtChange[0].productName, "USB Optical Mouse");
  // The failed device's handle is closed by its own thread, possibly after the change event, so
  // the test waits for it.
  ASSERT_TRUE(ui.runUntil([&] { return system.openHandles(ProcessorPath) == 0; }));

  log.clear();
  backend.Rescan();  // the watch's next look: the device is still there
  EXPECT_EQ(log, (std::vector<std::string>{"arrival Zorvi5.1 DSP", "change"}));
  // The same id opens again, and the system counts a second open.
  EXPECT_TRUE(backend.open(id));
  EXPECT_EQ(system.opens(ProcessorPath), 2);
  EXPECT_TRUE(write(id, 7).ok);
  EXPECT_TRUE(system.waitForWrites(ProcessorPath, 1));
}

// ok here means only that the write was queued; its failure arrives later as a posted
// onWriteError.
TEST_F(HidBackendThreads, AFailedWriteIsReportedLaterOnTheUiThread) {
  const HidDeviceId id = openProcessor();
  system.failWrites(ProcessorPath, true);
  EXPECT_TRUE(write(id, 1).ok) << "queued";
  ASSERT_TRUE(ui.runUntil([&] { return !log.empty(); }));
  EXPECT_EQ(log[0], "write error Broken pipe");
  EXPECT_TRUE(backend.isOpen(id)) << "a write error alone does not close the device";
}

TEST_F(HidBackendThreads, UnplugWhileReadingAndWritingEndsCleanly) {
  backend.Rescan();
  const HidDeviceId id = openProcessor();
  for (std::uint8_t i = 0; i < 50; ++i) {
    write(id, i);
    system.feed(ProcessorPath, {0x01, i});
  }
  system.unplug(ProcessorPath);
  log.clear();
  // The log is cleared before any closure posted by the unplug runs, so the removal it expects
  // comes from these events or from the Rescan.
  ASSERT_TRUE(ui.runUntil([&] { return !backend.isOpen(id); }));
  backend.Rescan();
  EXPECT_EQ(log.back(), "change");
  EXPECT_NE(std::find(log.begin(), log.end(), "removal Zorvi5.1 DSP"), log.end());
}

// The backend is destroyed while the closure for the fed input still waits in queue, which
// outlives it; running that closure afterwards must not reach onInputReport.
TEST_F(HidBackendThreads, ClosuresPostedAfterTheBackendIsGoneDoNothing) {
  test_support::UiQueue queue;
  bool ran = false;
  {
    ThreadedHidBackend shortLived{system, queue.poster()};
    HidEvents e;
    e.onInputReport = [&ran](HidDeviceId, std::uint8_t, std::span<const std::uint8_t>) { ran = true; };
    shortLived.setEvents(e);
    for (const auto& d : shortLived.enumerate()) {
      if (d.vendorId == ProcessorVendorId) {
        ASSERT_TRUE(shortLived.open(d.id));
      }
    }
    system.feed(ProcessorPath, {0x01, 0x02});
    ASSERT_TRUE(queue.waitForPosted(1));
  }
  queue.runPending();
  EXPECT_FALSE(ran);
}

}  // namespace
