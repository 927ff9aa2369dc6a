/*
 * Watches udev's netlink monitor for hidraw device events and calls the stored function once per
 * batch of events. start() builds the udev context, a monitor filtered to hidraw and a Qt socket
 * notifier on its descriptor; readEvents() runs from the notifier, and stop(), also run by the
 * destructor, releases all three. Without libudev at build time each method is empty and start()
 * returns false.
 */
#include "platform/udev_hid_watch.h"

#include <unistd.h>

#include <QSocketNotifier>

#ifdef ZORVI_HAVE_UDEV
#include <libudev.h>
#endif

namespace platform {

UdevHidWatch::UdevHidWatch(std::function<void()> onChange) : onChange_(std::move(onChange)) {}

UdevHidWatch::~UdevHidWatch() { stop(); }

#ifdef ZORVI_HAVE_UDEV

bool UdevHidWatch::start() {
  // The monitor hears udevd's events; with no udevd running it would hear nothing.
  if (::access("/run/udev/control", F_OK) != 0) return false;
  udev_ = udev_new();
  if (!udev_) return false;
  monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
  if (!monitor_ || udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
      udev_monitor_enable_receiving(monitor_) < 0) {
    // stop() releases whatever was already made, so a failed start leaves every pointer null.
    stop();
    return false;
  }
  const int fd = udev_monitor_get_fd(monitor_);
  if (fd < 0) {
    stop();
    return false;
  }
  notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(); });
  return true;
}

void UdevHidWatch::readEvents() {
  bool changed = false;
  // The socket is non-blocking: take every event that waits, then list once.
  while (udev_device* device = udev_monitor_receive_device(monitor_)) {
    changed = true;
    udev_device_unref(device);
  }
  if (changed && onChange_) onChange_();
}

// Each pointer is reset after release, so stop() may run again, as the destructor does after a
// failed start.
void UdevHidWatch::stop() {
  delete notifier_;
  notifier_ = nullptr;
  if (monitor_) udev_monitor_unref(monitor_);
  monitor_ = nullptr;
  if (udev_) udev_unref(udev_);
  udev_ = nullptr;
}

#else

bool UdevHidWatch::start() { return false; }
void UdevHidWatch::readEvents() {}
void UdevHidWatch::stop() {}

#endif

}  // namespace platform
