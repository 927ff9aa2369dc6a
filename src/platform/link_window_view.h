// The link window (TForm9) on screen: its port and device lists and the
// raw-data log, shown on request (Ctrl+L) beside the main window. Closing it
// only hides it; the link goes on either way.
#pragma once

#include <QWidget>
#include <memory>

#include "platform/form_view.h"

namespace platform {

class LinkWindowView : public QWidget {
 public:
  LinkWindowView(toolkit::Form& linkWindow, QWidget* mainWindow);
  ~LinkWindowView() override;

  // Shows it (in front) or, when it is in front already, leaves it so.
  void showInFront();

 private:
  toolkit::Form& form_;
  std::unique_ptr<FormView> view_;
};

}  // namespace platform
