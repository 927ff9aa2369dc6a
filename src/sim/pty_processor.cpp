#include "sim/pty_processor.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "sim/poll_scheduler.h"

namespace sim {

PtyProcessor::PtyProcessor(toolkit::Scheduler& scheduler) : processor_(scheduler) {
  processor_.uartOut = [this](std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // nobody reads the slave side (EAGAIN/EIO): the reply is lost, as on a cut line
      }
    }
  };
}

PtyProcessor::~PtyProcessor() { Close(); }

bool PtyProcessor::Open() {
  Close();
  fd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (fd_ < 0 || ::grantpt(fd_) != 0 || ::unlockpt(fd_) != 0) {
    error_ = std::string("pseudo-terminal: ") + std::strerror(errno);
    Close();
    return false;
  }
  const char* name = ::ptsname(fd_);
  slavePath_ = name ? name : "";
  termios tio{};
  if (::tcgetattr(fd_, &tio) == 0) {
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B57600);
    ::cfsetospeed(&tio, B57600);
    ::tcsetattr(fd_, TCSANOW, &tio);
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  return true;
}

void PtyProcessor::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool PtyProcessor::OnReadable() {
  std::uint8_t buf[512];
  for (;;) {
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n > 0) {
      processor_.ReceiveUart({buf, static_cast<std::size_t>(n)});
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // EAGAIN: drained. EIO: the slave side is not open (yet, or any more); wait for it.
    return n < 0 && (errno == EAGAIN || errno == EIO);
  }
}

void RunPtyLoop(PtyProcessor& pty, PollScheduler& scheduler, const volatile bool& stop) {
  while (!stop && pty.fd() >= 0) {
    pollfd p{pty.fd(), POLLIN, 0};
    int wait = scheduler.msUntilNext();
    // A closed slave side reports POLLHUP at once; do not spin on it.
    if (wait < 0 || wait > 50) wait = 50;
    const int r = ::poll(&p, 1, wait);
    if (r > 0 && (p.revents & POLLIN)) {
      if (!pty.OnReadable()) break;
    } else if (r > 0 && (p.revents & POLLHUP)) {
      ::usleep(20'000);
    }
    scheduler.runDue();
  }
}

}  // namespace sim
