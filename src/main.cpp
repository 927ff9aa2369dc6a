// Program entry: the Qt application, the three windows in their order, the loop.
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QTimer>
#include <cstdio>

#include "app/main_form.h"
#include "app/screen.h"
#include "params/parameter_model.h"
#include "platform/main_window.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_scheduler.h"
#include "platform/screenshot.h"

int main(int argc, char** argv) {
  QElapsedTimer startup;
  startup.start();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zorvi5.1 Audio Effect Controller");
  QApplication::setApplicationDisplayName("Zorvi5.1 Audio Effect Controller");
  QApplication::setApplicationVersion("0.4.0");
  QFont font("Arial");
  font.setPixelSize(12);
  font.setFamilies({"Arial", "Liberation Sans", "DejaVu Sans", "WenQuanYi Micro Hei"});
  QApplication::setFont(font);

  QCommandLineParser options;
  options.setApplicationDescription("Controller for the Zorvi5.1 karaoke audio-effect processor.");
  options.addHelpOption();
  options.addVersionOption();
  options.addOption({"simulate", "Start the built-in simulated processor on a pseudo-terminal and list it as a serial port."});
  options.addOption({"port", "Add a serial port to the list (repeatable), e.g. /dev/ttyUSB0.", "path"});
  options.addOption({"screenshot", "Save a picture of the window to FILE and quit.", "file"});
  options.addOption({"page", "With --screenshot: the page index 0..8 to show.", "index", "0"});
  options.addOption({"language", "With --screenshot: en or zh.", "language", "zh"});
  options.addOption({"measure-startup", "Print the start-up time in milliseconds and quit."});
  options.process(app);

  zp::ParameterModel model;
  zq::QtScheduler scheduler;
  zq::QtDialogs dialogs;
  za::MainForm form(model, dialogs, scheduler);
  za::Screen screen(form, model);
  form.FormCreate();

  zq::MainWindow window(form);
  window.setWindowTitle("Zorvi5.1 Audio Effect Controller");
  dialogs.setParentWindow(&window);
  window.show();
  form.FormShow(QCoreApplication::applicationDirPath().toStdString());

  if (options.isSet("measure-startup")) {
    QTimer::singleShot(0, &app, [&] {
      std::printf("startup_ms %lld\n", static_cast<long long>(startup.elapsed()));
      app.quit();
    });
  }
  if (options.isSet("screenshot")) {
    zq::ScreenshotRequest request{options.value("screenshot"), options.value("page").toInt(),
                                  options.value("language") == "en" ? 0 : 1};
    QTimer::singleShot(0, &app, [&] { zq::TakeScreenshot(form, window, request); app.quit(); });
  }
  return app.exec();
}
