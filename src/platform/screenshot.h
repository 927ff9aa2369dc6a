// Saves a picture of the main window on a chosen page and language, for the
// documentation and for looking at layouts without a display.
#pragma once

#include <QString>

#include <functional>
#include <string>

namespace app {
class Controller;
class MainForm;
}
namespace params {
class ParameterModel;
}

namespace platform {

class MainWindow;

struct ScreenshotRequest {
  QString file;
  int page = 0;          // 0..8, as the page buttons' Tags
  int languageIndex = 1; // 0 English, 1 Chinese
  bool demoEq = false;   // load a varied EQ into every channel page first
};

bool TakeScreenshot(app::MainForm& form, MainWindow& window, const ScreenshotRequest& request);
// The compare list against a preset file, in the request's language, over the
// window on the request's page.
bool TakeCompareScreenshot(app::Controller& controller, MainWindow& window, const ScreenshotRequest& request,
                           const std::string& file);
// Runs then() once the controller is Online (its connect download done), or
// after timeoutMs with a note on standard error when it never gets there.
void WhenOnline(app::Controller& controller, int timeoutMs, std::function<void()> then);

// False, with the reader's message on standard error, for a file the reader refuses.
bool PresetFileReadable(const std::string& file);

// Shelves, peaks and pass filters of every kind on the seven channel EQs, as
// if a processor had sent them; the controls are refreshed from them.
void LoadDemoEq(params::ParameterModel& model);

}  // namespace platform
