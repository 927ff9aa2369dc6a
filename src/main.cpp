// Program entry: the Qt application, the three windows in their order, the loop.
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/controller.h"
#include "eq/graph_geometry.h"
#include "platform/command_line.h"
#include "platform/document_keys.h"
#include "platform/hidapi_backend.h"
#include "platform/keyboard_navigation.h"
#include "platform/link_window_view.h"
#include "platform/main_window.h"
#include "platform/measurements.h"
#include "platform/program_identity.h"
#include "platform/progress_dialog.h"
#include "platform/qimage_canvas.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_scheduler.h"
#include "platform/port_backend.h"
#include "platform/screenshot.h"
#include "platform/simulated_processor.h"
#include "presets/settings.h"
#include "toolkit/version.h"

int main(int argc, char** argv) {
  QElapsedTimer startup;
  startup.start();
  QCommandLineParser options;
  options.setApplicationDescription("Controller for the Zorvi5.1 karaoke audio-effect processor.");
  options.addHelpOption();
  options.addVersionOption();
  options.addOption({"simulate", "Start the built-in simulated processor on a pseudo-terminal and list it as a serial port."});
  options.addOption({"port", "Add a serial port to the list (repeatable), e.g. /dev/ttyUSB0, or a serial device server as tcp://HOST:PORT.", "path"});
  options.addOption({"no-hid", "Do not look for the processor on USB."});
  options.addOption({"screenshot", "Save a picture of the window to FILE and quit.", "file"});
  options.addOption({"page",
                     "With --screenshot: the page to show, by its index: 0 Music, 1 Mic, 2 Effect, 3 Front, "
                     "4 Center, 5 Sub, 6 Surround, 7 System, 8 Factory (the strip shows System first).",
                     "index", "0"});
  options.addOption({"language", "With --screenshot: en or zh.", "language", "zh"});
  options.addOption({"demo-eq", "With --screenshot: load a varied EQ on every channel page first."});
  options.addOption({"measure-startup", "Print the start-up time in milliseconds and quit."});
  options.addOption({"measure-connect", "Connect, idle for 10 s while Online, print the figures and quit."});
  options.addOption({"measure-refresh", "Time a refresh of every control and quit."});
  options.addOption({"measure-eq", "Time the Mic page's EQ redraw on the screen's canvas and quit."});
  options.addOption({"compare", "With --screenshot: show the compare list against this preset file.", "file"});
  options.addPositionalArgument("FILE.Nddt", "A preset file to open (edited without the processor until one connects).",
                                "[FILE.Nddt]");
  options.addOption({"quit-after", "Quit after this many milliseconds (for measurements).", "ms"});
  options.addOption({"quit-when-online", "Close the window as soon as the link is Online, the first download done."});
  // --help, --version and usage errors (exit code 2) are answered before the window system starts.
  if (const std::optional<int> code = platform::ReadCommandLine(options, argc, argv)) return *code;

  QApplication app(argc, argv);
  QApplication::setApplicationName(toolkit::ProgramName);
  QApplication::setApplicationVersion(toolkit::ProgramVersion);
  // One style everywhere, so colours set on buttons and panels show the same on every desktop.
  QApplication::setStyle("Fusion");
  QFont font("Arial");
  font.setPixelSize(12);
  font.setFamilies({"Arial", "Liberation Sans", "DejaVu Sans", "WenQuanYi Micro Hei"});
  QApplication::setFont(font);
  platform::ApplyProgramIdentity();

  platform::QtScheduler scheduler;
  platform::QtDialogs dialogs;
  platform::QImageCanvas graph(eq::GraphWidth, eq::GraphHeight);  // the EQ graph's picture, shown by Image1
  app::Controller controller(dialogs, scheduler);
  controller.screen.eq.view.setCanvas(graph);

  // The system's serial ports and any serial device server given as --port tcp://HOST:PORT.
  platform::PortBackend serial;
  // settings.ini limits the serial scan (ScanPorts=) and remembers the port that connected last.
  const auto settingsPath = presets::DefaultSettingsPath();
  const presets::LinkSettings linkSettings = presets::LoadLinkSettings(settingsPath);
  device_link::PortScanPolicy& scan = controller.link.manager.scanPolicy;
  scan.patterns = linkSettings.scanPorts;
  scan.lastConnected = linkSettings.lastPort;
  controller.link.transfer.pacing.alwaysTick = linkSettings.pacedTransfers;
  controller.link.manager.onPortConnected = [settingsPath](const std::string& port) {
    presets::SaveLastPort(settingsPath, port);
  };
  for (const QString& port : options.values("port")) {
    serial.addExtraPort(port.toStdString());
    scan.alwaysScanned.push_back(port.toStdString());
  }
  std::unique_ptr<platform::SimulatedProcessor> simulator;
  if (options.isSet("simulate")) {
    simulator = std::make_unique<platform::SimulatedProcessor>(scheduler);
    if (simulator->Open()) {
      serial.addExtraPort(simulator->portPath());
      scan.alwaysScanned.push_back(simulator->portPath());
    } else {
      std::fprintf(stderr, "zorvi51: no simulated processor: %s\n", simulator->error().c_str());
    }
  }
  std::unique_ptr<platform::HidapiBackend> hid;
  if (!options.isSet("no-hid")) hid = std::make_unique<platform::HidapiBackend>();
  controller.setBackends(hid.get(), &serial);

  platform::MainWindow window(controller.form);
  dialogs.setParentWindow(&window);
  dialogs.setLanguageSource([&controller] { return controller.form.LanguageIndex; });
  // A picture is taken unattended: no box may hold the program up.
  dialogs.setUnattended(options.isSet("screenshot"));
  platform::ProgressDialog progress(controller.progress, &window);
  platform::LinkWindowView linkWindow(controller.link, &window);
  platform::InstallLinkWindowShortcut(window, [&linkWindow] { linkWindow.showInFront(); });
  platform::InstallDocumentKeys(window, controller.form);
  window.show();
  // The HID controller reports the devices present just after start-up.
  controller.form.FormShow(QCoreApplication::applicationDirPath().toStdString());
  if (!options.positionalArguments().isEmpty()) {
    const std::string file = options.positionalArguments().front().toStdString();
    // A picture of a file the reader refuses would show the refusal's message box: say it here instead.
    if (options.isSet("screenshot") && !platform::PresetFileReadable(file)) return 1;
    // Edited without a processor: not finding one is no error worth a box.
    controller.link.manager.quietFailure = true;
    controller.document.openFile(file);
  }
  QTimer::singleShot(0, &app, [&] { controller.link.manager.DeviceChange(); });

  if (options.isSet("measure-connect")) platform::MeasureConnect(controller, 10000);
  if (options.isSet("measure-refresh")) platform::MeasureRefresh(controller, 50);
  if (options.isSet("measure-eq")) platform::MeasureEqRedraw(controller, 200);
  if (options.isSet("measure-startup")) {
    QTimer::singleShot(0, &app, [&] {
      std::printf("startup_ms %lld\n", static_cast<long long>(startup.elapsed()));
      app.quit();
    });
  }
  // With --quit-after the picture is taken then, after the program has run (and connected).
  const int quitAfter = options.isSet("quit-after") ? options.value("quit-after").toInt() : -1;
  if (options.isSet("screenshot")) {
    platform::ScreenshotRequest request{options.value("screenshot"), options.value("page").toInt(),
                                  options.value("language") == "en" ? 0 : 1, options.isSet("demo-eq")};
    const QString compare = options.value("compare");
    const auto take = [&, request, compare] {
      if (compare.isEmpty()) platform::TakeScreenshot(controller.form, window, request);
      else platform::TakeCompareScreenshot(controller, window, request, compare.toStdString());
      window.close();
    };
    // The simulated processor's picture shows its values: taken once its download is done.
    if (simulator && !simulator->portPath().empty() && quitAfter < 0) platform::WhenOnline(controller, 20000, take);
    else QTimer::singleShot(std::max(quitAfter, 0), &app, take);
  } else if (quitAfter >= 0) {
    QTimer::singleShot(quitAfter, &window, &QWidget::close);
  }
  if (options.isSet("quit-when-online")) {
    // Closed as a person closes it, so an Online link sends its closing notice.
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&controller, &window, poll] {
      if (!controller.online()) return;
      poll->stop();
      window.close();
    });
    poll->start(20);
  }
  return app.exec();
}
