#include "platform/hidapi_backend.h"

#include <hidapi/hidapi.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "link/device_constants.h"
#include "link/hid_report_descriptor.h"

namespace zq {

namespace {

std::string Narrow(const wchar_t* text) {
  std::string out;
  if (!text) return out;
  for (; *text; ++text) out += *text < 128 ? static_cast<char>(*text) : '?';
  return out;
}

// The output report length from the kernel's copy of the report descriptor;
// hidapi 0.13 has no call for it. 65 (64 bytes and the report ID) when unknown.
std::size_t OutputLengthOf(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string node = slash == std::string::npos ? path : path.substr(slash + 1);
  std::ifstream file("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t length = zl::OutputReportLength(bytes);
  return length ? length : 65;
}

}  // namespace

HidapiBackend::HidapiBackend() {
  initialised_ = hid_init() == 0;
  watch_.setInterval(500);
  connect(&watch_, &QTimer::timeout, this, [this] { watchForChanges(); });
  watch_.start();
}

HidapiBackend::~HidapiBackend() {
  for (auto& [id, device] : open_) stopReader(*device);
  open_.clear();
  if (initialised_) hid_exit();
}

zl::HidDeviceId HidapiBackend::idForPath(const std::string& path) {
  auto it = idsByPath_.find(path);
  if (it != idsByPath_.end()) return it->second;
  const zl::HidDeviceId id = nextId_++;
  idsByPath_[path] = id;
  pathsById_[id] = path;
  return id;
}

std::vector<zl::HidDeviceInfo> HidapiBackend::enumerate() {
  std::vector<zl::HidDeviceInfo> devices;
  if (!initialised_) return devices;
  hid_device_info* list = hid_enumerate(0, 0);
  std::set<std::string> seen;
  for (hid_device_info* d = list; d; d = d->next) {
    const std::string path = d->path ? d->path : "";
    if (path.empty() || !seen.insert(path).second) continue;
    zl::HidDeviceInfo info;
    info.id = idForPath(path);
    info.vendorId = d->vendor_id;
    info.productId = d->product_id;
    info.productName = Narrow(d->product_string);
    info.serialNumber = Narrow(d->serial_number);
    const bool ours = d->vendor_id == zl::ProcessorVendorId && d->product_id == zl::ProcessorProductId;
    if (ours) {
      auto known = outputLengths_.find(info.id);
      if (known == outputLengths_.end()) known = outputLengths_.emplace(info.id, OutputLengthOf(path)).first;
      info.outputReportLength = known->second;
    }
    devices.push_back(info);
  }
  hid_free_enumeration(list);
  present_.clear();
  for (const auto& d : devices) present_[d.id] = d;
  return devices;
}

void HidapiBackend::watchForChanges() {
  const auto before = present_;
  enumerate();
  bool changed = false;
  for (const auto& [id, info] : before)
    if (!present_.count(id)) {
      changed = true;
      if (open_.count(id)) close(id);
      outputLengths_.erase(id);  // another device may take the same node later
      if (events_.onRemoval) events_.onRemoval(info);
    }
  for (const auto& [id, info] : present_)
    if (!before.count(id)) {
      changed = true;
      if (events_.onArrival) events_.onArrival(info);
    }
  if (changed && events_.onDeviceChange) events_.onDeviceChange();
}

bool HidapiBackend::open(zl::HidDeviceId id) {
  if (open_.count(id)) return true;
  auto info = present_.find(id);
  // Only the processor's own devices are ever opened.
  if (info == present_.end() || info->second.vendorId != zl::ProcessorVendorId ||
      info->second.productId != zl::ProcessorProductId)
    return false;
  hid_device* handle = hid_open_path(pathsById_[id].c_str());
  if (!handle) return false;
  auto device = std::make_unique<OpenDevice>();
  device->handle = handle;
  OpenDevice* raw = device.get();
  QPointer<HidapiBackend> self(this);
  device->reader = std::thread([raw, id, self] {
    unsigned char buffer[256];
    while (!raw->stop.load()) {
      const int n = hid_read_timeout(raw->handle, buffer, sizeof buffer, 100);
      if (n == 0) continue;
      if (n < 0) {
        std::string error = Narrow(hid_error(raw->handle));
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, id, error] {
          if (self && self->events_.onReadError) self->events_.onReadError(id, 1, error);
        }, Qt::QueuedConnection);
        return;
      }
      // hidraw hands over reports with their ID first when the device numbers its reports.
      std::vector<std::uint8_t> report(buffer, buffer + n);
      QMetaObject::invokeMethod(QCoreApplication::instance(), [self, id, report] {
        if (!self || !self->open_.count(id) || !self->events_.onInputReport || report.empty()) return;
        self->events_.onInputReport(id, report[0], std::span<const std::uint8_t>(report).subspan(1));
      }, Qt::QueuedConnection);
    }
  });
  open_[id] = std::move(device);
  return true;
}

void HidapiBackend::stopReader(OpenDevice& device) {
  device.stop = true;
  if (device.reader.joinable()) device.reader.join();
  if (device.handle) hid_close(device.handle);
  device.handle = nullptr;
}

void HidapiBackend::close(zl::HidDeviceId id) {
  auto it = open_.find(id);
  if (it == open_.end()) return;
  stopReader(*it->second);
  open_.erase(it);
}

zl::HidWriteResult HidapiBackend::write(zl::HidDeviceId id, std::span<const std::uint8_t> report) {
  zl::HidWriteResult result;
  auto it = open_.find(id);
  if (it == open_.end()) {
    result.errorCode = 6;
    result.errorText = "device not open";
    return result;
  }
  const int n = hid_write(it->second->handle, report.data(), report.size());
  if (n < 0) {
    result.errorCode = 1;
    result.errorText = Narrow(hid_error(it->second->handle));
    return result;
  }
  result.ok = true;
  result.written = static_cast<std::size_t>(n);
  return result;
}

}  // namespace zq
