// Saves a picture of the main window on a chosen page and language, for the
// documentation and for looking at layouts without a display.
#pragma once

#include <QString>

namespace za {
class MainForm;
}

namespace zq {

class MainWindow;

struct ScreenshotRequest {
  QString file;
  int page = 0;          // 0..8, as the page buttons' Tags
  int languageIndex = 1; // 0 English, 1 Chinese
};

bool TakeScreenshot(za::MainForm& form, MainWindow& window, const ScreenshotRequest& request);

}  // namespace zq
