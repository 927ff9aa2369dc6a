// zorvi51-sim: the processor simulator on a pseudo-terminal. The first line of
// standard output is the path of the serial device to give the controller;
// every frame received follows, decoded, one line each.
//
//   zorvi51-sim [--reply-delay MS] [--mode-delay MS]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sim/poll_scheduler.h"
#include "sim/pty_processor.h"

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

}  // namespace

int main(int argc, char** argv) {
  zs::PollScheduler scheduler;
  zs::PtyProcessor pty(scheduler);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--reply-delay") == 0) {
      pty.processor().replyDelayMs = numberAfter(i, argc, argv);
    } else if (std::strcmp(argv[i], "--mode-delay") == 0) {
      pty.processor().modeOperationMs = numberAfter(i, argc, argv);
    } else {
      std::fprintf(stderr, "usage: %s [--reply-delay MS] [--mode-delay MS]\n", argv[0]);
      return 2;
    }
  }
  if (!pty.Open()) {
    std::fprintf(stderr, "%s\n", pty.error().c_str());
    return 1;
  }
  std::printf("%s\n", pty.slavePath().c_str());
  std::fflush(stdout);
  pty.processor().log = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  zs::RunPtyLoop(pty, scheduler, stopRequested);
  return 0;
}
