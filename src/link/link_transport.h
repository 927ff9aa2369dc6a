// Where the sender's frames go: the selected HID device or the serial port.
// Applies the scramble step, pads USB reports to the device's output report
// length, and writes the raw-data log lines of HID writes.
#pragma once

#include <optional>
#include <vector>

#include "link/frames.h"
#include "link/hid_backend.h"
#include "link/link_host.h"
#include "link/serial_backend.h"

namespace device_link {

class LinkTransport {
 public:
  explicit LinkTransport(LinkHost& host) : host_(host) {}

  Transport kind() const { return kind_; }
  void setKind(Transport kind) { kind_ = kind; }

  void setHidBackend(HidBackend* backend) { hid_ = backend; }
  void setSerialBackend(SerialBackend* backend) { serial_ = backend; }
  HidBackend* hidBackend() const { return hid_; }
  SerialBackend* serialBackend() const { return serial_; }

  // The processor's device taken for exclusive use, or none.
  void selectHidDevice(std::optional<HidDeviceInfo> device);
  const std::optional<HidDeviceInfo>& selectedHidDevice() const { return device_; }

  // Scrambles a copy of the plain frame with mask (none for the connect frames)
  // and writes it to the current transport. Nothing is written when the transport is missing.
  void write(const Frame& plain, const LinkMask* mask);

 private:
  void writeUsb(const Frame& plain, const Frame& wire);
  void logUsbWrite(const Frame& plain, std::size_t written);

  LinkHost& host_;
  Transport kind_ = Transport::Uart;
  HidBackend* hid_ = nullptr;
  SerialBackend* serial_ = nullptr;
  std::optional<HidDeviceInfo> device_;
  std::vector<std::uint8_t> report_;  // sized once per device: no allocation per write
};

// The raw-data log text of a written frame: "W " and positions 0..28 before the
// scramble step. Past the address, a frame that carries a secret (the password
// change, a write of a password part or the lock code) shows "**" per byte.
std::string WriteLogLine(const Frame& plain);

}  // namespace device_link
