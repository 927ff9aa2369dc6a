#include "platform/command_line.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "toolkit/version.h"

namespace platform {

namespace {

bool AsksForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
      if (std::strcmp(argv[i], option) == 0) return true;
  return false;
}

}  // namespace

std::optional<int> AnswerHelpOrVersion(QCommandLineParser& options, int& argc, char** argv) {
  if (!AsksForHelpOrVersion(argc, argv)) return std::nullopt;
  QCoreApplication core(argc, argv);  // needs no display
  options.parse(QCoreApplication::arguments());
  if (options.isSet("version")) {
    std::printf("zorvi51 %s\n", toolkit::ProgramVersion);
    return 0;
  }
  if (options.isSet("help") || options.isSet("help-all")) {
    std::fputs(qPrintable(options.helpText()), stdout);
    return 0;
  }
  return std::nullopt;  // the word was an option's value
}

bool ParseArguments(QCommandLineParser& options) {
  if (options.parse(QCoreApplication::arguments())) return true;
  std::fprintf(stderr, "zorvi51: %s\n\n%s", qPrintable(options.errorText()), qPrintable(options.helpText()));
  return false;
}

}  // namespace platform
