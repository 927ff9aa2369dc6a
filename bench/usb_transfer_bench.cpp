// The connect download over USB on the real clock: the whole controller and
// the in-process processor, each report answered 1 ms after it was written.
// Reports the wall time from the first block request to Online: once on the
// plain fake HID bus (the link logic alone), once through the program's own
// threaded HID backend on the fake HID system (device I/O thread included).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "app/controller.h"
#include "link/device_constants.h"
#include "link/fake_hid_backend.h"
#include "link/fake_hid_system.h"
#include "link/threaded_hid_backend.h"
#include "link/fake_serial_port.h"
#include "sim/in_process_links.h"
#include "sim/poll_scheduler.h"
#include "sim/processor.h"
#include "toolkit/scripted_dialogs.h"

namespace {

// A simulator log that notes when the first block request came in.
std::function<void(const std::string&)> FirstBlockRecorder(
    std::shared_ptr<std::chrono::steady_clock::time_point> at) {
  return [at, started = false](const std::string& line) mutable {
    if (started || line.rfind("block read", 0) != 0) return;
    started = true;
    *at = std::chrono::steady_clock::now();
  };
}

void BM_ConnectDownloadOverUsb(benchmark::State& state) {
  for (auto _ : state) {
    sim::PollScheduler clock;
    toolkit::ScriptedDialogs dialogs;
    app::Controller controller(dialogs, clock);
    device_link::FakeSerialPort serial(std::vector<std::string>{});
    device_link::FakeHidBackend hid;
    sim::Processor processor(clock);
    processor.replyDelayMs = 1;
    const auto firstBlock = std::make_shared<std::chrono::steady_clock::time_point>();
    processor.log = FirstBlockRecorder(firstBlock);
    controller.setBackends(&hid, &serial);
    sim::AttachHid(processor, hid);
    controller.Start("/tmp/zorvi-usb-bench");
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!controller.online() && std::chrono::steady_clock::now() < give_up) {
      const int wait = clock.msUntilNext();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
      clock.runDue();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - *firstBlock).count();
    if (!controller.online()) state.SkipWithError("no connect");
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_ConnectDownloadOverUsb)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Closures from other threads, run on the bench's own thread between timer ticks.
class UiQueue {
 public:
  void post(std::function<void()> fn) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(fn));
    }
    wake_.notify_one();
  }
  // Waits up to maxMs for work, then runs what is there.
  void runFor(int maxMs) {
    std::deque<std::function<void()>> work;
    {
      std::unique_lock lock(mutex_);
      wake_.wait_for(lock, std::chrono::milliseconds(maxMs), [&] { return !queue_.empty(); });
      work.swap(queue_);
    }
    for (auto& fn : work) fn();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
};

void BM_ConnectDownloadThroughHidThread(benchmark::State& state) {
  const std::string path = "/dev/hidraw-bench";
  for (auto _ : state) {
    sim::PollScheduler clock;
    UiQueue ui;
    device_link::FakeHidSystem system;
    sim::Processor processor(clock);
    processor.replyDelayMs = 1;
    // The device's peer runs on the I/O thread: the processor takes the report on the bench's thread.
    system.plug({path, device_link::ProcessorVendorId, device_link::ProcessorProductId, "Zorvi5.1 DSP", ""},
                [&](std::vector<std::uint8_t> report) {
                  ui.post([&processor, report = std::move(report)] { processor.ReceiveUsbReport(report); });
                });
    processor.usbOut = [&](std::uint8_t reportId, std::span<const std::uint8_t> data) {
      std::vector<std::uint8_t> report{reportId};
      report.insert(report.end(), data.begin(), data.end());
      system.feed(path, std::move(report));
    };
    device_link::ThreadedHidBackend hid(system, [&ui](std::function<void()> fn) { ui.post(std::move(fn)); });
    toolkit::ScriptedDialogs dialogs;
    app::Controller controller(dialogs, clock);
    device_link::FakeSerialPort serial(std::vector<std::string>{});
    const auto firstBlock = std::make_shared<std::chrono::steady_clock::time_point>();
    processor.log = FirstBlockRecorder(firstBlock);
    controller.setBackends(&hid, &serial);
    controller.Start("/tmp/zorvi-usb-bench");
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!controller.online() && std::chrono::steady_clock::now() < give_up) {
      const int wait = clock.msUntilNext();
      ui.runFor(wait < 0 ? 10 : wait);
      clock.runDue();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - *firstBlock).count();
    if (!controller.online()) state.SkipWithError("no connect");
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_ConnectDownloadThroughHidThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
