// The hidapi calls behind the HID system interface. Listing and opening run on
// the UI thread; each opened handle is then used by its device's I/O thread only.
#pragma once

#include "link/hid_system.h"

namespace platform {

class HidapiSystem : public device_link::HidSystem {
 public:
  HidapiSystem();
  ~HidapiSystem() override;
  HidapiSystem(const HidapiSystem&) = delete;
  HidapiSystem& operator=(const HidapiSystem&) = delete;

  std::vector<device_link::HidSystemDevice> enumerate() override;
  std::unique_ptr<device_link::HidDeviceHandle> open(const std::string& path) override;
  // From the kernel's copy of the report descriptor; hidapi 0.13 has no call
  // for it. 65 (64 bytes and the report ID) when unknown.
  std::size_t outputReportLength(const std::string& path) override;
  // hidraw nodes are device files: the node's permissions say why an open failed.
  std::optional<device_link::AccessFacts> accessRefusal(const std::string& path) override {
    return device_link::ProbeAccess(device_link::DeviceNodeKind::UsbHid, path);
  }

 private:
  bool initialised_ = false;
};

}  // namespace platform
