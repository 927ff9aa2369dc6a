// The HID backend of the program on top of a HidSystem (hidapi, or a fake
// system in tests): devices are known by path, only the processor's own devices
// are opened, and each open device gets its own I/O thread (HidIoThread) that
// does all reads and writes. Writes are queued and return at once. Input
// reports, read and write errors come back on the UI thread through the post
// function. A read error closes the device and reports it removed; the next
// rescan (or a device change asked for by the link) finds it again.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "link/hid_backend.h"
#include "link/hid_io_thread.h"
#include "link/hid_system.h"

namespace device_link {

class ThreadedHidBackend : public HidBackend {
 public:
  ThreadedHidBackend(HidSystem& system, HidIoThread::Post post);
  // Waits for every device thread to end.
  ~ThreadedHidBackend() override;

  std::vector<HidDeviceInfo> enumerate() override;
  bool open(HidDeviceId id) override;
  std::optional<AccessFacts> accessRefusal(HidDeviceId id) override;
  void close(HidDeviceId id) override;
  // Queues the report on the device's thread; ok means queued. A failure of the
  // write itself arrives later as onWriteError.
  HidWriteResult write(HidDeviceId id, std::span<const std::uint8_t> report) override;

  // Lists the devices again and raises removal, arrival and one device change
  // for what differs from the last listing (the watch calls it periodically).
  void Rescan();

  bool isOpen(HidDeviceId id) const { return open_.count(id) != 0; }
  // Device threads closed but not yet ended (a stalled write holds them).
  std::size_t closingThreads() const { return closing_.size(); }

 private:
  HidDeviceId idForPath(const std::string& path);
  void onReadError(HidDeviceId id, const HidIoThread* thread, const std::string& error);
  void reapClosed();

  HidSystem& system_;
  HidIoThread::Post post_;
  // Expires with the backend: closures posted by a device thread after that do nothing.
  std::shared_ptr<ThreadedHidBackend*> alive_;
  std::map<std::string, HidDeviceId> idsByPath_;
  std::map<HidDeviceId, std::string> pathsById_;
  std::map<HidDeviceId, HidDeviceInfo> present_;
  std::map<HidDeviceId, std::size_t> outputLengths_;
  std::map<HidDeviceId, std::unique_ptr<HidIoThread>> open_;
  std::vector<std::unique_ptr<HidIoThread>> closing_;
  // Devices that failed a read: left out of the next listing, so the link sees them go.
  std::set<HidDeviceId> faulted_;
  HidDeviceId nextId_ = 1;
};

}  // namespace device_link
