// Processor arrival and removal from the udev monitor: its socket sits on a
// QSocketNotifier and every hidraw add or remove calls the given function, so
// a plug is noticed at once and an idle program lists no devices. Without a
// running udev (no /run/udev/control, or no libudev at build time) start()
// fails and the caller keeps its own periodic listing.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace platform {

class UdevHidWatch : public QObject {
 public:
  explicit UdevHidWatch(std::function<void()> onChange);
  ~UdevHidWatch() override;
  UdevHidWatch(const UdevHidWatch&) = delete;
  UdevHidWatch& operator=(const UdevHidWatch&) = delete;

  // True when the monitor runs; false leaves nothing behind.
  bool start();

 private:
  void readEvents();
  void stop();

  std::function<void()> onChange_;
  udev* udev_ = nullptr;
  udev_monitor* monitor_ = nullptr;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
