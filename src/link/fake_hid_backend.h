// An in-memory HID bus: a list of devices that tests (and the simulator) plug
// and unplug, writes handed to a per-device peer, input reports raised as events.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "link/hid_backend.h"

namespace device_link {

class FakeHidBackend : public HidBackend {
 public:
  using Peer = std::function<void(std::span<const std::uint8_t> report)>;

  std::vector<HidDeviceInfo> enumerate() override;
  bool open(HidDeviceId id) override;
  std::optional<AccessFacts> accessRefusal(HidDeviceId id) override;
  void close(HidDeviceId id) override;
  HidWriteResult write(HidDeviceId id, std::span<const std::uint8_t> report) override;

  // The bus side. plug and unplug raise arrival or removal, then device change.
  HidDeviceId plug(HidDeviceInfo info, Peer peer = {});
  void unplug(HidDeviceId id);
  void setPeer(HidDeviceId id, Peer peer);
  void deliverInput(HidDeviceId id, std::uint8_t reportId, std::span<const std::uint8_t> data);
  // As the threaded backend does: the error is reported, and an open device is
  // closed and reported removed; the next listing finds it again.
  void deliverReadError(HidDeviceId id, unsigned code, const std::string& text);
  // The next writes fail with this code and text (0 clears).
  void failWrites(unsigned code, std::string text) { failCode_ = code; failText_ = std::move(text); }

  // The device refuses this user for want of permission (open fails), or no longer does.
  void denyAccess(HidDeviceId id, AccessFacts facts) { denied_[id] = std::move(facts); }
  void allowAccess(HidDeviceId id) { denied_.erase(id); }

  bool isOpen(HidDeviceId id) const;
  const std::vector<std::vector<std::uint8_t>>& reports() const { return reports_; }
  void clearReports() { reports_.clear(); }

 private:
  struct Device {
    HidDeviceInfo info;
    Peer peer;
    bool open = false;
  };
  std::map<HidDeviceId, Device> devices_;
  std::set<HidDeviceId> faulted_;  // left out of the next listing
  std::map<HidDeviceId, AccessFacts> denied_;
  HidDeviceId nextId_ = 1;
  unsigned failCode_ = 0;
  std::string failText_;
  std::vector<std::vector<std::uint8_t>> reports_;
};

}  // namespace device_link
