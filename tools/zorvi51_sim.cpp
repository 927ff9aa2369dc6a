// zorvi51-sim: the processor simulator on a pseudo-terminal or a TCP port. The
// first line of standard output is the path of the serial device to give the
// controller (or tcp://127.0.0.1:PORT); every frame received follows, decoded,
// one line each. The options are in Usage below (zorvi51-sim --help).
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "params/groups.h"
#include "sim/poll_scheduler.h"
#include "sim/pty_processor.h"
#include "sim/tcp_processor.h"
#include "toolkit/version.h"

namespace {

constexpr const char* Usage =
    "usage: zorvi51-sim [--reply-delay MS] [--mode-delay MS] [--link PATH | --tcp PORT] [--line-speed]\n"
    "                   [--moving-levels] [--drop-reply N]... [--error-reply N]... [--set G:S=V]...\n"
    "                   | --version | --help\n"
    "\n"
    "The simulated Zorvi5.1 processor on a pseudo-terminal (or a TCP port). The first line printed is\n"
    "the serial port to give the controller (zorvi51 --port PATH); every frame\n"
    "received follows, decoded, one line each.\n"
    "\n"
    "  --reply-delay MS  answer each frame MS milliseconds late\n"
    "  --mode-delay MS   take MS milliseconds for a mode save or load\n"
    "  --link PATH       make PATH a symbolic link to the pseudo-terminal and print PATH\n"
    "  --tcp PORT        serve on the loopback address's TCP port PORT instead, as a serial\n"
    "                    device server does (0: a free port), one client at a time; prints\n"
    "                    tcp://127.0.0.1:PORT\n"
    "  --line-speed      answer as a 57600-baud line would carry the frame and its reply\n"
    "  --moving-levels   new level bytes in every acknowledge, as music moves the meters\n"
    "  --drop-reply N    leave the N-th frame received unanswered (the first is 1)\n"
    "  --error-reply N   answer the N-th frame with the error status 0x06\n"
    "  --set G:S=V       start with the value V in group G, slot S (repeatable),\n"
    "                    e.g. --set 0:33=0 --set 0:37=1234 for a locked panel in the user role\n"
    "  --version         the program's version\n"
    "  --help            this text\n";

// Set only by the signal handler and read by the run loops, which take it by reference, so Ctrl-C
// or a kill ends them and main returns 0.
volatile bool stopRequested = false;
void onSignal(int) { stopRequested = true; }

// Exits with status 2 when no argument follows. atoi turns text that is not a number into 0, so
// "--reply-delay x" sets a delay of 0.
int numberAfter(int& i, int argc, char** argv) {
  if (i + 1 >= argc) {
    std::fprintf(stderr, "%s needs a number\n", argv[i]);
    std::exit(2);
  }
  return std::atoi(argv[++i]);
}

// "G:S=V": a parameter of the processor's store, as the raw value it holds.
bool SetParameter(sim::Processor& processor, const char* text) {
  // %n stores how many characters were read, so trailing text is refused: "0:33=0x" fails, while
  // "0:37=1234" sets group 0, slot 37 to 1234. The group and slot must fall within the store, and
  // the value must lie between 0 and 0xFFFF.
  int group = -1, slot = -1, value = -1, end = 0;
  if (std::sscanf(text, "%d:%d=%d%n", &group, &slot, &value, &end) != 3 || text[end] != '\0') return false;
  if (group < 0 || group >= params::GroupCount || slot < 0 || slot >= params::StoreSlots || value < 0 ||
      value > 0xFFFF)
    return false;
  processor.setParam(group, slot, value);
  return true;
}

// Flushing after each line lets a program reading through a pipe see each frame as soon as it
// arrives.
void printLog(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

// Both servers are built up front on one scheduler, because which one serves is known only after
// every option has been read.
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
    } else if (std::strcmp(argv[i], "--moving-levels") == 0) {
      each([](sim::Processor& p) { p.movingLevels = true; });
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
    } else if (std::strcmp(argv[i], "--set") == 0 && i + 1 < argc) {
      const char* setting = argv[++i];
      bool valid = true;
      // SetParameter is called before valid is tested, so both processors get the value, and any
      // one failure makes the option fail.
      each([&](sim::Processor& p) { valid = SetParameter(p, setting) && valid; });
      if (!valid) {
        std::fprintf(stderr, "zorvi51-sim: --set '%s': expected GROUP:SLOT=VALUE within the store\n", setting);
        return 2;
      }
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(Usage, stdout);
      return 0;
    } else if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("zorvi51-sim %s\n", toolkit::ProgramVersion);
      return 0;
    } else {
      std::fprintf(stderr, "zorvi51-sim: unknown option '%s'\n\n%s", argv[i], Usage);
      return 2;
    }
  }
  // The handlers are installed only after parsing, so a signal during parsing still ends the
  // process the default way.
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  if (tcpPort >= 0) {
    if (!tcp.Listen(tcpPort)) {
      std::fprintf(stderr, "%s\n", tcp.error().c_str());
      return 1;
    }
    // port() gives the bound port, which for --tcp 0 is the one the system picked.
    std::printf("tcp://127.0.0.1:%d\n", tcp.port());
    std::fflush(stdout);
    // The log is attached after the address line, so that line is always the first thing printed.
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
  // With --link, the link's path is printed instead of the pseudo-terminal's, and the link is
  // removed again after a normal stop.
  std::printf("%s\n", link.empty() ? pty.slavePath().c_str() : link.c_str());
  std::fflush(stdout);
  pty.processor().log = printLog;
  sim::RunPtyLoop(pty, scheduler, stopRequested);
  if (!link.empty()) ::unlink(link.c_str());
  return 0;
}
