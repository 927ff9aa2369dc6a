/*
 * Runs the threaded HID backend over hidapi system calls. The post function handed to the base
 * queues each closure onto the application object, so it runs on the Qt event loop thread. udev
 * notifications trigger Rescan; when udev_ fails to start, a 500 ms timer calls Rescan instead.
 */
#include "platform/hidapi_backend.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace platform {

HidapiBackend::HidapiBackend()
    : device_link::ThreadedHidBackend(hidapi, [](std::function<void()> fn) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
      }),
      udev_([this] { Rescan(); }) {
  if (udev_.start()) return;
  watch_.setInterval(500);
  connect(&watch_, &QTimer::timeout, this, [this] { Rescan(); });
  watch_.start();
}

HidapiBackend::~HidapiBackend() { watch_.stop(); }

}  // namespace platform
