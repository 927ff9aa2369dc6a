// The simulator on a pseudo-terminal: the controller opens the slave side as
// its serial port, the processor answers on the master side. Poll-driven and
// single-threaded: a caller's loop (or a socket notifier in the Qt program, or a
// thread of its own) calls OnReadable when the descriptor has bytes and lets the
// scheduler run what is due.
#pragma once

#include <string>

#include "sim/processor.h"
#include "toolkit/scheduler.h"

namespace sim {

class PtyProcessor {
 public:
  explicit PtyProcessor(toolkit::Scheduler& scheduler);
  ~PtyProcessor();
  PtyProcessor(const PtyProcessor&) = delete;
  PtyProcessor& operator=(const PtyProcessor&) = delete;

  // Opens a new pseudo-terminal in raw mode; false (with error()) on failure.
  bool Open();
  void Close();
  int fd() const { return fd_; }
  // The path of the slave side, for the controller to open.
  const std::string& slavePath() const { return slavePath_; }
  const std::string& error() const { return error_; }

  // Reads what the descriptor holds and hands it to the processor; false when
  // the descriptor failed.
  bool OnReadable();

  Processor& processor() { return processor_; }

 private:
  Processor processor_;
  int fd_ = -1;
  std::string slavePath_;
  std::string error_;
};

// Runs the processor on the pty until stop becomes true: poll on the
// descriptor with the scheduler's next due time as the time-out.
class PollScheduler;
void RunPtyLoop(PtyProcessor& pty, PollScheduler& scheduler, const volatile bool& stop);

}  // namespace sim
