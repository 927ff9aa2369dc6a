// HID through hidapi (hidraw). Devices are listed by path; only the processor's
// own devices are ever opened. Each open device has a reader thread whose input
// reports and read errors are handed to the UI thread. Arrival and removal are
// noticed by re-listing the devices every half second.
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "link/hid_backend.h"

struct hid_device_;

namespace zq {

class HidapiBackend : public QObject, public zl::HidBackend {
 public:
  HidapiBackend();
  ~HidapiBackend() override;

  std::vector<zl::HidDeviceInfo> enumerate() override;
  bool open(zl::HidDeviceId id) override;
  void close(zl::HidDeviceId id) override;
  zl::HidWriteResult write(zl::HidDeviceId id, std::span<const std::uint8_t> report) override;

 private:
  struct OpenDevice {
    hid_device_* handle = nullptr;
    std::thread reader;
    std::atomic<bool> stop{false};
  };
  zl::HidDeviceId idForPath(const std::string& path);
  void watchForChanges();
  void stopReader(OpenDevice& device);

  std::map<std::string, zl::HidDeviceId> idsByPath_;
  std::map<zl::HidDeviceId, std::string> pathsById_;
  std::map<zl::HidDeviceId, zl::HidDeviceInfo> present_;
  // Output report lengths by device, read from sysfs once (the list is polled).
  std::map<zl::HidDeviceId, std::size_t> outputLengths_;
  std::map<zl::HidDeviceId, std::unique_ptr<OpenDevice>> open_;
  zl::HidDeviceId nextId_ = 1;
  QTimer watch_;
  bool initialised_ = false;
};

}  // namespace zq
