/*
 * Runs one HID handle on its own thread: the owner queues reports with write, and the loop sends
 * them, reads with a timeout and hands input and errors to callbacks through the post function.
 * The mutex guards only the queue and the flags; the handle is used and destroyed on the I/O
 * thread alone.
 */
#include "link/hid_io_thread.h"

#include <algorithm>
#include <array>

namespace device_link {

HidIoThread::HidIoThread(std::unique_ptr<HidDeviceHandle> handle, Post post, Callbacks callbacks)
    : post_(std::move(post)), callbacks_(std::move(callbacks)), handle_(std::move(handle)) {
  thread_ = std::thread([this] { run(); });
}

HidIoThread::~HidIoThread() {
  // The loop sees the stop at its next turn, so joining may wait out a read in progress.
  requestStop();
  if (thread_.joinable()) thread_.join();
}

void HidIoThread::write(std::vector<std::uint8_t> report) {
  std::lock_guard lock(mutex_);
  // Reports after a stop are dropped, as are any still queued when the loop sees it.
  if (stop_) return;
  queue_.push_back(std::move(report));
}

void HidIoThread::requestStop() {
  std::lock_guard lock(mutex_);
  stop_ = true;
}

bool HidIoThread::finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

void HidIoThread::post(std::function<void()> fn) {
  // Without a post function callbacks are dropped.
  if (post_) post_(std::move(fn));
}

void HidIoThread::run() {
  std::array<std::uint8_t, 256> buffer{};
  std::deque<std::vector<std::uint8_t>> writes;
  int quickSlices = 0;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
      // Taking the whole queue under the lock lets handle writes run without blocking write
      // callers.
      writes.swap(queue_);
    }
    for (const auto& report : writes) {
      if (handle_->write(report) < 0 && callbacks_.writeError)
        post([cb = callbacks_.writeError, error = handle_->lastError()] { cb(error); });
    }
    writes.clear();
    const int n = handle_->read(buffer, quickSlices > 0 ? QuickSliceMs : ReadSliceMs);
    // After input the next QuickSlicesAfterInput empty reads use QuickSliceMs, then ReadSliceMs
    // again.
    quickSlices = n > 0 ? QuickSlicesAfterInput : std::max(quickSlices - 1, 0);
    if (n > 0 && callbacks_.input) {
      post([cb = callbacks_.input, report = std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + n)] {
        cb(report);
      });
    } else if (n < 0) {
      // A device that fails a read is gone or broken: stop using it.
      if (callbacks_.readError) post([cb = callbacks_.readError, error = handle_->lastError()] { cb(error); });
      break;
    }
  }
  // Released here before finished_ is set, so finished() true means the device is closed.
  handle_.reset();
  std::lock_guard lock(mutex_);
  finished_ = true;
}

}  // namespace device_link
