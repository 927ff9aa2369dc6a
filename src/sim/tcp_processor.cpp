/*
 * Serves the simulated processor over a loopback TCP socket, one client at a time, as if the
 * socket were its serial line: received bytes go to ReceiveUart, and uartOut sends the replies
 * back. Listen must succeed before Run. Run polls the current client, or the listening socket when
 * there is none, and runs due timers after every poll.
 */
#include "sim/tcp_processor.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sim/poll_scheduler.h"

namespace sim {

TcpProcessor::TcpProcessor(toolkit::Scheduler& scheduler) : processor_(scheduler) {
  // The loop writes until every byte is out; MSG_NOSIGNAL keeps a closed client from raising
  // SIGPIPE.
  processor_.uartOut = [this](std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (client_ >= 0 && done < bytes.size()) {
      const ssize_t n = ::send(client_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // the client is gone or not reading: the reply is lost, as on a cut line
      }
    }
  };
}

TcpProcessor::~TcpProcessor() {
  dropClient();
  if (listen_ >= 0) ::close(listen_);
}

bool TcpProcessor::Listen(int port) {
  listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_ < 0) {
    error_ = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  const int on = 1;
  ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Only loopback is bound; with port 0 the system picks one, and getsockname reads the real port
  // back into port_.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listen_, 4) != 0) {
    error_ = "port " + std::to_string(port) + ": " + std::strerror(errno);
    return false;
  }
  socklen_t length = sizeof address;
  ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  return true;
}

void TcpProcessor::acceptClient() {
  // The client is nonblocking, so readClient can drain it until EAGAIN without stalling the loop.
  client_ = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (client_ < 0) return;
  // A frame is a handful of bytes: send each at once, as a serial line would.
  const int on = 1;
  ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void TcpProcessor::readClient() {
  std::uint8_t buf[512];
  for (;;) {
    const ssize_t n = ::recv(client_, buf, sizeof buf, 0);
    if (n > 0) {
      processor_.ReceiveUart({buf, static_cast<std::size_t>(n)});
      // Stops if the client was dropped while the bytes were handled.
      if (client_ < 0) return;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // recv returning 0 means the client closed; the next poll then watches the listening socket
    // again.
    dropClient();  // closed by the client, or failed
    return;
  }
}

void TcpProcessor::dropClient() {
  if (client_ >= 0) ::close(client_);
  client_ = -1;
}

void TcpProcessor::Run(PollScheduler& scheduler, const volatile bool& stop) {
  while (!stop && listen_ >= 0) {
    // While a client is served the next ones wait in the listen queue.
    pollfd p{client_ >= 0 ? client_ : listen_, POLLIN, 0};
    int wait = scheduler.msUntilNext();
    // The 50 ms cap makes stop get checked often even with no timers.
    if (wait < 0 || wait > 50) wait = 50;
    const int r = ::poll(&p, 1, wait);
    if (r > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR))) {
      if (client_ >= 0) readClient();
      else acceptClient();
    }
    scheduler.runDue();
  }
}

}  // namespace sim
