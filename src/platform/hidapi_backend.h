// HID through hidapi (hidraw): the threaded HID backend over the hidapi system
// calls, with closures from the device threads run on the Qt event loop. Device
// arrival and removal come from udev; only where udev does not run, a watch
// lists the devices every half second instead.
#pragma once

#include <QObject>
#include <QTimer>

#include "link/threaded_hid_backend.h"
#include "platform/hidapi_system.h"
#include "platform/udev_hid_watch.h"

namespace platform {

// Holds the system calls in a base made before the threaded backend that uses
// them, and destroyed after it has ended its device threads.
struct HidapiSystemHolder {
  HidapiSystem hidapi;
};

class HidapiBackend : private HidapiSystemHolder, public QObject, public device_link::ThreadedHidBackend {
 public:
  HidapiBackend();
  ~HidapiBackend() override;

 private:
  UdevHidWatch udev_;
  QTimer watch_;
};

}  // namespace platform
