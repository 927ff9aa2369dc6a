/*
 * Shows the link form in a fixed-size top-level window whose title follows the form's caption, and
 * brings the window to the front on request.
 */
#include "platform/link_window_view.h"

namespace platform {

LinkWindowView::LinkWindowView(toolkit::Form& linkWindow, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), form_(linkWindow) {
  setWindowTitle(QString::fromStdString(form_.caption()));
  form_.onCaptionChanged = [this](const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); };
  setFixedSize(724, 444);
  view_ = std::make_unique<FormView>(form_, this);
}

// Unhooks the caption callback, which captures this.
LinkWindowView::~LinkWindowView() { form_.onCaptionChanged = nullptr; }

void LinkWindowView::showInFront() {
  show();
  raise();
  activateWindow();
}

}  // namespace platform
