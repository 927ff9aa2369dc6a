#include "platform/screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <string>

#include "app/main_form.h"
#include "platform/main_window.h"

namespace zq {

bool TakeScreenshot(za::MainForm& form, MainWindow& window, const ScreenshotRequest& request) {
  // The language box and the page buttons, as a person would use them.
  if (auto* language = form.find<zt::ComboBox>("RzComboBox80")) language->userSelect(request.languageIndex);
  if (request.page == 8) {
    // The Factory code is entered on the System page, which hides the graph first.
    if (auto* system = form.find<zt::PictureButton>("FormTabBtn8")) system->userClick();
    form.pageControl().setActivePage(8);
  } else if (auto* button = form.find<zt::PictureButton>("FormTabBtn" + std::to_string(request.page + 1))) {
    button->userClick();
  }
  window.view().addNewControls();
  QApplication::processEvents();
  const bool saved = window.grab().save(request.file);
  if (!saved) std::fprintf(stderr, "cannot write %s\n", request.file.toLocal8Bit().constData());
  return saved;
}

}  // namespace zq
