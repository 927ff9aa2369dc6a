// The link's receive side: the serial data event through the UART assembler,
// the HID data and read-error events, all ending in the reply handler.
#pragma once

#include <functional>
#include <vector>

#include "link/hid_backend.h"
#include "link/reply_handler.h"
#include "link/serial_backend.h"
#include "link/uart_assembler.h"
#include "toolkit/scheduler.h"

namespace device_link {

class LinkReceiver {
 public:
  LinkReceiver(toolkit::Scheduler& scheduler, ReplyHandler& replies, LinkHost& host);

  // Serial component's data event (count waiting, as the port reported it).
  void OnSerialData(SerialBackend& port, std::size_t count);
  // HID controller's OnDeviceData and OnDeviceDataError.
  void OnHidData(std::uint8_t reportId, std::span<const std::uint8_t> data);
  void OnHidReadError(unsigned code, const std::string& text);

  // Hooks the events of both backends to this receiver.
  void attach(SerialBackend& port);
  void attach(HidBackend& hid);

  const UartAssembler& assembler() const { return assembler_; }

  // Called after each complete frame has been handled (the transfers step on it).
  std::function<void()> onReplyHandled;

 private:
  // The raw-data log's line for a frame cut from the serial stream.
  void logSerialFrame(std::span<const std::uint8_t> frame);

  toolkit::Scheduler& scheduler_;
  ReplyHandler& replies_;
  LinkHost& host_;
  UartAssembler assembler_;
  std::vector<std::uint8_t> report_;
};

}  // namespace device_link
