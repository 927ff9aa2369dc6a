// Arbitrary bytes, cut into arbitrary chunks, through the UART assembler and the
// frame parser. The first byte of each chunk header picks the chunk size and
// whether the port announces the bytes at once, so chunkings vary with the input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/command_sender.h"
#include "link/fake_serial_port.h"
#include "link/link_receiver.h"
#include "link/recording_link_host.h"
#include "link/reply_handler.h"
#include "params/parameter_model.h"
#include "toolkit/virtual_scheduler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  toolkit::VirtualScheduler scheduler;
  device_link::LinkSession session;
  session.state = data && size > 0 && (data[0] & 1) ? device_link::LinkState::Online : device_link::LinkState::Standby;
  session.downloading = data && size > 0 && (data[0] & 2);  // block replies are stored only then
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

  std::span<const std::uint8_t> rest(data, size);
  while (!rest.empty()) {
    const std::uint8_t control = rest[0];
    rest = rest.subspan(1);
    const std::size_t chunk = std::min<std::size_t>(rest.size(), (control & 0x3F) + 1);
    port.peerSend(rest.first(chunk), (control & 0x40) == 0);
    if (control & 0x80) scheduler.advance(1500);  // lets a partial frame go stale
    rest = rest.subspan(chunk);
  }
  port.notify();
  // The HID path takes the same bytes as one report.
  if (size > 0) receiver.OnHidData(data[0], std::span<const std::uint8_t>(data, size).subspan(1));
  return 0;
}
