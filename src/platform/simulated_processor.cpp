/*
 * Ties the pseudo-terminal simulator to Qt's event loop: Open() makes the terminal and watches its
 * descriptor for reads.
 */
#include "platform/simulated_processor.h"

namespace platform {

SimulatedProcessor::SimulatedProcessor(toolkit::Scheduler& scheduler) : pty_(scheduler) {}

SimulatedProcessor::~SimulatedProcessor() {
  // The notifier goes first so it never watches a closed descriptor.
  notifier_.reset();
  pty_.Close();
}

bool SimulatedProcessor::Open() {
  if (!pty_.Open()) return false;
  notifier_ = std::make_unique<QSocketNotifier>(pty_.fd(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    // When OnReadable() returns false, the notifier is disabled so it stops firing.
    if (!pty_.OnReadable()) notifier_->setEnabled(false);
  });
  return true;
}

}  // namespace platform
