// One HID backend shared by several processor sessions: each session sees a
// backend that lists its own processor and no other, and receives the input
// reports, errors and notices of that device alone. So every processor on USB
// runs on its own link, at once, as the serial ones do.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "ctl/endpoint.h"
#include "link/hid_backend.h"

namespace ctl {

class HidFanout {
 public:
  explicit HidFanout(device_link::HidBackend& shared);
  ~HidFanout();
  HidFanout(const HidFanout&) = delete;
  HidFanout& operator=(const HidFanout&) = delete;

  // The processors (0483:6913) on the bus now, in listing order.
  std::vector<device_link::HidDeviceInfo> processors();
  // One endpoint per processor on the bus: "usb:" and its serial number, or its place in the listing.
  std::vector<Endpoint> endpoints();
  // The backend a session uses for this device.
  device_link::HidBackend& viewOf(device_link::HidDeviceId id);

 private:
  class View;
  device_link::HidBackend& shared_;
  std::map<device_link::HidDeviceId, std::unique_ptr<View>> views_;
};

}  // namespace ctl
