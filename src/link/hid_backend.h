// The HID side of the link: enumerate devices, take one for exclusive use, write
// output reports; input reports, read errors, arrival and removal arrive as
// callbacks on the UI thread. hidapi implements it in the program, FakeHidBackend
// in tests and in the in-process simulator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/device_access.h"

namespace device_link {

using HidDeviceId = int;

struct HidDeviceInfo {
  HidDeviceId id = 0;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string productName;
  std::string serialNumber;
  std::size_t outputReportLength = 0;  // report ID included
};

struct HidWriteResult {
  bool ok = false;
  std::size_t written = 0;
  unsigned errorCode = 0;
  std::string errorText;
};

struct HidEvents {
  std::function<void()> onDeviceChange;
  std::function<void(const HidDeviceInfo&)> onArrival;
  std::function<void(const HidDeviceInfo&)> onRemoval;
  // reportId, then the data bytes after it.
  std::function<void(HidDeviceId, std::uint8_t reportId, std::span<const std::uint8_t> data)> onInputReport;
  std::function<void(HidDeviceId, unsigned errorCode, const std::string& errorText)> onReadError;
  // A write that was accepted (queued) and then failed on the device.
  std::function<void(HidDeviceId, unsigned errorCode, const std::string& errorText)> onWriteError;
};

class HidBackend {
 public:
  virtual ~HidBackend() = default;
  virtual std::vector<HidDeviceInfo> enumerate() = 0;
  // Takes the device for exclusive use; false when it cannot be opened.
  virtual bool open(HidDeviceId id) = 0;
  // After open failed: the device refuses this user for want of permission.
  virtual std::optional<AccessFacts> accessRefusal(HidDeviceId /*id*/) { return std::nullopt; }
  virtual void close(HidDeviceId id) = 0;
  // Writes one output report, report ID first.
  virtual HidWriteResult write(HidDeviceId id, std::span<const std::uint8_t> report) = 0;

  void setEvents(HidEvents events) { events_ = std::move(events); }
  const HidEvents& events() const { return events_; }

 protected:
  HidEvents events_;
};

}  // namespace device_link
