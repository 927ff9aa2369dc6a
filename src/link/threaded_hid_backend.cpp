/*
 * Runs HID devices on a HidSystem: enumerate gives each device path a stable id and keeps the
 * current set in present_, Rescan compares two listings and raises removal, arrival and change
 * events, open starts an I/O thread per processor device, and write queues reports on that thread.
 * Callbacks from threads come back through the post function and are checked against alive_ and
 * open_ before they act. Closed threads wait in closing_ until they finish, and a device that
 * fails a read is closed and left out of the next listing.
 */
#include "link/threaded_hid_backend.h"

#include <algorithm>
#include <utility>

#include "link/device_constants.h"

namespace device_link {

namespace {
constexpr unsigned ReadErrorCode = 1;
constexpr unsigned WriteErrorCode = 1;
constexpr unsigned NotOpenCode = 6;
}  // namespace

ThreadedHidBackend::ThreadedHidBackend(HidSystem& system, HidIoThread::Post post)
    : system_(system), post_(std::move(post)), alive_(std::make_shared<ThreadedHidBackend*>(this)) {}

ThreadedHidBackend::~ThreadedHidBackend() {
  // Expiring alive_ first makes any closure still posted by a device thread find no backend before
  // the threads are torn down.
  alive_.reset();
  open_.clear();  // each thread is stopped and joined
  closing_.clear();
}

// Ids are never reused: a path seen again, even after removal, gets its earlier id back.
HidDeviceId ThreadedHidBackend::idForPath(const std::string& path) {
  auto it = idsByPath_.find(path);
  if (it != idsByPath_.end()) return it->second;
  const HidDeviceId id = nextId_++;
  idsByPath_[path] = id;
  pathsById_[id] = path;
  return id;
}

std::vector<HidDeviceInfo> ThreadedHidBackend::enumerate() {
  reapClosed();
  std::vector<HidDeviceInfo> devices;
  std::set<std::string> seen;
  // Taking and emptying faulted_ leaves a faulted device out of exactly one listing.
  const std::set<HidDeviceId> faulted = std::exchange(faulted_, {});
  for (const HidSystemDevice& d : system_.enumerate()) {
    // Devices without a path, and a second entry for the same path, are skipped.
    if (d.path.empty() || !seen.insert(d.path).second) continue;
    HidDeviceInfo info;
    info.id = idForPath(d.path);
    if (faulted.count(info.id)) continue;
    info.vendorId = d.vendorId;
    info.productId = d.productId;
    info.productName = d.productName;
    info.serialNumber = d.serialNumber;
    if (IsProcessor(d.vendorId, d.productId)) {
      // The output report length is asked of the system once per id and cached; Rescan drops the
      // cache entry when the device goes.
      auto known = outputLengths_.find(info.id);
      if (known == outputLengths_.end())
        known = outputLengths_.emplace(info.id, system_.outputReportLength(d.path)).first;
      info.outputReportLength = known->second;
    }
    devices.push_back(info);
  }
  present_.clear();
  for (const auto& d : devices) present_[d.id] = d;
  return devices;
}

void ThreadedHidBackend::Rescan() {
  // A copy of the previous listing, since enumerate replaces present_.
  const auto before = present_;
  enumerate();
  bool changed = false;
  for (const auto& [id, info] : before)
    if (!present_.count(id)) {
      changed = true;
      close(id);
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

bool ThreadedHidBackend::open(HidDeviceId id) {
  // An open device keeps its one thread; a second open starts no new one.
  if (open_.count(id)) return true;
  auto info = present_.find(id);
  // Only the processor's own devices are ever opened.
  if (info == present_.end() || !IsProcessor(info->second.vendorId, info->second.productId)) return false;
  std::unique_ptr<HidDeviceHandle> handle = system_.open(pathsById_[id]);
  if (!handle) return false;
  // Every callback runs on the UI thread and is dropped when the backend has
  // gone, or this device's thread is no longer the one open for the id.
  std::weak_ptr<ThreadedHidBackend*> alive = alive_;
  // Filled in only after the thread is built, so owner can tell this thread's callbacks from those
  // of an earlier thread for the same id after a close and reopen.
  auto holder = std::make_shared<const HidIoThread*>(nullptr);
  auto owner = [alive, id, holder]() -> ThreadedHidBackend* {
    auto backend = alive.lock();
    if (!backend) return nullptr;
    auto it = (*backend)->open_.find(id);
    return it != (*backend)->open_.end() && it->second.get() == *holder ? *backend : nullptr;
  };
  HidIoThread::Callbacks callbacks;
  callbacks.input = [owner, id](std::vector<std::uint8_t> report) {
    ThreadedHidBackend* backend = owner();
    // An empty report is ignored; its first byte goes out as the report ID and the rest as data.
    if (!backend || report.empty() || !backend->events_.onInputReport) return;
    // hidraw hands over reports with their ID first when the device numbers its reports.
    backend->events_.onInputReport(id, report[0], std::span<const std::uint8_t>(report).subspan(1));
  };
  callbacks.readError = [owner, id, holder](const std::string& error) {
    if (ThreadedHidBackend* backend = owner()) backend->onReadError(id, *holder, error);
  };
  callbacks.writeError = [owner, id](const std::string& error) {
    ThreadedHidBackend* backend = owner();
    if (backend && backend->events_.onWriteError) backend->events_.onWriteError(id, WriteErrorCode, error);
  };
  auto io = std::make_unique<HidIoThread>(std::move(handle), post_, std::move(callbacks));
  *holder = io.get();
  open_[id] = std::move(io);
  return true;
}

std::optional<AccessFacts> ThreadedHidBackend::accessRefusal(HidDeviceId id) {
  auto path = pathsById_.find(id);
  return path == pathsById_.end() ? std::nullopt : system_.accessRefusal(path->second);
}

void ThreadedHidBackend::onReadError(HidDeviceId id, const HidIoThread* thread, const std::string& error) {
  if (events_.onReadError) events_.onReadError(id, ReadErrorCode, error);
  auto it = open_.find(id);
  // Only the thread currently open for the id leads to a close and a removal.
  if (it == open_.end() || it->second.get() != thread) return;
  close(id);
  // The device is reported gone; the next listing finds it again if it is still there.
  faulted_.insert(id);
  const auto info = present_.find(id);
  if (info != present_.end()) {
    const HidDeviceInfo removed = info->second;
    present_.erase(info);
    if (events_.onRemoval) events_.onRemoval(removed);
  }
  if (events_.onDeviceChange) events_.onDeviceChange();
}

void ThreadedHidBackend::close(HidDeviceId id) {
  auto it = open_.find(id);
  if (it == open_.end()) return;
  // A thread stuck in a stalled write ends on its own; the window does not wait for it.
  it->second->requestStop();
  closing_.push_back(std::move(it->second));
  open_.erase(it);
  reapClosed();
}

void ThreadedHidBackend::reapClosed() {
  // Destroys only the threads that have ended; a stalled one stays until a later reap or the
  // destructor.
  std::erase_if(closing_, [](const std::unique_ptr<HidIoThread>& t) { return t->finished(); });
}

HidWriteResult ThreadedHidBackend::write(HidDeviceId id, std::span<const std::uint8_t> report) {
  HidWriteResult result;
  auto it = open_.find(id);
  if (it == open_.end()) {
    result.errorCode = NotOpenCode;
    result.errorText = "device not open";
    return result;
  }
  // The report is copied because it is queued and written after this call returns.
  it->second->write(std::vector<std::uint8_t>(report.begin(), report.end()));
  result.ok = true;
  // written counts the queued bytes, not bytes confirmed on the device.
  result.written = report.size();
  return result;
}

}  // namespace device_link
