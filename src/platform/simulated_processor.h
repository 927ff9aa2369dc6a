// `--simulate`: the processor simulator on a pseudo-terminal inside the program,
// answering on the UI thread whenever its side of the terminal has bytes. The
// controller finds it through its ordinary serial scan.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>
#include <string>

#include "sim/pty_processor.h"
#include "toolkit/scheduler.h"

namespace platform {

class SimulatedProcessor : public QObject {
 public:
  explicit SimulatedProcessor(toolkit::Scheduler& scheduler);
  ~SimulatedProcessor() override;
  // False with error() when no pseudo-terminal could be made.
  bool Open();
  const std::string& portPath() const { return pty_.slavePath(); }
  const std::string& error() const { return pty_.error(); }
  sim::Processor& processor() { return pty_.processor(); }

 private:
  sim::PtyProcessor pty_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform
