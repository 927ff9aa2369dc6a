// The program's command line, read whole before the window system starts, so
// --help, --version and every usage error (an unknown option, a page or a
// language that does not exist) are answered without a display: usage errors
// print the usage and give exit code 2, as every tool of the project does.
#pragma once

#include <QCommandLineParser>
#include <optional>

namespace platform {

// The page indexes --page takes, in the order of the pages' Tags.
inline constexpr int ScreenshotPageCount = 9;

// Reads the arguments (Qt's own window-system options, -platform and the like,
// are left for the QApplication). An exit code when the program ends here
// (0 after --help or --version, 2 after a usage error); nothing when it goes on.
std::optional<int> ReadCommandLine(QCommandLineParser& options, int argc, char** argv);

}  // namespace platform
