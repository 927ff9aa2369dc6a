// Saves a picture of the main window on a chosen page and language, for the
// documentation and for looking at layouts without a display.
#pragma once

#include <QString>

namespace app {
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

// Shelves, peaks and pass filters of every kind on the seven channel EQs, as
// if a processor had sent them; the controls are refreshed from them.
void LoadDemoEq(params::ParameterModel& model);

}  // namespace platform
