/*
 * Adapts hidapi to the HID system interface. The constructor initialises the library, and the
 * destructor shuts it down only if that worked; when it failed, enumerate returns an empty list
 * and open returns null. Enumeration copies each hidapi record into a plain device value and frees
 * hidapi's list before returning. open wraps a device in a handle whose destructor closes it.
 * outputReportLength reads the kernel's descriptor file for the hidraw node named at the end of
 * the path.
 */
#include "platform/hidapi_system.h"

#include <hidapi/hidapi.h>

#include <fstream>
#include <iterator>

#include "link/hid_report_descriptor.h"

namespace platform {

namespace {

// Every non-ASCII wide character becomes '?', so "Gerät" reads "Ger?t"; a null pointer gives an
// empty string.
std::string Narrow(const wchar_t* text) {
  std::string out;
  if (!text) return out;
  for (; *text; ++text) out += *text < 128 ? static_cast<char>(*text) : '?';
  return out;
}

class HidapiHandle : public device_link::HidDeviceHandle {
 public:
  explicit HidapiHandle(hid_device* device) : device_(device) {}
  // Closing the device here ties its lifetime to the handle that open returned.
  ~HidapiHandle() override { hid_close(device_); }
  int write(std::span<const std::uint8_t> report) override {
    return hid_write(device_, report.data(), report.size());
  }
  int read(std::span<std::uint8_t> into, int timeoutMs) override {
    return hid_read_timeout(device_, into.data(), into.size(), timeoutMs);
  }
  // hidapi keeps one error string per device and replaces it on each failing
  // call: only the device's own thread may ask for it.
  std::string lastError() override { return Narrow(hid_error(device_)); }

 private:
  hid_device* device_;
};

}  // namespace

HidapiSystem::HidapiSystem() : initialised_(hid_init() == 0) {}

HidapiSystem::~HidapiSystem() {
  if (initialised_) hid_exit();
}

std::vector<device_link::HidSystemDevice> HidapiSystem::enumerate() {
  std::vector<device_link::HidSystemDevice> devices;
  if (!initialised_) return devices;
  // A vendor and product of 0 match every HID device.
  hid_device_info* list = hid_enumerate(0, 0);
  for (hid_device_info* d = list; d; d = d->next) {
    device_link::HidSystemDevice device;
    // A null path is stored as an empty string rather than copied from null.
    device.path = d->path ? d->path : "";
    device.vendorId = d->vendor_id;
    device.productId = d->product_id;
    device.productName = Narrow(d->product_string);
    device.serialNumber = Narrow(d->serial_number);
    devices.push_back(std::move(device));
  }
  hid_free_enumeration(list);
  return devices;
}

std::unique_ptr<device_link::HidDeviceHandle> HidapiSystem::open(const std::string& path) {
  if (!initialised_) return nullptr;
  hid_device* device = hid_open_path(path.c_str());
  if (!device) return nullptr;
  return std::make_unique<HidapiHandle>(device);
}

std::size_t HidapiSystem::outputReportLength(const std::string& path) {
  const auto slash = path.rfind('/');
  // Only the last path component names the node: "/dev/hidraw3" gives "hidraw3", and a path with
  // no slash is used whole.
  const std::string node = slash == std::string::npos ? path : path.substr(slash + 1);
  std::ifstream file("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
  // A missing file leaves the stream failed, so bytes stays empty.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t length = device_link::OutputReportLength(bytes);
  // If the descriptor is missing or yields no output report, the length falls back to 65.
  return length ? length : 65;
}

}  // namespace platform
