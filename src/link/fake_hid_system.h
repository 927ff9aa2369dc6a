// A HID system without hardware, for the threaded HID backend: devices that
// tests plug and unplug, input reports they feed, and faults they switch on (a
// read that fails, writes that fail, writes that stall until released). Safe to
// use from the test's thread and from the devices' I/O threads at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "link/hid_system.h"

namespace device_link {

class FakeHidSystem : public HidSystem {
 public:
  // Called on the device's I/O thread with every report written.
  using Peer = std::function<void(std::vector<std::uint8_t> report)>;

  std::vector<HidSystemDevice> enumerate() override;
  std::unique_ptr<HidDeviceHandle> open(const std::string& path) override;
  std::size_t outputReportLength(const std::string&) override { return 64; }
  std::optional<AccessFacts> accessRefusal(const std::string& path) override;

  void plug(HidSystemDevice device, Peer peer = {});
  void unplug(const std::string& path);
  // The device sends an input report (report ID first).
  void feed(const std::string& path, std::vector<std::uint8_t> report);
  // The next read on the device fails.
  void failNextRead(const std::string& path);
  // Writes fail while set.
  void failWrites(const std::string& path, bool fail);
  // Writes block while set, until cleared (a stalled device).
  void stallWrites(const std::string& path, bool stall);
  // Open refuses the device for want of permission, with these facts.
  void denyAccess(const std::string& path, AccessFacts facts);

  int opens(const std::string& path) const;
  int openHandles(const std::string& path) const;
  std::vector<std::vector<std::uint8_t>> written(const std::string& path) const;
  // Waits (real time, bounded) until the device has seen count writes.
  bool waitForWrites(const std::string& path, std::size_t count, int maxMs = 2000) const;
  // Waits (real time, bounded) until a write is held by the stall.
  bool waitForStalledWrite(const std::string& path, int maxMs = 2000) const;

 private:
  class Handle;
  struct Device {
    HidSystemDevice info;
    Peer peer;
    bool plugged = true;
    std::deque<std::vector<std::uint8_t>> input;
    bool failRead = false, failWrite = false, stall = false;
    int opens = 0, handles = 0, stalledWrites = 0;
    std::vector<std::vector<std::uint8_t>> written;
  };
  // Guards every device; changed_ wakes waiting reads, stalled writes and waitForWrites.
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, std::shared_ptr<Device>> devices_;
  std::map<std::string, AccessFacts> denied_;
};

}  // namespace device_link
