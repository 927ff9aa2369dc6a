// The program's command line: --help and --version answered before the window
// system is touched, so they work without a display; a bad option answered
// with the usage and exit code 2.
#pragma once

#include <QCommandLineParser>
#include <optional>

namespace platform {

// When the arguments ask for --help or --version: prints the answer and gives
// exit code 0. Nothing when the program goes on. Before the QApplication.
std::optional<int> AnswerHelpOrVersion(QCommandLineParser& options, int& argc, char** argv);
// With the QApplication made (it takes its own options, -platform and the like,
// off the arguments): false after printing the error and the usage.
bool ParseArguments(QCommandLineParser& options);

}  // namespace platform
