// Arbitrary bytes, cut into arbitrary chunks, through the UART assembler and the
// frame parser. The first byte of each chunk header picks the chunk size and
// whether the port announces the bytes at once, so chunkings vary with the input.
// Oracle: the same bytes handed over in one piece leave exactly the store they
// leave when they come one byte at a time, or cut as the input says (unless a
// cut let a partial frame go stale).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "link/command_sender.h"
#include "link/fake_serial_port.h"
#include "link/link_receiver.h"
#include "link/recording_link_host.h"
#include "link/reply_handler.h"
#include "params/parameter_model.h"
#include "toolkit/virtual_scheduler.h"

namespace {

struct Outcome {
  std::vector<int> store;
  bool timePassed = false;  // a chunk let a partial frame go stale
};

enum class Delivery { AsTheInputSays, InOnePiece, ByteByByte };

Outcome Receive(std::span<const std::uint8_t> input, Delivery delivery) {
  toolkit::VirtualScheduler scheduler;
  device_link::LinkSession session;
  session.state = !input.empty() && (input[0] & 1) ? device_link::LinkState::Online : device_link::LinkState::Standby;
  session.downloading = !input.empty() && (input[0] & 2);  // block replies are stored only then
  device_link::RecordingLinkHost host;
  host.passwordHint = "123456";
  device_link::RecordingLinkEvents events(session);
  params::ParameterModel model;
  device_link::CommandSender sender(scheduler, session, host, events);
  device_link::ReplyHandler replies(model, sender, session, host, events);
  device_link::LinkReceiver receiver(scheduler, replies, host);
  device_link::FakeSerialPort port;
  port.open("ttyFAKE0", {});
  receiver.attach(port);

  Outcome outcome;
  std::vector<std::uint8_t> whole;
  std::span<const std::uint8_t> rest = input;
  while (!rest.empty()) {
    const std::uint8_t control = rest[0];
    rest = rest.subspan(1);
    const std::size_t chunk = std::min<std::size_t>(rest.size(), (control & 0x3F) + 1);
    if (delivery != Delivery::AsTheInputSays) {
      whole.insert(whole.end(), rest.begin(), rest.begin() + static_cast<long>(chunk));
    } else {
      port.peerSend(rest.first(chunk), (control & 0x40) == 0);
      if (control & 0x80) {
        scheduler.advance(1500);  // lets a partial frame go stale
        outcome.timePassed = true;
      }
    }
    rest = rest.subspan(chunk);
  }
  if (delivery == Delivery::InOnePiece) port.peerSend(whole, true);
  if (delivery == Delivery::ByteByByte)
    for (std::size_t i = 0; i < whole.size(); ++i) port.peerSend(std::span<const std::uint8_t>(whole).subspan(i, 1), true);
  port.notify();
  // The HID path takes the same bytes as one report.
  if (!input.empty()) receiver.OnHidData(input[0], input.subspan(1));

  for (int g = 0; g < params::GroupCount; ++g)
    for (int s = 0; s < params::StoreSlots; ++s) outcome.store.push_back(model.store(g, s));
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const Outcome chunked = Receive(input, Delivery::AsTheInputSays);
  const Outcome whole = Receive(input, Delivery::InOnePiece);
  if (Receive(input, Delivery::ByteByByte).store != whole.store) std::abort();
  if (!chunked.timePassed && chunked.store != whole.store) std::abort();
  return 0;
}
