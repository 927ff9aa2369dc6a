// The owner thread of one open HID device. It alone touches the device handle:
// it writes the reports queued by the UI thread and reads input reports between
// them, so no two threads ever call into the HID library on one device, and a
// stalled write never holds up the window. What it reads or fails on is handed
// back to the UI thread through the post function.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/hid_system.h"

namespace device_link {

class HidIoThread {
 public:
  // Runs a closure on the UI thread, later; may be called from any thread.
  using Post = std::function<void(std::function<void()>)>;
  // Called on the UI thread (through Post).
  struct Callbacks {
    std::function<void(std::vector<std::uint8_t> report)> input;
    std::function<void(const std::string& error)> readError;  // the thread then ends and closes the device
    std::function<void(const std::string& error)> writeError;
  };
  static constexpr int ReadSliceMs = 10;  // longest wait for input before queued writes go out
  // After a report came in the UI thread usually answers it at once (the next
  // block of a transfer): the next few reads wait 1 ms each, so that answer
  // leaves within a millisecond instead of a whole slice later.
  static constexpr int QuickSliceMs = 1;
  static constexpr int QuickSlicesAfterInput = 3;

  HidIoThread(std::unique_ptr<HidDeviceHandle> handle, Post post, Callbacks callbacks);
  // Stops the thread and waits for it; the device is closed on the thread itself.
  ~HidIoThread();
  HidIoThread(const HidIoThread&) = delete;
  HidIoThread& operator=(const HidIoThread&) = delete;

  // Queues one report for writing; never blocks on the device.
  void write(std::vector<std::uint8_t> report);
  // Asks the thread to end without waiting for it (a stalled write may hold it a while).
  void requestStop();
  // The thread has closed the device and ended.
  bool finished() const;

 private:
  void run();
  void post(std::function<void()> fn);

  Post post_;
  Callbacks callbacks_;
  // Guards queue_, stop_ and finished_. The UI thread fills the queue; the owner thread empties it.
  mutable std::mutex mutex_;
  std::deque<std::vector<std::uint8_t>> queue_;
  bool stop_ = false;
  bool finished_ = false;
  // Owned by the I/O thread from its start; the UI thread never touches it again.
  std::unique_ptr<HidDeviceHandle> handle_;
  std::thread thread_;
};

}  // namespace device_link
