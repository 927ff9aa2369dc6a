// The few calls the HID backend makes on the system's HID library (hidapi in
// the program), behind an interface so that a fake device that errors and
// stalls can stand in for hardware. A device handle is used by exactly one
// thread at a time: the device's own I/O thread once it has been handed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/device_access.h"

namespace device_link {

struct HidSystemDevice {
  std::string path;  // unique per device node; the backend's ids follow it
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string productName;
  std::string serialNumber;
};

class HidDeviceHandle {
 public:
  virtual ~HidDeviceHandle() = default;  // closes the device
  // Writes one output report, report ID first; bytes written, or -1 on failure.
  // May block (the kernel waits for a stalled device).
  virtual int write(std::span<const std::uint8_t> report) = 0;
  // Reads one input report; bytes read, 0 when none came within timeoutMs, -1 on failure.
  virtual int read(std::span<std::uint8_t> into, int timeoutMs) = 0;
  // The text of the last failure on this handle.
  virtual std::string lastError() = 0;
};

class HidSystem {
 public:
  virtual ~HidSystem() = default;
  virtual std::vector<HidSystemDevice> enumerate() = 0;
  // Null when the device cannot be opened.
  virtual std::unique_ptr<HidDeviceHandle> open(const std::string& path) = 0;
  // The output report length, report ID included.
  virtual std::size_t outputReportLength(const std::string& path) = 0;
  // After open failed: the device refuses this user for want of permission.
  virtual std::optional<AccessFacts> accessRefusal(const std::string& /*path*/) { return std::nullopt; }
};

}  // namespace device_link
