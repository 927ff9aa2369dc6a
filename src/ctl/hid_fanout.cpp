/*
 * Splits one shared HID backend into per-device views, so each processor session talks only to its
 * own device. The constructor takes over the shared backend's event handlers and routes each
 * arrival, removal, input report and error to the view registered for the device it names, while a
 * device change reaches every view. Views are made on first request in viewOf and stay in the map,
 * never erased here, so the reference a session holds lasts as long as the fanout. A notice for a
 * device that has no view yet is dropped.
 */
#include "ctl/hid_fanout.h"

#include "link/device_constants.h"

namespace ctl {

using device_link::HidDeviceId;
using device_link::HidDeviceInfo;

// A backend limited to one device ID: listings are filtered to that ID, and open, close,
// accessRefusal and write reach the shared backend only when asked for that ID.
class HidFanout::View final : public device_link::HidBackend {
 public:
  View(device_link::HidBackend& shared, HidDeviceId id) : shared_(shared), id_(id) {}

  std::vector<HidDeviceInfo> enumerate() override {
    std::vector<HidDeviceInfo> mine;
    for (const auto& d : shared_.enumerate())
      if (d.id == id_) mine.push_back(d);
    return mine;
  }
  bool open(HidDeviceId id) override { return id == id_ && shared_.open(id); }
  std::optional<device_link::AccessFacts> accessRefusal(HidDeviceId id) override {
    return id == id_ ? shared_.accessRefusal(id) : std::nullopt;
  }
  void close(HidDeviceId id) override {
    if (id == id_) shared_.close(id);
  }
  device_link::HidWriteResult write(HidDeviceId id, std::span<const std::uint8_t> report) override {
    // A write for another device never reaches the shared backend; it comes back as a failed
    // result built here with this text.
    if (id != id_) return {false, 0, 0, "not this endpoint's device"};
    return shared_.write(id, report);
  }

 private:
  device_link::HidBackend& shared_;
  HidDeviceId id_;
};

HidFanout::HidFanout(device_link::HidBackend& shared) : shared_(shared) {
  // Every notice goes to the view of the device it names; a device change to all.
  const auto viewFor = [this](HidDeviceId id) -> const device_link::HidEvents* {
    const auto it = views_.find(id);
    return it == views_.end() ? nullptr : &it->second->events();
  };
  device_link::HidEvents events;
  // Change notices carry no device, so each view that has a handler gets one.
  events.onDeviceChange = [this] {
    for (auto& [id, view] : views_)
      if (view->events().onDeviceChange) view->events().onDeviceChange();
  };
  events.onArrival = [viewFor](const HidDeviceInfo& d) {
    if (const auto* e = viewFor(d.id); e && e->onArrival) e->onArrival(d);
  };
  events.onRemoval = [viewFor](const HidDeviceInfo& d) {
    if (const auto* e = viewFor(d.id); e && e->onRemoval) e->onRemoval(d);
  };
  events.onInputReport = [viewFor](HidDeviceId id, std::uint8_t reportId, std::span<const std::uint8_t> data) {
    if (const auto* e = viewFor(id); e && e->onInputReport) e->onInputReport(id, reportId, data);
  };
  events.onReadError = [viewFor](HidDeviceId id, unsigned code, const std::string& text) {
    if (const auto* e = viewFor(id); e && e->onReadError) e->onReadError(id, code, text);
  };
  events.onWriteError = [viewFor](HidDeviceId id, unsigned code, const std::string& text) {
    if (const auto* e = viewFor(id); e && e->onWriteError) e->onWriteError(id, code, text);
  };
  shared_.setEvents(std::move(events));
}

// Empties the shared backend's handlers, which capture this fanout, so no notice reaches it after
// it is destroyed.
HidFanout::~HidFanout() { shared_.setEvents({}); }

std::vector<HidDeviceInfo> HidFanout::processors() {
  std::vector<HidDeviceInfo> found;
  for (const auto& d : shared_.enumerate())
    if (device_link::IsProcessor(d.vendorId, d.productId)) found.push_back(d);
  return found;
}

std::vector<Endpoint> HidFanout::endpoints() {
  std::vector<Endpoint> found;
  int place = 0;
  for (const auto& d : processors()) {
    // place counts every processor in listing order, so a second processor without a serial number
    // becomes "usb:2" even when the first has one.
    ++place;
    Endpoint e;
    e.text = "usb:" + (d.serialNumber.empty() ? std::to_string(place) : d.serialNumber);
    e.kind = EndpointKind::Usb;
    e.usbDevice = d.id;
    found.push_back(std::move(e));
  }
  return found;
}

device_link::HidBackend& HidFanout::viewOf(HidDeviceId id) {
  // operator[] inserts an empty slot the first time an ID is asked for; the view is built into it
  // then and reused on later calls.
  auto& view = views_[id];
  if (!view) view = std::make_unique<View>(shared_, id);
  return *view;
}

}  // namespace ctl
