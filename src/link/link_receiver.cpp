#include "link/link_receiver.h"

#include <cstdio>

#include "link/hex.h"
#include "link/secret_values.h"

namespace device_link {

LinkReceiver::LinkReceiver(toolkit::Scheduler& scheduler, ReplyHandler& replies, LinkHost& host)
    : scheduler_(scheduler),
      replies_(replies),
      host_(host),
      assembler_(
          [this](std::span<const std::uint8_t> frame) {
            logSerialFrame(frame);
            // Only the reply a transfer awaits steps it (the reply handler decides);
            // a front-panel report or a damaged frame does not.
            replies_.ParseFrame(frame);
            if (onReplyHandled) onReplyHandled();
          },
          [this](const std::string& line) { host_.memoLine(line); }) {
  report_.reserve(256);
}

void LinkReceiver::OnSerialData(SerialBackend& port, std::size_t count) {
  assembler_.OnData(port, count, scheduler_.nowMs());
}

void LinkReceiver::OnHidData(std::uint8_t reportId, std::span<const std::uint8_t> data) {
  report_.assign(1, reportId);
  report_.insert(report_.end(), data.begin(), data.end());
  // The log shows the report without its ID, with the password and lock code hidden.
  const std::size_t hidden = SecretStartInReply(report_);
  char buf[16];
  std::snprintf(buf, sizeof buf, "R %.2x ", reportId);
  std::string line = buf + HexLower(data, hidden > 0 ? hidden - 1 : 0);
  std::snprintf(buf, sizeof buf, "L:%.2zx ", data.size());
  host_.rawLogLine(line + buf);
  replies_.ParseFrame(report_);
  if (onReplyHandled) onReplyHandled();
}

void LinkReceiver::logSerialFrame(std::span<const std::uint8_t> frame) {
  // As a USB report is logged: the whole frame, with the password and lock code hidden.
  char length[16];
  std::snprintf(length, sizeof length, "L:%.2zx ", frame.size());
  host_.rawLogLine("R " + HexLower(frame, SecretStartInReply(frame)) + length);
}

void LinkReceiver::OnHidReadError(unsigned code, const std::string& text) {
  char buf[32];
  std::snprintf(buf, sizeof buf, " (%x)", code);
  host_.rawLogLine("READ ERROR: " + text + buf);
}

void LinkReceiver::attach(SerialBackend& port) {
  port.setDataArrived([this, &port](std::size_t count) { OnSerialData(port, count); });
}

void LinkReceiver::attach(HidBackend& hid) {
  HidEvents events = hid.events();
  events.onInputReport = [this](HidDeviceId, std::uint8_t reportId, std::span<const std::uint8_t> data) {
    OnHidData(reportId, data);
  };
  events.onReadError = [this](HidDeviceId, unsigned code, const std::string& text) { OnHidReadError(code, text); };
  hid.setEvents(std::move(events));
}

}  // namespace device_link
