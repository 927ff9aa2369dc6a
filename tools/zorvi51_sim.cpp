// zorvi51-sim: the processor simulator on a pseudo-terminal or a TCP port. The
// first line of standard output is the path of the serial device to give the
// controller (or tcp://127.0.0.1:PORT); every frame received follows, decoded,
// one line each.
//
//   zorvi51-sim [--reply-delay MS] [--mode-delay MS] [--link PATH | --tcp PORT] [--line-speed]
//               [--drop-reply N]... [--error-reply N]...
//
// --tcp PORT serves the processor on the loopback address's TCP port PORT, as
// a serial device server does (0: a free port, printed), one client at a time.
// --link PATH makes PATH a symbolic link to the pseudo-terminal and prints PATH
// instead, so a simulator started again is found on the same path.
// --drop-reply N never answers the N-th frame received (the first is 1);
// --error-reply N answers it with the error status 0x06.
// --line-speed answers each frame only once it and its reply would have
// crossed a 57600-baud line (10 bits a byte), plus 1 ms, as a real serial
// processor does; it replaces --reply-delay.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sim/poll_scheduler.h"
#include "sim/pty_processor.h"
#include "sim/tcp_processor.h"

namespace {

volatile bool stopRequested = false;
void onSignal(int) { stopRequested = true; }

int numberAfter(int& i, int argc, char** argv) {
  if (i + 1 >= argc) {
    std::fprintf(stderr, "%s needs a number\n", argv[i]);
    std::exit(2);
  }
  return std::atoi(argv[++i]);
}

void printLog(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  sim::PollScheduler scheduler;
  sim::PtyProcessor pty(scheduler);
  sim::TcpProcessor tcp(scheduler);
  // The options apply to whichever of the two serves.
  std::vector<sim::Processor*> processors{&pty.processor(), &tcp.processor()};
  const auto each = [&](auto&& set) {
    for (sim::Processor* p : processors) set(*p);
  };
  std::string link;
  int tcpPort = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--reply-delay") == 0) {
      const int ms = numberAfter(i, argc, argv);
      each([ms](sim::Processor& p) { p.replyDelayMs = ms; });
    } else if (std::strcmp(argv[i], "--mode-delay") == 0) {
      const int ms = numberAfter(i, argc, argv);
      each([ms](sim::Processor& p) { p.modeOperationMs = ms; });
    } else if (std::strcmp(argv[i], "--drop-reply") == 0) {
      const int n = numberAfter(i, argc, argv);
      each([n](sim::Processor& p) { p.FaultOnFrame(n, sim::Fault::DropReply); });
    } else if (std::strcmp(argv[i], "--error-reply") == 0) {
      const int n = numberAfter(i, argc, argv);
      each([n](sim::Processor& p) { p.FaultOnFrame(n, sim::Fault::ErrorReply); });
    } else if (std::strcmp(argv[i], "--line-speed") == 0) {
      each([](sim::Processor& p) { p.lineBaud = 57600; });
    } else if (std::strcmp(argv[i], "--link") == 0 && i + 1 < argc) {
      link = argv[++i];
    } else if (std::strcmp(argv[i], "--tcp") == 0) {
      tcpPort = numberAfter(i, argc, argv);
      if (tcpPort < 0 || tcpPort > 65535) {
        std::fprintf(stderr, "--tcp needs a port from 0 to 65535\n");
        return 2;
      }
    } else {
      std::fprintf(stderr,
                   "usage: %s [--reply-delay MS] [--mode-delay MS] [--link PATH | --tcp PORT] [--line-speed] "
                   "[--drop-reply N]... [--error-reply N]...\n",
                   argv[0]);
      return 2;
    }
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  if (tcpPort >= 0) {
    if (!tcp.Listen(tcpPort)) {
      std::fprintf(stderr, "%s\n", tcp.error().c_str());
      return 1;
    }
    std::printf("tcp://127.0.0.1:%d\n", tcp.port());
    std::fflush(stdout);
    tcp.processor().log = printLog;
    tcp.Run(scheduler, stopRequested);
    return 0;
  }
  if (!pty.Open()) {
    std::fprintf(stderr, "%s\n", pty.error().c_str());
    return 1;
  }
  if (!link.empty()) {
    ::unlink(link.c_str());  // the link a simulator before this one left
    if (::symlink(pty.slavePath().c_str(), link.c_str()) != 0) {
      std::fprintf(stderr, "cannot make the link %s: %s\n", link.c_str(), std::strerror(errno));
      return 1;
    }
  }
  std::printf("%s\n", link.empty() ? pty.slavePath().c_str() : link.c_str());
  std::fflush(stdout);
  pty.processor().log = printLog;
  sim::RunPtyLoop(pty, scheduler, stopRequested);
  if (!link.empty()) ::unlink(link.c_str());
  return 0;
}
