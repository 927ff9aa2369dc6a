/*
 * Shows the progress form in a small non-modal dialog that stays on top, with its title and
 * visibility driven by the form's callbacks, which the destructor unhooks.
 */
#include "platform/progress_dialog.h"

namespace platform {

ProgressDialog::ProgressDialog(device_link::ProgressForm& form, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      form_(form), mainWindow_(mainWindow) {
  setWindowTitle(QString::fromStdString(form.caption()));
  form_.onCaptionChanged = [this](const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); };
  setFixedSize(362, 104);
  setModal(false);
  view_ = std::make_unique<FormView>(form, this);
  // Each show from hidden centres the dialog on the main window's current geometry; a show while
  // it is already visible only raises it.
  form_.onShowingChanged = [this](bool showing) {
    if (showing) {
      // Centred on the main window the first time; later shows keep its place.
      if (!isVisible() && mainWindow_) move(mainWindow_->geometry().center() - rect().center());
      show();
      raise();
    } else {
      hide();
    }
  };
}

ProgressDialog::~ProgressDialog() {
  form_.onShowingChanged = nullptr;
  form_.onCaptionChanged = nullptr;
}

}  // namespace platform
