/*
 * Checks the command line with a temporary QCoreApplication before any window system exists. Qt's
 * own GUI options are removed first, so the parser, which does not declare them, does not reject
 * options the QApplication will take later. Version, help and each option with a value are then
 * checked in turn, and the first hit ends the program with its exit code. The parsed result stays
 * in the caller's options object.
 */
#include "platform/command_line.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "toolkit/version.h"

namespace platform {

namespace {

// QGuiApplication's and QApplication's own options, which they take off the
// command line themselves; the first group takes a value.
const QStringList QtOptionsWithValue = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                        "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display",
                                        "geometry", "style", "stylesheet", "name", "title", "visual"};
// Qt options that take no value, so only the option itself is skipped.
const QStringList QtFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync", "qmljsdebugger"};

// The arguments without Qt's own options, for our parser.
QStringList OwnArguments(const QStringList& all) {
  QStringList own;
  for (qsizetype i = 0; i < all.size(); ++i) {
    const QString& arg = all[i];
    // Index 0 is the program path; plain words and a bare "-" or "--" pass through unchanged.
    if (i == 0 || !arg.startsWith('-') || arg == "-" || arg == "--") {
      own << arg;
      continue;
    }
    QString name = arg.mid(arg.startsWith("--") ? 2 : 1);
    const bool inlineValue = name.contains('=');
    // "--style=fusion" becomes the name "style" with an inline value, so the following argument is
    // not taken as its value.
    name = name.section('=', 0, 0);
    if (QtFlags.contains(name)) continue;
    if (QtOptionsWithValue.contains(name)) {
      // "-style fusion" also skips "fusion"; if the option is the last argument, the loop simply
      // ends.
      if (!inlineValue) ++i;
      continue;
    }
    own << arg;
  }
  return own;
}

int UsageError(const QCommandLineParser& options, const QString& why) {
  std::fprintf(stderr, "zorvi51: %s\n\n%s", qPrintable(why), qPrintable(options.helpText()));
  return 2;
}

}  // namespace

std::optional<int> ReadCommandLine(QCommandLineParser& options, int argc, char** argv) {
  // Qt Core alone needs no display; it is gone again before the QApplication.
  int coreArgc = argc;
  // QCoreApplication keeps a reference to argc, so it gets a local copy that outlives it within
  // this function.
  QCoreApplication core(coreArgc, argv);
  if (!options.parse(OwnArguments(QCoreApplication::arguments())))
    return UsageError(options, options.errorText());
  if (options.isSet("version")) {
    std::printf("%s\n", toolkit::ProgramTitle);  // as the title strip and the window's title say
    return 0;
  }
  if (options.isSet("help") || options.isSet("help-all")) {
    std::fputs(qPrintable(options.helpText()), stdout);
    return 0;
  }
  if (options.isSet("page")) {
    bool number = false;
    const int page = options.value("page").toInt(&number);
    // toInt fails on text such as "3x", so the range check only applies to real numbers.
    if (!number || page < 0 || page >= ScreenshotPageCount)
      return UsageError(options, "--page takes a page index from 0 to " + QString::number(ScreenshotPageCount - 1) +
                                     ", not \"" + options.value("page") + "\"");
  }
  if (options.isSet("language") && options.value("language") != "en" && options.value("language") != "zh")
    return UsageError(options, "--language takes en or zh, not \"" + options.value("language") + "\"");
  if (options.isSet("quit-after")) {
    bool number = false;
    const int ms = options.value("quit-after").toInt(&number);
    // Zero is accepted as a delay.
    if (!number || ms < 0) return UsageError(options, "--quit-after takes a number of milliseconds");
  }
  return std::nullopt;
}

}  // namespace platform
