/*
 * Simulates HID devices in memory: plug, unplug, feed and the fault switches change per-path
 * Device records, and each Handle from open reads and writes one record on an I/O thread. One
 * mutex guards all records, and one condition variable, notified after each change, wakes blocked
 * reads, stalled writes and the test's waits. Handles share their record through a shared_ptr, so
 * an unplug erases the path while open handles still hold the record, now marked unplugged, and
 * fail. The system must outlive its handles, which lock its mutex.
 */
#include "link/fake_hid_system.h"

#include <algorithm>
#include <chrono>

namespace device_link {

class FakeHidSystem::Handle : public HidDeviceHandle {
 public:
  Handle(FakeHidSystem& system, std::shared_ptr<Device> device) : system_(system), device_(std::move(device)) {}
  // Lowers the live-handle count that open raised, so openHandles counts only handles not yet
  // destroyed; after an unplug the count drops on a record no longer in the map.
  ~Handle() override {
    std::lock_guard lock(system_.mutex_);
    --device_->handles;
  }

  int write(std::span<const std::uint8_t> report) override {
    Peer peer;
    // Copied before locking: one copy is kept in written and the same bytes are then moved to the
    // peer.
    std::vector<std::uint8_t> copy(report.begin(), report.end());
    {
      std::unique_lock lock(system_.mutex_);
      // A stalled write counts itself and notifies so waitForStalledWrite sees it, then blocks
      // until stallWrites clears the stall or the device is unplugged.
      if (device_->stall) {
        ++device_->stalledWrites;
        system_.changed_.notify_all();
        system_.changed_.wait(lock, [this] { return !device_->stall || !device_->plugged; });
        --device_->stalledWrites;
      }
      // Checked after the stall, so a write released by an unplug fails with "No such device" and
      // is not recorded.
      if (!device_->plugged || device_->failWrite) {
        error_ = device_->plugged ? "Broken pipe" : "No such device";
        return -1;
      }
      device_->written.push_back(copy);
      // The peer is copied under the lock and called after release, so a peer that calls feed or
      // another locking member of this system does not wait on a mutex this thread holds.
      peer = device_->peer;
    }
    system_.changed_.notify_all();
    if (peer) peer(std::move(copy));
    return static_cast<int>(report.size());
  }

  int read(std::span<std::uint8_t> into, int timeoutMs) override {
    std::unique_lock lock(system_.mutex_);
    // Returns as soon as input, a read fault or an unplug is present; otherwise waits at most
    // timeoutMs.
    system_.changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
      return !device_->input.empty() || device_->failRead || !device_->plugged;
    });
    // A pending read fault wins over queued input and is cleared here, so only one read fails; an
    // unplugged device fails every read.
    if (device_->failRead || !device_->plugged) {
      device_->failRead = false;
      error_ = device_->plugged ? "Input/output error" : "No such device";
      return -1;
    }
    if (device_->input.empty()) return 0;
    const auto report = std::move(device_->input.front());
    device_->input.pop_front();
    // A report longer than the caller's span is cut to fit and its rest is lost; e.g. a 64-byte
    // report into a 32-byte span returns 32.
    const std::size_t n = std::min(report.size(), into.size());
    std::copy_n(report.begin(), n, into.begin());
    return static_cast<int>(n);
  }

  std::string lastError() override { return error_; }

 private:
  FakeHidSystem& system_;
  std::shared_ptr<Device> device_;
  std::string error_;  // the owner thread's alone
};

std::vector<HidSystemDevice> FakeHidSystem::enumerate() {
  std::lock_guard lock(mutex_);
  std::vector<HidSystemDevice> out;
  for (const auto& [path, d] : devices_)
    if (d->plugged) out.push_back(d->info);
  return out;
}

std::unique_ptr<HidDeviceHandle> FakeHidSystem::open(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto it = devices_.find(path);
  // Unknown, unplugged and denied paths get nullptr; opens counts every successful open, handles
  // only the live ones.
  if (it == devices_.end() || !it->second->plugged || denied_.count(path)) return nullptr;
  ++it->second->opens;
  ++it->second->handles;
  return std::make_unique<Handle>(*this, it->second);
}

void FakeHidSystem::plug(HidSystemDevice device, Peer peer) {
  {
    std::lock_guard lock(mutex_);
    auto d = std::make_shared<Device>();
    d->info = device;
    d->peer = std::move(peer);
    // A path already present gets a fresh record whose counters and written list start at zero;
    // handles opened earlier keep the old record.
    devices_[device.path] = d;
  }
  changed_.notify_all();
}

void FakeHidSystem::unplug(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    auto it = devices_.find(path);
    if (it == devices_.end()) return;
    // Marked before the erase so handles holding the record wake on the notify below and fail with
    // "No such device".
    it->second->plugged = false;
    devices_.erase(it);  // open handles keep their device, unplugged
  }
  changed_.notify_all();
}

void FakeHidSystem::feed(const std::string& path, std::vector<std::uint8_t> report) {
  {
    std::lock_guard lock(mutex_);
    auto it = devices_.find(path);
    // Reports for an unknown path are dropped.
    if (it == devices_.end()) return;
    it->second->input.push_back(std::move(report));
  }
  changed_.notify_all();
}

void FakeHidSystem::failNextRead(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    if (auto it = devices_.find(path); it != devices_.end()) it->second->failRead = true;
  }
  // The notify lets a read already blocked fail at once rather than at its timeout.
  changed_.notify_all();
}

void FakeHidSystem::failWrites(const std::string& path, bool fail) {
  std::lock_guard lock(mutex_);
  // No notify: writes check failWrite without waiting on it.
  if (auto it = devices_.find(path); it != devices_.end()) it->second->failWrite = fail;
}

void FakeHidSystem::stallWrites(const std::string& path, bool stall) {
  {
    std::lock_guard lock(mutex_);
    if (auto it = devices_.find(path); it != devices_.end()) it->second->stall = stall;
  }
  // Clearing the stall needs this notify to release writes held in Handle::write.
  changed_.notify_all();
}

void FakeHidSystem::denyAccess(const std::string& path, AccessFacts facts) {
  std::lock_guard lock(mutex_);
  // The refusal stays per path until replaced, whatever plug and unplug do.
  denied_[path] = std::move(facts);
}

std::optional<AccessFacts> FakeHidSystem::accessRefusal(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto it = denied_.find(path);
  return it == denied_.end() ? std::nullopt : std::optional<AccessFacts>(it->second);
}

int FakeHidSystem::opens(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = devices_.find(path);
  // Unplugged paths are erased, so these queries read 0 or empty after an unplug.
  return it == devices_.end() ? 0 : it->second->opens;
}

int FakeHidSystem::openHandles(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = devices_.find(path);
  return it == devices_.end() ? 0 : it->second->handles;
}

std::vector<std::vector<std::uint8_t>> FakeHidSystem::written(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = devices_.find(path);
  return it == devices_.end() ? std::vector<std::vector<std::uint8_t>>{} : it->second->written;
}

bool FakeHidSystem::waitForStalledWrite(const std::string& path, int maxMs) const {
  std::unique_lock lock(mutex_);
  // Woken by the notify a stalled write sends after counting itself; false when maxMs passes
  // first.
  return changed_.wait_for(lock, std::chrono::milliseconds(maxMs), [&] {
    auto it = devices_.find(path);
    return it != devices_.end() && it->second->stalledWrites > 0;
  });
}

bool FakeHidSystem::waitForWrites(const std::string& path, std::size_t count, int maxMs) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(maxMs), [&] {
    auto it = devices_.find(path);
    // count is cumulative since plug; e.g. count 3 after two earlier writes waits for one more.
    return it != devices_.end() && it->second->written.size() >= count;
  });
}

}  // namespace device_link
