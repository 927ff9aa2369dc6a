/*
 * Implements the HidBackend calls over the devices_ map: plug and unplug add and remove entries,
 * and open and close flip a per-device flag. write checks that flag and then the injected failure
 * before recording the report and handing it to the peer. deliverReadError closes an open device
 * and marks it faulted, so that only the next enumerate leaves it out.
 */
#include "link/fake_hid_backend.h"

#include <utility>

namespace device_link {

std::vector<HidDeviceInfo> FakeHidBackend::enumerate() {
  std::vector<HidDeviceInfo> out;
  // exchange empties faulted_, so a faulted device is missing from exactly one listing.
  const std::set<HidDeviceId> faulted = std::exchange(faulted_, {});
  for (const auto& [id, d] : devices_)
    if (!faulted.count(id)) out.push_back(d.info);
  return out;
}

bool FakeHidBackend::open(HidDeviceId id) {
  auto it = devices_.find(id);
  // A denial wins even for a plugged device, and leaves its open flag false.
  if (it == devices_.end() || denied_.count(id)) return false;
  it->second.open = true;
  return true;
}

std::optional<AccessFacts> FakeHidBackend::accessRefusal(HidDeviceId id) {
  auto denied = denied_.find(id);
  return denied == denied_.end() ? std::nullopt : std::optional<AccessFacts>(denied->second);
}

void FakeHidBackend::close(HidDeviceId id) {
  auto it = devices_.find(id);
  if (it != devices_.end()) it->second.open = false;
}

HidWriteResult FakeHidBackend::write(HidDeviceId id, std::span<const std::uint8_t> report) {
  auto it = devices_.find(id);
  // An unknown or closed device is refused before the injected failure is considered.
  if (it == devices_.end() || !it->second.open) return {false, 0, 1167, "The device is not connected."};
  if (failCode_ != 0) return {false, 0, failCode_, failText_};
  reports_.emplace_back(report.begin(), report.end());
  if (it->second.peer) it->second.peer(report);
  return {true, report.size(), 0, {}};
}

HidDeviceId FakeHidBackend::plug(HidDeviceInfo info, Peer peer) {
  // Ids start at 1 and only grow, so an unplugged id is never handed out again.
  const HidDeviceId id = nextId_++;
  info.id = id;
  devices_[id] = Device{info, std::move(peer), false};
  if (events_.onArrival) events_.onArrival(info);
  if (events_.onDeviceChange) events_.onDeviceChange();
  return id;
}

void FakeHidBackend::unplug(HidDeviceId id) {
  auto it = devices_.find(id);
  if (it == devices_.end()) return;
  const HidDeviceInfo info = it->second.info;
  // The device is erased before the events fire, so the handlers already see it gone; any denial
  // set for the id stays in denied_.
  devices_.erase(it);
  if (events_.onRemoval) events_.onRemoval(info);
  if (events_.onDeviceChange) events_.onDeviceChange();
}

void FakeHidBackend::setPeer(HidDeviceId id, Peer peer) {
  auto it = devices_.find(id);
  if (it != devices_.end()) it->second.peer = std::move(peer);
}

void FakeHidBackend::deliverInput(HidDeviceId id, std::uint8_t reportId, std::span<const std::uint8_t> data) {
  auto it = devices_.find(id);
  if (it == devices_.end() || !it->second.open) return;  // reports come only from devices we took
  if (events_.onInputReport) events_.onInputReport(id, reportId, data);
}

void FakeHidBackend::deliverReadError(HidDeviceId id, unsigned code, const std::string& text) {
  // The read error is reported for any id, even an unknown or closed one; only an open device is
  // closed and reported removed.
  if (events_.onReadError) events_.onReadError(id, code, text);
  auto it = devices_.find(id);
  if (it == devices_.end() || !it->second.open) return;
  it->second.open = false;
  faulted_.insert(id);
  if (events_.onRemoval) events_.onRemoval(it->second.info);
  if (events_.onDeviceChange) events_.onDeviceChange();
}

bool FakeHidBackend::isOpen(HidDeviceId id) const {
  auto it = devices_.find(id);
  return it != devices_.end() && it->second.open;
}

}  // namespace device_link
