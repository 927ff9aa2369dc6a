// The connect download over USB on the real clock: the whole controller and
// the in-process processor on the fake HID bus, each report answered 1 ms after
// it was written. Reports the wall time from the first block request to Online.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "app/controller.h"
#include "link/fake_hid_backend.h"
#include "link/fake_serial_port.h"
#include "sim/in_process_links.h"
#include "sim/poll_scheduler.h"
#include "sim/processor.h"
#include "toolkit/scripted_dialogs.h"

namespace {

void BM_ConnectDownloadOverUsb(benchmark::State& state) {
  for (auto _ : state) {
    zs::PollScheduler clock;
    zt::ScriptedDialogs dialogs;
    za::Controller controller(dialogs, clock);
    zl::FakeSerialPort serial(std::vector<std::string>{});
    zl::FakeHidBackend hid;
    zs::Processor processor(clock);
    processor.replyDelayMs = 1;
    std::chrono::steady_clock::time_point firstBlock{};
    bool started = false;
    processor.log = [&](const std::string& line) {
      if (!started && line.rfind("block read", 0) == 0) {
        started = true;
        firstBlock = std::chrono::steady_clock::now();
      }
    };
    controller.setBackends(&hid, &serial);
    zs::AttachHid(processor, hid);
    controller.Start("/tmp/zorvi-usb-bench");
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!controller.online() && std::chrono::steady_clock::now() < give_up) {
      const int wait = clock.msUntilNext();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
      clock.runDue();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - firstBlock).count();
    if (!controller.online()) state.SkipWithError("no connect");
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_ConnectDownloadOverUsb)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
