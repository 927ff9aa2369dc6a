// Frame handling costs: building and scrambling a parameter write, checking an
// incoming frame, and a whole acknowledge going through the UART assembler and
// the reply handler (meter update included), as at the 25-per-second poll rate.
#include <benchmark/benchmark.h>

#include <vector>

#include "link/fake_serial_port.h"
#include "link/frame_path.h"
#include "link/recording_link_host.h"
#include "params/parameter_model.h"
#include "toolkit/virtual_scheduler.h"

namespace {

using namespace device_link;

// Builds a 30-byte frame: eight fixed bytes, nine payload bytes stepping by 30 (0 to 240), zero
// padding up to 29 bytes, then the Checksum of those 29 bytes appended.
std::vector<std::uint8_t> acknowledge() {
  std::vector<std::uint8_t> f{0x05, 0x55, 27, 0xA7, 0, 0xFF, 0, 0x02};
  for (int i = 0; i < 9; ++i) f.push_back(static_cast<std::uint8_t>(30 * i));
  f.resize(29, 0);
  f.push_back(Checksum(f));
  return f;
}

void BM_BuildScrambledWrite(benchmark::State& state) {
  const LinkMask mask = MakeLinkMask(45'296'789);
  int value = 0;
  for (auto _ : state) {
    // Masking keeps the written value within 16 bits, so the counter wraps to 0 after 65535.
    Frame f = BuildShortFrame(Transport::Usb, LongLength, WriteCommand, 0x0105, value++ & 0xFFFF);
    Scramble(f.view(), Transport::Usb, mask);
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_BuildScrambledWrite);

void BM_CheckIncomingFrame(benchmark::State& state) {
  // Built once outside the loop, so only the consistency check is timed.
  const auto f = acknowledge();
  for (auto _ : state) benchmark::DoNotOptimize(FrameConsistent(f));
}
BENCHMARK(BM_CheckIncomingFrame);

void BM_AcknowledgeThroughUartReceiver(benchmark::State& state) {
  toolkit::VirtualScheduler scheduler;
  LinkSession session;
  // Online, so the acknowledge is handled as it would be while polling.
  session.state = LinkState::Online;
  RecordingLinkHost host;
  RecordingLinkEvents events(session);
  params::ParameterModel model;
  FramePath path(scheduler, model, session, host, events);
  FakeSerialPort port;
  port.open("ttyFAKE0", {});
  // Once attached, each peerSend below hands its bytes to the receiver, so one iteration is a
  // whole frame assembled and handled.
  path.receiver.attach(port);
  const auto f = acknowledge();
  int n = 0;
  for (auto _ : state) {
    port.peerSend(f);
    if (++n % 1024 == 0) host.clear();  // the memo line of every frame would grow without end
  }
  benchmark::DoNotOptimize(host.meters);
}
BENCHMARK(BM_AcknowledgeThroughUartReceiver);

void BM_BlockReplyOverHid(benchmark::State& state) {
  toolkit::VirtualScheduler scheduler;
  LinkSession session;
  RecordingLinkHost host;
  RecordingLinkEvents events(session);
  params::ParameterModel model;
  FramePath path(scheduler, model, session, host, events);
  std::vector<std::uint8_t> data{0x55, 27, 0xA7, 0, 57, 4, 80};
  for (int i = 0; i < 20; ++i) data.push_back(static_cast<std::uint8_t>(i));
  // Seven header bytes and 20 counting bytes, zero-padded to 62.
  data.resize(62, 0);
  std::vector<std::uint8_t> whole{0x01};
  whole.insert(whole.end(), data.begin(), data.end());
  // The checksum covers the report id 0x01 followed by the 62 bytes, while only the data gets it
  // appended, giving 63 bytes handed over without the id.
  data.push_back(Checksum(whole));
  int n = 0;
  for (auto _ : state) {
    path.receiver.OnHidData(0x01, data);
    if (++n % 1024 == 0) host.clear();
  }
}
BENCHMARK(BM_BlockReplyOverHid);

}  // namespace
