// The UI thread's event queue for tests of code with worker threads: workers
// post closures from any thread, the test's own thread runs them, as the Qt
// event loop does in the program.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace test_support {

class UiQueue {
 public:
  std::function<void(std::function<void()>)> poster() {
    return [this](std::function<void()> fn) {
      {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(fn));
      }
      posted_.notify_all();
    };
  }

  // Runs what has been posted so far, on the calling (UI) thread.
  void runPending() {
    std::deque<std::function<void()>> now;
    {
      std::lock_guard lock(mutex_);
      now.swap(queue_);
    }
    for (auto& fn : now) fn();
  }

  // Waits, without running anything, until count closures wait.
  bool waitForPosted(std::size_t count, int boundMs = 5000) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, std::chrono::milliseconds(boundMs), [&] { return queue_.size() >= count; });
  }

  // Runs posted closures until done() holds; false if it does not within the
  // bound (a generous one: it only stops a hung test, it times nothing).
  template <class Done>
  bool runUntil(Done done, int boundMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    for (;;) {
      runPending();
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= end) return done();
      // A post wakes it at once; a state the workers change without posting is looked at every millisecond.
      std::unique_lock lock(mutex_);
      posted_.wait_for(lock, std::chrono::milliseconds(1), [this] { return !queue_.empty(); });
    }
  }

 private:
  std::mutex mutex_;  // guards queue_
  std::condition_variable posted_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace test_support
