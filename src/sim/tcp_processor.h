// The simulator on a TCP port, as a serial device server presents a processor:
// the port carries the UART's bytes unchanged. One client at a time; the next
// is served once the current one has closed. Poll-driven and single-threaded,
// like the pseudo-terminal simulator.
#pragma once

#include <string>

#include "sim/processor.h"
#include "toolkit/scheduler.h"

namespace sim {

class PollScheduler;

class TcpProcessor {
 public:
  explicit TcpProcessor(toolkit::Scheduler& scheduler);
  ~TcpProcessor();
  TcpProcessor(const TcpProcessor&) = delete;
  TcpProcessor& operator=(const TcpProcessor&) = delete;

  // Listens on the loopback address; port 0 lets the system choose one.
  // false (with error()) on failure.
  bool Listen(int port);
  // The port listened on (the chosen one when 0 was asked for).
  int port() const { return port_; }
  const std::string& error() const { return error_; }

  // Runs until stop becomes true: accepts a client when none is served, hands
  // its bytes to the processor and lets the scheduler run what is due.
  void Run(PollScheduler& scheduler, const volatile bool& stop);

  Processor& processor() { return processor_; }
  bool clientConnected() const { return client_ >= 0; }

 private:
  void acceptClient();
  void readClient();
  void dropClient();

  Processor processor_;
  int listen_ = -1;
  int client_ = -1;
  int port_ = 0;
  std::string error_;
};

}  // namespace sim
