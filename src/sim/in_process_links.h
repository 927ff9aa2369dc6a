// The simulator attached to the in-memory transports: a serial port whose far
// end is the processor, and a HID device 0483:6913 on the fake HID bus.
#pragma once

#include "link/device_constants.h"
#include "link/fake_hid_backend.h"
#include "link/fake_serial_port.h"
#include "sim/processor.h"

namespace sim {

// Connects the processor to the far end of a fake serial port.
inline void AttachSerial(Processor& processor, device_link::FakeSerialPort& port) {
  port.onPcWrite = [&processor](std::span<const std::uint8_t> bytes) { processor.ReceiveUart(bytes); };
  processor.uartOut = [&port](std::span<const std::uint8_t> bytes) { port.peerSend(bytes); };
}

// Plugs the processor into the fake HID bus as the vendor's device; returns its id.
inline device_link::HidDeviceId AttachHid(Processor& processor, device_link::FakeHidBackend& hid,
                                 std::string productName = "Zorvi5.1 DSP") {
  device_link::HidDeviceInfo info;
  info.vendorId = device_link::ProcessorVendorId;
  info.productId = device_link::ProcessorProductId;
  info.productName = std::move(productName);
  info.outputReportLength = 64;
  const device_link::HidDeviceId id =
      hid.plug(info, [&processor](std::span<const std::uint8_t> report) { processor.ReceiveUsbReport(report); });
  processor.usbOut = [&hid, id](std::uint8_t reportId, std::span<const std::uint8_t> data) {
    hid.deliverInput(id, reportId, data);
  };
  return id;
}

}  // namespace sim
